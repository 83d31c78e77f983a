#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/battle/battle_scene.h"
#include "game/battle/speech_box.h"
#include "game/battle/unit_scene.h"
#include "game/hub/hub_level.h"
#include "game/hub/hub_roster.h"
#include "game/hub/level_fixture.h"
#include "runtime/core/trace.h"

namespace game::test {
namespace {

// The tile centre of the conventional off-the-map point.
constexpr rt::Vec2 kOffTheMap{10008, 10008};

class StoryPairsTest : public LevelTest {
 protected:
  // Hub battles as a run fights them, straight onto the field.
  void SetUp() override {
    tree.set_service(&trace);
    fight_real_battles();
    open_league_level("Avel");
    for (const char* species : {"kindlet", "brinnow", "verdling"})
      run().player_box->push_back(globals.generate_vesling(species, 9));
    for (std::size_t i = 0; i < 3; ++i) (*run().player_party)[i] = (*run().player_box)[i];
  }
  // The trace goes before the tree, which may still write while it frees the level.
  void TearDown() override {
    LevelTest::TearDown();
    tree.set_service<rt::Trace>(nullptr);
  }

  // A pair as the stage roster stages it: both on their points with the pair's code, locked in
  // their facings.
  void stage(EventSetup setup) {
    const EventSetupRow& row = event_setup_row(setup);
    for (const SetupPlacement& place : row.placements) {
      const std::string key(place.npc);
      npc().update_dialogue_progression(key, std::string(row.code));
      CutsceneDirector::place_actor(actor(key), place.point.vec());
      actor(key).face_direction(place.facing);
      actor(key).direction_locked = row.direction_locked;
    }
  }
  // A lead whose code "2" stages the rest of its event itself.
  void stage_lead(const std::string& lead) {
    arm(lead, "2");
    run_for(0.2);
  }

  rt::Node& battle_holder() const { return *level->find("Battle"); }

  // Talks to `key` and plays the event that starts through to its end: every page is read, the
  // first choice list is answered with `row`, a battle ends as `won` says. Returns once the event
  // has given control back.
  void play_through(const std::string& key, bool won, int row = 0) {
    rt::start(&actor(key), actor(key).interact());
    ASSERT_TRUE(run_until([&] { return globals.in_cutscene; }, 2));
    bool decided = false;
    bool answered = false;
    ASSERT_TRUE(run_until(
        [&] {
          if (!decided) decided = decide_battle(won);
          if (fighting()) {
            // The result panels go on at a press.
            if (decided) tap(rt::Action::Accept);
            return false;
          }
          if (SpeechBox* list = answered ? nullptr : box_with_choices()) {
            answered = true;
            answer_list(*list, row);
          } else if (speech_open()) {
            tap(rt::Action::Accept);
          }
          return !globals.in_cutscene && player_free();
        },
        120));
  }
  // Until the battle has paid out and gone.
  void let_battle_finish() {
    ASSERT_TRUE(run_until([&] { return battle_holder().child_count() == 0; }, 30));
  }

  // The pages typed since the trace was last emptied, up to the start of a battle.
  int pages_before_battle() const {
    std::istringstream lines(traced.str());
    int pages = 0;
    for (std::string line; std::getline(lines, line);) {
      if (line.find(" battle.start ") != std::string::npos) break;
      if (line.find(" talk ") != std::string::npos) ++pages;
    }
    return pages;
  }

  int bag_total() const {
    int total = 0;
    for (const auto& [key, count] : run().item_bag) total += count;
    return total;
  }

