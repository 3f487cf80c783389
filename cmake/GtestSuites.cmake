# Read by CTest when a GoogleTest binary is newer than its list (hh_add_test in Tests.cmake): lists
# its cases and writes the CTest file that registers them, one test per suite, one per case for the
# slow suites. BINARY: the test binary; CONFIG: its settings (LABEL, PREFIX, SLOW, ENVIRONMENT,
# WORKING_DIRECTORY); OUT: the file to write.
# CTest reads it with no policies set: plain if() forms only.
include(${CONFIG})

execute_process(COMMAND ${BINARY} --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${BINARY} --gtest_list_tests failed (${status}):\n${errors}")
endif()

# A gtest filter takes '-' as the start of the cases to leave out and ':' between patterns: in a
# name they stand for themselves, so each is matched by '?'.
function(filter_of name out)
  string(REGEX REPLACE "[-:]" "?" name "${name}")
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

set(text "")
macro(register name filter label per_case)
  string(APPEND text "add_test([==[${name}]==] [==[${BINARY}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES LABELS [==[${label}]==]"
    " WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]")
  if(ENVIRONMENT)
    string(APPEND text " ENVIRONMENT [==[${ENVIRONMENT}]==]")
  endif()
  if("${per_case}" STREQUAL "per case")
    # A case that skips itself (GTEST_SKIP: what it needs is missing here) shows as skipped.
    string(APPEND text " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]")
  endif()
  string(APPEND text ")\n")
endmacro()

set(suite "")
set(slow "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  string(REGEX REPLACE " *#.*$" "" line "${line}")
  if(line MATCHES "^([^ ].*)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "^.*/" "" bare "${suite}")
    list(FIND SLOW "${suite}" at)
    list(FIND SLOW "${bare}" bare_at)
    set(slow "")
    if(NOT at EQUAL -1 OR NOT bare_at EQUAL -1)
      set(slow "yes")
    else()
      filter_of("${suite}.*" filter)
      register("${PREFIX}${suite}" "${filter}" "${LABEL}" "per suite")
    endif()
  elseif(slow AND line MATCHES "^  ([^ ]+)$")
    filter_of("${suite}.${CMAKE_MATCH_1}" filter)
    register("${PREFIX}${suite}.${CMAKE_MATCH_1}" "${filter}" "slow" "per case")
  endif()
endforeach()
file(WRITE ${OUT} "${text}")
