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
  # The headers declare only what the oldest systems the programs are built
  # for have (Windows 95 and NT 4.0); what newer versions added is looked up
  # by name at run time. The tests compile the engine with the same values,
  # so that both trees compile the same code.
  set(QUORVEX_WINDOWS_DEFINITIONS _WIN32_WINNT=0x0400 WINVER=0x0400 WIN32_LEAN_AND_MEAN NOMINMAX)
  # Where the programs tree puts the shipped programs: the folder of the
  # tree that contains it, where the tests and scripts find them.
  if(NOT QUORVEX_PROGRAM_DIR)
    set(QUORVEX_PROGRAM_DIR ${CMAKE_BINARY_DIR})
  endif()
else()
  set(QUORVEX_WARNINGS -Wall -Wextra -Werror -Wno-unused-parameter)
  set(QUORVEX_SANITIZERS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # The portable libraries carry libFuzzer's coverage counters, so that the
  # fuzz targets are guided through the code they test, not only their own.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(QUORVEX_FUZZ_COVERAGE -fsanitize=fuzzer-no-link)
  endif()
endif()

# windres writes no dependency file, so a resource script would be compiled
# again only when it changes itself: it depends on the resource scripts,
# headers and pictures of its folder, which it includes.
function(quorvex_resource_parts script)
  get_filename_component(folder "${script}" DIRECTORY)
  file(GLOB parts CONFIGURE_DEPENDS "${folder}/*.rc" "${folder}/*.h" "${folder}/pictures/*.bmp"
       "${folder}/pictures/*.ico")
  list(REMOVE_ITEM parts "${script}")
  set_source_files_properties("${script}" PROPERTIES OBJECT_DEPENDS "${parts}")
endfunction()
