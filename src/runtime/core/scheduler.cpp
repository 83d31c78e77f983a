#include "runtime/core/scheduler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "runtime/core/node.h"
#include "runtime/core/scene_tree.h"

namespace rt {

int64_t seconds_to_ticks(double seconds) {
  if (!(seconds > 0)) return 0;
  return static_cast<int64_t>(std::llround(seconds * ticks_per_second));
}

double ticks_to_seconds(int64_t ticks) {
  return static_cast<double>(ticks) / ticks_per_second;
}

Scheduler::~Scheduler() {
  while (roots_) cancel_root(roots_);
}

void Scheduler::begin_frame(uint64_t k) {
  frame_ = k;
  now_ = static_cast<int64_t>(k) * ticks_per_frame;
}

int64_t Scheduler::due_after(int64_t ticks) const {
  int64_t due = now_ + std::max<int64_t>(ticks, 0);
  due = (due + ticks_per_frame - 1) / ticks_per_frame * ticks_per_frame;
  return std::max(due, now_ + ticks_per_frame);
}

void Scheduler::push(Entry e) {
  heap_.push_back(e);
  std::push_heap(heap_.begin(), heap_.end(), Later{});
}

uint64_t Scheduler::arm(Waker* waker, int64_t due) {
  const uint64_t seq = next_seq_++;
  push({due, seq, seq, waker});
  return seq;
}

uint64_t Scheduler::arm_recheck(Waker* waker, int64_t limit) {
  const uint64_t seq = next_seq_++;
  push({due_after(ticks_per_frame), seq, seq, waker, limit, true});
  return seq;
}

void Scheduler::cancel(uint64_t seq) {
  cancelled_.insert(seq);
}

bool Scheduler::is_cancelled(uint64_t seq) {
  if (cancelled_.empty()) return false;
  return cancelled_.erase(seq) > 0;
}

int64_t Scheduler::next_due() const {
  return heap_.empty() ? -1 : heap_.front().due;
}

int64_t Scheduler::next_event() const {
  int64_t first = -1;
  for (const Entry& e : heap_) {
    if (cancelled_.count(e.seq)) continue;
    const int64_t at = e.recheck ? e.limit : e.due;
    if (at >= 0 && (first < 0 || at < first)) first = at;
  }
  return first;
}

void Scheduler::jump_to_frame(uint64_t k) {
  std::vector<Entry> rechecks;
  for (size_t i = 0; i < heap_.size();) {
    if (heap_[i].recheck) {
      rechecks.push_back(heap_[i]);
      heap_[i] = heap_.back();
      heap_.pop_back();
    } else {
      ++i;
    }
  }
  std::make_heap(heap_.begin(), heap_.end(), Later{});
  // Frame by frame each re-check would have fired and been armed again in every frame before
  // `k`, in heap order, after everything else that was armed.
  std::sort(rechecks.begin(), rechecks.end(),
            [](const Entry& a, const Entry& b) { return Later{}(b, a); });
  const int64_t due = static_cast<int64_t>(k) * ticks_per_frame;
  for (Entry e : rechecks) {
    e.due = due;
    if (!is_cancelled(e.seq)) {
      e.order = next_seq_++;
      push(e);
    }
  }
  begin_frame(k - 1);
}

void Scheduler::run_due() {
  const int64_t frame_time = now_;
  while (fire_next(frame_time)) {
  }
  now_ = frame_time;
}

bool Scheduler::fire_next(int64_t until) {
  while (!heap_.empty() && heap_.front().due <= until) {
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    Entry e = heap_.back();
    heap_.pop_back();
    if (is_cancelled(e.seq)) continue;
    Node* owner = e.waker->owner();
    if (owner && !owner->can_process()) {
      e.due = 0;
      parked_.push_back(e);
      continue;
    }
    now_ = e.due;
    frame_ = static_cast<uint64_t>(e.due / ticks_per_frame);
    e.waker->fire();
    return true;
  }
  return false;
}

void Scheduler::park_frozen() {
  auto frozen = [this](const Entry& e) {
    if (cancelled_.count(e.seq)) return false;
    Node* owner = e.waker->owner();
    return owner && !owner->can_process();
  };
  auto split =
      std::partition(heap_.begin(), heap_.end(), [&](const Entry& e) { return !frozen(e); });
  for (auto it = split; it != heap_.end(); ++it) {
    Entry parked = *it;
    parked.due = std::max<int64_t>(it->due - now_, 0);
    parked_.push_back(parked);
  }
  heap_.erase(split, heap_.end());
  std::make_heap(heap_.begin(), heap_.end(), Later{});
}

void Scheduler::unpark_thawed() {
  for (size_t i = 0; i < parked_.size();) {
    Entry e = parked_[i];
    if (is_cancelled(e.seq)) {
      parked_[i] = parked_.back();
      parked_.pop_back();
      continue;
    }
    Node* owner = e.waker->owner();
    if (owner && !owner->can_process()) {
      ++i;
      continue;
    }
    parked_[i] = parked_.back();
    parked_.pop_back();
    // Keeps its sequence number, so its place among equal deadlines is unchanged.
    e.due = due_after(e.due);
    push(e);
  }
}

void Scheduler::drive(coro::coroutine_handle<> h) {
  coro::coroutine_handle<> saved = std::exchange(next_, nullptr);
  while (h) {
    h.resume();
    h = std::exchange(next_, nullptr);
  }
  next_ = saved;
}

TaskRoot* Scheduler::add_root(Node* owner, PromiseBase& top) {
  auto* root = new TaskRoot;
  root->owner = owner;
  root->top = &top;
  root->state = std::make_shared<TaskRef::State>();
  root->state->root = root;
  root->next = roots_;
  if (roots_) roots_->prev = root;
  roots_ = root;
  ++root_count_;
  owner->attach_task_root(root);
  top.scheduler = this;
  top.root = root;
  return root;
}

void Scheduler::unlink_root(TaskRoot* root) {
  if (root->prev) root->prev->next = root->next;
  if (root->next) root->next->prev = root->prev;
  if (roots_ == root) roots_ = root->next;
  --root_count_;
  if (root->owner) root->owner->detach_task_root(root);
  root->state->root = nullptr;
  delete root;
}

void Scheduler::finish_root(PromiseBase& top) noexcept {
  if (top.error) {
    std::string what = "unknown exception";
    try {
      std::rethrow_exception(top.error);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    std::string owner = top.root && top.root->owner ? top.root->owner->path() : "?";
    errors_.push_back(owner + ": " + what);
    std::fprintf(stderr, "task of %s failed: %s\n", owner.c_str(), what.c_str());
  }
  if (top.root) unlink_root(top.root);
  top.self.destroy();
}

void Scheduler::cancel_root(TaskRoot* root) {
  // Innermost frame first, so no frame outlives the one it was awaiting for.
  PromiseBase* p = root->top;
  while (p->child) p = p->child;
  while (p) {
    PromiseBase* up = p->parent;
    if (up) up->child = nullptr;
    p->self.destroy();
    p = up;
  }
  unlink_root(root);
}

std::string Scheduler::describe_pending() const {
  std::ostringstream out;
  for (TaskRoot* r = roots_; r; r = r->next) {
    const PromiseBase* p = r->top;
    while (p->child) p = p->child;
    out << (r->owner ? r->owner->path() : "?") << ": "
        << (p->waiting_on ? p->waiting_on : "running") << "\n";
  }
  return out.str();
}

void TaskRef::cancel() {
  if (state_ && state_->root) state_->root->top->scheduler->cancel_root(state_->root);
}

TaskRef start_handle(Node* owner, coro::coroutine_handle<> frame, PromiseBase& promise) {
  SceneTree* tree = owner ? owner->tree() : nullptr;
  if (!tree) {
    frame.destroy();
    throw std::logic_error("start: the owner of a task must be inside a scene tree");
  }
  Scheduler& s = tree->scheduler();
  TaskRoot* root = s.add_root(owner, promise);
  TaskRef ref(root->state);
  s.drive(frame);
  return ref;
}

namespace detail {

void finish_root(PromiseBase& promise) noexcept {
  promise.scheduler->finish_root(promise);
}

void hand_off_to_child(PromiseBase& parent, PromiseBase& child) noexcept {
  child.parent = &parent;
  parent.child = &child;
  child.scheduler = parent.scheduler;
  child.root = parent.root;
  parent.scheduler->hand_off(child.self);
}

void hand_back_to_parent(PromiseBase& child) noexcept {
  child.scheduler->hand_off(child.parent->self);
}

}  // namespace detail
}  // namespace rt
