#include "runtime/anim/animator.h"

#include <algorithm>
#include <utility>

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

uint64_t Animator::add_player() {
  return next_entry_++;
}

void Animator::remove_player(AnimationPlayer* player) {
  std::erase(started_, player);
  if (walking_)
    std::replace(playing_.begin(), playing_.end(), player, static_cast<AnimationPlayer*>(nullptr));
  else
    std::erase(playing_, player);
}

void Animator::player_started(AnimationPlayer* player) {
  if (walking_)
    started_.push_back(player);
  else
    insert_playing(player);
}

void Animator::insert_playing(AnimationPlayer* player) {
  if (std::find(playing_.begin(), playing_.end(), player) != playing_.end()) return;
  // At its entry rank, so the walk keeps the order of a walk over every player in the tree.
  auto earlier = [](const AnimationPlayer* a, const AnimationPlayer* b) {
    return a->entry_ < b->entry_;
  };
  playing_.insert(std::upper_bound(playing_.begin(), playing_.end(), player, earlier), player);
}

void Animator::advance(double dt) {
  const bool fast = tree_.fast_forward();
  // Keys, callbacks and the coroutines they wake may start players and add tweens, which move
  // from the next frame.
  walking_ = true;
  for (AnimationPlayer* player : playing_)
    if (player && player->is_playing() && player->can_process()) player->advance(dt, fast);
  walking_ = false;
  std::erase_if(playing_, [](const AnimationPlayer* p) { return !p || !p->is_playing(); });
  for (AnimationPlayer* player : std::exchange(started_, {}))
    if (player->is_playing()) insert_playing(player);
  const uint64_t frame = tree_.frame();
  for (size_t i = 0; i < tweens_.size(); ++i) {
    std::shared_ptr<Tween> tween = tweens_[i];  // held: a callback may drop the last handle
    if (tween->born_frame_ < frame) tween->tick(dt, fast);
  }
  std::erase_if(tweens_, [](const auto& t) { return !t->is_running(); });
}

Animator& install_animation(SceneTree& tree) {
  if (Animator* existing = tree.service<Animator>()) return *existing;
  // The hook owns the animator, so it lives as long as the tree's hooks, after every node.
  auto animator = std::make_shared<Animator>(tree);
  tree.set_service<Animator>(animator.get());
  tree.add_hook(FramePhase::advance, [animator](double dt) { animator->advance(dt); });
  tree.add_busy_check([animator] { return animator->busy(); });
  return *animator;
}

}  // namespace rt
