# Browser dependencies: SDL2, SDL2_image, SDL2_ttf and FreeType built for Emscripten from Debian's
# sources by scripts/build-web into VESLING_WEB_PREFIX, with nlohmann/json's headers copied there.
set(VESLING_WEB_PREFIX "$ENV{HOME}/.cache/vesling-web-deps"
  CACHE PATH "Where scripts/build-web installed the browser libraries")
set(VESLING_WEB_FONT "/usr/share/fonts/truetype/dotgothic16/DotGothic16-Regular.ttf"
  CACHE FILEPATH "The font file bundled into the page (Debian's fonts-dotgothic16)")
if(NOT EXISTS "${VESLING_WEB_PREFIX}/lib/cmake/SDL2_ttf")
  message(FATAL_ERROR "no browser libraries in ${VESLING_WEB_PREFIX}: run scripts/build-web")
endif()
if(NOT EXISTS "${VESLING_WEB_FONT}")
  message(FATAL_ERROR "${VESLING_WEB_FONT} is missing: install fonts-dotgothic16")
endif()

# The toolchain searches only below its find roots, so the prefix becomes the first of them,
# ahead of Emscripten's own root, whose SDL2 package stands for a download of its SDL port.
list(PREPEND CMAKE_FIND_ROOT_PATH "${VESLING_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${VESLING_WEB_PREFIX}")

find_package(SDL2 REQUIRED CONFIG)
# SDL2_image reads PNG through stb and writes it through its bundled miniz, yet its package file
# still asks for libpng; an empty target answers that.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)

add_library(vesling_sdl INTERFACE)
target_link_libraries(vesling_sdl INTERFACE SDL2::SDL2-static)
add_library(vesling_sdl_image INTERFACE)
target_link_libraries(vesling_sdl_image INTERFACE SDL2_image::SDL2_image-static vesling_sdl)
add_library(vesling_sdl_ttf INTERFACE)
target_link_libraries(vesling_sdl_ttf INTERFACE SDL2_ttf::SDL2_ttf-static vesling_sdl)
# Only the prefix's include folder: the host's json package would add /usr/include to the search.
add_library(vesling_json INTERFACE)
target_include_directories(vesling_json SYSTEM INTERFACE "${VESLING_WEB_PREFIX}/include")
# stb_vorbis is one header of Debian's libstb-dev, compiled from source like the game, so the
# browser reads it from the host; only its own folder, never all of /usr/include.
find_path(VESLING_STB_DIR stb_vorbis.h PATHS /usr/include/stb NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
  REQUIRED)
# There is no fontconfig in the browser; the text code opens the bundled font instead.
add_library(vesling_fontconfig INTERFACE)
target_compile_definitions(vesling_fontconfig INTERFACE VESLING_NO_FONTCONFIG)

# nlohmann/json reports parse errors by throwing.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# This libc++ has coroutines only in std::experimental, which clang 14 uses with a warning.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# CMake mangles a '$' in link options, so the library functions that our SDL's JavaScript calls
# (resuming the audio context, calling the audio callback) are named in a file.
set(VESLING_WEB_LINK_FLAGS "${CMAKE_BINARY_DIR}/web-link-flags.txt")
file(WRITE "${VESLING_WEB_LINK_FLAGS}"
  "'-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]'\n"
  "'-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"ccall\"]'\n")

# Turns the game's executable into the page's game.js, game.wasm and game.data. The page itself
# is web/index.html, copied beside them by scripts/build-web.
function(vesling_web_page target)
  set(files "${VESLING_ASSET_ROOT}/Files")
  file(MAKE_DIRECTORY "${files}")
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME game
    # The optimising link runs Debian's packaged JavaScript tools, which node finds only here.
    CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
  # Packed into game.data at link time, so new assets or a new font mean a new link.
  set(data_folder "${CMAKE_SOURCE_DIR}/web/data_folder.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    "${VESLING_WEB_LINK_FLAGS}" "${VESLING_WEB_FONT}" "${data_folder}" ${VESLING_ASSET_STAMP})
  target_link_options(${target} PRIVATE
    "@${VESLING_WEB_LINK_FLAGS}"
    # We link our own SDL2, not Emscripten's JavaScript one.
    -sUSE_SDL=0
    -sALLOW_MEMORY_GROWTH=1
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    # Loads the user data folder from the browser's storage before the game starts.
    "--pre-js=${data_folder}"
    # The browser's file system holds the assets at /Files, where the resource lookup finds them
    # beside the executable.
    "--preload-file=${files}@/Files"
    "--preload-file=${VESLING_WEB_FONT}@/Files/Fonts/DotGothic16-Regular.ttf")
endfunction()

# The executable is defined after this file is read, so its page settings wait for the end.
cmake_language(DEFER CALL vesling_web_page vesling)
