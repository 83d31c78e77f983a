#include "game/moves/abilities/counter_abilities.h"

namespace game::abilities {

AbilityRows counter_ability_rows() {
  return {};
}

}  // namespace game::abilities
