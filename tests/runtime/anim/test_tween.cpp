/*
 * Runs tweens on a stepped scene tree and checks on which frame things happen and what values the
 * driven nodes hold. A step is 1/60 s, so times turn into frame counts: 0.5 s is 30 frames. A
 * tween is created for an owner node, has its steps queued, and then moves on as the tree steps.
 * The owner decides whether the tween lives and runs, while the node being animated may be a
 * different one.
 */
#include "runtime/anim/tween.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/anim/animator.h"
#include "runtime/core/scene_tree.h"

namespace rt {
namespace {

// Fields of the kinds other modules expose: a zoom, a float volume, a sprite frame.
class Gauge : public Node {
 public:
  Gauge() : Node("Gauge") {}
  double zoom = 1;
  float volume = 0;
  int frame = 0;
};

// The owner sits under a group and the target directly under the root. Disabling the group or
// freeing the owner therefore leaves the target untouched, and any change in its motion comes from
// the tween.
class TweenTest : public testing::Test {
 protected:
  SceneTree tree;
  Node* group = tree.root()->make_child<Node>("Group");
  Node2D* owner = group->make_child<Node2D>("Owner");
  Node2D* target = tree.root()->make_child<Node2D>("Target");
  std::vector<std::pair<uint64_t, std::string>> events;

