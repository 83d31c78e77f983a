#pragma once
// The pair battles: two people who stand together in the hall (three for the Dorrin brothers)
// talk among themselves, notice the player and challenge them to one battle against their
// joint team; afterwards they react to the result, may hand over an item and move on to the
// codes that mark their event as done. Talking to either of a pair starts the same event, and
// the event's lead is the one the battle records the result for.
#include <span>

#include "game/hub/story_event_table.h"
#include "runtime/core/task.h"

namespace rt {
class Node2D;
}

namespace game {

// caelin_event, vantor_event, blue_dravic_event, vessa_rhosyn_event, oriane_dessa_event,
// palmiro_norvia_event, orsik_gribble_event, tobin_n_event, belisse_dunmore_event and
// dorrin_event.
std::span<const StoryEvent> pair_events();

// Vantor's way back to his seat after his pair has lost: 13 tiles up, 5 left and 2 down at the
// default pace, then he faces left. From his place for the pair's challenge this ends on his
// idle place.
rt::Task<> go_to_seat(rt::Node2D* actor);

}  // namespace game
