/*
 * Plays animations on a small scene tree, frame by frame, and checks when keys fire, what they
 * leave on the nodes and how coroutines wait for them. Method keys note themselves through a
 * Fighter with the tree's frame number, and the fixture puts the finished signal in the same list,
 * so one comparison covers both time and order. At 1/60 s a step, a key at 0.25 s falls on frame
 * 15 and an end at 0.5 s on frame 30.
 */
#include "runtime/anim/animation_player.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "runtime/core/node2d.h"
#include "runtime/core/scene_tree.h"
#include "runtime/core/wait.h"

namespace rt {
namespace {

using Events = std::vector<std::pair<uint64_t, std::string>>;

// A stand-in for a battle unit: a sprite frame, a hit flag the attack sets, and a log.
class Fighter : public Node2D {
 public:
  Fighter() : Node2D("Fighter") {}
  int frame = 0;
  bool hit = false;
  // Not owned; it must outlive the notes written through it.
  Events* log = nullptr;
  // Without a log it returns before touching the tree, so fighters made outside the fixture can
  // play the same animation.
  void note(const std::string& what) {
    if (log) log->emplace_back(tree()->frame(), what);
  }

 protected:
  // The copy keeps the log pointer, so a duplicate writes to the same list as the first fighter.
  std::unique_ptr<Node> clone() const override { return std::make_unique<Fighter>(*this); }
};

MethodKey<Fighter> note_key(double time, std::string what) {
  return {time, [what](Fighter& f) { f.note(what); }};
}

// Lasts 30 frames at normal speed. It is shared as const, so several players can hold it and none
// can change it.
std::shared_ptr<const Animation> attack() {
  Animation a(0.5);
  a.track(".", &Fighter::frame, {{0, 1}, {0.25, 2}, {0.4, 3}});
  a.track(".", &Node2D::position, {{0, {0, 0}}, {0.5, {50, 0}}});
  a.method_track<Fighter>(".", {note_key(0, "start"), note_key(0.5, "end")});
  a.method_track<Fighter>(".", {{0.25, [](Fighter& f) {
                                   // The flag is set along with the note, so code that polls it
                                   // can react in the frame of the hit.
                                   f.hit = true;
                                   f.note("hit");
                                 }}});
  return std::make_shared<const Animation>(std::move(a));
}

class AnimationPlayerTest : public testing::Test {
 protected:
  AnimationPlayerTest() {
    fighter->log = &events;
    player->add_animation("attack", attack());
    // The second argument makes it loop; one pass of 0.1 s is six frames.
    Animation idle(0.1, true);
    idle.method_track<Fighter>(".", {note_key(0, "tick")});
    player->add_animation("idle", std::move(idle));
    // Shorter than one frame. It sets frame and modulate but leaves position alone.
    Animation reset(0.001);
    reset.track(".", &Fighter::frame, {{0, 0}});
    reset.track(".", &Node2D::modulate, {{0, Color(1, 1, 1, 1)}});
    player->add_animation("RESET", std::move(reset));
    // Logged beside the keys, so a test can tell that the finish comes after a key on the last
    // frame.
    player->animation_finished.connect(
        [this](std::string name) { events.emplace_back(tree.frame(), "finished " + name); });
  }

