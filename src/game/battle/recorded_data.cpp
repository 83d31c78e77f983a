#include "game/battle/recorded_data.h"

namespace game {

RecordedData RecordedData::fresh() {
  // Built once: every unit is made with a copy, and again at each battle's set-up.
  static const RecordedData start = [] {
    RecordedData data;
    for (const char* counter : {"dodges", "protect"}) data.set(counter, 0.0);
    for (const char* flag : {"AI_protected", "burn_immunity", "perma_burned", "flame_body"})
      data.set(flag, false);
    data.set("extra_turn", 0.0);
    data.set("taunted", false);
    data.set("rollout", 0.0);
    return data;
  }();
  return start;
}

double RecordedData::number(std::string_view key, double fallback) const {
  const double* value = get<double>(key);
  return value ? *value : fallback;
}

bool RecordedData::flag(std::string_view key) const {
  const bool* value = get<bool>(key);
  return value && *value;
}

void RecordedData::add(std::string_view key, double delta) {
  set(key, number(key) + delta);
}

}  // namespace game
