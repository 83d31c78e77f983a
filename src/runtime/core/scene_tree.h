#pragma once
// The scene tree: the root node, the clock and scheduler, deferred calls, the free queue,
// runtime services and the frame order every system relies on.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/core/node.h"
#include "runtime/core/scheduler.h"

namespace rt {

// Hook points of a frame for runtime modules (input, physics, animation), in frame order.
enum class FramePhase { input, fixed, advance };

class SceneTree {
 public:
  SceneTree();
  SceneTree(const SceneTree&) = delete;
  SceneTree& operator=(const SceneTree&) = delete;
  ~SceneTree();

  Node* root() { return root_.get(); }
  const Node* root_container() const { return root_.get(); }
  Scheduler& scheduler() { return scheduler_; }
  int64_t now_ticks() const { return scheduler_.now(); }
  double now_seconds() const { return ticks_to_seconds(scheduler_.now()); }
  uint64_t frame() const { return scheduler_.frame(); }

  // One frame of 1/60 s: input hooks; fixed update; tween, animation and timer advance;
  // process callbacks; deferred calls in FIFO order; freeing queued nodes. Rendering is the
  // caller's, after this returns.
  void step();
  void step_frames(uint64_t n);
  // Headless fast-forward over n frames: no input, walks or hooks run; timers fire in deadline
  // order with the clock at each deadline, each followed by the deferred calls and frees its
  // frame would have run. Only what is driven by timers can be skipped over this way.
  void skip_frames(uint64_t n);

  // Fast-forward, for headless runs without input (tools and tests that ask for it): tweens and
  // animations that do not loop end at their first frame, every key still firing in order, and
  // after a frame in which no module is busy and no frame callback is on, the clock jumps to
  // the next frame in which a waker is due. Deadlines stay where they are.
  void set_fast_forward(bool on) { fast_forward_ = on; }
  bool fast_forward() const { return fast_forward_; }
  // A module that needs every frame while `busy` says so (animations playing, say).
  void add_busy_check(std::function<bool()> busy);

  void defer(std::function<void()> fn);
  // Skipped when `owner` is gone by the time it would run.
  void defer(Node* owner, std::function<void()> fn);

  void add_hook(FramePhase phase, std::function<void(double)> hook);

  template <class T>
  void set_service(T* service) {
    for (auto& [key, held] : services_)
      if (key == service_key<std::remove_cv_t<T>>()) {
        held = service;
        return;
      }
    services_.emplace_back(service_key<std::remove_cv_t<T>>(), service);
  }
  // A short list searched by address: effects ask for services many times a frame.
  template <class T>
  T* service() const {
    for (const auto& [key, held] : services_)
      if (key == service_key<std::remove_cv_t<T>>()) return static_cast<T*>(held);
    return nullptr;
  }

  // Called by nodes.
  void queue_free(Node* node);
  void processing_changed() {
    processing_changed_ = true;
    frame_nodes_stale_ = true;
  }
  void frame_callbacks_changed() { frame_nodes_stale_ = true; }

 private:
  // Calls fixed_update or process on the nodes with frame callbacks, in tree order.
  void run_frame_callbacks(bool fixed);
  void gather_frame_nodes();
  void collect_frame_nodes(Node* node, bool enabled);
  void run_hooks(FramePhase phase);
  void run_deferred();
  void free_queued();
  // After a frame in fast-forward: moves the clock up to the next one in which something is due.
  void jump_idle_frames();
  bool busy();

  Scheduler scheduler_;
  std::unique_ptr<Node> root_;
  std::vector<std::function<void()>> deferred_;
  std::vector<Ref<Node>> free_queue_;
  std::vector<std::function<void(double)>> hooks_[3];
  // One address per service type, whatever its const.
  template <class T>
  static const void* service_key() {
    static const char key = 0;
    return &key;
  }
  std::vector<std::pair<const void*, void*>> services_;
  std::vector<std::function<bool()>> busy_checks_;
  bool fast_forward_ = false;
  bool processing_changed_ = false;
  // The processing nodes with frame callbacks in tree order, gathered again after a change.
  std::vector<Ref<Node>> frame_nodes_;
  bool frame_nodes_stale_ = true;
};

}  // namespace rt
