/*
 * Runs a streak of battles inside one battle scene: it sets the run up, clears and refills the
 * field between battles, pays prizes, stocks the shop, walks the map marker and handles the
 * streak's own menu column. `setup_sv_mode` prepares the first opponent, and `sv_end_battle` is
 * the step from each battle to the next. The player data's `battles_fought` and the scene's
 * `sv_level` drive opponents, prizes, boosters and map alike, and both move on in
 * `sv_get_next_enemy`, so whatever belongs to the finished battle must be done before that call.
 * Tasks are started on the node that should own them, and references are checked again after
 * waits.
 */
#include "game/battle/battle_streak.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "game/battle/battle_formation.h"
#include "game/battle/battle_scene.h"
#include "game/battle/stage_banner.h"
#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "game/opponents/encounter_sets.h"
#include "game/state/core_scene.h"
#include "game/state/menus_interface.h"
#include "game/state/player_data.h"
#include "runtime/anim/animation_player.h"
#include "runtime/anim/tween.h"
#include "runtime/audio/audio_player.h"
#include "runtime/core/trace.h"
#include "runtime/core/wait.h"
#include "runtime/random/random.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/rich_text_label.h"
#include "runtime/render/sprite.h"

namespace game {
namespace {

constexpr rt::Vec2 kCardHome{0, 14};
constexpr rt::Vec2 kMarkerOffset{16, 16};
constexpr int kStandingFrame = 5;
// Linear volume at a `bgm_volume` option of 1; an option of 0.5 gives 0.0885.
constexpr double kBattleMusic = 0.177;
// 75 steps of 0.02 s make a countdown of 1.5 s, shown from 1.50 down to 0.02.
constexpr int kCountdownSteps = 75;
constexpr double kCountdownStep = 0.02;
constexpr const char* kCountdownText = "Next battle in [color=ffffff]%.2f";

// Booster rarity by stage: the highest roll that still gives rarity 1, 2, 3 and 4; a roll above
// them all gives rarity 5. At stage 0 no roll gives rarity 4.
// clang-format off
constexpr std::array<std::array<int, 4>, 4> kRarityLimits = {{
    {75, 98, 99, 99},
    {65, 95, 98, 99},
    {20, 88, 98, 99},
    { 5, 80, 96, 99},
}};
// clang-format on

const rt::Color kFlashRed = rt::Color::hex("#e60000");
const rt::Color kFlashWhite = rt::Color::hex("#ffffff");

// Keeps the table index in range: a negative stage reads the first row, and any stage above 3
// reads the last.
int stage_row(int sv_level) {
  return std::clamp(sv_level, 0, 3);
}

// Booster levels: 1-3 at stage 0, 3-6 at stage 1, 5-8 later.
int booster_level(int sv_level, rt::Random& random) {
  // Both ends of `range` can come up, so stage 1 gives 4 - 1 = 3 up to 4 + 2 = 6.
  const int level = sv_level <= 0   ? 1 + static_cast<int>(random.range(0, 2))
                    : sv_level == 1 ? 4 + static_cast<int>(random.range(-1, 2))
                                    : 6 + static_cast<int>(random.range(-1, 2));
  return std::clamp(level, 1, 9);
}

// The records of an encounter party, new each time it is met.
SharedParty records_of(Globals& globals, const TeamSpec& team) {
  // A species entry is generated at its own level and parameters, a bare key at level 1, and a
  // finished record is copied as it is. An entry of any other kind leaves its slot as `make_party`
  // made it, so positions in the party match those in `team`.
  SharedParty party = make_party();
  for (std::size_t i = 0; i < team.size(); ++i) {
    const UnitSpec& entry = team[i];
    if (const auto* species = std::get_if<SpeciesEntry>(&entry))
      (*party)[i] = globals.generate_vesling(species->species, species->level, species->params);
    else if (const auto* key = std::get_if<std::string>(&entry))
      (*party)[i] = globals.generate_vesling(*key, 1);
    else if (const auto* record = std::get_if<Unit>(&entry))
      (*party)[i] = *record;
  }
  return party;
}

// Does nothing for null or for a node that is not a ColorRect, so callers need not check the bar
// first.
void paint_bar(rt::Node2D* bar, rt::Color colour) {
  if (auto* rect = dynamic_cast<rt::ColorRect*>(bar)) rect->color = colour;
}

// Must be a rich text label, since the countdown text carries a colour tag, and must be named
// "Label", the name `sv_battle_countdown` looks up on every step. The node ends hidden until a
// countdown shows it.
void build_countdown(rt::Node2D& countdown) {
  auto* back =
      countdown.make_child<rt::ColorRect>("Back", rt::Vec2{420, 64}, rt::Color::hex("#181c28e0"));
  back->position = {558, 120};
  auto* label = countdown.make_child<rt::RichTextLabel>("Label");
  label->position = {582, 136};
  label->font_size = 30;
  label->outline_size = 3;
  label->autowrap = false;
  countdown.hide();
}

}  // namespace

// The stage changes when battle 10 or 20 is drawn, so battles 1 to 9 pay 15 each, 10 to 19 pay 30
// and those from 20 on pay 45.
int BattleStreak::sv_prize(int sv_level) {
  return sv_level <= 0 ? 15 : sv_level == 1 ? 30 : 45;
}

// Returns the first rarity whose limit the roll does not exceed. At stage 1 a roll of 96 is above
// 65 and 95 but within 98, so it gives rarity 3; a roll of 100 passes all four limits and gives 5.
int BattleStreak::booster_rarity(int sv_level, int roll) {
  const auto& limits = kRarityLimits[static_cast<std::size_t>(stage_row(sv_level))];
  for (int rarity = 1; rarity <= 4; ++rarity)
    if (roll <= limits[static_cast<std::size_t>(rarity - 1)]) return rarity;
  return 5;
}

// The bounds themselves belong to the middle colour: 50 and 25 both fall through to the last
// return.
rt::Color BattleStreak::health_colour(double player_hp) {
  if (player_hp > 50) return rt::Color::hex("#18c320");
  if (player_hp < 25) return rt::Color::hex("#e64039");
  return rt::Color::hex("#cd9d20");
}

BattleStreak::BattleStreak() : rt::Node("BattleStreak") {}

void BattleStreak::ready() {
  auto* countdown = battle().find_as<rt::Node2D>("Countdown");
  // A countdown node that already has children keeps them, so the panel is not built a second
  // time.
  if (countdown && countdown->child_count() == 0) build_countdown(*countdown);
}

// The cast is unchecked: this node must be a direct child of the battle scene, and must not be
// used before it is attached.
BattleScene& BattleStreak::battle() const {
  return *static_cast<BattleScene*>(parent());
}

rt::Node* BattleStreak::scene() const {
  return battle().parent();
}

EncounterSets* BattleStreak::encounters() const {
  const rt::Node* holder = scene();
  return holder ? holder->find_as<EncounterSets>("Encounters") : nullptr;
}

// Needs both an "Encounters" node beside the battle and player data. `setup_sv_mode` and
// `sv_end_battle` return early without them, which leaves other battles untouched.
bool BattleStreak::in_run() const {
  return encounters() != nullptr && Game::of(*this).globals.player_data.get() != nullptr;
}

rt::Node2D* BattleStreak::map_cell(int cell) const {
  const rt::Node* grid = scene()->find("SVMap/GridContainer");
  return grid ? grid->child(static_cast<std::size_t>(cell))->as_node2d() : nullptr;
}

rt::Node2D* BattleStreak::map_player() const {
  return scene()->find_as<rt::Node2D>("SVMap/MapPlayer");
}

// Null when the game has no menus, the HUD has no player panel or the path is absent; callers have
// to check the result.
rt::Node2D* BattleStreak::hud_node(const char* path) const {
  MenusInterface* ui = Game::of(*this).globals.ui.get();
  rt::Node* player = ui ? ui->hud_player() : nullptr;
  return player ? player->find_as<rt::Node2D>(path) : nullptr;
}

// ------------------------------------------------------------------ the run's set-up

rt::Task<> BattleStreak::setup_sv_mode() {
  // Replaces the run's money, box and party with the streak's starting ones, so it belongs at the
  // start of a run only. Test mode switches the streak off altogether.
  Globals& globals = Game::of(*this).globals;
  if (globals.test_mode) {
    globals.sv_mode = false;
    co_return;
  }
  if (!in_run()) co_return;
  BattleScene& scene = battle();
  // The field and the banner stand shown for the whole run; the hub's fade-in is not played.
  scene.anm_player()->stop();
  for (const char* shown : {"UnitField", "Backdrop", "Stage"})
    if (auto* node = scene.find_as<rt::Node2D>(shown)) node->modulate = rt::Color();
  scene.find_as<rt::Node2D>("Stage")->scale = {1, 1};
  if (auto* music = this->scene()->find_as<rt::AudioPlayer>("BattlePlayer"))
    music->set_volume_linear(
        static_cast<float>(kBattleMusic * globals.options.get("bgm_volume", 1.0)));
  PlayerData& run = *globals.player_data;
  run.set_money(30);
  run.player_box = globals.sv_box;
  run.player_party = globals.sv_party;
  co_await rt::wait(0.1);
  // Looked up again because the scene may have changed during the wait. The sets are shuffled
  // before the first opponent is drawn, since drawing just walks through a set by index.
  EncounterSets* sets = encounters();
  if (!sets) co_return;
  for (int set = 0; set < 4; ++set) sets->shuffle(set);
  sv_spawn_next_enemy();
  generate_sv_shop_cards();
}

TeamSpec BattleStreak::sv_get_next_enemy() {
  BattleScene& scene = battle();
  PlayerData& run = *Game::of(*this).globals.player_data;
  // Counted up before the battle is fought, so from here on `battles_fought` is the number of the
  // coming battle.
  const int fought = ++run.battles_fought;
  // Battles 10, 20 and 30 open stages 1, 2 and 3. The index restarts with the stage, so battle 10
  // gets party 0 of set 1 and battle 19 gets party 9. The BP task is started without waiting, as
  // this method has to return the party at once.
  if (fought == 10 || fought == 20 || fought == 30) {
    scene.sv_level = fought / 10;
    scene.find_as<StageBanner>("Stage")->set_frame(scene.sv_level + 1);
    sv_battle_index_ = 0;
    rt::start(this, sv_get_bp(1));
  }
  return encounters()->party(scene.sv_level, sv_battle_index_++);
}

void BattleStreak::free_unit(UnitScene& unit) {
  BattleScene& scene = battle();
  // Every list the scene keeps of its units is cleared of this one before the node goes: a slot
  // becomes null so the others keep their positions, while the turn list closes the gap.
  const UnitRef gone(&unit);
  for (TeamSlots* team :
       {&scene.player_team, &scene.enemy_team, &scene.player_team_copy, &scene.enemy_team_copy})
    std::replace(team->begin(), team->end(), gone, UnitRef());
  scene.units_in_play.erase(
      std::remove(scene.units_in_play.begin(), scene.units_in_play.end(), gone),
      scene.units_in_play.end());
  // Nothing the unit started may resume once its node is gone.
  unit.cancel_tasks();
  unit.queue_free();
}

void BattleStreak::free_field_units(int team) {
  BattleScene& scene = battle();
  rt::Node2D* field = scene.unit_field();
  // Collected first and freed afterwards, so the child list is not walked while units are being
  // taken away. Units already queued for deletion are skipped, as they stay among the children
  // until then.
  std::vector<UnitScene*> leaving;
  for (std::size_t i = 0; i < field->child_count(); ++i) {
    auto* unit = dynamic_cast<UnitScene*>(field->child(i));
    if (!unit || unit->team != team || unit->is_queued_for_deletion()) continue;
    // For the player's side, units in the battle-start copy are kept, fallen ones included,
    // because they fight the next battle too. The enemy side is cleared whole.
    const bool started = std::find(scene.player_team_copy.begin(), scene.player_team_copy.end(),
                                   UnitRef(unit)) != scene.player_team_copy.end();
    if (team == 2 || !started) leaving.push_back(unit);
  }
  for (UnitScene* unit : leaving) free_unit(*unit);
}

void BattleStreak::sv_spawn_next_enemy() {
  BattleScene& scene = battle();
  Globals& globals = Game::of(*this).globals;
  // Walks a copy of the array, since `free_unit` writes nulls into the live one. The sweep after
  // it catches enemy units that are on the field but not in the battle-start copy.
  for (const UnitRef& unit : TeamSlots(scene.enemy_team_copy))
    if (unit) free_unit(*unit);
  free_field_units(2);
  scene.battle_start_effect_memory.clear();
  scene.enemy_team = TeamSlots();
  const TeamSpec next = sv_get_next_enemy();
  // Stores records only. Between battles `sv_end_battle` puts the units on the field from them
  // with `setup_team`.
  globals.player_data->enemy_party = records_of(globals, next);
}

// ------------------------------------------------------------------ between two battles

rt::Task<> BattleStreak::sv_end_battle() {
  if (!in_run()) co_return;
  BattleScene& scene = battle();
  Globals& globals = Game::of(*this).globals;
  PlayerData& run = *globals.player_data;
  scene.battle_start_effect_memory.clear();
  // Stock and prize come before the next opponent is drawn, so they follow the stage of the battle
  // just finished. After battle 9 the stock is renewed with stage 0 boosters and the prize is 15,
  // although the next battle opens stage 1.
  if (run.battles_fought % 3 == 0) generate_sv_shop_cards();
  sv_get_money();
  // The registry, health totals and turn list are emptied before either side is set up, or the
  // last battle's entries would carry over and the player's units would be listed twice.
  scene.effects_in_play.clear();
  scene.enemy_hp = scene.player_hp = 0;
  scene.units_in_play.clear();
  sv_spawn_next_enemy();
  scene.setup_team(team_spec_of(*run.enemy_party), 1);
  setup_player_team();
  rt::trace(tree(), "battle.start", scene.path());
  rt::start(this, update_sv_map());
  co_await sv_animate_enemy_spawn();
  // Holding Cancel reverses the setting: with the formation switched on it skips straight to the
  // battle, and during the countdown it opens the formation instead.
  if (!globals.pre_battle_formation || globals.test_mode) {
    rt::start(this, sv_battle_countdown());
    co_return;
  }
  if (scene.action_held(rt::Action::Cancel)) {
    rt::start(&scene, scene.battle_start());
    co_return;
  }
  BattleFormation& formation = scene.formation();
  rt::start(&formation, formation.setup_team_formation());
}

void BattleStreak::setup_player_team() {
  BattleScene& scene = battle();
  // Restoring the battle-start copy brings fallen units back into their slots; their nodes were
  // kept when they left the turn list.
  scene.player_team = scene.player_team_copy;
  for (const UnitRef& unit : TeamSlots(scene.player_team)) {
    if (!unit) continue;
    // Tested before `setup_unit` fills the moves again, while the unit still shows what was
    // selected in the last battle.
    if (unit->selected_attack == unit->atk2) rt::start(&scene, scene.switch_attack_ui(unit));
    scene.setup_unit(*unit, unit->unit_dict, true);
    rt::start(unit.get(), reposition_unit(unit));
    rt::start(&scene, scene.healthbar_damage(unit));
    unit->set_team_slot(unit->original_team_slot);
    scene.units_in_play.push_back(unit);
  }
  // Removes player units that were not there when the battle started.
  free_field_units(1);
}

rt::Task<> BattleStreak::reposition_unit(rt::Ref<UnitScene> unit) {
  unit->play("RESET");
  unit->sprite_2d()->self_modulate = rt::Color();
  unit->burn_badge()->hide();
  // Teams and slots count from 1 and the table from 0: team 1 in slot 4 reads [0][3] and walks to
  // {1080, 340}.
  const int side = unit->team - 1;
  const rt::Vec2 home =
      BattleScene::battle_positions[static_cast<std::size_t>(side)]
                                   [static_cast<std::size_t>(unit->original_team_slot - 1)];
  rt::create_tween(unit.get())->tween_position(unit.get(), home, 0.2);
  co_await rt::wait(0.2);
  // The home point is taken only after the 0.2 s walk, when the unit stands on its place, and only
  // if it still exists.
  if (unit) unit->update_home_coords();
}

rt::Task<> BattleStreak::sv_animate_enemy_spawn() {
  // A copy of the side, so the closing loop resets the same units that entered. Entries start 0.1
  // s apart, so six units take 0.6 + 1.4 = 2.0 s.
  const TeamSlots entering = battle().enemy_team;
  for (const UnitRef& unit : entering) {
    if (!unit) continue;
    rt::create_tween(unit.get())->tween_position(unit->card_sprite(), kCardHome, 0.3);
    unit->play("ot_spawn");
    co_await rt::wait(0.1);
  }
  co_await rt::wait(1.4);
  for (const UnitRef& unit : entering)
    if (unit) unit->play("RESET");
}

rt::Task<> BattleStreak::sv_battle_countdown() {
  BattleScene& scene = battle();
  const rt::Ref<rt::Node2D> countdown(scene.find_as<rt::Node2D>("Countdown"));
  if (!countdown) co_return;
  countdown->show();
  for (int step = 0; step < kCountdownSteps; ++step) {
    // The node can disappear during any wait, so the reference is tested on each step.
    if (!countdown) co_return;
    if (scene.action_held(rt::Action::Cancel)) {
      countdown->hide();
      BattleFormation& formation = scene.formation();
      rt::start(&formation, formation.setup_team_formation());
      co_return;
    }
    char text[64];
    std::snprintf(text, sizeof text, kCountdownText, (kCountdownSteps - step) * kCountdownStep);
    countdown->find_as<rt::RichTextLabel>("Label")->text = text;
    co_await rt::wait(kCountdownStep);
  }
  if (countdown) countdown->hide();
  co_await scene.battle_start();
}

// ------------------------------------------------------------------ prize, BP and run health

void BattleStreak::sv_get_money() {
  Globals& globals = Game::of(*this).globals;
  PlayerData& run = *globals.player_data;
  // `prize_money` holds the amount only within this call; it is back at 0 once the money is paid.
  run.prize_money = sv_prize(battle().sv_level);
  const int prize = static_cast<int>(run.prize_money);
  if (MenusInterface* ui = globals.ui.get())
    ui->show_notification("You got [color=eeca52]$" + std::to_string(prize) + "[/color].");
  run.set_money(run.money() + prize);
  run.prize_money = 0;
}

rt::Task<> BattleStreak::sv_get_bp(int amount) {
  Globals& globals = Game::of(*this).globals;
  // The points count at once; only the message waits 0.8 s.
  globals.player_bp += amount;
  co_await rt::wait(0.8);
  if (MenusInterface* ui = globals.ui.get())
    ui->show_notification("[color=a5a5a5]You got [color=7ac6ff]" + std::to_string(amount) +
                          " BP[/color].");
}

// Returns true while the run goes on. It returns false when there is no run, and also when health
// is used up, in which case it has already set the result and started the game-over screen.
rt::Task<bool> BattleStreak::sv_lose_health() {
  Globals& globals = Game::of(*this).globals;
  PlayerData* run = globals.player_data.get();
  if (!run) co_return false;
  run->player_hp -= 20;
  // A loss beyond stage 2 costs 120 in all, so even a full bar of 100 ends at 0 after the clamp.
  if (battle().sv_level > 2) run->player_hp -= 100;
  run->player_hp = std::max(run->player_hp, 0.0);
  const rt::Ref<rt::Node2D> shadow(hud_node("Shadow"));
  const rt::Ref<rt::Node2D> bar(hud_node("Bar"));
  if (shadow) shadow->hide();
  rt::start(this, flash_player_healthbar());
  const double left = run->player_hp;
  co_await rt::wait(0.05);
  if (bar)
    rt::create_tween(bar.get())
        ->tween_scale(bar.get(), {left / 100, 1}, 0.1)
        .set_ease(rt::EaseType::out);
  co_await rt::wait(0.1);
  if (shadow) shadow->show();
  // Fetched again because the run may have ended during the waits; the old pointer must not be
  // used past them.
  run = globals.player_data.get();
  if (!run || run->player_hp >= 1) co_return run != nullptr;
  battle().sv_result = "defeat";
  if (MenusInterface* ui = globals.ui.get()) rt::start(ui, ui->sv_game_over(false));
  co_return false;
}

rt::Task<> BattleStreak::flash_player_healthbar() {
  const rt::Ref<rt::Node2D> bar(hud_node("Bar"));
  for (int flash = 0; flash < 5; ++flash) {
    paint_bar(bar.get(), kFlashRed);
    co_await rt::wait(0.05);
    paint_bar(bar.get(), kFlashWhite);
    co_await rt::wait(0.05);
  }
  // The final colour uses the health at the end of the 0.5 s of flashing, not the value at its
  // start.
  const PlayerData* run = Game::of(*this).globals.player_data.get();
  if (run) paint_bar(bar.get(), health_colour(run->player_hp));
}

// ------------------------------------------------------------------ the streak's column

rt::Task<> BattleStreak::enable_sv_options_input() {
  BattleFormation& formation = battle().formation();
  // The menu stands at off for a moment before the column takes input, so the press that led here
  // is not read by the column as well.
  formation.set_menu_state(BattleMenuState::off);
  co_await rt::wait(0.01);
  formation.set_menu_state(BattleMenuState::sv_options);
  select_sv_option();
}

void BattleStreak::select_sv_option() {
  // The row index is the one the formation keeps for its battle options, so moving in either menu
  // changes it for both.
  if (MenusInterface* ui = Game::of(*this).globals.ui.get())
    ui->select_option_row(1, battle().formation().battle_options_index());
}

void BattleStreak::back_to_party_row(int row) {
  BattleFormation& formation = battle().formation();
  formation.select_party_row(row);
  formation.set_menu_state(BattleMenuState::party);
}

void BattleStreak::sv_options_input() {
  BattleScene& scene = battle();
  BattleFormation& formation = scene.formation();
  // Handles at most one press per call, Accept before Cancel before the directions. Rows run from
  // 0 to 2, and leaving the column at either end lands in the party list: up from row 0 goes to
  // its last row (row 7 of a box of eight), down from row 2 to its first.
  const int row = formation.battle_options_index();
  if (scene.action_just_pressed(rt::Action::Accept)) {
    scene.play_accept_SE();
    if (row == 0)
      rt::start(this, sv_show_shop());
    else if (row == 1)
      rt::start(this, sv_show_item_shop());
    else
      rt::start(this, sv_quit_game());
  } else if (scene.action_just_pressed(rt::Action::Cancel)) {
    scene.play_cancel_SE();
    // The shared index is set before the menu changes, or the battle options would open on a row
    // left over from this column.
    formation.set_battle_options_index(BattleFormation::kStartBattleRow);
    formation.set_menu_state(BattleMenuState::battle_options);
    formation.select_battle_option();
  } else if (scene.action_just_pressed(rt::Action::up)) {
    scene.play_cursor_SE();
    if (row > 0) {
      formation.set_battle_options_index(row - 1);
      return select_sv_option();
    }
    const PlayerData* run = Game::of(*this).globals.player_data.get();
    back_to_party_row(run ? static_cast<int>(run->player_box->size()) - 1 : 0);
  } else if (scene.action_just_pressed(rt::Action::down)) {
    scene.play_cursor_SE();
    if (row < 2) {
      formation.set_battle_options_index(row + 1);
      return select_sv_option();
    }
    back_to_party_row(0);
  } else if (scene.action_just_pressed(rt::Action::left)) {
    scene.play_cursor_SE();
    rt::start(&formation, formation.start_battle_options_input());
  }
}

rt::Task<> BattleStreak::sv_show_shop() {
  // Input stays off after this returns; `sv_hide_shop` is what gives it back to the column.
  battle().formation().set_menu_state(BattleMenuState::off);
  if (MenusInterface* ui = Game::of(*this).globals.ui.get()) rt::start(ui, ui->show_card_shop());
  co_await rt::wait(0.1);
}

rt::Task<> BattleStreak::sv_hide_shop() {
  MenusInterface* ui = Game::of(*this).globals.ui.get();
  if (ui) {
    rt::start(ui, ui->hide_card_shop());
    ui->show_formation_panels(0.2);
  }
  co_await rt::wait(0.2);
  select_sv_option();
  battle().formation().set_menu_state(BattleMenuState::sv_options);
}

rt::Task<> BattleStreak::sv_show_item_shop() {
  battle().formation().set_menu_state(BattleMenuState::off);
  co_await rt::wait(0.01);
  // Held as a reference because the menus may go while the shop is open; the poll below ends in
  // that case too, and the later steps check it again.
  rt::Ref<MenusInterface> ui(Game::of(*this).globals.ui.get());
  if (!ui) co_return;
  co_await ui->show_item_shop();
  std::function<bool()> closed = [ui] { return !ui || ui->state == UiState::off; };
  [[maybe_unused]] const bool done = co_await rt::poll_until(closed, 0.01, -1);
  co_await rt::wait(0.1);
  BattleFormation& formation = battle().formation();
  formation.update_party_dicts();
  if (ui) {
    ui->show_formation_panels(0.2);
    select_sv_option();
  }
  formation.set_menu_state(BattleMenuState::sv_options);
}

rt::Task<> BattleStreak::fade_quit_box(bool open) {
  rt::Node* holder = scene();
  auto* box = holder->find_as<rt::Node2D>("QuitConfirm");
  auto* tint = holder->find_as<rt::ColorRect>("ScreenTint");
  // Box and tint fade together in 0.1 s. The box is made invisible through its alpha alone, so the
  // nodes stay in place for the next time.
  auto tween = rt::create_tween(this);
  tween->set_parallel();
  tween->tween_modulate(box, open ? rt::Color::hex("#ffffff") : rt::Color::hex("#ffffff00"), 0.1);
  tween->tween_property(tint, &rt::ColorRect::color,
                        open ? rt::Color::hex("#00000064") : rt::Color::hex("#20202000"), 0.1);
  co_await rt::wait(0.1);
}

rt::Task<> BattleStreak::sv_quit_game() {
  BattleScene& scene = battle();
  scene.formation().set_menu_state(BattleMenuState::off);
  co_await fade_quit_box(true);
  const rt::Ref<rt::Node2D> selector(
      this->scene()->find_as<rt::Node2D>("QuitConfirm/Buttons/Selector"));
  // 0 is yes and 1 is no. Starting on no means that a hasty Accept keeps the run, and with two
  // choices left and right both just swap them.
  int choice = 1;
  if (selector) selector->position = kQuitNoAt;
  while (true) {
    co_await rt::wait(0.01);
    if (scene.action_just_pressed(rt::Action::left) ||
        scene.action_just_pressed(rt::Action::right)) {
      scene.play_cursor_SE();
      choice = 1 - choice;
      if (selector) selector->position = choice == 0 ? kQuitYesAt : kQuitNoAt;
    } else if (scene.action_just_pressed(rt::Action::Accept)) {
      scene.play_accept_SE();
      if (choice == 1) break;
      // The run is given up: nothing is saved and the box takes no more input.
      if (auto* core = dynamic_cast<CoreScene*>(Game::of(*this).globals.core.get()))
        core->change_scene(title_scene_path);
      co_return;
    } else if (scene.action_just_pressed(rt::Action::Cancel)) {
      scene.play_cancel_SE();
      break;
    }
  }
  co_await fade_quit_box(false);
  battle().formation().set_menu_state(BattleMenuState::sv_options);
}

// ------------------------------------------------------------------ boosters and the stock

Unit BattleStreak::sv_booster_pull(int booster_index) {
  Game& game = Game::of(*this);
  rt::Random& random = game.random().game;
  SpeciesCatalogue::RarityPools pools = game.vslg.booster_pools(booster_index);
  // Shuffling makes the front entry of a pool a random pick. Shuffles, rarity roll and level roll
  // share one random stream, so changing their order changes what a given seed produces.
  for (auto& pool : pools) random.shuffle(pool);
  const int sv_level = battle().sv_level;
  const int rarity = booster_rarity(sv_level, static_cast<int>(random.range(1, 100)));
  const auto& drawn = pools[static_cast<std::size_t>(rarity - 1)];
  // The rarest pools of a colour may be empty; its rarity-3 pool never is.
  const std::string species = !drawn.empty() ? drawn.front() : pools[2].back();
  return game.globals.generate_vesling(species, booster_level(sv_level, random));
}

void BattleStreak::generate_sv_shop_cards() {
  Globals& globals = Game::of(*this).globals;
  // Each colour is in the list twice and six of the twelve are taken, so a stock can hold a colour
  // at most twice.
  std::vector<int> colours = {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5};
  Game::of(*this).random().game.shuffle(colours);
  std::vector<Unit> stock;
  for (std::size_t i = 0; i < 6; ++i) stock.push_back(sv_booster_pull(colours[i]));
  MenusInterface* ui = globals.ui.get();
  // Without menus the boosters are still drawn and then dropped. With them, the stock must be in
  // place before `setup_shop` runs.
  if (!ui) return;
  ui->sv_shop_stock = std::move(stock);
  ui->setup_shop();
}

// ------------------------------------------------------------------ the map

rt::Task<> BattleStreak::update_sv_map() {
  const PlayerData* run = Game::of(*this).globals.player_data.get();
  // `battles_fought` already names the coming battle, so battle 2 walks from path entry 0 to entry
  // 1. Battle 1 has no earlier cell, and beyond `kBattles` there is no further walk.
  if (!run || run->battles_fought < 2 || run->battles_fought > kBattles) co_return;
  const int from = sv_path[static_cast<std::size_t>(run->battles_fought - 2)];
  const int to = sv_path[static_cast<std::size_t>(run->battles_fought - 1)];
  rt::Node2D* marker = map_player();
  rt::Node2D* cell = map_cell(to);
  if (!marker || !cell) co_return;
  // Cells are numbered row by row: one full row further is down, the next number is right, and any
  // other step is shown as up.
  const char* walk = to == from + kMapColumns ? "walk_down"
                     : to == from + 1         ? "walk_right"
                                              : "walk_up";
  marker->find_as<rt::AnimationPlayer>("AnimationPlayer")->play(walk);
  if (rt::Node2D* passed = map_cell(from)) {
    passed->find_as<rt::Node2D>("LowerGrass")->hide();
    passed->find_as<rt::Node2D>("UpperGrass")->hide();
  }
  // The tween sets a position relative to the marker's parent, so the parent's global position is
  // taken off the cell's.
  const rt::Vec2 target =
      cell->global_position() - marker->parent()->as_node2d()->global_position();
  rt::create_tween(marker)->tween_position(marker, target + kMarkerOffset, 1.6);
  co_await rt::wait(1.6);
  co_await animate_stop_walk();
}

rt::Task<> BattleStreak::animate_stop_walk() {
  const rt::Ref<rt::Node2D> marker(map_player());
  if (!marker) co_return;
  marker->find_as<rt::AnimationPlayer>("AnimationPlayer")->stop();
  co_await rt::wait(0.3);
  // The standing frame is set 0.3 s after the walk animation stops, if the marker is still there.
  if (marker) marker->find_as<rt::Sprite>("Sprite")->frame = kStandingFrame;
}

}  // namespace game
