#pragma once
// The stage banner behind the field (`Stage`): frame 0 is the retro handheld's plain field,
// frames 1 to 4 name the tournament stage the battle belongs to.
#include "runtime/core/node2d.h"

namespace game {

class StageBanner : public rt::Node2D {
 public:
  StageBanner();

  int frame() const { return frame_; }
  // Shows the frame's text at once; a frame outside 0 to 4 shows none.
  void set_frame(int frame);

 protected:
  std::unique_ptr<rt::Node> clone() const override { return std::make_unique<StageBanner>(*this); }

 private:
  int frame_ = 1;
};

}  // namespace game
