/*
 * Plays the item bag by key presses in a hub run and checks the UI state, the item counts and the
 * layout that follow. SetUp puts two units into the player's box, the tests fill run->item_bag,
 * and open_bag() then walks through the pause menu to the bag. Using an item on a unit moves the
 * state from items to locked, and Cancel leads back step by step: locked, items, menu.
 */
#include "game/menus/item_bag.h"

#include <gtest/gtest.h>

#include "game/menus/menus_fixture.h"
#include "game/menus/status_panel.h"
#include "game/state/player_data.h"
#include "runtime/render/color_rect.h"
#include "support/screen_rects.h"

namespace game::test {
namespace {

// A hub run's bag, opened from the pause menu.
class ItemBagTest : public MenusTest {
 protected:
  void SetUp() override {
    open_scene(run_scene());
    for (const char* species : {"sedgel", "fuzzlet"})
      run->player_box->push_back(globals.generate_vesling(species, 4));
  }
  void TearDown() override {
    globals.test_mode = true;
    MenusTest::TearDown();
  }
  // Returns void because ASSERT_TRUE leaves the function it stands in with a plain return. Items
  // are set before the call in each test, so the bag has its entries when it opens.
  void open_bag() {
    menus->show_menu();
    run_for(0.1);
    tap(rt::Action::down);
    tap(rt::Action::Accept);
    ASSERT_TRUE(run_until([this] { return menus->state == UiState::items; }));
  }
  Unit box(int i) const { return (*run->player_box)[i]; }
};

TEST_F(ItemBagTest, AnItemForAUnitIsUsedOnOneUnitAfterAnotherUntilCancel) {
  run->item_bag.set("hp_up", 3);
  open_bag();
  // Taken before the first use, so that each unit's gain is measured against its own start.
  const int health[2] = {box(0)->bonus_health, box(1)->bonus_health};
  tap(rt::Action::Accept);
  run_for(0.3);
  ASSERT_EQ(menus->state, UiState::locked);
  // The status panel of the unit being chosen stands over the dimmed bag.
  EXPECT_GT(menus->status_panel()->effective_z(), menus->item_bag()->effective_z());
  tap(rt::Action::Accept);
  run_for(0.7);
  // The choice is still open after the first use, so one step down reaches the second unit without
  // choosing the item again.
  tap(rt::Action::down);
  tap(rt::Action::Accept);
  run_for(0.7);
  EXPECT_GT(box(0)->bonus_health, health[0]);
  EXPECT_GT(box(1)->bonus_health, health[1]);
  EXPECT_EQ(run->item_bag.get("hp_up", 0), 1);
  // One is left, so the choice goes on until Cancel.
  EXPECT_EQ(menus->state, UiState::locked);
  tap(rt::Action::Cancel);
  run_for(0.3);
  EXPECT_EQ(menus->state, UiState::items);
  tap(rt::Action::Cancel);
  run_for(0.3);
  EXPECT_EQ(menus->state, UiState::menu);
}

TEST_F(ItemBagTest, TheCursorWrapsAndAKeyItemOnlyAnswersWithTheAcceptSound) {
  run->item_bag.set("atk_up", 1);
  run->item_bag.set("cursed_key", 1);
  open_bag();
  ItemBag* bag = menus->item_bag();
  ASSERT_EQ(bag->entry_keys(), (std::vector<std::string>{"atk_up", "cursed_key"}));
  // Up from the first of two entries wraps to index 1; the down further on wraps from there back
  // to 0.
  tap(rt::Action::up);
  EXPECT_EQ(bag->item_index(), 1);
  tap(rt::Action::Accept);
  EXPECT_EQ(last_sound(), kAcceptSound);
  run_for(0.1);
  EXPECT_EQ(menus->state, UiState::items);
  // The key is not used up, and the state has stayed at items: no unit is asked for.
  EXPECT_EQ(run->item_bag.get("cursed_key", 0), 1);
  tap(rt::Action::down);
  EXPECT_EQ(bag->item_index(), 0);
}

TEST_F(ItemBagTest, AnEmptyBagShowsNoCursorAndItsKeysChangeNothing) {
  // A key stored with the count 0 must be treated like one that is absent, so entry_keys() stays
  // empty.
  run->item_bag.set("hp_up", 0);
  open_bag();
  ItemBag* bag = menus->item_bag();
  EXPECT_TRUE(bag->entry_keys().empty());
  EXPECT_FALSE(bag->selector()->is_visible());
  for (rt::Action action : {rt::Action::down, rt::Action::up, rt::Action::Accept}) {
    tap(action);
    EXPECT_EQ(bag->item_index(), 0);
    EXPECT_EQ(menus->state, UiState::items);
  }
  tap(rt::Action::Cancel);
  run_for(0.3);
  // With something in it, the cursor stands on the first entry again.
  run->item_bag.set("hp_up", 1);
  // The pause menu still stands on the bag's entry after Cancel, so Accept alone opens it again.
  tap(rt::Action::Accept);
  ASSERT_TRUE(run_until([this] { return menus->state == UiState::items; }));
  EXPECT_TRUE(bag->selector()->is_visible());
}

TEST_F(ItemBagTest, EveryItemThereIsFitsOnThePanelAboveItsDescription) {
  for (const auto& [key, record] : game.item.dict) run->item_bag.set(key, 1);
  open_bag();
  run_for(0.2);
  ItemBag* bag = menus->item_bag();
  // Makes sure that no item was left out before the loop below measures the rows.
  ASSERT_EQ(bag->entry_keys().size(), game.item.dict.size());
  const rt::Rect2 back = on_screen(*bag->find_as<rt::ColorRect>("Back"));
  const rt::Rect2 info = on_screen(*bag->find_as<rt::ColorRect>("ItemInfo/Box"));
  EXPECT_TRUE(inside_screen(back));
  EXPECT_TRUE(inside_screen(info));
  EXPECT_FALSE(overlap(back, info));
  // A row's icon and name take its top 36 pixels.
  for (std::size_t i = 0; i < bag->item_list()->child_count(); ++i) {
    const double top = bag->item_list()->child(i)->as_node2d()->global_position().y;
    // The bottom edge of the panel is its top plus its height; a row may end exactly on it.
    EXPECT_LE(top + 36, back.position.y + back.size.y) << bag->entry_keys()[i];
  }
}

}  // namespace
}  // namespace game::test
