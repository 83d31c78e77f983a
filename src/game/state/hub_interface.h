#pragma once
// What the game state and the battle ask of the hub (`globals.hotel`) and of its cutscene
// director (`globals.cutscenes`), which the hub implements.
#include "runtime/core/node.h"
#include "runtime/core/task.h"

namespace game {

class HubInterface : public rt::Node {
 public:
  using rt::Node::Node;

  // The tournament stage, 0 to 3 (3 = the finals).
  virtual int game_level() const = 0;
};

class CutscenesInterface : public rt::Node {
 public:
  using rt::Node::Node;

  // Asks whether to open the letter and, on yes, takes it from the bag.
  virtual rt::Task<> opening_letter() = 0;
};

}  // namespace game
