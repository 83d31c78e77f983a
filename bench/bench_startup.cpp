// Start-up to the title's first drawn frame, headless: services, back ends, the game's
// catalogues, the root scene with the title, one frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/boot.h"
#include "runtime/app/app.h"
#include "runtime/platform/fake_file_dialog.h"

namespace {

void BM_StartupToTitle(benchmark::State& state) {
  const std::string data_dir =
      (std::filesystem::temp_directory_path() / "vesling_bench_startup").string();
  for (auto _ : state) {
    rt::AppOptions options;
    options.headless = true;
    options.seed = 1;
    options.data_dir = data_dir;
    rt::App app(options);
    std::string error;
    if (!app.open(&error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    game::Game game(app.tree(), app.random(), app.platform());
    game::boot(game, app.scenes(), std::make_unique<rt::FakeFileDialog>());
    app.step();
    app.renderer().render_tree(app.tree());
    app.close_scenes();
  }
  std::filesystem::remove_all(data_dir);
}

}  // namespace

BENCHMARK(BM_StartupToTitle)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