  // The order of these members matters: initialisers run in declaration order, and the fighter
  // needs the tree as the player needs the fighter.
  SceneTree tree;
  Fighter* fighter = tree.root()->make_child<Fighter>();
  AnimationPlayer* player = fighter->make_child<AnimationPlayer>();
  Events events;
};

TEST_F(AnimationPlayerTest, MethodKeysFireOncePerPassForwardsAndBackwards) {
  ASSERT_TRUE(player->play("attack"));
  tree.step_frames(30);
  EXPECT_FALSE(player->is_playing());
  ASSERT_TRUE(player->play_backwards("attack"));
  // The backward pass needs 30 steps; the ten extra show that nothing fires after it.
  tree.step_frames(40);
  // play() itself fires no key: "start" comes with the first step. The backward pass begins after
  // frame 30, so "end" fires on 31, "hit" on 45 and "start" on 60.
  const Events expected{{1, "start"}, {15, "hit"}, {30, "end"},   {30, "finished attack"},
                        {31, "end"},  {45, "hit"}, {60, "start"}, {60, "finished attack"}};
  EXPECT_EQ(events, expected);
}

TEST_F(AnimationPlayerTest, ValueTracksFollowThePlayhead) {
  // No key has the value 7, so the 1 below can only come from play().
  fighter->frame = 7;
  player->play("attack");
  // Playing sets the start values at once.
  EXPECT_EQ(fighter->frame, 1);
  tree.step_frames(15);
  EXPECT_EQ(fighter->frame, 2);
  EXPECT_NEAR(fighter->position.x, 25, 1e-9);
  EXPECT_NEAR(player->current_animation_position(), 0.25, 1e-9);
  EXPECT_EQ(player->current_animation(), "attack");
  tree.step_frames(15);
  // The last pose stays after the end, though the player no longer names a current animation.
  EXPECT_EQ(fighter->frame, 3);
  EXPECT_EQ(fighter->position, Vec2(50, 0));
  EXPECT_EQ(player->current_animation(), "");
  player->play_backwards("attack");
  // Twelve frames back from 0.5 s is 0.3 s: the frame key of 0.25 s holds, and x is 50 * 0.6 = 30.
  tree.step_frames(12);
  EXPECT_EQ(fighter->frame, 2);
  EXPECT_NEAR(fighter->position.x, 30, 1e-9);
}

TEST_F(AnimationPlayerTest, SpeedsScaleTheDuration) {
  struct Case {
    double speed_scale, custom_speed;
    uint64_t frames;
  };
  // The two speeds multiply, so the end falls on frame 30 / (speed_scale * custom_speed): 2 and
  // 0.5 cancel out to 30, and 0.5 and 1 give 60.
  const Case cases[] = {{1, 1, 30}, {2, 1, 15}, {1, 2, 15}, {2, 0.5, 30}, {0.5, 1, 60}};
  for (const Case& c : cases) {
    // A new tree for each case, so that frames count from 0.
    SceneTree fresh;
    auto* unit = fresh.root()->make_child<Fighter>();
    auto* p = unit->make_child<AnimationPlayer>();
    p->add_animation("attack", attack());
    p->speed_scale = c.speed_scale;
    p->play("attack", c.custom_speed);
    // Stays 0 if the signal never comes, which matches no case.
    uint64_t at = 0;
    p->animation_finished.connect([&](std::string) { at = fresh.frame(); });
    fresh.step_frames(100);
    EXPECT_EQ(at, c.frames) << c.speed_scale << " x " << c.custom_speed;
  }
}

TEST_F(AnimationPlayerTest, ChangingSpeedMidwayTakesEffectAtOnce) {
  player->play("attack");
  tree.step_frames(10);
  player->speed_scale = 2;  // 20 frames of animation left, at two per frame
  tree.step_frames(10);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), Events::value_type(20, "finished attack"));
}

TEST_F(AnimationPlayerTest, LoopsFireTheirKeysEveryPassAndNeverFinish) {
  player->play("idle");
  tree.step_frames(18);
  // The key at 0 fires on the first step and again each time the loop wraps, every six frames. No
  // finish is logged in between.
  const Events expected{{1, "tick"}, {6, "tick"}, {12, "tick"}, {18, "tick"}};
  EXPECT_EQ(events, expected);
  EXPECT_TRUE(player->is_playing());
}

TEST_F(AnimationPlayerTest, PlayingAnotherAnimationReplacesTheCurrentOne) {
  player->play("attack");
  tree.step_frames(10);
  player->play("idle");
  tree.step_frames(30);
  // The switch comes at frame 10, before the hit on frame 15. The 30 frames after it would have
  // reached both events had the attack gone on.
  for (const auto& [frame, what] : events) {
    EXPECT_NE(what, "hit");
    EXPECT_NE(what, "finished attack");
  }
  EXPECT_EQ(player->current_animation(), "idle");
}

TEST_F(AnimationPlayerTest, AKeyMayPlayTheNextAnimation) {
  Animation combo(0.1);
  // The key sits on the last moment of "combo" and starts another animation while that step is
  // still being handled. The new one must not be cleared by the old one's end, and the expected
  // list has no finish for "combo".
  combo.method_track<Fighter>(
      ".",
      {{0.1, [](Fighter& f) { f.find_as<AnimationPlayer>("AnimationPlayer")->play("attack"); }}});
  player->add_animation("combo", std::move(combo));
  player->play("combo");
  tree.step_frames(6);
  EXPECT_EQ(player->current_animation(), "attack");
  tree.step_frames(30);
  // Started in frame 6 by the key, so it runs from frame 7 to frame 36.
  const Events expected{{7, "start"}, {21, "hit"}, {36, "end"}, {36, "finished attack"}};
  EXPECT_EQ(events, expected);
}

TEST_F(AnimationPlayerTest, StopHoldsThePoseAndFinishesNothing) {
  player->play("attack");
  tree.step_frames(15);
  player->stop();
  // Long enough to have reached the end, had the playhead still moved.
  tree.step_frames(30);
  EXPECT_FALSE(player->is_playing());
  EXPECT_NEAR(fighter->position.x, 25, 1e-9);
  EXPECT_EQ(events.size(), 2u);  // start and hit
}

