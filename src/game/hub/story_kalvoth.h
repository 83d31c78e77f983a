#pragma once
// The hidden boss, as sequences of the cutscene director: shutting down the office computer
// after the endgame calls up Kalvoth, the clone creature, far from the hall. Going back with it
// gives 3 BP and leaves the player alone in a silent, emptied hall; refusing starts the boss
// battle, and beating it unlocks Kalvoth Mode (saved before the results screen shows) and
// returns to the title. A lost fight ends the run on the results screen.
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "game/hub/story_characters.h"
#include "game/hub/story_event_table.h"
#include "runtime/core/task.h"

namespace rt {
class AudioPlayer;
class Sprite;
}  // namespace rt

namespace game {

class NpcActor;

std::span<const StoryEvent> kalvoth_events();

// The boss as the arrival makes it: an NPC actor keyed "Kalvoth" (so the kit's speech, turns
// and walks work on it, on the clone's own sheet) whose sprite also plays "ball", the clone
// turning on the spot; `KalvothAudio`, the hum; and `Ball`, the glowing ball round it, whose
// inner `Core` pulses.
std::unique_ptr<NpcActor> make_kalvoth_boss();
rt::Sprite* kalvoth_ball(const NpcActor& boss);
rt::AudioPlayer* kalvoth_hum(const NpcActor& boss);

// What the boss says, speech by speech (story_kalvoth_lines.cpp).
const std::vector<CharacterSpeech>& kalvoth_speeches();

// The unlock's announcement, with its line break after the third word.
inline constexpr std::string_view kKalvothUnlockText =
    "You unlocked the\n[color=ff9ee7]Kalvoth Mode[/color]!";

}  // namespace game
