// The League Challenge and Kalvoth Mode played whole, from the title to the front door: each run
// starts the way its mode does, wins the tournament, beats the champion and leaves its clear in
// the save.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "game/battle/battle_formation.h"
#include "game/battle/battle_scene.h"
#include "game/battle/unit_scene.h"
#include "game/hub/booted_run_fixture.h"
#include "game/hub/hub_roster.h"
#include "game/menus/lc_select.h"
#include "game/menus/title_scene.h"
#include "game/opponents/dialogue_table.h"
#include "game/opponents/lc_pools.h"
#include "runtime/render/sprite.h"

namespace game::test {
namespace {

using rt::Action;

class ModeRunTest : public BootedRunTest {
 protected:
  using Fight = std::function<void(const std::string&)>;

  TitleScene& title() { return *scene_as<TitleScene>(); }
  // Waits for the hall after the mode's opening, until the player walks free.
  void arrive() {
    ASSERT_TRUE(run_to_scene("Level", 3));
    run_for(0.5);
    ASSERT_TRUE(play_through(10));
  }
  // Every trainer of the three stages beaten with `fight_one`, then the champion, the results
  // and the way out to the title. `each_stage` looks at the hall as every stage opens.
  void win_the_run(Fight fight_one, const std::function<void()>& each_stage) {
    int stage_seen = -1;
    while (level()->game_level() < 3) {
      if (level()->game_level() != stage_seen) {
        stage_seen = level()->game_level();
        each_stage();
      }
      const std::string opponent = next_opponent();
      ASSERT_FALSE(opponent.empty()) << "stage " << level()->game_level();
      fight_one(opponent);
      if (HasFatalFailure()) return;
    }
    each_stage();
    EXPECT_EQ(run().battles_fought, 18);
    EXPECT_EQ(run().battles_won, 18);
    EXPECT_TRUE(traced("banner GRAND  FINALS"));

    fight_one(level()->champion());
    if (HasFatalFailure()) return;
    EXPECT_EQ(run().battles_won, 19);
    EXPECT_TRUE(traced("results VICTORY"));
    EXPECT_TRUE(run().event_flags.get("endgame"));
    walk_out_of_the_front_door();
    ASSERT_TRUE(run_to_scene("TitleScene", 5));
  }
  // The clear flags of the save file, by character or deck.
  std::vector<std::string> cleared(const char* table) {
    std::vector<std::string> keys;
    rt::Value file = saved();
    const rt::Dictionary& flags = file[table].as_dict();
    for (std::size_t i = 0; i < flags.size(); ++i)
      if (flags.value_at(i).as_bool()) keys.push_back(flags.key_at(i));
    return keys;
  }
};

// ------------------------------------------------------------------ the League Challenge

class LeagueRunTest : public ModeRunTest {
 protected:
  // The title's League Challenge, the cursor walked onto `key` in the select grid, and a pick.
  void pick_on_the_select(const std::string& key) {
    taps(Action::down, kLeagueChallenge);
    tap(Action::Accept);
    run_for(0.35);
    LcSelect& select = *title().lc_select();
    ASSERT_EQ(select.state, LcSelectState::select);
    const auto& grid = select.character_list;
    const auto at = std::find(grid.begin(), grid.end(), key);
    ASSERT_NE(at, grid.end()) << key;
    const int index = static_cast<int>(at - grid.begin());
    taps(Action::down, index / LcSelect::kColumns);
    taps(Action::right, index % LcSelect::kColumns);
    ASSERT_EQ(select.selector_index, index);
    tap(Action::Accept);
  }
  void unbeatable_fight(const std::string& key) {
    make_the_deck_unbeatable();
    fight(key);
  }
};

// A character bought on an earlier visit is picked on the select; the run starts with that
// character's own team and $30, wins the tournament and records the clear for that character.
TEST_F(LeagueRunTest, APickedCharacterWinsWithItsOwnTeamAndTheClearIsItsOwn) {
  const std::string character = "Maelis";
  launch_to_menu([&](Game& g) { g.globals.LC_unlocked.set(character, true); });
  pick_on_the_select(character);
  arrive();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(player()->player_name(), character);
  EXPECT_EQ(globals().lc_selected, character);
  EXPECT_EQ(run().money(), 30);
  const std::vector<LcStarter>& team = game->LC_pools.at(character).starters;
  ASSERT_EQ(run().player_box->size(), team.size());
  for (std::size_t i = 0; i < team.size(); ++i) {
    EXPECT_EQ((*run().player_box)[i]->species, team[i].species) << i;
    EXPECT_EQ((*run().player_box)[i]->lv, team[i].level) << i;
  }
  EXPECT_TRUE(std::any_of(run().player_party->begin(), run().player_party->end(),
                          [](const Unit& slot) { return slot != nullptr; }));

  globals().pre_battle_formation = false;
  win_the_run([this](const std::string& key) { unbeatable_fight(key); }, [] {});
  if (HasFatalFailure()) return;
  EXPECT_EQ(cleared("LC_cleared"), std::vector<std::string>{character});
  EXPECT_TRUE(cleared("decks_cleared").empty());
  EXPECT_FALSE(saved()["event_flags"]["kalvoth_cleared"].as_bool());
}

// ------------------------------------------------------------------ Kalvoth Mode

// The last League Challenge pick of the save, which Kalvoth Mode leaves as it was.
constexpr const char* kLastPick = "Maelis";

class KalvothRunTest : public ModeRunTest {
 protected:
  void start_kalvoth_mode() {
    launch_to_menu([](Game& g) {
      g.globals.event_flags.set("kalvoth_unlocked", true);
      g.globals.lc_selected = g.globals.LC_character = kLastPick;
    });
    EXPECT_NE(title().infobox_contents[kHiddenMode].find("-Kalvoth Mode-"), std::string::npos);
    taps(Action::down, kHiddenMode);
    tap(Action::Accept);
    arrive();
    // The hall turns the clone's shops and the office away a moment after the arrival.
    run_for(1.5);
  }
  BattleScene* battle() { return dynamic_cast<BattleScene*>(globals().battle.get()); }

