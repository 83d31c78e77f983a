/*
 * Walks through the party screen as a player would, from the box list to the formation grid, the
 * battle options and a unit's move set-up. PartyScreenTest::open_run() fills the run's box and
 * party, then reaches the screen through the pause menu, so each test starts with the cursor on
 * the first row. Taps then move menus->state between party, formation, battle_options and status,
 * and the tests compare it with the run's data and the drawn nodes. The last two tests check the
 * status panel's points and the narrowing of long names.
 */
#include "game/menus/party_screen.h"

#include <gtest/gtest.h>

#include "game/menus/menus_fixture.h"
#include "game/menus/screen_parts.h"
#include "game/menus/status_panel.h"
#include "game/state/player_data.h"
#include "runtime/render/label.h"
#include "runtime/render/rich_text_label.h"
#include "support/game_font.h"

namespace game::test {

// A hub run whose box holds `units` units, the first `placed` of them in slots 1, 2, 3.
class PartyScreenTest : public MenusTest {
 protected:
  // These tests run with test_mode off. TearDown turns it on again before the base fixture does
  // its own clean-up.
  void SetUp() override { globals.test_mode = false; }
  void TearDown() override {
    globals.test_mode = true;
    MenusTest::TearDown();
  }

  // `placed` must not exceed `units`, as each slot is filled from the box entry of the same index.
  // At least one unit is needed, because the pause menu does not open the party screen on an empty
  // box.
  void open_run(int units, int placed) {
    open_scene(run_scene());
    const char* species[] = {"verdik", "kindlet", "brinnow", "ohmlet", "fernox", "tufkin"};
    // Six species repeat in turn, so the seventh unit is a verdik again. Tests tell units apart by
    // handle and not by species.
    for (int i = 0; i < units; ++i)
      run->player_box->push_back(globals.generate_vesling(species[i % 6], 3));
    // Box and party hold the same unit, not two alike, which is what lets tests compare slot(n)
    // with box(i).
    for (int i = 0; i < placed; ++i) (*run->player_party)[i] = (*run->player_box)[i];
    party = menus->party_screen();
    menus->show_menu();
    run_for(0.1);
    // The pause menu opens on its Party entry, so Accept needs no cursor move first.
    tap(rt::Action::Accept);
    run_for(0.6);
    ASSERT_EQ(menus->state, UiState::party);
  }
  void press_times(rt::Action action, int times) {
    for (int i = 0; i < times; ++i) tap(action);
  }
  // Slots count from 1 and box rows from 0: slot(2) is party entry 1, and after open_run() it
  // equals box(1).
  Unit slot(int n) const { return (*run->player_party)[n - 1]; }
  Unit box(int i) const { return (*run->player_box)[i]; }

