#pragma once
// The two code words the keyboard door answers to. Each opens one hidden retro outing: the
// first the retro ship, the second the retro town. They are settings, not constants, so they
// can change without a rebuild: a small JSON file `code_words.json` in the user data folder
// may give either of them, e.g.
//   {"first_code_word": "KORV", "second_code_word": "TALBERN"}
// A file that does not read as exactly that shape (an unknown key, a word that is not 4 or 7
// capital letters A to Z) is ignored as a whole, with one line on standard error, and both
// words keep their defaults.
#include <iosfwd>
#include <string>
#include <string_view>

namespace rt {
class Platform;
}

namespace game {

struct CodeWords {
  static constexpr const char* file_name = "code_words.json";
  static constexpr std::size_t first_length = 4;
  static constexpr std::size_t second_length = 7;

  enum class Match { none, first, second };

  std::string first = "KORV";
  std::string second = "TALBERN";

  // Exact and case-sensitive: the whole typed text, letter for letter.
  Match match(std::string_view typed) const;
};

// The words from `path` when that file holds good ones, else the defaults; a bad file is
// reported on `errors`. A missing file is no error.
CodeWords read_code_words(const std::string& path, std::ostream& errors);
// The same for the settings file in the user data folder, reporting on standard error.
CodeWords read_code_words(rt::Platform& platform);

}  // namespace game