  // The label is copied into the callback, but the fixture is reached through this, so the
  // callback must not run after the test ends.
  std::function<void()> mark(std::string what) {
    return [this, what] { events.emplace_back(tree.frame(), what); };
  }
  // Steps until the tween ends (or `limit` frames) and returns the frame of `finished`.
  uint64_t finish_frame(const std::shared_ptr<Tween>& tween, int limit = 600) {
    uint64_t at = 0;
    tween->finished.connect([&] { at = tree.frame(); });
    for (int i = 0; i < limit && tween->is_running(); ++i) tree.step();
    return at;
  }
};

TEST_F(TweenTest, StepsEndOnTheFramesTheirTimesFallOn) {
  struct Case {
    const char* what;
    std::function<void(Tween&, Node2D*)> build;
    uint64_t frame;
  };
  const Vec2 far{60, 0};
  // Sequential times add up (15 + 30 = 45 frames) and a parallel group lasts as long as its
  // longest step (30), so the chained 0.1 s interval ends at 36. With parallel(), position and
  // scale share the first 30 frames and rotation follows alone for 15. The three 0.01 s steps end
  // at 0.03 s, inside frame 2 (0.0333 s); dropping the leftover time would make it 3. The endless
  // loop of zero length has to end, or one frame would repeat it forever.
  const Case cases[] = {
      {"one step of 0.5 s", [&](Tween& t, Node2D* n) { t.tween_position(n, far, 0.5); }, 30},
      {"two steps in sequence",
       [&](Tween& t, Node2D* n) {
         t.tween_position(n, far, 0.25);
         t.tween_scale(n, {2, 2}, 0.5);
       },
       45},
      {"parallel steps wait for the longest",
       [&](Tween& t, Node2D* n) {
         t.set_parallel();
         t.tween_position(n, far, 0.25);
         t.tween_scale(n, {2, 2}, 0.5);
       },
       30},
      {"chain after a parallel group",
       [&](Tween& t, Node2D* n) {
         t.set_parallel();
         t.tween_position(n, far, 0.25);
         t.tween_scale(n, {2, 2}, 0.5);
         t.chain().tween_interval(0.1);
       },
       36},
      {"parallel() joins only the next step",
       [&](Tween& t, Node2D* n) {
         t.tween_position(n, far, 0.25);
         t.parallel().tween_scale(n, {2, 2}, 0.5);
         t.tween_rotation(n, 1.0, 0.25);
       },
       45},
      {"a delay adds to its step",
       [&](Tween& t, Node2D* n) { t.tween_position(n, far, 0.25).set_delay(0.25); }, 30},
      // Time past a step's end carries into the next, so short steps keep their timeline.
      {"three steps of 0.01 s end at 0.03 s",
       [&](Tween& t, Node2D*) {
         for (int i = 0; i < 3; ++i) t.tween_interval(0.01);
       },
       2},
      {"callbacks only", [&](Tween& t, Node2D*) { t.tween_callback([] {}); }, 1},
      {"a delayed callback", [&](Tween& t, Node2D*) { t.tween_callback([] {}).set_delay(0.2); },
       12},
      {"no steps at all", [&](Tween&, Node2D*) {}, 1},
      {"three loops of 0.1 s", [&](Tween& t, Node2D*) { t.set_loops(3).tween_interval(0.1); }, 18},
      {"an endless loop of zero length ends",
       [&](Tween& t, Node2D*) { t.set_loops().tween_callback([] {}); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new tree per case starts the frame count at 0, so the expected frames don't depend on
    // earlier cases.
    SceneTree fresh;
    Node2D* node = fresh.root()->make_child<Node2D>("Node");
    auto tween = create_tween(node);
    c.build(*tween, node);
    uint64_t at = 0;
    tween->finished.connect([&] { at = fresh.frame(); });
    for (int i = 0; i < 100 && tween->is_running(); ++i) fresh.step();
    EXPECT_EQ(at, c.frame);
    EXPECT_FALSE(tween->is_running());
  }
}

TEST_F(TweenTest, SequenceMovesValuesAndCallsBackInOrder) {
  auto tween = create_tween(owner);
  tween->tween_position(target, {60, 0}, 0.5);
  tween->tween_callback(mark("moved"));
  tween->tween_modulate(target, Color(1, 1, 1, 0), 0.25);
  tween->tween_callback(mark("faded"));
  // After 0.25 s the move is halfway (30 of 60) and the fade, queued behind it, has not touched
  // the alpha.
  tree.step_frames(15);
  EXPECT_NEAR(target->position.x, 30, 1e-9);
  EXPECT_EQ(target->modulate.a, 1.f);
  tree.step_frames(15);
  EXPECT_EQ(target->position, Vec2(60, 0));
  tree.step_frames(15);
  EXPECT_EQ(target->modulate.a, 0.f);
  const std::vector<std::pair<uint64_t, std::string>> expected{{30, "moved"}, {45, "faded"}};
  EXPECT_EQ(events, expected);
  EXPECT_FALSE(tween->is_running());
}

TEST_F(TweenTest, ShortStepsCallBackOnTheFramesOfTheirTimes) {
  auto tween = create_tween(owner);
  for (const char* name : {"a", "b", "c"}) {
    tween->tween_interval(0.01);
    tween->tween_callback(mark(name));
  }
  // The intervals end at 0.01, 0.02 and 0.03 s. Frame 1 covers time up to 0.0167 s and so reaches
  // "a"; frame 2 runs to 0.0333 s and reaches both "b" and "c".
  tree.step_frames(3);
  const std::vector<std::pair<uint64_t, std::string>> expected{{1, "a"}, {2, "b"}, {2, "c"}};
  EXPECT_EQ(events, expected);
}

TEST_F(TweenTest, StartValues) {
  auto tween = create_tween(owner);
  tween->set_parallel();
  Node2D* a = tree.root()->make_child<Node2D>("A");
  Node2D* b = tree.root()->make_child<Node2D>("B");
  Node2D* c = tree.root()->make_child<Node2D>("C");
  a->position = {5, 0};
  b->position = {5, 0};
  tween->tween_position(a, {200, 0}, 0.5).from({100, 0});
  // A relative target is added to the value at the start: 5 + 10 = 15.
  tween->tween_position(b, {10, 0}, 0.5).as_relative();
  // A delayed step starts from the value the property has when its delay ends.
  tween->tween_position(c, {100, 0}, 0.5).set_delay(0.25);
  tree.step_frames(10);
  EXPECT_EQ(c->position, Vec2(0, 0));
  // Changed at frame 10, before the delay runs out at frame 15. At frame 30 the step is half done,
  // so x = 40 + (100 - 40) * 0.5 = 70; a start value taken at creation would give 50.
  c->position = {40, 0};
  tree.step_frames(20);
  EXPECT_NEAR(a->position.x, 200, 1e-9);
  EXPECT_NEAR(c->position.x, 70, 1e-9);
  EXPECT_EQ(b->position, Vec2(15, 0));
}

TEST_F(TweenTest, EasesShapeTheMotion) {
  auto tween = create_tween(owner);
  // These set the default for the steps queued after them. A step can override one part and keep
  // the other: the rotation turns linear, while the skew stays quad but eases out.
  tween->set_trans(Transition::quad).set_ease(EaseType::in);
  tween->tween_position(target, {100, 0}, 0.5);
  tween->tween_rotation(target, 1.0, 0.5).set_trans(Transition::linear);
  tween->tween_skew(target, 1.0, 0.5).set_ease(EaseType::out);
  // The three steps run one after another, 30 frames each, and are sampled at their midpoints,
  // frames 15, 45 and 75. Quad in gives 0.25 there, linear 0.5 and quad out 0.75.
  tree.step_frames(15);
  EXPECT_NEAR(target->position.x, 25, 1e-9);
  tree.step_frames(30);
  EXPECT_NEAR(target->rotation, 0.5, 1e-9);
  tree.step_frames(30);
  EXPECT_NEAR(target->skew, 0.75, 1e-9);
}

TEST_F(TweenTest, DrivesFieldsAndFunctionsOfOtherNodes) {
  Gauge* gauge = tree.root()->make_child<Gauge>();
  double level = 0;
  auto tween = create_tween(owner);
  tween->set_parallel();
  tween->tween_property(gauge, &Gauge::zoom, 2, 0.5);
  tween->tween_property(gauge, &Gauge::volume, 0.5, 0.5);
  // An integer field is driven as well: halfway from 0 to 6 it reads 3.
  tween->tween_property(gauge, &Gauge::frame, 6, 0.5);
  tween->tween_property<double>([&] { return level; }, [&](double v) { level = v; }, 8, 0.5);
  std::vector<double> fed;
  // Lasting 1/30 s, this takes two frames and feeds 15, then exactly 20. The size check after 15
  // frames shows that the function is not called again once its step has ended.
  tween->tween_method<double>([&](double v) { fed.push_back(v); }, 10, 20, 1.0 / 30);
  tree.step_frames(15);
  EXPECT_NEAR(gauge->zoom, 1.5, 1e-9);
  EXPECT_FLOAT_EQ(gauge->volume, 0.25f);
  EXPECT_EQ(gauge->frame, 3);
  EXPECT_NEAR(level, 4, 1e-9);
  ASSERT_EQ(fed.size(), 2u);
  EXPECT_NEAR(fed[0], 15, 1e-9);
  EXPECT_EQ(fed[1], 20);
}

TEST_F(TweenTest, ATweenStartedAfterAnotherEndsKeepsTheTimeline) {
  struct Chain {
    // The coroutine's parameters are copied into its own frame, so the node reference stays valid
    // across the waits. It is tested after the first wait because the node may have been freed
    // meanwhile.
    static Task<> run(Ref<Node2D> node, uint64_t* done) {
      auto first = create_tween(node.get());
      first->tween_position(node.get(), {10, 0}, 0.3);
      co_await first->finished;
      if (!node) co_return;
      auto second = create_tween(node.get());
      second->tween_position(node.get(), {20, 0}, 0.3);
      co_await second->finished;
      *done = node->tree()->frame();
    }
  };
  uint64_t done = 0;
  start(owner, Chain::run(Ref<Node2D>(owner), &done));
  tree.step_frames(40);
  // Each tween takes 18 frames. The second, created when the first reports its end, loses no
  // frame, so the total is 36 and not 37.
  EXPECT_EQ(done, 36u);
}

TEST_F(TweenTest, FreezesWhileItsOwnersSubtreeCannotProcess) {
  auto tween = create_tween(owner);
  tween->tween_position(target, {60, 0}, 0.5);
  // Ten frames at 2 units each bring x to 20. The next 20 frames are frozen and add nothing, and
  // the remaining 20 frames of motion then end at 10 + 20 + 20 = 50.
  tree.step_frames(10);
  group->set_process_mode(ProcessMode::disabled);
  tree.step_frames(20);
  EXPECT_NEAR(target->position.x, 20, 1e-9);
  EXPECT_TRUE(tween->is_running());
  group->set_process_mode(ProcessMode::inherit);
  EXPECT_EQ(finish_frame(tween), 50u);
}

TEST_F(TweenTest, AnOwnerThatAlwaysProcessesRunsInsideAFrozenSubtree) {
  // The owner's own mode outranks the disabled group above it, so the tween keeps its normal 30
  // frames.
  owner->set_process_mode(ProcessMode::always);
  group->set_process_mode(ProcessMode::disabled);
  auto tween = create_tween(owner);
  tween->tween_position(target, {60, 0}, 0.5);
  EXPECT_EQ(finish_frame(tween), 30u);
}

TEST_F(TweenTest, DiesWithItsOwner) {
  auto tween = create_tween(owner);
  bool finished = false;
  tween->finished.connect([&] { finished = true; });
  tween->tween_position(target, {60, 0}, 0.5);
  // This callback uses the owner through a raw pointer, so running it after the owner is freed
  // would touch dead memory.
  tween->tween_callback([o = owner] { o->set_name("Called"); });
  tree.step_frames(10);
  owner->queue_free();
  tree.step_frames(1);  // freed at the end of this frame
  // Read after the frame that frees the owner, since the tween may still move the target during
  // that frame. From here on x must stay put.
  const double x = target->position.x;
  tree.step_frames(40);
  EXPECT_EQ(target->position.x, x);
  EXPECT_FALSE(tween->is_running());
  EXPECT_FALSE(finished);
  // The animator lets go of the tween even though the test still holds a pointer to it.
  EXPECT_EQ(install_animation(tree).tween_count(), 0u);
}

TEST_F(TweenTest, AStepWhoseNodeIsGoneEndsAndTheTweenGoesOn) {
  auto tween = create_tween(owner);
  tween->tween_position(target, {60, 0}, 0.5);
  tween->tween_callback(mark("next"));
  tree.step_frames(10);
  target->queue_free();
  const uint64_t at = finish_frame(tween);
  // The target is freed at the end of frame 11. On frame 12 the step finds its node gone and ends
  // early, and the callback behind it runs in that same frame instead of at frame 30.
  EXPECT_EQ(at, 12u);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, 12u);
}

TEST_F(TweenTest, KillStopsWithoutFinishing) {
  auto tween = create_tween(owner);
  bool finished = false;
  tween->finished.connect([&] { finished = true; });
  tween->tween_position(target, {60, 0}, 0.5);
  // The tween is killed from inside one of its own callbacks, so it has to stop in the middle of
  // its step list: the next callback must not run and finished must not be emitted.
  tween->tween_callback([&] { tween->kill(); });
  tween->tween_callback(mark("after kill"));
  tree.step_frames(40);
  EXPECT_EQ(target->position, Vec2(60, 0));
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(finished);
  EXPECT_FALSE(tween->is_running());
}

TEST_F(TweenTest, EndlessLoopRunsUntilKilledAndRestartsFromCurrentValues) {
  auto tween = create_tween(owner);
  tween->set_loops();
  tween->tween_position(target, {10, 0}, 0.1).as_relative();
  // A pass lasts 6 frames, so 60 frames make ten passes of +10. Reaching 100 shows that each pass
  // reads its start value anew; reusing the first one would keep x between 0 and 10.
  tree.step_frames(60);
  EXPECT_NEAR(target->position.x, 100, 1e-6);
  tween->kill();
  tree.step_frames(6);
  EXPECT_NEAR(target->position.x, 100, 1e-6);
}

TEST_F(TweenTest, InFastForwardATweenEndsAtItsFirstFrameWithEveryStepInOrder) {
  tree.set_fast_forward(true);
  auto tween = create_tween(owner);
  tween->set_loops(2);
  tween->tween_position(target, {60, 0}, 0.5);
  tween->tween_callback(mark("moved"));
  tween->tween_modulate(target, Color(1, 1, 1, 0), 0.25).set_delay(0.1);
  tween->tween_callback(mark("faded"));
  // Both passes, delay included, collapse into the first frame. The callbacks still run one by one
  // in queue order, so code that relies on their sequence sees the same story as at normal speed.
  EXPECT_EQ(finish_frame(tween), 1u);
  EXPECT_EQ(target->position, Vec2(60, 0));
  EXPECT_EQ(target->modulate.a, 0.f);
  const std::vector<std::pair<uint64_t, std::string>> expected{
      {1, "moved"}, {1, "faded"}, {1, "moved"}, {1, "faded"}};
  EXPECT_EQ(events, expected);
}

TEST_F(TweenTest, InFastForwardAnEndlessLoopStillRunsFrameByFrame) {
  tree.set_fast_forward(true);
  auto tween = create_tween(owner);
  tween->set_loops();
  tween->tween_position(target, {60, 0}, 0.5);
  tween->tween_callback(mark("pass"));
  // An endless loop has no end to jump to, so it keeps its normal pace: 15 frames cover half of
  // the 0.5 s move, and the callback behind it has not been reached.
  tree.step_frames(15);
  EXPECT_NEAR(target->position.x, 30, 1e-9);
  EXPECT_TRUE(events.empty());
  tween->kill();
}

TEST_F(TweenTest, CreatingATweenNeedsAnOwnerInATree) {
  // A node on the stack belongs to no tree, so there is nothing to step a tween for it. A null
  // owner is refused with the same exception type.
  Node2D loose;
  EXPECT_THROW(create_tween(&loose), std::logic_error);
  EXPECT_THROW(create_tween(nullptr), std::logic_error);
}

}  // namespace
}  // namespace rt
