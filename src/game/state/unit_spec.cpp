/*
 * Tells empty team entries from filled ones, and turns a party into a team that shares its
 * records.
 */
#include "game/state/unit_spec.h"

namespace game {

bool is_empty_spec(const UnitSpec& entry) {
  if (std::holds_alternative<std::monostate>(entry)) return true;
  const Unit* unit = std::get_if<Unit>(&entry);
  return unit && !*unit;
}

TeamSpec team_spec_of(const Party& party) {
  TeamSpec team;
  // Null slots are skipped and stay std::monostate, the variant's default.
  for (std::size_t i = 0; i < party.size(); ++i)
    if (party[i]) team[i] = party[i];
  return team;
}

}  // namespace game
