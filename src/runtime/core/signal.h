#pragma once
// Signals: callbacks connected to an event, and coroutines that await its next emission.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "runtime/core/ref.h"
#include "runtime/core/scheduler.h"

namespace rt {

template <class... Args>
class Signal {
 public:
  using Callback = std::function<void(Args...)>;

  Signal() = default;
  // A copied node starts with no connections.
  Signal(const Signal&) {}
  Signal& operator=(const Signal&) { return *this; }

  uint64_t connect(Callback fn) { return add(std::move(fn), Ref<Node>(), false); }
  // The connection drops by itself once `owner` is freed.
  uint64_t connect(Node* owner, Callback fn) { return add(std::move(fn), Ref<Node>(owner), true); }
  void disconnect(uint64_t id) {
    for (auto& s : slots_)
      if (s.id == id) s.fn = nullptr;
  }
  bool has_connections() const {
    for (auto& s : slots_)
      if (s.fn) return true;
    return false;
  }

  void emit(Args... args) {
    ++depth_;
    // By index, re-reading the size: a callback may connect or disconnect while this runs.
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (!slots_[i].fn || (slots_[i].owned && !slots_[i].owner)) continue;
      Callback fn = slots_[i].fn;
      fn(args...);
    }
    if (--depth_ == 0) compact();
    // Coroutines that await this emission; those that await again wait for the next one.
    auto waiting = std::move(waiters_);
    waiters_.clear();
    for (auto& w : waiting) {
      if (!w->alive) continue;
      w->alive = false;
      w->values.emplace(args...);
      w->promise->waiting_on = nullptr;
      w->promise->scheduler->drive(w->frame);
    }
  }

  struct Wait {
    bool alive = true;
    coro::coroutine_handle<> frame;
    PromiseBase* promise = nullptr;
    std::optional<std::tuple<Args...>> values;
  };

  struct Awaiter {
    Signal* signal;
    std::shared_ptr<Wait> wait;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(coro::coroutine_handle<P> h) {
      wait = std::make_shared<Wait>();
      wait->frame = h;
      wait->promise = &h.promise();
      wait->promise->waiting_on = "signal";
      signal->waiters_.push_back(wait);
    }
    auto await_resume() {
      if constexpr (sizeof...(Args) == 0)
        return;
      else if constexpr (sizeof...(Args) == 1)
        return std::get<0>(std::move(*wait->values));
      else
        return std::move(*wait->values);
    }
    Awaiter(Signal* s) : signal(s) {}
    Awaiter(const Awaiter&) = delete;
    ~Awaiter() {
      if (wait) wait->alive = false;
    }
  };
  Awaiter operator co_await() { return Awaiter(this); }

 private:
  struct Slot {
    uint64_t id;
    Callback fn;
    Ref<Node> owner;
    bool owned;
  };
  uint64_t add(Callback fn, Ref<Node> owner, bool owned) {
    slots_.push_back({next_id_, std::move(fn), std::move(owner), owned});
    return next_id_++;
  }
  void compact() {
    std::erase_if(slots_, [](const Slot& s) { return !s.fn || (s.owned && !s.owner); });
  }

  std::vector<Slot> slots_;
  std::vector<std::shared_ptr<Wait>> waiters_;
  uint64_t next_id_ = 1;
  int depth_ = 0;
};

}  // namespace rt
