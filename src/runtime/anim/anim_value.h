#pragma once
// The value types tweens and animation tracks can drive, and how they blend.
#include <cmath>
#include <type_traits>

#include "runtime/core/math.h"

namespace rt {

// Slack for comparing playhead times: sums of 1/60 s steps drift by far less than this, and it is
// far below one tick of the clock.
constexpr double time_slack = 1e-9;

// A float field is animated as a double; ints (sprite frames) round to the nearest whole value.
template <class T>
struct AnimValue {
  static_assert(std::is_same_v<T, double> || std::is_same_v<T, int> || std::is_same_v<T, Vec2> ||
                    std::is_same_v<T, Color>,
                "animated values are double, float, int, Vec2 or Color");
  using type = T;
};
template <>
struct AnimValue<float> {
  using type = double;
};
template <class T>
using anim_value_t = typename AnimValue<T>::type;

inline double lerp(double a, double b, double w) {
  return a + (b - a) * w;
}
inline int lerp(int a, int b, double w) {
  return static_cast<int>(std::lround(a + (b - a) * w));
}
inline Vec2 lerp(Vec2 a, Vec2 b, double w) {
  return a + (b - a) * w;
}
inline Color lerp(const Color& a, const Color& b, double w) {
  auto mix = [w](float x, float y) { return static_cast<float>(x + (y - x) * w); };
  return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

// For relative tweens: the end value is the start plus the given offset.
template <class T>
T offset_by(const T& start, const T& offset) {
  return start + offset;
}
template <>
inline Color offset_by(const Color& start, const Color& offset) {
  return {start.r + offset.r, start.g + offset.g, start.b + offset.b, start.a + offset.a};
}

}  // namespace rt
