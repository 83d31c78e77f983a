/*
 * Maps colours to keys and back through one array indexed by enum value, so kKeys must keep the
 * order in which Colour is declared.
 */
#include "game/state/colour.h"

#include <array>
#include <cstddef>

namespace game {

namespace {

constexpr std::array<std::string_view, 7> kKeys = {"red",   "blue",  "green", "yellow",
                                                   "white", "black", "none"};

}  // namespace

std::string_view key_of(Colour colour) {
  return kKeys[static_cast<std::size_t>(colour)];
}

std::optional<Colour> parse_colour(std::string_view key) {
  // The match is exact: "green" is found at index 2, "Green" nowhere.
  for (std::size_t i = 0; i < kKeys.size(); ++i)
    if (kKeys[i] == key) return static_cast<Colour>(i);
  return std::nullopt;
}

std::string colour_icon_path(Colour colour) {
  return "Files/Sprites/ColorIcons/" + std::string(key_of(colour)) + ".png";
}

}  // namespace game
