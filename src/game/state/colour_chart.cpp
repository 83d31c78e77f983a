#include "game/state/colour_chart.h"

#include <cstddef>
#include <stdexcept>

namespace game {

namespace {

const std::string& at(const KeyedTable<std::string>& table, std::string_view key) {
  const std::string* v = table.find(key);
  if (!v) throw std::out_of_range("no point kind " + std::string(key));
  return *v;
}

}  // namespace

const std::array<Colour, 6>& ColourChart::colours() {
  using C = Colour;
  static constexpr std::array<Colour, 6> all{C::red,    C::blue,  C::green,
                                             C::yellow, C::white, C::black};
  return all;
}

const std::array<Colour, 7>& ColourChart::attack_colours() {
  using C = Colour;
  static constexpr std::array<Colour, 7> all{C::red,   C::blue,  C::green, C::yellow,
                                             C::white, C::black, C::none};
  return all;
}

// Two triangles that never touch: blue beats red, green beats blue, red beats green; black
// beats yellow, yellow beats white, white beats black. Rows and columns follow attack_colours().
ColourChart::ColourChart()
    : affinity_{{
          {1, weak, resist, 1, 1, 1, 1},  // red
          {resist, 1, weak, 1, 1, 1, 1},  // blue
          {weak, resist, 1, 1, 1, 1, 1},  // green
          {1, 1, 1, 1, resist, weak, 1},  // yellow
          {1, 1, 1, weak, 1, resist, 1},  // white
          {1, 1, 1, resist, weak, 1, 1},  // black
      }},
      colors_{{
          {"#961a1b", "#e62829", "#ef7374", "#b37f7f"},  // red
          {"#1b539b", "#2980ef", "#74acf5", "#4a6c96"},  // blue
          {"#29691b", "#3fa129", "#82c274", "#64825d"},  // green
          {"#a37d00", "#fac000", "#fcd659", "#b4ab89"},  // yellow
          {"#676967", "#9fa19f", "#c1c2c1", "#909090"},  // white
          {"#442c3b", "#614c59", "#9c8194", "#4b3a42"},  // black
          {"#ffffff", "#ffffff", "#000000", "#ffffff"},  // none
      }},
      point_colors_{{"ap", "#d81818"}, {"pp", "#1858b8"}} {}

double ColourChart::affinity(Colour defender, Colour attack) const {
  if (defender == Colour::none) throw std::out_of_range("no colour to defend with");
  return affinity_[static_cast<std::size_t>(defender)][static_cast<std::size_t>(attack)];
}

const std::string& ColourChart::color(Colour colour, Shade shade) const {
  return colors_[static_cast<std::size_t>(colour)][static_cast<std::size_t>(shade)];
}

const std::string& ColourChart::point_color(std::string_view key) const {
  return at(point_colors_, key);
}

}  // namespace game
