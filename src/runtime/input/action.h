#pragma once
// The seven actions the game reads, whatever device produces them.
#include <cstddef>
#include <optional>
#include <string_view>

namespace rt {

enum class Action { Accept, Cancel, Info, up, down, left, right };

constexpr size_t action_count = 7;

constexpr size_t action_index(Action a) {
  return static_cast<size_t>(a);
}
std::string_view action_name(Action a);
// Exact, case-sensitive: "Accept", "Cancel", "Info", "up", "down", "left", "right".
std::optional<Action> action_from_name(std::string_view name);

}  // namespace rt
