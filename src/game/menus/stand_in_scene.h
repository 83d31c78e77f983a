#pragma once
// A placeholder content scene for a place of the game that is not open yet: one line saying so,
// and Cancel goes back to the title. It stands under the path of the scene it waits for.
#include <string>

#include "runtime/core/node2d.h"

namespace game {

class StandInScene : public rt::Node2D {
 public:
  StandInScene(std::string name, std::string line);
  void ready() override;
  void process(double dt) override;

 protected:
  std::unique_ptr<rt::Node> clone() const override { return std::make_unique<StandInScene>(*this); }

 private:
  std::string line_;
  bool leaving_ = false;
};

}  // namespace game
