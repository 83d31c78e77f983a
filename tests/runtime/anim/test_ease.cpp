/*
 * Pins the values of ease(transition, ease type, t) for seven transitions and three ease types.
 * Two tests sweep the combinations for shared rules at the ends and the middle, and a table then
 * checks single points against hand-worked numbers.
 */
#include "runtime/anim/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rt {
namespace {

constexpr Transition all_transitions[] = {Transition::linear, Transition::sine, Transition::quad,
                                          Transition::cubic,  Transition::back, Transition::elastic,
                                          Transition::bounce};
constexpr EaseType all_types[] = {EaseType::in, EaseType::out, EaseType::in_out};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  for (Transition tr : all_transitions) {
    for (EaseType ty : all_types) {
      SCOPED_TRACE(testing::Message()
                   << "transition " << static_cast<int>(tr) << " ease " << static_cast<int>(ty));
      // The ends are compared exactly, so a finished animation lands on its target with no
      // rounding error left over.
      EXPECT_EQ(ease(tr, ty, 0.0), 0.0);
      EXPECT_EQ(ease(tr, ty, 1.0), 1.0);
      // Time outside 0 to 1 is clamped: -0.5 reads as the start and 2.0 as the end, even for
      // curves that overshoot in between.
      EXPECT_EQ(ease(tr, ty, -0.5), 0.0);
      EXPECT_EQ(ease(tr, ty, 2.0), 1.0);
    }
  }
}

TEST(Ease, InOutCurvesPassThroughTheMiddle) {
  for (Transition tr : all_transitions)
    EXPECT_NEAR(ease(tr, EaseType::in_out, 0.5), 0.5, 1e-12) << static_cast<int>(tr);
}

TEST(Ease, KnownValues) {
  const double pi = std::acos(-1.0);
  struct Case {
    Transition tr;
    EaseType ty;
    double t, expected;
  };
  // An in_out curve squeezes the in curve into its first half: quad at 0.25 gives 0.5 * 0.5^2 =
  // 0.125, and 0.75 mirrors it to 0.875. Bounce at 0.2 is still on its first arc, 7.5625 * t^2 =
  // 0.3025.
  const Case cases[] = {
      {Transition::linear, EaseType::in, 0.3, 0.3},
      {Transition::linear, EaseType::out, 0.3, 0.3},
      {Transition::quad, EaseType::in, 0.5, 0.25},
      {Transition::quad, EaseType::out, 0.5, 0.75},
      {Transition::quad, EaseType::in_out, 0.25, 0.125},
      {Transition::quad, EaseType::in_out, 0.75, 0.875},
      {Transition::cubic, EaseType::in, 0.5, 0.125},
      {Transition::cubic, EaseType::out, 0.5, 0.875},
      {Transition::sine, EaseType::in, 0.5, 1 - std::cos(pi / 4)},
      {Transition::sine, EaseType::out, 0.5, std::sin(pi / 4)},
      // Back pulls below the start before it moves; elastic overshoots the end.
      {Transition::back, EaseType::in, 0.5, 2.70158 * 0.125 - 1.70158 * 0.25},
      {Transition::back, EaseType::out, 0.5, 1 - (2.70158 * 0.125 - 1.70158 * 0.25)},
      {Transition::elastic, EaseType::out, 0.5, 1.015625},
      {Transition::bounce, EaseType::out, 0.5, 0.765625},
      {Transition::bounce, EaseType::in, 0.5, 0.234375},
      {Transition::bounce, EaseType::out, 0.2, 7.5625 * 0.04},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(ease(c.tr, c.ty, c.t), c.expected, 1e-9)
        << static_cast<int>(c.tr) << "/" << static_cast<int>(c.ty) << " at " << c.t;
}

}  // namespace
}  // namespace rt
