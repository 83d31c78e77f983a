#pragma once
// What the title menu writes to the run's trace: its state and the entry under its cursor, each
// when it changes.
#include <string_view>

namespace rt {
class Node;
}

namespace game {

void trace_title_state(const rt::Node& title, std::string_view state);
void trace_title_menu_index(const rt::Node& title, int menu_index);

}  // namespace game
