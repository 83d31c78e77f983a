// The runtime contract of tasks and time: eager start, frame-exact waits, FIFO ties, deferred
// order, frees after deferred calls, cancellation on free, deep chains on a flat stack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/scene_tree.h"
#include "runtime/core/signal.h"
#include "runtime/core/timer_node.h"
#include "runtime/core/wait.h"

using namespace rt;

namespace {

// Members are destroyed in reverse order, so log goes before tree. Anything still alive in the
// tree at the end of a test must not write to log from a destructor.
struct Fixture : ::testing::Test {
  SceneTree tree;
  Node* owner = tree.root()->make_child<Node>("Owner");
  std::vector<std::string> log;
};

// The name is taken by value because it is used again after the wait, when the caller's string may
// be gone. The log is a pointer to something that outlives the task.
Task<> log_then_wait(std::vector<std::string>* log, std::string name, double seconds) {
  log->push_back(name + " start");
  co_await wait(seconds);
  log->push_back(name + " end");
}

Task<int> immediate(int v) {
  co_return v;
}

Task<> awaits_immediate(std::vector<std::string>* log) {
  int v = co_await immediate(7);
  log->push_back("got " + std::to_string(v));
}

TEST_F(Fixture, StartedTaskRunsToItsFirstSuspensionBeforeTheCallerGoesOn) {
  auto ref = start(owner, log_then_wait(&log, "a", 0.1));
  log.push_back("caller");
  EXPECT_EQ(log, (std::vector<std::string>{"a start", "caller"}));
  EXPECT_FALSE(ref.done());
}

TEST_F(Fixture, TaskThatNeverSuspendsCostsNoFrame) {
  auto ref = start(owner, awaits_immediate(&log));
  EXPECT_EQ(log, (std::vector<std::string>{"got 7"}));
  EXPECT_TRUE(ref.done());
  // A chain of tasks that complete at once runs to its end inside start(), without any step.
  EXPECT_EQ(tree.frame(), 0u);
}

Task<> record_frames(std::vector<uint64_t>* frames, SceneTree* tree, double seconds) {
  co_await wait(seconds);
  frames->push_back(tree->frame());
}

TEST_F(Fixture, WaitsLandOnTheFirstFrameAtOrAfterTheirDeadlineNeverTheCurrentOne) {
  struct Case {
    double seconds;
    uint64_t frame;
  };
  // A deadline is rounded up to a whole 1/60 s frame: 0.02 s is 1.2 frames and lands on 2, 0.5 s
  // on 30. A wait of 0 still takes one frame.
  const Case cases[] = {{0, 1},    {0.001, 1}, {0.01, 1}, {1.0 / 60, 1},
                        {0.02, 2}, {0.5, 30},  {1, 60}};
  for (const Case& c : cases) {
    SceneTree t;
    std::vector<uint64_t> frames;
    start(t.root(), record_frames(&frames, &t, c.seconds));
    t.step_frames(70);
    ASSERT_EQ(frames.size(), 1u) << c.seconds;
    EXPECT_EQ(frames[0], c.frame) << c.seconds;
  }
}

Task<> wait_in_process_then_record(std::vector<uint64_t>* frames, SceneTree* tree) {
  co_await wait(0);
  uint64_t woke = tree->frame();
  co_await wait(0);  // armed while timers are being fired: still not this frame
  frames->push_back(woke);
  frames->push_back(tree->frame());
}

TEST_F(Fixture, AWaitArmedWhileTimersFireWaitsForTheNextFrame) {
  std::vector<uint64_t> frames;
  start(owner, wait_in_process_then_record(&frames, &tree));
  tree.step_frames(3);
  // The first wait wakes in frame 1. If the second could fire in the same pass over the timers,
  // both entries would be 1.
  EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2}));
}

