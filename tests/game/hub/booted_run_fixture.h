#pragma once
// The whole program booted from the title into a hub run, with sound, physics and a trace, and
// the steps a player takes through a run: the opening, battles against the hall's trainers, the
// way out through the front door, and a look at the save file.
#include <fstream>
#include <sstream>
#include <string>

#include "game/hub/cutscene_director.h"
#include "game/hub/hub_level.h"
#include "game/hub/hub_player.h"
#include "game/hub/npc_actor.h"
#include "game/hub/tile_points.h"
#include "game/opponents/npc_data.h"
#include "game/opponents/npc_progression.h"
#include "game/state/player_data.h"
#include "game/state/save_format.h"
#include "runtime/audio/clip_library.h"
#include "runtime/audio/mixer.h"
#include "runtime/core/trace.h"
#include "runtime/io/serializer.h"
#include "runtime/physics/physics_world.h"
#include "runtime/platform/resources.h"
#include "support/booted_game.h"

namespace game::test {

class BootedRunTest : public BootedGame {
 protected:
  BootedRunTest() {
    tree->set_service(&trace);
    tree->set_service(&mixer);
    tree->set_service(&clips);
    physics.install(*tree);
  }
  ~BootedRunTest() override {
    shut_down();
    tree->set_service<rt::Trace>(nullptr);
    tree->set_service<rt::ClipLibrary>(nullptr);
    tree->set_service<rt::Mixer>(nullptr);
    tree->set_service<rt::PhysicsWorld>(nullptr);
  }

  HubLevel* level() { return dynamic_cast<HubLevel*>(globals().hotel.get()); }
  CutsceneDirector* director() {
    return dynamic_cast<CutsceneDirector*>(globals().cutscenes.get());
  }
  HubPlayer* player() { return dynamic_cast<HubPlayer*>(globals().player.get()); }
  NpcData& npc() { return *dynamic_cast<NpcData*>(globals().npc.get()); }
  PlayerData& run() { return *globals().player_data; }
  bool player_free() {
    HubPlayer* walker = player();
    return walker && walker->state == PlayerState::free && !globals().in_cutscene;
  }
  // Accept on every page and screen until the player walks free again.
  bool play_through(double limit) {
    return run_until(
        [&] {
          if (player_free()) return true;
          tap(rt::Action::Accept);
          return false;
        },
        limit);
  }
  // The title's Play, the professor's opening and the first deck on the screen.
  void start_normal_run() {
    launch_to_menu();
    tap(rt::Action::Accept);
    ASSERT_TRUE(run_to_scene("Level", 3));
    run_for(0.5);
    ASSERT_TRUE(play_through(60));
    ASSERT_FALSE(globals().deck_selected.empty());
    ASSERT_EQ(run().player_box->size(), 2u);
  }
  // The deck's two units outlast and outhit any party of the tournament, so every battle is won.
  void make_the_deck_unbeatable() {
    for (const Unit& unit : *run().player_box) {
      unit->bonus_health += 5000;
      unit->bonus_power += 500;
      unit->bonus_speed += 50;
    }
  }
  // A battle against a trainer on the map, as its accepted offer starts it.
  void start_fight(const std::string& key) {
    globals().enemy = director()->get_npc_node(key);
    npc().start_battle(key);
    ASSERT_FALSE(player_free());
  }
  // The same, played to the end.
  void fight(const std::string& key) {
    start_fight(key);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(play_through(1200)) << "against " << key;
  }
  // A trainer of this stage whose offer still stands.
  std::string next_opponent() {
    for (std::string_view key : hub_trainer_keys()) {
      const ProgressionEntry* entry = npc().progression.find(key);
      NpcActor* actor = director()->get_npc_node(std::string(key));
      if (entry && entry->dialogue == "1" && actor &&
          actor->position != placed_centre(kParkedPoint.vec()))
        return std::string(key);
    }
    return "";
  }
  // Down from the tile above the front door, into it.
  void walk_out_of_the_front_door() {
    CutsceneDirector::place_actor(*player(), kAboveTheFrontDoor);
    CutsceneDirector::face_direction(*player(), "down");
    input.press(rt::Action::down);
    run_for(0.6);
    input.release(rt::Action::down);
  }
  rt::Value saved() {
    std::ifstream file(data.path() + "/" + save_file_name);
    std::stringstream text;
    text << file.rdbuf();
    return rt::decode_value(text.str()).value.value_or(rt::Value::dict());
  }
  bool traced(const std::string& line) const { return log.str().find(line) != std::string::npos; }

  // The corner of tile (25, 31), which place_actor takes to that tile's centre.
  static constexpr rt::Vec2 kAboveTheFrontDoor{1200, 1488};
  rt::PhysicsWorld physics;
  rt::Mixer mixer;
  rt::Resources resources;
  rt::ClipLibrary clips{[this](const std::string& path) { return resources.resolve(path); }};
  std::ostringstream log;
  rt::Trace trace{*tree, log};
};

}  // namespace game::test
