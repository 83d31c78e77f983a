#include "game/moves/abilities/stat_abilities.h"

namespace game::abilities {

AbilityRows stat_ability_rows() {
  return {};
}

}  // namespace game::abilities