TEST_F(Fixture, EqualDeadlinesResumeInCreationOrder) {
  for (const char* name : {"c", "a", "b"}) start(owner, log_then_wait(&log, name, 0.25));
  // Drops the start lines, so that only the order of resuming is compared. The names are out of
  // alphabetical order to show that nothing sorts by them.
  log.clear();
  tree.step_frames(20);
  EXPECT_EQ(log, (std::vector<std::string>{"c end", "a end", "b end"}));
}

TEST_F(Fixture, EarlierDeadlineFirstRegardlessOfCreationOrder) {
  start(owner, log_then_wait(&log, "late", 0.3));
  start(owner, log_then_wait(&log, "early", 0.1));
  log.clear();
  tree.step_frames(30);
  EXPECT_EQ(log, (std::vector<std::string>{"early end", "late end"}));
}

TEST_F(Fixture, DeferredCallsRunInOrderAfterProcessAndBeforeFrees) {
  struct Probe : Node {
    std::vector<std::string>* log;
    explicit Probe(std::vector<std::string>* l) : Node("Probe"), log(l) {
      set_frame_callbacks(true);
    }
    void process(double) override { log->push_back("process"); }
    ~Probe() override { log->push_back("freed"); }
  };
  Probe* probe = owner->make_child<Probe>(&log);
  tree.defer([&] {
    log.push_back("deferred 1");
    tree.defer([&] { log.push_back("deferred 3"); });
  });
  tree.defer([&] { log.push_back("deferred 2"); });
  // Queued before the step, yet the probe is still processed in this frame and is freed only after
  // the deferred calls.
  probe->queue_free();
  tree.step();
  // A call deferred from inside a deferred call joins the back of the same queue: 3 runs after 2,
  // but still in this frame.
  EXPECT_EQ(log, (std::vector<std::string>{"process", "deferred 1", "deferred 2", "deferred 3",
                                           "freed"}));
}

TEST_F(Fixture, DeferWithAnOwnerIsSkippedOnceTheOwnerIsGone) {
  Node* n = owner->make_child<Node>("N");
  tree.defer(n, [&] { log.push_back("ran"); });
  n->queue_free();
  tree.step();  // the free happens after this frame's deferred calls
  tree.defer(owner, [&] { log.push_back("owner ran"); });
  Node* gone = owner->make_child<Node>("Gone");
  tree.defer(gone, [&] { log.push_back("gone ran"); });
  std::unique_ptr<Node> dropped = owner->remove_child(gone);
  // Destroys the node at once instead of at the end of a frame, so its deferred call finds the
  // owner gone and is skipped.
  dropped.reset();
  tree.step();
  EXPECT_EQ(log, (std::vector<std::string>{"ran", "owner ran"}));
}

// Counts the coroutine frames that are alive, as a local whose destructor runs even when the frame
// is destroyed while suspended. Copying is off because a copy would lower the count without having
// raised it.
struct Tracker {
  int* alive;
  explicit Tracker(int* a) : alive(a) { ++*alive; }
  Tracker(const Tracker&) = delete;
  ~Tracker() { --*alive; }
};

Task<> inner_wait(int* alive, std::vector<std::string>* log) {
  Tracker t(alive);
  co_await wait(10);
  log->push_back("inner resumed");
}

Task<> outer_wait(int* alive, std::vector<std::string>* log) {
  Tracker t(alive);
  co_await inner_wait(alive, log);
  log->push_back("outer resumed");
}

TEST_F(Fixture, FreeingTheOwnerDestroysItsTasksWithoutResumingThem) {
  int alive = 0;
  Node* n = owner->make_child<Node>("Doomed");
  auto ref = start(n, outer_wait(&alive, &log));
  // Both coroutines are alive already: awaiting the inner one runs it up to its wait.
  EXPECT_EQ(alive, 2);
  n->queue_free();
  tree.step();
  EXPECT_EQ(alive, 0);
  EXPECT_TRUE(ref.done());
  // 700 frames go well past the 10 s deadline at frame 600, so a timer left over from the
  // cancelled task would show itself here.
  tree.step_frames(700);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(tree.scheduler().root_count(), 0u);
}

