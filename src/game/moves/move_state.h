#pragma once
// What changes in play beside the move catalogue, which stays as it was built.
#include <string>
#include <vector>

namespace game {

class MoveCatalogue;

struct MoveState {
  explicit MoveState(const MoveCatalogue& moves);

  // The metronome's draw order: every draw shuffles it and takes the first key. It starts as
  // the catalogue's list and carries over from battle to battle and run to run.
  std::vector<std::string> metronome_draws;
  // What the hidden "counter" strike hits with. The counter abilities write it from the
  // attacker's move just before each strike, and it keeps the last value written, from battle
  // to battle and run to run; it starts as the table's power, which no strike ever uses.
  int counter_power = 0;

  // The power the move `key` hits with now: its record's, but the counter strike's last
  // written one. Throws std::out_of_range for a key the catalogue lacks.
  int power_of(const MoveCatalogue& moves, const std::string& key) const;
};

}  // namespace game
