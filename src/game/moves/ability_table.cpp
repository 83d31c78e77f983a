#include "game/moves/ability_table.h"

#include "game/moves/basic_effects.h"

namespace game {

std::vector<std::pair<std::string, AbilityRecord>> ability_table() {
  return {
      {"none", {"None", effects::none, 2, Phase::on_turn_start, ""}},
  };
}

}  // namespace game