// Builds a chain of n + 1 suspended coroutines in which only the innermost waits on a timer.
Task<> deep(int n) {
  if (n > 0)
    co_await deep(n - 1);
  else
    co_await wait(0);
}

Task<> deep_then_log(int n, std::vector<std::string>* log) {
  co_await deep(n);
  log->push_back("deep done");
}

TEST_F(Fixture, HundredThousandDeepChainKeepsTheStackFlat) {
  start(owner, deep_then_log(100000, &log));
  // One wake-up finishes the innermost task, and every awaiting one then completes in turn within
  // this step. If each resumed its awaiter by a nested call, 100000 levels would exhaust the
  // stack.
  tree.step();
  EXPECT_EQ(log, (std::vector<std::string>{"deep done"}));
}

TEST_F(Fixture, CancellingAHundredThousandDeepChainIsIterative) {
  Node* n = owner->make_child<Node>("Deep");
  auto ref = start(n, deep(100000));
  EXPECT_FALSE(ref.done());
  // Here the chain is torn down while suspended. Destroying each frame from within its awaiter's
  // destructor would recurse just as deeply.
  n->queue_free();
  tree.step();
  EXPECT_TRUE(ref.done());
}

// Each awaited task is already complete when it returns, so the loop goes on without suspending.
Task<> many_awaits(int n, int* count) {
  for (int i = 0; i < n; ++i) {
    int v = co_await immediate(1);
    *count += v;
  }
}

TEST_F(Fixture, HundredThousandAwaitsInALoopDoNotGrowTheStack) {
  int count = 0;
  auto ref = start(owner, many_awaits(100000, &count));
  EXPECT_EQ(count, 100000);
  EXPECT_TRUE(ref.done());
}

// Waits first, so that the exception is thrown when the scheduler resumes the task and not inside
// start().
Task<int> throws_after_wait() {
  co_await wait(0.1);
  throw std::runtime_error("boom");
  co_return 0;
}

Task<> catches(std::vector<std::string>* log) {
  try {
    int v = co_await throws_after_wait();
    log->push_back("no throw " + std::to_string(v));
  } catch (const std::runtime_error& e) {
    log->push_back(std::string("caught ") + e.what());
  }
}

Task<> lets_it_through() {
  int v = co_await throws_after_wait();
  (void)v;
}

TEST_F(Fixture, ExceptionsTravelThroughAwaitsAndAreReportedFromTheTop) {
  start(owner, catches(&log));
  start(owner, lets_it_through());
  tree.step_frames(10);
  EXPECT_EQ(log, (std::vector<std::string>{"caught boom"}));
  // Only the task that let the exception out is recorded; the one caught by its awaiter is not an
  // error.
  ASSERT_EQ(tree.scheduler().errors().size(), 1u);
  EXPECT_NE(tree.scheduler().errors()[0].find("boom"), std::string::npos);
}

Task<> chain_of_waits(std::vector<std::pair<std::string, int64_t>>* timeline, SceneTree* tree,
                      std::string name, double first, double second) {
  co_await wait(first);
  timeline->push_back({name + " first", tree->now_ticks()});
  co_await wait(second);
  timeline->push_back({name + " second", tree->now_ticks()});
}

// Compares ticks as well as order. b and c share a 0.3 s deadline at frame 18, and c then waits
// 18.6 frames, rounded up to 19, so its second entry is at frame 37. All eight entries fall before
// frame 90.
TEST_F(Fixture, FrameByFrameAndSkippingAheadGiveTheSameTimeline) {
  auto run = [](bool skip) {
    SceneTree t;
    std::vector<std::pair<std::string, int64_t>> timeline;
    start(t.root(), chain_of_waits(&timeline, &t, "a", 0.7, 0.05));
    start(t.root(), chain_of_waits(&timeline, &t, "b", 0.3, 0));
    start(t.root(), chain_of_waits(&timeline, &t, "c", 0.3, 0.31));
    start(t.root(), chain_of_waits(&timeline, &t, "d", 1.25, 0.01));
    if (skip)
      t.skip_frames(90);
    else
      t.step_frames(90);
    EXPECT_EQ(t.frame(), 90u);
    return timeline;
  };
  auto stepped = run(false);
  EXPECT_EQ(stepped.size(), 8u);
  EXPECT_EQ(stepped, run(true));
}

