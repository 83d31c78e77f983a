/*
 * Drives the speech box as a player would, with scripted key presses in a small hub, and compares
 * what it shows with the live dialogue tables. Page layout is first checked alone through
 * wrap_page, whose result then serves as the expected text in the talk tests. Those tests place an
 * actor in front of the player, tap or hold keys, let time run, and read the box's text, the
 * recorded script actions and whether the player may walk again.
 */
#include "game/battle/speech_box.h"

#include <gtest/gtest.h>

#include <sstream>
#include "game/hub/hub_fixture.h"

#include "runtime/audio/audio_player.h"
#include "runtime/core/trace.h"
#include "runtime/render/box.h"
#include "runtime/render/label.h"

namespace game::test {
namespace {

TEST(PageWrap, WordsMoveToTheNextLineWholeAndNoLineRunsPast26) {
  struct Case {
    const char* page;
    const char* laid_out;
  };
  // In the second case "twenty-seven letters, " takes 22 characters and "here!" would end at 27,
  // so the word moves down whole. After the full alphabet the space is the 27th character and
  // still stays on its line, which is why lines_fit lets one trailing space pass.
  const Case cases[] = {
      {"exactly twenty-six chars!!", "exactly twenty-six chars!!"},
      // A space never starts a line: it stays at the end of the one before.
      {"twenty-seven letters, here!", "twenty-seven letters, \nhere!"},
      {"a b", "a b"},
      {"abcdefghijklmnopqrstuvwxyz next", "abcdefghijklmnopqrstuvwxyz \nnext"},
      // A word longer than a line breaks where the line is full.
      {"abcdefghijklmnopqrstuvwxyzABCD", "abcdefghijklmnopqrstuvwxyz\nABCD"},
  };
  for (const Case& c : cases) EXPECT_EQ(wrap_page(c.page), c.laid_out) << c.page;
}

class SpeechBoxTest : public HubTest {
 protected:
  // The actor stands on the tile below the player, who faces it.
  NpcActor& stand_in_front(const std::string& key, const std::string& code) {
    // Placing comes first because it sets the actor up again for the new code; the position set
    // below must have the last word.
    place(key, code);
    NpcActor* a = actor(key);
    a->position = centre({player_tile().x, player_tile().y + 1});
    player->facing_direction = "down";
    // Detection is refreshed by hand since the player was turned without a key press, and a few
    // frames pass before the caller presses Accept.
    player->set_npc_detect();
    run_for(0.05);
    return *a;
  }
  // Both lookups are followed without a check, so the key and the code must exist in the live
  // table.
  const NpcScript& script(const std::string& key, const std::string& code) const {
    return *npc->dialogue.find(key)->find(code);
  }
  // No line holds more than 26 characters besides the space it may end with.
  static bool lines_fit(const std::string& text) {
    std::size_t line = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      // Counts the characters since the last newline, the current one included. With a limit of
      // 26, a 27th passes only as a space right before a newline or the end.
      line = text[i] == '\n' ? 0 : line + 1;
      const bool trailing_space = text[i] == ' ' && (i + 1 == text.size() || text[i + 1] == '\n');
      if (line > kLineLength && !trailing_space) return false;
    }
    return true;
  }
  rt::Vec2 start() const { return hub_map().point("stage_start_player")->position; }
};

TEST_F(SpeechBoxTest, ATalkTypesItsPageWrapsItAndOffersTheChoice) {
  open_hub(start(), {"VexilM"});
  NpcActor& grunt = stand_in_front("VexilM", "letter");
  const NpcScript& letter = script("VexilM", "letter");
  // The test relies on the letter's shape: its first item is a page and its second the choice.
  const std::string page = *letter[0].page();
  const auto& options = *letter[1].choices();

  tap(rt::Action::Accept);
  SpeechBox& box = grunt.speech_box();
  EXPECT_EQ(box.dialogue_state, SpeechBox::DialogueState::talking);
  EXPECT_FALSE(player->is_free());
  EXPECT_EQ(globals.enemy.get(), static_cast<rt::Node*>(&grunt));
  // Long enough for some letters to appear, yet too short for the whole page, so the next Accept
  // completes the page instead of turning it.
  run_for(0.4);
  // Typing: part of the page, as it will stand once laid out.
  const std::string laid_out = wrap_page(page);
  ASSERT_FALSE(box.text().empty());
  EXPECT_LT(box.text().size(), laid_out.size());
  // What is typed so far must be a prefix of the wrapped page, line breaks included, so no word
  // jumps to another line while it is being typed.
  EXPECT_EQ(laid_out.compare(0, box.text().size(), box.text()), 0);
  tap(rt::Action::Accept);
  EXPECT_EQ(box.text(), laid_out);
  EXPECT_TRUE(lines_fit(box.text()));
  run_for(0.1);
  tap(rt::Action::Accept);
  run_for(0.4);
  ASSERT_EQ(box.choice_list()->child_count(), options.size());
  for (std::size_t i = 0; i < options.size(); ++i)
    EXPECT_EQ(box.choice_list()->child(i)->find_as<rt::Label>("ChoiceLabel")->text,
              options[i].label);
  EXPECT_EQ(grunt.gui_player->stream(), "Files/SoundEffects/cursor.wav");
}

TEST_F(SpeechBoxTest, AcceptPlaysTheHighlightedBranchAndCancelTheLast) {
  struct Case {
    std::vector<rt::Action> keys;
    bool plays_first;  // else the last option's branch
  };
  // The letter offers two options, so one step down or up reaches the last and two steps down
  // return to the first. In the final case the highlight is back on the first option, yet Cancel
  // still plays the last.
  const Case cases[] = {
      {{rt::Action::Accept}, true},
      {{rt::Action::down, rt::Action::Accept}, false},
      {{rt::Action::down, rt::Action::down, rt::Action::Accept}, true},  // wraps round
      {{rt::Action::up, rt::Action::Accept}, false},
      {{rt::Action::Cancel}, false},
      {{rt::Action::down, rt::Action::up, rt::Action::Cancel}, false},
  };
  open_hub(start(), {"VexilM"});
  const auto& options = *script("VexilM", "letter")[1].choices();
  // The first branch opens with an action and the last with a page, so a recorded call tells one
  // outcome and the box's text the other.
  const std::string cutscene = "cutscene " + options.front().branch[0].action()->key;
  const std::string last_page = wrap_page(*options.back().branch[0].page());
  for (const Case& c : cases) {
    NpcActor& grunt = stand_in_front("VexilM", "letter");
    // All cases share one hub, so calls left by an earlier case would spoil the comparison.
    npc->calls.clear();
    tap(rt::Action::Accept);
    run_for(0.4);
    tap(rt::Action::Accept);  // the page in full
    run_for(0.1);
    tap(rt::Action::Accept);  // on to the choice
    run_for(0.4);
    for (rt::Action key : c.keys) tap(key);
    SpeechBox& box = grunt.speech_box();
    if (c.plays_first) {
      ASSERT_TRUE(run_until([&] { return box.is_off(); }));
      EXPECT_EQ(npc->calls, std::vector<std::string>{cutscene});
    } else {
      ASSERT_TRUE(run_until([&] { return box.text() == last_page; }));
      run_for(0.1);
      tap(rt::Action::Accept);
      ASSERT_TRUE(run_until([&] { return box.is_off(); }));
      EXPECT_TRUE(npc->calls.empty());
    }
    // The player's release is waited for separately, as it need not fall in the same frame as the
    // box's closing.
    EXPECT_TRUE(run_until([&] { return player->is_free(); }));
    EXPECT_FALSE(box.is_visible());
  }
}

TEST_F(SpeechBoxTest, HoldingCancelShowsEveryPageWholeAndRunsThroughTheTalk) {
  std::ostringstream traced;
  rt::Trace trace(tree, traced);
  tree.set_service(&trace);
  open_hub(start(), {"Dravic"});
  NpcActor& dravic = stand_in_front("Dravic", "2");
  const NpcScript& talk = script("Dravic", "2");
  tap(rt::Action::Accept);
  // Pressed and kept down until the talk is over, unlike a tap, so the one press has to carry
  // through every page.
  input.press(rt::Action::Cancel);
  std::vector<std::string> shown;
  SpeechBox& box = dravic.speech_box();
  // The condition also takes the samples: each time it is evaluated it stores the box's text if
  // that is not empty and differs from the last one stored, so a page that stays up for many
  // frames is listed once.
  ASSERT_TRUE(run_until([&] {
    if (!box.text().empty() && (shown.empty() || shown.back() != box.text()))
      shown.push_back(box.text());
    return box.is_off();
  }));
  input.release(rt::Action::Cancel);
  // Each page shows its first letter, then the whole page at once.
  std::vector<std::string> pages;
  for (const NpcScriptItem& item : talk) {
    if (!item.page()) continue;
    pages.push_back(item.page()->substr(0, 1));
    pages.push_back(wrap_page(*item.page()));
  }
  EXPECT_EQ(shown, pages);
  // The trace names the speaker and each page it begins.
  for (const NpcScriptItem& item : talk) {
    if (!item.page()) continue;
    EXPECT_NE(traced.str().find(" talk " + dravic.path() + " " + *item.page()), std::string::npos);
  }
  ASSERT_FALSE(npc->calls.empty());
  // The last action recorded is the battle, so holding Cancel skips the waiting but not the
  // actions of the script.
  EXPECT_EQ(npc->calls.back(), "battle Dravic");
}

TEST_F(SpeechBoxTest, AScriptThatBeginsWithAnActionOpensNoBox) {
  open_hub(start(), {"Caelin", "Garrow"});
  NpcActor& caelin = stand_in_front("Caelin", "2");
  tap(rt::Action::Accept);
  EXPECT_FALSE(caelin.speech_box().is_visible());
  // The player is held even though no box opens, and is let go once the dialogue is off.
  EXPECT_FALSE(player->is_free());
  ASSERT_TRUE(run_until([&] { return caelin.dialogue_off(); }));
  EXPECT_FALSE(caelin.speech_box().is_visible());
  EXPECT_EQ(npc->calls.back(), "cutscene " + script("Caelin", "2")[0].action()->key);
  EXPECT_TRUE(player->is_free());
}

// Size goes by the number of characters, not of lines: at 26 to a line, both strings wrap to two
// lines (26 + 14 and 26 + 15), yet they get different boxes. The larger one is 26 taller and sits
// 11 higher.
TEST_F(SpeechBoxTest, FortyCharactersTakeTheSmallBoxAndFortyOneTheLarge) {
  open_hub(start(), {"Dravic"});
  SpeechBox& box = actor("Dravic")->speech_box();
  const auto* bg = box.find_as<rt::Box>("BG");
  box.set_dialogue_box_size(std::string(40, 'a'));
  EXPECT_EQ(bg->size.y, 72);
  EXPECT_EQ(box.position.y, -70);
  box.set_dialogue_box_size(std::string(41, 'a'));
  EXPECT_EQ(bg->size.y, 98);
  EXPECT_EQ(box.position.y, -81);
}

}  // namespace
}  // namespace game::test
