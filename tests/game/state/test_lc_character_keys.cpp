/*
 * Pins the list of playable character keys and the defaults built from it. The list must hold 84
 * distinct, capitalised names with Garrow first, and both per-character tables in the globals must
 * use the same keys in the same order.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "game/state/progress_keys.h"
#include "state_fixture.h"

namespace game {
namespace {

// Characters the hub, its events and the save name as playable characters.
const char* const kNamedCharacters[] = {
    "Garrow",  "Caelin",  "Vantor", "Lunette", "Fennick", "Velmire", "Zorath", "Quellan",
    "Sabelle", "Belisse", "Vessa",  "Corvan",  "Dravic",  "Oriane",  "Pimlo",  "Orsik",
    "Sefira",  "Fennra",  "Kestin", "Maelis",  "Velora",  "Bastrel", "Tamsk",  "Orlesse",
    "Telvin",  "Marlock", "Hazen",  "Mordane", "Varkul",
};

TEST(LcCharacterKeys, EightyFourCharactersGarrowFirst) {
  const auto keys = lc_character_keys();
  ASSERT_EQ(keys.size(), 84u);
  EXPECT_EQ(keys[0], "Garrow");
  // A set drops duplicates, so its size shows whether any key occurs twice.
  std::set<std::string> unique(keys.begin(), keys.end());
  EXPECT_EQ(unique.size(), 84u);
  for (std::string_view key : keys) {
    // A capitalised name: never a blank cell ("*"-keys) of the select grid.
    ASSERT_FALSE(key.empty());
    // The cast matters: isupper is undefined for a negative char other than EOF.
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(key[0]))) << key;
  }
  EXPECT_EQ(unique.count("Kalvoth"), 0u) << "the clone creature is never a grid character";
  for (const char* name : kNamedCharacters) EXPECT_EQ(unique.count(name), 1u) << name;
}

using LcDefaults = test::GameTest;

TEST_F(LcDefaults, OnlyGarrowUnlockedNoneCleared) {
  // The sizes are asserted first because the loop reads both tables by index.
  ASSERT_EQ(globals.LC_unlocked.size(), 84u);
  ASSERT_EQ(globals.LC_cleared.size(), 84u);
  for (size_t i = 0; i < 84; ++i) {
    const std::string_view key = lc_character_keys()[i];
    EXPECT_EQ(globals.LC_unlocked.key_at(i), key);
    EXPECT_EQ(globals.LC_cleared.key_at(i), key);
    // The expected value is the comparison itself: true for Garrow, false for the other 83.
    EXPECT_EQ(*globals.LC_unlocked.find(key), key == "Garrow");
    EXPECT_FALSE(*globals.LC_cleared.find(key));
  }
  EXPECT_EQ(globals.lc_selected, "Garrow");
  EXPECT_EQ(globals.LC_character, "Avel");
}

}  // namespace
}  // namespace game
