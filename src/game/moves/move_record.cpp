#include "game/moves/move_record.h"

#include <algorithm>
#include <array>

#include "game/moves/basic_effects.h"

namespace game {

std::string_view phase_name(Phase phase) {
  static constexpr std::array<std::string_view, phase_count> names = {"on_battle_start",
                                                                      "on_turn_start",
                                                                      "before_attacking",
                                                                      "after_attacking",
                                                                      "before_ally_attacking",
                                                                      "before_ally_attacked",
                                                                      "before_attacked",
                                                                      "after_attacked",
                                                                      "after_ally_attacking",
                                                                      "after_ally_attacked",
                                                                      "on_death",
                                                                      "on_enemy_death",
                                                                      "on_ally_death",
                                                                      "on_hit",
                                                                      "on_turn_end",
                                                                      "on_round_end",
                                                                      "on_battle_end"};
  return names[static_cast<std::size_t>(phase)];
}

bool MoveRecord::has_effect(Effect fn) const {
  return std::find(effect.begin(), effect.end(), fn) != effect.end();
}

bool MoveRecord::is_damaging() const {
  return has_effect(effects::deal_damage);
}

}  // namespace game
