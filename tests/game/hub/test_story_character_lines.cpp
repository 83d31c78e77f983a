/*
 * Holds the authored speeches to a fixed table of names and page counts, so adding or removing a
 * speech or a page means changing the table as well. Each page must have text, fit the speech box
 * and appear just once among all the speeches.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "game/hub/box_pages.h"
#include "game/hub/story_characters.h"

namespace game {
namespace {

// The speeches the events play, with the pages each one has to fill.
struct Expected {
  // The key under which speech_pages finds the speech.
  const char* name;
  std::size_t pages;
};
// clang-format off
constexpr Expected kExpected[] = {
    {"zorath_empty_ball", 1}, {"zorath_ambush", 2},  {"zorath_gift", 2},   {"zorath_farewell", 1},
    {"velmire_warning", 2},   {"velmire_points", 3},
    {"pell_greeting", 2},     {"pell_sure", 3},      {"pell_deck", 2},     {"pell_found", 3},
    {"pell_leave", 1},        {"pell_beaten", 1},    {"pell_prize", 2},    {"pell_winner", 2},
    {"sefira_theft", 3},      {"sefira_caught", 5},  {"sefira_exit", 1},   {"sefira_gone", 2},
};
// clang-format on

TEST(StoryCharacterLines, EverySpeechFillsItsPagesWithDistinctTextThatFitsTheBox) {
  const std::vector<CharacterSpeech>& speeches = character_speeches();
  // Together with the lookup of each name below, this catches a speech that has no row in the
  // table.
  ASSERT_EQ(speeches.size(), std::size(kExpected));
  std::set<std::string> names;
  std::set<std::string> pages;
  for (const Expected& expected : kExpected) {
    SCOPED_TRACE(expected.name);
    const CharacterSpeech* speech = nullptr;
    for (const CharacterSpeech& s : speeches)
      if (s.name == expected.name) speech = &s;
    ASSERT_NE(speech, nullptr);
    EXPECT_TRUE(names.insert(speech->name).second);
    EXPECT_EQ(speech->pages.size(), expected.pages);
    for (const std::string& page : speech->pages) {
      EXPECT_FALSE(page.empty());
      EXPECT_LE(test::box_lines(page), test::kBoxLines) << page;
      // The set spans all speeches, so a page shared by two of them fails too.
      EXPECT_TRUE(pages.insert(page).second) << "said twice: " << page;
    }
    EXPECT_EQ(speech_pages(expected.name).size(), expected.pages);
  }
  // An unknown name throws; it does not give an empty speech.
  EXPECT_THROW(speech_pages("nobody_at_all"), std::out_of_range);
}

}  // namespace
}  // namespace game
