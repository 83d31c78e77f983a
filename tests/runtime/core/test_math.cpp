#include "runtime/core/math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rt {
namespace {

// Unturned transforms skip the trigonometry; they must still agree to the bit (signed zeros
// included) with the turning formula, or draw and overlap results could drift apart.
TEST(Transform2Make, UnturnedTransformsMatchTheTurningFormulaToTheBit) {
  const double zeros[] = {0.0, -0.0};
  const Vec2 scales[] = {{1, 1}, {2, -3}, {-0.5, 0}};
  for (double rotation : zeros) {
    for (double skew : zeros) {
      for (Vec2 scale : scales) {
        Transform2 t = Transform2::make({7, -2}, rotation, scale, skew);
        const double expected[] = {std::cos(rotation) * scale.x, std::sin(rotation) * scale.x,
                                   -std::sin(rotation + skew) * scale.y,
                                   std::cos(rotation + skew) * scale.y};
        const double got[] = {t.x.x, t.x.y, t.y.x, t.y.y};
        for (int i = 0; i < 4; ++i) {
          EXPECT_EQ(got[i], expected[i]);
          EXPECT_EQ(std::signbit(got[i]), std::signbit(expected[i]))
              << "component " << i << " rotation " << rotation << " skew " << skew;
        }
        EXPECT_EQ(t.origin, (Vec2{7, -2}));
      }
    }
  }
}

}  // namespace
}  // namespace rt
