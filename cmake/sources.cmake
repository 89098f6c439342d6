# Every source folder keeps a sources.cmake that names its portable files
# (no Windows headers) with quorvex_portable(); every other .cpp file of the
# folder is Windows code. New files need no CMake change unless they are
# portable.
function(quorvex_portable)
  foreach(file IN LISTS ARGN)
    set_property(GLOBAL APPEND PROPERTY QUORVEX_PORTABLE_SOURCES "${CMAKE_CURRENT_LIST_DIR}/${file}")
  endforeach()
endfunction()

# Collects the portable and the Windows sources of the given folders into the
# named output variables.
function(quorvex_collect_sources portable_out windows_out)
  set(all_windows "")
  foreach(dir IN LISTS ARGN)
    if(EXISTS "${dir}/sources.cmake")
      include("${dir}/sources.cmake")
    endif()
    file(GLOB dir_sources CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND all_windows ${dir_sources})
  endforeach()
  get_property(portable GLOBAL PROPERTY QUORVEX_PORTABLE_SOURCES)
  set(folder_portable "")
  foreach(file IN LISTS portable)
    list(FIND all_windows "${file}" index)
    if(NOT index EQUAL -1)
      list(APPEND folder_portable "${file}")
      list(REMOVE_AT all_windows ${index})
    endif()
  endforeach()
  set(${portable_out} "${folder_portable}" PARENT_SCOPE)
  set(${windows_out} "${all_windows}" PARENT_SCOPE)
endfunction()

# Every tree builds without warnings; a new one fails the build.
if(QUORVEX_WINDOWS)
  set(QUORVEX_WARNINGS -Wall -Wextra -Werror -Wno-unused-parameter -Wno-cast-function-type)
  # Static runtime: the programs must need no DLL beyond Windows' own.
  set(QUORVEX_STATIC_LINK -static -static-libgcc -static-libstdc++)
else()
  set(QUORVEX_WARNINGS -Wall -Wextra -Werror -Wno-unused-parameter)
  set(QUORVEX_SANITIZERS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
endif()
