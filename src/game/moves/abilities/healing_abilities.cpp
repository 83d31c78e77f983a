#include "game/moves/abilities/healing_abilities.h"

namespace game::abilities {

AbilityRows healing_ability_rows() {
  return {};
}

}  // namespace game::abilities
