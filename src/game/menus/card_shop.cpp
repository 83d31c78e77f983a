/*
 * Runs the shop panel: it builds the cards, slides the panel in and out, moves the cursor over
 * three lines, and carries out purchases and sales. setup_shop starts a rebuild and show_card_shop
 * opens the panel, turning the cards over the first time after each rebuild. The menus' state is
 * the shared lock: timed steps set it to `locked`, then to the state whose input should follow.
 * Coroutines hold a Ref to the shop and test it after a wait before they touch members again.
 * Money and the box belong to the run, so each change to them is followed by a refresh of the
 * labels.
 */
#include "game/menus/card_shop.h"

#include <algorithm>

#include "game/game.h"
#include "game/menus/menus_node.h"
#include "game/menus/party_screen.h"
#include "game/menus/screen_parts.h"
#include "game/menus/shop_card.h"
#include "game/state/player_data.h"
#include "game/state/shop_interface.h"
#include "runtime/anim/tween.h"
#include "runtime/core/wait.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/sprite.h"

namespace game {

namespace {

// The two resting heights of the panel. Its backing spans -20 to 580 in the shop's own space, so
// at -600 its lower edge lies at -20, above the origin of the menus.
constexpr double kShownY = 40;
constexpr double kHiddenY = -600;
constexpr double kColumnWidth = 164;
constexpr double kBoosterRowY = 250;
const rt::Color kAffordable = rt::Color::hex("#eeca52");
const rt::Color kUnaffordable = rt::Color::hex("#e64039");
const rt::Color kSoldGrey = rt::Color::hex("#6a757b");
const rt::Color kDimmed = rt::Color::hex("#ffffff82");
const rt::Color kSellDimmed = rt::Color::hex("#ffffffa0");
const rt::Color kOpaque = rt::Color::hex("#ffffff");

// Null when there is no run. money_of then reports 0, and the buying and selling code tests the
// pointer before it spends or pays.
PlayerData* run_of(const Globals& globals) {
  return globals.player_data.get();
}

int money_of(const Globals& globals) {
  const PlayerData* run = run_of(globals);
  return run ? run->money() : 0;
}

}  // namespace

// Makes the parts that last as long as the shop, hidden and at the raised height. The six packs
// are only repainted later, while `Cards` stays empty until build_cards fills it.
CardShop::CardShop() : rt::Node2D("CardShop") {
  position = {60, kHiddenY};
  hide();
  auto* back = make_child<rt::ColorRect>("Back");
  back->position = {-20, -20};
  back->size = {6 * kColumnWidth + 24, 600};
  back->color = rt::Color::hex("#181c28f0");
  cards_ = make_child<rt::Node2D>("Cards");
  auto* row = make_child<rt::Node2D>("Boosters");
  row->position = {0, kBoosterRowY};
  for (int i = 0; i < 6; ++i) {
    boosters_[i] = add_booster_pack(*row, "Booster" + std::to_string(i));
    boosters_[i]->position = {i * kColumnWidth, 0};
  }
  sell_ = make_child<rt::Node2D>("Sell");
  sell_->position = {0, 2 * kBoosterRowY - 20};
  auto* button = sell_->make_child<rt::ColorRect>("Button");
  button->size = {180, 48};
  button->color = rt::Color::hex("#3a4466");
  auto* text = sell_->make_child<rt::Label>("Label", "Sell");
  text->font_size = 28;
  text->outline_size = 3;
  text->position = {60, 8};
  sell_selector_ = sell_->make_child<rt::ColorRect>("Selector");
  static_cast<rt::ColorRect*>(sell_selector_)->size = {188, 4};
  sell_selector_->position = {-4, 52};
  sell_selector_->hide();
  selector_ = make_child<rt::ColorRect>("Selector");
  static_cast<rt::ColorRect*>(selector_)->size = {ShopCard::kWidth + 8, 6};
  sale_value_ = make_child<rt::Label>("SaleValue");
  sale_value_->font_size = 24;
  sale_value_->outline_size = 3;
  sale_value_->hide();
  money_ = make_child<rt::Label>("Money");
  money_->font_size = 28;
  money_->outline_size = 3;
  money_->position = {6 * kColumnWidth - 120, 2 * kBoosterRowY - 12};
}

// The cast is unchecked, so the shop must be a direct child of a MenusNode; a node put between
// them would break every call made through here.
MenusNode& CardShop::menus() const {
  return *static_cast<MenusNode*>(parent());
}

// Null for a column without a card. The cursor covers six columns even when the stock is shorter:
// with four cards, columns 4 and 5 give null, and callers test for it.
ShopCard* CardShop::card(int column) const {
  return column >= 0 && static_cast<std::size_t>(column) < cards_->child_count()
             ? static_cast<ShopCard*>(cards_->child(static_cast<std::size_t>(column)))
             : nullptr;
}

// Returns the list by value. Outside the streak, a `hotel` that is null or does not offer the shop
// interface gives an empty list, and the shop then has no cards.
std::vector<Unit> CardShop::stock() const {
  const Globals& globals = Game::of(*this).globals;
  if (globals.sv_mode) return menus().sv_shop_stock;
  if (const auto* hub = dynamic_cast<const HubShopInterface*>(globals.hotel.get()))
    return hub->card_shop_stock();
  return {};
}

// ---- the rebuild

void CardShop::setup_shop() {
  const Game& game = Game::of(*this);
  // Makes the next show_card_shop play the reveal again for the new cards.
  shop_revealed_ = false;
  clear_children(*cards_);
  // The old cards go at once and the new ones come 0.05 s later, while the packs below are
  // repainted immediately.
  rt::start(this, build_cards_after(0.05));
  for (int i = 0; i < 6; ++i) {
    // A pack's index is also its index in the colour chart, and buy_booster passes the same number
    // to the pull. Reordering the packs would sell a different colour from the one shown.
    paint_booster(*boosters_[i], game, ColourChart::colours()[i]);
    auto* price = boosters_[i]->find_as<rt::Label>("Price");
    price->text = "$" + std::to_string(kBoosterPrice);
    // No boosters are sold in this mode: buy_booster ends early, and update_prices leaves the
    // packs alone so that this grey stays.
    if (game.globals.LC_mode) {
      boosters_[i]->find_as<rt::Node2D>("ColorIcon")->modulate = kDimmed;
      price->text = "$--";
      price->color = kSoldGrey;
    }
    auto shine = rt::create_tween(boosters_[i]);
    // The growing delay makes the shine travel along the row: the first pack starts at once, the
    // last after 1.5 s.
    shine->tween_interval(0.3 * i);
    shine->tween_modulate(boosters_[i], rt::Color(1.3f, 1.3f, 1.3f), 0.2);
    shine->tween_modulate(boosters_[i], kOpaque, 0.3);
  }
  update_prices();
}

rt::Task<> CardShop::build_cards_after(double seconds) {
  // The shop may be gone when the wait ends, so the build goes through the Ref and is dropped if
  // it is empty.
  rt::Ref<CardShop> self(this);
  co_await rt::wait(seconds);
  if (self) self->build_cards();
}

void CardShop::build_cards() {
  const Game& game = Game::of(*this);
  // Two calls to setup_shop within 0.05 s leave two builds pending. Clearing again here lets the
  // second replace the first's cards instead of adding a second set.
  clear_children(*cards_);
  int column = 0;
  for (const Unit& unit : stock()) {
    // Empty records take no column, since `column` advances only when a card is made; the cards
    // stand without gaps.
    if (!unit) continue;
    auto* card = cards_->make_child<ShopCard>();
    card->position = {column++ * kColumnWidth, 0};
    card->setup_card(game, unit);
    // In League Challenge a species already in the box is not offered again.
    const UnitList box = screen_box(game.globals);
    const bool owned = std::any_of(box->begin(), box->end(), [&unit](const Unit& u) {
      return u && u->species == unit->species;
    });
    if (game.globals.LC_mode && owned) card->disable_card_node();
  }
  update_prices();
}

void CardShop::update_prices() {
  // A price equal to the money counts as affordable, as in the purchase checks: with $40 a pack is
  // shown affordable and can be bought. Sold or disabled cards keep the look they already have.
  const Globals& globals = Game::of(*this).globals;
  const int money = money_of(globals);
  money_->text = "$" + std::to_string(money);
  for (std::size_t i = 0; i < cards_->child_count(); ++i) {
    auto* shown = static_cast<ShopCard*>(cards_->child(i));
    if (!shown->disabled)
      shown->price()->color = shown->cost <= money ? kAffordable : kUnaffordable;
  }
  if (globals.LC_mode) return;
  for (rt::Node2D* pack : boosters_)
    pack->find_as<rt::Label>("Price")->color = kBoosterPrice <= money ? kAffordable : kUnaffordable;
}

// ---- opening and closing

void CardShop::slide(double y) {
  // Changes only the height. The 0.2 s it takes is what the wait in show_card_shop is measured
  // against.
  auto tween = rt::create_tween(this);
  tween->tween_position(this, {position.x, y}, 0.2);
}

rt::Task<> CardShop::show_card_shop() {
  rt::Ref<CardShop> self(this);
  MenusNode& m = menus();
  const Globals& globals = Game::of(*this).globals;
  // Locked before anything moves, so browsing input does not start until the slide and the reveal
  // are over.
  m.state = UiState::locked;
  m.setup_party_menu();
  update_prices();
  const std::vector<Unit> records = stock();
  // Fills the status panel with the first record during the slide; select_card takes over once the
  // cursor is placed.
  if (!records.empty()) m.update_status(records.front());
  if (!globals.sv_mode) set_walker_free(globals, false);
  // The party list only stands beside the shop while browsing; its selector comes back when
  // selling starts.
  m.party_screen()->list_selector()->hide();
  show();
  slide(kShownY);
  m.party_screen()->slide_in_beside(0.1);
  // Slightly longer than the 0.2 s slide, so the cards turn over on a panel that has come to rest.
  co_await rt::wait(0.25);
  if (!self) co_return;
  if (!self->shop_revealed_) {
    co_await self->reveal_shop();
    if (!self) co_return;
  }
  self->menus().state = UiState::card_shop;
  // The column returns to 0 but the line is kept. If the shop was closed on the sell line it
  // reopens there: select_card finds no target, and the sell selector is still showing.
  self->card_shop_index_ = 0;
  self->select_card();
}

// Turns the cards one by one, then marks the rare ones. Six cards take 0.7 s, and 1.2 s more if at
// least one is rare, during which show_card_shop keeps the input locked.
rt::Task<> CardShop::reveal_shop() {
  rt::Ref<CardShop> self(this);
  shop_revealed_ = true;
  for (std::size_t i = 0; i < cards_->child_count(); ++i) {
    static_cast<ShopCard*>(cards_->child(i))->reveal();
    co_await rt::wait(0.1);
    if (!self) co_return;
  }
  co_await rt::wait(0.1);
  if (!self) co_return;
  const Game& game = Game::of(*self);
  bool any_rare = false;
  for (std::size_t i = 0; i < self->cards_->child_count(); ++i) {
    auto* shown = static_cast<ShopCard*>(self->cards_->child(i));
    // Rarities 0 to 2 get no effect; from 3 up the card plays it.
    if (game.vslg.rix(shown->unit->species).rarity <= 2) continue;
    shown->rare();
    any_rare = true;
  }
  if (any_rare) co_await rt::wait(1.2);
}

rt::Task<> CardShop::hide_card_shop() {
  rt::Ref<CardShop> self(this);
  MenusNode& m = menus();
  const Globals& globals = Game::of(*this).globals;
  m.state = UiState::locked;
  unselect_card();
  slide(kHiddenY);
  // In the streak the party list stays where it is, and the hub's walker is neither held nor
  // released.
  if (!globals.sv_mode) m.party_screen()->slide_away_beside(0.1);
  // Shorter than the slide, so control comes back while the panel is still on its way up.
  co_await rt::wait(0.05);
  if (!self) co_return;
  MenusNode& after = self->menus();
  if (!globals.sv_mode) set_walker_free(globals, true);
  after.state = UiState::off;
  after.party_screen()->list_selector()->show();
}

// ---- browsing

void CardShop::select_card() {
  // Stays null on the sell line, which has its own selector, and over a column without a card; the
  // selector bar is then hidden.
  rt::Node2D* target = nullptr;
  if (card_shop_line_ == cards_line) {
    target = card(card_shop_index_);
    if (auto* shown = card(card_shop_index_)) menus().update_status(shown->unit);
  } else if (card_shop_line_ == boosters_line) {
    // Indexes the array directly, which relies on move_column keeping the column within 0 to 5.
    target = boosters_[card_shop_index_];
  }
  selector_->set_visible(target != nullptr);
  if (target)
    selector_->position = {
        // The bar belongs to the shop, while the target's position is relative to its row, so the
        // row's height is added. It starts 4 left of the target and is 8 wider than a card: for
        // column 2, at 328, it starts at 324.
        target->position.x - 4,
        (card_shop_line_ == boosters_line ? kBoosterRowY : 0) + ShopCard::kHeight + 8};
}

void CardShop::unselect_card() {
  selector_->hide();
}

void CardShop::move_column(int by) {
  unselect_card();
  // Adding 6 before the remainder keeps a step left from going negative: from column 0 it gives 5,
  // and a step right from 5 gives 0.
  card_shop_index_ = (card_shop_index_ + by + 6) % 6;
  select_card();
}

void CardShop::card_shop_input() {
  MenusNode& m = menus();
  const Globals& globals = Game::of(*this).globals;
  // Handles one action per call, with Accept ahead of Cancel and the directions. Left and right
  // change the column even on the sell line, where no bar is shown.
  if (m.just_pressed(rt::Action::Accept)) {
    if (card_shop_line_ == cards_line) return buy_card();
    if (card_shop_line_ == boosters_line) {
      rt::start(this, buy_booster());
      return;
    }
    m.play_accept_SE();
    return sell_button();
  }
  if (m.just_pressed(rt::Action::Cancel)) {
    if (!globals.sv_mode) {
      rt::start(this, hide_card_shop());
      return;
    }
    // Closing in the streak is the streak's own sequence, so it is started on the battle node
    // instead of on the shop. Without a streak, Cancel does nothing here.
    if (auto* streak = streak_of(globals.battle.get()))
      rt::start(globals.battle.get(), streak->sv_hide_shop());
    return;
  }
  if (m.just_pressed(rt::Action::right)) return move_column(1);
  if (m.just_pressed(rt::Action::left)) return move_column(-1);
  if (m.just_pressed(rt::Action::down)) {
    // Down ends at the sell line: a further press only hides a bar that is already hidden. Up does
    // wrap, from the cards to the sell line.
    unselect_card();
    if (card_shop_line_ == cards_line) {
      card_shop_line_ = boosters_line;
      select_card();
    } else if (card_shop_line_ == boosters_line) {
      card_shop_line_ = sell_line;
      sell_selector_->show();
    }
    return;
  }
  if (m.just_pressed(rt::Action::up)) {
    unselect_card();
    if (card_shop_line_ == cards_line) {
      card_shop_line_ = sell_line;
      sell_selector_->show();
    } else if (card_shop_line_ == boosters_line) {
      card_shop_line_ = cards_line;
      select_card();
    } else {
      card_shop_line_ = boosters_line;
      sell_selector_->hide();
      select_card();
    }
  }
}

// ---- buying

void CardShop::buy_card() {
  MenusNode& m = menus();
  const Globals& globals = Game::of(*this).globals;
  // The checks run from silent to audible: no run, no card or a full box ends the press quietly,
  // then a sold card buzzes, then a price above the money buzzes and shakes.
  PlayerData* run = run_of(globals);
  ShopCard* shown = card(card_shop_index_);
  if (!run || !shown) return;
  if (static_cast<int>(screen_box(globals)->size()) >= kBoxLimit) return;
  if (shown->disabled) return m.play_buzzer_SE();
  if (shown->cost > run->money()) {
    m.play_buzzer_SE();
    rt::start(this, refuse(shown->price()));
    return;
  }
  m.play_buy_SE();
  // The money is taken before get_card starts, and that coroutine is started on the run, not the
  // shop. With $100 and a card at $60, $40 is left, so update_prices still shows the packs as
  // affordable.
  run->set_money(run->money() - shown->cost);
  rt::start(run, run->get_card(shown->unit));
  // Disabling the card is what stops a second purchase, because its record stays in the stock.
  shown->disable_card_node();
  update_prices();
}

rt::Task<> CardShop::refuse(rt::Label* price) {
  // Locks the menus for 0.2 s and then sets `card_shop` whatever the state was before, so it fits
  // only refusals made while browsing.
  rt::Ref<CardShop> self(this);
  menus().state = UiState::locked;
  shake_refused(price, kUnaffordable, 0.4);
  co_await rt::wait(0.2);
  if (self) self->menus().state = UiState::card_shop;
}

rt::Task<> CardShop::buy_booster() {
  rt::Ref<CardShop> self(this);
  const Game& game = Game::of(*this);
  const Globals& globals = game.globals;
  MenusNode& m = menus();
  PlayerData* run = run_of(globals);
  // Everything that can stop the sale is tested before money changes hands: mode, run, price, box
  // space and finally the pull itself.
  if (globals.LC_mode || !run) co_return;
  const int index = card_shop_index_;
  if (run->money() < kBoosterPrice) {
    m.play_buzzer_SE();
    co_await refuse(boosters_[index]->find_as<rt::Label>("Price"));
    co_return;
  }
  if (static_cast<int>(screen_box(globals)->size()) >= kBoxLimit) {
    m.play_buzzer_SE();
    co_return;
  }
  Unit unit;
  // The streak or the hub supplies the unit, depending on the mode; if neither is there, `unit`
  // stays null.
  if (globals.sv_mode) {
    if (auto* streak = streak_of(globals.battle.get())) unit = streak->sv_booster_pull(index);
  } else if (auto* hub = dynamic_cast<HubShopInterface*>(globals.hotel.get())) {
    unit = hub->booster_pull(index);
  }
  // Nobody to pull from: nothing is sold.
  if (!unit) co_return;
  m.play_buy_SE();
  m.state = UiState::locked;
  rt::Ref<PlayerData> run_ref(run);
  run->set_money(run->money() - kBoosterPrice);
  // The discount is written into the pulled record, so it lowers the resale price too: a cost of
  // 100 becomes 20 and sells for 10. A cost of 85 would fall to 5 and is held at 10.
  unit->cost = std::max(kLeastBoosterCost, unit->cost - kBoosterDiscount);
  // Painted before get_card runs its booster show, so that the pack appears in the chosen colour.
  m.paint_get_card_booster(ColourChart::colours()[static_cast<std::size_t>(index)]);
  // The state stays `locked` until the show is over; only then do browsing, the price colours and
  // the formation refresh follow.
  co_await run->get_card(unit, CardShow::booster);
  if (!self) co_return;
  MenusNode& after = self->menus();
  after.state = UiState::card_shop;
  self->update_prices();
  rt::start(&after, after.refresh_formation_after(0.01));
}

// ---- selling

void CardShop::sell_button() {
  rt::start(this, start_selling());
}

rt::Task<> CardShop::start_selling() {
  rt::Ref<CardShop> self(this);
  MenusNode& m = menus();
  // Locked for the switch from browsing to selling. The short wait separates the Accept press that
  // led here from sell_input, where Accept sells a unit.
  m.state = UiState::locked;
  sell_index_ = 0;
  sell_->find_as<rt::Node2D>("Button")->modulate = kSellDimmed;
  sell_selector_->hide();
  PartyScreen* party = m.party_screen();
  // The list's selector is placed on the first unit before update_sell_value runs, because the
  // price label takes its position from that selector.
  party->set_party_index(0);
  party->list_selector()->show();
  m.update_status(box_entry(Game::of(*this).globals, 0));
  co_await rt::wait(0.02);
  if (!self) co_return;
  self->update_sell_value();
  self->sale_value_->show();
  MenusNode& after = self->menus();
  after.state = UiState::selling;
  // Lifts the party list above the shop panel while a unit is being picked; stop_selling puts it
  // back to 0.
  after.party_screen()->z_index = z_index + 1;
}

void CardShop::stop_selling() {
  MenusNode& m = menus();
  // Undoes what start_selling set up and returns to the sell line, with its selector visible
  // again.
  m.party_screen()->z_index = 0;
  m.state = UiState::card_shop;
  sale_value_->hide();
  sell_index_ = 0;
  sell_->find_as<rt::Node2D>("Button")->modulate = kOpaque;
  sell_selector_->show();
  m.party_screen()->list_selector()->hide();
  // The status panel was following the box, so it goes back to the record at the browsing column;
  // a column beyond the stock leaves it as it is.
  const std::vector<Unit> records = stock();
  if (card_shop_index_ < static_cast<int>(records.size()))
    m.update_status(records[card_shop_index_]);
}

void CardShop::sell_input() {
  MenusNode& m = menus();
  const int rows = static_cast<int>(screen_box(Game::of(*this).globals)->size());
  if (m.just_pressed(rt::Action::Cancel)) {
    m.play_cancel_SE();
    stop_selling();
    return;
  }
  if (m.just_pressed(rt::Action::Accept)) sell_card();
  // Both directions share one wrapping step: in a box of 4, up from row 0 gives (0 - 1 + 4) % 4 =
  // 3. An empty box is skipped first, since the remainder would divide by zero.
  for (const auto& [action, by] : {std::pair{rt::Action::down, 1}, std::pair{rt::Action::up, -1}}) {
    if (!m.just_pressed(action) || rows == 0) continue;
    m.play_cursor_SE();
    sell_index_ = (sell_index_ + by + rows) % rows;
    m.party_screen()->set_party_index(sell_index_);
    m.update_status(box_entry(Game::of(*this).globals, sell_index_));
    update_sell_value();
  }
}

void CardShop::update_sell_value() {
  // Call this after the list's selector has moved, as both the price and the label's place depend
  // on the current row. A row without a unit gives an empty label.
  const Unit unit = box_entry(Game::of(*this).globals, sell_index_);
  sale_value_->text = unit ? "$" + std::to_string(sale_price(*unit)) : "";
  const rt::Node2D* selector = menus().party_screen()->list_selector();
  sale_value_->position = {selector->position.x - 160, selector->position.y - 170};
}

void CardShop::sell_card() {
  MenusNode& m = menus();
  Globals& globals = Game::of(*this).globals;
  const UnitList box = screen_box(globals);
  PlayerData* run = run_of(globals);
  const Unit unit = box_entry(globals, sell_index_);
  // The last unit is never sold.
  if (box->size() < 2 || !unit || !run) return m.play_buzzer_SE();
  // Half the cost, rounded down, goes to the run: a unit that cost 45 turns $30 into $52.
  run->set_money(run->money() + sale_price(*unit));
  // The sold unit may also stand in the party, so its slots are emptied before the box entry goes;
  // otherwise the party would still hold it. In the streak its unit on the field is removed as
  // well, by id.
  const SharedParty party = screen_party(globals);
  for (Unit& slot : *party) {
    if (!slot || !same_unit(slot, unit)) continue;
    if (globals.sv_mode && globals.battle) globals.battle->remove_field_unit(unit->id);
    slot = nullptr;
  }
  box->erase(box->begin() + sell_index_);
  // Moves the cursor to the unit above: after selling row 2 of 4 it stands on row 1. At row 0 it
  // stays, now on the unit that moved up. At least two units were there, so the row exists.
  if (sell_index_ > 0) --sell_index_;
  m.play_buy_SE();
  // The list is set up again from the shorter box before the cursor is placed, and the sale label
  // and status panel are updated after that, since they read the new row.
  m.setup_party_menu();
  m.party_screen()->set_party_index(sell_index_);
  m.party_screen()->z_index = z_index + 1;
  rt::start(&m, m.refresh_formation_after(0.01));
  update_sell_value();
  m.update_status(box_entry(globals, sell_index_));
  // The run has more money now, so cards and packs that were too dear may have become affordable.
  update_prices();
}

}  // namespace game
