// Colour keys: every colour reads back from the key the tables and the save file write, and a
// word outside the set (a typo, another spelling, a booster's "random") is refused.
#include "game/state/colour.h"

#include <gtest/gtest.h>

#include "game/state/colour_chart.h"

namespace game {
namespace {

TEST(Colour, EveryColourReadsBackFromItsKey) {
  for (Colour colour : ColourChart::attack_colours()) {
    EXPECT_FALSE(key_of(colour).empty());
    EXPECT_EQ(parse_colour(key_of(colour)), colour) << key_of(colour);
  }
}

TEST(Colour, AWordOutsideTheSetIsRefused) {
  for (const char* key : {"purple", "ap", "Red", "", "random", " red"})
    EXPECT_EQ(parse_colour(key), std::nullopt) << key;
}

TEST(Colour, TheIconIsNamedByTheKey) {
  EXPECT_EQ(colour_icon_path(Colour::red), "Files/Sprites/ColorIcons/red.png");
  EXPECT_EQ(colour_icon_path(Colour::none), "Files/Sprites/ColorIcons/none.png");
}

}  // namespace
}  // namespace game
