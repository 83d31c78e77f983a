/*
 * Lays out and drives the party list, the six-slot formation editor and the battle options.
 * `party_input`, `formation_input` and `battle_options_input` each act on one pressed action and
 * pass control on by setting the `state` of the parent `MenusNode`, usually after a short wait
 * spent in `locked`. Edits go straight into the shared party that `screen_party` returns, and the
 * slot sprites and grey names are then redrawn from it. The held unit has no field of its own: it
 * is the box entry at `party_index_` while `vel_pickedup_` is true, so the index must be set
 * before `hold(true)`.
 */
#include "game/menus/party_screen.h"

#include <algorithm>

#include "game/game.h"
#include "game/menus/menus_node.h"
#include "game/menus/screen_parts.h"
#include "game/menus/status_panel.h"
#include "game/state/retro_sprite_table.h"
#include "runtime/anim/tween.h"
#include "runtime/core/wait.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/rich_text_label.h"
#include "runtime/render/sprite.h"

namespace game {

namespace {

// Row pitch before the list's scale. The rows, the back panel's height and the cursor all derive
// from it: ten rows make a panel of 10 * 56 + 24 = 584.
constexpr double kRowHeight = 56;
// Below the screen, far enough that nothing of a panel shows.
constexpr double kHiddenY = 1100;
constexpr double kListY = 96;
constexpr double kStatusY = 96;
// Beside a shop the list stands under it and shows only the rows that fit above the screen's
// bottom edge; in the streak it stands smaller at the left, clear of the streak's map.
constexpr double kBesideShopY = 620;
// Four rows make a panel of 4 * 56 + 24 = 248, which starts 12 above the list and so spans 608 to
// 856 with the list at y 620.
constexpr int kBesideShopRows = 4;
constexpr rt::Vec2 kStreakBesideShopAt{70, 630};
constexpr double kStreakBesideShopScale = 0.75;
// The sale value stands this far right of the list's panel.
constexpr double kBesideRowGap = 8;
constexpr double kSlotGap = 110;
// Brought forward while a screen's input is on them; back behind otherwise.
constexpr int kFront = 5;
const rt::Color kDimmed = rt::Color::hex("#ffffff82");
const rt::Color kOpaque = rt::Color::hex("#ffffff");
// A grey name marks a unit that already stands in the formation; `party_pickup_vel` refuses to
// pick such a unit up again.
const rt::Color kPlacedName = rt::Color::hex("#666666");
const rt::Color kFreeName = rt::Color::hex("#ffffff");
// The battle's own formation: the list and the status panel, made a little smaller, fill the
// right of the shrunk and shifted field side by side, with the options under them.
constexpr double kFieldPanelScale = 0.88;
// The list's panel starts 40 * 0.88 left of this point and is 400 * 0.88 wide, so it spans about x
// 740 to 1092 and ends just short of the status panel at 1102.
constexpr rt::Vec2 kFieldListAt{775, 40};
constexpr rt::Vec2 kFieldOptionsAt{1040, 660};
constexpr rt::Vec2 kFieldStatusAt{1102, 16};
// These parked places also fix each panel's column, because `slide` changes only y and keeps the x
// it finds.
constexpr rt::Vec2 kListAt{420, kHiddenY};
constexpr rt::Vec2 kOptionsAt{40, kHiddenY};
constexpr rt::Vec2 kStatusAt{1050, kHiddenY};
constexpr double kStreakColumnX = 300;

// The y given here is read back by `place_list_selector` to set the cursor beside the option, so
// moving a row needs no second change.
rt::RichTextLabel* add_option(rt::Node& parent, const char* name, double y, const char* text) {
  auto* label = parent.make_child<rt::RichTextLabel>(name, text);
  label->font_size = 24;
  label->outline_size = 3;
  label->autowrap = false;
  label->position = {24, y};
  return label;
}

}  // namespace

// Builds the whole node tree once. The node names are lookup keys for later `find` and `find_as`
// calls, so renaming a node here means changing those paths too.
PartyScreen::PartyScreen() : rt::Node2D("Status") {
  set_frame_callbacks(true);
  party_ = make_child<rt::Node2D>("Party");
  formation_ = party_->make_child<rt::Node2D>("Formation");
  formation_->position = {120, kHiddenY};
  auto* back = formation_->make_child<rt::ColorRect>("Back");
  back->position = {-64, -64};
  // Cells are 88 wide and centred on their slot, so the outermost edges lie at -44 and 154 across.
  // The back runs from -64 to 174, leaving 20 on each side; the same holds downwards.
  back->size = {kSlotGap + 128, 2 * kSlotGap + 128};
  back->color = rt::Color::hex("#181c28e8");
  auto* slots = formation_->make_child<rt::Node2D>("Slots");
  for (int slot = 1; slot <= 6; ++slot) {
    auto* view = slots->make_child<rt::Node2D>("Slot" + std::to_string(slot));
    // Slots count down a column first: 1 to 3 on the left, 4 to 6 on the right. Slot 5 gives 4 / 3
    // = 1 and 4 % 3 = 1, so it stands at {110, 110}. The division must stay an integer one.
    view->position = {((slot - 1) / 3) * kSlotGap, ((slot - 1) % 3) * kSlotGap};
    auto* cell = view->make_child<rt::ColorRect>("Back");
    cell->position = {-44, -44};
    cell->size = {88, 88};
    cell->color = rt::Color::hex("#2a2f3a");
    add_creature_sprite(*view, "Sprite", 0)->scale = {2.5, 2.5};
    view->find_as<rt::Node2D>("Sprite")->hide();
  }
  formation_selector_ = formation_->make_child<rt::Node2D>("Selector");
  auto* frame = formation_selector_->make_child<rt::ColorRect>("Frame");
  frame->position = {-48, -48};
  frame->size = {96, 6};
  add_creature_sprite(*formation_selector_, "Sprite", 0)->scale = {2.5, 2.5};
  formation_selector_->find_as<rt::Node2D>("Sprite")->hide();
  formation_selector_->hide();
  formation_->make_child<rt::Node2D>("Affinities")->position = {0, 340};

  // The back and the cursor are siblings of the list, not children: `setup_party_menu` clears the
  // list's children, and elsewhere child i is taken to be the row of box entry i.
  auto* list_back = party_->make_child<rt::ColorRect>("ListBack");
  list_back->size = {400, visible_rows_ * kRowHeight + 24};
  list_back->color = rt::Color::hex("#181c28e8");
  list_back_ = list_back;
  list_ = party_->make_child<rt::Node2D>("VList");
  list_->position = kListAt;
  selector_ = party_->make_child<rt::ColorRect>("Selector");
  static_cast<rt::ColorRect*>(selector_)->size = {18, 18};

  options_ = party_->make_child<rt::Node2D>("Options");
  options_->position = kOptionsAt;
  auto_label_ = add_option(*options_, "AutoBattle", 0, auto_battle_on);
  pre_label_ = add_option(*options_, "PreBattle", 40, pre_battle_on);
  auto* bg3 = options_->make_child<rt::ColorRect>("BG3");
  bg3->size = {260, 40};
  bg3->position = {16, 76};
  bg3->color = rt::Color::hex("#202632");
  bg3->hide();
  add_option(*options_, "StartBattle", 80, "Start Battle")->hide();
  auto* streak = options_->make_child<rt::Node2D>("BFOptions");
  streak->position = {kStreakColumnX, 0};
  streak->hide();
  add_option(*streak, "Shop", 0, "Shop");
  add_option(*streak, "ItemShop", 40, "Item Shop");
  add_option(*streak, "Quit", 80, "Quit");
}

// The cast is unchecked, so the screen must already be the child of a `MenusNode`. Nothing that
// calls this may run from the constructor.
MenusNode& PartyScreen::menus() const {
  return *static_cast<MenusNode*>(parent());
}

// Takes slots 1 to 6, as the node names do; the party itself is indexed from 0, hence the `slot -
// 1` wherever a slot reads a unit.
rt::Node2D* PartyScreen::slot_view(int slot) const {
  return formation_->find_as<rt::Node2D>("Slots/Slot" + std::to_string(slot));
}

// ---- building the list and the display

void PartyScreen::setup_party_menu() {
  const Game& game = Game::of(*this);
  if (game.globals.test_mode) return;
  clear_children(*list_);
  const UnitList box = screen_box(game.globals);
  for (std::size_t i = 0; i < box->size(); ++i)
    add_unit_row(*list_, game, *(*box)[i], static_cast<double>(i) * kRowHeight);
  grey_placed_names();
  // Setting the same index again is not idle: it clamps the cursor if the box has shrunk and
  // scrolls the new rows, which were just placed as if the list stood at its top.
  set_party_index(party_index_);
}

void PartyScreen::grey_placed_names() {
  const Globals& globals = Game::of(*this).globals;
  const UnitList box = screen_box(globals);
  // Bounded by both counts, since the box may have changed since the rows were last built.
  for (std::size_t i = 0; i < list_->child_count() && i < box->size(); ++i) {
    auto* name = list_->child(i)->find_as<rt::Label>("Label");
    name->color = in_party(globals, (*box)[i]) ? kPlacedName : kFreeName;
  }
}

void PartyScreen::setup_formation() {
  if (Game::of(*this).globals.test_mode) return;
  grey_placed_names();
  rt::start(this, refresh_slots_after(0.01));
}

// The reference is tested after the wait because the screen may be gone by then; the other tasks
// here follow the same rule before touching a member.
rt::Task<> PartyScreen::refresh_slots_after(double seconds) {
  rt::Ref<PartyScreen> self(this);
  co_await rt::wait(seconds);
  if (self) self->refresh_slots();
}

void PartyScreen::refresh_slots() {
  const SharedParty party = screen_party(Game::of(*this).globals);
  for (int slot = 1; slot <= 6; ++slot) {
    auto* sprite = slot_view(slot)->find_as<rt::Sprite>("Sprite");
    const Unit& unit = (*party)[slot - 1];
    sprite->set_visible(unit != nullptr);
    if (unit) sprite->frame = shown_frame(unit->rix, Game::of(*this).globals.kqv);
  }
}

// ---- the list's cursor and scrolling

void PartyScreen::set_party_index(int index) {
  // Any move to a list row takes the cursor off the options. With an empty box the index settles
  // at 0, so code that reads the entry still has to check for a null unit.
  on_option_ = false;
  const int rows = static_cast<int>(screen_box(Game::of(*this).globals)->size());
  party_index_ = std::clamp(index, 0, std::max(rows - 1, 0));
  scroll_into_view();
}

void PartyScreen::set_visible_rows(int rows) {
  visible_rows_ = rows;
  list_back_->size.y = rows * kRowHeight + 24;
  scroll_into_view();
}

void PartyScreen::scroll_into_view() {
  const int rows = static_cast<int>(screen_box(Game::of(*this).globals)->size());
  // Scrolls by the least that shows the cursor. With ten rows visible, scroll 0 and index 12, the
  // scroll becomes 12 - 10 + 1 = 3. The clamp then keeps the last page full and gives 0 when
  // everything fits.
  if (party_index_ < scroll_) scroll_ = party_index_;
  if (party_index_ >= scroll_ + visible_rows_) scroll_ = party_index_ - visible_rows_ + 1;
  scroll_ = std::clamp(scroll_, 0, std::max(rows - visible_rows_, 0));
  for (std::size_t i = 0; i < list_->child_count(); ++i) {
    auto* row = static_cast<rt::Node2D*>(list_->child(i));
    const int shown_at = static_cast<int>(i) - scroll_;
    row->position.y = shown_at * kRowHeight;
    row->set_visible(shown_at >= 0 && shown_at < visible_rows_);
  }
  place_list_selector();
}

rt::Vec2 PartyScreen::beside_cursor_row() const {
  // The panel's size is its lower right corner in its own coordinates, so the transform yields the
  // right edge with the scale included: a 400 wide panel at scale 0.75 ends 300 from its left
  // edge.
  const rt::Transform2 xf = list_back_->global_transform();
  return {xf.apply(list_back_->size).x + kBesideRowGap, selector_->global_position().y - 8};
}

// The cursor follows its row or option as the panels slide.
void PartyScreen::place_list_selector() {
  if (on_option_) {
    const rt::Node2D* option = option_row(option_column_, battle_options_index_);
    const rt::Vec2 column = option_column_ == 0 ? rt::Vec2{} : rt::Vec2{kStreakColumnX, 0};
    // The cursor is a child of `Party`, not of the options, so the offsets are added up by hand.
    // Item Shop beside the field gives x 1040 + 300 = 1340 and y 660 + 40 + 8 = 708.
    selector_->position = {options_->position.x + column.x,
                           options_->position.y + column.y + option->position.y + 8};
    return;
  }
  const double scale = list_->scale.y;
  // With the list at {420, 96}, scale 1, scroll 0 and index 2, the cursor stands at x 392 and y 96
  // + 2 * 56 + 16 = 224.
  selector_->position = {list_->position.x - 28 * scale,
                         list_->position.y + ((party_index_ - scroll_) * kRowHeight + 16) * scale};
}

// The tweens move only the list and the options. The back panel and the cursor are derived from
// them here, so anything that moves or scales the list needs no extra step for these two.
void PartyScreen::process(double) {
  place_list_selector();
  list_back_->position = list_->position - rt::Vec2{40, 12} * list_->scale.y;
  list_back_->scale = list_->scale;
}

void PartyScreen::show_box_entry(int index) {
  menus().update_status(box_entry(Game::of(*this).globals, index));
}

void PartyScreen::show_slot_unit(int slot) {
  menus().update_status((*screen_party(Game::of(*this).globals))[slot - 1]);
}

// ---- opening and closing

rt::Task<> PartyScreen::open_from_pause_menu() {
  rt::Ref<PartyScreen> self(this);
  MenusNode& m = menus();
  m.disable_menu();
  m.state = UiState::locked;
  co_await show_party_menu();
  if (!self) co_return;
  co_await rt::wait(0.1);
  if (self) self->menus().state = UiState::party;
}

// The x is read when the call is made, not when the delay ends, so a panel must already stand in
// its right column.
void PartyScreen::slide(rt::Node2D* panel, double y, double seconds, double delay) {
  auto tween = rt::create_tween(panel);
  tween->tween_interval(delay);
  tween->tween_property(panel, &rt::Node2D::position, rt::Vec2{panel->position.x, y}, seconds);
}

rt::Task<> PartyScreen::show_party_menu() {
  rt::Ref<PartyScreen> self(this);
  MenusNode& m = menus();
  update_battle_options();
  m.state = UiState::locked;
  // A shop may have left the list at four rows, so the full height is restored before the cursor
  // is reset.
  set_visible_rows(kVisibleRows);
  set_party_index(0);
  show_box_entry(0);
  slide(m.status_panel(), kStatusY, 0.1, 0);
  slide(list_, kListY, 0.1, 0.1);
  slide(formation_, kListY + 60, 0.1, 0.2);
  slide(options_, 520, 0.1, 0.3);
  // The last slide starts at 0.3 and takes 0.1, so 0.4 covers them all. The state is still
  // `locked` on return, and the caller must set the next one.
  co_await rt::wait(0.4);
  if (!self) co_return;
  self->party_->z_index = kFront;
  self->place_list_selector();
}

void PartyScreen::slide_away() {
  party_->z_index = 0;
  slide(options_, kHiddenY, 0.05, 0);
  slide(formation_, kHiddenY, 0.1, 0.1);
  slide(list_, kHiddenY, 0.1, 0.2);
  slide(menus().status_panel(), kHiddenY, 0.1, 0.3);
}

rt::Task<> PartyScreen::hide_party_menu() {
  rt::Ref<PartyScreen> self(this);
  menus().state = UiState::locked;
  slide_away();
  co_await rt::wait(0.4);
  if (!self) co_return;
  MenusNode& after = self->menus();
  after.enable_menu();
  self->set_party_index(0);
  after.state = UiState::menu;
}

void PartyScreen::slide_in_beside(double seconds) {
  set_visible_rows(kBesideShopRows);
  slide(menus().status_panel(), kStatusY, seconds, 0);
  // Outside the streak the list keeps its column and only rises. In the streak its x changes too,
  // so it needs a full position tween instead of `slide`.
  if (!Game::of(*this).globals.sv_mode) {
    slide(list_, kBesideShopY, seconds, 0);
    return;
  }
  list_->scale = {kStreakBesideShopScale, kStreakBesideShopScale};
  rt::create_tween(list_)->tween_position(list_, kStreakBesideShopAt, seconds);
  // The options column waits out of sight until the formation's panels come back.
  slide(options_, kHiddenY, seconds, 0);
}

void PartyScreen::slide_away_beside(double seconds) {
  slide(list_, kHiddenY, seconds, 0);
  slide(menus().status_panel(), kHiddenY, seconds, 0);
}

void PartyScreen::fade_in_beside_draft(rt::Vec2 formation_at, double seconds) {
  StatusPanel* status = menus().status_panel();
  status->position.y = kStatusY;
  formation_->position = formation_at;
  for (rt::Node2D* panel : {static_cast<rt::Node2D*>(status), formation_}) {
    panel->modulate = rt::Color(1, 1, 1, 0);
    rt::create_tween(panel)->tween_modulate(panel, kOpaque, seconds);
  }
}

void PartyScreen::hide_beside_draft() {
  menus().status_panel()->hide();
  formation_->hide();
}

void PartyScreen::disable_party() {
  list_->modulate = kDimmed;
  selector_->modulate = kDimmed;
}

void PartyScreen::enable_party() {
  list_->modulate = kOpaque;
  selector_->modulate = kOpaque;
  // The status panel may still show a slot's unit from the editor, so the entry under the list's
  // cursor is shown again.
  show_box_entry(party_index_);
}

// ---- the party list

void PartyScreen::party_input() {
  MenusNode& m = menus();
  const Globals& globals = Game::of(*this).globals;
  const int rows = static_cast<int>(screen_box(globals)->size());
  if (m.just_pressed(rt::Action::Cancel)) {
    m.play_cancel_SE();
    rt::start(this, hide_party_menu());
  } else if (m.just_pressed(rt::Action::Accept)) {
    party_pickup_vel();
  } else if (m.just_pressed(rt::Action::Info) || m.just_pressed(rt::Action::right)) {
    const Unit unit = box_entry(globals, party_index_);
    if (!unit) return;
    m.play_accept_SE();
    disable_party();
    displayed_unit_ = unit;
    rt::start(this, open_status_after(0.01));
  } else if (m.just_pressed(rt::Action::left)) {
    m.play_cursor_SE();
    disable_party();
    rt::start(this, start_formation_after(0.01, true));
  } else if (m.just_pressed(rt::Action::down)) {
    m.play_cursor_SE();
    // The list and the two options form a ring: down from the last row reaches Auto Battle, then
    // Pre-Battle, then the first row, and up runs the other way. An empty box leads to the options
    // in both directions.
    if (party_index_ + 1 >= rows) return start_battle_options_input(0);
    set_party_index(party_index_ + 1);
    show_box_entry(party_index_);
  } else if (m.just_pressed(rt::Action::up)) {
    m.play_cursor_SE();
    if (party_index_ == 0) return start_battle_options_input(1);
    set_party_index(party_index_ - 1);
    show_box_entry(party_index_);
  }
}

rt::Task<> PartyScreen::open_status_after(double seconds) {
  rt::Ref<PartyScreen> self(this);
  co_await rt::wait(seconds);
  if (self) self->menus().status_panel()->enable_status_menu();
}

void PartyScreen::party_pickup_vel() {
  MenusNode& m = menus();
  const Globals& globals = Game::of(*this).globals;
  m.play_accept_SE();
  const Unit unit = box_entry(globals, party_index_);
  if (!unit || in_party(globals, unit)) return;
  // Held before the editor opens, so that `move_formation_cursor` leaves the picked unit on the
  // status panel instead of showing slot 5.
  hold(true);
  disable_party();
  rt::start(this, start_formation_after(0.01, false));
}

// ---- the battle options

void PartyScreen::start_battle_options_input(int index) {
  select_battle_option(index);
  rt::start(this, take_options_after(0.01));
}

rt::Task<> PartyScreen::take_options_after(double seconds) {
  rt::Ref<PartyScreen> self(this);
  menus().state = UiState::locked;
  co_await rt::wait(seconds);
  if (self) self->menus().state = UiState::battle_options;
}

void PartyScreen::select_battle_option(int index) {
  select_option_row(0, index);
}

rt::Node2D* PartyScreen::option_row(int column, int row) const {
  static constexpr const char* battle_rows[] = {"AutoBattle", "PreBattle", "StartBattle"};
  static constexpr const char* streak_rows[] = {"BFOptions/Shop", "BFOptions/ItemShop",
                                                "BFOptions/Quit"};
  const int index = std::clamp(row, 0, 2);
  return options_->find_as<rt::Node2D>(column == 0 ? battle_rows[index] : streak_rows[index]);
}

void PartyScreen::select_option_row(int column, int row) {
  option_column_ = column;
  // Both columns share this index, so it means a row only together with `option_column_`.
  battle_options_index_ = std::clamp(row, 0, 2);
  on_option_ = true;
  place_list_selector();
}

void PartyScreen::show_beside_field(double seconds) {
  const bool streak = Game::of(*this).globals.sv_mode;
  for (const char* row : {"StartBattle", "BG3"}) options_->find(row)->as_node2d()->show();
  options_->find_as<rt::Node2D>("BFOptions")->set_visible(streak);
  set_visible_rows(kVisibleRows);
  StatusPanel* status = menus().status_panel();
  status->scale = {kFieldPanelScale, kFieldPanelScale};
  list_->scale = {kFieldPanelScale, kFieldPanelScale};
  auto tween = rt::create_tween(this);
  tween->set_parallel();
  tween->tween_position(list_, kFieldListAt, seconds);
  tween->tween_position(options_, kFieldOptionsAt, seconds);
  tween->tween_position(status, kFieldStatusAt, seconds);
  party_->z_index = kFront;
}

void PartyScreen::hide_beside_field(double seconds) {
  StatusPanel* status = menus().status_panel();
  auto tween = rt::create_tween(this);
  tween->set_parallel();
  tween->tween_position(list_, {kFieldListAt.x, kHiddenY}, seconds);
  tween->tween_position(options_, {kFieldOptionsAt.x, kHiddenY}, seconds);
  tween->tween_position(status, {kFieldStatusAt.x, kHiddenY}, seconds);
  // Ends the parallel group, so the callback runs after the three moves. Without it the panels
  // could jump to their parked places while still in view.
  tween->set_parallel(false);
  rt::Ref<PartyScreen> self(this);
  tween->tween_callback([self] {
    if (self) self->settle_after_field();
  });
}

// Back to the pause menu's layout, out of sight, with the formation's own rows put away.
void PartyScreen::settle_after_field() {
  for (const char* row : {"StartBattle", "BG3", "BFOptions"})
    options_->find(row)->as_node2d()->hide();
  list_->position = kListAt;
  list_->scale = {1, 1};
  options_->position = kOptionsAt;
  StatusPanel* status = menus().status_panel();
  status->scale = {1, 1};
  status->position = kStatusAt;
  party_->z_index = 0;
  set_party_index(0);
}

// The row may be out of range: with an empty box, moving up from Auto Battle passes -1, which
// `set_party_index` clamps to 0.
void PartyScreen::back_to_list(int row) {
  set_party_index(row);
  show_box_entry(party_index_);
  menus().state = UiState::party;
}

void PartyScreen::battle_options_input() {
  MenusNode& m = menus();
  const int last_row = static_cast<int>(screen_box(Game::of(*this).globals)->size()) - 1;
  if (m.just_pressed(rt::Action::Accept)) {
    m.play_accept_SE();
    if (battle_options_index_ == 0) {
      set_auto_battle();
    } else {
      set_pre_battle();
    }
  } else if (m.just_pressed(rt::Action::Cancel)) {
    m.play_cancel_SE();
    back_to_list(0);
  } else if (m.just_pressed(rt::Action::up)) {
    m.play_cursor_SE();
    if (battle_options_index_ == 1) return select_battle_option(0);
    back_to_list(last_row);
  } else if (m.just_pressed(rt::Action::down)) {
    m.play_cursor_SE();
    if (battle_options_index_ == 0) return select_battle_option(1);
    back_to_list(0);
  }
}

void PartyScreen::update_battle_options() {
  const Globals& globals = Game::of(*this).globals;
  auto_label_->text = globals.auto_battle ? auto_battle_on : auto_battle_off;
  pre_label_->text = globals.pre_battle_formation ? pre_battle_on : pre_battle_off;
}

void PartyScreen::set_auto_battle() {
  Globals& globals = Game::of(*this).globals;
  globals.auto_battle = !globals.auto_battle;
  update_battle_options();
}

void PartyScreen::set_pre_battle() {
  Globals& globals = Game::of(*this).globals;
  globals.pre_battle_formation = !globals.pre_battle_formation;
  update_battle_options();
}

// ---- the formation editor

rt::Task<> PartyScreen::start_formation_after(double seconds, bool with_slot_five) {
  rt::Ref<PartyScreen> self(this);
  menus().state = UiState::locked;
  co_await rt::wait(seconds);
  if (!self) co_return;
  self->start_formation_input();
  if (with_slot_five) self->show_slot_unit(5);
}

void PartyScreen::start_formation_input() {
  formation_->find_as<rt::Node2D>("Slots")->z_index = kFront;
  // Slot 5 is the middle of the right column, the one next to the list.
  move_formation_cursor(5);
  formation_selector_->show();
  menus().state = UiState::formation;
}

// Releases any held unit without placing it, then gives the input back to the list at its current
// row.
void PartyScreen::end_formation_input() {
  formation_->find_as<rt::Node2D>("Slots")->z_index = 0;
  hold(false);
  formation_selector_->hide();
  enable_party();
  menus().state = UiState::party;
}

void PartyScreen::hold(bool held) {
  vel_pickedup_ = held;
  auto* sprite = formation_selector_->find_as<rt::Sprite>("Sprite");
  // The sprite is taken from the list's cursor, so `party_index_` must already point at the unit
  // being held.
  const Unit unit = box_entry(Game::of(*this).globals, party_index_);
  sprite->set_visible(held && unit);
  if (held && unit) sprite->frame = shown_frame(unit->rix, Game::of(*this).globals.kqv);
}

// Nothing is put back: a unit lifted from a slot has already left its cell, so cancelling here
// takes it out of the formation and leaves it in the box. The editor stays open.
void PartyScreen::drop_held() {
  hold(false);
  setup_formation();
  show_slot_unit(formation_index_);
}

void PartyScreen::move_formation_cursor(int slot) {
  formation_index_ = slot;
  formation_selector_->position = slot_view(slot)->position;
  // While a unit is held, the status panel keeps showing it rather than the cell under the cursor.
  if (!vel_pickedup_) show_slot_unit(slot);
}

void PartyScreen::formation_input() {
  MenusNode& m = menus();
  const int slot = formation_index_;
  const bool front = slot <= 3;
  if (m.just_pressed(rt::Action::Cancel)) {
    m.play_cancel_SE();
    if (vel_pickedup_) return drop_held();
    return end_formation_input();
  }
  if (m.just_pressed(rt::Action::Accept)) {
    if (vel_pickedup_) {
      m.play_accept_SE();
      return equip_vel();
    }
    return formation_pickup_vel();
  }
  if (m.just_pressed(rt::Action::Info)) {
    // An empty cell has no unit to set up.
    const Unit unit = (*screen_party(Game::of(*this).globals))[slot - 1];
    if (!unit) return;
    const int index = box_index_of(Game::of(*this).globals, unit);
    if (index < 0) return;
    // Closing the editor comes first because it lights up the list and shows the entry at the old
    // index; the lines after it then select the right unit and dim the list again.
    end_formation_input();
    set_party_index(index);
    displayed_unit_ = unit;
    show_box_entry(index);
    disable_party();
    menus().status_panel()->enable_status_menu();
    return;
  }
  if (m.just_pressed(rt::Action::down)) {
    m.play_cursor_SE();
    // Wraps within the column: from slot 6 down goes to 4, from 5 to 6. Up does the reverse, from
    // 4 to 6.
    return move_formation_cursor(slot % 3 == 0 ? slot - 2 : slot + 1);
  }
  if (m.just_pressed(rt::Action::up)) {
    m.play_cursor_SE();
    return move_formation_cursor(slot % 3 == 1 ? slot + 2 : slot - 1);
  }
  if (m.just_pressed(rt::Action::right)) {
    m.play_cursor_SE();
    if (front) return move_formation_cursor(slot + 3);
    // The list stands to the right of the formation, so right from the second column drops any
    // held unit and returns there.
    return end_formation_input();
  }
  if (m.just_pressed(rt::Action::left)) {
    m.play_cursor_SE();
    if (!front) move_formation_cursor(slot - 3);
  }
}

void PartyScreen::formation_pickup_vel() {
  MenusNode& m = menus();
  const Globals& globals = Game::of(*this).globals;
  const SharedParty party = screen_party(globals);
  // A reference into the shared party, so clearing it below takes the unit out of the run's
  // formation at once. The box index has to be looked up before that.
  Unit& cell = (*party)[formation_index_ - 1];
  const int index = cell ? box_index_of(globals, cell) : -1;
  if (index < 0) return;
  m.play_accept_SE();
  set_party_index(index);
  show_box_entry(index);
  cell = nullptr;
  hold(true);
  setup_formation();
}

void PartyScreen::equip_vel() {
  MenusNode& m = menus();
  const Globals& globals = Game::of(*this).globals;
  const SharedParty party = screen_party(globals);
  const Unit held = box_entry(globals, party_index_);
  if (!held) return drop_held();
  Unit& cell = (*party)[formation_index_ - 1];
  if (!cell) {
    // The limit matters only for an empty cell, since a swap leaves the count unchanged. With
    // three placed, a unit from the list gets the buzzer and stays held; one lifted from a slot
    // has lowered the count to two and fits.
    const auto placed = std::count_if(party->begin(), party->end(),
                                      [](const Unit& unit) { return unit != nullptr; });
    if (placed >= kMostPlaced) {
      m.play_buzzer_SE();
      return;
    }
    cell = held;
    hold(false);
  } else {
    // Kept before the cell is overwritten: the displaced unit becomes the held one, which means
    // moving the list's cursor to its box row and only then calling `hold(true)`.
    const Unit displaced = cell;
    cell = held;
    set_party_index(box_index_of(globals, displaced));
    show_box_entry(party_index_);
    hold(true);
  }
  setup_formation();
}

}  // namespace game