TEST_F(AnimationPlayerTest, ResetSetsTheFirstKeysOfReset) {
  fighter->frame = 5;
  fighter->modulate = Color(1, 1, 1, 0);
  // Applies the pose directly, without starting playback, and returns whether there was a RESET to
  // apply.
  EXPECT_TRUE(player->reset());
  EXPECT_EQ(fighter->frame, 0);
  EXPECT_EQ(fighter->modulate, Color(1, 1, 1, 1));
  EXPECT_FALSE(player->is_playing());
  AnimationPlayer bare;
  EXPECT_FALSE(bare.reset());
}

TEST_F(AnimationPlayerTest, PlayingResetThenAnotherAtOnceAppliesBoth) {
  fighter->modulate = Color(1, 1, 1, 0);
  player->play("RESET");
  // No step runs between the two calls. RESET's alpha remains because play() sets the start values
  // at once and "attack" has no modulate track, while frame goes to 0 and then to 1.
  player->play("attack");
  EXPECT_EQ(fighter->modulate.a, 1.f);
  EXPECT_EQ(fighter->frame, 1);
}

TEST_F(AnimationPlayerTest, UnknownAnimationsChangeNothing) {
  player->play("attack");
  EXPECT_FALSE(player->has_animation("no_such"));
  EXPECT_TRUE(player->has_animation("attack"));
  // A failed play() must leave the running animation in place.
  EXPECT_FALSE(player->play("no_such"));
  EXPECT_EQ(player->current_animation(), "attack");
}

TEST_F(AnimationPlayerTest, FreezesWithItsSubtree) {
  player->play("attack");
  tree.step_frames(10);
  // Disabling the parent is enough, since the player inherits its mode.
  fighter->set_process_mode(ProcessMode::disabled);
  tree.step_frames(30);
  EXPECT_NEAR(player->current_animation_position(), 10.0 / 60, 1e-9);
  fighter->set_process_mode(ProcessMode::inherit);
  tree.step_frames(20);
  // 10 frames played, 30 frozen and 20 more played put the end on frame 60 instead of 30.
  EXPECT_EQ(events.back(), Events::value_type(60, "finished attack"));
}

TEST_F(AnimationPlayerTest, CopiesOfASceneAnimateTheirOwnNodes) {
  // Tracks hold paths, not nodes, so the copied player finds the twin even though both players use
  // the same attack.
  Fighter* twin = static_cast<Fighter*>(tree.root()->add_child(fighter->duplicate()));
  auto* twin_player = twin->find_as<AnimationPlayer>("AnimationPlayer");
  ASSERT_NE(twin_player, nullptr);
  twin_player->play("attack");
  tree.step_frames(15);
  EXPECT_TRUE(twin->hit);
  EXPECT_EQ(twin->frame, 2);
  EXPECT_FALSE(fighter->hit);
  EXPECT_EQ(fighter->frame, 0);
}

TEST_F(AnimationPlayerTest, AutoplayStartsWhenReady) {
  auto* looping = fighter->make_child<AnimationPlayer>("Looper");
  looping->autoplay = "idle";
  looping->add_animation("idle", Animation(0.1, true));
  // The first player was already in the tree when autoplay was set, so it stays still. The copy
  // enters with autoplay set and starts at once.
  auto copy = looping->duplicate();
  auto* started = static_cast<AnimationPlayer*>(fighter->add_child(std::move(copy)));
  EXPECT_TRUE(started->is_playing());
  EXPECT_FALSE(looping->is_playing());
}

struct Waits {
  // The Refs are taken by value, so they live in the coroutine itself while it is suspended. The
  // log is a plain pointer and must outlive the task.
  static Task<> hit_then_end(Ref<Fighter> unit, Ref<AnimationPlayer> player, Events* log) {
    // Cleared before playing, so a hit left from an earlier attack does not count.
    unit->hit = false;
    player->play("attack");
    // A lost unit also ends the poll; there would be no flag left to wait for.
    std::function<bool()> hit = [unit] { return !unit || unit->hit; };
    const bool landed = co_await poll_until(hit, 0.01, 7);
    // The unit may be freed during any wait, so it is checked after each one before it is used.
    if (!unit) co_return;
    log->emplace_back(unit->tree()->frame(), landed ? "saw hit" : "no hit");
    const std::string name = co_await player->animation_finished;
    if (!unit) co_return;
    log->emplace_back(unit->tree()->frame(), "awaited " + name);
  }
  static Task<> wait_end(Ref<AnimationPlayer> player, double timeout, Events* log) {
    const bool ended = co_await wait_for_animation(player, timeout);
    // The player may be gone by now, in which case frame 0 is logged.
    log->emplace_back(player ? player->tree()->frame() : 0, ended ? "ended" : "timed out");
  }
};

