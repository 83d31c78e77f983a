/*
 * Tests the deck pick, both in the streak, where it opens over the title, and in a normal run. A
 * tap moves the cursor over a grid of tiles and the details follow it; Accept picks an open deck
 * or buys a locked one with BP. A pick puts the same two units into a box and a party, the
 * streak's own or the run's depending on the mode. The tests read the tiles, the details and the
 * globals to see that the three agree.
 */
#include "game/menus/starter_screen.h"

#include <gtest/gtest.h>

#include "game/menus/menus_fixture.h"
#include "game/menus/starter_deck_table.h"
#include "game/state/player_data.h"
#include "runtime/render/label.h"
#include "runtime/render/rich_text_label.h"
#include "runtime/render/sprite.h"

namespace game::test {
namespace {

// The Battle Selvane's deck pick, opened over the title as its entry does.
class StarterScreenTest : public MenusTest {
 protected:
  void SetUp() override {
    // The mode is set before the scene is built and the screen shown, as it decides where a pick
    // goes and whether Cancel may leave.
    globals.sv_mode = true;
    open_scene();
    starters = menus->starters();
    rt::start(menus, menus->show_starters());
    run_for(0.25);
    ASSERT_EQ(menus->state, UiState::starter);
  }
  void TearDown() override {
    globals.sv_mode = false;
    MenusTest::TearDown();
  }

  // From the first tile to the deck at table position p.
  void select(int p) {
    // Works only from the first tile. The position splits into rows and columns: with eight
    // columns, deck 10 is one Down and two Right.
    for (int i = 0; i < p / StarterScreen::kColumns; ++i) tap(rt::Action::down);
    for (int i = 0; i < p % StarterScreen::kColumns; ++i) tap(rt::Action::right);
  }
  std::string details_name() const {
    return starters->details()->find_as<rt::RichTextLabel>("Name")->text;
  }

