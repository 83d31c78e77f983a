/*
 * Lets the player arrange the team before a battle, then hands over to
 * BattleScene::battle_start(). fixed_update() passes input to the handler chosen by menu_state_:
 * box list, own field, enemy field or options. Longer steps are coroutines that switch the state
 * to off while they wait, so no key interrupts them. A unit goes from the list or a cell into
 * pickedup_vel_, and from there into a party slot and a spawned field unit; slot and field unit
 * share one cell index and must change together. setup_team_formation() turns the frame callbacks
 * on and end_formation() turns them off.
 */
#include "game/battle/battle_formation.h"

#include <algorithm>
#include <functional>

#include "game/battle/battle_scene.h"
#include "game/battle/battle_streak.h"
#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "game/state/menus_interface.h"
#include "game/state/player_data.h"
#include "runtime/anim/animation_player.h"
#include "runtime/anim/tween.h"
#include "runtime/audio/audio_player.h"
#include "runtime/core/wait.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/sprite.h"

namespace game {
namespace {

// Home is the place during battle, aside the place while the formation is open; the stage moves
// 756 - 496 = 260 to the left and keeps its height.
constexpr rt::Vec2 kStageHome{756, 469};
constexpr rt::Vec2 kStageAside{496, 469};
constexpr rt::Vec2 kFieldHome{0, -48};
// While the formation is open the field stands smaller at the left, its back corners on screen,
// so that the menus' list and status panel beside it can be drawn large enough to read.
constexpr double kFieldAsideScale = 0.75;
constexpr rt::Vec2 kFieldAside{-196, 93};
// Linear volumes before the player's setting is applied: with bgm_volume at 0.5 the formation
// plays at 0.035.
constexpr double kFormationMusic = 0.07;
constexpr double kBattleMusic = 0.177;
constexpr rt::Vec2 kHandHome{0, -96};
// Upper limit in seconds on the wait for a dropped unit's entrance, so that input returns even if
// the animation does not end.
constexpr double kSpawnTimeout = 3;

// "idle" bobs the open hand, "catch" dips it over a cell, "drop" lowers the carried unit.
rt::Animation cursor_animation(double length, bool loop, double depth) {
  // The hand leaves its home height, reaches depth halfway through and is back at the end.
  // Positive depth moves it down, so "catch" is 36 lower at 0.15 s, while the -8 of "idle" lifts
  // it.
  rt::Animation a(length, loop);
  a.track("Sprite2D", &rt::Node2D::position,
          std::vector<rt::Keyframe<rt::Vec2>>{
              {0, kHandHome}, {length / 2, kHandHome + rt::Vec2{0, depth}}, {length, kHandHome}});
  return a;
}

// The child names matter: the cursor functions below find the shadow, the hand's parts and the
// player by these paths.
void build_cursor(rt::Node2D& selector) {
  auto* shadow =
      selector.make_child<rt::ColorRect>("Shadow", rt::Vec2{72, 14}, rt::Color::hex("#00000066"));
  shadow->position = {-36, 52};
  // Open hand, tip, grip and carried sprite hang from this node, so one position track moves them
  // together while the shadow stays on the cell.
  auto* hand = selector.make_child<rt::Node2D>("Sprite2D");
  hand->position = kHandHome;
  // The open hand points down at the cell; the grip closes over a carried unit.
  auto* open = hand->make_child<rt::ColorRect>("Open", rt::Vec2{24, 40}, rt::Color::hex("#f4e2c8"));
  open->position = {-12, -20};
  auto* tip = hand->make_child<rt::ColorRect>("Tip", rt::Vec2{10, 12}, rt::Color::hex("#f4e2c8"));
  tip->position = {-5, 20};
  auto* grip = hand->make_child<rt::ColorRect>("Grip", rt::Vec2{44, 22}, rt::Color::hex("#e8cfae"));
  grip->position = {-22, -34};
  grip->hide();
  auto* held = hand->make_child<rt::Sprite>("VeslSprite", "Files/Sprites/creatures.png");
  // The sheet is a grid of 40 by 32 cells, and hold() selects one through frame.
  held->hframes = 40;
  held->vframes = 32;
  held->scale = {3, 3};
  held->position = {0, 16};
  held->hide();
  auto* player = selector.make_child<rt::AnimationPlayer>("AnimationPlayer");
  player->add_animation("idle", cursor_animation(1.0, true, -8));
  player->add_animation("catch", cursor_animation(0.3, false, 36));
  player->add_animation("drop", cursor_animation(0.3, false, 40));
  player->autoplay = "idle";
}

// Accepts null, so callers can pass the content of an empty cell directly.
rt::Node2D* marker_of(UnitScene* unit) {
  return unit ? unit->marker("TargetSelected/Active") : nullptr;
}

}  // namespace

BattleFormation::BattleFormation() : rt::Node("BattleFormation") {}

void BattleFormation::ready() {
  // The child count guards against building the cursor twice if ready() runs again or the selector
  // already has content.
  if (rt::Node2D* selector = battle().unit_field()->find_as<rt::Node2D>("Selector");
      selector && selector->child_count() == 0)
    build_cursor(*selector);
}

// The cast is unchecked, so this node must be a direct child of a BattleScene.
BattleScene& BattleFormation::battle() const {
  return *static_cast<BattleScene*>(parent());
}

// Looked up anew on each call and possibly null, which is why callers test it, also after a wait.
MenusInterface* BattleFormation::ui() const {
  return Game::of(*this).globals.ui.get();
}

rt::Node2D* BattleFormation::cursor() const {
  return battle().unit_field()->find_as<rt::Node2D>("Selector");
}

rt::AnimationPlayer* BattleFormation::cursor_player() const {
  return cursor()->find_as<rt::AnimationPlayer>("AnimationPlayer");
}

rt::Node2D* BattleFormation::held_sprite() const {
  return cursor()->find_as<rt::Node2D>("Sprite2D/VeslSprite");
}

// The hub's battle music in hub runs, the streak scene's own beside the battle otherwise.
rt::AudioPlayer* BattleFormation::battle_music() const {
  const Globals& globals = Game::of(*this).globals;
  const rt::Node* holder = (globals.normal_mode || globals.LC_mode) && globals.hotel
                               ? static_cast<const rt::Node*>(globals.hotel.get())
                               : battle().parent();
  return holder ? holder->find_as<rt::AudioPlayer>("BattlePlayer") : nullptr;
}

// Returns the run's own shared list, so changes made through it reach the player data. Without a
// run the caller gets a fresh empty list and needs no null test.
UnitList BattleFormation::box() const {
  const PlayerData* run = Game::of(*this).globals.player_data.get();
  return run ? run->player_box : make_unit_list();
}

// Shared with the player data like box(): writing a slot through the result changes the real
// party. With no run, the party is a temporary one.
SharedParty BattleFormation::party() const {
  const PlayerData* run = Game::of(*this).globals.player_data.get();
  return run ? run->player_party : make_party();
}

// An empty box (Kalvoth Mode empties it after each battle) has no entry to show or edit.
Unit BattleFormation::box_unit(int index) const {
  const UnitList units = box();
  if (index < 0 || index >= static_cast<int>(units->size())) return nullptr;
  return (*units)[static_cast<std::size_t>(index)];
}

// Empty cells are null entries, so the party's size says nothing about how many units are placed.
int BattleFormation::placed_count() const {
  const SharedParty slots = party();
  return static_cast<int>(std::count_if(slots->begin(), slots->end(),
                                        [](const Unit& unit) { return unit != nullptr; }));
}

void BattleFormation::run(rt::Task<> task) {
  rt::start(this, std::move(task));
}

// One handler runs per update. In the off state none does, which is how the coroutines below keep
// keys away while they wait.
void BattleFormation::fixed_update(double) {
  switch (menu_state_) {
    case BattleMenuState::party:
      return party_input();
    case BattleMenuState::formation:
      return formation_input();
    case BattleMenuState::enemy_team_search:
      return enemy_team_input();
    case BattleMenuState::battle_options:
      return battle_options_input();
    case BattleMenuState::sv_options:
      return battle().streak().sv_options_input();
    case BattleMenuState::off:
      return;
  }
}

// ------------------------------------------------------------------ opening and closing

rt::Task<> BattleFormation::setup_team_formation() {
  const Globals& globals = Game::of(*this).globals;
  // In test mode the frame callbacks are not turned on here and no panel is opened.
  if (globals.test_mode) co_return;
  set_frame_callbacks(true);
  // Must come before the menus are set up, as it replaces the box and party that they show.
  if (globals.kalvoth_mode) setup_kalvoth_mode();
  if (MenusInterface* menus = ui()) {
    menus->setup_party_menu();
    menus->update_battle_options();
  }
  co_await rt::wait(0.01);
  select_party_row(party_index_);
  if (MenusInterface* menus = ui()) menus->show_formation_panels(0.3);
  slide_battle_layout(true, 0.3);
  co_await rt::wait(0.3);
  // Input opens only now, after the 0.3 s in which the panels and the field slide into place.
  menu_state_ = BattleMenuState::party;
}

// Fields the enemy's line-up as the player's. The party keeps the cells, while the box lists the
// same records without gaps. As they are all placed already, party_input() refuses to pick them
// from the list until they are lifted off the field.
void BattleFormation::setup_kalvoth_mode() {
  PlayerData* run = Game::of(*this).globals.player_data.get();
  if (!run) return;
  run->player_box = make_unit_list();
  run->player_party = std::make_shared<Party>(*run->enemy_party);
  for (const Unit& record : *run->player_party) {
    if (!record) continue;
    record->bonus_speed += 1;
    run->player_box->push_back(record);
  }
}

void BattleFormation::slide_battle_layout(bool open, double seconds) {
  const Globals& globals = Game::of(*this).globals;
  BattleScene& scene = battle();
  auto tween = rt::create_tween(&scene);
  // Music, stage, field position and field scale move together instead of in sequence.
  tween->set_parallel();
  if (rt::AudioPlayer* music = battle_music()) {
    const double volume =
        (open ? kFormationMusic : kBattleMusic) * globals.options.get("bgm_volume", 1.0);
    // The tween outlives this call, so the callback holds a checked reference in case the music
    // player is freed before the fade ends.
    rt::Ref<rt::AudioPlayer> player(music);
    tween->tween_method<double>(
        [player](double v) {
          if (player) player->set_volume_linear(static_cast<float>(v));
        },
        music->volume_linear(), volume, open ? 0.5 : seconds);
  }
  tween->tween_position(scene.find_as<rt::Node2D>("Stage"), open ? kStageAside : kStageHome,
                        seconds);
  tween->tween_position(scene.unit_field(), open ? kFieldAside : kFieldHome, seconds);
  const double scale = open ? kFieldAsideScale : 1;
  tween->tween_scale(scene.unit_field(), {scale, scale}, seconds);
}

rt::Task<> BattleFormation::end_formation() {
  party_index_ = 0;
  // Switched off before the first wait, so a second press of Accept cannot start the battle twice.
  menu_state_ = BattleMenuState::off;
  if (MenusInterface* menus = ui()) {
    menus->set_party_index(0);
    menus->hide_formation_panels(0.2);
  }
  slide_battle_layout(false, 0.2);
  // Slightly longer than the 0.2 s slide, so the layout is back home before battle_start() runs.
  co_await rt::wait(0.3);
  set_frame_callbacks(false);
  co_await battle().battle_start();
}

// ------------------------------------------------------------------ the box list

void BattleFormation::select_party_row(int index) {
  const int rows = static_cast<int>(box()->size());
  // With an empty box the upper bound is max(-1, 0) = 0, which keeps the clamp valid; box_unit(0)
  // then yields null.
  party_index_ = std::clamp(index, 0, std::max(rows - 1, 0));
  if (MenusInterface* menus = ui()) {
    menus->set_party_index(party_index_);
    menus->update_status(box_unit(party_index_));
  }
}

// List and options column form a ring: down from the last row enters the options at the auto
// battle row, and up from the first row enters them at the start row. The else-if chain lets one
// action through per update.
void BattleFormation::party_input() {
  BattleScene& scene = battle();
  const int rows = static_cast<int>(box()->size());
  const Unit unit = box_unit(party_index_);
  if (scene.action_just_pressed(rt::Action::Accept)) {
    const SharedParty slots = party();
    // Compares record pointers, so a unit that already has a cell cannot be picked a second time.
    if (!unit || std::find(slots->begin(), slots->end(), unit) != slots->end()) return;
    scene.play_accept_SE();
    // Picking comes first, because enable_formation() leaves the status panel on the carried unit
    // only if the hand is already full.
    pick_from_party();
    enable_formation();
  } else if (scene.action_just_pressed(rt::Action::Cancel)) {
    scene.play_accept_SE();
    battle_options_index_ = kStartBattleRow;
    run(start_battle_options_input());
  } else if (scene.action_just_pressed(rt::Action::Info) ||
             scene.action_just_pressed(rt::Action::right)) {
    if (!unit) return;
    scene.play_accept_SE();
    run(open_status(unit, BattleMenuState::party));
  } else if (scene.action_just_pressed(rt::Action::left)) {
    scene.play_cursor_SE();
    enable_formation();
  } else if (scene.action_just_pressed(rt::Action::down)) {
    scene.play_cursor_SE();
    if (party_index_ + 1 < rows) return select_party_row(party_index_ + 1);
    battle_options_index_ = kAutoBattleRow;
    run(start_battle_options_input());
  } else if (scene.action_just_pressed(rt::Action::up)) {
    scene.play_cursor_SE();
    if (party_index_ > 0) return select_party_row(party_index_ - 1);
    battle_options_index_ = kStartBattleRow;
    run(start_battle_options_input());
  }
}

rt::Task<> BattleFormation::open_status(Unit record, BattleMenuState back_to) {
  const Globals& globals = Game::of(*this).globals;
  const UnitList units = box();
  const auto found = find_unit(units->begin(), units->end(), record);
  // The record must be in the box; otherwise the call ends before it changes any state.
  if (found == units->end()) co_return;
  menu_state_ = BattleMenuState::off;
  party_index_ = static_cast<int>(found - units->begin());
  if (MenusInterface* menus = ui()) {
    menus->set_party_index(party_index_);
    menus->disable_party();
  }
  co_await rt::wait(0.01);
  // Held as a checked reference because the menus may be destroyed while the status screen is
  // open.
  rt::Ref<MenusInterface> menus(ui());
  if (!menus) co_return;
  // The status screen leaves the menus off when it closes; a hub battle keeps them locked.
  const UiState held_state = menus->state;
  menus->set_displayed_unit(record);
  menus->enable_status_menu();
  // A destroyed menu counts as closed too, otherwise the poll below would have nothing left to end
  // it.
  std::function<bool()> closed = [menus] { return !menus || menus->state == UiState::off; };
  [[maybe_unused]] const bool done = co_await rt::poll_until(closed, 0.01, -1);
  if (menus) menus->state = held_state;
  // Done before input returns, so the field units already reflect what was changed on the status
  // screen.
  update_party_dicts();
  menu_state_ = back_to;
  if (back_to == BattleMenuState::formation) cursor()->show();
  battle().play_cancel_SE();
  co_await rt::wait(0.2);
  if (menus && !globals.sv_mode && !globals.versus_mode) menus->hide_disable_hint();
}

// Brings the field units in line with the box after the status screen. Matching goes by id rather
// than by pointer, so a record replaced under the same id is still found, and unit_dict is pointed
// at the current one.
void BattleFormation::update_party_dicts() {
  BattleScene& scene = battle();
  const UnitList units = box();
  for (const UnitRef& unit : scene.player_team) {
    if (!unit || !unit->unit_dict) continue;
    const std::int64_t id = unit->unit_dict->id;
    const auto record = std::find_if(units->begin(), units->end(),
                                     [id](const Unit& entry) { return entry && entry->id == id; });
    if (record == units->end()) continue;
    scene.setup_unit(*unit, *record, true);
    unit->unit_dict = *record;
  }
}

// ------------------------------------------------------------------ the field

void BattleFormation::enable_formation() {
  MenusInterface* menus = ui();
  if (menus) {
    if (auto* selector = menus->find_as<rt::Node2D>("Status/Party/Selector")) selector->hide();
    menus->disable_party();
  }
  menu_state_ = BattleMenuState::formation;
  update_formation_selector();
  cursor()->show();
  if (!pickedup_vel_ && menus) menus->update_status((*party())[4]);
}

void BattleFormation::disable_formation() {
  MenusInterface* menus = ui();
  if (menus) {
    if (auto* selector = menus->find_as<rt::Node2D>("Status/Party/Selector")) selector->show();
  }
  cursor()->hide();
  menu_state_ = BattleMenuState::party;
  // The cell goes back to its default and the list to its first row, so the next visit to the
  // field does not resume at the old cell.
  formation_position_ = FormationCell();
  select_party_row(0);
  if (menus) menus->enable_party();
}

// Team 1 is the player's and any other number the enemy's. Hiding the whole side first leaves at
// most one marker lit; a null unit just clears the side.
void BattleFormation::mark_only(int team, UnitScene* unit) {
  BattleScene& scene = battle();
  for (const UnitRef& each : team == 1 ? scene.player_team : scene.enemy_team)
    if (rt::Node2D* marker = marker_of(each.get())) marker->hide();
  if (rt::Node2D* marker = marker_of(unit)) marker->show();
}

// side counts from 0 and indexes battle_positions, while mark_only() counts teams from 1, hence
// side + 1. The cursor's shadow appears only over an empty cell.
void BattleFormation::point_cursor_at(int side, UnitScene* unit) {
  const auto cell = static_cast<std::size_t>(formation_position_.index());
  cursor()->position = BattleScene::battle_positions[static_cast<std::size_t>(side)][cell];
  mark_only(side + 1, unit);
  cursor()->find_as<rt::Node2D>("Shadow")->set_visible(unit == nullptr);
}

void BattleFormation::update_formation_selector() {
  const int cell = formation_position_.index();
  UnitScene* unit = battle().player_team[static_cast<std::size_t>(cell)].get();
  point_cursor_at(0, unit);
  // While a unit is carried, the panel keeps showing that unit instead of the cell under the
  // cursor.
  if (!pickedup_vel_)
    if (MenusInterface* menus = ui())
      menus->update_status((*party())[static_cast<std::size_t>(cell)]);
}

void BattleFormation::update_enemy_team_selector() {
  const int cell = formation_position_.index();
  UnitScene* unit = battle().enemy_team[static_cast<std::size_t>(cell)].get();
  point_cursor_at(1, unit);
  // An empty enemy cell leaves the last shown unit on the panel. The hand can be full here, since
  // crossing to the enemy side does not cancel a pickup.
  if (!pickedup_vel_ && unit)
    if (MenusInterface* menus = ui()) menus->update_status(unit->unit_dict);
}

void BattleFormation::move_row(int step) {
  // Wraps around three rows. Adding 3 keeps the remainder from going negative: row 0 with step -1
  // gives 2, and row 2 with step 1 gives 6 % 3 = 0.
  formation_position_.row = (formation_position_.row + step + 3) % 3;
}

void BattleFormation::formation_input() {
  BattleScene& scene = battle();
  const Unit placed = (*party())[static_cast<std::size_t>(formation_position_.index())];
  if (scene.action_just_pressed(rt::Action::Accept)) {
    run(pickedup_vel_ ? drop_vesling() : pick_from_field());
  } else if (scene.action_just_pressed(rt::Action::Cancel)) {
    scene.play_cancel_SE();
    // Remembered before cancel_pickup() clears it: the first Cancel empties the hand, and only one
    // pressed with an empty hand leaves the field.
    const bool was_holding = pickedup_vel_ != nullptr;
    cancel_pickup();
    if (!was_holding) disable_formation();
  } else if (scene.action_just_pressed(rt::Action::Info)) {
    // An empty cell has no unit to open.
    if (!placed) return;
    scene.play_accept_SE();
    cursor()->hide();
    run(open_status(placed, BattleMenuState::formation));
  } else if (scene.action_just_pressed(rt::Action::down) ||
             scene.action_just_pressed(rt::Action::up)) {
    scene.play_cursor_SE();
    move_row(scene.action_just_pressed(rt::Action::down) ? 1 : -1);
    update_formation_selector();
  }
  // A step that began above waits with the input off; the sideways keys wait for it.
  if (menu_state_ != BattleMenuState::formation) return;
  if (scene.action_just_pressed(rt::Action::left)) {
    scene.play_cursor_SE();
    // Column 1 lies next to the list and column 0 next to the enemy side, so left goes from 1 to 0
    // and then across.
    if (formation_position_.column == 1) {
      formation_position_.column = 0;
      update_formation_selector();
      return;
    }
    menu_state_ = BattleMenuState::enemy_team_search;
    // The player's markers are cleared by hand, because pointing the cursor at the enemy side
    // resets the markers of that side alone.
    mark_only(1, nullptr);
    update_enemy_team_selector();
  } else if (scene.action_just_pressed(rt::Action::right)) {
    scene.play_cursor_SE();
    if (formation_position_.column == 0) {
      formation_position_.column = 1;
      update_formation_selector();
      return;
    }
    // Leaving towards the list empties the hand. A unit lifted from a cell does not return there,
    // but it is still in the box and can be picked again.
    cancel_pickup();
    disable_formation();
  }
}

// The columns are mirrored here: column 0 is next to the player's field, so left moves to 1 and
// right leads back through 0.
void BattleFormation::enemy_team_input() {
  BattleScene& scene = battle();
  if (scene.action_just_pressed(rt::Action::Cancel)) {
    scene.play_cancel_SE();
    mark_only(2, nullptr);
    disable_formation();
  } else if (scene.action_just_pressed(rt::Action::down) ||
             scene.action_just_pressed(rt::Action::up)) {
    scene.play_cursor_SE();
    move_row(scene.action_just_pressed(rt::Action::down) ? 1 : -1);
    update_enemy_team_selector();
  } else if (scene.action_just_pressed(rt::Action::left)) {
    scene.play_cursor_SE();
    formation_position_.column = 1;
    update_enemy_team_selector();
  } else if (scene.action_just_pressed(rt::Action::right)) {
    scene.play_cursor_SE();
    if (formation_position_.column == 1) {
      formation_position_.column = 0;
      update_enemy_team_selector();
      return;
    }
    menu_state_ = BattleMenuState::formation;
    // Clears the enemy markers before the cursor returns, since update_formation_selector()
    // touches only the player's side.
    mark_only(2, nullptr);
    if (MenusInterface* menus = ui()) menus->update_status(box_unit(0));
    update_formation_selector();
  }
}

// ------------------------------------------------------------------ the hand

void BattleFormation::hold(Unit record, int frame) {
  // A null record leaves the hand without a sprite, though the grip still closes.
  pickedup_vel_ = std::move(record);
  auto* held = static_cast<rt::Sprite*>(held_sprite());
  held->set_visible(pickedup_vel_ != nullptr);
  held->frame = frame;
  // Stops the idle or catch motion, so the hand does not keep moving by itself while it carries a
  // unit.
  cursor_player()->stop();
  set_gripping(true);
}

void BattleFormation::set_gripping(bool gripping) {
  cursor()->find_as<rt::Node2D>("Sprite2D/Open")->set_visible(!gripping);
  cursor()->find_as<rt::Node2D>("Sprite2D/Tip")->set_visible(!gripping);
  cursor()->find_as<rt::Node2D>("Sprite2D/Grip")->set_visible(gripping);
}

// The party is not touched, because party_input() lets only units without a cell get this far.
void BattleFormation::pick_from_party() {
  battle().play_pickup_SE();
  const Unit record = box_unit(party_index_);
  if (record) hold(record, record->rix.sprite);
}

// Removes just the scene's unit. The party slot is the caller's job: pick_from_field() empties it,
// and drop_vesling() overwrites it.
void BattleFormation::lift_off_field(int cell) {
  BattleScene& scene = battle();
  // A copy, not a reference, because the team entry is cleared below while the unit is still
  // needed.
  const UnitRef unit = scene.player_team[static_cast<std::size_t>(cell)];
  if (!unit) return;
  scene.remove_unit(*unit);
  scene.player_team[static_cast<std::size_t>(cell)] = UnitRef();
  // Its running tasks are ended before the node is queued for deletion.
  unit->cancel_tasks();
  unit->queue_free();
}

rt::Task<> BattleFormation::pick_from_field() {
  const int cell = formation_position_.index();
  const SharedParty slots = party();
  const Unit record = (*slots)[static_cast<std::size_t>(cell)];
  menu_state_ = BattleMenuState::off;
  cursor_player()->play("catch");
  // On an empty cell the hand dips and comes back with nothing; the wait is given a limit of 1 so
  // input returns.
  if (!record) {
    [[maybe_unused]] const bool ended = co_await rt::wait_for_animation(cursor_player(), 1);
    menu_state_ = BattleMenuState::formation;
    cursor_player()->play("idle");
    co_return;
  }
  const UnitRef unit = battle().player_team[static_cast<std::size_t>(cell)];
  if (rt::Node2D* marker = marker_of(unit.get())) marker->hide();
  // Matches the length of "catch", so the unit leaves the field once the hand has finished its
  // dip.
  co_await rt::wait(0.3);
  battle().play_pickup_SE();
  // Takes the frame the unit shows on the field, so the picture in the hand matches it; this has
  // to happen before lift_off_field() gives the unit up. The record's sprite is the fallback.
  hold(record, unit ? unit->sprite_2d()->frame : record->rix.sprite);
  (*slots)[static_cast<std::size_t>(cell)] = nullptr;
  lift_off_field(cell);
  menu_state_ = BattleMenuState::formation;
  if (MenusInterface* menus = ui()) menus->setup_party_menu();
}

rt::Task<> BattleFormation::drop_vesling() {
  const int cell = formation_position_.index();
  const SharedParty slots = party();
  Unit& slot = (*slots)[static_cast<std::size_t>(cell)];
  menu_state_ = BattleMenuState::off;
  // The limit concerns empty cells only. Dropping onto an occupied cell swaps two units and leaves
  // the count unchanged, so it is allowed with a full team.
  if (!slot && placed_count() >= kMostPlaced) {
    battle().play_buzzer_SE();
    menu_state_ = BattleMenuState::formation;
    co_return;
  }
  const Unit swapped = slot;
  // The old field unit goes before the new one is spawned, so the cell does not hold two.
  if (swapped) lift_off_field(cell);
  slot = pickedup_vel_;
  const UnitRef unit(battle().spawn_unit(pickedup_vel_, 0, cell));
  // Speeds up the entrance while the player waits; it is set back to 1 once the spawn animation is
  // over.
  unit->player()->speed_scale = 1.5;
  cursor_player()->play("drop");
  co_await rt::wait(0.3);
  battle().play_putdown_SE();
  held_sprite()->hide();
  cursor()->find_as<rt::Node2D>("Shadow")->hide();
  if (unit) unit->show();
  pickedup_vel_ = nullptr;
  // The unit that was in the cell goes straight into the hand: dropping A on B leaves A placed and
  // B carried, ready for another drop.
  if (swapped) hold(swapped, swapped->rix.sprite);
  // A unit freed in the meantime also counts as entered, so the poll does not wait for an
  // animation that is gone.
  std::function<bool()> entered = [unit] { return !unit || !unit->is_playing("ot_spawn"); };
  [[maybe_unused]] const bool done = co_await rt::poll_until(entered, 0.01, kSpawnTimeout);
  if (unit) {
    unit->player()->speed_scale = 1;
    if (rt::Node2D* marker = marker_of(unit.get())) marker->show();
  }
  menu_state_ = BattleMenuState::formation;
  // After a swap the hand is still full, so the grip stays closed and the idle motion stays off.
  if (!pickedup_vel_) {
    set_gripping(false);
    cursor_player()->play("idle");
  }
  // Refreshed last, when the party already holds the new arrangement.
  if (MenusInterface* menus = ui()) menus->setup_party_menu();
}

// Empties the hand and restores its idle look without writing to the party. It is harmless with an
// empty hand, and formation_input() does call it that way.
void BattleFormation::cancel_pickup() {
  mark_only(1, nullptr);
  held_sprite()->hide();
  pickedup_vel_ = nullptr;
  set_gripping(false);
  cursor_player()->play("idle");
}

// ------------------------------------------------------------------ the options column

rt::Task<> BattleFormation::start_battle_options_input() {
  // No handler runs during the short wait, which separates the press that led here from the first
  // one the options column reads.
  menu_state_ = BattleMenuState::off;
  co_await rt::wait(0.01);
  menu_state_ = BattleMenuState::battle_options;
  select_battle_option();
}

void BattleFormation::select_battle_option() {
  if (MenusInterface* menus = ui()) menus->select_option_row(0, battle_options_index_);
}

// Continues the ring of party_input(): up from the auto battle row enters the list at its last
// row, and down from the start row enters it at the first. Cancel moves to the start row instead
// of leaving.
void BattleFormation::battle_options_input() {
  BattleScene& scene = battle();
  const int rows = static_cast<int>(box()->size());
  if (scene.action_just_pressed(rt::Action::Accept)) {
    scene.play_accept_SE();
    if (battle_options_index_ == kAutoBattleRow) return set_auto_battle();
    if (battle_options_index_ == kPreBattleRow) return set_pre_battle();
    // Reached for any row other than the two toggles, so the start row needs no test of its own.
    run(end_formation());
  } else if (scene.action_just_pressed(rt::Action::Cancel)) {
    scene.play_cancel_SE();
    battle_options_index_ = kStartBattleRow;
    select_battle_option();
  } else if (scene.action_just_pressed(rt::Action::left)) {
    scene.play_cursor_SE();
    enable_formation();
  } else if (scene.action_just_pressed(rt::Action::up)) {
    scene.play_cursor_SE();
    if (battle_options_index_ > kAutoBattleRow) {
      --battle_options_index_;
      return select_battle_option();
    }
    // An empty box passes -1 here, which select_party_row() clamps to 0.
    select_party_row(rows - 1);
    menu_state_ = BattleMenuState::party;
  } else if (scene.action_just_pressed(rt::Action::down)) {
    scene.play_cursor_SE();
    if (battle_options_index_ < kStartBattleRow) {
      ++battle_options_index_;
      return select_battle_option();
    }
    select_party_row(0);
    menu_state_ = BattleMenuState::party;
  } else if (scene.action_just_pressed(rt::Action::right) && Game::of(*this).globals.sv_mode) {
    scene.play_cursor_SE();
    run(scene.streak().enable_sv_options_input());
  }
}

void BattleFormation::set_auto_battle() {
  Globals& globals = Game::of(*this).globals;
  // The flag lives in the globals, so the menus have to be told to redraw the row after it flips.
  globals.auto_battle = !globals.auto_battle;
  if (MenusInterface* menus = ui()) menus->update_battle_options();
}

void BattleFormation::set_pre_battle() {
  Globals& globals = Game::of(*this).globals;
  globals.pre_battle_formation = !globals.pre_battle_formation;
  if (MenusInterface* menus = ui()) menus->update_battle_options();
}

}  // namespace game
