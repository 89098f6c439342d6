# The programs of the 64-bit build with the mingw-w64 "win32" thread model,
# as the shipped 32-bit ones (see mingw-i686-programs.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/mingw-x86_64.cmake)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-win32)
