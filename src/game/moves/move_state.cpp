/*
 * Seeds the values that change in play from the finished catalogue, and answers the counter
 * strike's power from its own field.
 */
#include "game/moves/move_state.h"

#include "game/moves/move_catalogue.h"

namespace game {
namespace {

constexpr const char* kCounterStrike = "counter";

}  // namespace

// The list is copied, so shuffling it leaves the catalogue's own order alone. Throws when the
// table has no "counter" record.
MoveState::MoveState(const MoveCatalogue& moves)
    : metronome_draws(moves.metronome_moves),
      counter_power(moves.active.at(kCounterStrike).power) {}

int MoveState::power_of(const MoveCatalogue& moves, const std::string& key) const {
  return key == kCounterStrike ? counter_power : moves.active.at(key).power;
}

}  // namespace game
