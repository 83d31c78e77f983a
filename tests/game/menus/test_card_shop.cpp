/*
 * Plays the card shop by tapping actions: buying cards and boosters, selling units, closing the
 * shop and moving through the sell list. FakeStreak registers itself as the current battle, so
 * booster pulls, field removals and the shop's close reach it and are recorded for the tests to
 * read. The box and the formation belong to the globals and outlast a scene, so the fixture fills
 * them for each test and empties them afterwards. Opening and closing take several frames, so the
 * tests wait for the menus' state before they go on.
 */
#include "game/menus/card_shop.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/menus/menus_fixture.h"
#include "game/menus/party_screen.h"
#include "game/menus/shop_card.h"
#include "game/menus/status_panel.h"
#include "game/state/player_data.h"
#include "game/state/shop_interface.h"
#include "runtime/render/label.h"
#include "runtime/render/screen.h"

namespace game::test {
namespace {

inline constexpr const char* kBuySound = "Files/SoundEffects/buy.wav";

// The streak between battles: it hands out booster units of a set cost and notes which field
// units the shop takes away.
class FakeStreak : public BattleInterface, public StreakInterface {
 public:
  FakeStreak() : BattleInterface("Battle") {}
  // The shop finds its battle through the globals, so this node has to be in the scene when the
  // scene becomes ready.
  void ready() override { Game::of(*this).globals.battle = this; }
  void remove_field_unit(std::int64_t id) override { removed.push_back(id); }
  Unit sv_booster_pull(int booster_index) override {
    pulled.push_back(booster_index);
    Unit unit = Game::of(*this).globals.generate_vesling("verdik", 2);
    // Replaces the generated cost, which lets a test choose the amount the shop's discount starts
    // from.
    unit->cost = booster_cost;
    return unit;
  }
  // The call is counted before the wait, so hides already reads 1 while the shop is still closing.
  rt::Task<> sv_hide_shop() override {
    ++hides;
    co_await Game::of(*this).globals.ui->hide_card_shop();
  }
  rt::Task<> sv_get_bp(int) override { co_return; }

  int booster_cost = 100;
  int hides = 0;
  std::vector<int> pulled;
  std::vector<std::int64_t> removed;
};

class CardShopTest : public MenusTest {
 protected:
  // Streak mode is on and the fake battle is in the scene before the menus start up. The run is
  // then given the globals' own box and formation, so purchases and sales can be checked through
  // the globals. All six cards cost 50, which makes 50 just enough money and 49 one short. The box
  // starts with two units, because the shop will not sell the last one.
  void SetUp() override {
    globals.sv_mode = true;
    auto scene = run_scene("BattleSelvane");
    streak = scene->make_child<FakeStreak>();
    open_scene(std::move(scene));
    run->player_box = globals.sv_box;
    run->player_party = globals.sv_party;
    for (const char* species : {"kindlet", "brinnow", "fernox", "tufkin", "ohmlet", "brakk"}) {
      Unit unit = globals.generate_vesling(species, 3);
      unit->cost = 50;
      menus->sv_shop_stock.push_back(unit);
    }
    add_to_box(2);
  }
  // These values live in the globals, not in the scene, so they would carry over into the next
  // test. Test mode is restored here because run_scene turned it off.
  void TearDown() override {
    globals.test_mode = true;
    globals.sv_mode = false;
    globals.sv_box->clear();
    globals.sv_party->fill(nullptr);
    MenusTest::TearDown();
  }

  void add_to_box(int count) {
    for (int i = 0; i < count; ++i)
      globals.sv_box->push_back(globals.generate_vesling("sedgel", 2));
  }
  void open_shop() {
    menus->setup_shop();
    run_for(0.1);
    rt::start(menus, menus->show_card_shop());
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(run_until([this] { return menus->state == UiState::card_shop; }));
  }
  CardShop& shop() const { return *menus->card_shop(); }