  // A battle that opens the formation: the clone takes the opponent's units, one point faster,
  // then starts the battle from the options column. The clone's side on the field is made to
  // outlast and outhit the opponent's, so every battle is won.
  void clone_fight(const std::string& key) {
    start_fight(key);
    if (HasFatalFailure()) return;
    const Party opponent = *run().enemy_party;
    std::vector<int> speed_before;
    for (const Unit& record : opponent)
      if (record) speed_before.push_back(record->bonus_speed);
    ASSERT_TRUE(run_until(
        [&] { return battle() && battle()->formation().menu_state() == BattleMenuState::party; },
        10))
        << "no formation against " << key;

    std::vector<Unit> expected_box;
    for (const Unit& record : opponent)
      if (record) expected_box.push_back(record);
    EXPECT_EQ(*run().player_box, expected_box) << key;
    EXPECT_EQ(*run().player_party, opponent) << key;
    for (std::size_t i = 0; i < expected_box.size(); ++i)
      EXPECT_EQ(expected_box[i]->bonus_speed, speed_before[i] + 1) << key << " unit " << i;

    for (const UnitRef& unit : battle()->player_team)
      if (unit) {
        unit->set_max_hp(1e6);
        unit->cur_hp = 1e6;
        unit->set_power(1e5);
        unit->speed += 1000;
      }
    tap(Action::Cancel);
    ASSERT_TRUE(run_until(
        [&] { return battle()->formation().menu_state() == BattleMenuState::battle_options; }, 1));
    tap(Action::Accept);
    ASSERT_TRUE(play_through(1200)) << "against " << key;

    // The opponent's records keep the point; the clone's box and party are empty again.
    for (std::size_t i = 0; i < expected_box.size(); ++i)
      EXPECT_EQ(expected_box[i]->bonus_speed, speed_before[i] + 1) << key << " unit " << i;
    EXPECT_TRUE(run().player_box->empty());
    EXPECT_TRUE(std::all_of(run().player_party->begin(), run().player_party->end(),
                            [](const Unit& slot) { return slot == nullptr; }));
  }
  // No story or pair event stands in the hall: no event key holds its event code, no one holds
  // a pair code, and the guest is not offering a battle.
  void expect_no_event_placed() {
    const std::vector<std::string> events = RosterLists::initial().events;
    auto is_event = [&](const std::string& key) {
      return std::find(events.begin(), events.end(), key) != events.end();
    };
    for (const auto& [key, entry] : npc().progression) {
      const std::string& code = entry.dialogue;
      EXPECT_FALSE(is_event(code) || code == "tzr" || (code == "2" && is_event(key)) ||
                   (key == "Hazen" && code == "1"))
          << key << " holds " << code << " at stage " << level()->game_level();
    }
  }
  // Talks to a shopkeeper: its one line for the clone plays and no shop opens.
  void expect_the_shop_refuses(const std::string& keeper) {
    EXPECT_EQ(npc().progression.find(keeper)->dialogue, "Kalvoth");
    const NpcScript* script = find_script(dialogue_table(), keeper, "Kalvoth");
    ASSERT_NE(script, nullptr);
    ASSERT_EQ(script->size(), 1u);
    log.str("");
    NpcActor* shopkeeper = director()->get_npc_node(keeper);
    rt::start(shopkeeper, shopkeeper->interact());
    ASSERT_TRUE(play_through(10));
    EXPECT_TRUE(traced(std::get<std::string>((*script)[0].value))) << keeper;
    EXPECT_FALSE(traced("card_shop")) << keeper;
    EXPECT_FALSE(traced("item_shop")) << keeper;
  }
};

// The clone's run: its own sheet, $30, shops that refuse it, no office computer and no events;
// before every battle the formation hands it the opponent's units one point faster, and the
// champion's fall records the Kalvoth Mode clear alone.
TEST_F(KalvothRunTest, TheCloneWinsWithBorrowedTeamsAndRecordsItsOwnClear) {
  start_kalvoth_mode();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(globals().kalvoth_mode && globals().LC_mode);
  EXPECT_EQ(player()->player_name(), "Kalvoth");
  EXPECT_TRUE(player()->kalvoth_sprite->is_visible());
  EXPECT_FALSE(player()->sprite->is_visible());
  EXPECT_EQ(run().money(), 30);
  EXPECT_TRUE(run().player_box->empty());
  EXPECT_EQ(level()->find_as<rt::Node2D>("Objects/OfficePC")->position, kParkedPoint.vec());
  EXPECT_FALSE(level()->find_as<rt::Node2D>("Objects/PCGlow")->is_visible());
  expect_the_shop_refuses("Nelloc");
  expect_the_shop_refuses("Quenna");
  EXPECT_EQ(run().money(), 30);

  win_the_run([this](const std::string& key) { clone_fight(key); },
              [this] { expect_no_event_placed(); });
  if (HasFatalFailure()) return;
  EXPECT_TRUE(saved()["event_flags"]["kalvoth_cleared"].as_bool());
  EXPECT_TRUE(cleared("LC_cleared").empty());
  EXPECT_TRUE(cleared("decks_cleared").empty());
  EXPECT_EQ(globals().lc_selected, kLastPick);
}

}  // namespace
}  // namespace game::test
