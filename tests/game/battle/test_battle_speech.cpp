// The battle's speech box: line breaking while a page types, skipping and holding Cancel, when
// speak returns, actions, choice lists and their branches.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/battle/battle_speech.h"
#include "runtime/audio/audio_player.h"
#include "runtime/input/input.h"
#include "runtime/render/box.h"
#include "runtime/render/label.h"
#include "runtime/render/sprite.h"
#include "support/battle_fixture.h"

namespace game::test {
namespace {

// A battle standing on the field (it does not fight), with input, and the texts its box shows.
// The player commands it, so the box waits for a reader.
class SpeechTest : public BattleTest {
 protected:
  SpeechTest() {
    globals.auto_battle = false;
    input.install(tree);
    auto owned = std::make_unique<BattleScene>();
    owned->display_mode = true;
    owned->player_team_ref = TeamSpec{custom(20, 10, 10, 3)};
    battle = tree.root()->add_child(std::move(owned));
    // The units are built some time after the battle joins the tree; before that there is no
    // speaker to take from player_team.
    run_for(2);
    speaker = battle->player_team[0];
    // Runs in the advance phase of each frame and appends the text whenever it changes, so shown
    // also holds the partly typed states. A page that stood whole for just one recorded frame can
    // still be found later.
    tree.add_hook(rt::FramePhase::advance, [this](double) {
      const std::string& now = text();
      if (!now.empty() && (shown.empty() || shown.back() != now)) shown.push_back(now);
      // Counts the change from open to closed, not the frames spent closed. Since was_closed
      // starts as true, the box being shut at the beginning adds nothing.
      const bool closed = battle->speech().is_off();
      if (closed && !was_closed) ++closings;
      was_closed = closed;
    });
  }

  rt::TaskRef say(DialogueScript script) {
    return rt::start(battle, battle->speak(speaker, std::move(script)));
  }
  // The release gets a step of its own, so two taps of one action in a row are two separate
  // presses.
  void tap(rt::Action action) {
    input.press(action);
    tree.step();
    input.release(action);
    tree.step();
  }
  // Waits until `page` stands typed in the box and the box waits on it, then confirms it.
  void read(const std::string& page) {
    // Give read only pages that fit one line. A break is typed after the space, so "jumps \nover"
    // flattens to two spaces and would not equal the page. A failed ASSERT leaves only this
    // helper; the calling test runs on.
    ASSERT_TRUE(run_until([&] { return flat(text()) == page; }, 5)) << page;
    // An Accept during typing completes the page instead of confirming it, so the typing gets time
    // to end first.
    run_for(0.1);
    tap(rt::Action::Accept);
  }
  std::string text() const { return battle->find_as<rt::Label>("SpeechBox/Dialogue")->text; }
  static std::string flat(std::string typed) {
    for (char& c : typed)
      if (c == '\n') c = ' ';
    return typed;
  }
  // Compares without flattening, so a page of several lines is found only if it was shown without
  // typed breaks.
  bool shown_whole(const std::string& page) const {
    return std::find(shown.begin(), shown.end(), page) != shown.end();
  }

