#pragma once
// The hub's hidden corners, as sequences of the cutscene director:
//   the keyboard door, whose two code words open the retro ship and the retro town once a run;
//   the cursed-key room upstairs: Fennick's key, the door, the menorah with its candles and
//     pentagrams, and the other-world boss Varkul in the arena below;
//   the glitch area of the retro town, where pacing up and down calls up GLITCHEL;
//   the ship warp that ends every retro outing;
//   the professor's warning after the endgame and his secret final battle.
#include <span>
#include <string>

#include "game/hub/story_event_table.h"
#include "runtime/core/task.h"

namespace rt {
class Node;
}

namespace game {

class CutsceneDirector;
struct HubMap;

std::span<const StoryEvent> secret_events();

// How this run's battle with Varkul went: "none", "win" or "lose". The run's own flags carry it
// (a continued run remembers the ritual and its outcome, so neither comes round again).
std::string varkul_battle_result(const CutsceneDirector& director);

// The other-world room's decor, under its tile layer `Tiles/TZR`: `Fire` with one unlit candle
// flame for each of the map's candle places (`candle_1`, `candle_2`, ...; the last is lit on
// its own), the two pentagrams `Pentagram1` and `Pentagram2` round the menorah, and the arena's
// glow with the animation player `Cavern` that plays "cavern_loop".
void add_other_world_decor(rt::Node& tzr_layer, const HubMap& map);

}  // namespace game
