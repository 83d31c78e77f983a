/*
 * Shuffles and reads the node's own sets through at(), so a negative index, huge once cast to
 * size_t, throws too.
 */
#include "game/opponents/encounter_sets.h"

#include "game/game.h"
#include "runtime/random/random.h"

namespace game {

void EncounterSets::shuffle(int set) {
  Game::of(*this).random().game.shuffle(dict.at(static_cast<std::size_t>(set)));
}

const TeamSpec& EncounterSets::party(int set, int position) const {
  return dict.at(static_cast<std::size_t>(set)).at(static_cast<std::size_t>(position));
}

}  // namespace game
