#pragma once
// A whole hub level as a run builds it, the director included: the real map, people, menus, run
// state and NPC data, on a headless tree with sound, physics and scripted input. The helpers the
// story tests share sit here: codes and the people placed from them, battles on the field and
// their results forced, speech paged through and choice lists answered.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "game/battle/battle_scene.h"
#include "game/battle/speech_box.h"
#include "game/battle/turn_loop.h"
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
#include "runtime/core/scene_registry.h"
#include "support/headless_game.h"
#include "support/temp_dir.h"

namespace game::test {

// A choice answered with Cancel rather than a row.
inline constexpr int kCancel = -1;

class LevelTest : public HeadlessGameTest {
 protected:
  LevelTest() : HeadlessGameTest(515, 20) {
    install_physics();
    install_sound();
    register_scenes(scenes);
    tree.set_service(&scenes);
    platform.set_data_dir(save_dir.path());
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
  // The progression code `key` stands at.
  std::string code(const std::string& key) const { return npc().progression.find(key)->dialogue; }
  // Gives `key` the code a roster would and places its actor from it.
  void arm(const std::string& key, const std::string& code_now) {
    npc().update_dialogue_progression(key, code_now);
    actor(key).setup_npc();
    run_for(0.1);
  }
  // How many of `item` the run's bag holds.
  int bag(const std::string& item) const { return run().item_bag.get(item, 0); }

  BattleScene* battle() const { return dynamic_cast<BattleScene*>(globals.battle.get()); }
  // A battle is in the level, from its start until its screen has gone.
  bool battle_running() const { return level->find("Battle")->child_count() > 0; }
  // A battle on the field and not yet over.
  bool fighting() const { return battle_running() && !(battle() && battle()->battle_over); }
  // Once both sides are on the field, ends the battle at once the way `won` says: the losing
  // side has no health left. False while the field is still being set.
  bool decide_battle(bool won) {
    BattleScene* fight = battle();
    auto fielded = [](const TeamSlots& team) {
      return std::any_of(team.begin(), team.end(), [](const UnitRef& u) { return bool(u); });
    };
    if (!fight || !fielded(fight->player_team_copy) || !fielded(fight->enemy_team_copy))
      return false;
    for (const UnitRef& unit : won ? fight->enemy_team_copy : fight->player_team_copy)
      if (unit) unit->cur_hp = 0;
    fight->turns().finish_battle();
    return true;
  }

  // Pages through every speech and message with Accept until `done`; while a battle is on it
  // presses nothing, unless `tap_in_fights` says to tap on through the fight too.
  bool talk_until(const std::function<bool()>& done, double limit = 300) {
    return run_until(
        [&] {
          if (done()) return true;
          if (tap_in_fights || !fighting()) tap(rt::Action::Accept);
          return false;
        },
        limit);
  }
  bool tap_in_fights = false;

  // The speech box of the first person in the level whose box passes `test`, or null; a
  // companion riding as a person's child (the clone boss with the player) counts too.
  SpeechBox* find_box(const std::function<bool(const SpeechBox&)>& test) const {
    auto passing = [&test](rt::Node* node) -> SpeechBox* {
      auto* speaker = dynamic_cast<Speaker*>(node);
      return speaker && test(speaker->speech_box()) ? &speaker->speech_box() : nullptr;
    };
    rt::Node* people = level->find("Actors");
    for (std::size_t i = 0; i < people->child_count(); ++i) {
      rt::Node* person = people->child(i);
      if (SpeechBox* box = passing(person)) return box;
      for (std::size_t j = 0; j < person->child_count(); ++j)
        if (SpeechBox* box = passing(person->child(j))) return box;
    }
    return nullptr;
  }
  bool speech_open() const {
    return find_box([](const SpeechBox& box) { return !box.is_off(); }) != nullptr;
  }
  SpeechBox* box_with_choices() const {
    return find_box([](const SpeechBox& box) {
      const rt::Node* list = box.choice_list();
      return list && list->child_count() > 0;
    });
  }
  // Answers the choice list open in `box` with `row`, or with Cancel for kCancel. A list takes
  // no input while it settles, so each press is repeated until the list has taken it.
  void answer_list(SpeechBox& box, int row) {
    rt::Node* rows = box.choice_list();
    for (int next = 1; next <= row; ++next)
      ASSERT_TRUE(run_until([&] {
        if (box.choice_index == next) return true;
        tap(rt::Action::down);
        return false;
      }));
    const rt::Action pick = row == kCancel ? rt::Action::Cancel : rt::Action::Accept;
    ASSERT_TRUE(run_until([&] {
      if (rows->child_count() == 0) return true;
      tap(pick);
      return false;
    }));
  }

  rt::testing::TempDir save_dir;
  rt::SceneRegistry scenes;
  HubLevel* level = nullptr;
  CutsceneDirector* director = nullptr;
  HubPlayer* player = nullptr;
};

}  // namespace game::test
