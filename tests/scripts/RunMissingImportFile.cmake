# scripts/run given an import file that does not exist: exit code 1, as for
# any run that imported nothing, with the reason, and before anything is set up
# or built (the build folder that it was given stays unmade).
#
#   cmake -DRUN=<scripts/run> -DWORK=<folder> -P RunMissingImportFile.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env BUILD_DIR=${WORK}/build PLANT_DIR=${WORK}/plant
                        ${RUN} ${WORK}/nosuch.txt
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "exit code ${status}, not 1\n${output}${errors}")
endif()
if(NOT errors STREQUAL "run: no import file ${WORK}/nosuch.txt\n")
  message(FATAL_ERROR "unexpected reason:\n${output}${errors}")
endif()
if(EXISTS ${WORK}/build OR EXISTS ${WORK}/plant)
  message(FATAL_ERROR "the run built or made its plant folder before it found the file missing")
endif()
