# The shipped 32-bit programs: the same cross build as mingw-i686.cmake, but
# with the mingw-w64 "win32" thread model. Its runtime needs no thread
# library, which in the "posix" model imports functions that Windows XP and
# older do not have (GetTickCount64 among them), so that a program does not
# even start there.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-i686.cmake)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-win32)
