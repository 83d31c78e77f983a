#pragma once
// A headless game with a seeded random service, and a run scene holding the run state and
// recording fakes of the menus, the cutscene director and the battle.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/state/fakes.h"
#include "game/state/player_data.h"
#include "runtime/core/scene_tree.h"
#include "runtime/platform/platform.h"
#include "runtime/random/random.h"
#include "support/run_until.h"

namespace game::test {

inline constexpr std::uint64_t kSeed = 20240611;

class GameTest : public ::testing::Test {
 protected:
  rt::SceneTree tree;
  rt::RandomService random{kSeed};
  rt::Platform platform;
  Game game{tree, random, platform};
  Globals& globals = game.globals;

  // A task that threw ends the test with what it threw.
  void TearDown() override {
    for (const std::string& error : tree.scheduler().errors()) ADD_FAILURE() << error;
  }
};

// A run scene: the menus node first, then the run state, both ready after one frame.
class RunTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    scene = tree.root()->make_child<rt::Node>("Level");
    menus = scene->make_child<FakeMenus>();
    run = scene->make_child<PlayerData>();
    tree.step();
  }

  Unit give(const std::string& species, int level, UnitParams params = {}) {
    Unit unit = globals.generate_vesling(species, level, params);
    run->player_box->push_back(unit);
    return unit;
  }

  // Runs a task to its end on a driver node; returns the virtual seconds it took.
  double run_task(rt::Task<> task) {
    rt::Node* driver = scene->make_child<rt::Node>("Driver");
    const double start = tree.now_seconds();
    rt::TaskRef ref = rt::start(driver, std::move(task));
    test_support::run_until(
        tree, [&ref] { return ref.done(); }, 10);
    return tree.now_seconds() - start;
  }

  rt::Node* scene = nullptr;
  FakeMenus* menus = nullptr;
  PlayerData* run = nullptr;
};

}  // namespace game::test
