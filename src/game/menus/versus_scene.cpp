/*
 * Runs a draft for two players on one screen and then the battle between their teams. After a
 * point limit is chosen, `process` passes the frame's input to the tab, pool or slot handler that
 * `input_state` names, while the limit, Confirm and status steps are coroutines that poll for
 * themselves. A pick travels from `pool_units` through `unit_held` into the current party. Steps
 * change hands in end/start pairs, where the end resets what the next step relies on. Player 1's
 * confirm restarts the same draft for Player 2, whose confirm starts the battle.
 */
#include "game/menus/versus_scene.h"

#include <algorithm>

#include "game/battle/battle_scene.h"
#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "game/menus/menu_input.h"
#include "game/menus/menus_node.h"
#include "game/menus/party_screen.h"
#include "game/menus/screen_parts.h"
#include "game/state/core_scene.h"
#include "runtime/anim/tween.h"
#include "runtime/core/wait.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/rich_text_label.h"
#include "runtime/render/screen.h"
#include "runtime/render/sprite.h"

namespace game {
namespace {

// The colour tags, blue for Player 1 and red for Player 2, are markup, so these lines go into the
// labels made by `add_rich`.
constexpr const char* kPlayer1Turn = "[color=317dff]Player 1[/color] picking...";
constexpr const char* kPlayer1Away = "[color=c52018]Player 2[/color], look away!";
constexpr const char* kPlayer2Turn = "[color=c52018]Player 2[/color] picking...";
constexpr const char* kPlayer2Away = "[color=317dff]Player 1[/color], look away!";

// The chosen index also picks from `VersusTeam::kPointLimits`, so both lists must keep the same
// order and length.
constexpr const char* kLimitLabels[] = {"5 Points", "7 Points", "9 Points", "12 Points",
                                        "No Limit"};
constexpr const char* kTabLabels[] = {"1 Point", "2 Points", "3 Points", "4 Points", "5 Points"};

// Layout: the tabs and the pool grid on the left; the menus node's formation display with the
// counter above it and Confirm below it in the middle; its status panel on the right.
constexpr rt::Vec2 kTabsOrigin{64, 176};
constexpr double kTabPitch = 150;
constexpr rt::Vec2 kGridOrigin{100, 296};  // centre of the grid's first cell
constexpr double kCellSize = 64;
constexpr rt::Vec2 kFormationAt{876, 240};  // centre of the display's slot 1
constexpr rt::Vec2 kConfirmAt{812, 560};
constexpr rt::Vec2 kConfirmSize{238, 58};
constexpr double kPanelFade = 0.1;

const rt::Color kLit(1, 1, 1, 1);
// Used as a modulate: colours stay as they are and alpha drops to 45%, which marks the tabs or
// grids that do not have the input.
const rt::Color kDim(1, 1, 1, 0.45f);
const rt::Color kGold = rt::Color::hex("#f2c14e");
const rt::Color kGrey = rt::Color::hex("#8a8f9c");
const rt::Color kRed = rt::Color::hex("#e64039");

rt::RichTextLabel* add_rich(rt::Node& parent, const char* name, rt::Vec2 at, int size) {
  auto* label = parent.make_child<rt::RichTextLabel>(name);
  label->position = at;
  label->size = {900, 50};
  label->font_size = size;
  label->outline_size = 2;
  return label;
}

// The sheet is cut into 40 columns and 32 rows, so `frame` runs from 0 to 1279.
rt::Sprite* creature(rt::Node& parent, const char* name, int frame, double scale) {
  auto* sprite = parent.make_child<rt::Sprite>(name, creature_sheet);
  sprite->hframes = 40;
  sprite->vframes = 32;
  sprite->frame = frame;
  sprite->scale = {scale, scale};
  return sprite;
}

// A rectangle's outline centred on the node's origin.
rt::Node2D* add_outline(rt::Node& parent, const char* name, rt::Vec2 size, double thickness,
                        rt::Color color) {
  auto* outline = parent.make_child<rt::Node2D>(name);
  const rt::Vec2 half = size / 2.0;
  // Top, bottom, left and right edge, each given by its top-left corner. For a 74 by 74 outline 4
  // thick, half is 37, so the bottom edge starts at y = 33 and ends at 37, inside the given size.
  const rt::Vec2 origins[] = {{-half.x, -half.y},
                              {-half.x, half.y - thickness},
                              {-half.x, -half.y},
                              {half.x - thickness, -half.y}};
  const rt::Vec2 sizes[] = {
      {size.x, thickness}, {size.x, thickness}, {thickness, size.y}, {thickness, size.y}};
  for (int side = 0; side < 4; ++side)
    outline->make_child<rt::ColorRect>("Edge", sizes[side], color)->position = origins[side];
  return outline;
}

// The edges all share one name, so they are reached by index; children that are not rectangles are
// skipped.
void tint_outline(rt::Node& outline, rt::Color color) {
  for (std::size_t i = 0; i < outline.child_count(); ++i)
    if (auto* edge = dynamic_cast<rt::ColorRect*>(outline.child(i))) edge->color = color;
}

// Rounds up, so a part-filled last row counts. With six columns, 13 cells give (13 + 5) / 6 = 3
// rows, and no cells give 0.
int pool_rows(std::size_t cells) {
  return static_cast<int>((cells + VersusScene::kPoolColumns - 1) / VersusScene::kPoolColumns);
}

}  // namespace

VersusScene::VersusScene() : rt::Node2D("VersusMode") {
  set_frame_callbacks(true);
}

void VersusScene::ready() {
  Game::of(*this).globals.versus_menu = this;
  // The screen and the menus node must both exist before `start_up` runs, because its steps look
  // nodes up by path and reach the formation display through `menus_`.
  build_screen();
  menus_ = add_menus(*this);
  menus_->hide_hud();
  rt::start(this, start_up());
}

// ------------------------------------------------------------------ the screen

void VersusScene::build_screen() {
  // The node names given here are lookup keys: later steps find them by paths such as
  // "Draft/Tabs/Cursor", so a rename has to be made in both places. All of the draft's own nodes
  // hang under "Draft", which lets `battle_start` hide them in one call.
  auto* draft = make_child<rt::Node2D>("Draft");
  draft->make_child<rt::ColorRect>("Backdrop", rt::screen_size, rt::Color::hex("#1a2031"));
  draft->make_child<rt::ColorRect>("Band", rt::Vec2{rt::screen_width, 140},
                                   rt::Color::hex("#121725"));
  add_rich(*draft, "TurnLine", {64, 30}, 38);
  add_rich(*draft, "SecondLine", {64, 84}, 24);
  add_label(*draft, "Points", "", {kConfirmAt.x, 130}, 34)->color = kGold;
  auto* tabs = draft->make_child<rt::Node2D>("Tabs");
  tabs->position = kTabsOrigin;
  tabs->make_child<rt::ColorRect>("Cursor", rt::Vec2{kTabPitch - 10, 48}, kGrey);
  for (int i = 0; i < 5; ++i) {
    auto* tab = add_label(*tabs, ("Tab" + std::to_string(i)).c_str(), kTabLabels[i],
                          {kTabPitch * i + 12, 8}, 26);
    // Centres the label on the cursor: it starts at 12 and is 116 wide, so its middle is at 70,
    // half of the cursor's 140.
    tab->size = {kTabPitch - 34, 32};
    tab->horizontal_alignment = rt::HAlign::center;
  }
  build_grids();
  build_confirm();
  build_rank_select();
}

void VersusScene::build_grids() {
  auto* grids = find("Draft")->make_child<rt::Node2D>("Grids");
  grids->modulate = kDim;
  // The grids start empty and hidden; `setups_vels` fills them and `update_rarity_selector` shows
  // the one for the open tab.
  for (int rarity = 1; rarity <= 5; ++rarity) {
    auto* grid = grids->make_child<rt::Node2D>("Grid" + std::to_string(rarity));
    grid->position = kGridOrigin;
    grid->hide();
  }
  // The cursor belongs to "Draft" and not to a grid, so scrolling a grid does not carry it along
  // and `update_pool_selector` has to allow for the scroll itself.
  auto* cursor =
      add_outline(*find("Draft"), "PoolCursor", {kCellSize + 10, kCellSize + 10}, 4, kGold);
  cursor->hide();
}

void VersusScene::build_confirm() {
  auto* confirm = find("Draft")->make_child<rt::Node2D>("Confirm");
  confirm->position = kConfirmAt;
  confirm->make_child<rt::ColorRect>("Back", kConfirmSize, rt::Color::hex("#2f7d4a"));
  auto* label = add_label(*confirm, "Label", "CONFIRM", {0, 12}, 30);
  label->size = {kConfirmSize.x, 34};
  label->horizontal_alignment = rt::HAlign::center;
  // At 12 larger than the button and 5 thick, the outline reaches 6 beyond each side and leaves a
  // gap of 1. It is centred on its own origin, hence the move to the button's middle.
  auto* selected = add_outline(*confirm, "Cursor", kConfirmSize + rt::Vec2{12, 12}, 5, kGold);
  selected->position = kConfirmSize / 2.0;
  selected->hide();
}

void VersusScene::build_rank_select() {
  auto* panel = make_child<rt::Node2D>("RankSelect");
  panel->z_index = 10;
  panel->make_child<rt::ColorRect>("Shade", rt::screen_size, rt::Color::hex("#0b0e17d0"));
  auto* plate =
      panel->make_child<rt::ColorRect>("Plate", rt::Vec2{980, 260}, rt::Color::hex("#1f2740"));
  plate->position = {278, 290};
  auto* heading = add_label(*panel, "Heading", "POINT LIMIT", {278, 316}, 40);
  heading->size = {980, 50};
  heading->horizontal_alignment = rt::HAlign::center;
  auto* hint = add_label(*panel, "Hint", "Each unit costs its rarity in points.", {278, 370}, 22);
  hint->size = {980, 30};
  hint->horizontal_alignment = rt::HAlign::center;
  hint->color = kGrey;
  auto* selector = panel->make_child<rt::ColorRect>("Selector", rt::Vec2{176, 56}, kGold);
  selector->position = {318, 440};
  // The choices are as wide as the selector and start at 318, 502, 686, 870 and 1054.
  // `show_rank_select` places the selector with the same 318 and 184, so these numbers change
  // together.
  for (int i = 0; i < 5; ++i) {
    auto* choice = add_label(*panel, ("Choice" + std::to_string(i)).c_str(), kLimitLabels[i],
                             {318.0 + 184 * i, 452}, 26);
    choice->size = {176, 32};
    choice->horizontal_alignment = rt::HAlign::center;
  }
}

// ------------------------------------------------------------------ start-up and pools

rt::Task<> VersusScene::start_up() {
  co_await rt::wait(0.01);
  // Comes first because the tab selector shows the first unit of the open pool, which exists only
  // once the pools are filled.
  setups_vels();
  update_rarity_selector();
  update_pool_selector();
  setup_party(1);
  co_await show_rank_select();
}

void VersusScene::setups_vels() {
  Game& game = Game::of(*this);
  const SpeciesCatalogue::RarityPools pools = game.vslg.versus_pools();
  // `pools` counts from 0, while `vels`, `pool_units` and the grid names use the rarity itself, 1
  // to 5.
  for (int rarity = 1; rarity <= 5; ++rarity) {
    vels[rarity] = pools[rarity - 1];
    auto* grid = find_as<rt::Node2D>("Draft/Grids/Grid" + std::to_string(rarity));
    for (std::size_t i = 0; i < vels[rarity].size(); ++i) {
      Unit unit = game.globals.generate_vesling(vels[rarity][i], 9);
      // Units and cells are added in the same order, so one `pool_index` addresses both. Both are
      // appended, so a second call would double the pools.
      pool_units[rarity].push_back(unit);
      const Colour colour = unit->rix.color;
      auto* cell = grid->make_child<rt::Node2D>("Cell" + std::to_string(i));
      // Fills row by row: with six columns, cell 8 lands in column 2 of row 1, both counted from
      // 0.
      cell->position = {kRowPitch * (i % kPoolColumns), kRowPitch * (i / kPoolColumns)};
      auto* back = cell->make_child<rt::ColorRect>(
          "Background", rt::Vec2{kCellSize, kCellSize},
          rt::Color::hex(game.vesl_types.color(colour, Shade::muted).c_str()));
      back->position = {-kCellSize / 2, -kCellSize / 2};
      add_outline(*cell, "Border", {kCellSize, kCellSize}, 3,
                  rt::Color::hex(game.vesl_types.color(colour, Shade::dark).c_str()));
      auto* shadow = creature(*cell, "Shadow", unit->rix.sprite, 1.75);
      shadow->position = {3, 3};
      shadow->self_modulate = rt::Color::hex(game.vesl_types.color(colour, Shade::light).c_str());
      creature(*cell, "Sprite", unit->rix.sprite, 1.75);
      auto* icon = cell->make_child<rt::Sprite>("ColorIcon", colour_icon_path(colour));
      icon->position = {kCellSize / 2 - 10, -kCellSize / 2 + 10};
    }
  }
  // Besides placing the grids, this hides the rows past `kVisibleRows`.
  scroll_to(0);
}

rt::Task<> VersusScene::show_rank_select() {
  find_as<rt::Node2D>("RankSelect")->show();
  co_await rt::wait(0.1);
  int choice = 0;
  while (true) {
    if (just_pressed(*this, rt::Action::right)) choice = (choice + 1) % 5;
    // Adding 4 is a step left that never goes negative: 0 becomes 4 and 3 becomes 2.
    if (just_pressed(*this, rt::Action::left)) choice = (choice + 4) % 5;
    find_as<rt::Node2D>("RankSelect/Selector")->position = {318.0 + 184 * choice, 440};
    if (just_pressed(*this, rt::Action::Accept)) break;
    // Gives control back between polls; without it the loop would never let a new press arrive.
    co_await rt::wait(0.01);
  }
  point_limit = VersusTeam::kPointLimits[choice];
  // Both teams are built anew with the chosen limit, so the counter is refreshed only after this.
  player1_party = VersusTeam(point_limit);
  player2_party = VersusTeam(point_limit);
  update_point_counter();
  formation_panel().fade_in_beside_draft(kFormationAt, kPanelFade);
  rt::create_tween(this)->tween_modulate(find_as<rt::Node2D>("RankSelect"), rt::Color(1, 1, 1, 0),
                                         0.2);
  // Waits as long as the fade lasts before hiding the panel, and only then opens the tabs to
  // input.
  co_await rt::wait(0.2);
  find_as<rt::Node2D>("RankSelect")->hide();
  start_rarity_input();
}

PartyScreen& VersusScene::formation_panel() const {
  // Needs `menus_`, so it may be called only after `ready` has added the menus node. The display
  // and its slot cursor live there and not under "Draft".
  return *menus_->party_screen();
}

rt::Node2D& VersusScene::slot_cursor() const {
  return *formation_panel().formation_cursor();
}

// ------------------------------------------------------------------ per-frame input

void VersusScene::fixed_update(double) {
  // Checked whatever `input_state` is, so holding Cancel also works while a coroutine has the
  // input.
  if (hold_.tick(held(*this, rt::Action::Cancel))) leave_to_title();
}

void VersusScene::process(double) {
  // A state entered during this frame reads input from the next one, so one press acts once.
  if (tree()->frame() == entered_frame_) return;
  switch (input_state) {
    case VersusInput::rarity:
      rarity_input();
      break;
    case VersusInput::pool:
      pool_input();
      break;
    case VersusInput::formation_state:
      formation_input();
      break;
    // Set while the Confirm button, the status screen or the battle has the input, so that the
    // handlers above do not act on the same presses.
    case VersusInput::off:
      break;
  }
}

void VersusScene::leave_to_title() {
  // Keeps a Cancel that stays held from asking for the scene change twice. The flag is set only
  // when a `CoreScene` is found; otherwise the call does nothing and a later one can try again.
  if (leaving_) return;
  if (auto* core = dynamic_cast<CoreScene*>(Game::of(*this).globals.core.get())) {
    leaving_ = true;
    input_state = VersusInput::off;
    core->change_scene(title_scene_path);
  }
}

void VersusScene::enter(VersusInput state) {
  // Handlers are opened through here and not by setting `input_state` directly: the frame noted
  // below is what makes `process` skip the press that led to the new state.
  input_state = state;
  entered_frame_ = tree()->frame();
}

// ------------------------------------------------------------------ tabs

void VersusScene::start_rarity_input() {
  enter(VersusInput::rarity);
  find_as<rt::ColorRect>("Draft/Tabs/Cursor")->color = kGold;
  find_as<rt::Node2D>("Draft/Tabs")->modulate = kLit;
  find_as<rt::Node2D>("Draft/Grids")->modulate = kDim;
}

void VersusScene::end_rarity_input() {
  // `rarity_index` is kept, so the grey cursor still marks the tab whose pool is on screen.
  find_as<rt::ColorRect>("Draft/Tabs/Cursor")->color = kGrey;
  find_as<rt::Node2D>("Draft/Tabs")->modulate = kDim;
}

void VersusScene::rarity_input() {
  if (just_pressed(*this, rt::Action::Accept)) {
    end_rarity_input();
    start_pool_input();
  } else if (just_pressed(*this, rt::Action::Cancel)) {
    end_rarity_input();
    start_formation_input();
  } else if (just_pressed(*this, rt::Action::right)) {
    // Right wraps from the fifth tab to the first, but Left on the first tab goes to the slots
    // instead of wrapping.
    rarity_index = (rarity_index + 1) % 5;
    update_rarity_selector();
  } else if (just_pressed(*this, rt::Action::left)) {
    if (rarity_index == 0) {
      end_rarity_input();
      start_formation_input();
      return;
    }
    --rarity_index;
    update_rarity_selector();
  }
}

void VersusScene::update_rarity_selector() {
  find_as<rt::Node2D>("Draft/Tabs/Cursor")->position = {kTabPitch * rarity_index, 0};
  for (int rarity = 1; rarity <= 5; ++rarity)
    find_as<rt::Node2D>("Draft/Grids/Grid" + std::to_string(rarity))
        ->set_visible(rarity == rarity_index + 1);
  const std::vector<Unit>& pool = pool_units[rarity_index + 1];
  // With an empty pool the unit shown before stays on display.
  if (!pool.empty()) show_unit(pool.front());
}

// ------------------------------------------------------------------ pool

void VersusScene::start_pool_input() {
  enter(VersusInput::pool);
  find_as<rt::Node2D>("Draft/Grids")->modulate = kLit;
  find_as<rt::Node2D>("Draft/PoolCursor")->show();
  update_pool_selector();
}

void VersusScene::end_pool_input() {
  find_as<rt::Node2D>("Draft/Grids")->modulate = kDim;
  find_as<rt::Node2D>("Draft/PoolCursor")->hide();
  // The tabs and the next visit to a pool both start from the first cell and an unscrolled grid,
  // so the scroll and the index are reset together.
  scroll_to(0);
  pool_index = 0;
}

void VersusScene::pool_input() {
  const int cells = static_cast<int>(pool_units[rarity_index + 1].size());
  const int column = pool_index % kPoolColumns;
  // Height of the cursor's row as drawn, scroll included: row 4 with 2 rows scrolled away sits two
  // pitches below the grid's first row. Up and Down compare it with their thresholds to decide
  // whether to scroll.
  const double cursor_y = kGridOrigin.y + kRowPitch * (pool_index / kPoolColumns - scroll_rows_);
  if (just_pressed(*this, rt::Action::right)) {
    // Wraps within the row; the 5 here and below is the last column of six. From 11 Right goes to
    // 6, and from 6 Left goes to 11. In a short last row the target may not exist, and
    // `move_pool_cursor` then goes to cell 0.
    move_pool_cursor(column == kPoolColumns - 1 ? pool_index - 5 : pool_index + 1);
  } else if (just_pressed(*this, rt::Action::left)) {
    move_pool_cursor(column == 0 ? pool_index + 5 : pool_index - 1);
  } else if (just_pressed(*this, rt::Action::down)) {
    // Only a cell directly below counts. With 15 cells in six columns, Down from 10 would need
    // cell 16, so it returns to the top although a third row exists.
    if (pool_index + kPoolColumns < cells) {
      // Scroll before moving, because the move places the cursor using `scroll_rows_`.
      if (cursor_y >= kScrollDownFrom) scroll_to(scroll_rows_ + 1);
      move_pool_cursor(pool_index + kPoolColumns);
    } else {
      scroll_to(0);
      move_pool_cursor(0);
    }
  } else if (just_pressed(*this, rt::Action::up)) {
    if (pool_index >= kPoolColumns) {
      if (cursor_y <= kScrollUpFrom) scroll_to(scroll_rows_ - 1);
      move_pool_cursor(pool_index - kPoolColumns);
    } else {
      // Up from the top row jumps to the last cell and scrolls its row to the bottom of the
      // window. A pool shorter than the window gives a negative number, which `scroll_to` raises
      // to 0.
      scroll_to(pool_rows(cells) - kVisibleRows);
      move_pool_cursor(cells - 1);
    }
  } else if (just_pressed(*this, rt::Action::Accept)) {
    const Unit& unit = pool_units[rarity_index + 1].at(pool_index);
    if (!cur_party().can_pickup(unit)) {
      rt::start(this, flash_cant_pickup());
      return;
    }
    // Must be set before `start_formation_input`, which draws the held unit on the slot cursor.
    unit_held = unit;
    end_pool_input();
    start_formation_input();
  } else if (just_pressed(*this, rt::Action::Cancel)) {
    end_pool_input();
    start_rarity_input();
  }
}

void VersusScene::move_pool_cursor(int index) {
  const int cells = static_cast<int>(pool_units[rarity_index + 1].size());
  // Catches steps past the end of a short last row: with 8 cells, Right from 7 asks for 8 and
  // lands on 0.
  if (index >= cells) {
    scroll_to(0);
    index = 0;
  }
  pool_index = index;
  update_pool_selector();
  show_unit(pool_units[rarity_index + 1].at(pool_index));
}

void VersusScene::scroll_to(int rows) {
  scroll_rows_ = std::max(0, rows);
  for (int rarity = 1; rarity <= 5; ++rarity) {
    auto* grid = find_as<rt::Node2D>("Draft/Grids/Grid" + std::to_string(rarity));
    // Only the open tab's grid scrolls; the other four are put back to the top.
    const int scroll = rarity == rarity_index + 1 ? scroll_rows_ : 0;
    grid->position = kGridOrigin - rt::Vec2{0, kRowPitch * scroll};
    for (std::size_t i = 0; i < grid->child_count(); ++i) {
      // Rows outside the window are hidden one cell at a time. Row 5 with 2 scrolled away becomes
      // row 3 and shows only if `kVisibleRows` is above 3.
      const int row = static_cast<int>(i) / kPoolColumns - scroll;
      grid->child(i)->as_node2d()->set_visible(row >= 0 && row < kVisibleRows);
    }
  }
}

void VersusScene::update_pool_selector() {
  find_as<rt::Node2D>("Draft/PoolCursor")->position =
      kGridOrigin + rt::Vec2{kRowPitch * (pool_index % kPoolColumns),
                             kRowPitch * (pool_index / kPoolColumns - scroll_rows_)};
}

rt::Task<> VersusScene::flash_cant_pickup() {
  // The cursor flashes red where it stands; it may move on meanwhile.
  tint_outline(*find("Draft/PoolCursor"), kRed);
  co_await rt::wait(0.3);
  tint_outline(*find("Draft/PoolCursor"), kGold);
}

// ------------------------------------------------------------------ slots

void VersusScene::start_formation_input() {
  enter(VersusInput::formation_state);
  slot_cursor().show();
  show_held_sprite();
  // Moving to the slot it is already on puts the cursor in place and shows that slot's unit. The
  // status screen returns through here too, with slot and held unit unchanged.
  move_slot_cursor(formation_index);
}

void VersusScene::end_formation_input() {
  // Both players share `unit_held`, so a unit still in hand when Player 1 confirms is dropped here
  // and does not pass to Player 2.
  unit_held = nullptr;
  show_held_sprite();
  slot_cursor().hide();
  formation_index = kFirstSlot;
}

void VersusScene::formation_input() {
  const int slot = formation_index;
  if (just_pressed(*this, rt::Action::Accept)) {
    if (unit_held)
      add_unit_to_party();
    else
      pickup_from_party();
  } else if (just_pressed(*this, rt::Action::Cancel)) {
    // The first Cancel only empties the hand; the next one goes back to the tabs.
    if (unit_held) {
      unit_held = nullptr;
      show_held_sprite();
      return;
    }
    end_formation_input();
    start_rarity_input();
  } else if (just_pressed(*this, rt::Action::Info)) {
    rt::start(this, open_status_screen());
  } else if (just_pressed(*this, rt::Action::down)) {
    // Slots 1 to 3 form the left column and 4 to 6 the right, top to bottom. Down from the bottom
    // of either leads to Confirm.
    if (slot == 3 || slot == 6) {
      rt::start(this, confirm_input());
      return;
    }
    move_slot_cursor(slot + 1);
  } else if (just_pressed(*this, rt::Action::up)) {
    // Up wraps inside the column: 4 goes to 6, 5 goes to 4.
    move_slot_cursor(slot == 1 || slot == 4 ? slot + 2 : slot - 1);
  } else if (just_pressed(*this, rt::Action::right)) {
    if (slot <= 3) move_slot_cursor(slot + 3);
  } else if (just_pressed(*this, rt::Action::left)) {
    if (slot >= 4) move_slot_cursor(slot - 3);
  }
}

void VersusScene::move_slot_cursor(int slot) {
  formation_index = slot;
  slot_cursor().position = formation_panel().slot_view(slot)->position;
  // Slots count from 1 and the party from 0. An empty slot leaves the last unit on display.
  if (const Unit& unit = cur_party().at(slot - 1)) show_unit(unit);
}

// The move set-up works on `displayed_unit` itself, so a choice made on a slot's unit stays with
// that team's copy, and one made on a pool unit reaches every later pick of it.
rt::Task<> VersusScene::open_status_screen() {
  // The scene can go away while the status screen is open, so `self` is tested after the waits
  // before anything of the scene is used.
  rt::Ref<VersusScene> self(this);
  enter(VersusInput::off);
  menus_->enable_status_menu();
  co_await rt::wait(0.1);
  while (self && self->menus_->state != UiState::off) co_await rt::wait(0.01);
  if (self) self->start_formation_input();
}

void VersusScene::add_unit_to_party() {
  // Whatever `place` returns becomes the unit in hand, so the sprite, the slots and the points are
  // all redrawn afterwards.
  unit_held = cur_party().place(formation_index - 1, unit_held);
  show_held_sprite();
  refresh_slots();
  update_point_counter();
}

void VersusScene::pickup_from_party() {
  // Accept on an empty slot with nothing in hand does nothing.
  if (!cur_party().at(formation_index - 1)) return;
  unit_held = cur_party().pick_up(formation_index - 1);
  show_held_sprite();
  refresh_slots();
  update_point_counter();
}

void VersusScene::show_held_sprite() {
  // The held unit's picture is a child of the slot cursor and so moves with it.
  auto* sprite = slot_cursor().find_as<rt::Sprite>("Sprite");
  sprite->set_visible(unit_held != nullptr);
  if (unit_held) sprite->frame = unit_held->rix.sprite;
}

void VersusScene::refresh_slots() {
  for (int slot = 1; slot <= 6; ++slot) {
    auto* sprite = formation_panel().slot_view(slot)->find_as<rt::Sprite>("Sprite");
    // Redraws all six slots from the current party, which also replaces the other player's picture
    // when the turn changes.
    const Unit& unit = cur_party().at(slot - 1);
    sprite->set_visible(unit != nullptr);
    if (unit) sprite->frame = unit->rix.sprite;
  }
}

rt::Task<> VersusScene::confirm_input() {
  enter(VersusInput::off);
  confirm_selected_ = true;
  slot_cursor().hide();
  find_as<rt::Node2D>("Draft/Confirm/Cursor")->show();
  while (confirm_selected_) {
    co_await rt::wait(0.01);
    // Accept is ignored while the party is empty, and the button stays selected.
    if (just_pressed(*this, rt::Action::Accept) && !cur_party().empty()) {
      confirm_selected_ = false;
      find_as<rt::Node2D>("Draft/Confirm/Cursor")->hide();
      confirm_team();
      co_return;
    }
    if (just_pressed(*this, rt::Action::up)) {
      co_await rt::wait(0.01);
      confirm_selected_ = false;
      find_as<rt::Node2D>("Draft/Confirm/Cursor")->hide();
      slot_cursor().show();
      // Up returns to slot 6, even when the button was reached from slot 3.
      move_slot_cursor(6);
      enter(VersusInput::formation_state);
    }
  }
}

void VersusScene::confirm_team() {
  if (cur_party().empty()) return;
  if (cur_player == 1)
    setup_player2_pick();
  else
    battle_start();
}

void VersusScene::setup_player2_pick() {
  // Set before the calls below, so that the slots and points they redraw are those of the new
  // player.
  cur_player = 2;
  end_formation_input();
  rarity_index = 0;
  // Needs the reset index above; it opens the first tab's pool for Player 2.
  update_rarity_selector();
  start_rarity_input();
  setup_party(2);
  update_point_counter();
}

void VersusScene::setup_party(int player) {
  find_as<rt::RichTextLabel>("Draft/TurnLine")->text = player == 1 ? kPlayer1Turn : kPlayer2Turn;
  find_as<rt::RichTextLabel>("Draft/SecondLine")->text = player == 1 ? kPlayer1Away : kPlayer2Away;
  refresh_slots();
}

void VersusScene::update_point_counter() {
  find_as<rt::Label>("Draft/Points")->text = "Points: " + std::to_string(cur_party().points_left());
}

void VersusScene::show_unit(const Unit& unit) {
  // An empty unit is ignored, so `displayed_unit`, which the status screen works on, keeps the
  // last real one.
  if (!unit) return;
  displayed_unit = unit;
  if (MenusInterface* ui = Game::of(*this).globals.ui.get()) ui->update_status(unit);
}

// ------------------------------------------------------------------ the battle

void VersusScene::battle_start() {
  enter(VersusInput::off);
  find_as<rt::Node2D>("Draft")->hide();
  // The formation display belongs to the menus node, so hiding "Draft" does not cover it.
  formation_panel().hide_beside_draft();
  auto fight = std::make_unique<BattleScene>();
  // Player 1 takes the player side and Player 2 the enemy side. Teams and result labels are set
  // while the battle is still owned here, since `add_child` takes it over.
  fight->player_team_ref = team_spec_of(player1_party.slots());
  fight->enemy_team_ref = team_spec_of(player2_party.slots());
  fight->find_as<rt::Label>("BattleResults/PlayerTeam/Label")->text = "PLAYER 1";
  fight->find_as<rt::Label>("BattleResults/EnemyTeam/Label")->text = "PLAYER 2";
  add_child(std::move(fight));
}

BattleScene* VersusScene::battle() const {
  // Found by node name on each call; no pointer to the battle is kept.
  return find_as<BattleScene>("BattleScene");
}

}  // namespace game
