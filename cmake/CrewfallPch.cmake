# crewfall_precompile(TARGET [extra headers...]): precompiles the standard library and glm headers that nearly every
# file of the game reaches through the scene headers, plus the extra ones given (GoogleTest for the tests).
# nlohmann/json is left out on purpose: GCC still emits most of its code in every file that loads it from a
# precompiled header, so the few files that read JSON would only make the others slower.
# Configure with -DCREWFALL_PCH=OFF to check that every file includes what it uses.
set(CREWFALL_PCH_HEADERS
  <algorithm> <array> <atomic> <cmath> <cstdint> <exception> <functional> <map> <memory> <mutex> <optional> <string>
  <string_view> <type_traits> <typeindex> <unordered_map> <utility> <variant> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

function(crewfall_precompile target)
  if(CREWFALL_PCH)
    target_precompile_headers(${target} PRIVATE ${CREWFALL_PCH_HEADERS} ${ARGN})
  endif()
endfunction()
