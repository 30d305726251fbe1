# Run after a test program is built: writes its GoogleTest tests to TESTS_FILE,
# one line each, "<suite> <test>", in the program's order.
#   cmake -DPROGRAM=... -DTESTS_FILE=... -P ListSuites.cmake
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  file(REMOVE "${TESTS_FILE}")
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${listing}")
endif()

# A suite line starts in the first column and ends in '.', its tests are
# indented; a parameterised one carries a comment after the name.
string(REPLACE "\n" ";" lines "${listing}")
set(tests "")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #]+)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  ([^ ]+)" AND NOT suite STREQUAL "")
    string(APPEND tests "${suite} ${CMAKE_MATCH_1}\n")
  endif()
endforeach()
file(WRITE "${TESTS_FILE}" "${tests}")
