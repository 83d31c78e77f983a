/*
 * Tests line breaking, alignment and typing out without a font: layout_text() takes a function for
 * widths, and fixed_width() makes expected positions easy to work out by hand. lay() parses markup
 * and lays it out, and expect_runs() compares the text and place of each resulting run.
 * visible_prefix() is then tested on a finished layout, whose positions must not move as more of
 * it shows.
 */
#include "runtime/render/text_layout.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

// Every character 10 wide, lines 20 high.
constexpr double line_h = 20;
double fixed_width(std::string_view s) {
  return 10.0 * static_cast<double>(character_count(s));
}

TextLayout lay(const char* text, TextBox box) {
  return layout_text(parse_rich_text(text), box, line_h, fixed_width);
}

struct Placed {
  std::string text;
  double x, y;
};

std::vector<Placed> placed(const TextLayout& layout) {
  std::vector<Placed> out;
  for (const PlacedRun& r : layout.runs) out.push_back({r.text, r.position.x, r.position.y});
  return out;
}

void expect_runs(const TextLayout& layout, const std::vector<Placed>& want) {
  std::vector<Placed> got = placed(layout);
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].text, want[i].text) << "run " << i;
    EXPECT_DOUBLE_EQ(got[i].x, want[i].x) << "run " << i;
    EXPECT_DOUBLE_EQ(got[i].y, want[i].y) << "run " << i;
  }
}

TEST(LayoutText, WrapsAtSpacesAndDropsTheBreakingSpace) {
  TextLayout layout = lay("aaa bbb ccc", TextBox{{75, 0}, HAlign::left, VAlign::top, true});
  expect_runs(layout, {{"aaa bbb", 0, 0}, {"ccc", 0, 20}});
  // "aaa bbb" is 70 wide and fits in 75; with "ccc" it would be 110. Both spaces count, even the
  // one dropped at the break.
  EXPECT_EQ(layout.characters, 11u);
  EXPECT_EQ(layout.size, (Vec2{70, 40}));
}

TEST(LayoutText, WithoutWrapLongLinesStayWhole) {
  expect_runs(lay("aaa bbb ccc", TextBox{{75, 0}}), {{"aaa bbb ccc", 0, 0}});
}

TEST(LayoutText, ColouredWordIsNotSplitAndKeepsItsRuns) {
  TextLayout layout =
      lay("aa b[color=ff0000]cc", TextBox{{45, 0}, HAlign::left, VAlign::top, true});
  // "b" and "cc" touch, so they form one word of 30. "aa b" would fit in 45, but with the whole
  // word the line needs 60, so both runs move down. first_char 4 counts the two a's, the space and
  // b.
  expect_runs(layout, {{"aa", 0, 0}, {"b", 0, 20}, {"cc", 10, 20}});
  EXPECT_EQ(layout.runs[2].color, Color::hex("ff0000"));
  EXPECT_EQ(layout.runs[2].first_char, 4u);
}

TEST(LayoutText, OverlongWordGetsItsOwnLine) {
  // The long word is 80 wide in a box of 50: it sticks out and is not cut.
  expect_runs(lay("a bbbbbbbb c", TextBox{{50, 0}, HAlign::left, VAlign::top, true}),
              {{"a", 0, 0}, {"bbbbbbbb", 0, 20}, {"c", 0, 40}});
}

TEST(LayoutText, LeadingSpacesOfALineAreKept) {
  expect_runs(lay("  a", TextBox{{100, 0}, HAlign::left, VAlign::top, true}), {{"  a", 0, 0}});
}

struct AlignCase {
  const char* text;
  HAlign h;
  VAlign v;
  std::vector<Placed> runs;
};

class LayoutAlign : public ::testing::TestWithParam<AlignCase> {};

TEST_P(LayoutAlign, PlacesLinesInTheBox) {
  const AlignCase& c = GetParam();
  expect_runs(lay(c.text, TextBox{{100, 100}, c.h, c.v, false}), c.runs);
}

// A line of 20 in a box of 100 starts at 40 when centred and at 80 on the right. Two lines take
// 40, so the block starts at y 30 or 60. Coloured pieces align as one line: "abc" is 30 wide, so a
// stands at 35 and bc follows at 45.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutAlign,
    ::testing::Values(
        AlignCase{"ab", HAlign::left, VAlign::top, {{"ab", 0, 0}}},
        AlignCase{"ab", HAlign::center, VAlign::top, {{"ab", 40, 0}}},
        AlignCase{"ab", HAlign::right, VAlign::top, {{"ab", 80, 0}}},
        AlignCase{"ab\nc", HAlign::left, VAlign::center, {{"ab", 0, 30}, {"c", 0, 50}}},
        AlignCase{"ab\nc", HAlign::right, VAlign::bottom, {{"ab", 80, 60}, {"c", 90, 80}}},
        // A [center] line centres whatever the box says; the others keep it.
        AlignCase{
            "[center]ab[/center]\nc", HAlign::right, VAlign::top, {{"ab", 40, 0}, {"c", 90, 20}}},
        AlignCase{
            "a[color=ff0000]bc", HAlign::center, VAlign::top, {{"a", 35, 0}, {"bc", 45, 0}}}));

// (0 - 40) / 2 = -20, so the text is centred on the box's x.
TEST(LayoutText, ZeroWidthBoxAlignsOnTheOrigin) {
  expect_runs(lay("abcd", TextBox{{0, 0}, HAlign::center, VAlign::top, true}), {{"abcd", -20, 0}});
}

TEST(VisiblePrefix, TypesOutInPlaceCountingDroppedSpaces) {
  TextLayout full = lay("ab [color=ff0000]cd", TextBox{{25, 0}, HAlign::left, VAlign::top, true});
  expect_runs(full, {{"ab", 0, 0}, {"cd", 0, 20}});
  ASSERT_EQ(full.characters, 5u);
  struct Step {
    long long count;
    std::vector<Placed> runs;
  };
  // Count 3 covers a, b and the space dropped at the break, so nothing new shows; at 4 the c
  // appears on the second line, where the full layout put it. A negative count shows everything,
  // as does one past the end.
  const std::vector<Step> steps = {{0, {}},
                                   {1, {{"a", 0, 0}}},
                                   {3, {{"ab", 0, 0}}},
                                   {4, {{"ab", 0, 0}, {"c", 0, 20}}},
                                   {99, {{"ab", 0, 0}, {"cd", 0, 20}}},
                                   {-1, {{"ab", 0, 0}, {"cd", 0, 20}}}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.count);
    TextLayout cut = visible_prefix(full, s.count);
    expect_runs(cut, s.runs);
    EXPECT_EQ(cut.size, full.size);
  }
  EXPECT_EQ(visible_prefix(full, 4).runs[1].color, Color::hex("ff0000"));
}

}  // namespace
}  // namespace rt
