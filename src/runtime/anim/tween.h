#pragma once
// Tweens: timed steps bound to a node that move properties, wait and call back. Steps run one
// after another unless made parallel; a tween advances by one frame of 1/60 s in each frame's
// advance phase, freezes while its owner cannot process and dies with its owner.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "runtime/anim/anim_value.h"
#include "runtime/anim/ease.h"
#include "runtime/core/node2d.h"
#include "runtime/core/signal.h"

namespace rt {

class Animator;

// One step of a tween: an optional delay, then `duration()` seconds of progress.
class Tweener {
 public:
  Tweener() = default;
  Tweener(const Tweener&) = delete;
  Tweener& operator=(const Tweener&) = delete;
  virtual ~Tweener() = default;

 protected:
  double delay_ = 0;

 private:
  friend class Tween;
  // Advances by `dt`; returns the time left over past the step's end, or -1 while it runs on.
  double advance(double dt);
  void restart();
  virtual double duration() const = 0;
  // Ends the step at once, as when the property's node is gone.
  virtual bool expired() const { return false; }
  // Called once the delay is over, before the first update.
  virtual void begin() {}
  virtual void update(double progress) = 0;

  double elapsed_ = 0;
  bool begun_ = false;
  bool done_ = false;
};

template <class T>
class PropertyTweener final : public Tweener {
  static_assert(std::is_same_v<T, anim_value_t<T>>,
                "tweened values are double, int, Vec2 or Color");

 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;
  PropertyTweener(Getter get, Setter set, T to, double duration, Transition trans, EaseType ease)
      : get_(std::move(get)),
        set_(std::move(set)),
        to_(to),
        duration_(duration),
        trans_(trans),
        ease_type_(ease) {}

  PropertyTweener& from(T value) {
    from_ = value;
    has_from_ = true;
    return *this;
  }
  // The end value is the start value plus `to`.
  PropertyTweener& as_relative() {
    relative_ = true;
    return *this;
  }
  PropertyTweener& set_trans(Transition trans) {
    trans_ = trans;
    return *this;
  }
  PropertyTweener& set_ease(EaseType ease) {
    ease_type_ = ease;
    return *this;
  }
  PropertyTweener& set_delay(double seconds) {
    delay_ = seconds;
    return *this;
  }
  // The step ends at once, touching nothing, when `node` is gone.
  PropertyTweener& bind_target(Node* node) {
    target_ = Ref<Node>(node);
    bound_ = true;
    return *this;
  }

 private:
  double duration() const override { return duration_; }
  bool expired() const override { return bound_ && !target_; }
  void begin() override {
    // A step without a getter (tween_method) always has its start value.
    start_ = has_from_ || !get_ ? from_ : get_();
    end_ = relative_ ? offset_by(start_, to_) : to_;
  }
  void update(double progress) override {
    set_(lerp(start_, end_, ease(trans_, ease_type_, progress)));
  }

  Getter get_;
  Setter set_;
  T to_{}, from_{}, start_{}, end_{};
  double duration_;
  Transition trans_;
  EaseType ease_type_;
  bool has_from_ = false;
  bool relative_ = false;
  Ref<Node> target_;
  bool bound_ = false;
};

class IntervalTweener final : public Tweener {
 public:
  explicit IntervalTweener(double seconds) : seconds_(seconds) {}

 private:
  double duration() const override { return seconds_; }
  void update(double) override {}
  double seconds_;
};

class CallbackTweener final : public Tweener {
 public:
  explicit CallbackTweener(std::function<void()> fn) : fn_(std::move(fn)) {}
  CallbackTweener& set_delay(double seconds) {
    delay_ = seconds;
    return *this;
  }

 private:
  double duration() const override { return 0; }
  void update(double) override { fn_(); }
  std::function<void()> fn_;
};

class Tween {
 public:
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Emitted once when the last step of the last loop ends; never after kill() or the owner's
  // death, so a coroutine awaiting it should be owned by the tween's owner.
  Signal<> finished;

