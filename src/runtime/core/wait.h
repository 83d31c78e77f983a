#pragma once
// The waits every sequence is built from.
#include <functional>
#include <string>

#include "runtime/core/scheduler.h"
#include "runtime/core/task.h"

namespace rt {

// co_await wait(s): resumes on the first frame at or after now + s, never in the current frame.
class WaitAwaiter final : public Waker {
 public:
  explicit WaitAwaiter(int64_t ticks, const char* what = "wait") : ticks_(ticks), what_(what) {}
  // The next frame's look of a poll that gives up at `limit` (-1: never); see arm_recheck.
  static WaitAwaiter recheck(int64_t limit, const char* what) {
    WaitAwaiter awaiter(ticks_per_frame, what);
    awaiter.recheck_ = true;
    awaiter.limit_ = limit;
    return awaiter;
  }
  WaitAwaiter(const WaitAwaiter&) = delete;
  WaitAwaiter(WaitAwaiter&&) = default;
  ~WaitAwaiter() override {
    if (pending_) scheduler_->cancel(seq_);
  }

  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(coro::coroutine_handle<P> h) {
    suspend(h, h.promise());
  }
  void await_resume() const noexcept {}

  void fire() override;
  Node* owner() const override;
  std::string describe() const override;

 private:
  void suspend(coro::coroutine_handle<> h, PromiseBase& promise);

  int64_t ticks_;
  const char* what_;
  bool recheck_ = false;
  int64_t limit_ = -1;
  coro::coroutine_handle<> frame_;
  PromiseBase* promise_ = nullptr;
  Scheduler* scheduler_ = nullptr;
  uint64_t seq_ = 0;
  bool pending_ = false;
};

inline WaitAwaiter wait(double seconds) {
  return WaitAwaiter(seconds_to_ticks(seconds));
}
// Whole seconds; also keeps wait(0) from meaning the C library's wait(int*).
inline WaitAwaiter wait(int seconds) {
  return wait(static_cast<double>(seconds));
}
inline WaitAwaiter wait_ticks(int64_t ticks) {
  return WaitAwaiter(ticks);
}

// Reads the running task's scheduler or owner without suspending.
struct ContextAwaiter {
  PromiseBase* promise = nullptr;
  bool await_ready() const noexcept { return false; }
  template <class P>
  bool await_suspend(coro::coroutine_handle<P> h) noexcept {
    promise = &h.promise();
    return false;
  }
  PromiseBase& await_resume() const noexcept { return *promise; }
};
inline ContextAwaiter this_task() {
  return {};
}

// Checks `pred` now and then every `interval` seconds; true once it holds, false when `timeout`
// seconds have passed first (a negative timeout never expires). A poll of a frame or less looks
// again only in frames where something else runs: `pred` must read state, not the clock.
Task<bool> poll_until(std::function<bool()> pred, double interval, double timeout);

// poll_until without a timeout, for a state that may rightly take long (a reader's key, the
// player's walk) but must not hang unseen: once `patience` seconds have passed it writes one line
// naming `what` on standard error, and waits on.
Task<> poll_watched(std::function<bool()> pred, double interval, double patience, std::string what);

}  // namespace rt
