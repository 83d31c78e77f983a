/*
 * Turns lines of coloured runs into positioned runs inside a box, and can later cut that result to
 * a number of characters. Each source line is split into measured chunks of words and spaces,
 * wrapped, and merged back into runs whose x counts from the start of their line. Alignment
 * offsets are added last, because the block's height is known only once every line has been
 * wrapped. A character index runs through the splitting, and the cut depends on it to find where
 * each run begins.
 */
#include "runtime/render/text_layout.h"

#include <algorithm>

namespace rt {

namespace {

// A word or a stretch of spaces in one colour.
struct Chunk {
  std::string text;
  std::optional<Color> color;
  size_t first_char = 0;
  double width = 0;
  bool space = false;
};

using ChunkLine = std::vector<Chunk>;

void split_run(const TextRun& run, size_t& next_char, const MeasureFn& width_of,
               std::vector<Chunk>& out) {
  size_t start = 0;
  while (start < run.text.size()) {
    // Looking at single bytes cannot split a UTF-8 character, as no byte of a multi-byte one
    // equals a space. "ab  c" gives "ab", "  " and "c", with first_char 0, 2 and 4.
    bool space = run.text[start] == ' ';
    size_t end = start;
    while (end < run.text.size() && (run.text[end] == ' ') == space) ++end;
    Chunk chunk{run.text.substr(start, end - start), run.color, next_char, 0, space};
    chunk.width = width_of(chunk.text);
    next_char += character_count(chunk.text);
    out.push_back(std::move(chunk));
    start = end;
  }
}

double width_of_range(const std::vector<Chunk>& chunks, size_t from, size_t to) {
  double w = 0;
  for (size_t i = from; i < to; ++i) w += chunks[i].width;
  return w;
}

size_t end_of_kind(const std::vector<Chunk>& chunks, size_t from, bool space) {
  while (from < chunks.size() && chunks[from].space == space) ++from;
  return from;
}

// Greedy: each step takes the spaces before a word and the word (which may span colours).
std::vector<ChunkLine> wrap(const std::vector<Chunk>& chunks, double max_width) {
  // Starting with one line means a source line without text still yields a line and keeps its
  // height in the block.
  std::vector<ChunkLine> lines(1);
  double line_width = 0;
  size_t i = 0;
  while (i < chunks.size()) {
    size_t word = end_of_kind(chunks, i, true);
    size_t next = end_of_kind(chunks, word, false);
    double spaces_width = width_of_range(chunks, i, word);
    double word_width = width_of_range(chunks, word, next);
    // Trailing spaces have no word after them and never cause a break, and an empty line takes its
    // word however wide. With a limit of 100, a line of 60 and spaces of 10, a word of 40 breaks
    // and one of 30 still fits.
    bool breaks =
        word < next && !lines.back().empty() && line_width + spaces_width + word_width > max_width;
    if (breaks) {
      lines.emplace_back();
      line_width = 0;
      i = word;
    }
    for (; i < next; ++i) {
      lines.back().push_back(chunks[i]);
      line_width += chunks[i].width;
    }
  }
  return lines;
}

// Neighbouring chunks of one colour become one run, measured whole for correct kerning.
std::vector<PlacedRun> merge(const ChunkLine& line, const MeasureFn& width_of, double& width) {
  std::vector<PlacedRun> runs;
  for (const Chunk& chunk : line) {
    if (!runs.empty() && runs.back().color == chunk.color) {
      runs.back().text += chunk.text;
    } else {
      // The first chunk's index holds for the whole run, since spaces are dropped only between
      // lines and the chunks within one are contiguous.
      runs.push_back(PlacedRun{chunk.text, chunk.color, {}, chunk.first_char});
    }
  }
  width = 0;
  for (PlacedRun& run : runs) {
    run.position.x = width;
    width += width_of(run.text);
  }
  return runs;
}

// How much of the free room goes before the text.
double share_before(HAlign a) {
  return a == HAlign::left ? 0 : a == HAlign::center ? 0.5 : 1;
}
double share_before(VAlign a) {
  return a == VAlign::top ? 0 : a == VAlign::center ? 0.5 : 1;
}

}  // namespace

TextLayout layout_text(const RichText& text, const TextBox& box, double line_height,
                       const MeasureFn& width_of) {
  double max_width = box.wrap && box.size.x > 0 ? box.size.x : 1e300;
  struct Placed {
    std::vector<PlacedRun> runs;
    double width;
    bool centered;
  };
  std::vector<Placed> lines;
  TextLayout layout;
  for (const TextLine& source : text.lines) {
    std::vector<Chunk> chunks;
    for (const TextRun& run : source.runs) split_run(run, layout.characters, width_of, chunks);
    for (const ChunkLine& line : wrap(chunks, max_width)) {
      Placed placed{{}, 0, source.centered};
      placed.runs = merge(line, width_of, placed.width);
      lines.push_back(std::move(placed));
    }
  }
  double height = static_cast<double>(lines.size()) * line_height;
  // Two lines of 20 in a box 100 high start at 30 when centred. A block taller than the box gets a
  // negative top unless it is aligned to the top.
  double top = (box.size.y - height) * share_before(box.valign);
  for (size_t i = 0; i < lines.size(); ++i) {
    HAlign align = lines[i].centered ? HAlign::center : box.halign;
    double left = (box.size.x - lines[i].width) * share_before(align);
    for (PlacedRun& run : lines[i].runs) {
      run.position += Vec2{left, top + static_cast<double>(i) * line_height};
      layout.runs.push_back(std::move(run));
    }
    layout.size.x = std::max(layout.size.x, lines[i].width);
  }
  layout.size.y = height;
  return layout;
}

TextLayout visible_prefix(const TextLayout& layout, long long count) {
  if (count < 0) return layout;
  TextLayout cut;
  cut.characters = layout.characters;
  cut.size = layout.size;
  auto limit = static_cast<size_t>(count);
  for (const PlacedRun& run : layout.runs) {
    // Runs are stored in text order, so the first one at or past the limit ends the cut. With a
    // limit of 5, a run starting at 3 keeps two characters.
    if (run.first_char >= limit) break;
    PlacedRun part = run;
    part.text = std::string(utf8_prefix(run.text, limit - run.first_char));
    cut.runs.push_back(std::move(part));
  }
  return cut;
}

}  // namespace rt
