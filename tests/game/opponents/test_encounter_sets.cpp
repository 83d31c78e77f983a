/*
 * Holds the encounter table to its known figures, then checks that its entries work in play and
 * that each EncounterSets node shuffles a copy of its own. Party slots hold variants, so small
 * helpers pull out the species entries and turn whole parties into text, which is how orders are
 * compared. The table test only counts and looks species up, while the fixture tests build units
 * through the game's factory, field two parties in a battle and create nodes in the scene tree.
 */
#include "game/opponents/encounter_sets.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/game.h"
#include "support/battle_fixture.h"

namespace game::test {
namespace {

// Used for the expected figures and for the ones counted from the table. The maps are compared
// whole, so a level or rarity that should not occur fails as surely as a wrong count.
struct SetFigures {
  std::size_t parties;
  std::map<int, int> units_per_party;  // units -> parties
  std::map<int, int> levels;           // level -> units
  std::map<int, int> rarities;         // rarity -> units
};

// Indexed by set number. The rows of a set must agree with each other: set 0 has 2 parties of one
// unit, 50 of two and 4 of three, which makes 114 units, and its levels (75 + 38 + 1) and rarities
// (106 + 7 + 1) add up to 114 too.
const SetFigures kFigures[4] = {
    {56, {{1, 2}, {2, 50}, {3, 4}}, {{1, 75}, {2, 38}, {3, 1}}, {{1, 106}, {2, 7}, {3, 1}}},
    {68,
     {{2, 8}, {3, 60}},
     {{1, 3}, {2, 35}, {3, 111}, {4, 34}, {5, 13}},
     {{1, 98}, {2, 96}, {3, 2}}},
    {47,
     {{2, 1}, {3, 46}},
     {{4, 4}, {5, 6}, {6, 100}, {7, 20}, {8, 7}, {9, 1}, {10, 2}},
     {{1, 10}, {2, 63}, {3, 67}}},
    {14, {{3, 14}}, {{8, 28}, {9, 14}}, {{2, 2}, {3, 26}, {4, 14}}},
};

// Null for a slot that holds no species entry, which is how callers skip empty places.
const SpeciesEntry* entry_at(const TeamSpec& party, std::size_t slot) {
  return std::get_if<SpeciesEntry>(&party[slot]);
}

// The pointers lead into the party passed in, so it must outlive the result. Slot numbers are lost
// here; callers that need them loop over entry_at.
std::vector<const SpeciesEntry*> entries_of(const TeamSpec& party) {
  std::vector<const SpeciesEntry*> out;
  for (std::size_t i = 0; i < party.size(); ++i)
    if (const SpeciesEntry* entry = entry_at(party, i)) out.push_back(entry);
  return out;
}

// An entry's params by unit-factory key.
std::map<std::string, double> param_values(const UnitParams& p) {
  // Whole-number params are widened to double so that they can share one map with the rest. A
  // param missing here goes unseen by both describe and the table test.
  return {{"slot1", p.slot1},
          {"slot2", p.slot2},
          {"slot3", p.slot3},
          {"bonus_ap", p.bonus_ap},
          {"bonus_pp", p.bonus_pp},
          {"bonus_health", p.bonus_health},
          {"bonus_power", p.bonus_power},
          {"bonus_speed", p.bonus_speed},
          {"exp", p.exp}};
}

// A party as text, slot for slot, params included: parties compare by it.
std::string describe(const TeamSpec& party) {
  std::string out;
  for (std::size_t i = 0; i < party.size(); ++i) {
    // The slot number is written even when the slot is empty, as in "1:;", so the same units
    // standing in different places give different texts.
    out += std::to_string(i) + ":";
    if (const SpeciesEntry* e = entry_at(party, i)) {
      out += e->species + "," + std::to_string(e->level);
      for (const auto& [key, value] : param_values(e->params)) out += "," + std::to_string(value);
    }
    out += ";";
  }
  return out;
}

// One text per party in the set's order, so comparing two results compares both content and order.
std::vector<std::string> describe(const EncounterSet& set) {
  std::vector<std::string> out;
  for (const TeamSpec& party : set) out.push_back(describe(party));
  return out;
}

// The party of set 2 that holds the level-10 units.
const TeamSpec& level_ten_party() {
  // Returns at the first match. The table test makes sure that there is a single such party and
  // that it holds both units.
  for (const TeamSpec& party : encounter_table()[2])
    for (const SpeciesEntry* e : entries_of(party))
      if (e->level == 10) return party;
  throw std::logic_error("no level-10 party");
}

// Walks the table once, gathering per-set figures that are compared after each set and overall
// totals that are compared at the end.
TEST(EncounterTable, MeetsEveryCountAndDistribution) {
  const SpeciesCatalogue vslg;
  const EncounterTable& table = encounter_table();
  std::set<std::string> species;
  std::size_t units = 0;
  int parties_repeating = 0, with_params = 0;
  std::vector<std::pair<int, int>> level_ten;  // (set, units of level 10) per party holding any
  std::map<std::string, std::set<double>> carried;  // param key -> non-zero values
  for (std::size_t s = 0; s < table.size(); ++s) {
    const SetFigures& want = kFigures[s];
    EXPECT_EQ(table[s].size(), want.parties) << "set " << s;
    SetFigures got{table[s].size(), {}, {}, {}};
    for (const TeamSpec& party : table[s]) {
      const std::string where = "set " + std::to_string(s) + " " + describe(party);
      for (const UnitSpec& slot : party) {
        EXPECT_TRUE(std::holds_alternative<std::monostate>(slot) ||
                    std::holds_alternative<SpeciesEntry>(slot))
            << where;
      }
      // At least one of the first three slots must be filled, so an entirely empty party fails
      // here with its place named.
      EXPECT_TRUE(entry_at(party, 0) || entry_at(party, 1) || entry_at(party, 2)) << where;
      const auto in_party = entries_of(party);
      // operator[] starts a new count at 0, so sizes need no preparation.
      ++got.units_per_party[static_cast<int>(in_party.size())];
      std::set<std::string> party_species;
      int tens = 0;
      for (const SpeciesEntry* e : in_party) {
        ++units;
        species.insert(e->species);
        party_species.insert(e->species);
        ++got.levels[e->level];
        tens += e->level == 10;
        const SpeciesRecord* record = vslg.find(e->species);
        // Must stop the test, since the record is read below.
        ASSERT_NE(record, nullptr) << e->species;
        // Keys starting with '*' and species barred from boosters may not turn up in an encounter.
        EXPECT_FALSE(e->species.front() == '*' || vslg.is_booster_excluded(e->species))
            << e->species << " is not an ordinary species";
        ++got.rarities[record->rarity];
        bool carries = false;
        for (const auto& [key, value] : param_values(e->params)) {
          // Zero counts as not set. A unit is added to with_params once, however many of its
          // params are non-zero.
          if (value == 0) continue;
          carried[key].insert(value);
          carries = true;
        }
        with_params += carries;
      }
      // Adds one for a party in which some species occurs twice, as the set then has fewer members
      // than the party has units.
      parties_repeating += party_species.size() < in_party.size();
      if (tens > 0) level_ten.emplace_back(static_cast<int>(s), tens);
    }
    EXPECT_EQ(got.units_per_party, want.units_per_party) << "set " << s;
    EXPECT_EQ(got.levels, want.levels) << "set " << s;
    EXPECT_EQ(got.rarities, want.rarities) << "set " << s;
  }
  // The four sets hold 114, 196, 140 and 42 units.
  EXPECT_EQ(units, 492u);
  EXPECT_EQ(species.size(), 338u);
  EXPECT_EQ(parties_repeating, 6);
  // One pair per party: {2, 2} alone means a single party, in set 2, with two level-10 units.
  EXPECT_EQ(level_ten, (std::vector<std::pair<int, int>>{{2, 2}}));

  EXPECT_EQ(with_params, 36);
  // count is used because operator[] would create the keys being tested for.
  EXPECT_EQ(carried.count("bonus_speed") + carried.count("exp"), 0u);
  const std::map<std::string, std::pair<double, double>> ranges = {
      {"bonus_ap", {-2, 3}}, {"bonus_pp", {-1, 2}}, {"bonus_power", {-12, 15}},
      {"slot1", {1, 1}},     {"slot2", {1, 1}},     {"slot3", {1, 2}}};
  for (const auto& [key, range] : ranges) {
    // Must stop on a missing key: operator[] would add an empty set, whose begin() cannot be read.
    ASSERT_TRUE(carried.count(key)) << key;
    // The set is sorted, so its ends are the smallest and largest non-zero values in use.
    EXPECT_EQ(*carried[key].begin(), range.first) << key;
    EXPECT_EQ(*carried[key].rbegin(), range.second) << key;
  }
  // Exactly these two values occur, so the full set is compared and not just its ends.
  EXPECT_EQ(carried["bonus_health"], (std::set<double>{-10, 20}));
}

class EncounterEntryTest : public BattleTest {};

// A species key or param that the factory cannot take shows up here and not in the middle of a
// battle.
TEST_F(EncounterEntryTest, EveryEntryBuildsThroughTheFactory) {
  for (const EncounterSet& set : encounter_table()) {
    for (const TeamSpec& party : set) {
      for (const SpeciesEntry* e : entries_of(party)) {
        const Unit unit = globals.generate_vesling(e->species, e->level, e->params);
        ASSERT_TRUE(unit) << e->species;
        const UnitParams& p = e->params;
        EXPECT_EQ(unit->rix, game.vslg.rix(e->species));
        EXPECT_EQ(unit->lv, e->level) << e->species;
        // Compared as one list so that a failure prints all seven values. bonus_speed and exp are
        // left out; the table test already requires them to be zero throughout.
        EXPECT_EQ(
            std::vector<int>({unit->bonus_ap, unit->bonus_pp, unit->bonus_health, unit->bonus_power,
                              unit->slot1_selected, unit->slot2_selected, unit->slot3_selected}),
            std::vector<int>(
                {p.bonus_ap, p.bonus_pp, p.bonus_health, p.bonus_power, p.slot1, p.slot2, p.slot3}))
            << e->species;
      }
    }
  }
}

// The title's battle: no level bonus, so the level-10 units fight at the top level 9 while
// their records keep 10; a switched-off second move slot fights with "struggle".
TEST_F(EncounterEntryTest, LevelTenUnitsFightAtNineAndASwitchedOffSlotStruggles) {
  // The slot index is kept along with the party, because the unit has to be found again on the
  // field.
  const TeamSpec* switched_off = nullptr;
  std::size_t switched_slot = 0;
  for (const TeamSpec& party : encounter_table()[2])
    for (std::size_t i = 0; i < party.size(); ++i)
      if (const SpeciesEntry* e = entry_at(party, i); e && e->params.slot3 == 2) {
        switched_off = &party;
        switched_slot = i;
      }
  ASSERT_NE(switched_off, nullptr);
  const TeamSpec& tens = level_ten_party();
  // The party with the switched-off slot takes side 1 and the level-10 party side 2. Positions on
  // the field count from 1, hence the + 1 in the lookups below.
  field(*switched_off, tens);

  UnitScene* struggler = at(1, static_cast<int>(switched_slot) + 1);
  ASSERT_NE(struggler, nullptr);
  EXPECT_EQ(struggler->atk2, "struggle");
  // Counted so that the loop cannot pass without having checked both units.
  int fought_at_nine = 0;
  for (std::size_t i = 0; i < tens.size(); ++i) {
    const SpeciesEntry* e = entry_at(tens, i);
    if (!e || e->level != 10) continue;
    UnitScene* unit = at(2, static_cast<int>(i) + 1);
    ASSERT_NE(unit, nullptr);
    // The cap applies to the fighting scene, while the record behind it keeps its level.
    EXPECT_EQ(unit->level, 9);
    EXPECT_EQ(unit->unit_dict->lv, 10);
    ++fought_at_nine;
  }
  EXPECT_EQ(fought_at_nine, 2);
}

class EncounterSetsTest : public BattleTest {
 protected:
  // Each call adds a separate node under the tree's root, so one test can hold several side by
  // side.
  EncounterSets& make_node() { return *tree.root()->make_child<EncounterSets>(); }
};

TEST_F(EncounterSetsTest, ShuffleReordersOneSetAndLeavesTheOthersAlone) {
  EncounterSets& node = make_node();
  EXPECT_EQ(node.name(), "Encounters");
  for (int s = 0; s < 4; ++s) {
    // A copy taken right before each shuffle. Sets shuffled in earlier rounds are no longer in
    // written order, so comparing with the table would not do.
    const EncounterTable before = node.dict;
    node.shuffle(s);
    for (int other = 0; other < 4; ++other) {
      const auto now = describe(node.dict[other]);
      const auto then = describe(before[other]);
      if (other != s) {
        EXPECT_EQ(now, then) << "set " << other << " moved by shuffling set " << s;
        continue;
      }
      // Relies on the draw giving a different order. Set 3 is the smallest with 14 parties, so an
      // unchanged result is extremely unlikely.
      EXPECT_NE(now, then) << "set " << s << " kept its order";
      // A multiset also keeps the number of equal parties, so one lost and another doubled would
      // be noticed.
      EXPECT_EQ(std::multiset<std::string>(now.begin(), now.end()),
                std::multiset<std::string>(then.begin(), then.end()))
          << "set " << s << " is not a reordering";
    }
  }
  EXPECT_EQ(describe(node.party(2, 1)), describe(node.dict[2][1]));
}

// Each scene's node starts from the written order, and its shuffle is its own: a second visit
// draws a different order, and the first node's order is not disturbed by it.
TEST_F(EncounterSetsTest, EachNodeStartsInWrittenOrderAndShufflesIndependently) {
  const auto written = describe(encounter_table()[2]);
  EncounterSets& first = make_node();
  first.shuffle(2);
  const auto first_order = describe(first.dict[2]);
  // Created after the first node was shuffled, so a shuffle that reached the shared table would
  // show in its starting order.
  EncounterSets& second = make_node();
  EXPECT_EQ(describe(second.dict[2]), written);
  second.shuffle(2);
  EXPECT_NE(describe(second.dict[2]), first_order);
  EXPECT_EQ(describe(first.dict[2]), first_order);
  EXPECT_EQ(describe(encounter_table()[2]), written);
}

TEST_F(EncounterSetsTest, ReadsOutsideTheTableThrow) {
  EncounterSets& node = make_node();
  // Set 3 has 14 parties, so 13 is the last valid index and 14 the first that throws. Sets run
  // from 0 to 3, and negative numbers are refused for sets and parties alike.
  EXPECT_NO_THROW(node.party(3, 13));
  EXPECT_THROW(node.party(3, 14), std::out_of_range);
  EXPECT_THROW(node.party(0, -1), std::out_of_range);
  EXPECT_THROW(node.party(4, 0), std::out_of_range);
  EXPECT_THROW(node.shuffle(-1), std::out_of_range);
}

}  // namespace
}  // namespace game::test