TEST_F(AnimationPlayerTest, InFastForwardAnAnimationEndsAtItsFirstFrameWithEveryKey) {
  tree.set_fast_forward(true);
  player->play("attack");
  tree.step();
  EXPECT_FALSE(player->is_playing());
  EXPECT_EQ(fighter->frame, 3);
  EXPECT_EQ(fighter->position, Vec2(50, 0));
  // One step fires every key in time order and then the finish, all on frame 1, and leaves the
  // pose of a full run.
  const Events expected{{1, "start"}, {1, "hit"}, {1, "end"}, {1, "finished attack"}};
  EXPECT_EQ(events, expected);
}

TEST_F(AnimationPlayerTest, InFastForwardALoopStillPlaysFrameByFrame) {
  // A loop has no end to jump to, so fast forward must not change its pace.
  tree.set_fast_forward(true);
  player->play("idle");
  tree.step_frames(12);
  EXPECT_TRUE(player->is_playing());
  EXPECT_EQ(events.size(), 3u);  // passes start at frames 0, 6 and 12
}

TEST_F(AnimationPlayerTest, PlayersAdvanceInTheOrderTheyEnteredTheTreeWhicheverStartedFirst) {
  auto* second = tree.root()->make_child<Fighter>();
  second->log = &events;
  auto* later = second->make_child<AnimationPlayer>();
  Animation mark(0.5);
  mark.method_track<Fighter>(".", {note_key(0.25, "second's key")});
  later->add_animation("mark", std::move(mark));
  // Started first but in the tree second. Both keys fall on frame 15, so only the order of entry
  // can put "hit" ahead.
  later->play("mark");
  player->play("attack");
  tree.step_frames(15);
  Events keys;
  for (const auto& e : events)
    if (e.first == 15) keys.push_back(e);
  const Events expected{{15, "hit"}, {15, "second's key"}};
  EXPECT_EQ(keys, expected);
}

TEST_F(AnimationPlayerTest, CoroutinesAwaitTheHitFrameAndTheEnd) {
  start(fighter, Waits::hit_then_end(Ref<Fighter>(fighter), Ref<AnimationPlayer>(player), &events));
  tree.step_frames(40);
  // The coroutine goes on in the same frame as the event it waits for, right after the key or the
  // signal, not a frame later.
  const Events expected{
      {1, "start"},          {15, "hit"}, {15, "saw hit"}, {30, "end"}, {30, "finished attack"},
      {30, "awaited attack"}};
  EXPECT_EQ(events, expected);
}

TEST_F(AnimationPlayerTest, WaitingForAnAnimation) {
  Events waits;
  // Nothing is playing yet, so this wait ends at once, on frame 0.
  start(fighter, Waits::wait_end(Ref<AnimationPlayer>(player), -1, &waits));
  player->play("attack");
  start(fighter, Waits::wait_end(Ref<AnimationPlayer>(player), -1, &waits));
  tree.step_frames(40);
  player->play("idle");
  // The loop never ends, so the 0.5 s limit decides: 30 frames from frame 40 is frame 70.
  start(fighter, Waits::wait_end(Ref<AnimationPlayer>(player), 0.5, &waits));
  tree.step_frames(40);
  const Events expected{{0, "ended"}, {30, "ended"}, {70, "timed out"}};
  EXPECT_EQ(waits, expected);
}

TEST_F(AnimationPlayerTest, ReplacingTheAnimationEndsTheWait) {
  Events waits;
  player->play("attack");
  start(fighter, Waits::wait_end(Ref<AnimationPlayer>(player), -1, &waits));
  tree.step_frames(5);
  player->play("idle");
  tree.step_frames(1);
  // The wait belongs to the attack, not to whatever plays next; otherwise it would hang on the
  // loop. The change is noticed on the next step, frame 6.
  EXPECT_EQ(waits, Events({{6, "ended"}}));
}

TEST_F(AnimationPlayerTest, APlayerFreedMidwayStopsCleanly) {
  player->play("idle");
  tree.step_frames(3);
  player->queue_free();
  tree.step_frames(10);
  EXPECT_EQ(fighter->child_count(), 0u);
  // Only the tick of frame 1: the next was due on frame 6, after the player had gone.
  EXPECT_EQ(events.size(), 1u);
}

}  // namespace
}  // namespace rt
