#pragma once
// The story events that centre on one character each: Dravic's ambush, Zorath's veslball trap,
// Velmire's warning, Pell's secret challenge, Sefira's theft and her pay-back, and the
// professor stepping over to his stand once the run's first battle has begun. Each is a
// sequence of the cutscene director, started by its name; the speeches are a table of their own.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/battle/dialogue_script.h"
#include "game/hub/story_event_table.h"

namespace game {

// dravic_event, zorath_event, velmire_event, pell_event, sefira_event, sefira_event2 and
// telvin_reposition.
std::span<const StoryEvent> character_events();

// One speech of these events: what one person says in one go, page by page.
struct CharacterSpeech {
  std::string name;
  std::vector<std::string> pages;
};

// Every speech, in the order the events use them (story_character_lines.cpp).
const std::vector<CharacterSpeech>& character_speeches();

// The pages of a speech, playable; an unknown name is a fault of the code (std::out_of_range).
DialogueScript speech_pages(std::string_view name);
// The same from another table of speeches.
DialogueScript speech_pages(const std::vector<CharacterSpeech>& speeches, std::string_view name);

}  // namespace game
