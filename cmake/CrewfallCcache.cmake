# Compiles through ccache when it is installed (CREWFALL_CCACHE=OFF to not). Paths are hashed relative to the source
# tree and without the build folder, so a fresh clone elsewhere on the same machine reuses the objects of an earlier
# one; precompiled headers need the pch_defines and time_macros sloppiness.
if(NOT CREWFALL_CCACHE OR CMAKE_CXX_COMPILER_LAUNCHER)
  return()
endif()
find_program(CREWFALL_CCACHE_PROGRAM ccache)
if(NOT CREWFALL_CCACHE_PROGRAM)
  return()
endif()
set(launcher ${CMAKE_COMMAND} -E env
  CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
  CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  ${CREWFALL_CCACHE_PROGRAM})
set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
message(STATUS "Compiling through ${CREWFALL_CCACHE_PROGRAM}")
