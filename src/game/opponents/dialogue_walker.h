#pragma once
// Plays a script of the dialogue table without a speech box: the pages in the order they show,
// the actions in the order the box reaches them, and at each choice list the option a pick
// names. Items after a choice list never play, since the chosen branch ends the talk.
#include <string>
#include <vector>

#include "game/opponents/dialogue_table.h"

namespace game {

struct ScriptWalk {
  bool opens_box = false;  // a script that begins with an action runs with the box closed
  std::vector<std::string> pages;
  std::vector<NpcAction> actions;
  std::vector<std::vector<std::string>> choices;  // the labels of every choice list reached
};

// Picks Cancel, which plays the last option's branch.
inline constexpr int kCancelPick = -1;

// `picks` answers the choice lists in the order they are reached: an option index, or
// kCancelPick. Lists reached after the picks run out are answered with Cancel. A pick past the
// options throws std::out_of_range.
ScriptWalk walk_script(const NpcScript& script, const std::vector<int>& picks = {});

}  // namespace game
