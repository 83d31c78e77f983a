#pragma once
// A dialogue script as the speech boxes play it: pages of text, actions and choice lists.
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace game {

struct DialogueChoice;

// An action item: a call the box makes without waiting for it (the NPC and cutscene data make
// it a deferred call of one of their own methods).
using DialogueAction = std::function<void()>;

// One item: a page of text, an action, or a choice list (label and sub-script pairs; Cancel
// plays the last pair's branch, and items after a choice list are never played).
struct DialogueItem {
  std::variant<std::string, DialogueAction, std::vector<DialogueChoice>> value;
  DialogueItem(std::string page) : value(std::move(page)) {}
  DialogueItem(const char* page) : value(std::string(page)) {}
  DialogueItem(DialogueAction action) : value(std::move(action)) {}
  DialogueItem(std::vector<DialogueChoice> choices) : value(std::move(choices)) {}
};

using DialogueScript = std::vector<DialogueItem>;

struct DialogueChoice {
  std::string label;
  DialogueScript branch;
};

}  // namespace game
