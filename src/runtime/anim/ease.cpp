/*
 * Turns linear progress into eased progress: ease() pins both ends, then builds the other forms
 * from the ease-in curve, mirroring it for out and joining two half-size copies for in-out.
 */
#include "runtime/anim/ease.h"

#include <cmath>

namespace rt {
namespace {

constexpr double pi = 3.14159265358979323846;

// Four parabolas that meet at 1, since n equals d squared: the first ends at t = 1/2.75 with
// 7.5625 / 7.5625 = 1, the second dips to 0.75 and climbs back.
double bounce_out(double t) {
  constexpr double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

// The ease-in form of each curve; the out and in-out forms are built from it.
double curve_in(Transition transition, double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (transition) {
    case Transition::linear:
      return t;
    case Transition::sine:
      return 1 - std::cos(t * pi / 2);
    case Transition::quad:
      return t * t;
    case Transition::cubic:
      return t * t * t;
    case Transition::back: {
      constexpr double s = 1.70158;
      return (s + 1) * t * t * t - s * t * t;
    }
    case Transition::elastic:
      return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75) * (2 * pi / 3));
    case Transition::bounce:
      return 1 - bounce_out(1 - t);
  }
  return t;
}

}  // namespace

double ease(Transition transition, EaseType type, double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (type) {
    case EaseType::in:
      return curve_in(transition, t);
    case EaseType::out:
      return 1 - curve_in(transition, 1 - t);
    case EaseType::in_out:
      // For quad at t = 0.75, the second half gives 1 - 0.5 * 0.5 / 2 = 0.875.
      return t < 0.5 ? curve_in(transition, 2 * t) / 2 : 1 - curve_in(transition, 2 - 2 * t) / 2;
  }
  return t;
}

}  // namespace rt
