/*
 * Passes the title's state name and menu index to the run's trace, reaching it through the given
 * node's tree.
 */
#include "game/menus/title_trace.h"

#include <string>

#include "runtime/core/node.h"
#include "runtime/core/trace.h"

namespace game {

void trace_title_state(const rt::Node& title, std::string_view state) {
  rt::trace(title.tree(), "title.state", state);
}

void trace_title_menu_index(const rt::Node& title, int menu_index) {
  rt::trace(title.tree(), "title.menu_index", std::to_string(menu_index));
}

}  // namespace game
