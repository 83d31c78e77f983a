#pragma once
// A small hub for the walking, talking and room tests: the real map with its walls, objects,
// covers and trigger areas, the real menus, the live NPC tables behind an NPC data node that
// records the actions its scripts call (and carries out the code changes), a director that records
// the sequences started, the player and whichever actors a test adds. Input is scripted frame by
// frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "game/hub/hub_map.h"
#include "game/hub/hub_map_nodes.h"
#include "game/hub/hub_player.h"
#include "game/hub/hub_scene.h"
#include "game/hub/map_object.h"
#include "game/hub/npc_actor.h"
#include "game/hub/story_events.h"
#include "game/hub/tile_points.h"
#include "game/hub/trans_areas.h"
#include "game/menus/menus_node.h"
#include "game/opponents/dialogue_binding.h"
#include "game/opponents/npc_data.h"
#include "game/state/player_data.h"
#include "runtime/platform/resources.h"
#include "support/headless_game.h"
#include "support/hub_stubs.h"

namespace game::test {

inline const HubMap& hub_map() {
  return shipped_hub_map();
}

// Records every action a script reaches; code changes take effect as in a run.
class RecordingNpcData : public NpcData {
 public:
  void update_dialogue_progression(const std::string& npc, const std::string& code) override {
    NpcData::update_dialogue_progression(npc, code);
    calls.push_back("code " + npc + " " + code);
  }
  void reset_npc_facing(const std::string& npc) override { calls.push_back("reset " + npc); }
  void start_battle(const std::string& team) override { calls.push_back("battle " + team); }
  void get_booster(const std::string& colour) override { calls.push_back("booster " + colour); }
  void play_cutscene(const std::string& event) override { calls.push_back("cutscene " + event); }
  void get_card(const std::string& species, int) override { calls.push_back("card " + species); }
  void show_trade_status() override { calls.push_back("trade status"); }
  void trade_vesling() override { calls.push_back("trade"); }
  void show_card_shop() override { calls.push_back("card shop"); }
  void show_item_shop() override { calls.push_back("item shop"); }
  void get_item(const std::string& item) override { calls.push_back("item " + item); }
  void toggle_hazen() override { calls.push_back("hazen"); }
  void toggle_mordane() override { calls.push_back("mordane"); }
  std::vector<std::string> calls;
};

// Records the name of every sequence started, story events included.
class RecordingDirector : public StubCutscenes, public StoryEvents {
 public:
  void play_event(const std::string& event) override { started.push_back(event); }
#define VESLING_RECORD(name)  \
  void name() override {      \
    started.push_back(#name); \
  }
  VESLING_RECORD(up_stairs)
  VESLING_RECORD(down_stairs)
  VESLING_RECORD(vexil_room)
  VESLING_RECORD(office_warp)
  VESLING_RECORD(end_game)
  VESLING_RECORD(cant_leave)
  VESLING_RECORD(marlock_event)
  VESLING_RECORD(dravic_event)
  VESLING_RECORD(sefira_event)
  VESLING_RECORD(sefira_event2)
  VESLING_RECORD(anything_stupid)
  VESLING_RECORD(quellan_event)
  VESLING_RECORD(telvin_event)
  VESLING_RECORD(meridane_warp)
  VESLING_RECORD(door_emberlyn)
  VESLING_RECORD(tzr_warp_out)
  VESLING_RECORD(varkul_event)
  VESLING_RECORD(glitchel_area)
  VESLING_RECORD(zorath_event)
  VESLING_RECORD(get_letter)
  VESLING_RECORD(interact_korv)
  VESLING_RECORD(tzr_door)
  VESLING_RECORD(menorah)
  VESLING_RECORD(interact_truck)
  VESLING_RECORD(office_pc)
#undef VESLING_RECORD
  std::vector<std::string> started;
};

class HubTest : public HeadlessGameTest {
 protected:
  HubTest() : HeadlessGameTest(4242, 10) { install_physics(); }

  // Builds the hub with the player standing at `player_at` and the actors named, each in the
  // code its progression entry starts with unless a test changes it first; runs the start-up.
  void open_hub(rt::Vec2 player_at, const std::vector<std::string>& actor_keys = {}) {
    globals.test_mode = false;
    auto level = std::make_unique<StubHub>();
    hub = level.get();
    // The menus are ready before the player, which shows its name on the HUD.
    menus = add_menus(*level);
    run = level->make_child<PlayerData>();
    npc = level->make_child<RecordingNpcData>();
    director = level->make_child<RecordingDirector>();
    level->make_child<rt::Node>("Battle");
    actors = level->make_child<rt::Node2D>("Actors");
    add_hub_map(*level, hub_map());
    objects = level->find_as<rt::Node2D>("Objects");
    trans = level->find_as<TransAreas>("TransAreas");
    player = actors->make_child<HubPlayer>();
    player->position = player_at;
    for (const std::string& key : actor_keys) actors->make_child<NpcActor>(key);
    tree.root()->add_child(std::move(level));
    run_for(0.2);
  }

  NpcActor* actor(const std::string& key) const {
    return dynamic_cast<NpcActor*>(npc->get_npc_node(key));
  }
  MapObject* object(const std::string& name) const { return objects->find_as<MapObject>(name); }

  // Sets a code and places the actor as the roster change does.
  void place(const std::string& key, const std::string& code) {
    npc->progression.find(key)->dialogue = code;
    actor(key)->setup_npc();
    run_for(0.1);
  }

  void hold(rt::Action action, double seconds) {
    input.press(action);
    run_for(seconds);
    input.release(action);
    tree.step();
  }
  rt::Tile player_tile() const { return physics.tile_at(player->position); }

  StubHub* hub = nullptr;
  PlayerData* run = nullptr;
  RecordingNpcData* npc = nullptr;
  RecordingDirector* director = nullptr;
  rt::Node2D* objects = nullptr;
  rt::Node2D* actors = nullptr;
  HubPlayer* player = nullptr;
  TransAreas* trans = nullptr;
  MenusNode* menus = nullptr;
};

}  // namespace game::test
