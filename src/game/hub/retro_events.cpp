/*
 * Binds five story event names to the coroutines that run them and hands the table out as a view
 * over constant static data, which callers neither own nor free.
 */
#include "game/hub/retro_events.h"

#include "game/hub/retro_outings.h"
#include "game/hub/retro_rival.h"

namespace game {
namespace {

// clang-format off
constexpr StoryEvent kRetroEvents[] = {
    {"blue_kqv_event", run_blue_kqv_event},
    {"interact_truck", run_interact_truck},
    {"old_man_event",  run_old_man_event},
    {"old_lady_event", run_old_lady_event},
    {"door_emberlyn",  run_door_emberlyn},
};
// clang-format on

}  // namespace

std::span<const StoryEvent> retro_events() {
  return kRetroEvents;
}

}  // namespace game
