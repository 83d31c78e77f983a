/*
 * Checks how typed text is matched against two code words and how a settings file changes them. A
 * word that the file leaves out keeps its built-in value, KORV or TALBERN. A malformed file is
 * dropped whole and reported in one line, while a missing file is silent. The last test goes
 * through the platform's data folder instead of an explicit path.
 */
#include "game/menus/code_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/platform/platform.h"
#include "support/temp_dir.h"

namespace game::test {
namespace {

using Match = CodeWords::Match;

TEST(CodeWords, OnlyTheWholeWordInItsExactCaseMatches) {
  const CodeWords words;
  // The near misses are one letter short, one letter long, in another case, empty or with a mark
  // at the end, so comparing only a prefix or ignoring case would fail here.
  const std::vector<std::pair<std::string, Match>> cases = {
      {"KORV", Match::first},    {"TALBERN", Match::second}, {"korv", Match::none},
      {"Korv", Match::none},     {"KOR", Match::none},       {"KORVS", Match::none},
      {"TALBERNS", Match::none}, {"", Match::none},          {"KORV?", Match::none}};
  for (const auto& [typed, expected] : cases) EXPECT_EQ(words.match(typed), expected) << typed;
}

TEST(CodeWords, TheSettingsFileReplacesTheWordsItGives) {
  struct Case {
    const char* file;
    const char* first;
    const char* second;
  };
  const std::vector<Case> cases = {
      {R"({"first_code_word": "BRIM", "second_code_word": "ORMSTAD"})", "BRIM", "ORMSTAD"},
      {R"({"second_code_word": "ORMSTAD"})", "KORV", "ORMSTAD"},
      {R"({"first_code_word": "BRIM"})", "BRIM", "TALBERN"},
      {"{}", "KORV", "TALBERN"}};
  rt::testing::TempDir folder;
  std::ostringstream quiet;
  // This read has to come before the loop, while the folder does not yet hold the file.
  EXPECT_EQ(read_code_words(folder / CodeWords::file_name, quiet).match("KORV"), Match::first);
  EXPECT_EQ(quiet.str(), "") << "no file is no fault";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = folder.make_file(CodeWords::file_name, c.file);
    std::ostringstream errors;
    const CodeWords words = read_code_words(path, errors);
    EXPECT_EQ(words.first, c.first);
    EXPECT_EQ(words.second, c.second);
    EXPECT_EQ(words.match(c.first), Match::first);
    EXPECT_EQ(errors.str(), "");
  }
}

TEST(CodeWords, AMalformedFileIsIgnoredWithOneLine) {
  // BRIM and ORMSTAD are accepted elsewhere and have the lengths of the built-in words, 4 and 7;
  // BRIMS with 5 and ORMSTA with 6 are refused. Where one entry is good and the other bad, the
  // good one is not taken either. The last file is valid JSON after its 5000 spaces, so only its
  // size counts against it.
  const std::vector<std::string> files = {
      R"({"first_code_word": "korv"})",
      R"({"first_code_word": "BRIMS", "second_code_word": "ORMSTAD"})",
      R"({"first_code_word": "BRIM", "second_code_word": "ORMSTA"})",
      R"({"first_code_word": "KOR?"})",
      R"({"first_code_word": "KÖRV"})",
      R"({"first_code_word": 1234})",
      R"({"first_code_word": "BRIM", "frist_code_word": "BRIM"})",
      R"(["BRIM", "ORMSTAD"])",
      R"({"first_code_word": "BRIM")",
      std::string(5000, ' ') + "{}"};
  rt::testing::TempDir folder;
  for (const std::string& file : files) {
    SCOPED_TRACE(file.substr(0, 80));
    const std::string path = folder.make_file(CodeWords::file_name, file);
    std::ostringstream errors;
    const CodeWords words = read_code_words(path, errors);
    EXPECT_EQ(words.first, "KORV");
    EXPECT_EQ(words.second, "TALBERN");
    const std::string message = errors.str();
    // One newline means one line per file, however many faults it has, and the line names the path
    // so that the user can find it.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_NE(message.find(path), std::string::npos) << message;
  }
}

TEST(CodeWords, TheDataFolderIsWhereTheSettingsAreRead) {
  rt::testing::TempDir folder;
  rt::Platform platform;
  ASSERT_TRUE(platform.set_data_dir(folder.path()));
  EXPECT_EQ(read_code_words(platform).first, "KORV");
  folder.make_file(CodeWords::file_name, R"({"first_code_word": "BRIM"})");
  // The file was written after the first read, so each call has to look at the folder again. KORV
  // no longer matches, because a word from the file replaces the built-in one and is not added
  // beside it.
  EXPECT_EQ(read_code_words(platform).match("BRIM"), Match::first);
  EXPECT_EQ(read_code_words(platform).match("KORV"), Match::none);
}

}  // namespace
}  // namespace game::test
