#include "game/moves/abilities/guarding_abilities.h"

namespace game::abilities {

AbilityRows guarding_ability_rows() {
  return {};
}

}  // namespace game::abilities
