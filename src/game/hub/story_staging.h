#pragma once
// Small staging steps the story sequences share over the director's kit. Each takes people as
// plain pointers read from their handles right where the step runs, and does nothing for one
// that is gone, so a sequence never needs to stop for a person who has left the hub.
#include "runtime/core/node2d.h"

namespace game {

class CutsceneDirector;

void face(rt::Node2D* person, const char* direction);
void place(rt::Node2D* person, rt::Vec2 point);
// Off the map, where the hub keeps people out of play.
void park(rt::Node2D* person);
// Starts a walk that runs on beside the sequence.
void walk_beside(CutsceneDirector& director, rt::Node2D* person, const char* direction, int steps,
                 double speed = 1.0);
// Moves an NPC to a new dialogue code.
void set_code(CutsceneDirector& director, const char* npc, const char* code);

}  // namespace game
