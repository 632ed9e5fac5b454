# The fuzz targets (tests/fuzz): one libFuzzer program per reader of outside data, and only
# the sources those readers need, so that the Clang build stays small.
add_library(fuzz_readers STATIC
  "${CMAKE_SOURCE_DIR}/tests/fuzz/FuzzTargets.cpp"
  "${CMAKE_SOURCE_DIR}/src/play/level/Data.cpp"
  "${CMAKE_SOURCE_DIR}/src/play/level/LevelFile.cpp"
  "${CMAKE_SOURCE_DIR}/src/play/replay/ReplayFile.cpp"
  "${CMAKE_SOURCE_DIR}/engine/services/BuildSettings.cpp"
  "${CMAKE_SOURCE_DIR}/src/framework/save/SaveManager.cpp"
  "${CMAKE_SOURCE_DIR}/src/framework/save/StringEncryptor.cpp"
  "${CMAKE_SOURCE_DIR}/src/framework/save/SaveCipherOpenSsl.cpp")
target_include_directories(fuzz_readers PUBLIC "${CMAKE_SOURCE_DIR}")
target_link_libraries(fuzz_readers PUBLIC engine_store engine_core OpenSSL::Crypto)
pb_warnings(fuzz_readers)

add_custom_target(fuzz_targets)
foreach(pair level_file:LevelFile replay_file:ReplayFile save_file:SaveFile build_settings:BuildSettings
             stored_values:StoredValues store_damage:StoreDamage configuration:Configuration)
  string(REPLACE ":" ";" parts "${pair}")
  list(GET parts 0 name)
  list(GET parts 1 entry)
  add_executable(fuzz_${name} "${CMAKE_SOURCE_DIR}/tests/fuzz/main/FuzzMain.cpp")
  target_compile_definitions(fuzz_${name} PRIVATE PB_FUZZ_TARGET=${entry})
  target_link_libraries(fuzz_${name} PRIVATE fuzz_readers)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzz_targets fuzz_${name})
endforeach()
