# An integrator unpacks the zip, builds the example against it, and sees a picture:
# cmake -DBUILD=... -DTOOLCHAIN=... -DWINE=... -DSCRATCH=... -P package_test.cmake
cmake_minimum_required(VERSION 3.25)

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${SCRATCH} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
run(${CMAKE_CPACK_COMMAND} --config ${BUILD}/CPackConfig.cmake -B ${SCRATCH})
file(GLOB zip ${SCRATCH}/*.zip)
file(ARCHIVE_EXTRACT INPUT ${zip} DESTINATION ${SCRATCH}/unpacked)
file(GLOB package ${SCRATCH}/unpacked/*)

# D3DX9_40.dll lies beside the library in the build folder, but is not ours to hand out.
set(expected ExampleHost.exe IMV1.dll Morvalex_ShareMemory.exe Orbilens.dll Orbilens.xml
    Trevisant_FishEye.dll ZanDDrawV2.dll)
file(GLOB found RELATIVE ${package}/bin ${package}/bin/*)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "The zip's bin folder holds ${found}, not ${expected}")
endif()

run(${CMAKE_COMMAND} -G Ninja -S ${package}/examples/host -B example --toolchain ${TOOLCHAIN}
    -DCMAKE_PREFIX_PATH=${package})
run(${CMAKE_COMMAND} --build example --parallel 2)
run(${WINE} x86 example/ExampleHost.exe --size 1280x960 --screenshot picture.png)
if(NOT EXISTS ${SCRATCH}/picture.png)
  message(FATAL_ERROR "The example saved no picture")
endif()
