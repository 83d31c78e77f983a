#include "game/moves/abilities/point_abilities.h"

namespace game::abilities {

AbilityRows point_ability_rows() {
  return {};
}

}  // namespace game::abilities
