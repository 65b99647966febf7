# Run by CTest when it reads the tests: registers one CTest test per GoogleTest suite of a
# test program, named <program>:<suite>. A process per suite rather than per test case keeps
# the sanitizer start-up, paid by every process, from outweighing the tests themselves.
# Set by the including file: VLX_SUITES_CMAKE, VLX_SUITES_PROGRAM, VLX_SUITES_NAME, VLX_SUITES_PROPERTIES.

if(NOT EXISTS "${VLX_SUITES_PROGRAM}")
  add_test("${VLX_SUITES_NAME}:NOT_BUILT" "${VLX_SUITES_PROGRAM}")
  return()
endif()

# The suite list is kept beside the program and read again only when the program changes.
set(list_file "${VLX_SUITES_PROGRAM}.suites")
if(NOT EXISTS "${list_file}" OR "${VLX_SUITES_PROGRAM}" IS_NEWER_THAN "${list_file}")
  execute_process(
    COMMAND "${VLX_SUITES_CMAKE}" -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
            "${VLX_SUITES_PROGRAM}" --gtest_list_tests
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    add_test("${VLX_SUITES_NAME}:LIST_FAILED" "${VLX_SUITES_PROGRAM}" --gtest_list_tests)
    return()
  endif()
  # Suite lines start in the first column ("Suite." or "Prefix/Suite/0.  # TypeParam = ...").
  string(REGEX MATCHALL "(^|\n)[^ \n][^\n]*" lines "${listing}")
  set(suites "")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    string(REGEX REPLACE "\\.( .*)?$" "" suite "${line}")
    list(APPEND suites "${suite}")
  endforeach()
  file(WRITE "${list_file}" "${suites}")
endif()

file(READ "${list_file}" suites)
foreach(suite IN LISTS suites)
  set(test "${VLX_SUITES_NAME}:${suite}")
  add_test("${test}" "${VLX_SUITES_PROGRAM}" "--gtest_filter=${suite}.*")
  set_tests_properties("${test}" PROPERTIES ${VLX_SUITES_PROPERTIES})
endforeach()
