/*
 * Moves, ages, removes and then spawns particles in each process step, and draws them as fading
 * squares. Entering the tree seeds the generator that spawning draws from.
 */
#include "runtime/render/particles.h"

#include <algorithm>
#include <functional>

#include "runtime/render/canvas.h"

namespace rt {

// The low bit is forced on because xorshift can never leave a zero state.
void Particles::enter_tree() {
  // Seeded from the path, so emitters side by side do not flicker in step, yet every run
  // looks the same.
  random_state_ = static_cast<uint32_t>(std::hash<std::string>{}(path())) | 1u;
}

double Particles::next_unit() {
  // xorshift32: plenty for looks.
  random_state_ ^= random_state_ << 13;
  random_state_ ^= random_state_ >> 17;
  random_state_ ^= random_state_ << 5;
  // The top 24 bits over 2^24, so the result stays below 1.
  return (random_state_ >> 8) / 16777216.0;
}

void Particles::spawn() {
  Particle p;
  p.position = {emission_extents.x * next_signed(), emission_extents.y * next_signed()};
  double angle = direction + spread * next_signed();
  p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
  particles_.push_back(p);
}

void Particles::process(double dt) {
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  double life = lifetime;
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [life](const Particle& p) { return p.age >= life; }),
                   particles_.end());
  if (!emitting || amount <= 0 || lifetime <= 0) {
    owed_ = 0;
    return;
  }
  // With amount 8 and lifetime 1, a step of 0.25 s owes 2 births; a fraction waits in owed_ for
  // later steps.
  owed_ += dt * amount / lifetime;
  for (; owed_ >= 1; owed_ -= 1) {
    // Births over the cap are dropped, not postponed, as the loop pays them off either way.
    if (particles_.size() < static_cast<size_t>(amount)) spawn();
  }
}

void Particles::draw(Canvas& canvas) const {
  const Transform2& xf = canvas.item_transform();
  const Color tint = color * canvas.item_color();
  for (const Particle& p : particles_) {
    Color c = tint;
    c.a *= static_cast<float>(1 - p.age / lifetime);
    canvas.fill_rect({p.position - particle_size / 2, particle_size}, xf, c);
  }
}

}  // namespace rt