  std::ostringstream traced;
  rt::Trace trace{tree, traced};
};

// Where a person of the pair stands once the event and its walks are over: where the staging
// put it, off the map, on its idle place, or (Norvia) 13 tiles right of and one above its start.
enum class EndsAt { stays, off_the_map, seat, galley };

struct PairCase {
  const char* event;
  std::optional<EventSetup> setup;  // none: the lead's code "2" stages the event
  const char* lead;
  const char* partner;
  bool won;
  const char* lead_code;
  const char* partner_code;
  const char* item;  // "" for none
  EndsAt lead_at;
  EndsAt partner_at;
  const char* lead_facing;  // "" where the event leaves it to the last turn of a speech
  const char* partner_facing;
  int pages_before;  // the talk before the battle
};

void PrintTo(const PairCase& c, std::ostream* out) {
  *out << c.event << (c.won ? " won" : " lost");
}

using S = EventSetup;
using E = EndsAt;
// clang-format off
const PairCase kPairCases[] = {
    {"caelin_event",          {},                 "Caelin",  "Garrow",  true,  "1_lose",             "caelin_lost",       "rare_candy", E::off_the_map, E::stays, "",      "up",   14},
    {"caelin_event",          {},                 "Caelin",  "Garrow",  false, "caelin_won",         "caelin_won",        "",           E::stays,       E::stays, "right", "left", 14},
    {"vantor_event",          {},                 "Vantor",  "Lunette", true,  "0",                  "vantor_lost",       "hp_up",      E::seat,        E::stays, "left",  "",     12},
    {"vantor_event",          {},                 "Vantor",  "Lunette", false, "0",                  "vantor_won",        "",           E::stays,       E::stays, "right", "left", 12},
    {"blue_dravic_event",     S::blue_dravic,     "Dravic",  "Corvan",  true,  "1_lose",             "CorvanDravic_lost", "atk_up",     E::off_the_map, E::stays, "",      "up",   13},
    {"blue_dravic_event",     S::blue_dravic,     "Dravic",  "Corvan",  false, "CorvanDravic_won",   "CorvanDravic_won",  "",           E::stays,       E::stays, "right", "left", 13},
    {"vessa_rhosyn_event",    S::vessa_rhosyn,    "Rhosyn",  "Vessa",   true,  "VessaRhosyn_end",    "VessaRhosyn_end",   "speed_up",   E::stays,       E::stays, "right", "left", 14},
    {"vessa_rhosyn_event",    S::vessa_rhosyn,    "Rhosyn",  "Vessa",   false, "VessaRhosyn_end",    "VessaRhosyn_end",   "speed_up",   E::stays,       E::stays, "right", "left", 14},
    {"oriane_dessa_event",    S::oriane_dessa,    "Oriane",  "Dessa",   true,  "OrianeDessa_lost",   "OrianeDessa_lost",  "ap_up",      E::stays,       E::stays, "right", "left", 14},
    {"oriane_dessa_event",    S::oriane_dessa,    "Oriane",  "Dessa",   false, "OrianeDessa_won",    "OrianeDessa_won",   "",           E::stays,       E::stays, "right", "left", 14},
    {"palmiro_norvia_event",  S::palmiro_norvia,  "Palmiro", "Norvia",  true,  "PalmiroNorvia_end",  "PalmiroNorvia_end", "",           E::stays,       E::galley, "right", "down", 18},
    {"palmiro_norvia_event",  S::palmiro_norvia,  "Palmiro", "Norvia",  false, "PalmiroNorvia_end",  "PalmiroNorvia_end", "",           E::stays,       E::galley, "right", "down", 18},
    {"orsik_gribble_event",   S::orsik_gribble,   "Orsik",   "Gribble", true,  "OrsikGribble_end",   "OrsikGribble_end",  "rare_candy", E::stays,       E::stays, "right", "left", 15},
    {"orsik_gribble_event",   S::orsik_gribble,   "Orsik",   "Gribble", false, "OrsikGribble_end",   "OrsikGribble_end",  "rare_candy", E::stays,       E::stays, "right", "left", 15},
    {"tobin_n_event",         S::tobin_n,         "Ivo",     "Tobin",   true,  "TobinIvo_end",       "TobinIvo_end",      "hp_up",      E::stays,       E::stays, "down",  "down", 20},
    {"tobin_n_event",         S::tobin_n,         "Ivo",     "Tobin",   false, "TobinIvo_end",       "TobinIvo_end",      "hp_up",      E::stays,       E::stays, "down",  "down", 20},
    {"belisse_dunmore_event", S::belisse_dunmore, "Belisse", "Dunmore", true,  "BelisseDunmore_end", "BelisseDunmore_end", "atk_up",    E::stays,       E::stays, "up",    "up",   21},
    {"belisse_dunmore_event", S::belisse_dunmore, "Belisse", "Dunmore", false, "BelisseDunmore_end", "BelisseDunmore_end", "atk_up",    E::stays,       E::stays, "up",    "up",   21},
};
// clang-format on

class StoryPairCaseTest : public StoryPairsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(StoryPairCaseTest, ThePairFightsAsOneTeamAndMovesOnByTheResult) {
  const PairCase& c = GetParam();
  if (c.setup)
    stage(*c.setup);
  else
    stage_lead(c.lead);
  ASSERT_TRUE(director->playable(c.event));
  const rt::Vec2 lead_start = actor(c.lead).position;
  const rt::Vec2 partner_start = actor(c.partner).position;
  const BattleTally results_before = npc().progression.find(c.lead)->battle_results;
  const int fought = run().battles_fought;
  const int items = bag_total();
  const int item_before = *c.item ? bag(c.item) : 0;

  // Either of the pair starts the same event, with the same lead.
  traced.str("");
  play_through(c.won ? c.partner : c.lead, c.won);
  EXPECT_EQ(pages_before_battle(), c.pages_before);
  EXPECT_EQ(code(c.lead), c.lead_code);
  EXPECT_EQ(code(c.partner), c.partner_code);
  EXPECT_EQ(run().battles_fought, fought + 1);
  BattleTally expected = results_before;
  (c.won ? expected.lose : expected.win) += 1;
  EXPECT_EQ(npc().progression.find(c.lead)->battle_results, expected);
  if (*c.item) {
    EXPECT_EQ(bag(c.item), item_before + 1);
    EXPECT_EQ(bag_total(), items + 1);
  } else {
    EXPECT_EQ(bag_total(), items);
  }
  EXPECT_FALSE(actor(c.lead).direction_locked);
  EXPECT_FALSE(actor(c.partner).direction_locked);