using Timeline = std::vector<std::pair<std::string, int64_t>>;

// Sets `flag` after `seconds`, then notes it.
Task<> raise_flag(Timeline* timeline, SceneTree* tree, bool* flag, double seconds) {
  co_await wait(seconds);
  *flag = true;
  timeline->push_back({"raised", tree->now_ticks()});
}

Task<> poll_flag(Timeline* timeline, SceneTree* tree, std::string name, bool* flag,
                 double timeout) {
  // Kept as a local in the coroutine frame, so the predicate stays alive for as long as the poll
  // runs.
  std::function<bool()> raised = [flag] { return *flag; };
  const bool seen = co_await poll_until(raised, 0.01, timeout);
  timeline->push_back({name + (seen ? " saw it" : " gave up"), tree->now_ticks()});
}

TEST_F(Fixture, FastForwardJumpsIdleFramesButKeepsTheTimeline) {
  auto run = [](bool fast, int* stepped) {
    SceneTree t;
    t.set_fast_forward(fast);
    // Counts the frames that are really stepped; frames jumped by fast-forward do not reach the
    // hook.
    t.add_hook(FramePhase::input, [stepped](double) { ++*stepped; });
    Timeline timeline;
    bool flag = false;
    start(t.root(), poll_flag(&timeline, &t, "patient", &flag, -1));
    // Its 0.25 s limit passes at frame 15, long before the flag rises at 48, while a timeout of -1
    // never gives up.
    start(t.root(), poll_flag(&timeline, &t, "hasty", &flag, 0.25));
    start(t.root(), raise_flag(&timeline, &t, &flag, 0.8));
    start(t.root(), poll_flag(&timeline, &t, "late", &flag, 2));
    start(t.root(), chain_of_waits(&timeline, &t, "a", 0.3, 0.31));
    auto* timer = t.root()->make_child<TimerNode>("Timer", 1.1);
    timer->timeout.connect([&] { timeline.push_back({"timer", t.now_ticks()}); });
    timer->start();
    while (timeline.size() < 7 && t.frame() < 200) t.step();
    return timeline;
  };
  int frames = 0, fast_frames = 0;
  const Timeline stepped = run(false, &frames);
  // Waits are rounded up to frames: 0.3 s is 18, and 0.31 s more is 19, hence 37. The polls notice
  // the flag in the very frame it is raised, after the entry for raising it.
  const Timeline expected{
      {"hasty gave up", 15 * ticks_per_frame},  {"a first", 18 * ticks_per_frame},
      {"a second", 37 * ticks_per_frame},       {"raised", 48 * ticks_per_frame},
      {"patient saw it", 48 * ticks_per_frame}, {"late saw it", 48 * ticks_per_frame},
      {"timer", 66 * ticks_per_frame}};
  EXPECT_EQ(stepped, expected);
  EXPECT_EQ(run(true, &fast_frames), stepped);
  EXPECT_EQ(frames, 66);
  // The seven entries fall on five different frames, 15, 18, 37, 48 and 66. The polls are due far
  // more often than that, so staying below ten means jumping frames where a poll would only find
  // the flag still down.
  EXPECT_LT(fast_frames, 10);
}

Task<> wait_and_count(int* resumed) {
  co_await wait(0.5);
  ++*resumed;
}

