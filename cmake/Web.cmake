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

# Debian's Python, which has fontTools and Brotli (a Python of one's own may not).
find_program(PB_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
find_program(PB_NODE node REQUIRED)

# The text faces of the page, cut down to the characters of the game's texts (web/subset_fonts.py)
# and packed at the paths the game reads the system's faces from (engine/ui/Font.cpp). The game's
# texts are all bold: the page carries that face only (the others' text, the developer overlay's,
# is drawn in it). The Japanese face is a file of the site of its own, fetched only by a page in
# Japanese.
set(PB_WEB_JAPANESE_FACE /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc)
set(PB_WEB_FACES /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)

# pb_web_page(target): the linked page (index.html, .js, .wasm, .data) in the build folder, and
# the site that is served, made from it in site/ (web/make_site.py).
function(pb_web_page target)
  set(shell "${CMAKE_SOURCE_DIR}/web/shell.html")
  set(face_dir "${CMAKE_BINARY_DIR}/faces")
  set(faces "")
  set(face_files "")
  foreach(face ${PB_WEB_FACES})
    get_filename_component(name "${face}" NAME)
    list(APPEND faces "${face_dir}/${name}")
    list(APPEND face_files "--preload-file=${face_dir}/${name}@${face}")
  endforeach()
  get_filename_component(name "${PB_WEB_JAPANESE_FACE}" NAME)
  set(japanese_face "${face_dir}/${name}")
  list(APPEND faces "${japanese_face}")
  file(GLOB_RECURSE texts CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*.json"
    "${CMAKE_SOURCE_DIR}/src/*.cpp" "${CMAKE_SOURCE_DIR}/src/*.h"
    "${CMAKE_SOURCE_DIR}/engine/*.cpp" "${CMAKE_SOURCE_DIR}/engine/*.h")
  add_custom_command(OUTPUT ${faces}
    COMMAND "${PB_DEBIAN_PYTHON}" "${CMAKE_SOURCE_DIR}/web/subset_fonts.py" "${face_dir}" "${CMAKE_SOURCE_DIR}" ${PB_WEB_FACES}
      ${PB_WEB_JAPANESE_FACE}
    DEPENDS "${CMAKE_SOURCE_DIR}/web/subset_fonts.py" ${PB_WEB_FACES} ${PB_WEB_JAPANESE_FACE} ${texts}
    COMMENT "Cutting the text faces down to the game's characters" VERBATIM)
  add_custom_target(web_faces DEPENDS ${faces})

  # The game's icon at the page's sizes, painted by the installed icons' program run under Node.js.
  add_executable(web_icons "${CMAKE_SOURCE_DIR}/packaging/export_icons.cpp")
  target_link_libraries(web_icons PRIVATE engine_render)
  target_link_options(web_icons PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1)
  set(icon_dir "${CMAKE_BINARY_DIR}/icons")
  set(icon_args "")
  set(icons "")
  foreach(size 16 32 48 180 192 512)
    list(APPEND icon_args ${size} "${icon_dir}/icon-${size}.png")
    list(APPEND icons "${icon_dir}/icon-${size}.png")
  endforeach()
  add_custom_command(OUTPUT ${icons}
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${icon_dir}"
    COMMAND "${PB_NODE}" --no-experimental-fetch "$<TARGET_FILE:web_icons>" ${icon_args}
    DEPENDS web_icons COMMENT "Painting the page's icons" VERBATIM)
  add_custom_target(web_icon_files DEPENDS ${icons})

  add_dependencies(${target} web_faces web_icon_files)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html"
    LINK_DEPENDS "${shell};${CMAKE_SOURCE_DIR}/web/audio_output.js;${faces};${CMAKE_SOURCE_DIR}/web/sw.js;${CMAKE_SOURCE_DIR}/web/make_site.py")
  target_link_options(${target} PRIVATE
    "--shell-file=${shell}"
    "--js-library=${CMAKE_SOURCE_DIR}/web/audio_output.js"
    "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
    "--exclude-file=*.md"
    ${face_files}
    -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sMALLOC=emmalloc  # smaller than the default allocator; the game allocates little a frame
    -sENVIRONMENT=web
    -sEXIT_RUNTIME=0
    -sMINIFY_HTML=0
    # The page's script uses the file system.
    -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency)
  # The data file changes whenever an asset does.
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${assets})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${PB_DEBIAN_PYTHON}" "${CMAKE_SOURCE_DIR}/web/make_site.py" "${CMAKE_BINARY_DIR}"
      "${CMAKE_SOURCE_DIR}/web" "${icon_dir}" "${CMAKE_BINARY_DIR}/site"
      "${japanese_face}@${PB_WEB_JAPANESE_FACE}"
    COMMENT "Making the site (site/)" VERBATIM)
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
  add_test(NAME web_save_cipher
    COMMAND "${PB_NODE}" --no-experimental-fetch "$<TARGET_FILE:test_web_save_cipher>" --gtest_shuffle)
endif()
