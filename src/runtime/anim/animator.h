#pragma once
// The animation service of a scene tree: it advances every running tween and every playing
// animation player in the advance phase of each frame, by exactly one frame (in fast-forward,
// what does not loop to its end at once). Players advance in the order they entered the tree.
#include <memory>
#include <vector>

#include "runtime/anim/tween.h"
#include "runtime/core/scene_tree.h"

namespace rt {

class AnimationPlayer;

class Animator {
 public:
  explicit Animator(SceneTree& tree) : tree_(tree) {}
  Animator(const Animator&) = delete;
  Animator& operator=(const Animator&) = delete;

  // `owner` must be inside this animator's tree.
  std::shared_ptr<Tween> create_tween(Node* owner);
  // Tweens that have not ended yet.
  size_t tween_count() const;

  // Called by players as they enter and leave the tree; the number orders the players' walk.
  uint64_t add_player();
  void remove_player(AnimationPlayer* player);
  // Called by a player in the tree that starts playing; it is walked until it stops.
  void player_started(AnimationPlayer* player);

  // True while a tween runs or a player plays: the tree cannot jump over the frame.
  bool busy() const { return !tweens_.empty() || !playing_.empty(); }

 private:
  friend Animator& install_animation(SceneTree& tree);
  void advance(double dt);

  SceneTree& tree_;
  std::vector<std::shared_ptr<Tween>> tweens_;
  void insert_playing(AnimationPlayer* player);

  // The players that play, in entry order; null where one left during a walk.
  std::vector<AnimationPlayer*> playing_;
  // Players started during a walk, which join the list after it.
  std::vector<AnimationPlayer*> started_;
  bool walking_ = false;
  uint64_t next_entry_ = 1;
};

// Registers the animator as a service of `tree` and hooks it into the advance phase, once;
// returns the tree's animator. Tweens and players install it by themselves when first needed.
Animator& install_animation(SceneTree& tree);

}  // namespace rt