TEST_F(Fixture, FrameCallbacksFollowTheirNodeThroughMovesCopiesAndSwitches) {
  struct Ticker : Node {
    int* ticks;
    explicit Ticker(int* t) : Node("Ticker"), ticks(t) { set_frame_callbacks(true); }
    void process(double) override { ++*ticks; }
    // The copy constructor does not run the set_frame_callbacks() call above, so the copy ticks
    // only if the setting is carried over with the Node base.
    std::unique_ptr<Node> clone() const override { return std::make_unique<Ticker>(*this); }
  };
  int ticks = 0;
  auto branch = std::make_unique<Node>("Branch");
  auto* ticker = branch->make_child<Node>("Mid")->make_child<Ticker>(&ticks);
  Node* placed = owner->add_child(std::move(branch));
  tree.step();
  EXPECT_EQ(ticks, 1);
  // Moved under another parent, then copied: both tick.
  std::unique_ptr<Node> moved = owner->remove_child(placed);
  // A detached branch does not tick, so the count stays at 1.
  tree.step();
  EXPECT_EQ(ticks, 1);
  Node* other = tree.root()->make_child<Node>("Other");
  other->add_child(std::move(moved));
  other->add_child(other->find("Branch")->duplicate());
  tree.step();
  // The moved node and its copy add one each, 1 + 2 = 3. With the original switched off only the
  // copy adds to it, giving 4.
  EXPECT_EQ(ticks, 3);
  ticker->set_frame_callbacks(false);
  tree.step();
  EXPECT_EQ(ticks, 4);
  other->queue_free();
  // The copy ticks once more in the frame that frees it and not in the next, so two steps add just
  // one.
  tree.step_frames(2);
  EXPECT_EQ(ticks, 5);
}

TEST_F(Fixture, AFrozenSubtreeFreezesItsCallbacksTimersAndTasks) {
  struct Counter : Node {
    int ticks = 0;
    explicit Counter(std::string name) : Node(std::move(name)) { set_frame_callbacks(true); }
    void process(double) override { ++ticks; }
    void fixed_update(double) override { ++ticks; }
  };
  Node* frozen = owner->make_child<Node>("Frozen");
  auto* counter = frozen->make_child<Counter>("Counter");
  auto* timer = frozen->make_child<TimerNode>("Timer", 0.5);
  int timeouts = 0, resumed = 0;
  timer->timeout.connect([&] { ++timeouts; });
  timer->start();
  start(counter, wait_and_count(&resumed));
  tree.step_frames(10);
  // Ten frames with two callbacks each.
  EXPECT_EQ(counter->ticks, 20);
  // Disabling the parent reaches everything below it: the counter's callbacks, the timer node, and
  // the task that belongs to the counter.
  frozen->set_process_mode(ProcessMode::disabled);
  tree.step_frames(100);
  EXPECT_EQ(counter->ticks, 20);
  EXPECT_EQ(timeouts, 0);
  EXPECT_EQ(resumed, 0);
  frozen->set_process_mode(ProcessMode::inherit);
  // Each had 20 frames left when the subtree froze.
  tree.step_frames(19);
  EXPECT_EQ(resumed + timeouts, 0);
  // The waits of 30 frames had used 10 before the freeze. Frozen time does not count, so both are
  // still pending after 19 more frames and have fired by 21.
  tree.step_frames(2);
  EXPECT_EQ(resumed, 1);
  EXPECT_EQ(timeouts, 1);
}

Task<> await_signal(Signal<int>* s, std::vector<std::string>* log) {
  int v = co_await *s;
  log->push_back("got " + std::to_string(v));
  int w = co_await *s;
  log->push_back("then " + std::to_string(w));
}

TEST_F(Fixture, SignalsWakeAwaitersWithTheirValueOncePerEmission) {
  Signal<int> s;
  start(owner, await_signal(&s, &log));
  // Resumes the awaiter inside emit(). Its second co_await is made during this emission and must
  // not receive the same 3 again.
  s.emit(3);
  EXPECT_EQ(log, (std::vector<std::string>{"got 3"}));
  s.emit(4);
  // The task has ended after its second value, so nobody receives this one.
  s.emit(5);
  EXPECT_EQ(log, (std::vector<std::string>{"got 3", "then 4"}));
}

