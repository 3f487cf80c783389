# Every test is registered through hh_add_test with its tier, a CTest label, so that `ctest -L quick`
# (make check) is the developer's loop and plain `ctest` (make test, CI) runs everything:
#   quick    unit tests and short runs of the programs: well under a minute for all of them
#   window   the desktop game in a real window on a virtual X display
#   browser  the page in headless Chromium, and its unit tests under node
#   phone    the JNI library in a JVM, the app under Robolectric
#   fuzz     the fuzz targets' bounded runs
#   slow     long plays: every level, the GLES2 parity walks, the pack checker's programs
#
# hh_add_test(LABEL NAME name COMMAND command [arg ...])
#   One test, as add_test makes it; set_tests_properties on `name` adds to it.
#
# hh_add_test(LABEL GTEST target [PREFIX prefix] [SLOW suite ...] [ENVIRONMENT var=value ...])
#   The cases of a GoogleTest binary, listed when it is new: one test, and one process, per
#   suite (named PREFIX + the suite; its output names every failing case), labelled LABEL. The
#   suites named after SLOW (with or without their instantiation's prefix) run one process per case
#   instead (PREFIX + Suite.Case), labelled slow, so that their long cases spread over the cores.

set(HH_GTEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/GtestSuites.cmake)

function(hh_add_test label)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "NAME;GTEST;PREFIX" "COMMAND;SLOW;ENVIRONMENT")
  if(arg_NAME)
    add_test(NAME ${arg_NAME} COMMAND ${arg_COMMAND})
    set_tests_properties(${arg_NAME} PROPERTIES LABELS "${label}")
    return()
  endif()
  if(NOT arg_GTEST)
    message(FATAL_ERROR "hh_add_test(${label} ...): give NAME and COMMAND, or GTEST")
  endif()
  set(target ${arg_GTEST})
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${target})
  file(WRITE ${base}_suites_config.cmake
    "set(LABEL [==[${label}]==])\n"
    "set(PREFIX [==[${arg_PREFIX}]==])\n"
    "set(SLOW [==[${arg_SLOW}]==])\n"
    "set(ENVIRONMENT [==[${arg_ENVIRONMENT}]==])\n"
    "set(WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==])\n")
  # CTest reads this file before it runs anything: the binary's cases are listed again when the
  # binary or these settings are newer than the last list. Until the binary is built, one failing
  # test says so.
  file(GENERATE OUTPUT ${base}_include.cmake CONTENT
"set(BINARY [==[$<TARGET_FILE:${target}>]==])
set(CONFIG [==[${base}_suites_config.cmake]==])
set(OUT [==[${base}_suites.cmake]==])
if(NOT EXISTS \"\${BINARY}\")
  add_test([==[${arg_PREFIX}${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])
else()
  if(NOT EXISTS \"\${OUT}\" OR \"\${BINARY}\" IS_NEWER_THAN \"\${OUT}\" OR \"\${CONFIG}\" IS_NEWER_THAN \"\${OUT}\")
    include([==[${HH_GTEST_SUITES_SCRIPT}]==])
  endif()
  include(\"\${OUT}\")
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_include.cmake)
endfunction()
