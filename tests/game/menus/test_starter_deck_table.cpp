#include "game/menus/starter_deck_table.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "game/state/colour_chart.h"
#include "game/state/progress_keys.h"
#include "game/state/species_catalogue.h"

namespace game {
namespace {

bool one_upper_case_word(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!std::isupper(static_cast<unsigned char>(c))) return false;
  return true;
}

TEST(StarterDeckTable, MeetsItsShapeNamesSpeciesAndPlaces) {
  const SpeciesCatalogue vslg;
  const auto rows = starter_deck_rows();
  const auto keys = deck_keys();
  ASSERT_EQ(rows.size(), 24u);
  ASSERT_EQ(keys.size(), rows.size());
  std::set<std::string_view> names;
  for (std::size_t p = 0; p < rows.size(); ++p) {
    const StarterDeckRow& row = rows[p];
    SCOPED_TRACE(std::string(row.key));
    // The persistent tables keep the same keys in the same order.
    EXPECT_EQ(row.key, keys[p]);
    EXPECT_TRUE(one_upper_case_word(row.name)) << row.name;
    EXPECT_TRUE(names.insert(row.name).second) << "name used twice: " << row.name;
    ASSERT_TRUE(vslg.contains(std::string(row.key)));
    ASSERT_TRUE(vslg.contains(std::string(row.second))) << row.second;
    // Two colours in every deck, and only first-stage units.
    const SpeciesRecord& lead = vslg.rix(std::string(row.key));
    const SpeciesRecord& second = vslg.rix(std::string(row.second));
    EXPECT_NE(lead.color, second.color);
    EXPECT_EQ(lead.rarity, 1);
    EXPECT_EQ(second.rarity, 1);
    for (int level : {row.lead_level, row.second_level}) {
      EXPECT_GE(level, 1);
      EXPECT_LE(level, 2);
    }
    EXPECT_NE(row.formation[0], row.formation[1]);
    for (int slot : row.formation) {
      EXPECT_GE(slot, 0);
      EXPECT_LT(slot, 6);
    }
    // The three open decks cost 1 BP; the last and the fourth of each row of eight are the
    // pricier ones.
    const bool pricier = p % 4 == 3;
    if (p < 3) {
      EXPECT_EQ(row.cost, 1);
    }
    if (pricier) {
      EXPECT_GE(row.cost, 5);
    } else {
      EXPECT_LE(row.cost, 3);
    }
  }
}

// The coin sheet's source names the creature frame of every coin: frame 2p + 1 shows the lead
// of deck p and 2p + 2 its partner, so the art follows the table.
TEST(StarterDeckTable, CoinSourceShowsEveryDecksTwoUnits) {
  const SpeciesCatalogue vslg;
  const auto assets = std::filesystem::path(__FILE__).parent_path() / "../../../assets";
  std::ifstream source(assets / "coins.txt");
  ASSERT_TRUE(source) << "assets/coins.txt";
  std::map<int, int> frames;
  std::string line;
  while (std::getline(source, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    int coin = 0, creature = 0;
    ASSERT_TRUE(words >> coin >> creature) << line;
    frames[coin] = creature;
  }
  const auto rows = starter_deck_rows();
  ASSERT_EQ(frames.size(), 2 * rows.size());
  for (std::size_t p = 0; p < rows.size(); ++p) {
    SCOPED_TRACE(std::string(rows[p].key));
    EXPECT_EQ(frames[2 * p + 1], vslg.rix(std::string(rows[p].key)).sprite);
    EXPECT_EQ(frames[2 * p + 2], vslg.rix(std::string(rows[p].second)).sprite);
  }
}

}  // namespace
}  // namespace game
