/*
 * Plays the grand finals' ceremony and what follows it, first inside the level fixture and then as
 * whole runs booted from the title. Two plain tests first check the authored pages and the
 * audience pool as data. CeremonyTest then carries a run to the finals, pages through the talk and
 * compares positions, dialogue codes and the number of pages each speaker began, read back from a
 * trace. That trace accumulates, so it has to be cleared before the part being counted. The booted
 * tests add battles, the save and the changes of scene.
 */
#include "game/hub/story_ceremony.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "game/hub/booted_run_fixture.h"
#include "game/hub/box_pages.h"
#include "game/hub/level_fixture.h"
#include "game/hub/tile_points.h"
#include "game/menus/results_screen.h"
#include "game/opponents/dialogue_table.h"
#include "game/state/save_format.h"
#include "runtime/core/trace.h"
#include "runtime/io/serializer.h"
#include "runtime/physics/physics_world.h"
#include "support/booted_game.h"

namespace game::test {
namespace {

// The authored lines meet the page counts of each champion's presentation, each page within
// the speech box.
TEST(ChampionPresentations, EveryChampionSpeaksItsCountsOfPages) {
  // One row of expected counts. The audience list has an entry for each spectator who speaks, in
  // speaking order, and encore tells whether the third of them gets one more page at the end.
  struct Counts {
    std::string_view champion;
    std::size_t own;
    std::vector<std::size_t> audience;
    bool encore;
  };
  const Counts table[] = {
      {"Kestin", 2, {1, 2, 1}, false},  {"Avel", 1, {1, 2, 2}, false},
      {"Maelis", 2, {2, 2, 1}, false},  {"Velora", 2, {1, 2, 1}, false},
      {"Bastrel", 1, {1, 2, 1}, true},  {"Tamsk", 1, {1, 2, 1}, false},
      {"Orlesse", 1, {1, 2, 1}, false}, {"Mordane", 2, {1, 2, 2}, false},
  };
  // Equal sizes, with a successful lookup for each of the different names below, leave no
  // presentation without expected counts.
  ASSERT_EQ(champion_presentations().size(), std::size(table));
  for (const Counts& c : table) {
    SCOPED_TRACE(std::string(c.champion));
    const ChampionPresentation& row = champion_presentation(c.champion);
    ASSERT_EQ(row.champion, c.champion);
    EXPECT_EQ(row.champion_pages.size(), c.own);
    ASSERT_EQ(row.audience_pages.size(), c.audience.size());
    for (std::size_t i = 0; i < c.audience.size(); ++i)
      EXPECT_EQ(row.audience_pages[i].size(), c.audience[i]);
    EXPECT_EQ(!row.encore.empty(), c.encore);
    // Gathers the champion's, the spectators' and the encore pages, so that the box limit is
    // applied to all of them alike.
    std::vector<std::string> said = row.champion_pages;
    for (const auto& pages : row.audience_pages)
      said.insert(said.end(), pages.begin(), pages.end());
    if (!row.encore.empty()) said.push_back(row.encore);
    for (const std::string& page : said) {
      EXPECT_FALSE(page.empty());
      EXPECT_LE(box_lines(page), kBoxLines) << page;
    }
  }
}

TEST(AudiencePool, HoldsTheTrainersButTheChampionCandidates) {
  const std::vector<std::string> pool = audience_pool();
  EXPECT_EQ(pool.size(), 72u);
  // A set drops repeats, so equal sizes mean that no trainer is listed twice.
  EXPECT_EQ(std::set<std::string>(pool.begin(), pool.end()).size(), pool.size());
  for (const char* candidate :
       {"Kestin", "Avel", "Maelis", "Velora", "Bastrel", "Tamsk", "Orlesse"})
    EXPECT_EQ(std::count(pool.begin(), pool.end(), candidate), 0) << candidate;
  // The hall takes 32 of the 72 in the pool, which leaves 40 parked during the ceremony.
  EXPECT_EQ(audience_seats().size() + corridor_places().size(), 32u);
}

// Level fixture that also records a trace, from which the tests learn who spoke and how many
// pages.
class CeremonyTest : public LevelTest {
 protected:
  // The tree holds a pointer to a member of this class. The constructor body runs once that member
  // exists, and the destructor body runs before it is destroyed, so the tree is not left pointing
  // at a dead trace.
  CeremonyTest() { tree.set_service(&trace); }
  ~CeremonyTest() override { tree.set_service<rt::Trace>(nullptr); }

