#include "runtime/core/scene_tree.h"

namespace rt {

SceneTree::SceneTree() : root_(std::make_unique<Node>("root")) {
  root_->enter(this);
}

SceneTree::~SceneTree() {
  // Tasks die before any node, so no frame outlives a node it refers to.
  root_.reset();
}

void SceneTree::step() {
  scheduler_.begin_frame(scheduler_.frame() + 1);
  if (processing_changed_) {
    processing_changed_ = false;
    scheduler_.park_frozen();
    scheduler_.unpark_thawed();
  }
  run_hooks(FramePhase::input);
  run_frame_callbacks(true);
  run_hooks(FramePhase::fixed);
  run_hooks(FramePhase::advance);
  scheduler_.run_due();
  run_frame_callbacks(false);
  run_deferred();
  free_queued();
  if (fast_forward_) jump_idle_frames();
}

bool SceneTree::busy() {
  if (processing_changed_) return true;
  if (root_->frame_callback_count_ > 0) {
    gather_frame_nodes();
    for (const Ref<Node>& ref : frame_nodes_) {
      const Node* node = ref.get();
      if (node && node->frame_callbacks_ && node->needs_every_frame()) return true;
    }
  }
  for (const auto& check : busy_checks_)
    if (check()) return true;
  return false;
}

void SceneTree::jump_idle_frames() {
  const int64_t next = scheduler_.next_event();
  if (next < 0 || busy()) return;
  const uint64_t due_frame = static_cast<uint64_t>((next + ticks_per_frame - 1) / ticks_per_frame);
  if (due_frame > scheduler_.frame() + 1) scheduler_.jump_to_frame(due_frame);
}

void SceneTree::add_busy_check(std::function<bool()> busy) {
  busy_checks_.push_back(std::move(busy));
}

void SceneTree::step_frames(uint64_t n) {
  for (uint64_t i = 0; i < n; ++i) step();
}

void SceneTree::skip_frames(uint64_t n) {
  const uint64_t target = scheduler_.frame() + n;
  const int64_t until = static_cast<int64_t>(target) * ticks_per_frame;
  while (scheduler_.fire_next(until)) {
    run_deferred();
    free_queued();
  }
  scheduler_.begin_frame(target);
}

void SceneTree::gather_frame_nodes() {
  if (!frame_nodes_stale_) return;
  frame_nodes_stale_ = false;
  frame_nodes_.clear();
  collect_frame_nodes(root_.get(), true);
}

void SceneTree::run_frame_callbacks(bool fixed) {
  gather_frame_nodes();
  // Nodes added by a callback join at the next gathering; one removed or switched off meanwhile
  // is skipped.
  for (size_t i = 0; i < frame_nodes_.size(); ++i) {
    Node* node = frame_nodes_[i].get();
    if (!node || node->tree_ != this || !node->frame_callbacks_) continue;
    if (fixed)
      node->fixed_update(frame_seconds);
    else
      node->process(frame_seconds);
  }
}

void SceneTree::collect_frame_nodes(Node* node, bool enabled) {
  if (node->frame_callback_count_ == 0) return;
  if (node->process_mode() != ProcessMode::inherit)
    enabled = node->process_mode() == ProcessMode::always;
  if (enabled && node->frame_callbacks_) frame_nodes_.emplace_back(node);
  for (size_t i = 0; i < node->child_count(); ++i) collect_frame_nodes(node->child(i), enabled);
}

void SceneTree::run_hooks(FramePhase phase) {
  auto& list = hooks_[static_cast<int>(phase)];
  for (size_t i = 0; i < list.size(); ++i) list[i](frame_seconds);
}

void SceneTree::add_hook(FramePhase phase, std::function<void(double)> hook) {
  hooks_[static_cast<int>(phase)].push_back(std::move(hook));
}

void SceneTree::defer(std::function<void()> fn) {
  deferred_.push_back(std::move(fn));
}

void SceneTree::defer(Node* owner, std::function<void()> fn) {
  Ref<Node> ref(owner);
  defer([ref, fn = std::move(fn)] {
    if (ref) fn();
  });
}

void SceneTree::run_deferred() {
  // Calls deferred while this runs join the end of the same queue.
  for (size_t i = 0; i < deferred_.size(); ++i) {
    auto fn = std::move(deferred_[i]);
    fn();
  }
  deferred_.clear();
}

void SceneTree::queue_free(Node* node) {
  free_queue_.push_back(Ref<Node>(node));
}

void SceneTree::free_queued() {
  for (size_t i = 0; i < free_queue_.size(); ++i) {
    Node* node = free_queue_[i].get();
    if (!node || !node->parent()) continue;
    node->cancel_tasks();
    std::unique_ptr<Node> dying = node->parent()->remove_child(node);
  }
  free_queue_.clear();
}

}  // namespace rt
