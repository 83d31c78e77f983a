#pragma once
// The animation service of a scene tree: it advances every tween and animation player in the
// advance phase of each frame, by exactly one frame.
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

  // Called by players as they enter and leave the tree.
  void add_player(AnimationPlayer* player);
  void remove_player(AnimationPlayer* player);

 private:
  friend Animator& install_animation(SceneTree& tree);
  void advance(double dt);

  SceneTree& tree_;
  std::vector<std::shared_ptr<Tween>> tweens_;
  std::vector<AnimationPlayer*> players_;  // null where a player left during a walk
};

// Registers the animator as a service of `tree` and hooks it into the advance phase, once;
// returns the tree's animator. Tweens and players install it by themselves when first needed.
Animator& install_animation(SceneTree& tree);

}  // namespace rt
