#pragma once
// The colour chart (`vesl_types`): how strongly each attack colour hits each colour, and the
// palette every coloured element of the screens draws from.
#include <array>
#include <string>
#include <string_view>

#include "game/state/colour.h"
#include "game/state/keyed_table.h"
#include "game/state/point_kind.h"

namespace game {

// The four shades of a palette colour, in palette order.
enum class Shade { dark = 0, main = 1, light = 2, muted = 3 };

class ColourChart {
 public:
  // Weak and resisted entries of the chart are these very numbers, so an affinity read from the
  // chart can be compared with them for equality.
  static constexpr double weak = 1.4;
  static constexpr double resist = 0.6;

  // The six colours in chart order; also the order of the boosters (index 0 to 5).
  static const std::array<Colour, 6>& colours();
  // The attack colours of a chart row in order: the six colours, then none.
  static const std::array<Colour, 7>& attack_colours();

  ColourChart();

  // Multiplier of an attack of colour `attack` (a colour or none) on a defender of colour
  // `defender`. Throws std::out_of_range for a defender of no colour.
  double affinity(Colour defender, Colour attack) const;
  // A shade of a colour or of none, as "#rrggbb".
  const std::string& color(Colour colour, Shade shade) const;
  // The colour of the AP or PP point markers ("ap", "pp"), as "#rrggbb".
  const std::string& point_color(std::string_view key) const;
  const std::string& point_color(PointKind kind) const { return point_color(point_key(kind)); }

 private:
  // Both indexed by Colour: a row for each of the six colours, the palette also one for none.
  std::array<std::array<double, 7>, 6> affinity_;
  std::array<std::array<std::string, 4>, 7> colors_;
  KeyedTable<std::string> point_colors_;
};

}  // namespace game
