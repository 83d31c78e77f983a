/*
 * Plays keyframed tracks onto nodes: value tracks are applied at a given time, while method keys
 * are first listed by keys_crossed and then run one by one through call. Targets are looked up on
 * each apply, or once through track_targets for repeated apply_to calls.
 */
#include "runtime/anim/animation.h"

namespace rt {

void Animation::apply(Node& root, double time) const {
  for (const ValueTrack& track : values_)
    if (Node* target = root.find(track.path)) track.apply(*target, time);
}

std::vector<Ref<Node>> Animation::track_targets(Node& root) const {
  std::vector<Ref<Node>> targets;
  targets.reserve(values_.size());
  // Missing nodes are kept as null entries, so targets[i] stays paired with values_[i] in
  // apply_to.
  for (const ValueTrack& track : values_) targets.emplace_back(root.find(track.path));
  return targets;
}

void Animation::apply_to(const std::vector<Ref<Node>>& targets, double time) const {
  for (size_t i = 0; i < values_.size() && i < targets.size(); ++i)
    if (Node* target = targets[i].get()) values_[i].apply(*target, time);
}

void Animation::keys_crossed(double from, double to, bool include_from,
                             std::vector<size_t>& out) const {
  const bool forward = to >= from;
  const double lo = forward ? from : to, hi = forward ? to : from;
  auto inside = [&](double t) {
    if (t < lo - time_slack || t > hi + time_slack) return false;
    // Going from 0.5 back to 0.2, a key at 0.5 counts only with include_from, while one at 0.2
    // counts either way.
    const bool at_from = forward ? t <= lo + time_slack : t >= hi - time_slack;
    return include_from || !at_from;
  };
  const size_t n = calls_.size();
  for (size_t k = 0; k < n; ++k) {
    const size_t i = forward ? k : n - 1 - k;
    if (inside(calls_[i].time)) out.push_back(i);
  }
}

void Animation::call(Node& root, size_t index) const {
  const Call& key = calls_[index];
  if (Node* target = root.find(key.path)) key.fn(*target);
}

void Animation::add_call(double time, std::string path, std::function<void(Node&)> fn) {
  // upper_bound lands behind keys of the same time, which keeps them in the order they were added.
  auto at = std::upper_bound(calls_.begin(), calls_.end(), time,
                             [](double t, const Call& c) { return t < c.time; });
  calls_.insert(at, Call{time, std::move(path), std::move(fn)});
}

}  // namespace rt
