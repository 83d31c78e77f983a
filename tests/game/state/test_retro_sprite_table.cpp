#include "game/state/retro_sprite_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/hub/retro_rival.h"
#include "game/opponents/npc_teams.h"
#include "game/state/species_catalogue.h"

namespace game {
namespace {

const SpeciesCatalogue& species() {
  static const SpeciesCatalogue catalogue;
  return catalogue;
}

std::string shown_name(std::string_view key) {
  return species().rix(std::string(key)).name;
}

const TeamRow* old_champion(int stage) {
  for (const TeamRow& row : team_rows())
    if (row.key == "OldCorvan" && row.stage == stage) return &row;
  return nullptr;
}

// The handheld draws the old champion's three (his second unit first) and then the loan in box
// order, on frames 200 to 208, each once.
TEST(RetroSpriteTable, DrawsTheChampionsThreeAndTheLoanOnFramesTwoHundredToTwoHundredEight) {
  const auto table = retro_sprite_table();
  ASSERT_EQ(table.size(), 9u);
  std::vector<std::string> expected;
  const TeamRow* champion = old_champion(0);
  ASSERT_NE(champion, nullptr);
  for (std::size_t slot : {1, 0, 2}) expected.push_back(shown_name(champion->slots[slot].species));
  for (const LoanedUnit& loan : retro_loaned_team()) expected.push_back(shown_name(loan.species));
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].shown_name, expected[i]) << i;
    EXPECT_EQ(table[i].frame, 200 + static_cast<int>(i));
    EXPECT_EQ(retro_frame(table[i].shown_name), table[i].frame);
  }
  EXPECT_EQ(retro_frame(shown_name("pirra")), -1);
}

TEST(RetroSpriteTable, AUnitShowsItsRetroFrameOnlyWhileTheHandheldIsOn) {
  const struct {
    const char* species;
    bool kqv;
    bool retro;
  } cases[] = {{"kindlewolf", true, true}, {"kindlewolf", false, false}, {"pirra", true, false}};
  for (const auto& c : cases) {
    const SpeciesRecord& record = species().rix(c.species);
    EXPECT_EQ(shown_frame(record, c.kqv), c.retro ? retro_frame(record.name) : record.sprite)
        << c.species << (c.kqv ? " on" : " off");
  }
}

// The champion fields the same front row of three at every stage the challenge can come.
TEST(RetroSpriteTable, TheOldChampionFieldsOneFrontRowOfThreeAtStagesZeroToTwo) {
  for (int stage = 0; stage <= 2; ++stage) {
    const TeamRow* row = old_champion(stage);
    ASSERT_NE(row, nullptr) << stage;
    for (std::size_t slot = 0; slot < 6; ++slot) {
      EXPECT_EQ(row->slots[slot].species.empty(), slot >= 3) << stage << " slot " << slot;
      EXPECT_EQ(row->slots[slot].species, old_champion(0)->slots[slot].species);
    }
  }
}

// Six units of six species, levels 7 to 9, three of them placed: front left, front middle and
// back right.
TEST(RetroSpriteTable, TheLoanIsSixDifferentYoungUnitsWithThreeInTheParty) {
  const auto loan = retro_loaned_team();
  ASSERT_EQ(loan.size(), 6u);
  std::set<std::string_view> kinds;
  std::vector<int> slots;
  for (const LoanedUnit& unit : loan) {
    EXPECT_NE(species().find(unit.species), nullptr) << unit.species;
    kinds.insert(unit.species);
    EXPECT_GE(unit.level, 7);
    EXPECT_LE(unit.level, 9);
    if (unit.party_slot >= 0) slots.push_back(unit.party_slot);
  }
  EXPECT_EQ(kinds.size(), 6u);
  EXPECT_EQ(slots, (std::vector<int>{0, 1, 5}));
}

}  // namespace
}  // namespace game
