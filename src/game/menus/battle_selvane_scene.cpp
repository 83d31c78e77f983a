/*
 * Assembles the node tree for the streak in its constructor and, in ready(), adds the menus and
 * starts the battle music. The constructor makes the data and battle nodes first, then the
 * progress map, the screen tint and the quit box. Layering is set by z: the map at 15, the tint at
 * 30 and the quit box at 31. The tint and the quit box are present from the start with zero alpha,
 * so showing them takes a colour change and no new nodes.
 */
#include "game/menus/battle_selvane_scene.h"

#include <string>

#include "game/battle/battle_scene.h"
#include "game/battle/battle_streak.h"
#include "game/game.h"
#include "game/menus/menus_node.h"
#include "game/menus/screen_parts.h"
#include "game/opponents/encounter_sets.h"
#include "game/state/character_sheet.h"
#include "game/state/music_table.h"
#include "game/state/player_data.h"
#include "runtime/anim/animation_player.h"
#include "runtime/audio/audio_player.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/screen.h"
#include "runtime/render/sprite.h"

namespace game {
namespace {

// Under the field, clear of the units and of the money in the corner.
constexpr rt::Vec2 kMapAt{420, 716};
// The marker is the streak's traveller, walking the path between the battles.
constexpr const char* kTraveller = "Avel";
const rt::Color kGround = rt::Color::hex("#7a6447");
const rt::Color kLowerGrass = rt::Color::hex("#3f7a3a");
const rt::Color kUpperGrass = rt::Color::hex("#5fa14f");

// A step of the walk cycle facing one way: stand, step, stand, step over 0.4 s, looping.
rt::Animation walk_animation(Facing facing) {
  // The keys lie 0.1 s apart and the last one holds from 0.3 s to the end at 0.4 s, so the four
  // poses last equally long. The track finds its target by the name "Sprite", which the marker's
  // sprite in build_map must keep.
  const FacingFrames frames = facing_frames(facing);
  rt::Animation a(0.4, true);
  a.track("Sprite", &rt::Sprite::frame,
          std::vector<rt::Keyframe<int>>{
              {0, frames.stand}, {0.1, frames.step_a}, {0.2, frames.stand}, {0.3, frames.step_b}});
  return a;
}

// Cells fill row by row: with 15 columns, index 17 falls in column 2, row 1, at (64, 32). The
// squares are 30 wide on a pitch of 32, which leaves a gap of 2 between neighbours.
rt::Node2D* add_cell(rt::Node& grid, int index) {
  auto* cell = grid.make_child<rt::Node2D>("Cell" + std::to_string(index));
  const int column = index % BattleStreak::kMapColumns;
  const int row = index / BattleStreak::kMapColumns;
  cell->position = {column * BattleSelvaneScene::kCellSize, row * BattleSelvaneScene::kCellSize};
  const double size = BattleSelvaneScene::kCellSize - 2;
  cell->make_child<rt::ColorRect>("Ground", rt::Vec2{size, size}, kGround);
  // The two grass halves are 30 by 15 each and together cover the ground, so the ground shows only
  // where a half is hidden or moved.
  auto* lower =
      cell->make_child<rt::ColorRect>("LowerGrass", rt::Vec2{size, size / 2}, kLowerGrass);
  lower->position = {0, size / 2};
  cell->make_child<rt::ColorRect>("UpperGrass", rt::Vec2{size, size / 2}, kUpperGrass);
  return cell;
}

}  // namespace

BattleSelvaneScene::BattleSelvaneScene() : rt::Node2D("BattleSelvane") {
  make_child<EncounterSets>();
  make_child<PlayerData>();
  make_child<rt::AudioPlayer>("BattlePlayer");
  make_child<BattleScene>();
  build_map();
  auto* tint =
      make_child<rt::ColorRect>("ScreenTint", rt::screen_size, rt::Color::hex("#20202000"));
  tint->z_index = 30;
  build_quit_box();
}

void BattleSelvaneScene::build_map() {
  auto* map = make_child<rt::Node2D>("SVMap");
  map->position = kMapAt;
  map->z_index = 15;
  // The backing is 492 by 76: the 480 by 64 grid plus 12 each way. Its offset of -6 splits that
  // into a margin around the grid.
  auto* back = map->make_child<rt::ColorRect>(
      "Back", rt::Vec2{BattleStreak::kMapColumns * kCellSize + 12, 2 * kCellSize + 12},
      rt::Color::hex("#181c28e0"));
  back->position = {-6, -6};
  auto* grid = map->make_child<rt::Node2D>("GridContainer");
  for (int cell = 0; cell < kMapCells; ++cell) add_cell(*grid, cell);
  auto* marker = map->make_child<rt::Node2D>("MapPlayer");
  // This is (15, 15), the middle of the first cell's 30 by 30 square rather than of its 32-wide
  // pitch.
  marker->position = {kCellSize / 2 - 1, kCellSize / 2 - 1};
  auto* sprite = marker->make_child<rt::Sprite>("Sprite", character_sheet_path(kTraveller));
  sprite->hframes = kCharacterSheetColumns;
  sprite->vframes = kCharacterSheetRows;
  sprite->frame = facing_frames(Facing::down).stand;
  sprite->scale = {0.5, 0.5};
  sprite->position = {0, -10};
  // Only down, right and up have an animation; a path that turned left would need a fourth one
  // here.
  auto* walker = marker->make_child<rt::AnimationPlayer>("AnimationPlayer");
  walker->add_animation("walk_down", walk_animation(Facing::down));
  walker->add_animation("walk_right", walk_animation(Facing::right));
  walker->add_animation("walk_up", walk_animation(Facing::up));
}

void BattleSelvaneScene::build_quit_box() {
  auto* box = make_child<rt::Node2D>("QuitConfirm");
  box->z_index = 31;
  // Zero alpha on the box hides the panel, the question and the buttons together, and raising this
  // one colour brings them all in.
  box->modulate = rt::Color::hex("#ffffff00");
  auto* panel =
      box->make_child<rt::ColorRect>("Panel", rt::Vec2{480, 220}, rt::Color::hex("#1d2233"));
  panel->position = {528, 250};
  add_label(*box, "Question", "Give up the streak?", {600, 280}, 32);
  auto* buttons = box->make_child<rt::Node2D>("Buttons");
  auto* selector =
      buttons->make_child<rt::ColorRect>("Selector", rt::Vec2{150, 56}, rt::Color::hex("#379dab"));
  // The selector starts on No, so an unthinking confirm does not give up the streak. The labels
  // below are offset from the same two constants, which keeps them inside the selector when a
  // button is moved.
  selector->position = BattleStreak::kQuitNoAt;
  add_label(*buttons, "Yes", "Yes", BattleStreak::kQuitYesAt + rt::Vec2{52, 10}, 30);
  add_label(*buttons, "No", "No", BattleStreak::kQuitNoAt + rt::Vec2{58, 10}, 30);
}

void BattleSelvaneScene::ready() {
  Globals& globals = Game::of(*this).globals;
  MenusNode* menus = add_menus(*this);
  menus->toggle_hint();
  auto* music = find_as<rt::AudioPlayer>("BattlePlayer");
  // The player's setting scales a base level of 0.177 and counts as 1.0 when it is absent: a
  // setting of 0.5 gives 0.0885. It is applied before the track starts.
  music->set_volume_linear(static_cast<float>(0.177 * globals.options.get("bgm_volume", 1.0)));
  play_track(*music, music::battle[0]);
}

}  // namespace game
