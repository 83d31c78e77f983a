#pragma once
// Runs a headless tree until a condition holds or a virtual-time limit passes; on the limit the
// test fails with what every pending task waits on.
#include <gtest/gtest.h>

#include <functional>

#include "runtime/core/scene_tree.h"

namespace test_support {

inline bool run_until(rt::SceneTree& tree, const std::function<bool()>& done,
                      double limit_seconds) {
  const int64_t deadline = tree.now_ticks() + rt::seconds_to_ticks(limit_seconds);
  while (!done()) {
    if (tree.now_ticks() >= deadline) {
      ADD_FAILURE() << "still waiting after " << limit_seconds << " virtual seconds; pending:\n"
                    << tree.scheduler().describe_pending();
      return false;
    }
    tree.step();
  }
  return true;
}

inline void run_for(rt::SceneTree& tree, double seconds) {
  tree.step_frames(static_cast<uint64_t>(rt::seconds_to_ticks(seconds) / rt::ticks_per_frame));
}

}  // namespace test_support
