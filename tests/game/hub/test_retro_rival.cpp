#include "game/hub/retro_rival.h"

#include <gtest/gtest.h>

#include "game/battle/battle_scene.h"
#include "game/battle/unit_scene.h"
#include "game/hub/level_fixture.h"
#include "game/hub/retro_mode.h"
#include "game/hub/retro_script.h"
#include "game/opponents/npc_teams.h"
#include "game/state/retro_sprite_table.h"
#include "runtime/render/sprite.h"

namespace game::test {
namespace {

// Corvan's tile beside the TV, the tile to his right and the one to his left.
constexpr rt::Vec2 kRivalTile{888, 744};
constexpr rt::Vec2 kRightOfRival{936, 744};
constexpr rt::Vec2 kLeftOfRival{840, 744};
constexpr rt::Vec2 kHallReturnTile{840, 744};

class RetroRivalTest : public LevelTest {
 protected:
  void SetUp() override {
    open_league_level("Avel");
    // A run of the game proper: the battle fields the run's own party.
    globals.test_mode = false;
    run().add_vesling_to_box("brinnow", 4);
    run().add_vesling_to_box("kindlet", 3);
    (*run().player_party)[0] = run().player_box->at(0);
    globals.auto_battle = true;
    globals.pre_battle_formation = false;
    NpcActor& rival = actor("Corvan");
    CutsceneDirector::place_actor(rival, kRivalTile);
    rival.direction_locked = true;
  }

  rt::Node& battles() const { return *level->find("Battle"); }
  // The battle once both sides stand on its field.
  BattleScene* fielded() const {
    auto* battle = dynamic_cast<BattleScene*>(globals.battle.get());
    return battle && battle->player_team[0] && battle->enemy_team[0] ? battle : nullptr;
  }
  // Accept every 0.3 s until `done`.
  bool tap_through(const std::function<bool()>& done, double limit) {
    double waited = 0;
    return run_until(
        [&] {
          if (done()) return true;
          if ((waited += 1.0 / 60) >= 0.3) {
            waited = 0;
            tap(rt::Action::Accept);
          }
          return false;
        },
        limit);
  }
  // The test lets the computer fight for the player and skips the formation screen.
  void let_the_computer_fight() {
    globals.auto_battle = true;
    globals.pre_battle_formation = false;
  }
  static void overpower(const Party& party) {
    for (const Unit& unit : party)
      if (unit) {
        unit->bonus_power += 400;
        unit->bonus_health += 600;
      }
  }
};

TEST_F(RetroRivalTest, FromHisRightThePlayerWalksRoundToHisLeftBeforeHeSpeaks) {
  // Staged as the roster stages him: talking to him starts the challenge.
  npc().update_dialogue_progression("Corvan", "CorvanKQV");
  CutsceneDirector::place_actor(*player, kRightOfRival);
  CutsceneDirector::face_direction(*player, "left");
  run_for(0.05);
  tap(rt::Action::Accept);
  NpcActor& rival = actor("Corvan");
  const std::string first_page = retro_script().rival_invite;
  ASSERT_TRUE(run_until(
      [&] {
        const std::string& shown = rival.speech_box().text();
        return !shown.empty() && first_page.rfind(shown, 0) == 0;
      },
      5));
  EXPECT_EQ(player->position, kLeftOfRival);
  EXPECT_EQ(player->facing_direction, "right");
}

TEST_F(RetroRivalTest, TheChallengeLendsSixThenGivesTheBoxBackAndAWinPaysDouble) {
  for (const bool player_wins : {true, false}) {
    SCOPED_TRACE(player_wins ? "won" : "lost");
    CutsceneDirector::place_actor(*player, kLeftOfRival);
    CutsceneDirector::face_direction(*player, "right");
    const std::vector<Unit> box_before = *run().player_box;
    const int money_before = run().money();
    const int won_before = run().battles_won;
    director->play_event("blue_kqv_event");
    NpcActor& rival = actor("Corvan");
    ASSERT_TRUE(run_until([&] { return !rival.dialogue_off(); }, 5));
    // From his left side nobody moves.
    EXPECT_EQ(player->position, kLeftOfRival);

    // The loan, as the table lends it.
    const auto loan = retro_loaned_team();
    ASSERT_EQ(run().player_box->size(), loan.size());
    for (std::size_t i = 0; i < loan.size(); ++i) {
      const Unit& unit = (*run().player_box)[i];
      EXPECT_EQ(unit->species, loan[i].species);
      EXPECT_EQ(unit->lv, loan[i].level);
      EXPECT_EQ(unit->bonus_health, loan[i].params.bonus_health);
      if (loan[i].party_slot >= 0) {
        EXPECT_EQ((*run().player_party)[static_cast<std::size_t>(loan[i].party_slot)], unit);
      }
    }
    EXPECT_FALSE(globals.auto_battle);

    ASSERT_TRUE(tap_through(
        [&] {
          if (globals.kqv) let_the_computer_fight();
          return battles().child_count() > 0;
        },
        90));
    EXPECT_TRUE(globals.kqv);
    overpower(player_wins ? *run().player_party : *run().enemy_party);
    // The handheld draws both sides in its own frames, half as big again.
    ASSERT_TRUE(run_until([&] { return fielded() != nullptr; }, 5));
    for (const TeamSlots* team : {&fielded()->player_team, &fielded()->enemy_team})
      for (const UnitRef& unit : *team) {
        if (!unit) continue;
        const int frame = retro_frame(unit->unit_dict->rix.name);
        EXPECT_GE(frame, 200) << unit->unit_name;
        EXPECT_EQ(unit->sprite_2d()->frame, frame) << unit->unit_name;
        EXPECT_EQ(unit->sprite_holder()->scale, (rt::Vec2{1.5, 1.5}));
      }
    ASSERT_TRUE(
        run_until([&] { return run().battles_won + run().battles_lost > won_before; }, 600));
    EXPECT_EQ(run().battles_won > won_before, player_wins);
    // The battle works out its prize only once the event has let go, so the event leaves the
    // payout its factor.
    double factor = 0;
    ASSERT_TRUE(tap_through(
        [&] {
          factor = run().prize_multiplier;
          return !globals.in_cutscene && player_free();
        },
        60));
    EXPECT_EQ(factor, player_wins ? kRetroPrizeFactor : 1);
    ASSERT_TRUE(run_until([&] { return run().money() != money_before; }, 5));
    EXPECT_GT(run().money(), money_before);
    EXPECT_EQ(run().prize_multiplier, 1);

    // The player's own box again, as new records; an empty party; the formation screen on.
    ASSERT_EQ(run().player_box->size(), box_before.size());
    for (std::size_t i = 0; i < box_before.size(); ++i) {
      EXPECT_EQ(*(*run().player_box)[i], *box_before[i]);
      EXPECT_NE((*run().player_box)[i], box_before[i]);
    }
    for (const Unit& slot : *run().player_party) EXPECT_EQ(slot, nullptr);
    EXPECT_FALSE(globals.auto_battle);
    EXPECT_TRUE(globals.pre_battle_formation);
    EXPECT_FALSE(globals.kqv);
    EXPECT_EQ(player->position, kHallReturnTile);
    EXPECT_EQ(rival.code(), "CorvanKQV_end");
    EXPECT_FALSE(rival.direction_locked);
    EXPECT_EQ(rival.facing_direction, "up");

    // The next challenge starts from the same place with a party again.
    run_for(3);
    (*run().player_party)[0] = run().player_box->at(0);
    let_the_computer_fight();
  }
}

}  // namespace
}  // namespace game::test
