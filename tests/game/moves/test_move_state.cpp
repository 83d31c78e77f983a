/*
 * Checks that a MoveState starts with the catalogue's metronome list and counter power, and that
 * writing counter_power changes the result of power_of for that one key.
 */
#include "game/moves/move_state.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/moves/move_catalogue.h"

namespace game::test {
namespace {

class MoveStateTest : public ::testing::Test {
 protected:
  // Must stay above state, which is built from it: members are initialised in declaration order.
  const MoveCatalogue moves;
  MoveState state{moves};
};

TEST_F(MoveStateTest, StartsFromTheCatalogue) {
  EXPECT_EQ(state.metronome_draws, moves.metronome_moves);
  EXPECT_EQ(state.counter_power, moves.active.at("counter").power);
}

TEST_F(MoveStateTest, OnlyTheCounterStrikeHitsWithTheWrittenPower) {
  state.counter_power = 137;
  EXPECT_EQ(state.power_of(moves, "counter"), 137);
  for (const auto& [key, record] : moves.active) {
    if (key == "counter") continue;
    EXPECT_EQ(state.power_of(moves, key), record.power) << key;
  }
  EXPECT_THROW(state.power_of(moves, "no_such_move"), std::out_of_range);
}

}  // namespace
}  // namespace game::test
