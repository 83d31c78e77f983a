#include "game/hub/retro_script.h"

#include <gtest/gtest.h>

#include "game/hub/box_pages.h"
#include "game/state/species_catalogue.h"

namespace game {
namespace {

std::vector<std::string> lines_of(const std::string& page) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = page.find('\n', from)) != std::string::npos; from = at + 1)
    lines.push_back(page.substr(from, at - from));
  lines.push_back(page.substr(from));
  return lines;
}

// Words stand two spaces apart; single spaces only lead into and part the dots of a
// trailing-off " . . .".
bool spaced_like_the_handheld(const std::string& line) {
  std::string text = line;
  for (std::size_t at; (at = text.find(" . . .")) != std::string::npos;) text.replace(at, 6, "~");
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != ' ') continue;
    std::size_t run = 0;
    while (i + run < text.size() && text[i + run] == ' ') ++run;
    if (run != 2 || i == 0 || i + run == text.size()) return false;
    i += run - 1;
  }
  return true;
}

TEST(RetroScript, EveryHandheldPageFitsTheBoxAndSpacesItsWordsTheOldWay) {
  const RetroScript& script = retro_script();
  for (const std::string& page : retro_pages(script)) {
    SCOPED_TRACE(page);
    const std::vector<std::string> lines = lines_of(page);
    EXPECT_LE(lines.size(), 2u);
    for (const std::string& line : lines) {
      // The unit's name stands alone on the push page's first line.
      if (line == "{NAME}") continue;
      EXPECT_FALSE(line.empty());
      EXPECT_LE(line.size(), kRetroLineWidth);
      EXPECT_TRUE(spaced_like_the_handheld(line));
    }
  }
  // Any unit may lead the box, so every shown name must fit the push page's first line.
  EXPECT_EQ(script.truck_push.rfind("{NAME}\n", 0), 0u);
  const SpeciesCatalogue species;
  for (const std::string& key : species.keys())
    EXPECT_LE(species.rix(key).name.size(), kRetroLineWidth) << key;
  EXPECT_EQ(script.gym_locked, "The  door  is\nlocked . . .");
}

TEST(RetroScript, EachEventHasItsCountOfPages) {
  const RetroScript& script = retro_script();
  EXPECT_EQ(script.rival_tells.size(), 2u);
  EXPECT_EQ(script.rival_lends.size(), 2u);
  EXPECT_EQ(script.champion_boasts.size(), 5u);
  EXPECT_EQ(script.champion_dismay.size(), 3u);
  EXPECT_EQ(script.champion_triumph.size(), 4u);
  // Corvan's own pages are ordinary speech-box pages.
  std::vector<std::string> spoken = {script.rival_invite};
  spoken.insert(spoken.end(), script.rival_tells.begin(), script.rival_tells.end());
  spoken.insert(spoken.end(), script.rival_lends.begin(), script.rival_lends.end());
  for (const std::string& page : spoken) {
    EXPECT_LE(test::box_lines(page), test::kBoxLines) << page;
    EXPECT_EQ(page.find('\n'), std::string::npos) << page;
  }
  // The throw names the default character whoever is played.
  EXPECT_EQ(script.ball_thrown.rfind("AVEL", 0), 0u);
}

}  // namespace
}  // namespace game
