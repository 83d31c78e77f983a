#pragma once
// A whole hub level as a run builds it, the director included: the real map, people, menus, run
// state and NPC data, on a headless tree with sound, physics and scripted input.
#include <gtest/gtest.h>

#include <string>

#include "game/boot.h"
#include "game/game.h"
#include "game/hub/cutscene_director.h"
#include "game/hub/hub_level.h"
#include "game/hub/hub_player.h"
#include "game/hub/npc_actor.h"
#include "game/menus/menus_node.h"
#include "game/opponents/npc_data.h"
#include "game/state/core_scene.h"
#include "game/state/player_data.h"
#include "runtime/audio/clip_library.h"
#include "runtime/audio/mixer.h"
#include "runtime/core/scene_registry.h"
#include "runtime/input/input.h"
#include "runtime/physics/physics_world.h"
#include "runtime/platform/platform.h"
#include "runtime/platform/resources.h"
#include "runtime/random/random.h"
#include "support/run_until.h"
#include "support/temp_dir.h"

namespace game::test {

class LevelTest : public ::testing::Test {
 protected:
  LevelTest() {
    input.install(tree);
    physics.install(tree);
    register_scenes(scenes);
    tree.set_service(&scenes);
    tree.set_service(&mixer);
    tree.set_service(&clips);
    platform.set_data_dir(save_dir.path());
  }
  void TearDown() override {
    for (const std::string& error : tree.scheduler().errors()) ADD_FAILURE() << error;
  }

  // The level as the scene registry makes it, entered into the tree; nothing has run yet.
  void open_level() {
    auto made = scenes.instantiate(level_scene_path);
    level = dynamic_cast<HubLevel*>(made.get());
    ASSERT_NE(level, nullptr);
    tree.root()->add_child(std::move(made));
    director = level->find_as<CutsceneDirector>("Cutscenes");
    player = dynamic_cast<HubPlayer*>(globals.player.get());
    ASSERT_NE(director, nullptr);
    ASSERT_NE(player, nullptr);
  }
  // A League Challenge level as `character`, past its arrival.
  void open_league_level(const std::string& character) {
    globals.LC_mode = true;
    globals.LC_character = character;
    open_level();
    run_for(1.5);
  }

  MenusNode& menus() const { return *current_menus(globals); }
  NpcData& npc() const { return *level->find_as<NpcData>("NpcData"); }
  PlayerData& run() const { return *level->find_as<PlayerData>("PlayerData"); }
  NpcActor& actor(const std::string& key) const { return *director->get_npc_node(key); }
  bool player_free() const { return player->state == PlayerState::free; }

  void run_for(double seconds) { test_support::run_for(tree, seconds); }
  bool run_until(const std::function<bool()>& done, double limit = 20) {
    return test_support::run_until(tree, done, limit);
  }
  void tap(rt::Action action) {
    input.press(action);
    tree.step();
    input.release(action);
    tree.step();
  }

  // Before the tree: the bodies leave the world when the tree goes.
  rt::PhysicsWorld physics;
  rt::Mixer mixer;
  rt::Resources resources;
  rt::ClipLibrary clips{[this](const std::string& path) { return resources.resolve(path); }};
  rt::testing::TempDir save_dir;
  rt::SceneTree tree;
  rt::Input input;
  rt::RandomService random{515};
  rt::Platform platform;
  Game game{tree, random, platform};
  Globals& globals = game.globals;
  rt::SceneRegistry scenes;
  HubLevel* level = nullptr;
  CutsceneDirector* director = nullptr;
  HubPlayer* player = nullptr;
};

}  // namespace game::test