  // The getter is read when the step begins (after its delay), unless from() gives the start.
  template <class T>
  PropertyTweener<T>& tween_property(std::type_identity_t<std::function<T()>> getter,
                                     std::type_identity_t<std::function<void(T)>> setter, T to,
                                     double duration) {
    return add(std::make_unique<PropertyTweener<T>>(std::move(getter), std::move(setter), to,
                                                    duration, trans_, ease_type_));
  }
  // A field of a node, e.g. tween_property(camera, &Camera::zoom, 2.0, 0.5); the step ends
  // untouched once the node is gone.
  template <class O, class N, class M>
  PropertyTweener<anim_value_t<M>>& tween_property(O* target, M N::*field,
                                                   std::type_identity_t<anim_value_t<M>> to,
                                                   double duration) {
    static_assert(std::is_base_of_v<N, O> && std::is_base_of_v<Node, O>,
                  "the field belongs to the target node");
    using V = anim_value_t<M>;
    Ref<O> ref(target);
    auto& step = tween_property<V>([ref, field] { return static_cast<V>(ref.get()->*field); },
                                   [ref, field](V v) { ref.get()->*field = static_cast<M>(v); }, to,
                                   duration);
    return step.bind_target(target);
  }
  // Feeds the values from `from` to `to` to a function.
  template <class T>
  PropertyTweener<T>& tween_method(std::type_identity_t<std::function<void(T)>> setter, T from,
                                   T to, double duration) {
    return tween_property<T>(nullptr, std::move(setter), to, duration).from(from);
  }

  PropertyTweener<Vec2>& tween_position(Node2D* node, Vec2 to, double duration) {
    return tween_property(node, &Node2D::position, to, duration);
  }
  PropertyTweener<Vec2>& tween_scale(Node2D* node, Vec2 to, double duration) {
    return tween_property(node, &Node2D::scale, to, duration);
  }
  PropertyTweener<double>& tween_rotation(Node2D* node, double to, double duration) {
    return tween_property(node, &Node2D::rotation, to, duration);
  }
  PropertyTweener<double>& tween_skew(Node2D* node, double to, double duration) {
    return tween_property(node, &Node2D::skew, to, duration);
  }
  PropertyTweener<Color>& tween_modulate(Node2D* node, Color to, double duration) {
    return tween_property(node, &Node2D::modulate, to, duration);
  }

  IntervalTweener& tween_interval(double seconds) {
    return add(std::make_unique<IntervalTweener>(seconds));
  }
  CallbackTweener& tween_callback(std::function<void()> fn) {
    return add(std::make_unique<CallbackTweener>(std::move(fn)));
  }

  // With parallel on, every new step runs beside the one before; chain() starts a new group.
  Tween& set_parallel(bool parallel = true);
  // Runs the next step beside the one before.
  Tween& parallel();
  // Starts the next step after the ones before it have all ended.
  Tween& chain();
  // Runs the whole sequence `loops` times; 0 repeats until killed.
  Tween& set_loops(int loops = 0);
  // Defaults for the property steps added afterwards.
  Tween& set_trans(Transition trans);
  Tween& set_ease(EaseType ease);

  void kill();
  bool is_running() const { return state_ == State::running; }

 private:
  friend class Animator;
  enum class State { running, finished, killed };

  Tween(Node* owner, uint64_t frame) : owner_(owner), born_frame_(frame) {}
  template <class S>
  S& add(std::unique_ptr<S> step) {
    S& ref = *step;
    append(std::move(step));
    return ref;
  }
  void append(std::unique_ptr<Tweener> step);
  // One frame in the advance phase; the Animator keeps the tween alive while this runs. In
  // fast-forward a tween that does not repeat for ever runs to its end at once.
  void tick(double dt, bool fast);
  void advance(double dt);
  // More time than the steps and passes left need.
  double remaining() const;
  double run_group(size_t group, double dt);
  void end_pass();

  Ref<Node> owner_;
  uint64_t born_frame_;
  std::vector<std::vector<std::unique_ptr<Tweener>>> groups_;
  size_t current_ = 0;
  State state_ = State::running;
  bool parallel_default_ = false;
  bool next_parallel_ = false;
  bool next_chained_ = false;
  int loops_ = 1;
  int loops_done_ = 0;
  double pass_time_ = 0;
  Transition trans_ = Transition::linear;
  EaseType ease_type_ = EaseType::in_out;
};

// A new tween bound to `owner`, which must be inside a scene tree; it starts in the next frame.
std::shared_ptr<Tween> create_tween(Node* owner);

}  // namespace rt
