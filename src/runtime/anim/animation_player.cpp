/*
 * Runs one named animation at a time on the nodes around the player. play() looks the animation
 * up, resolves its track nodes once and writes the first values; the animator then calls advance()
 * in later frames, which moves the playhead, writes the values and after that calls the method
 * keys it crossed. The playback counter, raised by play() and stop(), is how advance() and
 * wait_for_animation() notice that their animation was replaced.
 */
#include "runtime/anim/animation_player.h"

#include <cmath>
#include <cstdio>
#include <functional>

#include "runtime/anim/animator.h"
#include "runtime/core/wait.h"

namespace rt {

// own_library_ stays null, so the copy clones the map before its first add; the extra handle in
// library_ makes the source clone before its next add too.
AnimationPlayer::AnimationPlayer(const AnimationPlayer& other)
    : Node(other),
      root_node(other.root_node),
      speed_scale(other.speed_scale),
      autoplay(other.autoplay),
      library_(other.library_) {}

AnimationPlayer::~AnimationPlayer() {
  // A tree being torn down destroys its nodes without exit_tree.
  if (animator_) animator_->remove_player(this);
}

void AnimationPlayer::add_animation(std::string name, std::shared_ptr<const Animation> animation) {
  // Held by this player's two handles only: no copy of the player shares it.
  if (!own_library_ || library_.use_count() > 2) {
    own_library_ = std::make_shared<Library>(*library_);
    library_ = own_library_;
  }
  (*own_library_)[std::move(name)] = std::move(animation);
}

void AnimationPlayer::add_animation(std::string name, Animation animation) {
  add_animation(std::move(name), std::make_shared<const Animation>(std::move(animation)));
}

void AnimationPlayer::enter_tree() {
  animator_ = &install_animation(*tree());
  // The rank must be set before player_started(), which sorts by it. That call picks up an
  // animation started outside the tree, when there was no animator to tell.
  entry_ = animator_->add_player();
  if (playing_) animator_->player_started(this);
}

void AnimationPlayer::exit_tree() {
  // playing_ and the playhead are kept, so enter_tree() can register the player again and the
  // animation goes on.
  if (animator_) animator_->remove_player(this);
  animator_ = nullptr;
}

void AnimationPlayer::ready() {
  if (!autoplay.empty()) play(autoplay);
}

bool AnimationPlayer::play(const std::string& name, double custom_speed, bool from_end) {
  auto it = library_->find(name);
  if (it == library_->end()) {
    std::fprintf(stderr, "%s: no animation \"%s\"\n", path().c_str(), name.c_str());
    return false;
  }
  current_ = it->second;
  current_name_ = name;
  custom_speed_ = custom_speed;
  position_ = from_end ? current_->length : 0;
  playing_ = true;
  fresh_ = true;
  ++playback_;
  play_frame_ = tree() ? tree()->frame() : 0;
  if (animator_) animator_->player_started(this);
  Node* root = find(root_node);
  targets_ = root ? current_->track_targets(*root) : std::vector<Ref<Node>>();
  current_->apply_to(targets_, position_);
  return true;
}

void AnimationPlayer::stop() {
  playing_ = false;
  ++playback_;
}

bool AnimationPlayer::reset() {
  auto it = library_->find("RESET");
  if (it == library_->end()) return false;
  if (Node* root = find(root_node)) it->second->apply(*root, 0);
  return true;
}

void AnimationPlayer::advance(double dt, bool fast) {
  // An animation started in this frame moves from the next one, like a wait started now.
  if (!playing_ || tree()->frame() <= play_frame_) return;
  const std::shared_ptr<const Animation> animation = current_;  // a key may replace it
  const double speed = speed_scale * custom_speed_;
  if (speed == 0) return;
  // Past its end: the playhead stops there, crossing every key on the way.
  const double delta =
      fast && !animation->loop ? std::copysign(animation->length + 1, speed) : dt * speed;
  std::vector<size_t> due;
  const bool ended = move_playhead(*animation, delta, due);
  // Values are written first, so a method key sees this frame's state.
  animation->apply_to(targets_, position_);
  const uint64_t playback = playback_;
  const Ref<AnimationPlayer> self(this);
  for (size_t key : due) {
    if (Node* root = find(root_node)) animation->call(*root, key);
    // A key may stop the player, play another animation or even free the player.
    if (!self || playback_ != playback) return;
  }
  if (!ended) return;
  // Cleared before the signal, so a listener that calls play() is not undone.
  playing_ = false;
  animation_finished.emit(current_name_);
}

bool AnimationPlayer::move_playhead(const Animation& animation, double delta,
                                    std::vector<size_t>& due) {
  const bool forward = delta > 0;
  const double start = forward ? 0 : animation.length;
  const double end = forward ? animation.length : 0;
  // A loop of no length would wrap without using up any time and never leave the loop below, so it
  // ends like a plain animation.
  const bool loops = animation.loop && animation.length > time_slack;
  double left = std::abs(delta);
  bool include_from = fresh_;
  fresh_ = false;
  // With length 1, position 0.9 and 0.3 s left, a forward loop first crosses the keys from 0.9 to
  // 1, wraps to 0 with 0.2 left, then crosses those from 0 to 0.2.
  for (;;) {
    const double room = std::abs(end - position_);
    if (left < room - time_slack) {
      const double to = position_ + (forward ? left : -left);
      animation.keys_crossed(position_, to, include_from, due);
      position_ = to;
      return false;
    }
    animation.keys_crossed(position_, end, include_from, due);
    if (!loops) {
      position_ = end;
      return true;
    }
    // Into the next pass, whose keys at the start fire again.
    left -= room;
    position_ = start;
    include_from = true;
  }
}

Task<bool> wait_for_animation(Ref<AnimationPlayer> player, double timeout) {
  const uint64_t playback = player ? player->playback() : 0;
  std::function<bool()> over = [player, playback] {
    return !player || !player->is_playing() || player->playback() != playback;
  };
  const bool ended = co_await poll_until(over, frame_seconds, timeout);
  // A player freed meanwhile also ends the poll, so the handle is tested again to report false.
  co_return ended&& player;
}

}  // namespace rt
