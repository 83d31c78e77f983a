/*
 * Feeds small scores through read_score() and checks the song or the error that comes back. read()
 * puts the same three channel lines before each body, write_score() turns the text into what
 * read_score() takes, and the tests look at timing, at parsed events and, in a table of faulty
 * scores, at the line number and wording of the SourceError.
 */
#include "asset_gen/score.h"

#include <gtest/gtest.h>

#include <string>

#include "asset_gen/text_source.h"
#include "tools/score_fixtures.h"

namespace asset_gen {
namespace {

using test::write_score;

constexpr const char* kChannels =
    "channel lead square\n"
    "channel pad square octave=3\n"
    "channel drums kit\n";

Song read(const std::string& body) {
  return read_score(write_score(std::string(kChannels) + body));
}

std::vector<int> notes_of(const NoteEvent& e) {
  return e.notes;
}

TEST(Score, TheTempoMakesTheIntroEndExactlyAtTheLoopOffset) {
  // The loop is 8 beats of 2 steps, 16 in all, which L and L+2 fill with 8 steps each. The intro's
  // C5 .15 is also 1 + 15 = 16 steps, so it must last 15.7 seconds too.
  const Song song = read(
      "tempo loop=15.7 beats=8\nsteps 2\n"
      "pattern I\nlead C5 .15\npattern L\nlead D5 .7\nintro I\nloop L L+2\n");
  EXPECT_DOUBLE_EQ(song.section_steps(song.intro) * song.step_seconds(), 15.7);
  ASSERT_EQ(song.loop.size(), 2u);
  EXPECT_EQ(song.loop[1].transpose, 2);
}

TEST(Score, TokensMakeNotesHoldsRestsChordsAndHits) {
  const Song song = read(
      "tempo bpm=120\n"
      "pattern P\n"
      "lead  C5 . . E - G' .2 | Bb4 A! - -\n"
      "pad   [Am] .3 [G7] - *2\n"
      "drums k+h - s . *2 | - - - -\n"
      "intro P\n");
  // All three channels come to 12 steps: lead 8 + 4, pad 6 played twice, drums 4 played twice plus
  // 4 rests.
  const Pattern& p = song.patterns[0];
  EXPECT_EQ(p.steps, 12);
  const auto& lead = p.events[0];
  ASSERT_EQ(lead.size(), 5u);
  // The octave carries over to E and G; ".2" holds for two steps.
  EXPECT_EQ(lead[0].step, 0);
  EXPECT_EQ(lead[0].length, 3);
  EXPECT_EQ(notes_of(lead[1]), std::vector<int>{76});
  // C5 covers steps 0 to 2, E step 3 and the rest step 4, so G starts at 5 and lasts 1 + 2 steps.
  EXPECT_EQ(lead[2].step, 5);
  EXPECT_EQ(lead[2].length, 3);
  EXPECT_LT(lead[2].velocity, 1.0);
  EXPECT_EQ(notes_of(lead[3]), std::vector<int>{70});
  EXPECT_GT(lead[4].velocity, 1.0);
  // Chords stand on the channel's octave; "*2" repeats the bar.
  const auto& pad = p.events[1];
  ASSERT_EQ(pad.size(), 4u);
  // The pad channel has octave=3, so Am is built up from A3, which is 57, and may run into the
  // next octave.
  EXPECT_EQ(notes_of(pad[0]), (std::vector<int>{57, 60, 64}));
  EXPECT_EQ(notes_of(pad[1]), (std::vector<int>{55, 59, 62, 65}));
  EXPECT_EQ(pad[2].step, 6);
  const auto& drums = p.events[2];
  // A combined hit such as k+h gives one event per drum on the same step, so a bar holds three
  // events. The second bar starts at step 4, which puts its snare at 4 + 2 = 6.
  ASSERT_EQ(drums.size(), 6u);
  EXPECT_EQ(drums[0].drum, 'k');
  EXPECT_EQ(drums[1].drum, 'h');
  EXPECT_EQ(drums[1].step, 0);
  EXPECT_EQ(drums[5].step, 6);
}

struct BadScore {
  const char* body;
  int line;  // in the file, after its three channel lines
  const char* says;
};

class ScoreFaults : public ::testing::TestWithParam<BadScore> {};

TEST_P(ScoreFaults, NameTheFileLineAndFault) {
  const BadScore bad = GetParam();
  try {
    read(bad.body);
    FAIL() << "accepted: " << bad.body;
  } catch (const SourceError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find(":" + std::to_string(bad.line) + ":"), std::string::npos) << message;
    EXPECT_NE(message.find(bad.says), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreFaults,
    ::testing::Values(BadScore{"tempo loop=4 beats=8\npattern I\nlead C5 .3\nintro I\nloop I\n", 4,
                               "intro lasts"},
                      BadScore{"pattern P\nlead C5 .3\npad [C] .2\nintro P\n", 4,
                               "pad has 3 steps"},
                      BadScore{"pattern P\nlead C5 X5\nintro P\n", 5, "not a note: X5"},
                      BadScore{"pattern P\nlead E .3\nintro P\n", 5, "needs an octave"},
                      BadScore{"pattern P\npad [Cq] .3\nintro P\n", 5, "unknown chord"},
                      BadScore{"pattern P\ndrums k+z\nintro P\n", 5, "not a drum hit"},
                      BadScore{"pattern P\nlead C5\nintro Q\n", 6, "no pattern named Q"},
                      BadScore{"channel lead square\n", 4, "name taken"},
                      BadScore{"channel x square duty=1.5\n", 4, "duty"},
                      BadScore{"channel x square echo=-2\n", 4, "negative value: -2"},
                      BadScore{"pattern P\nlead C5\n", 1, "needs intro or loop"}));

}  // namespace
}  // namespace asset_gen
