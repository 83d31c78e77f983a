#pragma once
// Keyframed animations as data: value tracks that set a property of a node along keyframes, and
// method tracks whose keys call a function when the playhead crosses them (an attack's hit
// frame). Track paths are relative to the player's root node, so one animation serves every
// copy of a scene.
#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/anim/anim_value.h"
#include "runtime/core/node.h"

namespace rt {

// discrete holds each key's value until the next key (sprite frames); linear blends between keys.
enum class Interpolation { discrete, linear };

template <class T>
constexpr Interpolation default_interpolation() {
  return std::is_same_v<T, int> ? Interpolation::discrete : Interpolation::linear;
}

template <class T>
struct Keyframe {
  double time;
  T value;
};

template <class N>
struct MethodKey {
  double time;
  std::function<void(N&)> call;
};

// The value of sorted `keys` at `time`: the first key's before it, the last key's after it.
template <class T>
T sample(const std::vector<Keyframe<T>>& keys, double time, Interpolation interpolation) {
  auto after = std::upper_bound(keys.begin(), keys.end(), time + time_slack,
                                [](double t, const Keyframe<T>& k) { return t < k.time; });
  if (after == keys.begin()) return keys.front().value;
  const Keyframe<T>& at = *(after - 1);
  if (interpolation == Interpolation::discrete || after == keys.end() || time <= at.time)
    return at.value;
  return lerp(at.value, after->value, (time - at.time) / (after->time - at.time));
}

class Animation {
 public:
  explicit Animation(double length_ = 1.0, bool loop_ = false) : length(length_), loop(loop_) {}

  double length;
  bool loop;

  // Sets a property through a function, e.g.
  // track<Camera, double>("Camera", [](Camera& c, double z) { c.zoom = z; }, {{0, 1}, {1, 2}}).
  // Nodes missing at `path` or of another class are skipped.
  template <class N, class T>
  Animation& track(std::string path, std::function<void(N&, T)> setter,
                   std::vector<Keyframe<T>> keys,
                   Interpolation interpolation = default_interpolation<T>()) {
    static_assert(std::is_same_v<T, anim_value_t<T>>,
                  "track values are double, int, Vec2 or Color");
    if (keys.empty()) return *this;
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe<T>& a, const Keyframe<T>& b) { return a.time < b.time; });
    auto apply = [setter = std::move(setter), keys = std::move(keys), interpolation](Node& node,
                                                                                     double time) {
      if (auto* target = dynamic_cast<N*>(&node))
        setter(*target, sample(keys, time, interpolation));
    };
    values_.push_back({std::move(path), std::move(apply)});
    return *this;
  }
  // Sets a field, e.g. track("Sprite", &Sprite::frame, {{0, 3}, {0.1, 4}}).
  template <class N, class M>
  Animation& track(std::string path, M N::*field, std::vector<Keyframe<anim_value_t<M>>> keys,
                   Interpolation interpolation = default_interpolation<anim_value_t<M>>()) {
    using V = anim_value_t<M>;
    std::function<void(N&, V)> setter = [field](N& node, V v) { node.*field = static_cast<M>(v); };
    return track<N, V>(std::move(path), std::move(setter), std::move(keys), interpolation);
  }
  // Keys that call a function of the node at `path` (relative to the player's root).
  template <class N = Node>
  Animation& method_track(std::string path, std::vector<MethodKey<N>> keys) {
    for (auto& key : keys) {
      auto call = [fn = std::move(key.call)](Node& node) {
        if (auto* target = dynamic_cast<N*>(&node)) fn(*target);
      };
      add_call(key.time, path, std::move(call));
    }
    return *this;
  }

  // Sets every value track to its value at `time`.
  void apply(Node& root, double time) const;
  // The node of each value track under `root` (null where there is none), for apply_to.
  std::vector<Ref<Node>> track_targets(Node& root) const;
  // apply() on targets found before: a player finds them once per play.
  void apply_to(const std::vector<Ref<Node>>& targets, double time) const;
  // Appends the method keys the playhead meets going from `from` to `to` (either way), in the
  // order it meets them; a key at `from` itself counts only when `include_from`.
  void keys_crossed(double from, double to, bool include_from, std::vector<size_t>& out) const;
  // Calls method key `index` (as listed by keys_crossed).
  void call(Node& root, size_t index) const;

 private:
  struct ValueTrack {
    std::string path;
    std::function<void(Node&, double)> apply;
  };
  struct Call {
    double time;
    std::string path;
    std::function<void(Node&)> fn;
  };
  void add_call(double time, std::string path, std::function<void(Node&)> fn);

  std::vector<ValueTrack> values_;
  std::vector<Call> calls_;  // sorted by time; equal times keep the order they were added
};

}  // namespace rt
