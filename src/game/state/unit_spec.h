#pragma once
// A team entry (`unit_spec`): what a party slot may hold when the battle builds a side. A unit
// record is fielded as it is, so what the battle writes into it persists where it lives; the
// other forms make a new record each time a battle sets them up.
#include <array>
#include <string>
#include <variant>

#include "game/state/unit_record.h"

namespace game {

// [species, level, params]: a new record of that species at that level.
struct SpeciesEntry {
  std::string species;
  int level = 1;
  UnitParams params;
};

// Empty slot, a species key (a new level-1 record), a SpeciesEntry, or a unit record (a null
// record is an empty slot too).
using UnitSpec = std::variant<std::monostate, std::string, SpeciesEntry, Unit>;
using TeamSpec = std::array<UnitSpec, 6>;

bool is_empty_spec(const UnitSpec& entry);
// A party of records as team entries, slot for slot.
TeamSpec team_spec_of(const Party& party);

}  // namespace game
