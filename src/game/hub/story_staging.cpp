#include "game/hub/story_staging.h"

#include "game/hub/cutscene_director.h"
#include "game/opponents/npc_data.h"
#include "game/opponents/npc_progression.h"

namespace game {

void face(rt::Node2D* person, const char* direction) {
  if (person) CutsceneDirector::face_direction(*person, direction);
}

void place(rt::Node2D* person, rt::Vec2 point) {
  if (person) CutsceneDirector::place_actor(*person, point);
}

void park(rt::Node2D* person) {
  if (person) person->position = kParkedPoint.vec();
}

void walk_beside(CutsceneDirector& director, rt::Node2D* person, const char* direction, int steps,
                 double speed) {
  rt::start(&director, CutsceneDirector::move_actor(person, direction, steps, speed));
}

void set_code(CutsceneDirector& director, const char* npc, const char* code) {
  if (NpcData* data = director.npc()) data->update_dialogue_progression(npc, code);
}

}  // namespace game
