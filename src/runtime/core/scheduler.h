#pragma once
// The virtual clock, the timer heap and the trampoline that resumes every coroutine.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "runtime/core/task.h"

namespace rt {

// Virtual time counts ticks of 1/600,000 s, so one 60 Hz frame is exactly 10,000 ticks.
constexpr int64_t ticks_per_second = 600000;
constexpr int64_t ticks_per_frame = 10000;
constexpr double frame_seconds = 1.0 / 60.0;

int64_t seconds_to_ticks(double seconds);
double ticks_to_seconds(int64_t ticks);

// Something the timer heap wakes: a waiting coroutine or a timer node.
class Waker {
 public:
  virtual ~Waker() = default;
  virtual void fire() = 0;
  // The node whose processing decides whether the waker may fire (null: always).
  virtual Node* owner() const = 0;
  virtual std::string describe() const = 0;
};

struct TaskRoot {
  Node* owner = nullptr;
  PromiseBase* top = nullptr;
  std::shared_ptr<TaskRef::State> state;
  size_t owner_index = 0;
  TaskRoot* prev = nullptr;
  TaskRoot* next = nullptr;
};

class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  int64_t now() const { return now_; }
  uint64_t frame() const { return frame_; }
  // Enters frame `k`: the clock reads k frames.
  void begin_frame(uint64_t k);
  // Fires every waker due by now, earliest first, ties in the order they were armed; each fires
  // with the clock reading its own deadline.
  void run_due();
  // Fires the earliest waker due by `until` with the clock at its deadline; false when none is.
  bool fire_next(int64_t until);

  // A wait of `ticks` armed now lands on the first frame at or after now + ticks, and never on
  // the current frame.
  int64_t due_after(int64_t ticks) const;
  uint64_t arm(Waker* waker, int64_t due);
  // A frame-by-frame re-check (a poll's next look): due on the next frame like any waker, but
  // a fast-forward may jump over it, since what it checks cannot change in a frame where nothing
  // else runs. `limit` is the first time it gives up at (-1: never), which a jump never passes.
  uint64_t arm_recheck(Waker* waker, int64_t limit);
  void cancel(uint64_t seq);
  int64_t next_due() const;
  // The first time at which a waker other than a re-check is due or a re-check gives up (-1:
  // none).
  int64_t next_event() const;
  // Moves the clock to the end of frame `k` - 1 without running anything, so the next frame is
  // `k`: the re-checks land on `k`, after every other waker due there, in the order in which
  // they would have been re-armed frame by frame. Nothing but re-checks may be due before `k`.
  void jump_to_frame(uint64_t k);

  // Frozen subtrees: wakers whose owner can no longer process leave the heap, keeping the time
  // they had left, and come back when it can process again.
  void park_frozen();
  void unpark_thawed();

  // The trampoline: resumes `h`, then every frame handed over while it ran.
  void drive(coro::coroutine_handle<> h);
  void hand_off(coro::coroutine_handle<> h) { next_ = h; }

  TaskRoot* add_root(Node* owner, PromiseBase& top);
  void finish_root(PromiseBase& top) noexcept;
  void cancel_root(TaskRoot* root);
  size_t root_count() const { return root_count_; }

  // Exceptions that reached a started task's top, as text; a test harness fails on them.
  const std::vector<std::string>& errors() const { return errors_; }
  void clear_errors() { errors_.clear(); }
  // One line per pending task: its owner and what its innermost frame waits on.
  std::string describe_pending() const;

 private:
  struct Entry {
    int64_t due;
    uint64_t seq;    // the arming's identity, for cancel()
    uint64_t order;  // the place among equal deadlines: the arming's sequence, or a jump's
    Waker* waker;
    int64_t limit = -1;  // a re-check's give-up time
    bool recheck = false;
  };
  struct Later {
    bool operator()(const Entry& a, const Entry& b) const {
      return a.due != b.due ? a.due > b.due : a.order > b.order;
    }
  };
  bool is_cancelled(uint64_t seq);
  void push(Entry e);
  void unlink_root(TaskRoot* root);

  int64_t now_ = 0;
  uint64_t frame_ = 0;
  uint64_t next_seq_ = 1;
  std::vector<Entry> heap_;
  std::vector<Entry> parked_;  // due holds the ticks that were left
  std::unordered_set<uint64_t> cancelled_;
  coro::coroutine_handle<> next_;
  TaskRoot* roots_ = nullptr;
  size_t root_count_ = 0;
  std::vector<std::string> errors_;
};

}  // namespace rt
