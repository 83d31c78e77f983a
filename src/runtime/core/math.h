/*
 * Holds 2D vector, colour, rectangle and transform arithmetic as small value types. Transform2
 * keeps its axes and origin as Vec2 columns, so mapping a point is a weighted sum of the axes plus
 * the origin, and composing two transforms reuses that mapping.
 */
#pragma once
#include <cmath>
#include <cstdint>

namespace rt {

struct Vec2 {
  double x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(double x_, double y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(double s) const { return {x * s, y * s}; }
  constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
  constexpr Vec2 operator/(double s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
  double length() const { return std::hypot(x, y); }
  // A positive angle turns the x axis towards the y axis: {1, 0} turned by pi/2 gives about {0,
  // 1}.
  Vec2 rotated(double radians) const {
    double c = std::cos(radians), s = std::sin(radians);
    return {x * c - y * s, x * s + y * c};
  }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color& o) const {
    return r == o.r && g == o.g && b == o.b && a == o.a;
  }
  // "RRGGBB", "#RRGGBB", "RRGGBBAA" or "#RRGGBBAA"; false leaves `out` untouched.
  static bool from_hex(const char* text, Color& out);
  // The parse result is dropped, so text that from_hex() rejects gives the default opaque white.
  static Color hex(const char* text) {
    Color c;
    from_hex(text, c);
    return c;
  }
  // Nothing is clamped: 255 maps to 1, and 510 would give 2.
  static constexpr Color rgba8(int r, int g, int b, int a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
};

struct Rect2 {
  Vec2 position, size;
  // The far edges are outside: position 0 with size 10 holds 0 but not 10, so touching rectangles
  // share no point. A zero size holds none.
  constexpr bool has_point(Vec2 p) const {
    return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x &&
           p.y < position.y + size.y;
  }
};

// 2D affine transform: columns x, y and origin, as a canvas item's local-to-parent mapping.
struct Transform2 {
  Vec2 x{1, 0}, y{0, 1}, origin{0, 0};
  static Transform2 make(Vec2 position, double rotation, Vec2 scale, double skew);
  Vec2 apply(Vec2 p) const { return x * p.x + y * p.y + origin; }
  // Applies `o` first: (a * b).apply(p) is a.apply(b.apply(p)), up to rounding. The axes are
  // directions and take no origin; the origin is a point and goes through apply().
  Transform2 operator*(const Transform2& o) const {
    return {x * o.x.x + y * o.x.y, x * o.y.x + y * o.y.y, apply(o.origin)};
  }
  // The mapping back; a transform that squashes the plane flat has none and gives identity.
  Transform2 inverse() const;
};

}  // namespace rt
