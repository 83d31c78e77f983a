#pragma once
// The literal ability table (ability_table.cpp): every ability record by key, in table order.
#include <string>
#include <utility>
#include <vector>

#include "game/moves/move_record.h"

namespace game {

std::vector<std::pair<std::string, AbilityRecord>> ability_table();

}  // namespace game
