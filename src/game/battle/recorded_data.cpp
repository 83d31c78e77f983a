/*
 * Looks up and updates the keyed values by exact stored type; the nine starting values are plain
 * fields, which these lookups do not reach.
 */
#include "game/battle/recorded_data.h"

namespace game {

std::vector<std::string> RecordedData::keys() const {
  std::vector<std::string> all = {"dodges",        "protect",      "AI_protected",
                                  "burn_immunity", "perma_burned", "flame_body",
                                  "extra_turn",    "taunted",      "rollout"};
  for (std::string& key : values_.keys()) all.push_back(std::move(key));
  return all;
}

double RecordedData::number(std::string_view key, double fallback) const {
  const double* value = get<double>(key);
  return value ? *value : fallback;
}

bool RecordedData::flag(std::string_view key) const {
  const bool* value = get<bool>(key);
  return value && *value;
}

// A value of another type counts as 0 and is replaced: adding 2 to a stored true leaves the number
// 2.
void RecordedData::add(std::string_view key, double delta) {
  set(key, number(key) + delta);
}

}  // namespace game
