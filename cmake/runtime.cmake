# The runtime is one static library per folder of src/runtime, so each module states what it
# stands on and its tests link only that. vesling_runtime gathers them all.
function(runtime_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/runtime/${name}/*.cpp")
  if(sources)
    add_library(vesling_rt_${name} STATIC ${sources})
    target_include_directories(vesling_rt_${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(vesling_rt_${name} PUBLIC ${M_DEPS})
    target_compile_definitions(vesling_rt_${name} PRIVATE VESLING_ASSET_ROOT="${VESLING_ASSET_ROOT}")
  else()
    add_library(vesling_rt_${name} INTERFACE)
    target_include_directories(vesling_rt_${name} INTERFACE "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(vesling_rt_${name} INTERFACE ${M_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY VESLING_RUNTIME_MODULES vesling_rt_${name})
endfunction()

runtime_module(core)
runtime_module(random)
runtime_module(io DEPS vesling_rt_core vesling_json)
runtime_module(platform DEPS vesling_rt_core vesling_rt_io vesling_sdl)
runtime_module(input DEPS vesling_rt_core vesling_rt_render vesling_sdl)
runtime_module(render DEPS vesling_rt_core vesling_rt_platform vesling_sdl vesling_sdl_image vesling_sdl_ttf vesling_fontconfig)
# stb_vorbis decodes the music; its one header compiles the same for the desktop and the browser.
add_library(vesling_stb_vorbis STATIC "${CMAKE_SOURCE_DIR}/src/runtime/audio/stb_vorbis.c")
target_include_directories(vesling_stb_vorbis SYSTEM PUBLIC "${VESLING_STB_DIR}")
# Decoding runs on the audio thread and the tests decode whole tracks: optimised in every build.
target_compile_options(vesling_stb_vorbis PRIVATE -O2)
runtime_module(audio DEPS vesling_rt_core vesling_rt_platform vesling_sdl vesling_stb_vorbis)
runtime_module(anim DEPS vesling_rt_core vesling_rt_render vesling_rt_audio)
runtime_module(physics DEPS vesling_rt_core)
runtime_module(app DEPS vesling_rt_core vesling_rt_random vesling_rt_io vesling_rt_platform vesling_rt_input
  vesling_rt_render vesling_rt_audio vesling_rt_anim vesling_rt_physics)

get_property(modules GLOBAL PROPERTY VESLING_RUNTIME_MODULES)
add_library(vesling_runtime INTERFACE)
target_link_libraries(vesling_runtime INTERFACE ${modules})
