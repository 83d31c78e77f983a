#include "game/moves/abilities/delayed_abilities.h"

namespace game::abilities {

AbilityRows delayed_ability_rows() {
  return {};
}

}  // namespace game::abilities
