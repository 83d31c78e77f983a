#pragma once
// The effect registry (`effects_in_play`): for each trigger phase, the list of pairs [unit,
// effect] filed for it, in filing order. A pair may stand more than once and then fires once
// per entry; removing takes out the first equal pair only. Walkers go by index and re-read the
// size, because the effects they run file and remove pairs meanwhile.
#include <array>
#include <cstddef>
#include <vector>

#include "game/battle/unit_scene.h"
#include "game/moves/move_record.h"
#include "runtime/core/ref.h"

namespace game {

struct EffectPair {
  rt::Ref<UnitScene> unit;
  Effect effect = nullptr;
  bool operator==(const EffectPair& o) const { return unit == o.unit && effect == o.effect; }
};

class EffectRegistry {
 public:
  using List = std::vector<EffectPair>;

  // Appends the pair to the phase's list.
  void add(Phase phase, UnitScene* unit, Effect effect);
  // Removes the first pair equal to [unit, effect] from the phase's list; false when none is.
  bool remove(Phase phase, UnitScene* unit, Effect effect);
  List& operator[](Phase phase) { return lists_[static_cast<std::size_t>(phase)]; }
  const List& operator[](Phase phase) const { return lists_[static_cast<std::size_t>(phase)]; }
  // How many pairs of this unit and effect stand under the phase.
  int count(Phase phase, const UnitScene* unit, Effect effect) const;
  // Empties every list (the streak does between its battles).
  void clear();

 private:
  std::array<List, phase_count> lists_;
};

}  // namespace game