  // Walks started late in the event end after it.
  run_for(8);
  auto where = [&](EndsAt at, rt::Vec2 start, const char* key) {
    switch (at) {
      case EndsAt::off_the_map:
        return kOffTheMap;
      case EndsAt::seat: {
        rt::Node2D spot;
        CutsceneDirector::place_actor(spot, npc().progression.find(key)->positions[0].point.vec());
        return spot.position;
      }
      case EndsAt::galley:
        return start + rt::Vec2{13 * 48.0, -48};
      case EndsAt::stays:
        break;
    }
    return start;
  };
  EXPECT_EQ(actor(c.lead).position, where(c.lead_at, lead_start, c.lead));
  EXPECT_EQ(actor(c.partner).position, where(c.partner_at, partner_start, c.partner));
  if (*c.lead_facing) {
    EXPECT_EQ(actor(c.lead).facing_direction, c.lead_facing);
  }
  if (*c.partner_facing) {
    EXPECT_EQ(actor(c.partner).facing_direction, c.partner_facing);
  }
  let_battle_finish();
}

INSTANTIATE_TEST_SUITE_P(EveryPair, StoryPairCaseTest, ::testing::ValuesIn(kPairCases),
                         [](const ::testing::TestParamInfo<PairCase>& info) {
                           return std::string(info.param.event) +
                                  (info.param.won ? "_won" : "_lost");
                         });

// The battle settles its accounts (prize, run health, the stage advance) only once the event
// has given control back.
TEST_F(StoryPairsTest, APairBattleSettlesOnlyAfterTheEventsEnd) {
  struct Case {
    const char* name;
    int fought_before;
    double health;
    bool won;
  };
  const Case cases[] = {
      {"the sixth battle won: the quarter finals follow", 5, 100, true},
      {"lost at 20 health: the run is over", 1, 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stage(EventSetup::orsik_gribble);
    run().battles_fought = c.fought_before;
    run().player_hp = c.health;
    const int money = run().money();
    const int stage = level->game_level();
    play_through("Orsik", c.won);
    EXPECT_EQ(level->game_level(), stage);
    EXPECT_EQ(run().money(), money);
    EXPECT_EQ(run().player_hp, c.health);
    if (c.won) {
      ASSERT_TRUE(run_until([&] { return level->game_level() == stage + 1; }, 30));
      EXPECT_GT(run().money(), money);
      ASSERT_TRUE(run_until([&] { return player_free() && !globals.in_cutscene; }, 30));
    } else {
      ASSERT_TRUE(run_until([&] { return run().player_hp < 1; }, 30));
      EXPECT_EQ(run().money(), money);
    }
  }
}

TEST_F(StoryPairsTest, TheDorrinBrothersWithoutABattleAskAgainAtTheNextTalk) {
  for (const int refusal : {1, 2, kCancel}) {
    stage_lead("Dorrin");
    for (const char* brother : {"Waylen", "Ruvo"}) npc().update_dialogue_progression(brother, "0");
    const int fought = run().battles_fought;
    const rt::Vec2 dorrin = actor("Dorrin").position;
    play_through("Dorrin", true, refusal);
    EXPECT_EQ(run().battles_fought, fought);
    EXPECT_EQ(battle_holder().child_count(), 0u);
    EXPECT_EQ(code("Dorrin"), "2");
    EXPECT_EQ(code("Waylen"), "0");
    EXPECT_EQ(code("Ruvo"), "0");
    EXPECT_TRUE(actor("Dorrin").direction_locked);
    EXPECT_EQ(actor("Dorrin").position, dorrin);
    EXPECT_EQ(actor("Dorrin").facing_direction, "down");
  }
  // The offer stands: the next talk plays it again, and this time it is taken.
  play_through("Dorrin", false);
  EXPECT_EQ(code("Dorrin"), "1_win");
  EXPECT_EQ(code("Waylen"), "won");
  EXPECT_EQ(code("Ruvo"), "won");
  EXPECT_FALSE(actor("Dorrin").direction_locked);
}

TEST_F(StoryPairsTest, TheDorrinBrothersBeatenKeepTheirPlacesAndSulk) {
  stage_lead("Dorrin");
  const rt::Vec2 places[] = {actor("Dorrin").position, actor("Waylen").position,
                             actor("Ruvo").position};
  EXPECT_EQ(places[0], (rt::Vec2{1368, 456}));
  play_through("Dorrin", true);
  EXPECT_EQ(code("Dorrin"), "1_lose");
  EXPECT_EQ(code("Waylen"), "lost");
  EXPECT_EQ(code("Ruvo"), "lost");
  EXPECT_EQ(actor("Dorrin").position, places[0]);
  EXPECT_EQ(actor("Waylen").position, places[1]);
  EXPECT_EQ(actor("Ruvo").position, places[2]);
  EXPECT_EQ(actor("Dorrin").facing_direction, "down");
  let_battle_finish();
}

}  // namespace
}  // namespace game::test
