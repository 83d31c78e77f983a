#pragma once
// Task<T>: the lazily started coroutine type of every waiting sequence.
//
// Frames never resume each other directly: handing control to a child or back to a parent goes
// through the scheduler's trampoline (Scheduler::drive), so long chains of awaits keep the stack
// flat even where the compiler does not turn symmetric transfer into a tail call.
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "runtime/core/block_pool.h"
#include "runtime/core/coroutine.h"

namespace rt {

class Node;
class Scheduler;
struct TaskRoot;

// The part of every task frame that the scheduler sees, whatever the result type.
struct PromiseBase {
  coro::coroutine_handle<> self;
  PromiseBase* parent = nullptr;  // the frame awaiting this one
  PromiseBase* child = nullptr;   // the frame this one awaits
  Scheduler* scheduler = nullptr;
  TaskRoot* root = nullptr;
  std::exception_ptr error;
  const char* waiting_on = nullptr;  // what a suspended frame waits for, for dumps

  // Every task frame comes from the block pool.
  static void* operator new(std::size_t size) { return allocate_block(size); }
  static void operator delete(void* frame, std::size_t size) noexcept { free_block(frame, size); }
};

namespace detail {

// Called from the final suspension of a frame that nobody awaits: a started task has ended.
void finish_root(PromiseBase& promise) noexcept;
// Makes `child` run next, right after `parent` suspends.
void hand_off_to_child(PromiseBase& parent, PromiseBase& child) noexcept;
void hand_back_to_parent(PromiseBase& child) noexcept;

struct FinalAwaiter {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(coro::coroutine_handle<P> h) noexcept {
    PromiseBase& p = h.promise();
    if (p.parent)
      hand_back_to_parent(p);
    else
      finish_root(p);  // may destroy this frame; nothing touches it afterwards
  }
  void await_resume() const noexcept {}
};

template <class T>
struct ResultHolder {
  std::optional<T> value;
  template <class U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
  T take() { return std::move(*value); }
};

template <>
struct ResultHolder<void> {
  void return_void() {}
  void take() {}
};

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
 public:
  struct promise_type : PromiseBase, detail::ResultHolder<T> {
    Task get_return_object() {
      auto h = coro::coroutine_handle<promise_type>::from_promise(*this);
      self = h;
      return Task(h);
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    detail::FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)), awaited_(o.awaited_) {}
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  Task& operator=(Task&&) = delete;
  ~Task() {
    // Once awaited, the frame belongs to the chain: the awaiter or a cancellation destroys it.
    if (handle_ && !awaited_) handle_.destroy();
  }

  struct Awaiter {
    Task* task;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(coro::coroutine_handle<P> caller) noexcept {
      task->awaited_ = true;
      detail::hand_off_to_child(caller.promise(), task->handle_.promise());
    }
    T await_resume() {
      Handle h = std::exchange(task->handle_, nullptr);
      promise_type& p = h.promise();
      if (p.parent) p.parent->child = nullptr;
      std::exception_ptr error = p.error;
      if (error) {
        h.destroy();
        std::rethrow_exception(error);
      }
      if constexpr (std::is_void_v<T>) {
        h.destroy();
      } else {
        T result = p.take();
        h.destroy();
        return result;
      }
    }
  };
  Awaiter operator co_await() && noexcept { return Awaiter{this}; }

  // For start(): the caller takes the frame over.
  Handle release() noexcept { return std::exchange(handle_, nullptr); }

 private:
  explicit Task(Handle h) : handle_(h) {}
  Handle handle_;
  bool awaited_ = false;
};

// A weak view of a started task: it never dangles, and reads done() once the task has ended
// or was cancelled.
class TaskRef {
 public:
  TaskRef() = default;
  bool done() const { return !state_ || state_->root == nullptr; }
  // Destroys the task's frames without resuming them. Never call it on the task that is running.
  void cancel();

  struct State {
    TaskRoot* root = nullptr;
  };
  explicit TaskRef(std::shared_ptr<State> s) : state_(std::move(s)) {}

 private:
  std::shared_ptr<State> state_;
};

// Runs `task` at once up to its first real suspension; afterwards it runs on, owned by `owner`,
// and dies with it. `owner` must be inside a scene tree.
TaskRef start_handle(Node* owner, coro::coroutine_handle<> frame, PromiseBase& promise);

template <class T>
TaskRef start(Node* owner, Task<T> task) {
  auto h = task.release();
  return start_handle(owner, h, h.promise());
}

}  // namespace rt
