# find_package(Orbilens) gives:
#
#   Orbilens::Headers      the include folder; the DLL is loaded at run time, so there is nothing to link
#   Orbilens_RUNTIME_DIR   the DLL and the files that must lie beside it

get_filename_component(orbilens_root ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
set(Orbilens_RUNTIME_DIR ${orbilens_root}/bin)
if(NOT TARGET Orbilens::Headers)
  add_library(Orbilens::Headers INTERFACE IMPORTED)
  target_include_directories(Orbilens::Headers INTERFACE ${orbilens_root}/include)
endif()
unset(orbilens_root)
