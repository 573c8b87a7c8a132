# The game as a web page (included by app/CMakeLists.txt under emscripten;
# scripts/web.sh configures it). The shared window code of app/ plus the web
# front-end of app/web/, linked against SDL2, SDL2_ttf and freetype built for
# the web into AKK_WEB_DEPS by scripts/web.sh. Output: akkuwerk.js,
# akkuwerk.wasm and akkuwerk.data (the bundled font) in the build folder.
set(AKK_WEB_DEPS "" CACHE PATH "prefix of the libraries built for the web")
set(AKK_WEB_FONTS /usr/share/fonts/truetype/dejavu CACHE PATH "folder of DejaVuSans.ttf and DejaVuSans-Bold.ttf")
if(NOT EXISTS ${AKK_WEB_DEPS}/lib/libSDL2.a)
  message(FATAL_ERROR "AKK_WEB_DEPS (${AKK_WEB_DEPS}) holds no SDL2 for the web; scripts/web.sh builds it")
endif()

file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/*.cpp)
add_executable(akkuwerk ${APP_SHARED_SOURCES} ${WEB_SOURCES})
target_link_libraries(akkuwerk PRIVATE akk_scene)
target_include_directories(akkuwerk PRIVATE ${CMAKE_SOURCE_DIR} ${AKK_WEB_DEPS}/include/SDL2 ${AKK_WEB_DEPS}/include)
target_compile_definitions(akkuwerk PRIVATE AKK_VERSION="${PROJECT_VERSION}")

# SDL's audio calls two JavaScript library functions that nothing else pulls
# in. They are named in a response file, as CMake would mangle their '$'.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/library-funcs.rsp
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"\$autoResumeAudioContext\",\"\$dynCall\"]\n")

set(web_exports _main,_akk_web_leave,_akk_web_stats,_akk_web_reset_stats,_akk_web_store_outcome,_akk_web_import,_akk_web_request_boxes,_akk_web_files_written,_malloc,_free)
target_link_options(akkuwerk PRIVATE
  # The libraries by their full paths: a bare -lSDL2 would be taken for emscripten's own port.
  -sUSE_SDL=0
  ${AKK_WEB_DEPS}/lib/libSDL2_ttf.a ${AKK_WEB_DEPS}/lib/libfreetype.a ${AKK_WEB_DEPS}/lib/libSDL2.a
  "@${CMAKE_CURRENT_BINARY_DIR}/library-funcs.rsp"
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1
  -sEXIT_RUNTIME=0
  "-sEXPORTED_FUNCTIONS=${web_exports}"
  "-sEXPORTED_RUNTIME_METHODS=FS,ccall,UTF8ToString,HEAPU8"
  # The font goes into akkuwerk.data (CMake would merge repeated flags without SHELL:).
  "SHELL:--preload-file ${AKK_WEB_FONTS}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${AKK_WEB_FONTS}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