  // A League Challenge run as `character`, carried to the grand finals by the stage advance,
  // with its ceremony played through (Accept on every page).
  void reach_the_finals(const std::string& character) {
    open_league_level(character);
    // The level's own step covers the first two stages without the director's banner sequence.
    // Only the last advance goes through the director, because that is the one that opens the
    // ceremony.
    for (int stage = 0; stage < 2; ++stage) rt::start(level, level->advance_time());
    run_for(0.1);
    // Starts the points from zero, so that what is counted afterwards was paid at the finals.
    globals.player_bp = 0;
    director->advance_time();
    // Both conditions are needed. With the stage alone, the player might still be free at that
    // moment and play_through would return before the ceremony had begun.
    ASSERT_TRUE(run_until([&] { return level->game_level() == 3 && !player_free(); }));
    talked.str("");
    play_through();
  }
  // Pages on until the player walks free.
  void play_through(double limit = 120) {
    ASSERT_TRUE(talk_until([&] { return player_free(); }, limit));
  }
  // Pages begun by each speaker since the last reset, by the speaker's node name.
  std::map<std::string, int> pages_by_speaker() const {
    // A trace line is read as time, kind, node path and the remaining text. A "talk" line whose
    // path ends in "/Telvin" counts one page for "Telvin"; a path without a slash is taken whole,
    // since npos + 1 wraps to 0.
    std::map<std::string, int> pages;
    std::istringstream lines(talked.str());
    std::string time, kind, path;
    while (lines >> time >> kind >> path) {
      // The spoken text must be consumed up to the line's end, or its words would be read as the
      // next line's time, kind and path.
      std::string rest;
      std::getline(lines, rest);
      if (kind == "talk") ++pages[path.substr(path.rfind('/') + 1)];
    }
    return pages;
  }
  // Takes the authored map point and compares with the tile centre it is placed on. Whoever is not
  // an NpcActor is taken to be the player, whose facing is read from the fixture.
  void expect_at(const rt::Node2D& who, MapPoint point, const std::string& facing) {
    EXPECT_EQ(who.position, placed_centre(point.vec())) << who.name();
    if (auto* npc = dynamic_cast<const NpcActor*>(&who))
      EXPECT_EQ(npc->facing_direction, facing) << who.name();
    else
      EXPECT_EQ(player->facing_direction, facing);
  }
  void expect_the_finals_staged(const std::string& character);

