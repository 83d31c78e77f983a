# One Google Benchmark program per file under bench/.
find_package(benchmark REQUIRED)
file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS bench/*.cpp)
foreach(bench_source ${BENCH_SOURCES})
  get_filename_component(name "${bench_source}" NAME_WE)
  add_executable(${name} ${bench_source})
  target_link_libraries(${name} PRIVATE vesling_game benchmark::benchmark)
  add_dependencies(${name} vesling_assets)
endforeach()
