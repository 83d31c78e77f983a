#pragma once
// A node that plays named keyframed animations on the nodes around it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/anim/animation.h"
#include "runtime/core/node.h"
#include "runtime/core/signal.h"
#include "runtime/core/task.h"

namespace rt {

class Animator;

class AnimationPlayer : public Node {
 public:
  explicit AnimationPlayer(std::string name = "AnimationPlayer") : Node(std::move(name)) {}
  // Copies the library and settings; the copy starts idle.
  AnimationPlayer(const AnimationPlayer& other);
  ~AnimationPlayer() override;

  // Track paths resolve from this node, a path relative to the player (its parent by default).
  std::string root_node = "..";
  // Multiplies every animation's speed; negative plays backwards.
  double speed_scale = 1.0;
  // Played when the player becomes ready.
  std::string autoplay;
  // The name of a non-looping animation that reached its end (its start, played backwards).
  // Not emitted when an animation is stopped or replaced.
  Signal<std::string> animation_finished;

  using Library = std::map<std::string, std::shared_ptr<const Animation>>;
  // Animations are immutable once added, so copies of a scene share them; players built alike
  // may share a whole library, which is copied only when one of them adds to it.
  void add_animation(std::string name, std::shared_ptr<const Animation> animation);
  void add_animation(std::string name, Animation animation);
  void set_library(std::shared_ptr<const Library> library) {
    library_ = std::move(library);
    own_library_.reset();
  }
  bool has_animation(const std::string& name) const { return library_->count(name) > 0; }

  // Starts `name` from its start (from its end with `from_end`), replacing whatever played, and
  // sets its values there at once; it moves on from the next frame. A negative speed plays it
  // backwards. False, and nothing changes, when there is no such animation.
  bool play(const std::string& name, double custom_speed = 1.0, bool from_end = false);
  bool play_backwards(const std::string& name) { return play(name, -1.0, true); }
  // Stops where it is, leaving the values as they are.
  void stop();
  // Sets the values of the "RESET" animation's first keys without playing it; false without one.
  bool reset();

  bool is_playing() const { return playing_; }
  // Empty while nothing plays.
  std::string current_animation() const { return playing_ ? current_name_ : std::string(); }
  double current_animation_position() const { return position_; }
  // Changes with every play() and stop(), so a waiter can tell its animation was replaced.
  uint64_t playback() const { return playback_; }

  void enter_tree() override;
  void exit_tree() override;
  void ready() override;

 protected:
  std::unique_ptr<Node> clone() const override { return std::make_unique<AnimationPlayer>(*this); }

 private:
  friend class Animator;
  // One frame; in fast-forward an animation that does not loop goes to its end at once.
  void advance(double dt, bool fast);
  // Moves the playhead by `delta` seconds of animation time, wrapping a loop, and lists the
  // method keys passed; true when a non-looping animation has reached its end.
  bool move_playhead(const Animation& animation, double delta, std::vector<size_t>& due);

  std::shared_ptr<const Library> library_ = std::make_shared<const Library>();
  // The library again while this player alone may change it (null: copy before changing).
  std::shared_ptr<Library> own_library_;
  Animator* animator_ = nullptr;
  uint64_t entry_ = 0;  // the animator's rank of this player's entry into the tree
  std::shared_ptr<const Animation> current_;
  std::vector<Ref<Node>> targets_;  // the current animation's track nodes, found at play()
  std::string current_name_;
  double position_ = 0;
  double custom_speed_ = 1;
  bool playing_ = false;
  bool fresh_ = false;  // no frame has moved the playhead since play(): a key at the start fires
  uint64_t playback_ = 0;
  uint64_t play_frame_ = 0;
};

// Resumes once the animation playing now has ended, been stopped or been replaced (true; at once
// when nothing plays), or when the player is gone or `timeout` seconds passed first (false; a
// negative timeout never expires). Checks in every frame in which something runs.
Task<bool> wait_for_animation(Ref<AnimationPlayer> player, double timeout);

}  // namespace rt
