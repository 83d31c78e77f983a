/*
 * Reads hand-written text sources and cuts them into lines, words and numbers. read_source keeps
 * each line's number, so that a caller can hand it to parse_number or fail_at and have the fault
 * name its place. Faults leave as SourceError, apart from an open quote, which split_quoted_words
 * reports as nullopt.
 */
#include "text_source.h"

#include <algorithm>
#include <fstream>

namespace asset_gen {

namespace {

constexpr std::string_view kSpace = " \t\r";

std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<SourceLine> read_source(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw SourceError(path.string() + ": cannot open");
  std::vector<SourceLine> lines;
  std::string raw;
  // Skipped lines are counted too, so the number matches the line in the file.
  for (int number = 1; std::getline(in, raw); ++number) {
    const auto text = trim(raw);
    if (text.empty() || text.front() == '#') continue;
    lines.push_back({std::string(text), number});
  }
  return lines;
}

void fail_at(const std::filesystem::path& path, int line, const std::string& message) {
  throw SourceError(path.string() + ":" + std::to_string(line) + ": " + message);
}

std::vector<std::string> split_words(std::string_view text) {
  std::vector<std::string> words;
  std::size_t pos = 0;
  while ((pos = text.find_first_not_of(kSpace, pos)) != std::string_view::npos) {
    // The last word may have no space after it; the search then gives npos, which min brings down
    // to the text's length.
    const auto end = std::min(text.find_first_of(kSpace, pos), text.size());
    words.emplace_back(text.substr(pos, end - pos));
    pos = end;
  }
  return words;
}

// A quote also ends the word before it: ab"c d" gives ab and c d, and "" gives an empty word.
std::optional<std::vector<std::string>> split_quoted_words(std::string_view text) {
  std::vector<std::string> words;
  while (true) {
    const std::size_t open = text.find('"');
    for (auto& word : split_words(text.substr(0, std::min(open, text.size())))) {
      words.push_back(std::move(word));
    }
    if (open == std::string_view::npos) return words;
    const std::size_t close = text.find('"', open + 1);
    if (close == std::string_view::npos) return std::nullopt;
    words.emplace_back(text.substr(open + 1, close - open - 1));
    text = text.substr(close + 1);
  }
}

double parse_number(const std::string& text, const std::filesystem::path& path, int line) {
  std::size_t used = 0;
  double value = 0.0;
  try {
    value = std::stod(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // For "12x" stod stops after 2 of 3 characters, so the text is refused.
  if (used == 0 || used != text.size()) fail_at(path, line, "not a number: " + text);
  return value;
}

}  // namespace asset_gen
