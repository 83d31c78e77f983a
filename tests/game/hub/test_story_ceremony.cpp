#include "game/hub/story_ceremony.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "game/hub/level_fixture.h"
#include "game/menus/results_screen.h"
#include "game/opponents/dialogue_table.h"
#include "runtime/core/trace.h"

namespace game::test {
namespace {

rt::Vec2 tile_centre_of(MapPoint point) {
  rt::Node2D spot;
  CutsceneDirector::place_actor(spot, point.vec());
  return spot.position;
}

// The authored lines meet the page counts of each champion's presentation.
TEST(ChampionPresentations, EveryChampionSpeaksItsCountsOfPages) {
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
    for (const auto& pages : row.audience_pages)
      for (const std::string& page : pages) EXPECT_FALSE(page.empty());
  }
}

TEST(AudiencePool, HoldsTheTrainersButTheChampionCandidates) {
  const std::vector<std::string> pool = audience_pool();
  EXPECT_EQ(pool.size(), 72u);
  EXPECT_EQ(std::set<std::string>(pool.begin(), pool.end()).size(), pool.size());
  for (const char* candidate :
       {"Kestin", "Avel", "Maelis", "Velora", "Bastrel", "Tamsk", "Orlesse"})
    EXPECT_EQ(std::count(pool.begin(), pool.end(), candidate), 0) << candidate;
  EXPECT_EQ(audience_seats().size() + corridor_places().size(), 32u);
}

class CeremonyTest : public LevelTest {
 protected:
  CeremonyTest() { tree.set_service(&trace); }
  ~CeremonyTest() override { tree.set_service<rt::Trace>(nullptr); }

  // A League Challenge run as `character`, carried to the grand finals by the stage advance,
  // with its ceremony played through (Accept on every page).
  void reach_the_finals(const std::string& character) {
    open_league_level(character);
    for (int stage = 0; stage < 2; ++stage) rt::start(level, level->advance_time());
    run_for(0.1);
    globals.player_bp = 0;
    director->advance_time();
    ASSERT_TRUE(run_until([&] { return level->game_level() == 3 && !player_free(); }));
    talked.str("");
    play_through();
  }
  // Accept, again and again, until the player walks free.
  void play_through(double limit = 120) {
    ASSERT_TRUE(run_until(
        [&] {
          if (player_free()) return true;
          tap(rt::Action::Accept);
          return false;
        },
        limit));
  }
  // Pages begun by each speaker since the last reset, by the speaker's node name.
  std::map<std::string, int> pages_by_speaker() const {
    std::map<std::string, int> pages;
    std::istringstream lines(talked.str());
    std::string time, kind, path;
    while (lines >> time >> kind >> path) {
      std::string rest;
      std::getline(lines, rest);
      if (kind == "talk") ++pages[path.substr(path.rfind('/') + 1)];
    }
    return pages;
  }
  void expect_at(const rt::Node2D& who, MapPoint point, const std::string& facing) {
    EXPECT_EQ(who.position, tile_centre_of(point)) << who.name();
    if (auto* npc = dynamic_cast<const NpcActor*>(&who))
      EXPECT_EQ(npc->facing_direction, facing) << who.name();
    else
      EXPECT_EQ(player->facing_direction, facing);
  }
  void expect_the_finals_staged(const std::string& character);
  std::string code(const std::string& key) const { return npc().progression.find(key)->dialogue; }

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
  EXPECT_EQ(actor(champion).position, tile_centre_of(kChampionPoint));
  expect_at(actor("Albrin"), {1738, 976}, "down");
  EXPECT_EQ(code("Albrin"), "end");

