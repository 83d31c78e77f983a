#pragma once
// The title's scene root, `TitleScene`. For now it only does what the start-up needs of the
// title: it holds the scene's menus (without their HUD) and writes the save file 0.5 s after it
// opens.
#include "runtime/core/node2d.h"
#include "runtime/core/task.h"

namespace game {

class TitleScene : public rt::Node2D {
 public:
  TitleScene() : rt::Node2D("TitleScene") {}
  void ready() override;

 protected:
  std::unique_ptr<rt::Node> clone() const override { return std::make_unique<TitleScene>(*this); }

 private:
  rt::Task<> open();
};

}  // namespace game
