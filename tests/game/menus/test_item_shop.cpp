/*
 * Buys items in the shop and uses them from the bag beside it, with right leading from shop to bag
 * and left leading back. The shop runs as a task on the menus node, so open_shop() starts it and
 * then lets time pass until the state is item_shop. Money, bag counts and the unit box are shared
 * between test and menus, so a test sets them up directly and reads the outcome from the same
 * objects.
 */
#include "game/menus/item_shop.h"

#include <gtest/gtest.h>

#include "game/menus/item_bag.h"
#include "game/menus/menus_fixture.h"
#include "game/state/player_data.h"
#include "runtime/render/label.h"

namespace game::test {
namespace {

// The Battle Selvane between battles: the item shop with the live bag beside it.
class ItemShopTest : public MenusTest {
 protected:
  // The run's box and party are pointed at the ones in globals, so a unit pushed into sv_box by a
  // test is what the menus offer.
  void SetUp() override {
    globals.sv_mode = true;
    open_scene(run_scene("BattleSelvane"));
    run->player_box = globals.sv_box;
    run->player_party = globals.sv_party;
  }
  // The mode flags are put back and the shared box emptied before the base fixture tears down, so
  // no unit is left in it.
  void TearDown() override {
    globals.test_mode = true;
    globals.sv_mode = false;
    globals.sv_box->clear();
    MenusTest::TearDown();
  }
  void open_shop() {
    rt::start(menus, menus->show_item_shop());
    ASSERT_TRUE(run_until([this] { return menus->state == UiState::item_shop; }));
  }
  // The key must be in the stock: the loop ends only when the selector stands on it.
  void select_row(const std::string& key) {
    while (ItemShop::stock[menus->item_shop()->item_shop_index()] != key) tap(rt::Action::down);
  }
  rt::Label* price(int row) const {
    return menus->item_shop()->row(row)->find_as<rt::Label>("Price");
  }
};

TEST_F(ItemShopTest, AStatItemsPriceBuysItAndRefusesTheDearerOnes) {
  // Exactly the price of one item, which tests the limit itself: a cost equal to the money is
  // still affordable.
  const int money = game.item.at("hp_up").cost;
  ASSERT_LT(money, game.item.at("rare_candy").cost);
  run->set_money(money);
  open_shop();
  for (std::size_t row = 0; row < ItemShop::stock.size(); ++row) {
    SCOPED_TRACE(ItemShop::stock[row]);
    const bool affordable = game.item.at(ItemShop::stock[row]).cost <= money;
    EXPECT_EQ(price(static_cast<int>(row))->color,
              rt::Color::hex(affordable ? "#eeca52" : "#e64039"));
  }
  select_row("rare_candy");
  tap(rt::Action::Accept);
  EXPECT_EQ(last_sound(), kBuzzerSound);
  // A refused buy locks the shop for a moment, so the state is read at once and again after 0.25
  // seconds.
  EXPECT_EQ(menus->state, UiState::locked);
  EXPECT_EQ(run->money(), money);
  run_for(0.25);
  EXPECT_EQ(menus->state, UiState::item_shop);
  select_row("hp_up");
  tap(rt::Action::Accept);
  EXPECT_EQ(run->money(), 0);
  EXPECT_EQ(run->item_bag.get("hp_up", 0), 1);
  // The bag beside the shop lists it with its count at once.
  ItemBag* bag = menus->item_bag();
  ASSERT_EQ(bag->entry_keys(), std::vector<std::string>{"hp_up"});
  EXPECT_EQ(bag->item_list()->child(0)->find_as<rt::Label>("Amount")->text, "x1");
}

TEST_F(ItemShopTest, TwoRareCandiesBoughtAndUsedRaiseAUnitToNineAndEndTheChoice) {
  // Pushed second, so it stands at index 1, and the handle kept here shows its level after each
  // candy: 7, 8, 9.
  const Unit unit = globals.generate_vesling("fuzzlet", 7);
  globals.sv_box->push_back(globals.generate_vesling("sedgel", 2));
  globals.sv_box->push_back(unit);
  run->set_money(2 * game.item.at("rare_candy").cost);
  open_shop();
  // The shop opens on the rare candy, so two presses buy two and spend all the money.
  tap(rt::Action::Accept);
  tap(rt::Action::Accept);
  EXPECT_EQ(run->item_bag.get("rare_candy", 0), 2);
  tap(rt::Action::right);
  run_for(0.05);
  ASSERT_EQ(menus->state, UiState::items);
  tap(rt::Action::Accept);
  run_for(0.15);
  EXPECT_EQ(menus->state, UiState::locked);
  tap(rt::Action::down);
  EXPECT_EQ(menus->party_index(), 1);
  tap(rt::Action::Accept);
  run_for(0.7);
  EXPECT_EQ(unit->lv, 8);
  // The choice has stayed on the same unit, so the second candy needs no step down.
  tap(rt::Action::Accept);
  run_for(0.9);
  EXPECT_EQ(unit->lv, 9);
  EXPECT_EQ(run->item_bag.get("rare_candy", 0), 0);
  // None left: the choice has ended on its own.
  EXPECT_EQ(menus->state, UiState::items);
  EXPECT_TRUE(menus->item_bag()->entry_keys().empty());
  // Cancel in the bag closes the streak's shop with it.
  tap(rt::Action::Cancel);
  ASSERT_TRUE(run_until([this] { return menus->state == UiState::off; }));
}

TEST_F(ItemShopTest, AnItemForAUnitWithAnEmptyBoxIsRefused) {
  run->item_bag.set("hp_up", 1);
  run->set_money(0);
  open_shop();
  tap(rt::Action::right);
  run_for(0.05);
  ASSERT_EQ(menus->state, UiState::items);
  tap(rt::Action::Accept);
  EXPECT_EQ(last_sound(), kBuzzerSound);
  // The wait would let a unit choice open, if one had been started; the state must still be items.
  run_for(0.2);
  EXPECT_EQ(menus->state, UiState::items);
  EXPECT_EQ(run->item_bag.get("hp_up", 0), 1);
  tap(rt::Action::left);
  run_for(0.05);
  EXPECT_EQ(menus->state, UiState::item_shop);
}

}  // namespace
}  // namespace game::test