  StarterScreen* starters = nullptr;
};

TEST_F(StarterScreenTest, AFreshSaveShowsThreeOpenDecksAndTheRestLocked) {
  const auto rows = starter_deck_rows();
  for (int p = 0; p < static_cast<int>(rows.size()); ++p) {
    SCOPED_TRACE(p);
    const auto* name = starters->tile(p)->find_as<rt::RichTextLabel>("Name");
    const auto* coin = starters->tile(p)->find_as<rt::Sprite>("Coin2");
    EXPECT_EQ(name->text, p < 3 ? std::string(rows[p].name) : "???");
    // Coin2 shows the deck's second unit: deck 0 has frame 2, deck 2 has frame 6. Frame 0 is the
    // coin of a locked deck.
    EXPECT_EQ(coin->frame, p < 3 ? 2 * p + 2 : 0);
  }
}

// The second deck has been cleared in an earlier run; the screen is built with that save.
class ClearedDeckTest : public StarterScreenTest {
 protected:
  void SetUp() override {
    // Written before the base SetUp, which builds the screen. Deck 1 is chosen so that the marks
    // on both sides of it must stay dark.
    globals.decks_cleared.set(std::string(starter_deck_rows()[1].key), true);
    StarterScreenTest::SetUp();
  }
};

TEST_F(ClearedDeckTest, OnlyAClearedDecksMarkIsLitOnItsTileAndInTheDetails) {
  const rt::Color lit = rt::Color::hex("#ffffff");
  const rt::Color dark = rt::Color::hex("#000000");
  for (int p = 0; p < 4; ++p) {
    SCOPED_TRACE(p);
    const auto* mark = starters->tile(p)->find_as<rt::Sprite>("Badge");
    EXPECT_EQ(mark->texture, StarterScreen::cleared_mark);
    // Every tile carries the same mark; only its tint differs, white when cleared and black when
    // not.
    EXPECT_EQ(mark->modulate, p == 1 ? lit : dark);
  }
  const auto* details_mark = starters->details()->find_as<rt::Sprite>("Badge");
  // The details show the deck under the cursor, so the mark goes dark, lit, dark over decks 0, 1
  // and 2.
  EXPECT_EQ(details_mark->modulate, dark);
  tap(rt::Action::right);
  EXPECT_EQ(details_mark->modulate, lit);
  tap(rt::Action::right);
  EXPECT_EQ(details_mark->modulate, dark);
}

TEST_F(StarterScreenTest, PickingPutsTheDecksUnitsIntoTheStreaksBoxAndParty) {
  select(2);
  tap(rt::Action::Accept);
  EXPECT_EQ(menus->state, UiState::off);
  EXPECT_EQ(last_sound(), kAcceptSound);
  const StarterSet& deck = starters->starter_sets()[2];
  EXPECT_EQ(globals.deck_selected, deck.key);
  ASSERT_EQ(globals.sv_box->size(), 2u);
  // The box must hold the very units of the deck, not new ones like them, and the party below
  // refers to the same two.
  EXPECT_EQ((*globals.sv_box)[0], deck.vels[0]);
  EXPECT_EQ((*globals.sv_box)[1], deck.vels[1]);
  int placed = 0;
  // Each filled slot adds 1. A total of 2 proves that the other slots are empty, which the two
  // checks after it would not show.
  for (const Unit& slot : *globals.sv_party) placed += slot != nullptr;
  EXPECT_EQ(placed, 2);
  EXPECT_EQ((*globals.sv_party)[deck.formation[0]], deck.vels[0]);
  EXPECT_EQ((*globals.sv_party)[deck.formation[1]], deck.vels[1]);
  // Picking an open deck takes no BP, although the table gives it a cost.
  EXPECT_EQ(globals.player_bp, 0);
}

TEST_F(StarterScreenTest, ALockedDeckIsRefusedWithoutEnoughBpAndBoughtWithExactlyItsPrice) {
  // Position 3 is the first locked deck on a fresh save.
  const int p = 3;
  const StarterSet& deck = starters->starter_sets()[p];
  // One BP short is the closest case that must still be refused; the exact price further down is
  // the closest that must pass.
  globals.player_bp = deck.cost - 1;
  select(p);
  EXPECT_EQ(details_name(), "Unlock: [color=#e64039]$" + std::to_string(deck.cost));
  tap(rt::Action::Accept);
  EXPECT_EQ(last_sound(), kBuzzerSound);
  // A refusal locks the input for a moment, and the screen takes taps again within 0.2 seconds.
  // Neither the balance nor the unlock table may change.
  EXPECT_EQ(menus->state, UiState::locked);
  EXPECT_EQ(globals.player_bp, deck.cost - 1);
  EXPECT_FALSE(globals.decks_unlocked.get(deck.key, false));
  run_for(0.2);
  EXPECT_EQ(menus->state, UiState::starter);

  globals.player_bp = deck.cost;
  // The balance was changed behind the screen's back, so the cursor steps away and back to have
  // the details drawn again. The price then turns from the red of too little BP to blue.
  tap(rt::Action::left);
  tap(rt::Action::right);
  EXPECT_EQ(details_name(), "Unlock: [color=#7ac6ff]$" + std::to_string(deck.cost));
  tap(rt::Action::Accept);
  EXPECT_EQ(last_sound(), kAcceptSound);
  EXPECT_EQ(globals.player_bp, 0);
  EXPECT_TRUE(globals.decks_unlocked.get(deck.key, false));
  EXPECT_EQ(starters->bp_label()->text, "$0");
  // Bought, not picked: the screen stays on the deck, now showing its units.
  EXPECT_EQ(menus->state, UiState::starter);
  EXPECT_TRUE(globals.sv_box->empty());
  EXPECT_EQ(details_name(), deck.name);
  EXPECT_EQ(starters->details()->find("Units")->child_count(), 2u);
  EXPECT_EQ(starters->tile(p)->find_as<rt::Sprite>("Coin1")->frame, 2 * p + 1);
  // The first Accept only bought the deck; it takes a second one to pick it.
  tap(rt::Action::Accept);
  EXPECT_EQ(globals.deck_selected, deck.key);
}

TEST_F(StarterScreenTest, CursorWrapsAlongARowAndStopsAtTheTopAndBottomRows) {
  // As many taps as there are columns lead once round the row and back to 0.
  for (int i = 0; i < StarterScreen::kColumns; ++i) tap(rt::Action::right);
  EXPECT_EQ(starters->starter_index(), 0);
  tap(rt::Action::left);
  EXPECT_EQ(starters->starter_index(), StarterScreen::kColumns - 1);
  tap(rt::Action::up);
  // Up on the top row keeps the line, where Left on the first column had wrapped to the last.
  EXPECT_EQ(starters->starter_line(), 0);
  EXPECT_EQ(last_sound(), kCursorSound);
  // Three taps are enough to run into the bottom row from the top: 24 decks in rows of eight make
  // three rows, so the last tap has nowhere to go.
  for (int i = 0; i < 3; ++i) tap(rt::Action::down);
  EXPECT_EQ(starters->starter_line(), StarterScreen::kRows - 1);
}

// In the streak Cancel closes the pick, and the box and party must stay untouched.
TEST_F(StarterScreenTest, HeldCancelLeavesTheStreakWithoutAPick) {
  input.press(rt::Action::Cancel);
  tree.step();
  input.release(rt::Action::Cancel);
  EXPECT_EQ(menus->state, UiState::off);
  EXPECT_TRUE(globals.sv_box->empty());
  for (const Unit& slot : *globals.sv_party) EXPECT_EQ(slot, nullptr);
}

// A normal run's deck pick, opened by the run-start event: the deck goes into the run's own box
// and party, and Cancel offers no way out.
class StarterScreenHubTest : public MenusTest {
 protected:
  // No streak mode is set here, so the screen works on the run's own data.
  void SetUp() override { open_scene(run_scene()); }
  void TearDown() override {
    globals.test_mode = true;
    MenusTest::TearDown();
  }
};

TEST_F(StarterScreenHubTest, PickingFillsTheRunsBoxAndPartyAndCancelDoesNothing) {
  rt::start(menus, menus->show_starters());
  run_for(0.25);
  input.press(rt::Action::Cancel);
  // Holds Cancel for 0.1 seconds, longer than the single step that was enough to leave the
  // streak's pick.
  run_for(0.1);
  input.release(rt::Action::Cancel);
  EXPECT_EQ(menus->state, UiState::starter);
  tap(rt::Action::Accept);
  const StarterSet& deck = menus->starters()->starter_sets()[0];
  ASSERT_EQ(run->player_box->size(), 2u);
  EXPECT_EQ((*run->player_party)[deck.formation[0]], deck.vels[0]);
  EXPECT_EQ((*run->player_party)[deck.formation[1]], deck.vels[1]);
  // The streak's box must stay empty, or the pick went to the wrong mode's data.
  EXPECT_TRUE(globals.sv_box->empty());
  EXPECT_EQ(menus->state, UiState::off);
  // The party list shows the two at once.
  EXPECT_EQ(menus->party_list()->child_count(), 2u);
}

}  // namespace
}  // namespace game::test
