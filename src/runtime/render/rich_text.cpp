/*
 * Turns text into lines of coloured runs, and counts or cuts UTF-8 by code point. The parser scans
 * bytes and feeds a builder that holds the open tags as state; plain_text yields the same
 * structure without tags.
 */
#include "runtime/render/rich_text.h"

namespace rt {

namespace {

class RichTextBuilder {
 public:
  // There is always a last line to append to, so empty text still gives one line.
  RichTextBuilder() { result_.lines.emplace_back(); }

  void append(char c) {
    std::optional<Color> color;
    if (!colors_.empty()) color = colors_.back();
    auto& runs = result_.lines.back().runs;
    // A run is extended while the colour stays equal, even across tags.
    if (runs.empty() || runs.back().color != color) runs.push_back(TextRun{"", color});
    runs.back().text += c;
  }

  void new_line() {
    result_.lines.emplace_back();
    result_.lines.back().centered = centered_depth_ > 0;
  }

  // False when `tag` (the text between the brackets) is not a tag we know.
  bool apply(std::string_view tag) {
    if (tag == "center") {
      ++centered_depth_;
      // Centres the whole current line, including text before the tag; a closing tag does not undo
      // it.
      result_.lines.back().centered = true;
    } else if (tag == "/center") {
      if (centered_depth_ > 0) --centered_depth_;
    } else if (tag == "/color") {
      // A stray closing tag changes nothing but still counts as known, so it is not shown.
      if (!colors_.empty()) colors_.pop_back();
    } else if (tag.substr(0, 6) == "color=") {
      Color color;
      if (!Color::from_hex(std::string(tag.substr(6)).c_str(), color)) return false;
      colors_.push_back(color);
    } else {
      return false;
    }
    return true;
  }

  RichText take() { return std::move(result_); }

 private:
  RichText result_;
  std::vector<Color> colors_;
  int centered_depth_ = 0;
};

}  // namespace

RichText parse_rich_text(std::string_view text) {
  RichTextBuilder builder;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\n') {
      builder.new_line();
      ++i;
      continue;
    }
    if (c == '[') {
      size_t close = text.find(']', i);
      // When refused, only the '[' is appended and the scan moves one byte on. In "[x[center]" the
      // first try is "x[center", which fails; the inner "[center]" is then found.
      if (close != std::string_view::npos && builder.apply(text.substr(i + 1, close - i - 1))) {
        i = close + 1;
        continue;
      }
    }
    builder.append(c);
    ++i;
  }
  return builder.take();
}

RichText plain_text(std::string_view text) {
  RichText result;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
    result.lines.emplace_back();
    if (!line.empty()) result.lines.back().runs.push_back(TextRun{std::string(line), {}});
    // A final '\n' leaves an empty last line: "a\n" gives two lines.
    if (end == std::string_view::npos) return result;
    start = end + 1;
  }
}

size_t character_count(std::string_view utf8) {
  size_t n = 0;
  for (char c : utf8) {
    // Continuation bytes (10xxxxxx) belong to the code point before them.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && c != '\n') ++n;
  }
  return n;
}

size_t character_count(const RichText& text) {
  size_t n = 0;
  for (const TextLine& line : text.lines) {
    for (const TextRun& run : line.runs) n += character_count(run.text);
  }
  return n;
}

std::string_view utf8_prefix(std::string_view utf8, size_t count) {
  size_t seen = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
      // Stops at the first byte of the next code point, so a multi-byte character is never split.
      if (seen == count) return utf8.substr(0, i);
      ++seen;
    }
  }
  return utf8;
}

}  // namespace rt
