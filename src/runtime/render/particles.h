#pragma once
// A small emitter of square particles in the node's own space (flames, sparks, dust). Its
// randomness comes from a generator of its own, so effects never shift the game's random draws.
#include <cstdint>
#include <vector>

#include "runtime/core/node2d.h"

namespace rt {

class Particles : public Node2D {
 public:
  explicit Particles(std::string name = "Particles") : Node2D(std::move(name)) {
    set_frame_callbacks(true);
  }

  // Off: no new particles; those in flight live out their lifetime.
  bool emitting = true;
  int amount = 8;                          // alive at once while emitting steadily
  double lifetime = 1;                     // seconds
  double speed = 30;                       // pixels per second at birth
  double direction = -1.5707963267948966;  // radians; straight up
  double spread = 0.4;                     // radians to either side of `direction`
  Vec2 gravity;                            // pixels per second squared
  Vec2 emission_extents;                   // births spread over +-extents around the origin
  Vec2 particle_size{3, 3};
  Color color;  // fades to transparent over each particle's life

  size_t alive() const { return particles_.size(); }

  void enter_tree() override;
  void process(double dt) override;
  void draw(Canvas& canvas) const override;

 protected:
  std::unique_ptr<Node> clone() const override { return std::make_unique<Particles>(*this); }

 private:
  struct Particle {
    Vec2 position, velocity;
    double age = 0;
  };
  double next_unit();  // in [0, 1)
  double next_signed() { return next_unit() * 2 - 1; }
  void spawn();

  std::vector<Particle> particles_;
  double owed_ = 0;  // particles due but not yet born, as a fraction
  uint32_t random_state_ = 1;
};

}  // namespace rt
