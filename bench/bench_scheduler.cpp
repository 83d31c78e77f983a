// How many wait-resumes per second the scheduler sustains, for one task and for 1,000 at once.
#include <benchmark/benchmark.h>

#include "runtime/core/scene_tree.h"
#include "runtime/core/wait.h"

namespace {

rt::Task<> waiter(int64_t* resumes) {
  for (;;) {
    co_await rt::wait(0);
    ++*resumes;
  }
}

void run(benchmark::State& state, int tasks) {
  rt::SceneTree tree;
  int64_t resumes = 0;
  for (int i = 0; i < tasks; ++i) rt::start(tree.root(), waiter(&resumes));
  for (auto _ : state) tree.step();
  state.counters["resumes/s"] =
      benchmark::Counter(static_cast<double>(resumes), benchmark::Counter::kIsRate);
}

void BM_WaitResumeOneTask(benchmark::State& state) {
  run(state, 1);
}
void BM_WaitResumeThousandTasks(benchmark::State& state) {
  run(state, 1000);
}

}  // namespace

BENCHMARK(BM_WaitResumeOneTask);
BENCHMARK(BM_WaitResumeThousandTasks);
BENCHMARK_MAIN();
