#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace asset_gen {

// A fault in a hand-written source; the message starts with "file:line:".
class SourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SourceLine {
  std::string text;
  int number = 0;
};

// The meaningful lines of a text source: blank lines and lines starting with '#' are left out,
// and so is surrounding white space.
std::vector<SourceLine> read_source(const std::filesystem::path& path);

[[noreturn]] void fail_at(const std::filesystem::path& path, int line, const std::string& message);

std::vector<std::string> split_words(std::string_view text);
// As split_words, but a word in double quotes may hold spaces ("Old Man"); nullopt when a quote
// is left open.
std::optional<std::vector<std::string>> split_quoted_words(std::string_view text);

// Parses the whole of text as a number; throws SourceError at path:line otherwise.
double parse_number(const std::string& text, const std::filesystem::path& path, int line);

}  // namespace asset_gen
