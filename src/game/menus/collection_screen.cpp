/*
 * Builds and shows a panel of coloured tiles for cleared decks and League Challenge characters.
 * The constructor makes two empty grids and the one fixed tile; setup_trainer_menu then adds a
 * tile per key, takes the colours from the globals and places the fixed tile below the last row.
 * show_trainer_menu is a coroutine that locks the menu underneath, polls for Cancel and gives
 * control back. Showing and hiding reach the menus node through the parent pointer, so the screen
 * must be its child by then.
 */
#include "game/menus/collection_screen.h"

#include <string>

#include "game/game.h"
#include "game/menus/menus_node.h"
#include "game/state/character_sheet.h"
#include "game/state/progress_keys.h"
#include "runtime/core/wait.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/screen.h"
#include "runtime/render/sprite.h"

namespace game {

namespace {

constexpr int kDeckColumns = 12;
constexpr int kLcColumns = 12;
constexpr double kTileSize = 48;
constexpr double kTileGap = 6;
// 48 + 6 = 54 from one tile to the next, so twelve columns span 648.
constexpr double kCell = kTileSize + kTileGap;
constexpr const char* kTileColor = "#3a4466";
constexpr const char* kTinted = "202020a5";
constexpr const char* kClear = "00000000";
const rt::Color kDark = rt::Color::hex("#404040");
const rt::Color kBright = rt::Color::hex("#ffffff");

// The grid node starts 40 below its heading, so tiles can be placed from the grid's own origin.
rt::Node2D* titled_grid(rt::Node2D& panel, const char* name, const char* title, double y) {
  auto* heading = panel.make_child<rt::Label>(std::string(name) + "Title", title);
  heading->font_size = 28;
  heading->outline_size = 3;
  heading->position = {0, y};
  auto* grid = panel.make_child<rt::Node2D>(name);
  grid->position = {0, y + 40};
  return grid;
}

// The character's standing frame on its tile; a sheet that is not there draws nothing.
void add_portrait(rt::Node& tile, std::string_view key) {
  auto* portrait = tile.make_child<rt::Sprite>("Portrait", character_sheet_path(key));
  portrait->hframes = kCharacterSheetColumns;
  portrait->vframes = kCharacterSheetRows;
  portrait->frame = facing_frames(Facing::down).stand;
  portrait->position = {kTileSize / 2, kTileSize / 2};
  // Both axes use the frame's height, so the portrait keeps its proportions and a full frame is as
  // tall as the tile.
  portrait->scale = {kTileSize / kCharacterFrameHeight, kTileSize / kCharacterFrameHeight};
}

// The cast is unchecked: the parent has to be a MenusNode.
MenusNode& menus_of(const rt::Node& screen) {
  return *static_cast<MenusNode*>(screen.parent());
}

}  // namespace

CollectionScreen::CollectionScreen() : rt::Node2D("Collection") {
  position = {(rt::screen_width - kLcColumns * kCell) / 2, 30};
  hide();
  auto* back = make_child<rt::ColorRect>("Back");
  back->position = {-24, -24};
  back->size = {kLcColumns * kCell + 42, 800};
  back->color = rt::Color::hex("#181c28f0");
  decks_ = titled_grid(*this, "Decks", "Starter decks", 0);
  characters_ = titled_grid(*this, "Items", "League Challenge", 160);
  auto* extra = characters_->make_child<rt::Node2D>("Extra");
  auto* kalvoth_title = extra->make_child<rt::Label>("Title", "Kalvoth Mode");
  kalvoth_title->font_size = 28;
  kalvoth_title->outline_size = 3;
  kalvoth_title->position = {kCell + 8, 8};
  // Index 0 in a single column puts this tile at the origin of Extra, and the title beside it
  // starts at 54 + 8 = 62.
  kalvoth_ = add_tile(*extra, LcPools::kKalvothKey, 0, 1, false);
  add_portrait(*kalvoth_, LcPools::kKalvothKey);
  kalvoth_->modulate = kDark;
}

rt::ColorRect* CollectionScreen::add_tile(rt::Node2D& grid, std::string_view key, int index,
                                          int columns, bool cleared) {
  auto* tile = grid.make_child<rt::ColorRect>(std::string(key));
  // The remainder gives the column and the whole quotient the row: index 14 in 12 columns is
  // column 2, row 1, at (108, 54).
  tile->position = {(index % columns) * kCell, (index / columns) * kCell};
  tile->size = {kTileSize, kTileSize};
  tile->color = rt::Color::hex(cleared ? cleared_color : kTileColor);
  return tile;
}

// Tiles are added and none removed, so a second call would lay a second set over the first.
void CollectionScreen::setup_trainer_menu() {
  const Game& game = Game::of(*this);
  const Globals& globals = game.globals;
  int index = 0;
  for (std::string_view deck : deck_keys())
    add_tile(*decks_, deck, index++, kDeckColumns, globals.decks_cleared.get(deck, false));
  index = 0;
  for (const auto& [key, data] : game.LC_pools) {
    // Skipped before the index moves on, so the grid has no gap where this key stood; its tile is
    // the fixed one made in the constructor.
    if (key == LcPools::kKalvothKey) continue;
    const bool blank = LcPools::is_blank(key);
    rt::ColorRect* tile = add_tile(*characters_, key, index++, kLcColumns,
                                   !blank && globals.LC_cleared.get(key, false));
    // A blank cell keeps the grid's shape and shows nothing.
    if (blank) {
      tile->modulate = rt::Color(1, 1, 1, 0);
      continue;
    }
    add_portrait(*tile, key);
  }
  // Below the grid's last row.
  const int rows = (index + kLcColumns - 1) / kLcColumns;
  // The row count rounds up: 25 cells give (25 + 11) / 12 = 3 rows, which puts Extra at 3 * 54 +
  // 16 = 178.
  characters_->find_as<rt::Node2D>("Extra")->position = {0, rows * kCell + 16};
  kalvoth_->modulate = globals.event_flags.get("kalvoth_cleared", false) ? kBright : kDark;
}

rt::Task<> CollectionScreen::show_trainer_menu() {
  MenusNode& menus = menus_of(*this);
  // Read once and kept across the waits, so the way out always matches the way in: a locked title
  // is unlocked, a paused menu gets its state back.
  const bool in_title = Game::of(*this).globals.test_mode;
  if (in_title) {
    if (OwnMenuScene* title = menus.own_menu_scene()) title->lock_own_menu();
  } else {
    menus.pause_selector_visible(false);
    menus.state = UiState::locked;
  }
  menus.screen_tint()->color = rt::Color::hex(kTinted);
  show();
  co_await rt::wait(0.1);
  while (!menus_of(*this).just_pressed(rt::Action::Cancel)) co_await rt::wait(0.01);
  MenusNode& after = menus_of(*this);
  after.play_cancel_SE();
  hide_trainer_menu();
  if (in_title) {
    if (OwnMenuScene* title = after.own_menu_scene()) title->unlock_own_menu();
    co_return;
  }
  // The state is still locked here, which gives the closing Cancel press 0.02 s to pass before the
  // pause menu takes input.
  co_await rt::wait(0.02);
  MenusNode& back = menus_of(*this);
  back.pause_selector_visible(true);
  back.state = UiState::menu;
  back.enable_menu();
}

// Undoes the tint and the visibility only; giving the menu underneath its input back is left to
// show_trainer_menu.
void CollectionScreen::hide_trainer_menu() {
  menus_of(*this).screen_tint()->color = rt::Color::hex(kClear);
  hide();
}

}  // namespace game
