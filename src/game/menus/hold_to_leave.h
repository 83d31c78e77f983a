#pragma once
// The Versus Mode way out: Cancel held for 53 frames in a row on the 60 Hz clock (a little under
// 0.9 s) asks to leave; letting go starts the count again. A short press stays an ordinary
// Cancel for whatever screen reads it.
namespace game {

class HoldToLeave {
 public:
  static constexpr int kFramesToLeave = 53;

  // One 60 Hz frame: whether Cancel is held now. True on the frame the hold reaches the count,
  // which also starts the count again.
  bool tick(bool cancel_held) {
    held_frames_ = cancel_held ? held_frames_ + 1 : 0;
    if (held_frames_ < kFramesToLeave) return false;
    held_frames_ = 0;
    return true;
  }
  int held_frames() const { return held_frames_; }

 private:
  int held_frames_ = 0;
};

}  // namespace game
