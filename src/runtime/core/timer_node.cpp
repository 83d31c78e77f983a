/*
 * Runs a countdown as at most one alarm armed with the tree's scheduler: a restart cancels the old
 * alarm before arming the next.
 */
#include "runtime/core/timer_node.h"

#include "runtime/core/scene_tree.h"

namespace rt {

TimerNode::TimerNode(std::string name, double wait_time_, bool one_shot_)
    : Node(std::move(name)), wait_time(wait_time_), one_shot(one_shot_) {}

// Copies settings only: the copy starts unarmed, even when the original is counting down.
TimerNode::TimerNode(const TimerNode& other)
    : Node(other),
      wait_time(other.wait_time),
      one_shot(other.one_shot),
      autostart(other.autostart) {}

TimerNode::~TimerNode() {
  stop();
}

void TimerNode::ready() {
  if (autostart) start();
}

void TimerNode::start(double seconds) {
  if (!tree()) return;
  stop();
  Scheduler& s = tree()->scheduler();
  due_ = s.due_after(seconds_to_ticks(seconds > 0 ? seconds : wait_time));
  seq_ = s.arm(&alarm_, due_);
  armed_ = true;
}

void TimerNode::stop() {
  if (!armed_) return;
  armed_ = false;
  if (tree()) tree()->scheduler().cancel(seq_);
}

double TimerNode::time_left() const {
  if (!armed_ || !tree()) return 0;
  return ticks_to_seconds(std::max<int64_t>(due_ - tree()->now_ticks(), 0));
}

// Rearms a repeating timer before emitting, so a callback that calls stop() ends the repetition.
void TimerNode::ring() {
  armed_ = false;
  if (!one_shot) start();
  timeout.emit();
}

}  // namespace rt
