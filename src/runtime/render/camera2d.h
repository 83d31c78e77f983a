#pragma once
// The world's camera. It follows its own global position (so, as a child, its parent's) or a
// target node, within drag margins, optionally smoothed, kept inside optional limits; the point
// it settles on is drawn at the screen centre, scaled by `zoom` (2 shows things twice as big).
#include <optional>

#include "runtime/core/node2d.h"
#include "runtime/core/ref.h"

namespace rt {

// The pure steps of the camera's motion, for one axis or both.
struct DragAxis {
  bool enabled = false;
  double margin_before = 0.2;  // left or top, as a fraction of half the view
  double margin_after = 0.2;   // right or bottom
  double offset = 0;           // -1..1, used while drag is off
};
// With drag on, the centre moves only as far as keeps the target within the margins. With drag
// off it sits on the target, shifted by `offset` times a margin: -1 leaves the target on the
// after margin (the camera leads towards before), +1 on the before margin.
double drag_axis(double centre, double target, double half_extent, const DragAxis& drag);
// Frame-rate independent glide of `from` towards `to` at `speed` (per second).
Vec2 smooth_toward(Vec2 from, Vec2 to, double speed, double dt);
// Keeps the view (centre +- half_view) inside `limits`; a view larger than them is centred.
Vec2 clamp_to_limits(Vec2 centre, Vec2 half_view, const Rect2& limits);

class Camera2D : public Node2D {
 public:
  explicit Camera2D(std::string name = "Camera2D") : Node2D(std::move(name)) {
    set_frame_callbacks(true);
  }

  // The first enabled camera in the world, in tree order, is the one drawn through.
  bool enabled = true;
  Vec2 zoom{1, 1};
  Ref<Node2D> target;  // followed instead of the camera's own position while it lives
  bool position_smoothing_enabled = false;
  double position_smoothing_speed = 5;
  bool drag_horizontal_enabled = false;
  bool drag_vertical_enabled = false;
  double drag_left_margin = 0.2;
  double drag_top_margin = 0.2;
  double drag_right_margin = 0.2;
  double drag_bottom_margin = 0.2;
  double drag_horizontal_offset = 0;
  double drag_vertical_offset = 0;
  std::optional<Rect2> limits;

  // Jumps to where the camera is heading, skipping the glide.
  void reset_smoothing();
  // The world point drawn at the screen's centre.
  Vec2 screen_center() const;
  // World to screen.
  Transform2 view_transform() const;

  void enter_tree() override { placed_ = false; }
  void process(double dt) override;

 protected:
  std::unique_ptr<Node> clone() const override { return std::make_unique<Camera2D>(*this); }

 private:
  Vec2 followed() const;
  Vec2 half_view() const;
  // Where drag, offsets and limits put the centre, coming from `from`.
  Vec2 settle(Vec2 from) const;

  Vec2 centre_;    // where the camera is heading
  Vec2 smoothed_;  // where it is
  bool placed_ = false;
};

}  // namespace rt
