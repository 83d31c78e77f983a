/*
 * Checks sprite_quad(), which turns a sprite's settings and a sheet size into a source rectangle
 * on the sheet and a destination rectangle relative to the sprite's origin. Each table row fills a
 * bare Sprite, with no tree behind it, and states the quad by hand. Rows without a valid cell
 * expect nullopt.
 */
#include "runtime/render/sprite.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

struct QuadCase {
  const char* name;
  int hframes, vframes, frame;
  bool centered;
  Vec2 offset;
  std::optional<Rect2> region;
  std::optional<SpriteQuad> expected;
};

class SpriteQuadMath : public ::testing::TestWithParam<QuadCase> {};

TEST_P(SpriteQuadMath, PicksTheCellAndPlacesIt) {
  const QuadCase& c = GetParam();
  Sprite s;
  s.hframes = c.hframes;
  s.vframes = c.vframes;
  s.frame = c.frame;
  s.centered = c.centered;
  s.offset = c.offset;
  s.region = c.region;
  // A 64 x 32 sheet.
  std::optional<SpriteQuad> got = sprite_quad(s, {64, 32});
  // Ends the test when just one side is empty, so past the next line both can be dereferenced.
  ASSERT_EQ(got.has_value(), c.expected.has_value());
  if (!got) return;
  EXPECT_EQ(got->source.position, c.expected->source.position);
  EXPECT_EQ(got->source.size, c.expected->source.size);
  EXPECT_EQ(got->dest.position, c.expected->dest.position);
  EXPECT_EQ(got->dest.size, c.expected->dest.size);
}

// With 4 x 2 cells of 16 x 16, frame 5 is column 1, row 1, so its source starts at (16, 16), and
// centring puts the destination at (-8, -8). A region takes the place of the sheet: 20 x 10 at
// (32, 8) in 2 columns gives 10 x 10 cells, with frame 1 at x = 42. Frames 0 to 7 exist in a 4 x 2
// sheet, so 8 and -1 give nothing, and neither does a sheet with 0 columns.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteQuadMath,
    ::testing::Values(QuadCase{"whole_centered",
                               1,
                               1,
                               0,
                               true,
                               {},
                               {},
                               SpriteQuad{{{0, 0}, {64, 32}}, {{-32, -16}, {64, 32}}}},
                      QuadCase{"cell_row_major",
                               4,
                               2,
                               5,
                               true,
                               {},
                               {},
                               SpriteQuad{{{16, 16}, {16, 16}}, {{-8, -8}, {16, 16}}}},
                      QuadCase{"top_left_with_offset",
                               4,
                               2,
                               3,
                               false,
                               {3, -1},
                               {},
                               SpriteQuad{{{48, 0}, {16, 16}}, {{3, -1}, {16, 16}}}},
                      QuadCase{"cells_of_a_region",
                               2,
                               1,
                               1,
                               true,
                               {},
                               Rect2{{32, 8}, {20, 10}},
                               SpriteQuad{{{42, 8}, {10, 10}}, {{-5, -5}, {10, 10}}}},
                      QuadCase{"frame_past_the_sheet", 4, 2, 8, true, {}, {}, std::nullopt},
                      QuadCase{"negative_frame", 4, 2, -1, true, {}, {}, std::nullopt},
                      QuadCase{"no_columns", 0, 2, 0, true, {}, {}, std::nullopt}),
    [](const ::testing::TestParamInfo<QuadCase>& info) { return info.param.name; });

}  // namespace
}  // namespace rt
