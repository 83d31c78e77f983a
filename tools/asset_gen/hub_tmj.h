#pragma once
// Writes the hub as a map of the Tiled editor (JSON, `.tmj`): an infinite orthogonal map of 48 px
// tiles whose pixel coordinates are the game's own, with the tile layers Floor, Walls and TZR
// (the other-world room, shown and hidden on its own) and the object layers Covers, Areas,
// CameraLimits, Objects and Points.
#include <string>

#include "hub_layout.h"

namespace asset_gen {

// `tileset_image` is the atlas's path relative to the map file.
std::string hub_map_json(const HubLayout& layout, const HubGrid& grid,
                         const std::string& tileset_image);

}  // namespace asset_gen
