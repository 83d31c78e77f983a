#pragma once
// The computer player's bonus for each effect that changes what a move is worth.
#include <vector>

#include "game/battle/effect_bonus.h"

namespace game {

std::vector<EffectBonus> effect_bonus_table();

}  // namespace game
