#pragma once
// Puts the hub's map and its people into the hub level. The map brings the floors and walls
// (`Tiles`, drawn under everyone), the map objects (`Objects`), the room covers (`Covers`, over
// everyone), the rooms' trigger areas (`TransAreas`) and `Walls`, which makes the map's solid
// cells solid for the tree's grid bodies while the level is in the tree. The people are the
// walking player and one NPC actor for every key of the progression table, under `Actors`.
#include "game/hub/hub_map.h"
#include "game/opponents/npc_progression.h"

namespace rt {
class Node;
}

namespace game {

// The map the game ships, read once.
const HubMap& shipped_hub_map();

// Needs the level's `Actors`; the map's parts go before it and after it as they draw.
void add_hub_map(rt::Node& level, const HubMap& map);
// The player (standing at the map's stage start until a scene places it, the camera kept to the
// map's camera regions) and the actors, every one off the map until the roster places it.
// `Actors` moves to the end of the level, so call it before add_hub_map.
void add_hub_people(rt::Node& actors, const HubMap& map, const ProgressionTable& people);

}  // namespace game
