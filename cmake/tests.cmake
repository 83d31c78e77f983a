# One test executable per test file: tests/runtime/core/test_node.cpp -> runtime_core_test_node.
find_package(GTest REQUIRED)
include(GoogleTest)

add_library(vesling_test_env OBJECT tests/support/env/headless_sdl.cpp)

file(GLOB SUPPORT_SOURCES CONFIGURE_DEPENDS tests/support/*.cpp)
if(SUPPORT_SOURCES)
  add_library(vesling_test_support STATIC ${SUPPORT_SOURCES})
  target_link_libraries(vesling_test_support PUBLIC vesling_game GTest::gtest GTest::gmock)
  target_include_directories(vesling_test_support PUBLIC "${CMAKE_SOURCE_DIR}/tests")
else()
  add_library(vesling_test_support INTERFACE)
  target_link_libraries(vesling_test_support INTERFACE vesling_game GTest::gtest GTest::gmock)
  target_include_directories(vesling_test_support INTERFACE "${CMAKE_SOURCE_DIR}/tests")
endif()

file(GLOB_RECURSE TEST_SOURCES CONFIGURE_DEPENDS tests/*/test_*.cpp)
foreach(test_source ${TEST_SOURCES})
  file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}/tests" "${test_source}")
  string(REGEX REPLACE "\\.cpp$" "" name "${rel}")
  string(REPLACE "/" "_" name "${name}")
  add_executable(${name} ${test_source} $<TARGET_OBJECTS:vesling_test_env>)
  # Runtime tests link only their own module; game tests link the whole game and the harness.
  if(rel MATCHES "^runtime/([a-z_]+)/")
    target_link_libraries(${name} PRIVATE vesling_rt_${CMAKE_MATCH_1} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  else()
    target_link_libraries(${name} PRIVATE vesling_test_support GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE VESLING_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
  add_dependencies(${name} vesling_assets)
  gtest_discover_tests(${name} WORKING_DIRECTORY "${CMAKE_BINARY_DIR}" DISCOVERY_TIMEOUT 60)
endforeach()

# The audio tests make their Ogg Vorbis files with the asset generator's encoder.
foreach(test_name runtime_audio_test_mixer runtime_audio_test_clip_library
                  runtime_audio_test_vorbis_stream)
  target_link_libraries(${test_name} PRIVATE vesling_asset_gen_lib)
endforeach()
