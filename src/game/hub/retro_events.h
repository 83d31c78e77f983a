#pragma once
// The retro handheld mode's story events, by the names the dialogue, the map objects and the
// trigger areas call.
#include <span>

#include "game/hub/story_event_table.h"

namespace game {

std::span<const StoryEvent> retro_events();

}  // namespace game
