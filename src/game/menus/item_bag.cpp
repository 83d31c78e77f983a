/*
 * Lists the run's items, moves a cursor over them and carries out their use. setup_items turns the
 * saved counts into entries and keys_, and item_index_ points into keys_, so a rebuild is followed
 * by update_item_selector to bring the index back into range. items_input handles one poll of the
 * buttons and starts coroutines for whatever takes time; those that slide panels lock the shared
 * menu state first. A use ends in update_item_bag, which rebuilds the list and tells whether the
 * item is left. The coroutines hold a Ref to the bag and test it after waiting, as the node may be
 * gone by then.
 */
#include "game/menus/item_bag.h"

#include <variant>

#include "game/game.h"
#include "game/menus/item_shop.h"
#include "game/menus/menus_node.h"
#include "game/menus/party_screen.h"
#include "game/menus/screen_parts.h"
#include "game/menus/status_panel.h"
#include "game/state/player_data.h"
#include "runtime/anim/tween.h"
#include "runtime/core/wait.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/sprite.h"

namespace game {

namespace {

// Clear of the pause menu's panel on its right.
constexpr double kShownX = 800;
constexpr double kHiddenX = 1600;
constexpr double kTopY = 96;
constexpr double kRowHeight = 52;
// The panel holds a row for every item there is, with the description under it.
constexpr int kMostEntries = 11;
// Comes to 11 * 52 + 24 = 596. The back starts at -20 and so ends at 576, 20 above the description
// when that is shown.
constexpr double kBackHeight = kMostEntries * kRowHeight + 24;
constexpr double kInfoShownY = kBackHeight;
constexpr double kInfoHiddenY = 900;
// The list and the status panel stand over the bag while a unit is chosen.
constexpr int kBesideFront = 5;
const rt::Color kDimmed = rt::Color::hex("#ffffffa0");
const rt::Color kOpaque = rt::Color::hex("#ffffff");

}  // namespace

ItemBag::ItemBag() : rt::Node2D("Items") {
  position = {kHiddenX, kTopY};
  auto* back = make_child<rt::ColorRect>("Back");
  back->position = {-20, -20};
  back->size = {420, kBackHeight};
  back->color = rt::Color::hex("#181c28f0");
  list_ = make_child<rt::Node2D>("ItemList");
  selector_ = make_child<rt::ColorRect>("Selector");
  static_cast<rt::ColorRect*>(selector_)->size = {14, 14};
  info_ = make_child<rt::Node2D>("ItemInfo");
  info_->position = {0, kInfoHiddenY};
  auto* box = info_->make_child<rt::ColorRect>("Box");
  box->size = {400, 110};
  box->color = rt::Color::hex("#222838f0");
  auto* label = info_->make_child<rt::Label>("Label");
  label->font_size = 20;
  label->outline_size = 3;
  label->autowrap = true;
  label->size = {380, 100};
  label->position = {10, 8};
}

// Needs the bag to be a direct child of a MenusNode; the cast is unchecked.
MenusNode& ItemBag::menus() const {
  return *static_cast<MenusNode*>(parent());
}

// ---- entries, cursor and description

void ItemBag::setup_items() {
  const Game& game = Game::of(*this);
  // Entries and keys are cleared and refilled together, so row i shows keys_[i]. Without a run
  // both stay empty.
  clear_children(*list_);
  keys_.clear();
  const PlayerData* run = game.globals.player_data.get();
  if (!run) return;
  for (const auto& [key, count] : run->item_bag) {
    // An item with a count below one, or with a key the item dictionary does not know, gets no row
    // and no place in keys_.
    if (count < 1) continue;
    const ItemRecord* record = game.item.dict.find(key);
    if (!record) continue;
    auto* entry = list_->make_child<rt::Node2D>("Entry");
    // The key is pushed at the end of the loop body, so the size is still this row's number: the
    // third entry stands at 2 * 52 = 104.
    entry->position = {28, static_cast<double>(keys_.size()) * kRowHeight};
    auto* sprite = entry->make_child<rt::Sprite>("Sprite", item_sheet);
    sprite->hframes = 8;
    sprite->vframes = 2;
    sprite->frame = record->sprite;
    sprite->position = {16, 18};
    auto* name = entry->make_child<rt::Label>("Label", record->name);
    name->font_size = 22;
    name->outline_size = 3;
    name->position = {44, 4};
    auto* amount = entry->make_child<rt::Label>("Amount", "x" + std::to_string(count));
    amount->font_size = 22;
    amount->outline_size = 3;
    amount->position = {320, 4};
    keys_.push_back(key);
  }
  // The rebuild may have emptied or filled the bag, so the cursor's visibility is worked out again
  // from the stored wish.
  set_cursor_shown(cursor_shown_);
}

void ItemBag::set_cursor_shown(bool shown) {
  // The wish is stored apart from what is visible, so a bag that was empty gets its cursor back
  // once setup_items finds an entry.
  cursor_shown_ = shown;
  selector_->set_visible(shown && !keys_.empty());
}

void ItemBag::update_item_selector() {
  if (keys_.empty()) return slide_info(false);
  // The list may have become shorter: index 4 with three entries left becomes 2.
  item_index_ = std::min(item_index_, static_cast<int>(keys_.size()) - 1);
  selector_->position = {6, item_index_ * kRowHeight + 14};
  update_item_desc();
}

// Expects item_index_ to be in range already, which update_item_selector sees to before it calls
// this.
void ItemBag::update_item_desc() {
  if (keys_.empty()) return;
  info_->find_as<rt::Label>("Label")->text = Game::of(*this).item.at(keys_[item_index_]).desc;
}

void ItemBag::slide_info(bool in) {
  auto tween = rt::create_tween(info_);
  tween->tween_position(info_, {0, in ? kInfoShownY : kInfoHiddenY}, 0.1);
}

void ItemBag::set_dimmed(bool dimmed) {
  list_->modulate = dimmed ? kDimmed : kOpaque;
  selector_->modulate = dimmed ? kDimmed : kOpaque;
}

// ---- opening and closing from the pause menu

rt::Task<> ItemBag::show_items() {
  rt::Ref<ItemBag> self(this);
  MenusNode& m = menus();
  // Set before setup_items, which applies it; a false left over from the item shop would otherwise
  // keep the cursor hidden.
  cursor_shown_ = true;
  setup_items();
  update_item_selector();
  m.state = UiState::locked;
  auto slide = rt::create_tween(this);
  slide->tween_position(this, {kShownX, kTopY}, 0.15);
  if (!keys_.empty()) slide_info(true);
  // Longer than the 0.15 s slide, so the bag takes input only once it stands still.
  co_await rt::wait(0.25);
  if (self) self->menus().state = UiState::items;
}

void ItemBag::slide_away() {
  slide_info(false);
  auto slide = rt::create_tween(this);
  // Gives the description 0.1 s to drop before the bag moves. With the 0.1 s move after it this
  // fills the 0.2 s that hide_items waits.
  slide->tween_interval(0.1);
  slide->tween_position(this, {kHiddenX, kTopY}, 0.1);
}

rt::Task<> ItemBag::hide_items() {
  rt::Ref<ItemBag> self(this);
  menus().state = UiState::locked;
  slide_away();
  co_await rt::wait(0.2);
  if (!self) co_return;
  MenusNode& after = self->menus();
  self->item_index_ = 0;
  after.enable_menu();
  after.party_screen()->set_party_index(0);
  self->update_item_selector();
  after.state = UiState::menu;
}

// ---- input

void ItemBag::items_input() {
  MenusNode& m = menus();
  const Game& game = Game::of(*this);
  const bool streak = game.globals.sv_mode;
  if (m.just_pressed(rt::Action::Cancel)) {
    // Beside the shop, Cancel closes both panels, because hide_item_shop slides the bag away as
    // well. The cursors are put back first, so the shop has its own again.
    if (streak) {
      set_cursor_shown(false);
      m.item_shop()->selector()->show();
      m.play_cancel_SE();
      rt::start(&m, m.item_shop()->hide_item_shop());
      return;
    }
    m.play_cancel_SE();
    rt::start(this, hide_items());
    return;
  }
  if (m.just_pressed(rt::Action::Accept)) {
    if (keys_.empty()) return;
    m.play_accept_SE();
    const ItemRecord& record = game.item.at(keys_[item_index_]);
    // Other targets start nothing: the accept sound plays and the bag stays as it is.
    if (record.target == "vesling") {
      rt::start(this, use_on_unit());
    } else if (record.target == "none") {
      rt::start(this, use_plain());
    }
    return;
  }
  const int count = static_cast<int>(keys_.size());
  if (m.just_pressed(rt::Action::up)) {
    m.play_cursor_SE();
    // Adding count before the remainder keeps the result from going negative: with 5 entries, up
    // from 0 gives (0 + 5 - 1) % 5 = 4.
    if (count > 0) item_index_ = (item_index_ + count - 1) % count;
    return update_item_selector();
  }
  if (m.just_pressed(rt::Action::down)) {
    m.play_cursor_SE();
    if (count > 0) item_index_ = (item_index_ + 1) % count;
    return update_item_selector();
  }
  // Left hands the input back to the shop: the two cursors swap, and take_input_after locks the
  // state until the shop takes over.
  if (streak && m.just_pressed(rt::Action::left)) {
    set_cursor_shown(false);
    m.item_shop()->selector()->show();
    rt::start(&m, m.item_shop()->take_input_after(0.01));
  }
}

rt::Task<> ItemBag::use_plain() {
  rt::Ref<ItemBag> self(this);
  const ItemRecord& record = Game::of(*this).item.at(keys_[item_index_]);
  // Null when the record holds another kind of effect; then nothing runs, but the bag is still
  // refreshed below.
  if (const auto* effect = std::get_if<PlainEffect>(&record.func)) {
    co_await (*effect)();
    if (!self) co_return;
  }
  if (!self->update_item_bag()) co_await self->describe_after(0.1);
}

rt::Task<> ItemBag::describe_after(double seconds) {
  rt::Ref<ItemBag> self(this);
  co_await rt::wait(seconds);
  if (self) self->update_item_desc();
}

// ---- the target choice

rt::Task<> ItemBag::use_on_unit() {
  rt::Ref<ItemBag> self(this);
  // With nobody in the box (Kalvoth Mode between battles) there is no one to use it on.
  if (screen_box(Game::of(*this).globals)->empty()) {
    menus().play_buzzer_SE();
    co_return;
  }
  // Showing, choosing and hiding are awaited in turn. Cancelling and running out both simply
  // return from the choice, so hiding follows either way, and the bag takes input again only after
  // it.
  co_await show_item_target();
  if (!self) co_return;
  co_await self->choose_item_target();
  if (!self) co_return;
  co_await self->hide_item_target();
  if (self) self->menus().state = UiState::items;
}

rt::Task<> ItemBag::show_item_target() {
  rt::Ref<ItemBag> self(this);
  MenusNode& m = menus();
  m.state = UiState::locked;
  PartyScreen* party = m.party_screen();
  party->set_party_index(0);
  m.update_status(box_entry(Game::of(*this).globals, 0));
  set_dimmed(true);
  party->list_selector()->show();
  // In the streak the party list already stands beside the bag, brought in by show_item_shop, so
  // the dimming and the list's cursor are enough.
  if (Game::of(*this).globals.sv_mode) {
    co_await rt::wait(0.1);
    co_return;
  }
  slide_info(false);
  party->slide_in_beside(0.2);
  // The status panel comes in over the dimmed bag's right side, where the counts stand.
  m.status_panel()->z_index = kBesideFront;
  co_await rt::wait(0.2);
  if (self) self->menus().party_screen()->party_menu()->z_index = kBesideFront;
}

rt::Task<> ItemBag::choose_item_target() {
  rt::Ref<ItemBag> self(this);
  // The state has been locked since show_item_target, so this loop polls the buttons itself, every
  // 0.01 s, until it returns.
  while (self) {
    co_await rt::wait(0.01);
    if (!self) co_return;
    MenusNode& m = self->menus();
    const Globals& globals = Game::of(*self).globals;
    PartyScreen* party = m.party_screen();
    const int rows = static_cast<int>(screen_box(globals)->size());
    if (m.just_pressed(rt::Action::Cancel)) {
      m.play_cancel_SE();
      co_return;
    }
    if (m.just_pressed(rt::Action::Accept)) {
      m.play_accept_SE();
      const Unit unit = box_entry(globals, party->party_index());
      const ItemRecord& record = Game::of(*self).item.at(self->keys_[self->item_index_]);
      const auto* effect = std::get_if<UnitEffect>(&record.func);
      // With no unit in that row, or an item without a unit effect, nothing is applied, but the
      // refresh below still runs.
      if (unit && effect) {
        co_await (*effect)(unit);
        if (!self) co_return;
      }
      MenusNode& after = self->menus();
      after.update_status(box_entry(globals, after.party_index()));
      // True goes round again with the same item. On false item_index_ is back at 0, so the choice
      // has to end here, or the next Accept would use whatever item is now on top.
      if (!self->update_item_bag()) {
        co_await self->describe_after(0.1);
        co_return;
      }
      continue;
    }
    // Must come before the remainder below, which cannot be taken with zero rows.
    if (rows == 0) continue;
    int by = 0;
    if (m.just_pressed(rt::Action::down)) by = 1;
    if (m.just_pressed(rt::Action::up)) by = -1;
    if (by == 0) continue;
    m.play_cursor_SE();
    // With 6 units, up from 0 gives (0 - 1 + 6) % 6 = 5 and down from 5 gives (5 + 1 + 6) % 6 = 0.
    party->set_party_index((party->party_index() + by + rows) % rows);
    m.update_status(box_entry(globals, party->party_index()));
  }
}

rt::Task<> ItemBag::hide_item_target() {
  rt::Ref<ItemBag> self(this);
  MenusNode& m = menus();
  PartyScreen* party = m.party_screen();
  if (Game::of(*this).globals.sv_mode) {
    set_dimmed(false);
    party->list_selector()->hide();
    co_await rt::wait(0.1);
    co_return;
  }
  // The list drops back before it slides out; the status panel keeps its place in front until the
  // slide is over and the bag is bright again.
  party->party_menu()->z_index = 0;
  if (!keys_.empty()) slide_info(true);
  party->slide_away_beside(0.2);
  co_await rt::wait(0.2);
  if (!self) co_return;
  self->set_dimmed(false);
  self->menus().status_panel()->z_index = 0;
}

bool ItemBag::update_item_bag() {
  MenusNode& m = menus();
  // Copied before setup_items clears keys_. After the rebuild the same index may belong to another
  // item, so the key is what tells whether the used one is left.
  const std::string used = item_index_ < static_cast<int>(keys_.size()) ? keys_[item_index_] : "";
  m.setup_party_menu();
  setup_items();
  const PlayerData* run = Game::of(*this).globals.player_data.get();
  if (run && run->item_bag.get(used, 0) >= 1) {
    update_item_selector();
    return true;
  }
  // The used item's row is gone, so the cursor goes to the top rather than onto the item that
  // moved up into its place.
  item_index_ = 0;
  update_item_selector();
  return false;
}

}  // namespace game
