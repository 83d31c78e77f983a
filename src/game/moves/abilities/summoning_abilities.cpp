#include "game/moves/abilities/summoning_abilities.h"

namespace game::abilities {

AbilityRows summoning_ability_rows() {
  return {};
}

}  // namespace game::abilities
