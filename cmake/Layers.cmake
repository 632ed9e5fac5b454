# Every folder of the tree is one layer: its sources are collected by glob, so a new file
# needs no edit here. A folder that has no sources yet becomes an interface library.

function(pb_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# pb_layer(name "dir[;dir...]" deps...)
function(pb_layer name dirs)
  set(sources "")
  foreach(dir ${dirs})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARGN})
    pb_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# One test program per folder of tests/ that holds sources (tests/engine/physics, tests/play, ...).
# pb_test_folder(dir library): the program links only the library under test (and what it
# needs), so work in progress elsewhere in the tree does not stop it from building.
function(pb_test_folder dir library)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" name "test_${dir}")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${library} test_support GTest::gtest GTest::gmock)
  pb_warnings(${name})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
    PROPERTIES ENVIRONMENT "PB_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp"
    DISCOVERY_TIMEOUT 60)
endfunction()
