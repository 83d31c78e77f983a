/*
 * Checks the playback rules of animations without a player or a clock: the value a list of keys
 * has at a given time, how tracks reach nodes by path, and which method keys a step crosses. Times
 * are passed in directly, so each result depends on the keys and the arguments alone.
 */
#include "runtime/anim/animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/node2d.h"

namespace rt {
namespace {

class Flipbook : public Node2D {
 public:
  Flipbook() : Node2D("Flipbook") {}
  int frame = 0;
};

TEST(Sample, DiscreteAndLinearKeys) {
  // Two keys share 0.3 s, which makes a jump: linear values climb towards 30 before it and start
  // from 50 after it. At 0.4 s, halfway from 50 to 90, that gives 70.
  const std::vector<Keyframe<double>> keys{{0.1, 10}, {0.3, 30}, {0.3, 50}, {0.5, 90}};
  struct Case {
    double time;
    double discrete, linear;
  };
  const Case cases[] = {
      {0.0, 10, 10},  // before the first key
      {0.1, 10, 10},  // on a key
      {0.2, 10, 20},  // between keys
      {0.3, 50, 50},  // the last of two keys at one time wins
      {0.4, 50, 70},  // blends from the later key
      {0.5, 90, 90},  // on the last key
      {0.9, 90, 90},  // after it
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(sample(keys, c.time, Interpolation::discrete), c.discrete, 1e-9) << c.time;
    EXPECT_NEAR(sample(keys, c.time, Interpolation::linear), c.linear, 1e-9) << c.time;
  }
}

TEST(Sample, SummedFrameStepsLandOnTheirKeys) {
  // Six frames of 1/60 s add up to a hair under 0.1 s.
  double t = 0;
  for (int i = 0; i < 6; ++i) t += 1.0 / 60;
  const std::vector<Keyframe<int>> frames{{0, 1}, {0.1, 2}};
  // A time a rounding error short of a key must count as on it, or the change would show one frame
  // late.
  EXPECT_EQ(sample(frames, t, Interpolation::discrete), 2);
}

TEST(Sample, LinearValuesOfEveryKind) {
  const std::vector<Keyframe<int>> ints{{0, 0}, {1, 3}};
  EXPECT_EQ(sample(ints, 0.5, Interpolation::linear), 2);  // 1.5 rounds up
  const std::vector<Keyframe<Vec2>> points{{0, {0, 0}}, {1, {10, -20}}};
  EXPECT_EQ(sample(points, 0.25, Interpolation::linear), Vec2(2.5, -5));
  const std::vector<Keyframe<Color>> colors{{0, Color(0, 0, 0, 0)}, {1, Color(1, 0.5f, 0, 1)}};
  // Alpha blends like the other channels.
  EXPECT_EQ(sample(colors, 0.5, Interpolation::linear), Color(0.5f, 0.25f, 0, 0.5f));
}

TEST(Animation, TracksSetNodesFoundFromTheRoot) {
  Node root("Unit");
  auto* book = root.make_child<Flipbook>();
  auto* plain = root.make_child<Node2D>("Plain");
  Animation anim(0.5);
  // Paths start at the node given to apply(), so "Flipbook" is its child.
  anim.track("Flipbook", &Flipbook::frame, {{0, 4}, {0.25, 5}});
  anim.track("Flipbook", &Node2D::position, {{0, {0, 0}}, {0.5, {50, 0}}});
  // A track can also write through a function. At 0.25 s, halfway between its keys, it passes 0.5.
  anim.track<Node2D, double>("Plain", [](Node2D& n, double r) { n.rotation = r; },
                             {{0, 0}, {0.5, 1}});
  // Skipped: a node of another class, and a path that leads nowhere.
  anim.track("Plain", &Flipbook::frame, {{0, 9}});
  // Bad tracks must not stop the good ones: the checks below still see the others applied.
  anim.track("Missing", &Node2D::rotation, {{0, 9}});
  anim.apply(root, 0.25);
  EXPECT_EQ(book->frame, 5);
  EXPECT_EQ(book->position, Vec2(25, 0));
  EXPECT_NEAR(plain->rotation, 0.5, 1e-9);
}

TEST(Animation, MethodKeysCrossedEitherWay) {
  Animation anim(0.5);
  std::vector<std::string> calls;
  auto key = [&](double time, std::string name) {
    return MethodKey<Node>{time, [&calls, name](Node&) { calls.push_back(name); }};
  };
  // Keys are given out of order and over two tracks, yet share one numbering by time.
  anim.method_track(".", {key(0.5, "end"), key(0, "start")});
  anim.method_track(".", {key(0.25, "hit")});
  // Sorted by time: start 0, hit 1, end 2.
  struct Case {
    double from, to;
    bool include_from;
    std::vector<size_t> keys;
  };
  // A key at the end of a step counts, while one at its start counts only with include_from, so
  // steps laid end to end fire each key once: 0.2 to 0.25 gives key 1 and 0.25 to 0.3 gives none.
  // A backward step lists its keys in falling time, so 0.3 to 0 gives 1 and then 0.
  const Case cases[] = {
      {0, 1.0 / 60, true, {0}}, {0, 1.0 / 60, false, {}},  {0.2, 0.25, false, {1}},
      {0.25, 0.3, false, {}},   {0, 0.5, true, {0, 1, 2}}, {0.5, 0.4, true, {2}},
      {0.3, 0, false, {1, 0}},  {0.5, 0.5, true, {2}},     {0.5, 0.5, false, {}},
  };
  for (const Case& c : cases) {
    std::vector<size_t> crossed;
    anim.keys_crossed(c.from, c.to, c.include_from, crossed);
    EXPECT_EQ(crossed, c.keys) << c.from << " -> " << c.to << " " << c.include_from;
  }
  Node root("Root");
  // call() takes the same indexes that keys_crossed() hands out, so "end" comes last although it
  // was added first.
  for (size_t i = 0; i < 3; ++i) anim.call(root, i);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "hit", "end"}));
}

TEST(Animation, MethodKeysSkipNodesOfAnotherClass) {
  Node root("Root");
  root.make_child<Node2D>("Plain");
  int calls = 0;
  Animation anim(0.5);
  // The path leads to a Node2D that is no Flipbook, so the function must not run on it.
  anim.method_track<Flipbook>("Plain", {{0, [&](Flipbook&) { ++calls; }}});
  anim.call(root, 0);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace rt
