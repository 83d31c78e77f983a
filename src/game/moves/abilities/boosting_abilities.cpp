#include "game/moves/abilities/boosting_abilities.h"

namespace game::abilities {

AbilityRows boosting_ability_rows() {
  return {};
}

}  // namespace game::abilities
