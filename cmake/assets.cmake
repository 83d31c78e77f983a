# The asset generator writes our own images and sounds into the build tree at build time, from
# the small sources under assets/ and the species colour of each creature frame. It runs again
# only when the generator, a source or a frame's colour changes.
file(GLOB_RECURSE VESLING_ASSET_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set(VESLING_ASSET_STAMP "${VESLING_ASSET_ROOT}/Files/.generated")
set(VESLING_FRAME_COLOURS "${CMAKE_BINARY_DIR}/asset_gen/frame_colours.txt")
set(VESLING_CHARACTER_KEYS "${CMAKE_BINARY_DIR}/asset_gen/character_keys.txt")

if(EMSCRIPTEN)
  # The browser build cannot run what it compiles, so the tools are built for this machine in a
  # build tree of their own.
  include(ExternalProject)
  set(host_tools "${CMAKE_BINARY_DIR}/host-tools")
  set(asset_generator "${host_tools}/vesling_asset_gen")
  set(frame_colour_tool "${host_tools}/vesling_frame_colours")
  ExternalProject_Add(vesling_host_tools
    SOURCE_DIR "${CMAKE_SOURCE_DIR}"
    BINARY_DIR "${host_tools}"
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DVESLING_TESTS=OFF -DVESLING_BENCH=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target vesling_asset_gen vesling_frame_colours
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS "${asset_generator}" "${frame_colour_tool}")
  set(asset_tool_targets vesling_host_tools)
  set(asset_generator_depends "${asset_generator}")
  set(frame_colour_depends "${frame_colour_tool}")
else()
  file(GLOB asset_gen_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/asset_gen/*.cpp")
  list(FILTER asset_gen_sources EXCLUDE REGEX "/main\\.cpp$")
  # The generator's parts are a library so that tests/tools/ can check them.
  add_library(vesling_asset_gen_lib STATIC ${asset_gen_sources})
  target_include_directories(vesling_asset_gen_lib PUBLIC "${CMAKE_SOURCE_DIR}/tools")
  target_link_libraries(vesling_asset_gen_lib PUBLIC vesling_sdl vesling_sdl_image vesling_json)
  add_executable(vesling_asset_gen tools/asset_gen/main.cpp)
  target_link_libraries(vesling_asset_gen PRIVATE vesling_asset_gen_lib)
  # Reads the species catalogue; its own step, so that game changes reach the art only through
  # the colour file, and only when they change it.
  add_executable(vesling_frame_colours tools/asset_gen/frame_colours/main.cpp)
  target_link_libraries(vesling_frame_colours PRIVATE vesling_game)
  set(asset_generator "$<TARGET_FILE:vesling_asset_gen>")
  set(frame_colour_tool "$<TARGET_FILE:vesling_frame_colours>")
  set(asset_tool_targets vesling_asset_gen vesling_frame_colours)
  # A target named here is also a file dependency: the step reruns when the tool is rebuilt.
  set(asset_generator_depends vesling_asset_gen)
  set(frame_colour_depends vesling_frame_colours)
endif()

add_custom_command(
  OUTPUT "${VESLING_FRAME_COLOURS}" "${VESLING_CHARACTER_KEYS}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/asset_gen"
  COMMAND "${frame_colour_tool}" "${VESLING_FRAME_COLOURS}" "${VESLING_CHARACTER_KEYS}"
  DEPENDS ${frame_colour_depends}
  VERBATIM)
add_custom_command(
  OUTPUT "${VESLING_ASSET_STAMP}"
  COMMAND "${asset_generator}" "${CMAKE_SOURCE_DIR}/assets" "${VESLING_ASSET_ROOT}"
          "${VESLING_FRAME_COLOURS}" "${VESLING_CHARACTER_KEYS}"
  COMMAND ${CMAKE_COMMAND} -E touch "${VESLING_ASSET_STAMP}"
  DEPENDS ${asset_generator_depends} "${VESLING_FRAME_COLOURS}" "${VESLING_CHARACTER_KEYS}"
          ${VESLING_ASSET_SOURCES}
  COMMENT "Generating sprites and sounds"
  VERBATIM)
add_custom_target(vesling_assets DEPENDS "${VESLING_ASSET_STAMP}")
add_dependencies(vesling_assets ${asset_tool_targets})

# The generator's tests (tests/tools/test_*.cpp) are defined after this file is read; they link
# its library and read the real sources.
function(vesling_link_asset_gen_tests)
  file(GLOB tool_tests CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/tools/test_*.cpp")
  foreach(test_source ${tool_tests})
    get_filename_component(name "${test_source}" NAME_WE)
    if(TARGET tools_${name})
      target_link_libraries(tools_${name} PRIVATE vesling_asset_gen_lib)
      target_compile_definitions(tools_${name} PRIVATE
        VESLING_ASSET_SOURCES="${CMAKE_SOURCE_DIR}/assets")
    endif()
  endforeach()
endfunction()
cmake_language(DEFER CALL vesling_link_asset_gen_tests)
