#include "game/moves/abilities/form_abilities.h"

namespace game::abilities {

AbilityRows form_ability_rows() {
  return {};
}

}  // namespace game::abilities
