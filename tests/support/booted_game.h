#pragma once
// The whole program without a window: a headless tree with input and the scene registry, a
// seeded game booted with its root scene and the title, a scratch save folder, and input played
// frame by frame, as a player would.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/boot.h"
#include "game/game.h"
#include "game/state/core_scene.h"
#include "runtime/core/scene_registry.h"
#include "runtime/core/scene_tree.h"
#include "runtime/input/input.h"
#include "runtime/platform/fake_file_dialog.h"
#include "runtime/platform/platform.h"
#include "runtime/random/random.h"
#include "support/run_until.h"
#include "support/temp_dir.h"

namespace game::test {

class BootedGame : public ::testing::Test {
 protected:
  static constexpr std::uint64_t kSeed = 4242;

  BootedGame() {
    platform.set_data_dir(data.path());
    platform.set_touchscreen_override(false);
    tree->set_service(&scenes);
    input.install(*tree);
  }
  ~BootedGame() override {
    shut_down();
    tree.reset();
  }
  // The nodes go first, then the game; the tree and its clock stay.
  void shut_down() {
    rt::Node* root = tree->root();
    while (root->child_count() > 0) root->remove_child(root->child(0));
    game.reset();
  }
  void TearDown() override {
    for (const std::string& error : tree->scheduler().errors()) ADD_FAILURE() << error;
  }

  // Boots the program; the root scene loads the save and the title opens in the same frame.
  // `setup` may then change the game's state, as a loaded save would, before the title reads it
  // half a second in.
  void launch(const std::function<void(Game&)>& setup = {}) {
    game = std::make_unique<Game>(*tree, random, platform);
    boot(*game, scenes, std::make_unique<rt::FakeFileDialog>());
    if (setup) setup(*game);
  }
  // Boots and runs until the title takes input.
  void launch_to_menu(const std::function<void(Game&)>& setup = {}) {
    launch(setup);
    run_for(0.6);
  }
  // The same after shutting down what runs, for tables of cases that each start afresh.
  void relaunch_to_menu(const std::function<void(Game&)>& setup = {}) {
    shut_down();
    launch_to_menu(setup);
  }

  Globals& globals() { return game->globals; }
  rt::Node* scene() { return tree->root()->find("Core/Scenes")->child(0); }
  std::string scene_name() { return scene() ? scene()->name() : ""; }
  template <class T>
  T* scene_as() {
    return dynamic_cast<T*>(scene());
  }

  // One press of an action: down for one frame, let go at the start of the next.
  void tap(rt::Action action) {
    input.press(action);
    tree->step();
    input.release(action);
  }
  void taps(rt::Action action, int times) {
    for (int i = 0; i < times; ++i) tap(action);
  }
  // Holds an action for exactly `frames` frames.
  void hold(rt::Action action, int frames) {
    input.press(action);
    tree->step_frames(static_cast<std::uint64_t>(frames));
    input.release(action);
    tree->step();
  }
  void run_for(double seconds) { test_support::run_for(*tree, seconds); }
  bool run_until(const std::function<bool()>& done, double limit_seconds) {
    return test_support::run_until(*tree, done, limit_seconds);
  }
  // Runs until the content scene is the one named.
  bool run_to_scene(const std::string& name, double limit_seconds = 2) {
    return run_until([this, name] { return scene_name() == name; }, limit_seconds);
  }

  rt::testing::TempDir data;
  rt::RandomService random{kSeed};
  rt::Platform platform;
  rt::SceneRegistry scenes;
  rt::Input input;
  std::unique_ptr<rt::SceneTree> tree = std::make_unique<rt::SceneTree>();
  std::unique_ptr<Game> game;
};

}  // namespace game::test