TEST_F(Fixture, SignalConnectionsDropWithTheirOwner) {
  Signal<> s;
  Node* listener = owner->make_child<Node>("Listener");
  int calls = 0;
  s.connect(listener, [&] { ++calls; });
  uint64_t id = s.connect([&] { calls += 10; });
  s.emit();
  listener->queue_free();
  tree.step();
  s.emit();
  s.disconnect(id);
  s.emit();
  // The first emission reaches both connections, 1 + 10. The second reaches only the one without
  // an owner, another 10, and the third reaches none.
  EXPECT_EQ(calls, 21);
}

TEST_F(Fixture, PollUntilChecksAtItsIntervalAndTimesOut) {
  bool flag = false;
  std::vector<std::pair<bool, uint64_t>> results;
  // The lambda captures nothing and takes all it needs as parameters, which are copied into the
  // coroutine frame. Captures would stay in the closure object, which need not live as long as the
  // task.
  auto poll = [](bool* f, std::vector<std::pair<bool, uint64_t>>* out, SceneTree* t,
                 double timeout) -> Task<> {
    std::function<bool()> pred = [f] { return *f; };
    bool ok = co_await poll_until(pred, 0.1, timeout);
    out->push_back({ok, t->frame()});
  };
  start(owner, poll(&flag, &results, &tree, 0.5));
  start(owner, poll(&flag, &results, &tree, -1));
  tree.step_frames(40);
  ASSERT_EQ(results.size(), 1u);
  // 0.5 s is 30 frames, so this poll has given up by frame 40, while the one with -1 has no result
  // yet.
  EXPECT_EQ(results[0], std::make_pair(false, uint64_t{30}));
  flag = true;
  // Six frames are one whole 0.1 s interval, so a check must fall among them whatever the phase of
  // the poll.
  tree.step_frames(6);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[1].first);
}

TEST_F(Fixture, AWatchedPollReportsItsStallOnceAndWaitsOn) {
  bool flag = false;
  auto watch = [](bool* f) -> Task<> {
    std::function<bool()> pred = [f] { return *f; };
    co_await poll_watched(pred, 0.1, 1, "the flag");
  };
  testing::internal::CaptureStderr();
  auto ref = start(owner, watch(&flag));
  // 180 frames are 3 s, three times the limit, yet the captured output must hold exactly one line.
  tree.step_frames(180);
  const std::string report = testing::internal::GetCapturedStderr();
  EXPECT_EQ(report, "still waiting on the flag after 1 s\n");
  // Reaching the limit only reports; the poll goes on until the flag is set.
  EXPECT_FALSE(ref.done());
  flag = true;
  tree.step_frames(6);
  EXPECT_TRUE(ref.done());
}

TEST_F(Fixture, RestartingATimerPushesItsTimeoutBack) {
  auto* timer = owner->make_child<TimerNode>("T", 0.5);
  std::vector<uint64_t> fired;
  timer->timeout.connect([&] { fired.push_back(tree.frame()); });
  timer->start();
  tree.step_frames(20);
  // Starting a running timer drops the old deadline at frame 30 and counts anew from frame 20, so
  // it fires at 20 + 30 = 50.
  timer->start();
  tree.step_frames(40);
  EXPECT_EQ(fired, (std::vector<uint64_t>{50}));
  timer->start(0.1);
  // Stopping cancels the pending 0.1 s timeout, which would otherwise have fired within the next
  // 20 frames.
  timer->stop();
  tree.step_frames(20);
  EXPECT_EQ(fired.size(), 1u);
}

TEST_F(Fixture, PendingTasksAreDescribedForDumps) {
  start(owner, log_then_wait(&log, "x", 5));
  // The description pairs the path of the owning node with what its task is waiting on.
  EXPECT_NE(tree.scheduler().describe_pending().find("/root/Owner: wait"), std::string::npos);
}

}  // namespace
