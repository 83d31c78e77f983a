#pragma once
// A headless game with input, and a content scene that holds the real menus node, ready and
// started up. Tests tap actions frame by frame and read what the screens show.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/game.h"
#include "game/menus/menus_node.h"
#include "runtime/audio/audio_player.h"
#include "runtime/core/scene_tree.h"
#include "runtime/input/input.h"
#include "runtime/platform/platform.h"
#include "runtime/random/random.h"
#include "support/run_until.h"

namespace game::test {

class MenusTest : public ::testing::Test {
 protected:
  static constexpr std::uint64_t kSeed = 5150;

  MenusTest() { input.install(tree); }

  // Builds `scene` (or a plain "Level") with the menus in it and runs the menus' start-up.
  MenusNode& open_scene(std::unique_ptr<rt::Node> scene = nullptr) {
    if (!scene) scene = std::make_unique<rt::Node>("Level");
    content = tree.root()->add_child(std::move(scene));
    menus = add_menus(*content);
    test_support::run_for(tree, 0.05);
    return *menus;
  }

  void TearDown() override {
    for (const std::string& error : tree.scheduler().errors()) ADD_FAILURE() << error;
  }

  // Presses for one frame, then lets go for one.
  void tap(rt::Action action) {
    input.press(action);
    tree.step();
    input.release(action);
    tree.step();
  }
  void run_for(double seconds) { test_support::run_for(tree, seconds); }
  bool run_until(const std::function<bool()>& done, double limit = 5) {
    return test_support::run_until(tree, done, limit);
  }
  // The interface sound played last (the player keeps its stream).
  std::string last_sound() const { return menus->gui_player()->stream(); }

  rt::SceneTree tree;
  rt::Input input;
  rt::RandomService random{kSeed};
  rt::Platform platform;
  Game game{tree, random, platform};
  Globals& globals = game.globals;
  rt::Node* content = nullptr;
  MenusNode* menus = nullptr;
};

inline constexpr const char* kCursorSound = "Files/SoundEffects/cursor.wav";
inline constexpr const char* kAcceptSound = "Files/SoundEffects/accept.wav";
inline constexpr const char* kCancelSound = "Files/SoundEffects/cancel.wav";
inline constexpr const char* kBuzzerSound = "Files/SoundEffects/buzzer.wav";

}  // namespace game::test
