# Compile and link settings of the browser build, and the page it makes (web/).
# The assets are packed into the page's data file and read from /assets; progress lives in
# /data, an IndexedDB-backed folder (web/shell.html mounts and syncs it).
set(PB_ASSETS_DIR "/assets")

# The game throws and catches exceptions (guarded hooks, file errors); the toolchain's libc++
# has coroutines only under std::experimental (engine/core/Coroutine.h), which it warns about.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# The linker's JavaScript steps need Debian's acorn, which a Node.js from elsewhere does not look for.
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND}" -E env "NODE_PATH=/usr/share/nodejs")

# pb_web_page(target): index.html, index.js, index.wasm and index.data in the build folder.
function(pb_web_page target)
  set(shell "${CMAKE_SOURCE_DIR}/web/shell.html")
  # The text faces, at the path the game reads them from (Debian's fonts-dejavu-core).
  set(font_dir "/usr/share/fonts/truetype/dejavu")
  set(font_files "")
  foreach(face DejaVuSans DejaVuSans-Bold DejaVuSans-Oblique DejaVuSans-BoldOblique)
    list(APPEND font_files "--preload-file=${font_dir}/${face}.ttf@${font_dir}/${face}.ttf")
  endforeach()
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html"
    LINK_DEPENDS "${shell}")
  target_link_options(${target} PRIVATE
    "--shell-file=${shell}"
    "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
    "--exclude-file=*.md"
    ${font_files}
    -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web
    -sEXIT_RUNTIME=0
    -sMINIFY_HTML=0
    # SDL's audio calls back into the game through dynCall; the page's script uses the file system.
    -sDYNCALLS=1
    -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency)
  # The data file changes whenever an asset does.
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${assets})
endfunction()

# The save cipher's own tests, compiled to WebAssembly and run under Node.js: the browser's
# cipher library must give the bytes of the native one.
if(PB_WEB_GOOGLETEST)
  enable_testing()
  add_library(web_gtest INTERFACE)
  target_include_directories(web_gtest INTERFACE "${PB_WEB_GOOGLETEST}/include")
  target_link_libraries(web_gtest INTERFACE "${PB_WEB_GOOGLETEST}/lib/libgtest_main.a"
                                            "${PB_WEB_GOOGLETEST}/lib/libgtest.a")
  add_executable(test_web_save_cipher "${CMAKE_SOURCE_DIR}/tests/framework/StringEncryptorTest.cpp")
  target_link_libraries(test_web_save_cipher PRIVATE game_framework web_gtest)
  target_link_options(test_web_save_cipher PRIVATE -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
    "--embed-file=${CMAKE_SOURCE_DIR}/assets/settings@/assets/settings")
  find_program(PB_NODE node REQUIRED)
  add_test(NAME web_save_cipher
    COMMAND "${PB_NODE}" --no-experimental-fetch "$<TARGET_FILE:test_web_save_cipher>" --gtest_shuffle)
endif()
