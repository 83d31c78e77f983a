/*
 * Files, removes and counts [unit, effect] pairs in one list per trigger phase, matching by unit
 * and effect together, while clear() empties the lists of all phases.
 */
#include "game/battle/effect_registry.h"

#include <algorithm>

#include "game/battle/unit_scene.h"

namespace game {

void EffectRegistry::add(Phase phase, UnitScene* unit, Effect effect) {
  (*this)[phase].push_back({rt::Ref<UnitScene>(unit), effect});
}

bool EffectRegistry::remove(Phase phase, UnitScene* unit, Effect effect) {
  List& list = (*this)[phase];
  const EffectPair pair{rt::Ref<UnitScene>(unit), effect};
  auto it = std::find(list.begin(), list.end(), pair);
  if (it == list.end()) return false;
  // Erasing in place keeps the remaining pairs in filing order; of two equal pairs the later one
  // stays.
  list.erase(it);
  return true;
}

int EffectRegistry::count(Phase phase, const UnitScene* unit, Effect effect) const {
  const List& list = (*this)[phase];
  return static_cast<int>(std::count_if(list.begin(), list.end(), [&](const EffectPair& p) {
    return p.unit.get() == unit && p.effect == effect;
  }));
}

void EffectRegistry::clear() {
  for (List& list : lists_) list.clear();
}

}  // namespace game