  rt::Input input;
  UnitRef speaker;
  std::vector<std::string> shown;
  int closings = 0;
  bool was_closed = true;
};

struct WrapCase {
  const char* name;
  std::string page;
  std::string typed;
};

// The suite runs the body once for each WrapCase, each time with a fresh battle from SpeechTest.
class WrapTest : public SpeechTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapTest, LinesBreakBeforeAWordThatWouldPassTwentySixCharacters) {
  const WrapCase& c = GetParam();
  rt::TaskRef typing = rt::start(battle, battle->speech().spell_dialogue(c.page));
  // Looking early shows that the page arrives bit by bit; the final text alone could not tell
  // typing from showing it at once.
  run_for(0.1);
  // One character every 0.01 s.
  EXPECT_LE(flat(text()).size(), 7u);
  ASSERT_TRUE(run_until([&typing] { return typing.done(); }, 5));
  EXPECT_EQ(text(), c.typed);
}

// Thirteen letters, a space and thirteen more make 27, so the second word moves down; with twelve
// in front the sum is 26 and fits. In ThreeLines, "the quick brown fox jumps " fills 26 and pushes
// "over" down, and "over the lazy dog again " is 24, so "and" would reach 27 and starts the third
// line.
INSTANTIATE_TEST_SUITE_P(
    Pages, WrapTest,
    ::testing::Values(
        WrapCase{"TwentySevenWrapsBeforeTheSecondWord", "aaaaaaaaaaaaa bbbbbbbbbbbbb",
                 "aaaaaaaaaaaaa \nbbbbbbbbbbbbb"},
        WrapCase{"TwentySixDoesNotWrap", "aaaaaaaaaaaa bbbbbbbbbbbbb",
                 "aaaaaaaaaaaa bbbbbbbbbbbbb"},
        WrapCase{"ThreeLines", "the quick brown fox jumps over the lazy dog again and again",
                 "the quick brown fox jumps \nover the lazy dog again \nand again"},
        // A space never starts a line, even after a full one.
        WrapCase{"SpaceStaysOnAFullLine", std::string(26, 'a') + " b",
                 std::string(26, 'a') + " \nb"},
        // A word longer than a line is split at the line's end, not character by character.
        WrapCase{"OverlongWordSplitsAtTheLineEnd", std::string(30, 'x'),
                 std::string(26, 'x') + "\n" + std::string(4, 'x')}),
    [](const auto& info) { return std::string(info.param.name); });

// The page has 43 characters, which take at least 0.43 s to type. The task being done after little
// more than 0.2 s shows that Accept ended it, and the text carries no typed breaks.
TEST_F(SpeechTest, AcceptWhileTypingShowsThePageWholeAsWritten) {
  const std::string page = "the quick brown fox jumps over the lazy dog";
  rt::TaskRef typing = rt::start(battle, battle->speech().spell_dialogue(page));
  run_for(0.1);
  tap(rt::Action::Accept);
  EXPECT_EQ(text(), page);
  run_for(0.1);
  EXPECT_TRUE(typing.done());
}

TEST_F(SpeechTest, SpeakReturnsOnceTheBoxHasClosedAfterTheLastPage) {
  rt::TaskRef talk = say({"Hello there.", "Nice field."});
  read("Hello there.");
  read("Nice field.");
  // read has already confirmed the last page here, so the 0.4 s measured below is the closing of
  // the box alone.
  const double confirmed = tree.now_seconds();
  EXPECT_FALSE(talk.done());
  ASSERT_TRUE(run_until([&talk] { return talk.done(); }, 2));
  EXPECT_NEAR(tree.now_seconds() - confirmed, 0.4, 0.05);
  EXPECT_TRUE(battle->speech().is_off());
  EXPECT_FALSE(battle->find_as<rt::Node2D>("SpeechBox")->is_visible());
  // One more step lets the hook see the closed box and count it.
  tree.step();
  EXPECT_EQ(closings, 1);
}

TEST_F(SpeechTest, TheBoxStandsOverTheSpeakersSpriteAndKeepsItsOneSize) {
  SpeechBox& box = battle->speech();
  const auto* bg = box.find_as<rt::Box>("BG");
  const rt::Vec2 size = bg->size;
  // A page long enough for the hub's large box leaves the battle's as it is.
  rt::TaskRef talk = say({std::string(60, 'a')});
  run_for(0.5);
  // Heights grow downwards, so -80 lies above the sprite.
  const rt::Vec2 above_sprite = speaker->sprite_2d()->global_position() + rt::Vec2{0, -80};
  EXPECT_EQ(box.global_position(), above_sprite);
  EXPECT_EQ(bg->size, size);
  // Held Cancel runs the talk to its end without a read; the size is then checked again with the
  // box closed.
  input.press(rt::Action::Cancel);
  ASSERT_TRUE(run_until([&talk] { return talk.done(); }, 2));
  EXPECT_EQ(bg->size, size);
}

TEST_F(SpeechTest, OnlyABattleTheComputerFightsAloneMovesOnWithoutAReader) {
  for (bool computer_alone : {true, false}) {
    SCOPED_TRACE(computer_alone);
    globals.auto_battle = computer_alone;
    rt::TaskRef talk = say({"Nobody is listening.", "Still nobody."});
    run_for(10);
    EXPECT_EQ(talk.done(), computer_alone);
    if (computer_alone) {
      EXPECT_TRUE(shown_whole("Still nobody."));
    }
    // With a reader expected, the talk is still waiting on its first page after ten seconds and
    // has to be ended by hand.
    talk.cancel();
  }
}

TEST_F(SpeechTest, HoldingCancelShowsEachPageWholeAndRunsThrough) {
  // The first two pages have 33 and 29 characters and would wrap if typed, so finding them
  // unchanged in shown proves they appeared whole.
  const std::vector<std::string> pages = {"A first page of some length here.",
                                          "Then a second one, also long.", "And the last."};
  input.press(rt::Action::Cancel);
  // By the estimate below, three pages take 0.3 + 3 * 0.17 + 0.4 = 1.21 s, which leaves about 0.2
  // s of slack under the limit.
  const double start = tree.now_seconds();
  rt::TaskRef talk = say({pages[0], pages[1], pages[2]});
  ASSERT_TRUE(run_until([&talk] { return talk.done(); }, 3));
  // Opening 0.3 s, about 0.17 s a page, closing 0.4 s.
  EXPECT_LT(tree.now_seconds() - start, 1.4);
  for (const std::string& page : pages) EXPECT_TRUE(shown_whole(page)) << page;
}

TEST_F(SpeechTest, ActionsRunAtOnceWithoutHoldingTheScript) {
  int calls = 0;
  rt::TaskRef talk = say({"One.", DialogueAction([&calls] { ++calls; }), "Two."});
  read("One.");
  // The two steps of the tap in read are enough for the action to run; the second check at the end
  // shows it ran just once.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(run_until([this] { return !text().empty() && text()[0] == 'T'; }, 1));
  read("Two.");
  ASSERT_TRUE(run_until([&talk] { return talk.done(); }, 2));
  EXPECT_EQ(calls, 1);
}

class ChoiceTest : public SpeechTest {
 protected:
  // The page after the list is bait: a chosen branch takes the place of the rest of the script, so
  // it must not appear.
  DialogueScript question() {
    return {
        "Which one?",
        std::vector<DialogueChoice>{
            {"Yes", {"You said yes."}}, {"No", {"You said no."}}, {"Maybe", {"You said maybe."}}},
        "Never played."};
  }
  // Waits for the three rows and then a little longer before keys are sent. The result of
  // run_until is dropped, so a list that fails to open shows up in the checks that follow.
  void wait_for_choices() {
    run_until([this] { return battle->find("SpeechBox/ChoiceList")->child_count() == 3; }, 2);
    run_for(0.35);
  }
  bool highlighted(int row) const {
    return battle->find("SpeechBox/ChoiceList")
        ->child(static_cast<std::size_t>(row))
        ->find_as<rt::Node2D>("Selector")
        ->is_visible();
  }
};

TEST_F(ChoiceTest, UpAndDownWrapAndAcceptPlaysTheHighlightedBranch) {
  rt::TaskRef talk = say(question());
  read("Which one?");
  wait_for_choices();
  EXPECT_TRUE(highlighted(0));
  // From row 0, up wraps to row 2; the first down wraps back to row 0 and the second reaches row
  // 1, whose branch is "You said no."
  tap(rt::Action::up);
  EXPECT_TRUE(highlighted(2));
  tap(rt::Action::down);
  tap(rt::Action::down);
  EXPECT_TRUE(highlighted(1));
  tap(rt::Action::Accept);
  read("You said no.");
  ASSERT_TRUE(run_until([&talk] { return talk.done(); }, 2));
  tree.step();
  EXPECT_FALSE(shown_whole("Never played."));
  EXPECT_EQ(battle->find("SpeechBox/ChoiceList")->child_count(), 0u);
  EXPECT_EQ(closings, 1);
  // The battle's choices make no sound of their own.
  EXPECT_EQ(battle->gui_player()->stream(), "");
}

TEST_F(ChoiceTest, CancelPlaysTheLastBranchWhateverIsHighlighted) {
  rt::TaskRef talk = say(question());
  read("Which one?");
  wait_for_choices();
  // Moves the highlight to row 1, so that Cancel choosing row 2 cannot be mistaken for choosing
  // the highlighted row or the first.
  tap(rt::Action::down);
  tap(rt::Action::Cancel);
  read("You said maybe.");
  ASSERT_TRUE(run_until([&talk] { return talk.done(); }, 2));
  tree.step();
  EXPECT_FALSE(shown_whole("You said no."));
  EXPECT_FALSE(shown_whole("Never played."));
  EXPECT_EQ(closings, 1);
}

}  // namespace
}  // namespace game::test
