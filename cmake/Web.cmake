# The browser build (emcc, through tools/web): the library targets the desktop build finds on the
# system, made here from the libraries tools/web compiled into TP_WEB_DEPS (its `prefix`) and from
# Debian's header-only libraries, linked into TP_WEB_DEPS/headers so that no other system header
# is ever seen by emcc.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "TP_WEB needs emcc: configure through tools/web")
endif()
if(NOT TP_WEB_DEPS OR NOT EXISTS ${TP_WEB_DEPS}/prefix/lib/libSDL2.a)
  message(FATAL_ERROR "TP_WEB_DEPS must name the folder tools/web built the libraries into")
endif()
set(W ${TP_WEB_DEPS}/prefix)
# backend/web/include holds the two headers whose names differ here: the GL one and <coroutine>
# (emscripten's C++ library keeps coroutines under std::experimental, hence the warning left out).
target_include_directories(tp_options SYSTEM INTERFACE ${PROJECT_SOURCE_DIR}/backend/web/include ${W}/include
  ${TP_WEB_DEPS}/headers)
target_compile_options(tp_options INTERFACE -fwasm-exceptions -Wno-deprecated-experimental-coroutine)

add_library(glm::glm INTERFACE IMPORTED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${W}/lib/libsqlite3.a)

add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE ${W}/include/bullet)
target_link_libraries(PkgConfig::BULLET INTERFACE ${W}/lib/libBulletDynamics.a ${W}/lib/libBulletCollision.a
  ${W}/lib/libLinearMath.a)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE ${W}/include/SDL2)
target_link_libraries(PkgConfig::SDL2 INTERFACE ${W}/lib/libSDL2_ttf.a ${W}/lib/libSDL2.a ${W}/lib/libfreetype.a)

# WebGL 2 is GLES 3.0: the renderer's GL calls come from emscripten's GLES 3 header.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
target_include_directories(PkgConfig::EPOXY SYSTEM INTERFACE ${PROJECT_SOURCE_DIR}/backend/web/include)

set(ZLIB_INCLUDE_DIR ${W}/include CACHE PATH "")
set(ZLIB_LIBRARY ${W}/lib/libz.a CACHE FILEPATH "")
set(MESHOPTIMIZER_LIBRARY ${W}/lib/libmeshoptimizer.a CACHE FILEPATH "")

# tinygltf is a compiled library on Debian; here its one implementation file is built with the game.
add_library(tp_web_tinygltf STATIC ${PROJECT_SOURCE_DIR}/backend/web/TinyGltf.cpp)
target_include_directories(tp_web_tinygltf SYSTEM PUBLIC ${TP_WEB_DEPS}/headers)
file(WRITE ${CMAKE_BINARY_DIR}/web-config/TinyGLTFConfig.cmake
  "if(NOT TARGET TinyGLTF::TinyGLTF)\n"
  "  add_library(TinyGLTF::TinyGLTF INTERFACE IMPORTED)\n"
  "  target_link_libraries(TinyGLTF::TinyGLTF INTERFACE tp_web_tinygltf)\n"
  "endif()\n")
set(TinyGLTF_DIR ${CMAKE_BINARY_DIR}/web-config CACHE PATH "" FORCE)
