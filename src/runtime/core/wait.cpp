/*
 * Suspends a coroutine by arming its awaiter with the scheduler, which later fires it and drives
 * the frame on; the polling tasks loop over such waits until a predicate holds or a deadline
 * passes.
 */
#include "runtime/core/wait.h"

#include <cstdio>

#include "runtime/core/node.h"

namespace rt {

void WaitAwaiter::suspend(coro::coroutine_handle<> h, PromiseBase& promise) {
  frame_ = h;
  promise_ = &promise;
  scheduler_ = promise.scheduler;
  promise.waiting_on = what_;
  seq_ = recheck_ ? scheduler_->arm_recheck(this, limit_)
                  : scheduler_->arm(this, scheduler_->due_after(ticks_));
  pending_ = true;
}

void WaitAwaiter::fire() {
  // Cleared before driving: the resumed frame may destroy this awaiter, whose destructor would
  // otherwise cancel an alarm that has already fired.
  pending_ = false;
  promise_->waiting_on = nullptr;
  scheduler_->drive(frame_);
}

Node* WaitAwaiter::owner() const {
  return promise_->root ? promise_->root->owner : nullptr;
}

std::string WaitAwaiter::describe() const {
  Node* n = owner();
  return std::string(what_) + " (" + (n ? n->path() : "?") + ")";
}

Task<bool> poll_until(std::function<bool()> pred, double interval, double timeout) {
  PromiseBase& self = co_await this_task();
  Scheduler* s = self.scheduler;
  const int64_t deadline = timeout < 0 ? -1 : s->now() + seconds_to_ticks(timeout);
  const int64_t step = seconds_to_ticks(interval);
  // The predicate is read before the deadline, so a timeout of 0 still gets one look and a late
  // success counts as true.
  while (!pred()) {
    if (deadline >= 0 && s->now() >= deadline) co_return false;
    if (step <= ticks_per_frame)
      co_await WaitAwaiter::recheck(deadline, "poll_until");
    else
      co_await WaitAwaiter(step, "poll_until");
  }
  co_return true;
}

Task<> poll_watched(std::function<bool()> pred, double interval, double patience,
                    std::string what) {
  const bool in_time = co_await poll_until(pred, interval, patience);
  if (in_time) co_return;
  std::fprintf(stderr, "still waiting on %s after %g s\n", what.c_str(), patience);
  // No deadline this time, so the result can only be true.
  [[maybe_unused]] const bool done = co_await poll_until(pred, interval, -1);
}

}  // namespace rt
