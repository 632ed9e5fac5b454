# The libraries of the browser build, made for WebAssembly by scripts/web-deps.sh, as the same
# targets the native build finds through find_package. PB_WEB_DEPS names the file the script
# wrote (folders of its cache, one per library and version).
if(NOT PB_WEB_DEPS OR NOT EXISTS "${PB_WEB_DEPS}")
  message(FATAL_ERROR "The browser build needs -DPB_WEB_DEPS=<cache>/deps.cmake from scripts/web-deps.sh")
endif()
include("${PB_WEB_DEPS}")

function(pb_web_library target prefix)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;DEFINES;DEPS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs "")
  foreach(lib ${ARG_LIBS})
    list(APPEND libs "${prefix}/lib/${lib}")
  endforeach()
  set(includes "")
  foreach(dir ${ARG_INCLUDES})
    list(APPEND includes "${prefix}/${dir}")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_LINK_LIBRARIES "${libs};${ARG_DEPS}"
    INTERFACE_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
endfunction()

pb_web_library(SDL2::SDL2 "${PB_WEB_SDL2}" LIBS libSDL2.a INCLUDES include/SDL2 include)
pb_web_library(Freetype::Freetype "${PB_WEB_FREETYPE}" LIBS libfreetype.a INCLUDES include/freetype2)
pb_web_library(SDL2_ttf::SDL2_ttf "${PB_WEB_SDL2_TTF}" LIBS libSDL2_ttf.a INCLUDES include/SDL2
  DEPS SDL2::SDL2 Freetype::Freetype)
pb_web_library(SDL2_image::SDL2_image "${PB_WEB_SDL2_IMAGE}" LIBS libSDL2_image.a INCLUDES include/SDL2
  DEPS SDL2::SDL2)
pb_web_library(box2d::box2d "${PB_WEB_BOX2D}" LIBS libbox2d.a INCLUDES include)
pb_web_library(SQLite::SQLite3 "${PB_WEB_SQLITE3}" LIBS libsqlite3.a INCLUDES include)
# The save files' cipher comes from Mbed TLS here (src/framework/save/SaveCipher*.cpp).
pb_web_library(OpenSSL::Crypto "${PB_WEB_MBEDTLS}" LIBS libmbedcrypto.a INCLUDES include
  DEFINES PB_CIPHER_MBEDTLS)
pb_web_library(glm::glm "${PB_WEB_HEADERS}" INCLUDES include)
pb_web_library(nlohmann_json::nlohmann_json "${PB_WEB_HEADERS}" INCLUDES include)
pb_web_library(fmt::fmt "${PB_WEB_HEADERS}" INCLUDES include DEFINES FMT_HEADER_ONLY)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
