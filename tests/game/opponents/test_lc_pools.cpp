/*
 * Checks the table of selectable characters against its expected layout, prices, badges, colours,
 * starters and species pools. grid() lays the records out twelve to a row in table order and gives
 * each cell a role from a fixed map; characters() drops the blanks, and most tests tally its cells
 * into histograms. Position decides the role, so a record added or moved shifts the roles of the
 * cells after it and fails several tests at once. The last test checks that a Game holds the same
 * table and has unlock and clear entries for exactly these characters.
 */
#include "game/opponents/lc_pools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "game/state/progress_keys.h"
#include "game/state/species_catalogue.h"
#include "runtime/core/scene_tree.h"
#include "runtime/platform/platform.h"
#include "runtime/random/random.h"
#include "support/histogram.h"

namespace game {
namespace {

using test::histogram;

// Built on first use and kept until the program ends, so the record pointers stored in Cell stay
// valid across tests.
const LcPools& pools() {
  static const LcPools table;
  return table;
}

const SpeciesCatalogue& vslg() {
  static const SpeciesCatalogue catalogue;
  return catalogue;
}

// What stands in each cell of the select grid, row by row: G gym leader, E elite trainer,
// C champion, T other trainer, R rival, H hidden guest, P professor, V villain leader, . blank.
constexpr std::string_view kGridRoles[] = {"GGGGGGGGEEEC", "GGGGGGGGETT.", "GGGGGGGEEEC.",
                                           "GGGGGEC.....", "GGGGGGGGC..C", "RRRRRRRRRRRR",
                                           "TTTTTTT..HHH", "PPPPPP.VVVVV", "."};

// Rows and columns count from 1, to match the row numbers written in the expectations.
struct Cell {
  std::string key;
  int row;  // 1 to 9
  int column;
  char role;
  const LcCharacterData* data;
};

// The grid cells in table order; the Kalvoth Mode record has none.
std::vector<Cell> grid() {
  std::vector<Cell> cells;
  for (const auto& [key, data] : pools()) {
    // Left out before counting, so the blank that follows it takes index 96: row 96 / 12 + 1 = 9,
    // column 96 % 12 + 1 = 1.
    if (key == LcPools::kKalvothKey) continue;
    const int index = static_cast<int>(cells.size());
    const int row = index / 12 + 1, column = index % 12 + 1;
    // The row is capped so that a table grown too long still reads inside the map. A cell beyond
    // the end of its row's text gets '?', which the layout test rejects.
    const std::string_view roles = kGridRoles[std::min(row, 9) - 1];
    const char role = column <= static_cast<int>(roles.size()) ? roles[column - 1] : '?';
    cells.push_back({key, row, column, role, &data});
  }
  return cells;
}

// Leaves 84 of the 97 cells, the total that the per-character histograms below add up to.
std::vector<Cell> characters() {
  std::vector<Cell> out;
  for (const Cell& cell : grid())
    if (cell.role != '.') out.push_back(cell);
  return out;
}

// True if one or more letters are upper case. The lambda takes unsigned char because std::isupper
// is undefined for negative values.
bool is_upper(const std::string& key) {
  return std::any_of(key.begin(), key.end(), [](unsigned char c) { return std::isupper(c); });
}

// The key written most often in a pool, with its count.
std::pair<std::string, int> most_repeated(const std::vector<std::string>& pool) {
  // The strict comparison keeps the first of several equally frequent keys, and an empty pool
  // gives "" with 0.
  std::pair<std::string, int> best{"", 0};
  for (const auto& [key, n] : histogram(pool))
    if (n > best.second) best = {key, n};
  return best;
}

TEST(LcPools, KeysKindsAndGridOrder) {
  // 84 characters, 13 blanks and the Kalvoth record.
  ASSERT_EQ(pools().size(), 98u);
  std::vector<std::string> named, blanks;
  for (const auto& [key, data] : pools()) {
    if (LcPools::is_blank(key)) {
      blanks.push_back(key);
    } else if (key != LcPools::kKalvothKey) {
      named.push_back(key);
    }
  }
  // Order counts as well as content: the named records must follow the sequence of the progress
  // keys.
  const auto expected_names = lc_character_keys();
  EXPECT_EQ(named, std::vector<std::string>(expected_names.begin(), expected_names.end()));
  EXPECT_EQ(blanks, (std::vector<std::string>{"*2", "*4", "*33", "*5", "*6", "*7", "*8", "*9",
                                              "*10", "*15", "*20", "*29", "*35"}));
  // Counted from 0, so this is the last record but one, with the blank "*35" behind it.
  EXPECT_EQ(pools().pools.key_at(96), "Kalvoth");

  const std::vector<Cell> cells = grid();
  ASSERT_EQ(cells.size(), 97u);
  for (const Cell& cell : cells) {
    // Stops here because a cell without a role means the grid map no longer fits the table.
    ASSERT_NE(cell.role, '?') << cell.key;
    EXPECT_EQ(LcPools::is_blank(cell.key), cell.role == '.')
        << cell.key << " at row " << cell.row << ", column " << cell.column;
  }
  EXPECT_EQ(cells.back().key, "*35");
  for (const char* hidden : {"Hazen", "Mordane", "Varkul"}) {
    const auto it = std::find_if(cells.begin(), cells.end(),
                                 [&](const Cell& cell) { return cell.key == hidden; });
    ASSERT_NE(it, cells.end()) << hidden;
    EXPECT_EQ(it->role, 'H') << hidden;
  }
}

// A lone "*" is enough to be blank, while an empty key or a '*' further along is not.
TEST(LcPools, BlankKeysAreToldByTheirFirstCharacter) {
  for (std::string_view key : {"*2", "*35", "*", "*anything"}) EXPECT_TRUE(LcPools::is_blank(key));
  for (std::string_view key : {"", "Kalvoth", "Garrow", "a*"}) EXPECT_FALSE(LcPools::is_blank(key));
}

TEST(LcPools, UnknownKeyIsADataFault) {
  EXPECT_FALSE(pools().contains("Nobody"));
  EXPECT_EQ(pools().find("Nobody"), nullptr);
  // Caught by hand because the message is inspected too: it must name the missing key, so that a
  // data fault can be traced.
  try {
    pools().at("Nobody");
    FAIL() << "at accepted a key without a record";
  } catch (const std::out_of_range& fault) {
    EXPECT_NE(std::string(fault.what()).find("Nobody"), std::string::npos);
  }
  // Compares addresses: both lookups must lead to the same record and not to copies.
  EXPECT_EQ(&pools().at("Garrow"), pools().find("Garrow"));
}

TEST(LcPools, RecordsOutsideTheCharactersAreInert) {
  for (const auto& [key, data] : pools()) {
    // Lets through the 13 blanks and Kalvoth, which differ in that Kalvoth has a pool.
    if (!LcPools::is_blank(key) && key != LcPools::kKalvothKey) continue;
    EXPECT_TRUE(data.starters.empty()) << key;
    EXPECT_EQ(data.badge, 0) << key;
    EXPECT_EQ(data.color, "#ffffff") << key;
    if (LcPools::is_blank(key)) {
      EXPECT_TRUE(data.pool.empty()) << key;
      EXPECT_TRUE(data.cost == 3 || data.cost == 8) << key;
    }
  }
  const LcCharacterData& kalvoth = pools().at("Kalvoth");
  EXPECT_EQ(kalvoth.cost, 8);
  // One key written six times, so whatever is drawn from this pool is the same species.
  EXPECT_EQ(kalvoth.pool, std::vector<std::string>(6, "kalvoth"));
  EXPECT_EQ(vslg().rix("kalvoth").name, "Kalvoth");
}

TEST(LcPools, StartersAndTheirLevels) {
  std::vector<int> counts, levels;
  std::multiset<std::string> three, one;
  int upper = 0;
  for (const Cell& c : characters()) {
    const auto& starters = c.data->starters;
    counts.push_back(static_cast<int>(starters.size()));
    // Role and row in one label, such as "P8" for a professor in row 8. Multisets are used because
    // several characters share a label.
    const std::string who = std::string(1, c.role) + std::to_string(c.row);
    if (starters.size() == 3) three.insert(who);
    if (starters.size() == 1) one.insert(who);
    for (const LcStarter& s : starters) {
      levels.push_back(s.level);
      EXPECT_TRUE(vslg().contains(s.species)) << c.key << ": " << s.species;
      upper += is_upper(s.species);
    }
  }
  // 3 x 1 + 72 x 2 + 9 x 3 = 174 starters, which is also the sum of the level counts, 104 + 67 +
  // 3.
  EXPECT_EQ(histogram(counts), (std::map<int, int>{{1, 3}, {2, 72}, {3, 9}}));
  EXPECT_EQ(histogram(levels), (std::map<int, int>{{1, 104}, {2, 67}, {4, 3}}));
  // Exactly one starter key in the whole table contains an upper-case letter, and it has to be
  // matched as written.
  EXPECT_EQ(upper, 1);
  // The six professors, a gym leader (rows 1 to 5), a trainer of row 7 and a hidden guest.
  ASSERT_EQ(three.count("P8"), 6u);
  // Together with the six professors and the gym leader counted below, these make up the nine
  // characters with three starters.
  EXPECT_EQ(three.count("T7"), 1u);
  EXPECT_EQ(three.count("H7"), 1u);
  EXPECT_EQ(std::count_if(three.begin(), three.end(),
                          [](const std::string& who) { return who[0] == 'G'; }),
            1);
  EXPECT_EQ(one.count("H7"), 2u);
  EXPECT_EQ(
      std::count_if(one.begin(), one.end(), [](const std::string& who) { return who[0] == 'G'; }),
      1);
}

TEST(LcPools, CostsFollowTheGrid) {
  // Prices allowed for each kind of character in each row.
  const std::map<std::pair<int, char>, std::set<int>> allowed = {
      {{1, 'G'}, {3, 5}},       {{1, 'E'}, {6}}, {{1, 'C'}, {9}},
      {{2, 'G'}, {2, 3, 4, 5}}, {{2, 'E'}, {6}}, {{2, 'T'}, {5, 6}},
      {{3, 'G'}, {2, 3, 4, 5}}, {{3, 'E'}, {6}}, {{3, 'C'}, {9}},
      {{4, 'G'}, {2, 3}},       {{4, 'E'}, {3}}, {{4, 'C'}, {16}},
      {{5, 'G'}, {2, 3, 4, 5}}, {{5, 'C'}, {9}}, {{6, 'R'}, {8}},
      {{7, 'T'}, {8, 20}},      {{7, 'H'}, {8}}, {{8, 'P'}, {12}},
      {{8, 'V'}, {6}}};
  std::vector<int> costs, home_gyms, row2_trainers;
  int row7_twenty = 0;
  for (const Cell& c : characters()) {
    const int cost = c.data->cost;
    costs.push_back(cost);
    const auto it = allowed.find({c.row, c.role});
    // Stops because the iterator is read next; a role in a row without listed prices is a fault in
    // itself.
    ASSERT_NE(it, allowed.end()) << c.key;
    EXPECT_TRUE(it->second.count(cost)) << c.key << " costs " << cost;
    if (c.row == 1 && c.role == 'G') home_gyms.push_back(cost);
    if (c.row == 2 && c.role == 'T') row2_trainers.push_back(cost);
    // The price list allows 20 for any trainer of row 7, so the count is what keeps it to a single
    // one.
    row7_twenty += c.row == 7 && cost == 20;
  }
  // In grid order, so the dearer leader must be the last of the eight.
  EXPECT_EQ(home_gyms, (std::vector<int>{3, 3, 3, 3, 3, 3, 3, 5}));
  EXPECT_EQ(histogram(row2_trainers), (std::map<int, int>{{5, 1}, {6, 1}}));
  EXPECT_EQ(row7_twenty, 1);
  EXPECT_EQ(histogram(costs),
            (std::map<int, int>{
                {2, 9}, {3, 22}, {5, 7}, {6, 13}, {8, 21}, {9, 4}, {12, 6}, {16, 1}, {20, 1}}));
}

TEST(LcPools, OnlyGymLeadersCarryBadges) {
  std::vector<int> frames;
  int bare_gym_leaders = 0;
  for (const Cell& c : characters()) {
    if (c.role != 'G') {
      EXPECT_EQ(c.data->badge, 0) << c.key;
    } else if (c.data->badge == 0) {
      ++bare_gym_leaders;
    } else {
      frames.push_back(c.data->badge);
    }
  }
  // 35 badges and this one without make up the 36 gym leaders of rows 1 to 5.
  EXPECT_EQ(bare_gym_leaders, 1);
  std::set<int> expected;
  for (int f = 1; f <= 41; ++f) expected.insert(f);
  // 41 frames less these six leave 35, the number of badges found. Equal size and equal sets
  // together mean that no frame is used twice.
  for (int unused : {15, 23, 27, 28, 30, 39}) expected.erase(unused);
  ASSERT_EQ(frames.size(), 35u);
  EXPECT_EQ(std::set<int>(frames.begin(), frames.end()), expected);
}

// A colour is written either as '#' with six digits or as eight digits without '#', the last two
// being the alpha. The second form must end in "ff", and both must give an alpha of 1.
TEST(LcPools, ColoursInBothNotationsAreOpaque) {
  const auto is_hex = [](std::string_view digits) {
    return std::all_of(digits.begin(), digits.end(),
                       [](unsigned char c) { return std::isxdigit(c); });
  };
  std::vector<std::string> hashed;
  int eight_digit = 0;
  for (const auto& [key, data] : pools()) {
    const std::string& text = data.color;
    if (!text.empty() && text.front() == '#') {
      EXPECT_TRUE(text.size() == 7 && is_hex(text.substr(1))) << key << ": " << text;
      hashed.push_back(key);
    } else {
      EXPECT_TRUE(text.size() == 8 && is_hex(text) && text.substr(6) == "ff")
          << key << ": " << text;
      ++eight_digit;
    }
    EXPECT_EQ(data.tint().a, 1.0f) << key;
  }
  // With the 15 of the other form this accounts for all 98 records.
  EXPECT_EQ(eight_digit, 83);
  ASSERT_EQ(hashed.size(), 15u);
  // Among the characters Garrow alone uses the '#' form. The loop allows nothing after him but
  // blanks and Kalvoth.
  EXPECT_EQ(hashed.front(), "Garrow");
  for (std::size_t i = 1; i < hashed.size(); ++i) {
    EXPECT_TRUE(LcPools::is_blank(hashed[i]) || hashed[i] == "Kalvoth") << hashed[i];
  }

  // Both notations read as the same colour.
  LcCharacterData short_form, long_form;
  short_form.color = "#3a7bf0";
  long_form.color = "3a7bf0ff";
  EXPECT_EQ(short_form.tint(), long_form.tint());
  EXPECT_EQ(short_form.tint(), rt::Color::rgba8(0x3a, 0x7b, 0xf0));
  EXPECT_EQ(pools().at("*2").tint(), rt::Color(1, 1, 1, 1));
}

TEST(LcPools, PoolSizesAndRarities) {
  std::vector<int> sizes, rarities;
  int variants = 0;
  for (const Cell& c : characters()) {
    const auto& pool = c.data->pool;
    sizes.push_back(static_cast<int>(pool.size()));
    // Six is the least a shop needs, and the three smallest pools have exactly that.
    EXPECT_GE(pool.size(), 6u) << c.key << " cannot fill the shop";
    for (const std::string& key : pool) {
      ASSERT_TRUE(vslg().contains(key)) << c.key << ": " << key;
      rarities.push_back(vslg().rix(key).rarity);
      // A single pool key starts with '*'. It is exempt from the lower-case rule that the other
      // pool keys must meet.
      if (key.front() == '*') {
        ++variants;
      } else {
        EXPECT_FALSE(is_upper(key)) << c.key << ": " << key;
      }
    }
  }
  // These sizes add up to 883 keys, the same total as the rarity counts below.
  EXPECT_EQ(
      histogram(sizes),
      (std::map<int, int>{
          {6, 3}, {8, 2}, {9, 25}, {10, 15}, {11, 12}, {12, 14}, {13, 10}, {14, 1}, {15, 2}}));
  EXPECT_EQ(histogram(rarities),
            (std::map<int, int>{{1, 551}, {2, 267}, {3, 36}, {4, 28}, {5, 1}}));
  EXPECT_EQ(variants, 1);
}

TEST(LcPools, RepeatedKeysAndStartersOutsideThePool) {
  int other_repeaters = 0, starters_in_pool = 0;
  for (const Cell& c : characters()) {
    const auto& pool = c.data->pool;
    const auto counts = histogram(pool);
    // Counts the different keys that are repeated, not their copies: a pool of a, a, a, b gives 1.
    const int repeated = static_cast<int>(std::count_if(
        counts.begin(), counts.end(), [](const auto& entry) { return entry.second > 1; }));
    if (c.role == 'H') {
      // Six keys, one written four or six times: the shop always offers all of them.
      EXPECT_EQ(pool.size(), 6u) << c.key;
      EXPECT_EQ(repeated, 1) << c.key;
      // With six places, four copies leave room for two other keys written once, and six copies
      // leave none.
      const int n = most_repeated(pool).second;
      EXPECT_TRUE(n == 4 || n == 6) << c.key << " repeats a key " << n << " times";
    } else if (repeated > 0) {
      ++other_repeaters;
      EXPECT_EQ(repeated, 1) << c.key;
    }
    // Starters are normally not sold in their owner's own pool; of all 174 just one is.
    for (const LcStarter& s : c.data->starters)
      starters_in_pool += std::find(pool.begin(), pool.end(), s.species) != pool.end();
  }
  EXPECT_EQ(other_repeaters, 1);
  EXPECT_EQ(starters_in_pool, 1);
}

TEST(LcPools, TheGameHoldsTheTableForEveryUnlockEntry) {
  // Declared before the Game, which is built from them, so they are destroyed after it.
  rt::Platform platform;
  rt::SceneTree tree;
  rt::RandomService random(1);
  const Game game(tree, random, platform);
  EXPECT_EQ(game.LC_pools.pools, pools().pools);

  std::set<std::string> named;
  for (const Cell& c : characters()) named.insert(c.key);
  // Sets are compared, so the order of the entries is free. The blanks and Kalvoth must have no
  // entry, and no character may be without one.
  const auto unlocked = game.globals.LC_unlocked.keys();
  const auto cleared = game.globals.LC_cleared.keys();
  EXPECT_EQ(std::set<std::string>(unlocked.begin(), unlocked.end()), named);
  EXPECT_EQ(std::set<std::string>(cleared.begin(), cleared.end()), named);
}

}  // namespace
}  // namespace game
