#pragma once
// What each family of ability functions adds to the ability table: its abilities by key with
// their function, PP cost and status-screen text. The table (ability_table.cpp) puts them in
// table order under their trigger phase and gives each its shown name.
#include <string>
#include <vector>

#include "game/moves/move_record.h"

namespace game::abilities {

struct AbilityRow {
  std::string key;
  Effect effect = nullptr;
  int cost = 0;
  std::string desc;
};
using AbilityRows = std::vector<AbilityRow>;

AbilityRows delayed_ability_rows();    // delayed and turn-control abilities
AbilityRows healing_ability_rows();    // healing and burn abilities
AbilityRows stat_ability_rows();       // stat-changing abilities
AbilityRows point_ability_rows();      // AP and PP abilities
AbilityRows guarding_ability_rows();   // guarding abilities
AbilityRows counter_ability_rows();    // counter-strike abilities
AbilityRows boosting_ability_rows();   // damage-boosting abilities
AbilityRows summoning_ability_rows();  // summoning abilities
AbilityRows colour_ability_rows();     // colour-changing abilities
AbilityRows form_ability_rows();       // form-changing abilities
AbilityRows field_ability_rows();      // field and position abilities

}  // namespace game::abilities
