#include "game/moves/abilities/colour_abilities.h"

namespace game::abilities {

AbilityRows colour_ability_rows() {
  return {};
}

}  // namespace game::abilities
