# Compiler flags shared by every target of the project.
add_library(crewfall_options INTERFACE)
target_compile_options(crewfall_options INTERFACE -Wall -Wextra -Wshadow)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # The phone toolchain only has <experimental/coroutine>; its deprecation note is expected.
  target_compile_options(crewfall_options INTERFACE -Wno-deprecated-experimental-coroutine -Wno-unknown-warning-option)
endif()
if(CREWFALL_WERROR)
  target_compile_options(crewfall_options INTERFACE -Werror)
endif()
if(CREWFALL_SANITIZE)
  target_compile_options(crewfall_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(crewfall_options INTERFACE -fsanitize=address,undefined)
endif()
target_compile_definitions(crewfall_options INTERFACE GLM_ENABLE_EXPERIMENTAL
  CREWFALL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
