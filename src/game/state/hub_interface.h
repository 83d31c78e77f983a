#pragma once
// What the game state asks of the hub's cutscene director (`globals.cutscenes`), which the hub
// implements.
#include "runtime/core/node.h"
#include "runtime/core/task.h"

namespace game {

class CutscenesInterface : public rt::Node {
 public:
  using rt::Node::Node;

  // Asks whether to open the letter and, on yes, takes it from the bag.
  virtual rt::Task<> opening_letter() = 0;
};

}  // namespace game
