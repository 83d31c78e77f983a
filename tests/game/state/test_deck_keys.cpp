/*
 * Pins the deck list and the two Globals maps built on it. The first test checks the keys against
 * the species catalogue, the second that both maps follow the list's order and hold their starting
 * values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "game/state/progress_keys.h"
#include "game/state/species_catalogue.h"
#include "state_fixture.h"

namespace game {
namespace {

TEST(DeckKeys, TwentyFourDecksLedByKnownSpecies) {
  const SpeciesCatalogue vslg;
  const auto keys = deck_keys();
  ASSERT_EQ(keys.size(), 24u);
  EXPECT_EQ(keys[0], "verdik");
  EXPECT_EQ(keys[8], "thornet");
  EXPECT_EQ(keys[16], "vinnow");
  std::set<std::string> unique;
  int starter_lines = 0;
  for (std::string_view key : keys) {
    const std::string k(key);
    unique.insert(k);
    ASSERT_TRUE(vslg.contains(k)) << k;
    // The eighteen starter species are kept out of random draws but admitted to Versus Mode.
    const auto& admitted = vslg.versus_included();
    // Both conditions must hold for a key to count, so 18 of the 24 pass and six fail at least
    // one.
    if (vslg.is_booster_excluded(k) &&
        std::find(admitted.begin(), admitted.end(), k) != admitted.end())
      ++starter_lines;
  }
  EXPECT_EQ(unique.size(), 24u);
  EXPECT_EQ(starter_lines, 18);
}

using DeckDefaults = test::GameTest;

TEST_F(DeckDefaults, FirstThreeUnlockedNoneCleared) {
  ASSERT_EQ(globals.decks_unlocked.size(), 24u);
  ASSERT_EQ(globals.decks_cleared.size(), 24u);
  for (size_t i = 0; i < 24; ++i) {
    EXPECT_EQ(globals.decks_unlocked.key_at(i), deck_keys()[i]);
    EXPECT_EQ(globals.decks_cleared.key_at(i), deck_keys()[i]);
    // Indexes 0, 1 and 2 start unlocked, which includes index 0, the deck selected by default.
    EXPECT_EQ(*globals.decks_unlocked.find(deck_keys()[i]), i < 3);
    EXPECT_FALSE(*globals.decks_cleared.find(deck_keys()[i]));
  }
  EXPECT_EQ(globals.deck_selected, "verdik");
}

}  // namespace
}  // namespace game
