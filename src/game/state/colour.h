#pragma once
// The colours of veslings and of their attacks: six colours, and `none`, an attack that takes
// its user's colour (and the plain white of an uncoloured popup).
#include <optional>
#include <string>
#include <string_view>

namespace game {

// In chart order, which is also the order of the boosters (index 0 to 5).
enum class Colour { red, blue, green, yellow, white, black, none };

// The key the tables and the save file write ("red", ..., "none"), also the name of the
// colour's icon; and back, nothing for an unknown key.
std::string_view key_of(Colour colour);
std::optional<Colour> parse_colour(std::string_view key);
// The colour's icon, "Files/Sprites/ColorIcons/<key>.png".
std::string colour_icon_path(Colour colour);

}  // namespace game
