/*
 * Couples a scene node to a scheduler alarm: when the alarm fires it calls back into the node,
 * which rearms if it repeats and then emits its signal.
 */
#pragma once
// A one-shot (or repeating) timer node that can be restarted; emits `timeout`.
#include "runtime/core/node.h"
#include "runtime/core/scheduler.h"
#include "runtime/core/signal.h"

namespace rt {

class TimerNode : public Node {
 public:
  explicit TimerNode(std::string name = "Timer", double wait_time = 1.0, bool one_shot = true);
  TimerNode(const TimerNode& other);
  ~TimerNode() override;

  double wait_time = 1.0;
  bool one_shot = true;
  bool autostart = false;
  Signal<> timeout;

  // Starts or restarts the countdown (seconds <= 0 uses wait_time).
  void start(double seconds = -1);
  void stop();
  bool is_stopped() const { return !armed_; }
  double time_left() const;

  void ready() override;
  void exit_tree() override { stop(); }

 protected:
  std::unique_ptr<Node> clone() const override { return std::make_unique<TimerNode>(*this); }

 private:
  class Alarm final : public Waker {
   public:
    explicit Alarm(TimerNode* timer) : timer_(timer) {}
    void fire() override { timer_->ring(); }
    Node* owner() const override { return timer_; }
    std::string describe() const override { return "timer " + timer_->path(); }

   private:
    TimerNode* timer_;
  };
  void ring();

  // Holds this node's address, so the copy constructor leaves it out and each copy gets an alarm
  // of its own.
  Alarm alarm_{this};
  bool armed_ = false;
  // Identifies the armed alarm for cancelling; only meaningful while armed_ is true.
  uint64_t seq_ = 0;
  // Due time in scheduler ticks, kept for time_left().
  int64_t due_ = 0;
};

}  // namespace rt