  // Must stay declared above the trace: members are built in declaration order, and the trace is
  // constructed on this stream.
  std::ostringstream talked;
  rt::Trace trace{tree, talked};
};

// The finals as the stage advance opens them for `character`: everyone stands where the
// ceremony left them, and the champion, the first three spectators and the professor said
// their pages.
void CeremonyTest::expect_the_finals_staged(const std::string& character) {
  reach_the_finals(character);
  const std::string champion = level->champion();
  expect_at(*player, {676, 1218}, "up");
  expect_at(actor("Telvin"), {540, 1118}, "right");
  EXPECT_EQ(code("Telvin"), "0a");
  EXPECT_EQ(actor(champion).position, placed_centre(kChampionPoint.vec()));
  expect_at(actor("Albrin"), {1738, 976}, "down");
  EXPECT_EQ(code("Albrin"), "end");

  ASSERT_EQ(director->audience_nodes.size(), audience_seats().size());
  // Same order as audience_seats(), so the index of a matching tile also finds the facing that
  // belongs to the seat.
  std::vector<rt::Vec2> seat_tiles;
  for (const AudienceSeat& seat : audience_seats())
    seat_tiles.push_back(placed_centre(seat.point.vec()));
  // Holds names instead of a count, so a person matched to two places makes the total fall short
  // of 32.
  std::set<std::string> placed;
  for (const auto& spectator : director->audience_nodes) {
    ASSERT_TRUE(spectator);
    // Who sits where is left open: a spectator may have any seat, but must stand exactly on its
    // tile and face the way that seat faces.
    const auto seat = std::find(seat_tiles.begin(), seat_tiles.end(), spectator->position);
    ASSERT_NE(seat, seat_tiles.end()) << spectator->npc_name();
    EXPECT_EQ(std::string(audience_seats()[std::size_t(seat - seat_tiles.begin())].facing),
              spectator->facing_direction);
    EXPECT_EQ(code(spectator->npc_name()), "-1");
    placed.insert(spectator->npc_name());
  }
  const std::vector<std::string> pool = audience_pool();
  // The director's list has just as many entries as there are seats, so the people in the corridor
  // are looked up by their position.
  for (MapPoint place : corridor_places()) {
    const auto here = std::find_if(pool.begin(), pool.end(), [&](const std::string& key) {
      return actor(key).position == placed_centre(place.vec());
    });
    ASSERT_NE(here, pool.end());
    expect_at(actor(*here), place, "left");
    EXPECT_EQ(code(*here), "-1");
    placed.insert(*here);
  }
  EXPECT_EQ(placed.size(), 32u);
  // Whoever got neither a seat nor a corridor place must be waiting at the parking point.
  for (const std::string& key : pool)
    if (!placed.count(key)) {
      EXPECT_EQ(actor(key).position, placed_centre(kParkedPoint.vec())) << key;
    }

  const std::map<std::string, int> said = pages_by_speaker();
  const ChampionPresentation& lines = champion_presentation(champion);
  // The lookups with at() throw for a speaker who said nothing, so a silent champion, spectator or
  // professor fails the test.
  EXPECT_EQ(said.at(champion), int(lines.champion_pages.size()));
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string key = director->audience_nodes[i]->npc_name();
    // The encore belongs to the third spectator. For Bastrel, whose audience pages are 1, 2 and 1,
    // the expected counts become 1, 2 and 2.
    const int encore = (i == 2 && !lines.encore.empty()) ? 1 : 0;
    EXPECT_EQ(said.at(key), int(lines.audience_pages[i].size()) + encore) << key;
  }
  // The presentation that breaks off and starts again costs the professor one page more.
  EXPECT_EQ(said.at("Telvin"), champion == "Mordane" ? 5 : 4);
  EXPECT_EQ(globals.player_bp, 1);
  EXPECT_FALSE(globals.in_cutscene);
}

TEST_F(CeremonyTest, TheFinalsSeatTheAudienceAndTheProfessorPresentsTheChampion) {
  expect_the_finals_staged("Maelis");
}

// Nobody warned the professor: his presentation of Mordane breaks off and starts again.
TEST_F(CeremonyTest, AGuestsFinalsPresentMordaneAfterAPause) {
  expect_the_finals_staged("Hazen");
  EXPECT_EQ(level->champion(), "Mordane");
}

TEST_F(CeremonyTest, BeatingTheChampionRecordsTheClearAndEmptiesTheHall) {
  reach_the_finals("Maelis");
  const std::string champion = level->champion();
  // Drops the ceremony's pages, so that the counts below cover only what is said after the
  // victory.
  talked.str("");
  director->play_event("champion_beaten");
  // The results screen comes up before anyone congratulates.
  ASSERT_TRUE(run_until([&] {
    tap(rt::Action::Accept);
    return menus().results_screen()->is_visible();
  }));
  // Read while the results are still up: the clear is recorded before the congratulations, not at
  // their end.
  EXPECT_TRUE(globals.LC_cleared.get(globals.lc_selected));
  play_through();

  expect_at(actor("Telvin"), {1751, 687}, "down");
  expect_at(*player, {1738, 778}, "up");
  EXPECT_EQ(code("Telvin"), "end");
  EXPECT_TRUE(run().event_flags.get("endgame"));
  // One point was left from the ceremony, and the victory adds three.
  EXPECT_EQ(globals.player_bp, 1 + 3);
  const std::set<std::string> stay = {"Telvin", "Albrin", "Old Man", "Old Lady", "Varkul"};
  rt::Node* actors = level->find("Actors");
  // Walks all children of the actors' node. The cast passes over those that are not NpcActors, and
  // anybody outside the list above must have been sent to the parking point.
  for (std::size_t i = 0; i < actors->child_count(); ++i)
    if (auto* person = dynamic_cast<NpcActor*>(actors->child(i));
        person && !stay.count(person->npc_name())) {
      EXPECT_EQ(person->position, placed_centre(kParkedPoint.vec())) << person->npc_name();
    }

  // The first four of the shuffled audience congratulate, all but a sleepy Lunette.
  const std::map<std::string, int> said = pages_by_speaker();
  for (std::size_t i = 0; i < director->audience_nodes.size(); ++i) {
    const std::string key = director->audience_nodes[i]->npc_name();
    // Goes by the order of the director's list: indices 0 to 3 speak once each and the rest stay
    // silent. If Lunette is among those four, only three pages are heard, as nobody takes her
    // turn.
    const int expected = (i < 4 && key != "Lunette") ? 1 : 0;
    EXPECT_EQ(said.count(key) ? said.at(key) : 0, expected) << key;
  }
  // Only the total of seven pages is compared, not how they are divided into turns.
  EXPECT_EQ(said.at("Telvin"), 2 + 1 + 1 + 1 + 2);
  EXPECT_EQ(said.count(champion), 0u);
}

// The champion's talk after a lost final plays no ceremony: the hall stays as it is.
TEST_F(CeremonyTest, ALostFinalStartsNoCeremony) {
  reach_the_finals("Maelis");
  NpcActor& champion = actor(level->champion());
  const rt::Vec2 professor_at = actor("Telvin").position;
  // Puts the champion on the code for the talk after a final he has won. Holding that talk moves
  // the code on to "1_won", which is checked below.
  npc().update_dialogue_progression(level->champion(), "1_win");
  rt::start(&champion, champion.interact());
  run_for(0.5);
  // Proves that the talk has opened. Without this the wait below would be satisfied at once by a
  // dialogue that never began.
  ASSERT_FALSE(champion.dialogue_off());
  ASSERT_TRUE(run_until([&] {
    tap(rt::Action::Accept);
    return champion.dialogue_off();
  }));
  // Gives a ceremony started by mistake the time to show itself before the hall is compared.
  run_for(1);
  EXPECT_EQ(code(level->champion()), "1_won");
  EXPECT_EQ(code("Telvin"), "0a");
  EXPECT_EQ(actor("Telvin").position, professor_at);
  EXPECT_FALSE(run().event_flags.get("endgame"));
  EXPECT_FALSE(globals.in_cutscene);
}

TEST_F(CeremonyTest, TheFrontDoorBeforeTheEndgameSendsThePlayerBackAStep) {
  open_league_level("Maelis");
  const rt::Vec2 at = player->position;
  talked.str("");
  director->cant_leave();
  play_through();
  // One tile is 48 units, and up is negative y.
  EXPECT_EQ(player->position, (at + rt::Vec2{0, -48}));
  EXPECT_EQ(player->facing_direction, "up");
  EXPECT_EQ(pages_by_speaker().at("Player"), 1);
  EXPECT_NE(talked.str().find("I can't leave."), std::string::npos);
  EXPECT_FALSE(globals.in_cutscene);
}

// ------------------------------------------------------------------ whole runs from the title

// Eighteen battles won, the ceremony, the champion beaten, the deck's clear in the save and the
// way out through the front door.
TEST_F(BootedRunTest, AWholeNormalRunEndsAtTheFrontDoorWithItsDeckCleared) {
  start_normal_run();
  const std::string deck = globals().deck_selected;
  // The battles are really fought, so the deck is strengthened first; the run has to win all of
  // them to reach the counts below.
  make_the_deck_unbeatable();
  // Every battle starts at once, without the formation screen.
  globals().pre_battle_formation = false;
  // Fights whoever comes next until the finals open. Three stages of six battles make the 18
  // expected afterwards.
  while (level()->game_level() < 3) {
    const std::string opponent = next_opponent();
    ASSERT_FALSE(opponent.empty()) << "stage " << level()->game_level();
    fight(opponent);
    // A fatal assertion inside a helper returns from that helper only. Without this check the loop
    // would carry on with a broken run and might not end.
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(run().battles_fought, 18);
  EXPECT_EQ(run().battles_won, 18);
  for (const char* banner : {"QUARTER  FINALS", "SEMI  FINALS", "GRAND  FINALS"})
    EXPECT_TRUE(traced(std::string("banner ") + banner)) << banner;
  EXPECT_TRUE(traced("Welcome to the grand final"));

  // The front door will not open before the champion falls.
  const std::string champion = level()->champion();
  EXPECT_EQ(npc().progression.find(champion)->dialogue, "1");
  // This first walk has to be turned back: the player speaks one refusal and the scene is still
  // the level.
  walk_out_of_the_front_door();
  ASSERT_TRUE(play_through(5));
  EXPECT_TRUE(traced("I can't leave."));
  EXPECT_EQ(scene_name(), "Level");

  fight(champion);
  EXPECT_EQ(run().battles_won, 19);
  EXPECT_TRUE(traced("results VICTORY"));
  EXPECT_TRUE(run().event_flags.get("endgame"));
  // The clear is looked up in the written save as well as in memory, since either could be updated
  // without the other.
  EXPECT_TRUE(saved()["decks_cleared"][deck].as_bool());
  EXPECT_TRUE(globals().decks_cleared.get(deck));

  // The same walk that was refused earlier now leads out to the title, as the endgame flag is set.
  walk_out_of_the_front_door();
  ASSERT_TRUE(run_to_scene("TitleScene", 5));
}

// After abandoning a run the title's Play starts a fresh one, opening and deck pick included.
TEST_F(BootedRunTest, AnAbandonedRunLeavesTheTitleReadyForTheNext) {
  start_normal_run();
  director()->quit_game_event();
  ASSERT_TRUE(run_until(
      [&] {
        // Accept both answers the question with "Yes" and pages on. The scene is checked right
        // after each tap, so tapping stops once the title is there.
        tap(rt::Action::Accept);
        return scene_name() == "TitleScene";
      },
      10));
  // Lets the title settle, so that the next Accept lands on Play.
  run_for(1);
  tap(rt::Action::Accept);
  ASSERT_TRUE(run_to_scene("Level", 3));
  run_for(0.5);
  ASSERT_TRUE(play_through(60));
  EXPECT_EQ(run().player_box->size(), 2u);
}

// The pause menu's two questions: "Yes" leaves for the title (a suspended run with its record
// kept for Continue), "No" or Cancel gives the hall back with nothing changed.
struct QuestionCase {
  // The director's method that puts the question to the player.
  void (CutsceneDirector::*ask)();
  const char* question;
  rt::Action answer;
  // What the answer should lead to: whether the run ends at the title, and whether a record for
  // Continue remains there. A case that stays in the hall must leave no record.
  bool leaves, suspended;
};

// Each case runs as a test of its own, with a newly booted game, so a suspended run from one case
// cannot reach the next.
class PauseQuestionTest : public BootedRunTest,
                          public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(PauseQuestionTest, EndsTheRunOnlyOnYes) {
  const QuestionCase& c = GetParam();
  start_normal_run();
  // Clears what starting the run has logged, so the question found below was asked after this
  // point.
  log.str("");
  const rt::Vec2 at = player()->position;
  (director()->*c.ask)();
  ASSERT_TRUE(run_until([&] { return traced(c.question); }, 3));
  EXPECT_FALSE(player_free());
  const bool answered = run_until(
      [&] {
        // Looks before tapping: once the player is free or the scene has changed, no further input
        // is sent that could press something in the hall or on the title.
        if (player_free() || scene_name() != "Level") return true;
        tap(c.answer);
        return false;
      },
      10);
  ASSERT_TRUE(answered);
  if (c.leaves) {
    ASSERT_TRUE(run_to_scene("TitleScene", 5));
    run_for(1);
    // Abandoning must leave both the memory and the save without a record, while suspending must
    // fill both.
    EXPECT_EQ(globals().suspended_game.size() > 0, c.suspended);
    EXPECT_EQ(saved()["suspended_game"].size() > 0, c.suspended);
  } else {
    // A departure that was only delayed would show within this second.
    run_for(1);
    EXPECT_EQ(scene_name(), "Level");
    EXPECT_TRUE(player_free());
    EXPECT_EQ(player()->position, at);
    EXPECT_EQ(globals().suspended_game.size(), 0u);
  }
}

// Both questions with both answers. Accept leaves for the title in either case, but only
// suspending keeps a record.
INSTANTIATE_TEST_SUITE_P(
    BothQuestions, PauseQuestionTest,
    ::testing::Values(QuestionCase{&CutsceneDirector::quit_game_event, "Abandon this run?",
                                   rt::Action::Cancel, false, false},
                      QuestionCase{&CutsceneDirector::suspend_game_event, "Suspend the game?",
                                   rt::Action::Cancel, false, false},
                      QuestionCase{&CutsceneDirector::quit_game_event, "Abandon this run?",
                                   rt::Action::Accept, true, false},
                      QuestionCase{&CutsceneDirector::suspend_game_event, "Suspend the game?",
                                   rt::Action::Accept, true, true}));

}  // namespace
}  // namespace game::test
