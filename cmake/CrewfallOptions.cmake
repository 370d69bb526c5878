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
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12's optimiser misreads the copies inside libstdc++'s own std::string and std::vector code once they are
  # inlined ("text" + std::move(s), a small insert into an empty vector) as overlapping or out-of-bounds writes.
  # Those three checks only work optimised, so they are off in that compiler's optimised builds alone; the sanitizer
  # build still checks every such copy at run time.
  target_compile_options(crewfall_options INTERFACE
    $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict -Wno-stringop-overflow -Wno-array-bounds>)
endif()
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # In a batch of files compiled together only the batch is the main file, so GCC takes every file-local type of the
  # files it includes for one shared between translation units and warns wherever a coroutine frame holds one.
  target_compile_options(crewfall_options INTERFACE -Wno-subobject-linkage)
endif()
if(CREWFALL_SANITIZE)
  # CI splits the two (address in the GCC build, undefined in the clang/libc++ one): GCC's undefined-behaviour checks
  # double the cost of compiling optimised code, clang's add little at -O0.
  set(sanitizers ${CREWFALL_SANITIZE})
  if(CREWFALL_SANITIZE MATCHES "^(ON|On|on|TRUE|True|true|YES|Yes|yes|Y|y|1)$")
    set(sanitizers address,undefined)
  endif()
  target_compile_options(crewfall_options INTERFACE -fsanitize=${sanitizers} -fno-omit-frame-pointer)
  if(sanitizers MATCHES "undefined")
    target_compile_options(crewfall_options INTERFACE -fno-sanitize-recover=undefined)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      # clang 14's function-type check puts prologue data before every function, and its assembler cannot place
      # it before the split-off halves of a coroutine ("Cannot represent a difference across sections").
      target_compile_options(crewfall_options INTERFACE -fno-sanitize=function)
      target_link_options(crewfall_options INTERFACE -fno-sanitize=function)
    endif()
  endif()
  target_link_options(crewfall_options INTERFACE -fsanitize=${sanitizers})
endif()
target_compile_definitions(crewfall_options INTERFACE GLM_ENABLE_EXPERIMENTAL
  CREWFALL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
