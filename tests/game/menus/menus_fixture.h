#pragma once
// A headless game with input, and a content scene that holds the real menus node, ready and
// started up. Tests tap actions frame by frame and read what the screens show.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/game.h"
#include "game/menus/menus_node.h"
#include "game/state/player_data.h"
#include "runtime/audio/audio_player.h"
#include "support/headless_game.h"

namespace game::test {

class MenusTest : public HeadlessGameTest {
 protected:
  MenusTest() : HeadlessGameTest(5150, 5) {}

  // Builds `scene` (or a plain "Level") with the menus in it and runs the menus' start-up.
  MenusNode& open_scene(std::unique_ptr<rt::Node> scene = nullptr) {
    if (!scene) scene = std::make_unique<rt::Node>("Level");
    content = tree.root()->add_child(std::move(scene));
    menus = add_menus(*content);
    run_for(0.05);
    return *menus;
  }

  // A content scene named `name` that holds a run's state, with the game's test mode off as in a
  // real run; the test may add more before it opens the scene.
  std::unique_ptr<rt::Node> run_scene(const std::string& name = "Level") {
    globals.test_mode = false;
    auto scene = std::make_unique<rt::Node>(name);
    run = scene->make_child<PlayerData>();
    return scene;
  }

  // The interface sound played last (the player keeps its stream).
  std::string last_sound() const { return menus->gui_player()->stream(); }

  rt::Node* content = nullptr;
  MenusNode* menus = nullptr;
  PlayerData* run = nullptr;
};

inline constexpr const char* kCursorSound = "Files/SoundEffects/cursor.wav";
inline constexpr const char* kAcceptSound = "Files/SoundEffects/accept.wav";
inline constexpr const char* kCancelSound = "Files/SoundEffects/cancel.wav";
inline constexpr const char* kBuzzerSound = "Files/SoundEffects/buzzer.wav";

}  // namespace game::test