  FakeStreak* streak = nullptr;
};

TEST_F(CardShopTest, ACardBoughtWithExactlyItsPriceLeavesNoMoneyAndIsSold) {
  run->set_money(50);
  open_shop();
  ShopCard* card = shop().card(0);
  EXPECT_EQ(card->price()->color, rt::Color::hex("#eeca52"));
  tap(rt::Action::Accept);
  EXPECT_EQ(last_sound(), kBuySound);
  EXPECT_EQ(run->money(), 0);
  ASSERT_EQ(globals.sv_box->size(), 3u);
  // The box receives the stock's own unit, not a new one of the same kind.
  EXPECT_EQ(globals.sv_box->back(), menus->sv_shop_stock[0]);
  EXPECT_TRUE(card->disabled);
  EXPECT_EQ(card->price()->text, "$--");
  // A sold card refuses a second purchase.
  run->set_money(500);
  // With 500 in hand the refusal can only come from the card being sold, not from a lack of money.
  tap(rt::Action::Accept);
  EXPECT_EQ(last_sound(), kBuzzerSound);
  EXPECT_EQ(run->money(), 500);
}

TEST_F(CardShopTest, AnUnaffordableCardShakesItsPriceAndSpendsNothing) {
  run->set_money(49);
  open_shop();
  tap(rt::Action::right);
  ShopCard* card = shop().card(1);
  const double x = card->price()->position.x;
  EXPECT_EQ(card->price()->color, rt::Color::hex("#e64039"));
  // Pressed and released by hand around a single step, so the checks see the very first frame of
  // the refusal: input locked and the price in a stronger red than its resting #e64039.
  input.press(rt::Action::Accept);
  tree.step();
  input.release(rt::Action::Accept);
  EXPECT_EQ(last_sound(), kBuzzerSound);
  EXPECT_EQ(menus->state, UiState::locked);
  EXPECT_EQ(card->price()->color, rt::Color::hex("#e60000"));
  // The shake is sampled in stages: the price is off to the right after 0.05 seconds, input is
  // back after about 0.25, and position and colour are back at rest after about 0.75.
  run_for(0.05);
  EXPECT_GT(card->price()->position.x, x);
  run_for(0.2);
  EXPECT_EQ(menus->state, UiState::card_shop);
  run_for(0.5);
  EXPECT_DOUBLE_EQ(card->price()->position.x, x);
  EXPECT_EQ(card->price()->color, rt::Color::hex("#e64039"));
  EXPECT_EQ(run->money(), 49);
  EXPECT_EQ(globals.sv_box->size(), 2u);
}

TEST_F(CardShopTest, ABoostersUnitCosts80LessButNeverBelow10) {
  struct Case {
    int pulled_cost, cost, sells_for;
  };
  open_shop();
  tap(rt::Action::down);
  for (int i = 0; i < 3; ++i) tap(rt::Action::right);
  // The cost is the pulled cost less 80, with a floor of 10, and a sale pays half of that rounded
  // down. So 131 gives 51 and sells for 25, while 85 would give 5 and 60 would give -20, and both
  // end at 10 and sell for 5.
  for (const Case& c : {Case{85, 10, 5}, Case{131, 51, 25}, Case{60, 10, 5}}) {
    SCOPED_TRACE(c.pulled_cost);
    streak->booster_cost = c.pulled_cost;
    // Starting at 40 and ending at 0 shows that this booster's price does not depend on the unit
    // inside it.
    run->set_money(40);
    const std::size_t before = globals.sv_box->size();
    tap(rt::Action::Accept);
    EXPECT_EQ(last_sound(), kBuySound);
    EXPECT_EQ(run->money(), 0);
    EXPECT_EQ(streak->pulled.back(), 3);
    // The money goes at once but the unit arrives later, so the box is polled. The box also keeps
    // growing from round to round, hence the comparison with its size before the purchase.
    ASSERT_TRUE(run_until([&] { return globals.sv_box->size() == before + 1; }));
    EXPECT_EQ(globals.sv_box->back()->cost, c.cost);
    EXPECT_EQ(CardShop::sale_price(*globals.sv_box->back()), c.sells_for);
    // The next round's Accept counts only once the shop is taking input again.
    ASSERT_TRUE(run_until([this] { return menus->state == UiState::card_shop; }));
  }
}

TEST_F(CardShopTest, AFullBoxRefusesCardsSilentlyAndBoostersWithTheBuzzer) {
  // The fixture already put two units in, so this fills the box exactly to its limit.
  add_to_box(CardShop::kBoxLimit - 2);
  run->set_money(500);
  open_shop();
  // Leaves a known sound in the player. A silent refusal keeps it there, while a purchase or a
  // buzzer would replace it.
  menus->play_cursor_SE();
  tap(rt::Action::Accept);
  EXPECT_EQ(last_sound(), kCursorSound);
  EXPECT_EQ(run->money(), 500);
  tap(rt::Action::down);
  tap(rt::Action::Accept);
  EXPECT_EQ(last_sound(), kBuzzerSound);
  EXPECT_EQ(run->money(), 500);
  EXPECT_TRUE(streak->pulled.empty());
}

TEST_F(CardShopTest, SellingPaysHalfTheCostRoundedDownAndNeverTheLastUnit) {
  (*globals.sv_box)[1]->cost = 31;
  (*globals.sv_party)[4] = (*globals.sv_box)[1];
  run->set_money(0);
  open_shop();
  tap(rt::Action::up);
  EXPECT_EQ(shop().card_shop_line(), CardShop::sell_line);
  tap(rt::Action::Accept);
  run_for(0.05);
  ASSERT_EQ(menus->state, UiState::selling);
  tap(rt::Action::down);
  EXPECT_EQ(shop().sale_value()->text, "$15");
  // Taken before the sale, because index 1 is gone from the box afterwards.
  const Unit sold = (*globals.sv_box)[1];
  tap(rt::Action::Accept);
  EXPECT_EQ(last_sound(), kBuySound);
  EXPECT_EQ(run->money(), 15);
  ASSERT_EQ(globals.sv_box->size(), 1u);
  EXPECT_EQ(std::count(globals.sv_box->begin(), globals.sv_box->end(), sold), 0);
  // It stood in the formation: off the field and out of the party.
  EXPECT_EQ((*globals.sv_party)[4], nullptr);
  ASSERT_EQ(streak->removed.size(), 1u);
  EXPECT_EQ(streak->removed[0], sold->id);
  // The cursor was on index 1 of two units; with one left it has to fall back to 0.
  EXPECT_EQ(shop().sell_index(), 0);
  tap(rt::Action::Accept);
  EXPECT_EQ(last_sound(), kBuzzerSound);
  EXPECT_EQ(globals.sv_box->size(), 1u);
  EXPECT_EQ(run->money(), 15);
  tap(rt::Action::Cancel);
  EXPECT_EQ(menus->state, UiState::card_shop);
  // In the streak the shop's Cancel is the streak's own close.
  tap(rt::Action::Cancel);
  EXPECT_EQ(streak->hides, 1);
  ASSERT_TRUE(run_until([this] { return menus->state == UiState::off; }));
}

TEST_F(CardShopTest, ClosingTheStreaksShopShowsTheListsUnitAgainInsteadOfTheLastCard) {
  // Index 1 is chosen before the shop opens. Browsing the cards changes what the status panel
  // shows, and closing has to bring back the unit at that index.
  menus->set_party_index(1);
  const Unit listed = (*globals.sv_box)[1];
  open_shop();
  tap(rt::Action::right);
  EXPECT_EQ(menus->status_panel()->shown(), menus->sv_shop_stock[1]);
  tap(rt::Action::Cancel);
  ASSERT_TRUE(run_until([this] { return menus->state == UiState::off; }));
  EXPECT_EQ(menus->status_panel()->shown(), listed);
}

TEST_F(CardShopTest, SellingFromAFullBoxKeepsTheCursorAndItsPriceOnScreenBesideTheRow) {
  add_to_box(6);
  open_shop();
  tap(rt::Action::up);
  tap(rt::Action::Accept);
  run_for(0.05);
  ASSERT_EQ(menus->state, UiState::selling);
  PartyScreen* party = menus->party_screen();
  const int rows = static_cast<int>(globals.sv_box->size());
  // The box holds eight units and the loop makes nine checks, so the last one comes after a tap
  // down from the bottom row.
  for (int step = 0; step <= rows; ++step) {
    SCOPED_TRACE(step);
    run_for(0.02);
    int shown = 0;
    for (std::size_t i = 0; i < party->party_list()->child_count(); ++i) {
      const auto* row = party->party_list()->child(i)->as_node2d();
      if (!row->is_visible()) continue;
      ++shown;
      // A point 56 below the row's origin must still be on the screen, so a visible row may not
      // hang over the lower edge.
      EXPECT_LE(row->global_transform().apply({0, 56}).y, rt::screen_height);
    }
    EXPECT_EQ(shown, 4);
    const rt::Vec2 cursor = party->list_selector()->global_position();
    EXPECT_LT(cursor.y, rt::screen_height);
    // The price stands right of the list, level with the unit it is for.
    const rt::Vec2 price = shop().sale_value()->global_position();
    EXPECT_GT(price.x, cursor.x + 200);
    EXPECT_NEAR(price.y, cursor.y, 12);
    tap(rt::Action::down);
  }
}

}  // namespace
}  // namespace game::test
