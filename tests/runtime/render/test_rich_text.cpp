/*
 * Compares parse_rich_text() and its helpers with expected values written out by hand. run() and
 * line() build those values in few words, and a table of named cases feeds one parameterised test,
 * so a new parsing case needs only a new row. Three plain tests then cover unparsed text, the
 * count of characters and the cut by characters, where a UTF-8 sequence counts as one.
 */
#include "runtime/render/rich_text.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

// nullopt marks text outside any colour tag.
TextRun run(const char* text) {
  return TextRun{text, std::nullopt};
}
TextRun run(const char* text, const char* hex) {
  return TextRun{text, Color::hex(hex)};
}
TextLine line(std::vector<TextRun> runs, bool centered = false) {
  return TextLine{std::move(runs), centered};
}

struct ParseCase {
  const char* name;
  const char* source;
  std::vector<TextLine> lines;
};

class ParseRichText : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseRichText, GivesLinesAndRuns) {
  const ParseCase& c = GetParam();
  EXPECT_EQ(parse_rich_text(c.source), RichText{c.lines});
}

// Colours stack: after the inner closing tag in nested_colors_pop_back the full stop is a5a5a5
// again. [center] marks the whole line, even from the middle, and does not split a run, so
// "a[center]b" is one run "ab". Colour and centring both carry over line breaks until closed. A
// tag that is not understood stays as text in the run around it, while a stray closing tag
// vanishes. Even empty source gives one line, without runs.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseRichText,
    ::testing::Values(
        ParseCase{"empty", "", {line({})}},
        ParseCase{"plain", "Auto Battle", {line({run("Auto Battle")})}},
        ParseCase{"line_breaks", "a\n\nb", {line({run("a")}), line({}), line({run("b")})}},
        ParseCase{"closed_color",
                  "You got [color=eeca52]$15[/color].",
                  {line({run("You got "), run("$15", "eeca52"), run(".")})}},
        ParseCase{"hash_color",
                  "Unlock: [color=#7ac6ff]$3",
                  {line({run("Unlock: "), run("$3", "7ac6ff")})}},
        ParseCase{"alpha_color", "[color=ff000080]x", {line({run("x", "ff000080")})}},
        ParseCase{"nested_colors_pop_back",
                  "[color=a5a5a5]You got [color=ffffff]Tonic[/color].",
                  {line({run("You got ", "a5a5a5"), run("Tonic", "ffffff"), run(".", "a5a5a5")})}},
        ParseCase{"open_color_runs_across_lines",
                  "You unlocked the\n[color=ff9ee7]Kalvoth Mode",
                  {line({run("You unlocked the")}), line({run("Kalvoth Mode", "ff9ee7")})}},
        ParseCase{"center_runs_to_the_end",
                  "[center]a\nb",
                  {line({run("a")}, true), line({run("b")}, true)}},
        ParseCase{
            "center_closed", "[center]a[/center]\nb", {line({run("a")}, true), line({run("b")})}},
        ParseCase{"center_later_in_line", "a[center]b", {line({run("ab")}, true)}},
        ParseCase{
            "repeated_center_and_colors",
            "[center][color=bdbdbd]-Play-[center][color=fffaf6]\n[center]Start a run.",
            {line({run("-Play-", "bdbdbd")}, true), line({run("Start a run.", "fffaf6")}, true)}},
        ParseCase{"stray_closing_tags_vanish", "[/color]a[/center]", {line({run("a")})}},
        ParseCase{"unknown_tag_is_text", "[b]bold[/b]", {line({run("[b]bold[/b]")})}},
        ParseCase{"bad_hex_is_text", "[color=zzzzzz]x", {line({run("[color=zzzzzz]x")})}},
        ParseCase{"short_hex_is_text", "[color=fff]x", {line({run("[color=fff]x")})}},
        ParseCase{"unclosed_bracket_is_text", "a[color=ff0000", {line({run("a[color=ff0000")})}},
        ParseCase{
            "bracket_before_a_tag", "[[color=ff0000]x]", {line({run("["), run("x]", "ff0000")})}},
        ParseCase{"utf8_passes_through", "caf\xc3\xa9", {line({run("caf\xc3\xa9")})}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

TEST(PlainText, KeepsBracketsAndSplitsLines) {
  RichText expected{{line({run("[color=ff0000]a")}), line({}), line({run("b")})}};
  EXPECT_EQ(plain_text("[color=ff0000]a\n\nb"), expected);
}

TEST(CharacterCount, CountsShownCodePointsOnly) {
  // a, b, the space, c and the two-byte character make 5; tags and the line break count for
  // nothing.
  EXPECT_EQ(character_count(parse_rich_text("[color=ff0000]ab[/color] \nc\xc3\xa9")), 5u);
  EXPECT_EQ(character_count(parse_rich_text("")), 0u);
}

TEST(Utf8Prefix, CutsBetweenCodePoints) {
  // The middle character takes two bytes, so 2 characters are 3 bytes here, and a count past the
  // end gives the whole string. The z is no hexadecimal digit; one in its place would be swallowed
  // by the escape before it.
  EXPECT_EQ(utf8_prefix("a\xc3\xa9z", 0), "");
  EXPECT_EQ(utf8_prefix("a\xc3\xa9z", 2), "a\xc3\xa9");
  EXPECT_EQ(utf8_prefix("a\xc3\xa9z", 9), "a\xc3\xa9z");
}

}  // namespace
}  // namespace rt
