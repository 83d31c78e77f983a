#pragma once
// The drawn parts of the hub's map: `Tiles` with one tile layer for each layer of the map
// (`Tiles/Floor`, `Tiles/Walls` and the other-world room `Tiles/TZR`), and `Covers`, the dark
// sheets over the rooms the player is not in, each a node named after its room.
#include "game/hub/hub_map.h"
#include "runtime/core/node2d.h"

namespace game {

inline constexpr const char* kRoomCoverTexture = "Files/Sprites/Hub/room_cover.png";
// Covers hide everything in their rooms, the emote balloons raised over the people included;
// only the speech boxes, which sit higher still, show over them.
inline constexpr int kRoomCoverZ = 160;

// Adds `Tiles` under parent and returns it.
rt::Node2D* add_map_tiles(rt::Node& parent, const HubMap& map);
// Adds `Covers` under parent, every cover opaque, and returns it.
rt::Node2D* add_room_covers(rt::Node& parent, const HubMap& map);

}  // namespace game
