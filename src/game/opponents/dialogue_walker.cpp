/*
 * Walks a script recursively and records what it meets. walk_script sets up the record, walk_into
 * fills it item by item, and chosen_branch picks the script to continue with at a choice list.
 */
#include "game/opponents/dialogue_walker.h"

#include <cstddef>
#include <stdexcept>

namespace game {

namespace {

const NpcScript& chosen_branch(const std::vector<NpcChoice>& options, int pick) {
  // Needs at least one option, because back() on an empty vector is undefined.
  if (pick == kCancelPick) return options.back().branch;
  if (pick < 0 || static_cast<std::size_t>(pick) >= options.size())
    throw std::out_of_range("no option " + std::to_string(pick) + " in a list of " +
                            std::to_string(options.size()));
  return options[static_cast<std::size_t>(pick)].branch;
}

void walk_into(const NpcScript& script, const std::vector<int>& picks, std::size_t& next_pick,
               ScriptWalk& walk) {
  for (const NpcScriptItem& item : script) {
    if (const std::string* page = item.page()) {
      walk.pages.push_back(*page);
    } else if (const NpcAction* action = item.action()) {
      walk.actions.push_back(*action);
    } else {
      const std::vector<NpcChoice>& options = *item.choices();
      std::vector<std::string> labels;
      for (const NpcChoice& option : options) labels.push_back(option.label);
      walk.choices.push_back(std::move(labels));
      const int pick = next_pick < picks.size() ? picks[next_pick] : kCancelPick;
      // The counter is shared by reference with the nested walk: picks {1, 0} answer the outer
      // list with 1 and a list inside that branch with 0.
      ++next_pick;
      walk_into(chosen_branch(options, pick), picks, next_pick, walk);
      return;
    }
  }
}

}  // namespace

ScriptWalk walk_script(const NpcScript& script, const std::vector<int>& picks) {
  ScriptWalk walk;
  walk.opens_box = !script.empty() && script.front().page() != nullptr;
  std::size_t next_pick = 0;
  walk_into(script, picks, next_pick, walk);
  return walk;
}

}  // namespace game
