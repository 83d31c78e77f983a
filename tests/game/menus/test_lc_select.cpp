// The League Challenge select over the title: the grid from the live table, the selector's
// wraps, unlocking with BP at and under the price, hidden characters, and the pick.
#include "game/menus/lc_select.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "game/menus/title_scene.h"
#include "runtime/audio/audio_player.h"
#include "runtime/platform/resources.h"
#include "runtime/render/rich_text_label.h"
#include "runtime/render/sprite.h"
#include "support/booted_game.h"

namespace game::test {
namespace {

using rt::Action;

// Runs the whole game from its launch, not a single scene. title() and select() look the scene up
// again on each call and dereference it, so they may be used only while the title is the running
// scene.
class LcSelectTest : public BootedGame {
 protected:
  // Opens the select from the title's menu and waits until it takes input.
  void open(const std::function<void(Game&)>& setup = {}) {
    launch_to_menu(setup);
    // The menu entry's number is also the count of steps down to it from the top.
    taps(Action::down, kLeagueChallenge);
    tap(Action::Accept);
    run_for(0.35);
    ASSERT_EQ(select().state, LcSelectState::select);
  }
  TitleScene& title() { return *scene_as<TitleScene>(); }
  LcSelect& select() { return *title().lc_select(); }
  std::string last_sound() { return title().gui_player()->stream(); }
  std::string label() { return select().find_as<rt::RichTextLabel>("Preview/Label")->text; }
  // Moves the selector onto the cell of `key`, as the player would, by rows and columns.
  void go_to(const std::string& key) {
    const auto& list = select().character_list;
    // Row and column follow from the index: with 12 columns, index 14 is one step down and two to
    // the right. The steps are counted from cell 0, so the selector must still be there, and the
    // key must be in the list.
    const int index = static_cast<int>(std::find(list.begin(), list.end(), key) - list.begin());
    taps(Action::down, index / LcSelect::kColumns);
    taps(Action::right, index % LcSelect::kColumns);
    ASSERT_EQ(select().selector_index, index);
  }
  // The first character of the grid that is locked by default and not hidden.
  std::string first_locked() {
    for (const std::string& key : select().character_list)
      if (!LcPools::is_blank(key) && !globals().LC_unlocked.get(key, false) &&
          !LcSelect::is_hidden(key, globals()))
        return key;
    // No character qualifies; callers expect to get a key.
    return "";
  }
};

TEST_F(LcSelectTest, TheGridHoldsEveryCellButTheKalvothRecordAndShowsTheFirstLeader) {
  open();
  const auto& list = select().character_list;
  // One less than the table, since the Kalvoth record has no cell of its own.
  EXPECT_EQ(list.size(), game->LC_pools.size() - 1);
  EXPECT_EQ(std::count(list.begin(), list.end(), std::string(LcPools::kKalvothKey)), 0);
  const std::string& first = list.front();
  EXPECT_TRUE(globals().LC_unlocked.get(first, false));
  // An unlocked character is labelled with its name, where a locked one shows its price.
  EXPECT_EQ(label(), first);
  EXPECT_EQ(select().find("Preview/Starters")->child_count(),
            game->LC_pools.at(first).starters.size());
}

TEST_F(LcSelectTest, TheSelectorWrapsWithinRowsAndColumnsAndNeverReachesTheLastCell) {
  open();
  const int cells = static_cast<int>(select().character_list.size());
  // The last cell, cells - 1, cannot be reached, so cells - 2 is the last index that counts.
  // Dividing and multiplying by the columns gives the start of its row: 37 cells would give 12 *
  // (35 / 12) = 24, and the lone cell at 36 would not count as a row.
  const int bottom_row_start = LcSelect::kColumns * ((cells - 2) / LcSelect::kColumns);
  struct Case {
    int from;
    Action key;
    int to;
  };
  // Left and right stay within the row, as 11 goes to 0 and 12 to 23. Down from the bottom row
  // keeps the column, and so does up from 17 to 5, but up from 5 in the top row goes to cell 0.
  const Case cases[] = {
      {11, Action::right, 0}, {12, Action::left, 23}, {bottom_row_start + 3, Action::down, 3},
      {5, Action::up, 0},     {17, Action::up, 5},
  };
  for (const Case& c : cases) {
    // Placed directly, so that each case starts from its own cell and not from where the last one
    // ended.
    select().selector_index = c.from;
    tap(c.key);
    EXPECT_EQ(select().selector_index, c.to) << "from " << c.from;
  }
}

TEST_F(LcSelectTest, ABuyAtExactlyThePriceLeavesNoBpAndShowsTheStarters) {
  std::string key;
  open();
  key = first_locked();
  // Set to the exact price once the screen is open, so the balance after the buy must be 0.
  globals().player_bp = game->LC_pools.at(key).cost;
  go_to(key);
  // With 0 as its last argument, rfind looks at the very start only, so this asks whether the
  // label begins with the text.
  EXPECT_EQ(label().rfind("Unlock: [color=#7ac6ff]$", 0), 0u);
  tap(Action::Accept);
  EXPECT_EQ(globals().player_bp, 0);
  EXPECT_TRUE(globals().LC_unlocked.get(key, false));
  EXPECT_EQ(last_sound(), "Files/SoundEffects/accept.wav");
  EXPECT_EQ(label(), key);
  EXPECT_EQ(select().find("Preview/Starters")->child_count(),
            game->LC_pools.at(key).starters.size());
  // The press that buys does not also pick: the game is still on the title.
  EXPECT_EQ(scene_name(), "TitleScene");
}

TEST_F(LcSelectTest, AnUnaffordableBuyRefusesWithTheRedShake) {
  open();
  const std::string key = first_locked();
  // One BP short, the nearest amount that must be refused.
  globals().player_bp = game->LC_pools.at(key).cost - 1;
  go_to(key);
  tap(Action::Accept);
  EXPECT_EQ(last_sound(), "Files/SoundEffects/buzzer.wav");
  EXPECT_EQ(select().state, LcSelectState::locked);
  auto* price = select().find_as<rt::RichTextLabel>("Preview/Label");
  EXPECT_EQ(price->modulate, rt::Color::hex("#e60000"));
  // Input comes back within 0.2 seconds; the colour is checked only after 0.2 more, when the label
  // must be white again.
  run_for(0.2);
  EXPECT_EQ(select().state, LcSelectState::select);
  run_for(0.2);
  EXPECT_EQ(price->modulate, rt::Color(1, 1, 1, 1));
  EXPECT_FALSE(globals().LC_unlocked.get(key, false));
  EXPECT_EQ(globals().player_bp, game->LC_pools.at(key).cost - 1);
}

TEST_F(LcSelectTest, AHiddenCellIsInertEvenWhenAnImportedSaveUnlocksIt) {
  for (bool unlocked : {false, true}) {
    SCOPED_TRACE(unlocked);
    // Each pass launches the game anew, so that its setup is what decides whether the character is
    // unlocked.
    shut_down();
    open([unlocked](Game& g) {
      g.globals.player_bp = 999;
      g.globals.LC_unlocked.set("Mordane", unlocked);
    });
    go_to("Mordane");
    EXPECT_FALSE(select().find("Preview/Label")->as_node2d()->is_visible());
    // Clears the name left by earlier sounds, so an empty one afterwards shows that Accept played
    // nothing.
    title().gui_player()->set_stream("");
    tap(Action::Accept);
    run_for(0.3);
    EXPECT_EQ(scene_name(), "TitleScene");
    EXPECT_EQ(globals().player_bp, 999);
    EXPECT_EQ(globals().LC_unlocked.get("Mordane", false), unlocked);
    EXPECT_EQ(last_sound(), "");
  }
}

TEST_F(LcSelectTest, ARevealedCharacterIsOfferedLikeTheOthers) {
  // The flag is written in lower case, unlike the character's key in the grid.
  open([](Game& g) { g.globals.event_flags.set("mordane", true); });
  go_to("Mordane");
  EXPECT_EQ(label().rfind("Unlock: ", 0), 0u);
}

// Every sprite of the screen, with the hidden characters revealed and the selector on every
// cell in turn, names a file of the generated assets or none at all (the blank cells).
TEST_F(LcSelectTest, EverySpriteTheScreenShowsHasItsFile) {
  open([](Game& g) {
    for (const char* hidden : {"hazen", "mordane", "varkul"})
      g.globals.event_flags.set(hidden, true);
  });
  const rt::Resources resources;
  std::set<std::string> missing;
  // A std::function and not a plain lambda, because it has to call itself by name to walk down the
  // tree.
  std::function<void(const rt::Node&)> check = [&](const rt::Node& node) {
    if (const auto* sprite = dynamic_cast<const rt::Sprite*>(&node))
      if (!sprite->texture.empty() && !resources.exists(sprite->texture))
        missing.insert(sprite->texture);
    for (std::size_t i = 0; i < node.child_count(); ++i) check(*node.child(i));
  };
  // The whole screen is walked once; after a move only the preview is checked again.
  check(select());
  for (std::size_t cell = 1; cell < select().character_list.size(); ++cell) {
    tap(Action::right);
    check(*select().find("Preview"));
  }
  // The message is built only on failure, and then the set has a first element to show.
  EXPECT_TRUE(missing.empty()) << *missing.begin();
}

TEST_F(LcSelectTest, APickStartsALeagueChallengeRunAsThatCharacter) {
  open();
  // A copy and not a reference, since it is still compared after the game has left the title, to
  // which the list belongs.
  const std::string first = select().character_list.front();
  tap(Action::Accept);
  EXPECT_EQ(last_sound(), "Files/SoundEffects/accept.wav");
  ASSERT_TRUE(run_to_scene("Level"));
  EXPECT_EQ(globals().lc_selected, first);
  EXPECT_EQ(globals().LC_character, first);
  EXPECT_TRUE(globals().LC_mode);
  EXPECT_TRUE(globals().normal_mode);
  EXPECT_FALSE(globals().test_mode || globals().auto_battle || globals().kalvoth_mode);
}

}  // namespace
}  // namespace game::test
