#pragma once
// The markup of shown texts: "[center]" centres the lines it is in force on, "[color=RRGGBB]"
// (or "#RRGGBB") colours what follows up to its "[/color]", and tags nest. A tag left open runs
// to the end of the text. Anything in brackets that is not one of these tags is shown as written,
// so a typo stays visible on screen instead of eating text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/math.h"

namespace rt {

struct TextRun {
  std::string text;
  std::optional<Color> color;  // nullopt: the label's own colour
  bool operator==(const TextRun& o) const { return text == o.text && color == o.color; }
};

// One line of the source text (lines are split at '\n' only; wrapping comes later).
struct TextLine {
  std::vector<TextRun> runs;
  bool centered = false;
  bool operator==(const TextLine& o) const { return runs == o.runs && centered == o.centered; }
};

struct RichText {
  std::vector<TextLine> lines;  // always one more than the text's line breaks
  bool operator==(const RichText& o) const { return lines == o.lines; }
};

RichText parse_rich_text(std::string_view text);
// The same shape for text without markup.
RichText plain_text(std::string_view text);

// Characters as the eye counts them: UTF-8 code points, without line breaks.
size_t character_count(std::string_view utf8);
size_t character_count(const RichText& text);
// The first `count` code points of `utf8`.
std::string_view utf8_prefix(std::string_view utf8, size_t count);

}  // namespace rt
