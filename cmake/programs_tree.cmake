# The shipped programs (Quorvex.exe, setup.exe) come from a tree of their own
# inside this build: the same sources, compiled with the mingw-w64 compilers
# of the "win32" thread model (the toolchain file's QUORVEX_PROGRAMS_TOOLCHAIN).
# The "posix" model's runtime imports functions that Windows XP and older lack,
# while GoogleTest needs its std::thread, so this tree keeps the "posix"
# compilers for the tests and builds the engine a second time for the programs.
# The programs land in this tree's folder, where the tests and scripts find
# them; building any test builds them first.
if(NOT QUORVEX_PROGRAMS_TOOLCHAIN)
  message(FATAL_ERROR "The toolchain file names no QUORVEX_PROGRAMS_TOOLCHAIN for the shipped programs")
endif()

set(programs_args
  -DCMAKE_TOOLCHAIN_FILE=${QUORVEX_PROGRAMS_TOOLCHAIN}
  -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
  -DQUORVEX_PROGRAMS_TREE=ON
  -DQUORVEX_PROGRAM_DIR=${CMAKE_BINARY_DIR})
foreach(language C CXX)
  if(CMAKE_${language}_COMPILER_LAUNCHER)
    list(APPEND programs_args -DCMAKE_${language}_COMPILER_LAUNCHER=${CMAKE_${language}_COMPILER_LAUNCHER})
  endif()
endforeach()

include(ExternalProject)
ExternalProject_Add(shipped_programs
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  PREFIX ${CMAKE_BINARY_DIR}/programs
  BINARY_DIR ${CMAKE_BINARY_DIR}/programs/tree
  CMAKE_GENERATOR ${CMAKE_GENERATOR}
  CMAKE_ARGS ${programs_args}
  # The inner build knows its own dependencies; it is cheap when nothing changed.
  BUILD_ALWAYS ON
  USES_TERMINAL_BUILD ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${CMAKE_BINARY_DIR}/Quorvex.exe ${CMAKE_BINARY_DIR}/setup.exe)
