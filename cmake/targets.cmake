# The kinds of target that the kit is made of. Headers are included by their path from the root.

set(QRV_BIN_DIR ${PROJECT_BINARY_DIR}/bin)

# qrv_library(NAME SOURCES ... [LINK ...])
function(qrv_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINK")
  add_library(${name} STATIC ${arg_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${arg_LINK})
endfunction()

# qrv_program(NAME SOURCES ... LINK ...): a small main over a library, put into bin/ and installed
# with its manual page, docs/NAME.md.
function(qrv_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINK")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LINK})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QRV_BIN_DIR})
  install(TARGETS ${name})
endfunction()

# qrv_test(NAME SOURCES ... [LINK ...] [PROGRAMS ...] [LARGE_FONT]): the GoogleTest executable
# NAME_test. PROGRAMS are the kit's programs that it runs. LARGE_FONT runs its tests a second time,
# as NAME@144dpi, with windows scaled as for a font of 144 dpi, where the screen holds less.
function(qrv_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "LARGE_FONT" "" "SOURCES;LINK;PROGRAMS")
  add_executable(${name}_test ${arg_SOURCES})
  target_link_libraries(${name}_test PRIVATE ${arg_LINK} test_support GTest::gmock_main)
  if(NOT QRV_SANITIZE)
    target_compile_options(${name}_test PRIVATE -O0) # builds twice as fast
  endif()
  if(arg_PROGRAMS)
    add_dependencies(${name}_test ${arg_PROGRAMS})
  endif()
  gtest_discover_tests(${name}_test TEST_PREFIX ${name}. NO_PRETTY_VALUES DISCOVERY_MODE PRE_TEST
                       DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  if(arg_LARGE_FONT)
    gtest_discover_tests(${name}_test TEST_PREFIX ${name}@144dpi. NO_PRETTY_VALUES
                         DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT 300 ENVIRONMENT QT_FONT_DPI=144)
  endif()
endfunction()

# qrv_fuzzer(NAME LINK ...): fuzz/NAME.cpp, and a test that replays fuzz/seeds/NAME through it.
function(qrv_fuzzer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINK")
  add_executable(fuzz_${name} ${name}.cpp)
  target_link_libraries(fuzz_${name} PRIVATE ${arg_LINK} fuzz_driver)
  file(GLOB seeds CONFIGURE_DEPENDS seeds/${name}/*)
  add_test(NAME fuzz.${name} COMMAND fuzz_${name} ${seeds})
endfunction()

# qrv_help_page(TARGET PROGRAM): the pages of docs/ in TARGET, as the book PROGRAM::help of the
# header "PROGRAM/help_page.h", which opens at docs/PROGRAM.md.
function(qrv_help_page target program)
  set(docs ${PROJECT_SOURCE_DIR}/docs)
  file(GLOB paths RELATIVE ${docs} CONFIGURE_DEPENDS ${docs}/*.md ${docs}/formats/*.md)
  set(pages "")
  foreach(path IN LISTS paths)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${docs}/${path})
    file(READ ${docs}/${path} text)
    string(APPEND pages "    {\"${path}\", R\"page(${text})page\"},\n")
  endforeach()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/help_page.h.in generated/${program}/help_page.h @ONLY)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
endfunction()