  ASSERT_EQ(director->audience_nodes.size(), audience_seats().size());
  std::vector<rt::Vec2> seat_tiles;
  for (const AudienceSeat& seat : audience_seats())
    seat_tiles.push_back(tile_centre_of(seat.point));
  std::set<std::string> placed;
  for (const auto& spectator : director->audience_nodes) {
    ASSERT_TRUE(spectator);
    const auto seat = std::find(seat_tiles.begin(), seat_tiles.end(), spectator->position);
    ASSERT_NE(seat, seat_tiles.end()) << spectator->npc_name();
    EXPECT_EQ(std::string(audience_seats()[std::size_t(seat - seat_tiles.begin())].facing),
              spectator->facing_direction);
    EXPECT_EQ(code(spectator->npc_name()), "-1");
    placed.insert(spectator->npc_name());
  }
  const std::vector<std::string> pool = audience_pool();
  for (MapPoint place : corridor_places()) {
    const auto here = std::find_if(pool.begin(), pool.end(), [&](const std::string& key) {
      return actor(key).position == tile_centre_of(place);
    });
    ASSERT_NE(here, pool.end());
    expect_at(actor(*here), place, "left");
    EXPECT_EQ(code(*here), "-1");
    placed.insert(*here);
  }
  EXPECT_EQ(placed.size(), 32u);
  for (const std::string& key : pool)
    if (!placed.count(key)) {
      EXPECT_EQ(actor(key).position, tile_centre_of(kParkedPoint)) << key;
    }

  const std::map<std::string, int> said = pages_by_speaker();
  const ChampionPresentation& lines = champion_presentation(champion);
  EXPECT_EQ(said.at(champion), int(lines.champion_pages.size()));
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string key = director->audience_nodes[i]->npc_name();
    const int encore = (i == 2 && !lines.encore.empty()) ? 1 : 0;
    EXPECT_EQ(said.at(key), int(lines.audience_pages[i].size()) + encore) << key;
  }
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
  talked.str("");
  director->play_event("champion_beaten");
  // The results screen comes up before anyone congratulates.
  ASSERT_TRUE(run_until([&] {
    tap(rt::Action::Accept);
    return menus().results_screen()->is_visible();
  }));
  EXPECT_TRUE(globals.LC_cleared.get(globals.lc_selected));
  play_through();

  expect_at(actor("Telvin"), {1751, 687}, "down");
  expect_at(*player, {1738, 778}, "up");
  EXPECT_EQ(code("Telvin"), "end");
  EXPECT_TRUE(run().event_flags.get("endgame"));
  EXPECT_EQ(globals.player_bp, 1 + 3);
  const std::set<std::string> stay = {"Telvin", "Albrin", "Old Man", "Old Lady", "Varkul"};
  rt::Node* actors = level->find("Actors");
  for (std::size_t i = 0; i < actors->child_count(); ++i)
    if (auto* person = dynamic_cast<NpcActor*>(actors->child(i));
        person && !stay.count(person->npc_name())) {
      EXPECT_EQ(person->position, tile_centre_of(kParkedPoint)) << person->npc_name();
    }

  // The first four of the shuffled audience congratulate, all but a sleepy Lunette.
  const std::map<std::string, int> said = pages_by_speaker();
  for (std::size_t i = 0; i < director->audience_nodes.size(); ++i) {
    const std::string key = director->audience_nodes[i]->npc_name();
    const int expected = (i < 4 && key != "Lunette") ? 1 : 0;
    EXPECT_EQ(said.count(key) ? said.at(key) : 0, expected) << key;
  }
  EXPECT_EQ(said.at("Telvin"), 2 + 1 + 1 + 1 + 2);
  EXPECT_EQ(said.count(champion), 0u);
}

TEST_F(CeremonyTest, TheFrontDoorBeforeTheEndgameSendsThePlayerBackAStep) {
  open_league_level("Maelis");
  const rt::Vec2 at = player->position;
  talked.str("");
  director->cant_leave();
  play_through();
  EXPECT_EQ(player->position, (at + rt::Vec2{0, -48}));
  EXPECT_EQ(player->facing_direction, "up");
  EXPECT_EQ(pages_by_speaker().at("Player"), 1);
  EXPECT_NE(talked.str().find("I can't leave."), std::string::npos);
  EXPECT_FALSE(globals.in_cutscene);
}

}  // namespace
}  // namespace game::test
