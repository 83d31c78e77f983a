#include "runtime/core/math.h"

#include <cstring>

namespace rt {

namespace {
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool Color::from_hex(const char* text, Color& out) {
  if (*text == '#') ++text;
  size_t n = std::strlen(text);
  if (n != 6 && n != 8) return false;
  int bytes[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < n; i += 2) {
    int hi = hex_digit(text[i]), lo = hex_digit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes[i / 2] = hi * 16 + lo;
  }
  out = rgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
  return true;
}

Transform2 Transform2::make(Vec2 position, double rotation, Vec2 scale, double skew) {
  // Skew tilts the y axis away from the x axis, the way a sprite leans when sheared.
  Transform2 t;
  t.origin = position;
  if (rotation == 0 && skew == 0) {
    // Most nodes never turn: the axes below without the trigonometry. The sine of a zero is that
    // zero, sign included, so both paths agree to the bit.
    t.x = Vec2{1, rotation} * scale.x;
    t.y = Vec2{-(rotation + skew), 1} * scale.y;
    return t;
  }
  t.x = Vec2{std::cos(rotation), std::sin(rotation)} * scale.x;
  t.y = Vec2{-std::sin(rotation + skew), std::cos(rotation + skew)} * scale.y;
  return t;
}

Transform2 Transform2::inverse() const {
  const double det = x.x * y.y - y.x * x.y;
  if (det == 0) return {};
  const Vec2 ix{y.y / det, -x.y / det}, iy{-y.x / det, x.x / det};
  Transform2 inv{ix, iy, {0, 0}};
  inv.origin = Vec2{0, 0} - inv.apply(origin);
  return inv;
}

}  // namespace rt
