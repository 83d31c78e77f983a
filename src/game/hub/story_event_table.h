#pragma once
// A story sequence of the cutscene director, reached by its event name. Each group of events
// (the run's flow, the ceremony, the letter, ...) keeps its own table in its own file; the
// director looks a name up in all of them.
#include <span>
#include <string_view>

#include "runtime/core/task.h"

namespace game {

class CutsceneDirector;

using StorySequence = rt::Task<> (*)(CutsceneDirector&);

struct StoryEvent {
  std::string_view name;
  StorySequence run;
};

using StoryEventTable = std::span<const StoryEvent> (*)();

}  // namespace game
