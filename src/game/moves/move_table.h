#pragma once
// The literal move table (move_table.cpp): every move record by key, in table order, and the
// keys the metronome draws from.
#include <string>
#include <utility>
#include <vector>

#include "game/moves/move_record.h"

namespace game {

std::vector<std::pair<std::string, MoveRecord>> move_table();
std::vector<std::string> metronome_table();

}  // namespace game
