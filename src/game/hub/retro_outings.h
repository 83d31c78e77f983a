#pragma once
// The retro outings behind the keyboard door: the truck in the retro ship, with the mythical
// creature behind it, and the retro town's two residents and its locked gym. They run inside
// the door's cutscene, with the player free to walk at the handheld's pace.
#include "runtime/core/task.h"

namespace game {

class CutsceneDirector;

// The truck pushed aside, the wild encounter and its BALL / RUN choice; the outing ends with
// the ship warp either way. The throw always catches: a level-5 unit joins the box.
rt::Task<> run_interact_truck(CutsceneDirector& director);
// The old man says his first line until the gym door has been tried, then his second once.
rt::Task<> run_old_man_event(CutsceneDirector& director);
// The old lady says her first line once and her second ever after.
rt::Task<> run_old_lady_event(CutsceneDirector& director);
// The gym is locked; the old man comes to stand by it while the player is told so.
rt::Task<> run_door_emberlyn(CutsceneDirector& director);

}  // namespace game
