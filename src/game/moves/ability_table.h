#pragma once
// The literal ability table (ability_table.cpp): every ability record by key, in table order.
#include <string>
#include <utility>
#include <vector>

#include "game/moves/move_record.h"

namespace game {

std::vector<std::pair<std::string, AbilityRecord>> ability_table();
// The name an ability shows: the key's words with capital initials, also after a "-", but for
// a few irregular names.
std::string ability_shown_name(const std::string& key);

}  // namespace game
