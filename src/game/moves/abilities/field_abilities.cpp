#include "game/moves/abilities/field_abilities.h"

namespace game::abilities {

AbilityRows field_ability_rows() {
  return {};
}

}  // namespace game::abilities
