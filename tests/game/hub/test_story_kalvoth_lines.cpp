/*
 * Checks the boss's speeches as data, without a level: how many there are, how many pages each
 * has, that each page fits the box, and that no page repeats across speeches.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/hub/box_pages.h"
#include "game/hub/story_kalvoth.h"

namespace game {
namespace {

// The unlock's announcement breaks after its third word; every speech is distinct and fits.
TEST(KalvothLines, EverySpeechFillsItsPagesWithDistinctTextThatFitsTheBox) {
  struct Expected {
    const char* name;
    std::size_t pages;
  };
  constexpr Expected kExpected[] = {
      {"kalvoth_wakes", 1},  {"kalvoth_loop", 3},       {"kalvoth_offer", 3},
      {"kalvoth_agrees", 2}, {"kalvoth_farewell", 2},   {"kalvoth_challenge", 4},
      {"kalvoth_beaten", 2}, {"kalvoth_victorious", 3},
  };
  // A speech added to the game without a row here fails on this count, so it cannot escape the
  // checks below.
  ASSERT_EQ(kalvoth_speeches().size(), std::size(kExpected));
  std::set<std::string> pages;
  for (const Expected& expected : kExpected) {
    SCOPED_TRACE(expected.name);
    const DialogueScript script = speech_pages(kalvoth_speeches(), expected.name);
    EXPECT_EQ(script.size(), expected.pages);
    for (const DialogueItem& item : script) {
      const std::string& page = std::get<std::string>(item.value);
      EXPECT_LE(test::box_lines(page), test::kBoxLines) << page;
      EXPECT_TRUE(pages.insert(page).second) << "said twice: " << page;
    }
  }
  // The first line is 16 characters long, so the line break must sit at index 16.
  EXPECT_EQ(std::string(kKalvothUnlockText).find('\n'), std::string("You unlocked the").size());
}

}  // namespace
}  // namespace game
