/*
 * Turns an optional JSON settings file into a pair of code words and compares typed text with
 * them. Reading starts from a CodeWords that holds the defaults, and parse replaces it only after
 * the whole text has passed its checks. Faults in the text travel as an optional string, where an
 * empty optional means success, and end as one line on the given stream.
 */
#include "game/menus/code_words.h"

#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>

#include "runtime/io/atomic_file.h"
#include "runtime/platform/platform.h"

namespace game {

namespace {

// Two short words; anything much bigger is not this file.
constexpr std::size_t kMaxFileBytes = 4096;

// With length 4, "KORV" passes while "KORv" and "KORVA" fail.
bool capitals_of_length(std::string_view word, std::size_t length) {
  if (word.size() != length) return false;
  for (char letter : word)
    if (letter < 'A' || letter > 'Z') return false;
  return true;
}

// Writes the key's word into `word` when it is there and well formed; the reason otherwise.
std::optional<std::string> take_word(const nlohmann::json& settings, const char* key,
                                     std::size_t length, std::string& word) {
  const auto found = settings.find(key);
  // A missing key is no fault: `word` keeps the default it came with, so a file may set just one
  // of the two.
  if (found == settings.end()) return std::nullopt;
  if (!found->is_string() || !capitals_of_length(found->get<std::string>(), length))
    return std::string(key) + " must be " + std::to_string(length) + " capital letters A to Z";
  word = found->get<std::string>();
  return std::nullopt;
}

// The reason the file's words cannot be used, or nothing when `words` now holds them.
std::optional<std::string> parse(const std::string& text, CodeWords& words) {
  // The last argument turns exceptions off, so malformed text comes back as a discarded value to
  // test instead of a throw.
  const nlohmann::json settings = nlohmann::json::parse(text, nullptr, false);
  if (settings.is_discarded()) return "not valid JSON";
  if (!settings.is_object()) return "not a JSON object";
  for (const auto& item : settings.items())
    if (item.key() != "first_code_word" && item.key() != "second_code_word")
      return "unknown key " + item.key();
  // Filled apart from `words` and copied over at the end, so a good first word followed by a bad
  // second one changes nothing for the caller.
  CodeWords read;
  if (auto fault = take_word(settings, "first_code_word", CodeWords::first_length, read.first))
    return fault;
  if (auto fault = take_word(settings, "second_code_word", CodeWords::second_length, read.second))
    return fault;
  words = read;
  return std::nullopt;
}

}  // namespace

CodeWords::Match CodeWords::match(std::string_view typed) const {
  if (typed == first) return Match::first;
  if (typed == second) return Match::second;
  return Match::none;
}

CodeWords read_code_words(const std::string& path, std::ostream& errors) {
  CodeWords words;
  if (!rt::file_exists(path)) return words;
  std::string error;
  const std::optional<std::string> text = rt::read_file(path, kMaxFileBytes, &error);
  if (!text) {
    errors << error << "; the default code words stay\n";
  } else if (const std::optional<std::string> fault = parse(*text, words)) {
    errors << path << ": " << *fault << "; the default code words stay\n";
  }
  return words;
}

CodeWords read_code_words(rt::Platform& platform) {
  return read_code_words(platform.user_file(CodeWords::file_name), std::cerr);
}

}  // namespace game
