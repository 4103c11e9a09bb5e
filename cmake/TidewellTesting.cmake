# tidewell_add_gtest(<target> DIR <folder under tests/> LINK <libs...> [LABELS <labels...>]
#                    [RESOURCE_LOCK <name>])
# Builds every *.cpp of the folder (and tests/support) into one GoogleTest
# binary and registers each test with CTest. Tests sharing a RESOURCE_LOCK
# never run at the same time (e.g. those that move the display's one pointer).
function(tidewell_add_gtest target)
  cmake_parse_arguments(ARG "" "DIR;RESOURCE_LOCK" "LINK;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.cpp")
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_LINK} tidewell_test_support GTest::gtest GTest::gmock)
  tidewell_set_warnings(${target})
  set(labels ${ARG_LABELS})
  if(NOT labels)
    set(labels unit)
  endif()
  if("stress" IN_LIST labels)
    tidewell_collect_stress_target(${target})
  endif()
  set(properties LABELS "${labels}")
  if(ARG_RESOURCE_LOCK)
    list(APPEND properties RESOURCE_LOCK "${ARG_RESOURCE_LOCK}")
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${properties}
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
endfunction()

# Test binaries labelled "stress" are the ones the ThreadSanitizer build runs;
# the target tidewell_stress_tests builds just those.
function(tidewell_collect_stress_target target)
  set_property(GLOBAL APPEND PROPERTY TIDEWELL_STRESS_TARGETS ${target})
endfunction()

function(tidewell_add_stress_aggregate)
  get_property(targets GLOBAL PROPERTY TIDEWELL_STRESS_TARGETS)
  add_custom_target(tidewell_stress_tests)
  if(targets)
    add_dependencies(tidewell_stress_tests ${targets})
  endif()
endfunction()
