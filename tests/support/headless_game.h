#pragma once
// A game on a headless tree with scripted input, for the tests that build a scene of their own
// instead of booting the program. The physics world and the sound services are declared before
// the tree, so they outlive it: bodies and players leave them while the tree frees its nodes. A
// fixture installs the ones its scene needs.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "game/game.h"
#include "runtime/audio/clip_library.h"
#include "runtime/audio/mixer.h"
#include "runtime/core/scene_tree.h"
#include "runtime/input/input.h"
#include "runtime/physics/physics_world.h"
#include "runtime/platform/platform.h"
#include "runtime/platform/resources.h"
#include "runtime/random/random.h"
#include "support/run_until.h"

namespace game::test {

class HeadlessGameTest : public ::testing::Test {
 protected:
  // `wait_limit`: the virtual seconds run_until waits when a test names no limit.
  HeadlessGameTest(std::uint64_t seed, double wait_limit) : random{seed}, wait_limit_(wait_limit) {
    input.install(tree);
  }
  // Every error a coroutine raised fails the test.
  void TearDown() override {
    for (const std::string& error : tree.scheduler().errors()) ADD_FAILURE() << error;
  }

  void install_physics() { physics.install(tree); }
  void install_sound() {
    tree.set_service(&mixer);
    tree.set_service(&clips);
  }

  // Hub battles as a run fights them: straight onto the field, with their results recorded and
  // paid out.
  void fight_real_battles() {
    globals.test_mode = false;
    globals.pre_battle_formation = false;
  }

  // Presses for one frame, then lets go for one.
  void tap(rt::Action action) {
    input.press(action);
    tree.step();
    input.release(action);
    tree.step();
  }
  void run_for(double seconds) { test_support::run_for(tree, seconds); }
  bool run_until(const std::function<bool()>& done) { return run_until(done, wait_limit_); }
  bool run_until(const std::function<bool()>& done, double limit) {
    return test_support::run_until(tree, done, limit);
  }

  rt::PhysicsWorld physics;
  rt::Mixer mixer;
  rt::Resources resources;
  rt::ClipLibrary clips{[this](const std::string& path) { return resources.resolve(path); }};
  rt::SceneTree tree;
  rt::Input input;
  rt::RandomService random;
  rt::Platform platform;
  Game game{tree, random, platform};
  Globals& globals = game.globals;

 private:
  double wait_limit_;
};

}  // namespace game::test
