/*
 * Checks the starting progression table against fixed totals and against the places that story
 * events depend on. The first test walks the table once, sorts each person's battle stages,
 * position slots and dialogue code into lists, and compares histograms of those lists with the
 * expected counts. The other two look at single places and make sure that no two people stand on
 * the same tile. Any edit to the table that changes a total has to be matched here.
 */
#include "game/opponents/npc_progression.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/opponents/npc_placement.h"
#include "support/histogram.h"

namespace game {
namespace {

using test::histogram;

using Stages = std::vector<int>;

// Compares the text of the keys one by one, so the exact spelling decides whether a person counts
// as a trainer.
bool on_trainer_list(const std::string& key) {
  for (std::string_view trainer : hub_trainer_keys())
    if (trainer == key) return true;
  return false;
}

// The place and facing that the story events stage a person at, or expect to find them on.
struct StandPoint {
  std::string key;
  // Zero-based index into the person's positions; slot 1 is the battle place.
  std::size_t slot;
  MapPoint point;
  Facing facing;
};

// Varkul is listed twice with the same point because both of his slots have to hold it.
const StandPoint kEventStandPoints[] = {
    {"Telvin", 0, {1751, 687}, Facing::down},     {"Marlock", 2, {3985, -1600}, Facing::up},
    {"Caelin", 2, {1064, 264}, Facing::right},    {"Vantor", 2, {199, 1447}, Facing::right},
    {"Vantor", 0, {-42, 933}, Facing::left},      {"Dravic", 2, {209, 730}, Facing::down},
    {"Zorath", 2, kParkedPoint, Facing::down},    {"Sefira", 2, kParkedPoint, Facing::down},
    {"Velmire", 2, {400, 803}, Facing::left},     {"Pell", 1, {1496, 492}, Facing::down},
    {"Quellan", 2, {1301, 485}, Facing::right},   {"Dorrin", 1, {1348, 439}, Facing::down},
    {"Kalvoth", 0, {4063, 526}, Facing::down},    {"Varkul", 0, {3958, 804}, Facing::up},
    {"Varkul", 1, {3958, 804}, Facing::up},       {"Old Man", 0, {8890, -1754}, Facing::left},
    {"Old Lady", 0, {8793, -1801}, Facing::left}, {"Old Corvan", 0, {5728, -1913}, Facing::down},
};

TEST(NpcProgression, InitialTableKeepsEveryCountOfItsForm) {
  const ProgressionTable table = initial_progression();
  EXPECT_EQ(table.size(), 97u);

  std::vector<Stages> battles, trainer_battles;
  std::vector<std::size_t> slot_counts;
  std::vector<std::string> codes, trainer_codes, other_codes;
  // These two count slots, not people, so someone parked in two slots adds two.
  int parked = 0, parked_north = 0;
  std::set<std::string> parked_idle, champion_place;
  for (const auto& [key, entry] : table) {
    battles.push_back(entry.battle);
    codes.push_back(entry.dialogue);
    slot_counts.push_back(entry.positions.size());
    EXPECT_EQ(entry.battle_results, BattleTally{}) << key;
    EXPECT_GE(entry.positions.size(), 1u) << key;
    EXPECT_LE(entry.positions.size(), 3u) << key;
    for (const PositionSlot& slot : entry.positions) {
      parked += slot.point == kParkedPoint;
      parked_north += slot.point == kParkedNorthPoint;
    }
    // The empty check is needed because the size expectations above report a failure without
    // stopping the loop. Only people with battles are collected, so a parked person who never
    // fights stays out of the set.
    if (!entry.positions.empty() && is_parking(entry.positions[0].point) && !entry.battle.empty())
      parked_idle.insert(key);
    if (entry.positions.size() > 1 && entry.positions[1].point == kChampionPoint)
      champion_place.insert(key);
    if (on_trainer_list(key)) {
      trainer_battles.push_back(entry.battle);
      trainer_codes.push_back(entry.dialogue);
      // With a single slot every dialogue code falls back to index 0, so a trainer without a
      // second slot could never move to a battle place.
      EXPECT_GE(entry.positions.size(), 2u) << key << " is drawn for battles";
    } else {
      other_codes.push_back(entry.dialogue);
    }
  }

  // The counts add up to the 97 people of the table. The trainer forms below add up to 79, and the
  // 18 others are the 17 without battles and one person with stages 0 and 1.
  const std::map<Stages, int> battle_forms = {{{0, 1, 2}, 61}, {{2}, 10},   {{3}, 6},
                                              {{0, 1, 3}, 1},  {{0, 1}, 2}, {{}, 17}};
  EXPECT_EQ(histogram(battles), battle_forms);
  const std::map<Stages, int> trainer_forms = {
      {{0, 1, 2}, 61}, {{2}, 10}, {{3}, 6}, {{0, 1, 3}, 1}, {{0, 1}, 1}};
  EXPECT_EQ(histogram(trainer_battles), trainer_forms);
  EXPECT_EQ(histogram(slot_counts), (std::map<std::size_t, int>{{1, 11}, {2, 67}, {3, 19}}));
  EXPECT_EQ(parked, 23);
  EXPECT_EQ(parked_north, 3);
  // The code "-1" means absent, so 85 people have no standing place at the start and 12 do.
  EXPECT_EQ(histogram(codes), (std::map<std::string, int>{{"-1", 85}, {"0", 11}, {"1", 1}}));
  EXPECT_EQ(histogram(trainer_codes), (std::map<std::string, int>{{"-1", 78}, {"1", 1}}));
  EXPECT_EQ(histogram(other_codes), (std::map<std::string, int>{{"-1", 7}, {"0", 11}}));

  // Never seen idle: seven of the ten late trainers, the six champion candidates, the one who
  // also fights early, and the guests and story people whom events place themselves.
  int late_parked = 0;
  // Adds 1 for each person whose only stage is 2; the keys came from this table, so find can't
  // return null.
  for (const std::string& key : parked_idle) late_parked += table.find(key)->battle == Stages{2};
  EXPECT_EQ(late_parked, 7);
  const std::set<std::string> champions = {"Kestin", "Maelis",  "Velora", "Bastrel",
                                           "Tamsk",  "Orlesse", "Mordane"};
  EXPECT_EQ(champion_place, champions);
  for (const char* key : {"Kestin", "Maelis", "Velora", "Bastrel", "Tamsk", "Orlesse", "Avel"})
    EXPECT_TRUE(parked_idle.count(key)) << key;
  EXPECT_EQ(table.find("Avel")->battle, (Stages{0, 1, 3}));
  EXPECT_EQ(table.find("Hollic")->battle, (Stages{0, 1}));

  // The set drops repeated keys, so 79 counts distinct trainers.
  std::set<std::string> trainers(hub_trainer_keys().begin(), hub_trainer_keys().end());
  EXPECT_EQ(trainers.size(), 79u);
  for (const std::string& key : trainers) EXPECT_TRUE(table.contains(key)) << key;
}

TEST(NpcProgression, HoldsThePlacesStoryEventsRelyOn) {
  const ProgressionTable table = initial_progression();
  for (const StandPoint& want : kEventStandPoints) {
    const ProgressionEntry* entry = table.find(want.key);
    ASSERT_NE(entry, nullptr) << want.key;
    // This must stop the test, since the next check indexes the slot directly.
    ASSERT_GT(entry->positions.size(), want.slot) << want.key;
    EXPECT_EQ(entry->positions[want.slot], (PositionSlot{want.point, want.facing}))
        << want.key << " slot " << want.slot;
  }
  // Guests, grunts and the trio's brothers are placed by events alone.
  for (const char* key : {"Hazen", "VexilF", "VexilM", "Waylen", "Ruvo"})
    for (const PositionSlot& slot : table.find(key)->positions)
      EXPECT_TRUE(is_parking(slot.point)) << key;
  for (const char* key : {"Dorrin", "Mordane"})
    EXPECT_TRUE(is_parking(table.find(key)->positions[0].point)) << key;
}

// Two people who can be present together never share a tile; the champion's place serves the one
// champion of the final stage.
TEST(NpcProgression, NoTwoPeopleShareAStandingTile) {
  // Maps each tile centre to the first person found standing there. Snapping gives every point of
  // a tile the same centre, so the exact comparison of doubles used by the map is enough.
  std::map<std::pair<double, double>, std::string> owner;
  for (const auto& [key, entry] : initial_progression()) {
    for (const PositionSlot& slot : entry.positions) {
      if (is_parking(slot.point) || slot.point == kChampionPoint) continue;
      const rt::Vec2 tile = snap_to_tile(slot.point.vec());
      // emplace keeps the earlier owner when the tile is taken. One person may use a tile in
      // several slots: both of Varkul's slots at 3958, 804 snap to 3960, 792, and the second finds
      // his own key.
      const auto [it, fresh] = owner.emplace(std::pair{tile.x, tile.y}, key);
      EXPECT_TRUE(fresh || it->second == key)
          << key << " and " << it->second << " share the tile at " << tile.x << ", " << tile.y;
    }
  }
}

}  // namespace
}  // namespace game
