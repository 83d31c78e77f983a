#include "runtime/anim/tween.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/anim/animator.h"
#include "runtime/core/scene_tree.h"

namespace rt {

double Tweener::advance(double dt) {
  if (done_) return dt;
  if (expired()) {
    done_ = true;
    return dt;
  }
  elapsed_ += dt;
  if (elapsed_ < delay_ - time_slack) return -1;
  if (!begun_) {
    begun_ = true;
    begin();
  }
  const double active = elapsed_ - delay_;
  const double length = duration();
  if (active < length - time_slack) {
    update(active / length);
    return -1;
  }
  done_ = true;
  update(1);
  return std::max(0.0, active - length);
}

void Tweener::restart() {
  elapsed_ = 0;
  begun_ = false;
  done_ = false;
}

Tween& Tween::set_parallel(bool parallel) {
  parallel_default_ = parallel;
  return *this;
}

Tween& Tween::parallel() {
  next_parallel_ = true;
  return *this;
}

Tween& Tween::chain() {
  next_chained_ = true;
  return *this;
}

Tween& Tween::set_loops(int loops) {
  loops_ = std::max(loops, 0);
  return *this;
}

Tween& Tween::set_trans(Transition trans) {
  trans_ = trans;
  return *this;
}

Tween& Tween::set_ease(EaseType ease) {
  ease_type_ = ease;
  return *this;
}

void Tween::kill() {
  if (state_ == State::running) state_ = State::killed;
}

void Tween::append(std::unique_ptr<Tweener> step) {
  const bool beside = (parallel_default_ || next_parallel_) && !next_chained_;
  if (groups_.empty() || !beside) groups_.emplace_back();
  groups_.back().push_back(std::move(step));
  next_parallel_ = false;
  next_chained_ = false;
}

void Tween::tick(double dt, bool fast) {
  if (state_ != State::running) return;
  Node* owner = owner_.get();
  if (!owner) {
    kill();
    return;
  }
  if (!owner->is_inside_tree() || !owner->can_process()) return;
  advance(fast && loops_ > 0 ? remaining() : dt);
}

double Tween::remaining() const {
  double pass = 0;
  for (const auto& group : groups_) {
    double longest = 0;
    for (const auto& step : group) longest = std::max(longest, step->delay_ + step->duration());
    pass += longest;
  }
  // A little over, so the last step's end is reached whatever the rounding.
  return pass * (loops_ - loops_done_) + 1;
}

void Tween::advance(double dt) {
  double left = dt;
  while (state_ == State::running) {
    if (current_ == groups_.size()) {
      end_pass();
      continue;
    }
    const double rest = run_group(current_, left);
    if (state_ != State::running) return;
    pass_time_ += rest < 0 ? left : left - rest;
    if (rest < 0) return;
    // Time past the group's end goes to the next group, so steps keep their absolute timeline
    // whatever their lengths.
    left = rest;
    ++current_;
  }
}

// Advances every step of a group by `dt`; returns the time left after its longest step, or -1
// while any runs on. By index: a callback may add steps.
double Tween::run_group(size_t group, double dt) {
  double rest = dt;
  bool running = false;
  for (size_t i = 0; i < groups_[group].size(); ++i) {
    const double left = groups_[group][i]->advance(dt);
    if (state_ != State::running) return -1;
    if (left < 0)
      running = true;
    else
      rest = std::min(rest, left);
  }
  return running ? -1 : rest;
}

void Tween::end_pass() {
  ++loops_done_;
  // An endless loop of zero length would spin for ever inside one frame: it ends instead.
  const bool again = loops_ == 0 ? pass_time_ > time_slack : loops_done_ < loops_;
  if (!again) {
    state_ = State::finished;
    finished.emit();
    return;
  }
  current_ = 0;
  pass_time_ = 0;
  for (auto& group : groups_)
    for (auto& step : group) step->restart();
}

std::shared_ptr<Tween> create_tween(Node* owner) {
  SceneTree* tree = owner ? owner->tree() : nullptr;
  if (!tree) throw std::logic_error("create_tween: the owner must be inside a scene tree");
  return install_animation(*tree).create_tween(owner);
}

}  // namespace rt
