/*
 * Maps actions to their names and back through one table, whose order must match the Action enum
 * because the enum value is the index.
 */
#include "runtime/input/action.h"

namespace rt {

namespace {
constexpr std::string_view names[action_count] = {"Accept", "Cancel", "Info", "up",
                                                  "down",   "left",   "right"};
}  // namespace

std::string_view action_name(Action a) {
  return names[action_index(a)];
}

std::optional<Action> action_from_name(std::string_view name) {
  for (size_t i = 0; i < action_count; ++i)
    if (names[i] == name) return static_cast<Action>(i);
  return std::nullopt;
}

}  // namespace rt
