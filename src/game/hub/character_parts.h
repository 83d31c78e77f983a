#pragma once
// What the walking player and the hub's people are drawn and animated with: a sprite on a
// character sheet standing with its feet on the tile's lower edge, the four walk cycles, the
// standing frame of each facing (up 0, right 1, down 5, left 6), and the clone creature's own
// sheet, whose standing frames are up 0, left 1, right 5, down 6.
#include <optional>
#include <string>
#include <string_view>

#include "game/state/character_sheet.h"
#include "runtime/core/math.h"

namespace rt {
class AnimationPlayer;
class Node;
class Sprite;
}  // namespace rt

namespace game {

inline constexpr const char* kKalvothKey = "Kalvoth";

// "up", "down", "left" or "right"; none for any other word ("none" included).
std::optional<Facing> parse_facing(std::string_view direction);
const char* facing_name(Facing facing);
// The facing that looks back at someone facing `facing`.
Facing opposite(Facing facing);
// One tile's step in pixels.
rt::Vec2 facing_step(Facing facing, double tile_size);

// The sprite `name` under `owner`, on the sheet of `key`.
rt::Sprite* add_character_sprite(rt::Node& owner, const char* name, std::string_view key);
void set_character_sheet(rt::Sprite& sprite, std::string_view key);
// "walk_up", "walk_down", "walk_left" and "walk_right" on the sprite at `sprite_path` (from the
// player's parent), each a looping cycle of its facing.
void add_walk_animations(rt::AnimationPlayer& player, const std::string& sprite_path,
                         bool clone_sheet);
// The standing frame of a facing on an ordinary sheet or on the clone creature's.
int standing_frame(Facing facing, bool clone_sheet);

}  // namespace game
