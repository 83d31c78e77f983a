#pragma once
// Where an NPC of the hub stands: the slot of its progression entry that its dialogue code picks,
// and the snapping that puts any hub point on the centre of a tile.
#include <cstddef>
#include <optional>
#include <string_view>

#include "game/opponents/npc_progression.h"

namespace game {

inline constexpr int kHubTileSize = 48;

// Puts a point of the hub on a tile centre, one coordinate at a time: a coordinate that already
// is a tile centre (a multiple of 48 plus 24) stays, so snapping twice changes nothing; any other
// goes to the nearest multiple of 48 (a half rounds up) plus 24. Rough points written by hand
// therefore land on the tile the designers meant, and a tile centre never moves on by a tile.
rt::Vec2 snap_to_tile(rt::Vec2 point);

// The slot index a code stands at in an entry of `slot_count` slots (at least one): the code's
// first character read as a digit, where a letter, a minus or an empty code read as 0; an index
// past the last slot becomes 1, or 0 in an entry of a single slot.
std::size_t position_index(std::string_view code, std::size_t slot_count);

// The slot an NPC stands at for its current code, before snapping; none when it is absent: its
// code is "-1", or it is the character the player plays.
std::optional<PositionSlot> standing_slot(const ProgressionEntry& entry, std::string_view npc_key,
                                          std::string_view player_name);

}  // namespace game
