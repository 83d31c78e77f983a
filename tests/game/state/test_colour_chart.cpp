/*
 * Checks ColourChart against a table of expected values written out by hand, then against rules
 * that tie its entries together. The affinity tests walk kChart by defender and attack_colours()
 * by attacker, so both must agree on column order. The palette test first checks the form of each
 * colour string and then compares shades by summed channels.
 */
#include "game/state/colour_chart.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <optional>
#include <stdexcept>
#include <string>

namespace game {
namespace {

// Written as numbers and not taken from ColourChart, so a changed constant there makes the chart
// test fail.
constexpr double W = 1.4, R = 0.6;

// One defender's expected multipliers, with the attacker whose column holds W repeated in weak_to.
struct AffinityRow {
  Colour defender;
  std::array<double, 7> by_attack;  // red, blue, green, yellow, white, black, none
  Colour weak_to;
};

// The weaknesses form two rings of three: red to blue to green to red, and yellow to black to
// white to yellow. A red defender takes 1.4 from blue and 0.6 from green.
const AffinityRow kChart[] = {
    {Colour::red, {1, W, R, 1, 1, 1, 1}, Colour::blue},
    {Colour::blue, {R, 1, W, 1, 1, 1, 1}, Colour::green},
    {Colour::green, {W, R, 1, 1, 1, 1, 1}, Colour::red},
    {Colour::yellow, {1, 1, 1, 1, R, W, 1}, Colour::black},
    {Colour::white, {1, 1, 1, W, 1, R, 1}, Colour::yellow},
    {Colour::black, {1, 1, 1, R, W, 1, 1}, Colour::white},
};

TEST(ColourChart, EveryEntryOfTheChart) {
  const ColourChart chart;
  const auto& attacks = ColourChart::attack_colours();
  for (const AffinityRow& row : kChart)
    for (size_t a = 0; a < attacks.size(); ++a)
      EXPECT_DOUBLE_EQ(chart.affinity(row.defender, attacks[a]), row.by_attack[a])
          << key_of(row.defender) << " hit by " << key_of(attacks[a]);
}

TEST(ColourChart, WeakAndResistEntriesAreTheConstantsThemselves) {
  const ColourChart chart;
  for (const AffinityRow& row : kChart) {
    int weak = 0, resist = 0;
    std::optional<Colour> first_weak;
    for (Colour attack : ColourChart::attack_colours()) {
      const double a = chart.affinity(row.defender, attack);
      // Exact comparison is intended: an entry must equal the constant, not merely come close.
      if (a == ColourChart::weak) {
        ++weak;
        if (!first_weak) first_weak = attack;
        // Whatever a colour is weak to resists that colour in turn.
        EXPECT_EQ(chart.affinity(attack, row.defender), ColourChart::resist);
      }
      if (a == ColourChart::resist) ++resist;
    }
    EXPECT_EQ(weak, 1) << key_of(row.defender);
    EXPECT_EQ(resist, 1) << key_of(row.defender);
    EXPECT_EQ(first_weak, row.weak_to) << key_of(row.defender);
  }
}

// Colour none may attack but has no row as a defender. point_color has its own keys, and colour
// names are not among them.
TEST(ColourChart, NamesOutsideTheChartThrow) {
  const ColourChart chart;
  EXPECT_THROW(chart.affinity(Colour::none, Colour::red), std::out_of_range);
  EXPECT_THROW(chart.point_color("red"), std::out_of_range);
}

// Accepts "#" and six lowercase hex digits. The casts keep a negative char from reaching the ctype
// calls, where it would be undefined.
bool is_colour_string(const std::string& s) {
  if (s.size() != 7 || s[0] != '#') return false;
  for (size_t i = 1; i < s.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i])) ||
        std::isupper(static_cast<unsigned char>(s[i])))
      return false;
  return true;
}

// The sum of the three channels of a "#rrggbb" colour.
int brightness(const std::string& hex) {
  // For example, "#102030" gives 16 + 32 + 48 = 96. The string must be well formed, since stoi
  // throws on a pair it cannot read.
  int sum = 0;
  for (std::size_t at = 1; at < 7; at += 2) sum += std::stoi(hex.substr(at, 2), nullptr, 16);
  return sum;
}

TEST(ColourChart, PaletteShadesAreWellFormedAndGoFromDarkToLight) {
  const ColourChart chart;
  for (Colour colour : ColourChart::attack_colours()) {
    for (int shade = 0; shade < 4; ++shade) {
      const std::string& value = chart.color(colour, static_cast<Shade>(shade));
      EXPECT_TRUE(is_colour_string(value)) << key_of(colour) << " shade " << shade << ": " << value;
    }
  }
  // The order is strict, so equal sums fail too. The fourth shade takes no part in it.
  for (Colour colour : ColourChart::colours()) {
    EXPECT_LT(brightness(chart.color(colour, Shade::dark)),
              brightness(chart.color(colour, Shade::main)))
        << key_of(colour);
    EXPECT_LT(brightness(chart.color(colour, Shade::main)),
              brightness(chart.color(colour, Shade::light)))
        << key_of(colour);
  }
  EXPECT_TRUE(is_colour_string(chart.point_color("ap")));
  EXPECT_TRUE(is_colour_string(chart.point_color("pp")));
  EXPECT_NE(chart.point_color("ap"), chart.point_color("pp"));
}

}  // namespace
}  // namespace game
