# Run after a test program is built: lists its GoogleTest suites and writes OUTPUT, a ctest
# script with one test per suite that runs the program on that suite alone, through EMULATOR
# (`env` and the test environment, its entries separated by "|"), with the suite's COST.
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${listing}")
endif()
string(REPLACE "|" ";" emulator "${EMULATOR}")
set(script "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # A suite's line is its name and a dot, flush left; the tests below it are indented.
  if(line MATCHES "^([^ #]+)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    set(command "")
    foreach(part IN LISTS emulator ITEMS "${PROGRAM}" "--gtest_filter=${suite}.*")
      string(APPEND command " [==[${part}]==]")
    endforeach()
    string(APPEND script "add_test([==[${suite}]==]${command})\n"
      "set_tests_properties([==[${suite}]==] PROPERTIES COST ${COST})\n")
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${script}")
