#pragma once
// What the clone boss says during its battle, speech by speech: each speech is a key and its
// pages, played through the battle's speech box.
#include <string>
#include <vector>

#include "game/battle/dialogue_script.h"

namespace game {

struct CloneBossSpeech {
  std::string key;
  std::vector<std::string> pages;
};

// Stands in a page for the hub champion's name.
inline constexpr const char* kChampionMark = "{champion}";

// Every speech of the fight, in the order the fight reaches them (clone_boss_lines.cpp).
const std::vector<CloneBossSpeech>& clone_boss_speeches();

// The pages of the speech `key` as a script, the champion's name put in for kChampionMark;
// throws std::out_of_range naming a key the table lacks.
DialogueScript clone_boss_script(const std::string& key, const std::string& champion = "");

}  // namespace game
