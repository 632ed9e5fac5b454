# Every folder of the tree is one layer: its sources are collected by glob, so a new file
# needs no edit here. A folder that has no sources yet becomes an interface library.

# Our own code builds without warnings (GCC and Clang); PB_WERROR makes any warning an error.
function(pb_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow)
  if(PB_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The standard and outside headers that nearly every source reads are compiled once per build:
# the first layer (engine_core) holds them precompiled, every later library and the executable
# reuse them, and the test programs share a set of their own that adds GoogleTest.
option(PB_PRECOMPILED_HEADERS "Compile the common outside headers once per build" ON)
set(PB_COMMON_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <functional> <limits> <map> <memory>
  <optional> <set> <string> <string_view> <unordered_map> <utility> <vector>
  <nlohmann/json.hpp> <fmt/format.h> <glm/vec2.hpp> <glm/vec3.hpp> <glm/gtc/quaternion.hpp>)

# Options for the game's own layers (src/) only, after the build type's: the sanitizer build of
# ./test.sh leaves them unoptimised, as its tests spend their time in the engine. The engine layers
# named in PB_ENGINE_LAYERS_AS_GAME (those the tests hardly run, say) are compiled with them too.
set(PB_GAME_COMPILE_OPTIONS "" CACHE STRING "Extra compile options of the game's layers")
set(PB_ENGINE_LAYERS_AS_GAME "" CACHE STRING "Engine layers compiled with the game's options")

# pb_precompiled_headers(target holder [headers...]): the holder compiles the headers, any other
# target reuses the holder's (same compiler options, so the same optimisation).
function(pb_precompiled_headers target holder)
  if(NOT PB_PRECOMPILED_HEADERS)
    return()
  endif()
  if(target STREQUAL holder)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  else()
    target_precompile_headers(${target} REUSE_FROM ${holder})
  endif()
endfunction()

# pb_layer_headers(name group): the first layer of a group (engine or game options) compiles the
# common headers, the later ones reuse them.
function(pb_layer_headers name group)
  get_property(holder GLOBAL PROPERTY PB_PCH_HOLDER_${group})
  if(NOT holder)
    set(holder ${name})
    set_property(GLOBAL PROPERTY PB_PCH_HOLDER_${group} ${name})
  endif()
  pb_precompiled_headers(${name} ${holder} ${PB_COMMON_HEADERS})
endfunction()

# pb_layer(name "dir[;dir...]" deps...)
function(pb_layer name dirs)
  set_property(GLOBAL APPEND PROPERTY PB_LAYERS ${name})
  set_property(GLOBAL PROPERTY PB_LAYER_DIRS_${name} "${dirs}")
  set_property(GLOBAL PROPERTY PB_LAYER_DEPS_${name} "${ARGN}")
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
    if(PB_GAME_COMPILE_OPTIONS AND (name MATCHES "^game_" OR name IN_LIST PB_ENGINE_LAYERS_AS_GAME))
      # Compiled otherwise than the engine, these layers share precompiled headers of their own.
      target_compile_options(${name} PRIVATE ${PB_GAME_COMPILE_OPTIONS})
      pb_layer_headers(${name} game)
    else()
      pb_layer_headers(${name} engine)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# The folders a layer may include: its own and those of every layer below it that it links,
# directly or through another layer.
function(pb_layer_reach name out)
  get_property(reach GLOBAL PROPERTY PB_LAYER_DIRS_${name})
  get_property(deps GLOBAL PROPERTY PB_LAYER_DEPS_${name})
  get_property(layers GLOBAL PROPERTY PB_LAYERS)
  foreach(dep ${deps})
    if(dep IN_LIST layers)
      pb_layer_reach(${dep} below)
      list(APPEND reach ${below})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES reach)
  set(${out} "${reach}" PARENT_SCOPE)
endfunction()

# pb_layer_folders(dir folder...): the folders of a layer's folder, each a feature, in their
# order from the bottom. A folder's sources include only the folders before it (and the files of
# `dir` itself); the files of `dir` include none of them; the layers above include them all.
# Every folder of `dir` is in the list.
function(pb_layer_folders dir)
  file(GLOB children LIST_DIRECTORIES true RELATIVE "${CMAKE_SOURCE_DIR}/${dir}" "${CMAKE_SOURCE_DIR}/${dir}/*")
  foreach(child ${children})
    if(IS_DIRECTORY "${CMAKE_SOURCE_DIR}/${dir}/${child}" AND NOT child IN_LIST ARGN)
      message(FATAL_ERROR "${dir}/${child} is not in the order of ${dir}'s folders (pb_layer_folders in CMakeLists.txt)")
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY PB_LAYER_FOLDERS_${dir} "${ARGN}")
endfunction()

# `reach` with the folders of each of its entries added.
function(pb_with_folders reach out)
  set(all "")
  foreach(dir ${reach})
    get_property(folders GLOBAL PROPERTY PB_LAYER_FOLDERS_${dir})
    list(APPEND all ${dir})
    foreach(folder ${folders})
      list(APPEND all "${dir}/${folder}")
    endforeach()
  endforeach()
  set(${out} "${all}" PARENT_SCOPE)
endfunction()

# A step of every build: a source that includes a folder of a layer above its own (or one its
# layer does not link), or a folder after its own in its layer's order, stops the build with the
# file and the include named.
function(pb_check_layers)
  get_property(layers GLOBAL PROPERTY PB_LAYERS)
  set(rules "")
  set(sources "")
  foreach(name ${layers})
    pb_layer_reach(${name} reach)
    get_property(dirs GLOBAL PROPERTY PB_LAYER_DIRS_${name})
    # The layers below with their folders; the layer's own folders take their places below.
    set(below ${reach})
    list(REMOVE_ITEM below ${dirs})
    pb_with_folders("${below}" below)
    foreach(dir ${dirs})
      set(allowed ${below} ${dirs})
      string(APPEND rules "${dir}=${allowed}\n")
      get_property(folders GLOBAL PROPERTY PB_LAYER_FOLDERS_${dir})
      foreach(folder ${folders})
        list(APPEND allowed "${dir}/${folder}")
        string(APPEND rules "${dir}/${folder}=${allowed}\n")
      endforeach()
      file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.h" "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
      list(APPEND sources ${found})
    endforeach()
  endforeach()
  file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/layer-rules.txt" CONTENT "${rules}")
  set(stamp "${CMAKE_BINARY_DIR}/layer-check.stamp")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" -DROOT=${CMAKE_SOURCE_DIR} -DRULES=${CMAKE_BINARY_DIR}/layer-rules.txt
            -DSTAMP=${stamp} -P "${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake"
    DEPENDS ${sources} "${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake" "${CMAKE_BINARY_DIR}/layer-rules.txt"
    COMMENT "Checking that includes point down the layers"
    VERBATIM)
  add_custom_target(layer_check ALL DEPENDS "${stamp}")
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
  target_compile_options(${name} PRIVATE ${PB_TEST_COMPILE_OPTIONS})
  pb_warnings(${name})
  pb_precompiled_headers(${name} test_support)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
    PROPERTIES ENVIRONMENT "PB_TEST_TMP=${PB_TEST_TMP}"
    DISCOVERY_TIMEOUT 60)
endfunction()
