#include "game/state/colour_chart.h"

#include <stdexcept>

namespace game {

namespace {

template <class V>
const V& at(const KeyedTable<V>& table, std::string_view key) {
  const V* v = table.find(key);
  if (!v) throw std::out_of_range("no colour " + std::string(key));
  return *v;
}

}  // namespace

const std::array<std::string, 6>& ColourChart::colours() {
  static const std::array<std::string, 6> names{"red", "blue", "green", "yellow", "white", "black"};
  return names;
}

const std::array<std::string, 7>& ColourChart::attack_colours() {
  static const std::array<std::string, 7> names{"red",   "blue",  "green", "yellow",
                                                "white", "black", "none"};
  return names;
}

// Two triangles that never touch: blue beats red, green beats blue, red beats green; black
// beats yellow, yellow beats white, white beats black. Columns follow attack_colours().
ColourChart::ColourChart()
    : affinity_{
          {"red", {1, weak, resist, 1, 1, 1, 1}},
          {"blue", {resist, 1, weak, 1, 1, 1, 1}},
          {"green", {weak, resist, 1, 1, 1, 1, 1}},
          {"yellow", {1, 1, 1, 1, resist, weak, 1}},
          {"white", {1, 1, 1, weak, 1, resist, 1}},
          {"black", {1, 1, 1, resist, weak, 1, 1}},
      },
      colors_{
          {"red", {"#961a1b", "#e62829", "#ef7374", "#b37f7f"}},
          {"blue", {"#1b539b", "#2980ef", "#74acf5", "#4a6c96"}},
          {"green", {"#29691b", "#3fa129", "#82c274", "#64825d"}},
          {"yellow", {"#a37d00", "#fac000", "#fcd659", "#b4ab89"}},
          {"white", {"#676967", "#9fa19f", "#c1c2c1", "#909090"}},
          {"black", {"#442c3b", "#614c59", "#9c8194", "#4b3a42"}},
          {"none", {"#ffffff", "#ffffff", "#000000", "#ffffff"}},
      },
      point_colors_{{"ap", "#d81818"}, {"pp", "#1858b8"}} {}

double ColourChart::affinity(std::string_view defender, std::string_view attack) const {
  const auto& row = at(affinity_, defender);
  const auto& columns = attack_colours();
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (columns[i] == attack) return row[i];
  throw std::out_of_range("no attack colour " + std::string(attack));
}

const std::string& ColourChart::color(std::string_view key, Shade shade) const {
  return at(colors_, key)[static_cast<std::size_t>(shade)];
}

const std::string& ColourChart::point_color(std::string_view key) const {
  return at(point_colors_, key);
}

}  // namespace game
