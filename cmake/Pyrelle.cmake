include(GoogleTest)

# Adds each listed folder that already holds a CMakeLists.txt, so that a folder joins
# the build as soon as it has something to build.
function(pyrelle_add_existing_subdirectories)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# Test programs start in tests/main, which points the config and runtime homes below the
# build tree and draws widgets off screen.
set(PYRELLE_TEST_HOME ${CMAKE_BINARY_DIR}/test-home)

# pyrelle_add_gtest(<name> SOURCES <files...> LIBRARIES <targets...>)
function(pyrelle_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gmock pyrelle_test_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # A parameterized case is listed by the name its test gives it, never by gtest's print of its
  # value (raw bytes that change from run to run).
  gtest_discover_tests(${name}
    NO_PRETTY_VALUES NO_PRETTY_TYPES
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120 RESOURCE_GROUPS "display:1"
  )
  # Its tests keep those names: readable, the same from run to run, valid UTF-8 and unique.
  add_test(NAME TestNames.${name}
           COMMAND /usr/bin/python3 -B ${PROJECT_SOURCE_DIR}/scripts/check-test-names $<TARGET_FILE:${name}>)
endfunction()

# pyrelle_add_benchmark(<name> SOURCES <files...> LIBRARIES <targets...>)
function(pyrelle_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(${name} PRIVATE pyrelle_bench_support)
  set_property(GLOBAL APPEND PROPERTY PYRELLE_BENCHMARKS ${name})
endfunction()

# Adds every child folder that holds a CMakeLists.txt (tools, tests and benchmarks grow a
# folder at a time).
function(pyrelle_add_all_subdirectories)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# pyrelle_ship_data_file(<target> <file> COMMENT <text>)
# Copies <file> from the calling folder into ${PYRELLE_DATA_DIR}, where the programs look for
# it beside themselves, as part of the ALL target <target>.
function(pyrelle_ship_data_file target file)
  cmake_parse_arguments(ARG "" "COMMENT" "" ${ARGN})
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  set(shipped ${PYRELLE_DATA_DIR}/${file})
  add_custom_command(
    OUTPUT ${shipped}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${shipped}
    DEPENDS ${source}
    COMMENT "${ARG_COMMENT}"
  )
  add_custom_target(${target} ALL DEPENDS ${shipped})
endfunction()

# pyrelle_add_file_rule_test(<name> COMMAND <command...> [PROPERTIES <test properties...>])
# Runs <command> under the system's tracer as the test FileRule.<name>: it fails when the
# command fails, when no access of a program or tool of the suite was judged, and when one
# opened, made, renamed, cut short, removed or loaded a file that is neither in the inventory
# (common/SuiteFiles.h), used as its use there allows, nor the user's (tests/filetrace).
function(pyrelle_add_file_rule_test name)
  cmake_parse_arguments(ARG "" "" "COMMAND;PROPERTIES" ${ARGN})
  add_test(NAME FileRule.${name}
           COMMAND /usr/bin/python3 -B ${PROJECT_SOURCE_DIR}/tests/filetrace/file_trace.py
                   --inventory $<TARGET_FILE:suite_files_inventory>
                   --program-folder ${CMAKE_BINARY_DIR}/bin --program-folder ${CMAKE_BINARY_DIR}/tools/bin
                   -- ${ARG_COMMAND})
  # The tracer stops the programs at each file they reach: a walk takes longer under it.
  set_tests_properties(FileRule.${name} PROPERTIES TIMEOUT 600 ${ARG_PROPERTIES})
endfunction()
