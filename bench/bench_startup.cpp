// Start-up to the first drawn frame, headless: services, back ends, the first scene, one frame.
#include <benchmark/benchmark.h>

#include "runtime/app/app.h"
#include "runtime/app/demo_scene.h"

namespace {

void BM_StartupToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    rt::AppOptions options;
    options.headless = true;
    options.seed = 1;
    options.seconds = 1.0 / 60;
    rt::App app(options);
    std::string error;
    if (!app.open(&error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    app.tree().root()->add_child(rt::make_demo_scene());
    app.step();
    app.renderer().render_tree(app.tree());
  }
}

}  // namespace

BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
