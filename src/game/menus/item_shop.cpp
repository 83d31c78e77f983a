/*
 * Sells a fixed stock of items for the run's money, with the item bag sliding in beside it.
 * setup_item_shop builds the rows in stock order, so a row number, item_shop_index_ and an index
 * into stock mean the same item. show_item_shop refreshes the prices and the bag, locks the state
 * while the panels move and then sets item_shop; hide_item_shop slides both out and ends in off.
 * In between, item_shop_input handles one poll at a time: moving, buying, leaving or, in the
 * streak, passing the input to the bag.
 */
#include "game/menus/item_shop.h"

#include "game/game.h"
#include "game/menus/item_bag.h"
#include "game/menus/menus_node.h"
#include "game/menus/party_screen.h"
#include "game/menus/screen_parts.h"
#include "game/state/player_data.h"
#include "runtime/anim/tween.h"
#include "runtime/core/wait.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/sprite.h"

namespace game {

namespace {

constexpr double kShownX = 380;
// In the streak the shop and the bag stand further left, beside the battle's panels.
constexpr double kStreakShift = 180;
// The back is 6 * 56 + 160 = 496 high and starts 20 above the node, so at -520 it ends at -44,
// wholly above the screen.
constexpr double kHiddenY = -520;
constexpr double kShownY = 96;
constexpr double kRowHeight = 56;
const rt::Color kAffordable = rt::Color::hex("#eeca52");
const rt::Color kUnaffordable = rt::Color::hex("#e64039");

}  // namespace

ItemShop::ItemShop() : rt::Node2D("ItemShop") {
  position = {kShownX, kHiddenY};
  auto* back = make_child<rt::ColorRect>("Back");
  back->position = {-20, -20};
  back->size = {440, 6 * kRowHeight + 160};
  back->color = rt::Color::hex("#181c28f0");
  rows_ = make_child<rt::Node2D>("Rows");
  selector_ = make_child<rt::ColorRect>("Selector");
  static_cast<rt::ColorRect*>(selector_)->size = {14, 14};
  info_ = make_child<rt::Node2D>("Info");
  info_->position = {0, 6 * kRowHeight + 20};
  auto* label = info_->make_child<rt::Label>("Label");
  label->font_size = 20;
  label->outline_size = 3;
  label->autowrap = true;
  label->size = {400, 100};
}

MenusNode& ItemShop::menus() const {
  return *static_cast<MenusNode*>(parent());
}

// Null for an index outside the rows. The sign is tested first, because a negative index would
// turn into a huge one in the cast.
rt::Node2D* ItemShop::row(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < rows_->child_count()
             ? static_cast<rt::Node2D*>(rows_->child(static_cast<std::size_t>(index)))
             : nullptr;
}

// Adds rows without clearing old ones, and update_item_prices looks up stock by row number, so
// there must never be more rows than stock entries: run it once.
void ItemShop::setup_item_shop() {
  const Game& game = Game::of(*this);
  // Test mode leaves the shop without rows; update_item_shop_selector returns early in that case
  // and the price loop has nothing to visit.
  if (game.globals.test_mode) return;
  for (std::size_t i = 0; i < stock.size(); ++i) {
    const ItemRecord& record = game.item.at(stock[i]);
    auto* entry = rows_->make_child<rt::Node2D>(stock[i]);
    entry->position = {28, static_cast<double>(i) * kRowHeight};
    auto* sprite = entry->make_child<rt::Sprite>("Sprite", ItemBag::item_sheet);
    sprite->hframes = 8;
    sprite->vframes = 2;
    sprite->frame = record.sprite;
    sprite->position = {16, 18};
    auto* name = entry->make_child<rt::Label>("Label", record.name);
    name->font_size = 22;
    name->outline_size = 3;
    name->position = {44, 4};
    auto* price = entry->make_child<rt::Label>("Price", "$" + std::to_string(record.cost));
    price->font_size = 22;
    price->outline_size = 3;
    price->position = {300, 4};
  }
}

void ItemShop::update_item_prices() {
  const Game& game = Game::of(*this);
  const PlayerData* run = game.globals.player_data.get();
  // Without a run the money counts as 0, so whatever has a cost is shown in the refusing colour.
  const int money = run ? run->money() : 0;
  for (std::size_t i = 0; i < rows_->child_count(); ++i) {
    auto* price = rows_->child(i)->find_as<rt::Label>("Price");
    // A price equal to the money still counts as affordable, the same limit buy_item applies.
    price->color = game.item.at(stock[i]).cost <= money ? kAffordable : kUnaffordable;
  }
}

void ItemShop::update_item_shop_selector() {
  if (rows_->child_count() == 0) return;
  selector_->position = {6, item_shop_index_ * kRowHeight + 14};
  info_->find_as<rt::Label>("Label")->text = Game::of(*this).item.at(stock[item_shop_index_]).desc;
}

void ItemShop::slide(bool in) {
  const bool streak = Game::of(*this).globals.sv_mode;
  // In the streak the shop stands at 380 - 180 = 200 and the bag at 200 + 480 = 680; otherwise
  // they stand at 380 and 860.
  const double x = kShownX - (streak ? kStreakShift : 0);
  auto tween = rt::create_tween(this);
  tween->tween_position(this, {x, in ? kShownY : kHiddenY}, 0.2);
  ItemBag* bag = menus().item_bag();
  // The bag has a tween of its own because it comes from the side, from x 1600, while the shop
  // drops from above. Both take 0.2 s and arrive together.
  auto beside = rt::create_tween(bag);
  beside->tween_position(bag, {in ? x + 480 : 1600, kShownY}, 0.2);
}

rt::Task<> ItemShop::show_item_shop() {
  rt::Ref<ItemShop> self(this);
  MenusNode& m = menus();
  const Globals& globals = Game::of(*this).globals;
  update_item_prices();
  update_item_shop_selector();
  m.state = UiState::locked;
  ItemBag* bag = m.item_bag();
  // Comes before setup_items, which applies the stored wish: the shop has the input first, so only
  // its own cursor may show.
  bag->set_cursor_shown(false);
  bag->setup_items();
  bag->update_item_selector();
  selector_->show();
  // Outside the streak the walker is held while the shop is open; hide_item_shop frees it again.
  if (!globals.sv_mode) set_walker_free(globals, false);
  // The streak's list comes down beside the bag, where a unit is chosen for an item; its
  // cursor waits until then.
  if (globals.sv_mode) {
    m.party_screen()->slide_in_beside(0.2);
    m.party_screen()->list_selector()->hide();
  }
  slide(true);
  co_await rt::wait(0.2);
  if (self) self->menus().state = UiState::item_shop;
}

rt::Task<> ItemShop::hide_item_shop() {
  rt::Ref<ItemShop> self(this);
  MenusNode& m = menus();
  const Globals& globals = Game::of(*this).globals;
  m.state = UiState::locked;
  slide(false);
  // Half of the 0.2 s slide, so the state is already off while the panels are still on their way
  // out.
  co_await rt::wait(0.1);
  if (!self) co_return;
  MenusNode& after = self->menus();
  if (globals.sv_mode) {
    after.party_screen()->list_selector()->show();
  } else {
    set_walker_free(globals, true);
  }
  after.state = UiState::off;
}

// For the way back from the bag: the lock gives the press that left the bag time to pass before
// the shop reads input.
rt::Task<> ItemShop::take_input_after(double seconds) {
  rt::Ref<ItemShop> self(this);
  menus().state = UiState::locked;
  co_await rt::wait(seconds);
  if (self) self->menus().state = UiState::item_shop;
}

void ItemShop::item_shop_input() {
  MenusNode& m = menus();
  const int rows = static_cast<int>(stock.size());
  // The first match returns, so one poll does one thing, and Accept wins over Cancel and the
  // arrows.
  if (m.just_pressed(rt::Action::Accept)) return buy_item();
  if (m.just_pressed(rt::Action::Cancel)) {
    m.play_cancel_SE();
    rt::start(this, hide_item_shop());
    return;
  }
  if (m.just_pressed(rt::Action::up) || m.just_pressed(rt::Action::down)) {
    m.play_cursor_SE();
    const int by = m.just_pressed(rt::Action::up) ? -1 : 1;
    // Adding rows keeps the step up from row 0 from going negative; it lands on the last row, and
    // the step down from there lands on row 0.
    item_shop_index_ = (item_shop_index_ + by + rows) % rows;
    return update_item_shop_selector();
  }
  // An empty bag has nothing to point at, so the input stays here until something is bought.
  ItemBag* bag = m.item_bag();
  if (m.just_pressed(rt::Action::right) && Game::of(*this).globals.sv_mode &&
      !bag->entry_keys().empty()) {
    bag->set_cursor_shown(true);
    selector_->hide();
    rt::start(&m, m.take_items_after(0.01));
  }
}

void ItemShop::buy_item() {
  MenusNode& m = menus();
  const Game& game = Game::of(*this);
  PlayerData* run = game.globals.player_data.get();
  const std::string key = stock[item_shop_index_];
  const int price = game.item.at(key).cost;
  // Tested before anything changes, so a refused purchase leaves both the bag and the money
  // untouched.
  if (!run || run->money() < price) {
    m.play_buzzer_SE();
    rt::start(this, refuse(item_shop_index_));
    return;
  }
  m.play_buy_SE();
  // A key not yet in the bag counts as 0, so the first purchase stores 1.
  run->item_bag.set(key, run->item_bag.get(key, 0) + 1);
  run->set_money(run->money() - price);
  // The new count, or a whole new row, shows at once. The bag's cursor stays hidden meanwhile,
  // since setup_items keeps the stored wish.
  m.item_bag()->setup_items();
  m.item_bag()->update_item_selector();
  // Has to follow set_money: the colours compare each price with what is left after the purchase.
  update_item_prices();
}

// Takes the row by value, so the shaken price is the refused one. Input is locked for 0.2 s and
// then returns to the shop.
rt::Task<> ItemShop::refuse(int index) {
  rt::Ref<ItemShop> self(this);
  menus().state = UiState::locked;
  shake_refused(row(index)->find_as<rt::Label>("Price"), kUnaffordable, 0.4);
  co_await rt::wait(0.2);
  if (self) self->menus().state = UiState::item_shop;
}

}  // namespace game
