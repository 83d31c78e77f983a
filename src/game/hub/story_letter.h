#pragma once
// The letter quest: Marlock's grunts drag the player up to his office and take the wallet; he
// gives it back for a favour, a sealed letter fetched from the break room. The player can
// decline (and lose the money), hand the letter over (for an AP Up), refuse at the hand-over
// (and fight VexilF for it) or open it on the way (and find the back half of a key).
#include <span>

#include "game/hub/story_event_table.h"

namespace game {

class CutsceneDirector;

// The grab in the corridor and the deal in the office; the trigger area starts it.
rt::Task<> run_marlock_event(CutsceneDirector& director);
// The letter lying in the break room is picked up.
rt::Task<> run_get_letter(CutsceneDirector& director);
// The player holds the letter up from the bag and wonders whether to break the seal.
rt::Task<> run_opening_letter(CutsceneDirector& director);
// The hand-over in the office, from VexilM's question on the landing.
rt::Task<> run_marlock_event2(CutsceneDirector& director);
// The seal is broken: the letter goes, the back half of a key comes, no hand-over any more.
void open_letter(CutsceneDirector& director);

std::span<const StoryEvent> letter_events();

}  // namespace game