  PartyScreen* party = nullptr;
};

namespace {

TEST_F(PartyScreenTest, AFourthUnitIsRefusedOnAnEmptySlotAndSwappedOntoAnOccupiedOne) {
  open_run(4, 3);
  // Three taps reach row 3, the fourth unit, which is the one left out of the formation.
  press_times(rt::Action::down, 3);
  tap(rt::Action::Accept);
  run_for(0.05);
  ASSERT_EQ(menus->state, UiState::formation);
  EXPECT_TRUE(party->vel_pickedup());
  // The formation cursor starts on slot 5, which is empty here because only slots 1 to 3 were
  // filled.
  EXPECT_EQ(party->formation_index(), 5);
  // Slot 5 is empty and three stand already.
  tap(rt::Action::Accept);
  EXPECT_EQ(last_sound(), kBuzzerSound);
  EXPECT_TRUE(party->vel_pickedup());
  EXPECT_EQ(slot(5), nullptr);
  EXPECT_EQ(party->party_index(), 3);
  // Onto slot 2: the fourth goes in, the unit of slot 2 is held now.
  tap(rt::Action::left);
  EXPECT_EQ(party->formation_index(), 2);
  tap(rt::Action::Accept);
  // The slots go from box 0, 1, 2 to box 0, 3, 2. A swap keeps the count at three, which is why it
  // is allowed where the empty slot was refused.
  EXPECT_EQ(slot(2), box(3));
  EXPECT_TRUE(party->vel_pickedup());
  // The list cursor follows the held unit, now box(1), and so does the status panel.
  EXPECT_EQ(party->party_index(), 1);
  EXPECT_EQ(menus->status_panel()->shown(), box(1));
  // Dropped with Cancel, it stays out of the formation and its name turns white.
  tap(rt::Action::Cancel);
  EXPECT_FALSE(party->vel_pickedup());
  run_for(0.05);
  EXPECT_EQ(std::count(run->player_party->begin(), run->player_party->end(), box(1)), 0);
  EXPECT_EQ(party->party_list()->child(1)->find_as<rt::Label>("Label")->color,
            rt::Color::hex("#ffffff"));
  // Grey marks a unit that stands in the formation: box(3) took the slot, so its name is grey.
  EXPECT_EQ(party->party_list()->child(3)->find_as<rt::Label>("Label")->color,
            rt::Color::hex("#666666"));
}

TEST_F(PartyScreenTest, AUnitPickedFromASlotMovesToTheSlotItIsPlacedIn) {
  open_run(2, 2);
  tap(rt::Action::left);
  run_for(0.05);
  ASSERT_EQ(menus->state, UiState::formation);
  press_times(rt::Action::left, 1);  // slot 5 -> slot 2
  tap(rt::Action::Accept);
  EXPECT_TRUE(party->vel_pickedup());
  // Picking up empties the slot at once; until it is placed, the unit stands in no slot.
  EXPECT_EQ(slot(2), nullptr);
  tap(rt::Action::right);  // slot 2 -> slot 5
  tap(rt::Action::Accept);
  EXPECT_EQ(slot(5), box(1));
  EXPECT_EQ(slot(2), nullptr);
  EXPECT_FALSE(party->vel_pickedup());
  // Info on an empty cell does nothing.
  tap(rt::Action::left);
  tap(rt::Action::Info);
  EXPECT_EQ(menus->state, UiState::formation);
  // Right from the back row hands the input back to the list.
  tap(rt::Action::right);
  // The Right before this one only went from slot 2 to slot 5; this one leaves the grid.
  tap(rt::Action::right);
  EXPECT_EQ(menus->state, UiState::party);
}

// One unit gives the shortest ring: row 0, option 0, option 1, then row 0 again. Up runs it
// backwards, so the first Up lands on option 1.
TEST_F(PartyScreenTest, TheRowsAndTheTwoOptionsFormOneRing) {
  open_run(1, 1);
  tap(rt::Action::down);
  run_for(0.05);
  EXPECT_EQ(menus->state, UiState::battle_options);
  EXPECT_EQ(party->battle_options_index(), 0);
  tap(rt::Action::down);
  EXPECT_EQ(party->battle_options_index(), 1);
  tap(rt::Action::down);
  EXPECT_EQ(menus->state, UiState::party);
  tap(rt::Action::up);
  run_for(0.05);
  EXPECT_EQ(party->battle_options_index(), 1);
  tap(rt::Action::up);
  // Reading the flag first lets the test hold whichever way auto battle was set.
  const bool before = globals.auto_battle;
  tap(rt::Action::Accept);
  EXPECT_EQ(globals.auto_battle, !before);
  EXPECT_EQ(party->party_menu()->find_as<rt::RichTextLabel>("Options/AutoBattle")->text,
            before ? PartyScreen::auto_battle_off : PartyScreen::auto_battle_on);
}

TEST_F(PartyScreenTest, ALongBoxScrollsAndTheCursorNeverPassesItsEnd) {
  open_run(13, 0);
  press_times(rt::Action::down, 12);
  EXPECT_EQ(party->party_index(), 12);
  // Row 12 with a scroll of 3 fits a view of ten rows, 3 to 12, so row 0 must be hidden and row 12
  // shown.
  EXPECT_EQ(party->scroll(), 3);
  EXPECT_FALSE(static_cast<rt::Node2D*>(party->party_list()->child(0))->is_visible());
  EXPECT_TRUE(static_cast<rt::Node2D*>(party->party_list()->child(12))->is_visible());
  EXPECT_EQ(menus->status_panel()->shown(), box(12));
  tap(rt::Action::down);
  run_for(0.05);
  EXPECT_EQ(menus->state, UiState::battle_options);
  // Up from Auto Battle lands on the last row again.
  tap(rt::Action::up);
  EXPECT_EQ(menus->state, UiState::party);
  EXPECT_EQ(party->party_index(), 12);
}

TEST_F(PartyScreenTest, TheMoveSetUpSwitchesOptionsAndMoveSlotsOfTheUnitUnderTheCursor) {
  open_run(2, 1);
  tap(rt::Action::down);
  tap(rt::Action::Info);
  run_for(0.05);
  ASSERT_EQ(menus->state, UiState::status);
  const Unit unit = box(1);
  EXPECT_EQ(party->displayed_unit(), unit);
  // Info switches move box 0 off; Accept switches it back on at the first option.
  unit->slot1_selected = 1;
  tap(rt::Action::Info);
  // For this box 0 and 1 are the two options and 2 is off, so Info goes from 1 to 2 and Accept
  // from 2 to 0.
  EXPECT_EQ(unit->slot1_selected, 2);
  run_for(0.25);
  tap(rt::Action::Accept);
  EXPECT_EQ(unit->slot1_selected, 0);
  run_for(0.25);
  // The ability box switches between its two, and cannot be switched off.
  tap(rt::Action::down);
  tap(rt::Action::Accept);
  EXPECT_EQ(unit->slot2_selected, 1);
  run_for(0.25);
  tap(rt::Action::Info);
  // Info leaves the ability at 1, where the move box above went to 2.
  EXPECT_EQ(unit->slot2_selected, 1);
  EXPECT_EQ(menus->state, UiState::status);
  tap(rt::Action::up);
  tap(rt::Action::up);
  // Down had moved to box 1, so the first Up returns to 0 and the second wraps to the last box, 2.
  EXPECT_EQ(menus->status_panel()->status_move_index(), 2);
  tap(rt::Action::Cancel);
  run_for(0.25);
  EXPECT_EQ(menus->state, UiState::party);
  // Leaving the set-up puts the box cursor back to 0.
  EXPECT_EQ(menus->status_panel()->status_move_index(), 0);
}

TEST_F(PartyScreenTest, ThePanelShowsPointsInRowsOfFiveAndScalesLongNames) {
  open_run(1, 0);
  const Unit unit = box(0);
  // The bonus is worked out from the species' own value, so the total is 7 whatever the catalogue
  // says: a full row of five and a second of two. The PP bonus cancels the species' value, giving
  // 0 and an empty row.
  unit->bonus_ap = 7 - unit->rix.ap;
  unit->bonus_pp = -unit->rix.pp;
  menus->update_status(unit);
  StatusPanel* panel = menus->status_panel();
  EXPECT_EQ(panel->find("Points/AP1")->child_count(), 5u);
  EXPECT_EQ(panel->find("Points/AP2")->child_count(), 2u);
  EXPECT_EQ(panel->find("Points/PP1")->child_count(), 0u);
  menus->update_status(nullptr);
  // A null unit does not clear the panel; it keeps the last one shown.
  EXPECT_EQ(panel->shown(), unit);
  // Each character over the limit takes off one step: 20 against 15 gives 1 - 5 * 0.06 = 0.7, and
  // below, 14 against 10 gives 1 - 4 * 0.04 = 0.84.
  EXPECT_EQ(name_scale(std::string(20, 'a'), 15, 0.06), 0.7);
  EXPECT_NEAR(name_scale(std::string(14, 'a'), 10, 0.04), 0.84, 1e-9);
}

// Every species' shown name, narrowed as the row narrows it, ends before the level beside it.
TEST_F(PartyScreenTest, EverySpeciesNameFitsItsRowBeforeTheLevel) {
  GameFont font;
  if (!font.available()) GTEST_SKIP() << "no font";
  open_run(1, 0);
  const rt::Node* row = party->party_list()->child(0);
  const auto* name = row->find_as<rt::Label>("Label");
  // Both labels are found in the same row, so the difference of their x positions is the width
  // left for the name.
  const double room = row->find_as<rt::Label>("Level")->position.x - name->position.x;
  for (const std::string& key : game.vslg.keys()) {
    const std::string& shown = game.vslg.rix(key).name;
    // The limit 10 and step 0.04 must match those the row uses, or the test measures a width that
    // is not drawn.
    const double width = font.width(shown, name->font_size) * name_scale(shown, 10, 0.04);
    EXPECT_LE(width, room) << shown;
  }
}

}  // namespace
}  // namespace game::test
