#include "runtime/anim/animator.h"

#include <algorithm>

#include "runtime/anim/animation_player.h"

namespace rt {

std::shared_ptr<Tween> Animator::create_tween(Node* owner) {
  // Counted from this frame: the first step of progress is the next frame's.
  std::shared_ptr<Tween> tween(new Tween(owner, tree_.frame()));
  tweens_.push_back(tween);
  return tween;
}

size_t Animator::tween_count() const {
  return static_cast<size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->is_running(); }));
}

void Animator::add_player(AnimationPlayer* player) {
  players_.push_back(player);
}

void Animator::remove_player(AnimationPlayer* player) {
  std::replace(players_.begin(), players_.end(), player, static_cast<AnimationPlayer*>(nullptr));
}

void Animator::advance(double dt) {
  // By index, re-reading the size: keys, callbacks and the coroutines they wake may add players
  // and tweens, which wait for the next frame.
  for (size_t i = 0; i < players_.size(); ++i) {
    AnimationPlayer* player = players_[i];
    if (player && player->is_playing() && player->can_process()) player->advance(dt);
  }
  std::erase(players_, nullptr);
  const uint64_t frame = tree_.frame();
  for (size_t i = 0; i < tweens_.size(); ++i) {
    std::shared_ptr<Tween> tween = tweens_[i];  // held: a callback may drop the last handle
    if (tween->born_frame_ < frame) tween->tick(dt);
  }
  std::erase_if(tweens_, [](const auto& t) { return !t->is_running(); });
}

Animator& install_animation(SceneTree& tree) {
  if (Animator* existing = tree.service<Animator>()) return *existing;
  // The hook owns the animator, so it lives as long as the tree's hooks, after every node.
  auto animator = std::make_shared<Animator>(tree);
  tree.set_service<Animator>(animator.get());
  tree.add_hook(FramePhase::advance, [animator](double dt) { animator->advance(dt); });
  return *animator;
}

}  // namespace rt
