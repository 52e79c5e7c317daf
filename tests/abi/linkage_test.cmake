# The DLL exports its two functions undecorated and nothing else, and loads on a plain Windows:
# cmake -DOBJDUMP=... -DDLL=... -P linkage_test.cmake
cmake_minimum_required(VERSION 3.25)

set(expected_exports IFishEye_Create IFishEye_Release)
set(our_libraries imv1 trevisant_fisheye zanddrawv2)
set(windows_libraries advapi32 avifil32 comctl32 comdlg32 d3d9 gdi32 gdiplus kernel32 msimg32 msvcrt msvfw32
  ole32 oleaut32 psapi shell32 shlwapi user32 uxtheme version winmm)

function(dump_headers dll result)
  execute_process(COMMAND ${OBJDUMP} -p ${dll} OUTPUT_VARIABLE dump COMMAND_ERROR_IS_FATAL ANY)
  set(${result} "${dump}" PARENT_SCOPE)
endfunction()

# Follows our own libraries too: a compiler's run-time DLL is as fatal there.
function(check_imports dll)
  dump_headers(${dll} dump)
  string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
  list(TRANSFORM imports REPLACE "DLL Name: " "")
  if(NOT imports)
    message(SEND_ERROR "Could not read the imports of ${dll}")
  endif()
  get_filename_component(folder ${dll} DIRECTORY)
  foreach(import IN LISTS imports)
    get_filename_component(name ${import} NAME_WLE)
    string(TOLOWER ${name} name)
    if(name IN_LIST our_libraries)
      check_imports(${folder}/${import})
    elseif(NOT name IN_LIST windows_libraries)
      message(SEND_ERROR "${dll} imports ${import}, which is neither Windows' nor ours")
    endif()
  endforeach()
endfunction()

dump_headers(${DLL} dump)
string(REGEX MATCH "Name Pointer\\] Table[^\n]*(\n\t[^\n]+)*" table "${dump}")
string(REGEX MATCHALL "[^ \n]+\n" exports "${table}\n")
list(POP_FRONT exports) # The end of the table's heading.
list(TRANSFORM exports STRIP)
if(NOT exports STREQUAL expected_exports)
  message(SEND_ERROR "${DLL} exports '${exports}' instead of '${expected_exports}'")
endif()

check_imports(${DLL})
