#pragma once
// What changes in play beside the move catalogue, which stays as it was built.
#include <string>
#include <vector>

namespace game {

struct MoveState {
  // The metronome's draw order: every draw shuffles it and takes the first key. It starts as
  // the catalogue's list and carries over from battle to battle and run to run.
  std::vector<std::string> metronome_draws;
};

}  // namespace game
