/*
 * Builds a hidden results panel once, fills it from the run's globals and plays it as a task: fade
 * in, flash the result word, wait for a button, fade out. `sv_victory` records the clear and saves
 * before it hands over to `sv_game_over`, which runs both setup methods while the panel is still
 * hidden. With `normal_victory` the task ends after the fade, and whoever awaits it carries on;
 * otherwise it darkens the screen tint and asks for the title scene. The nodes may go away during
 * a wait, so the tasks check their references after each one.
 */
#include "game/menus/results_screen.h"

#include <algorithm>
#include <cctype>

#include "game/battle/battle_scene.h"
#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "game/menus/menus_node.h"
#include "game/menus/screen_parts.h"
#include "game/state/character_sheet.h"
#include "game/state/core_scene.h"
#include "game/state/player_data.h"
#include "game/state/shop_interface.h"
#include "runtime/anim/tween.h"
#include "runtime/core/trace.h"
#include "runtime/core/wait.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/screen.h"
#include "runtime/render/sprite.h"

namespace game {

namespace {

constexpr const char* kKalvoth = "Kalvoth";
constexpr double kPanelX = 268;
constexpr double kPanelY = 120;
constexpr double kSpriteGap = 84;
// The box's sprites wrap before they reach the defeated-by panel on the right, the beaten
// trainers' portraits before the panel's right edge.
constexpr int kBoxColumns = 6;
constexpr double kBoxRowGap = 60;
constexpr int kTrainerColumns = 17;
constexpr double kTrainerGap = 56;
constexpr double kTrainerRowGap = 68;

// Null when there is no battle or the current one is of another type, so callers test the result.
BattleScene* battle_of(const Globals& globals) {
  return dynamic_cast<BattleScene*>(globals.battle.get());
}

std::string upper(std::string text) {
  // `toupper` is undefined for negative values, which a plain `char` may hold, hence the step
  // through `unsigned char`.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string fill_counters(const PlayerData* run) {
  std::string text = ResultsScreen::counters_template;
  const int values[3] = {run ? run->battles_fought : 0, run ? run->battles_won : 0,
                         run ? run->battles_lost : 0};
  for (int i = 0; i < 3; ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    // The template must hold each of the marks {0}, {1} and {2}, as `replace` throws when `find`
    // comes back empty-handed. Counts of 12, 9 and 3 give "Battles 12    Won 9    Lost 3"; without
    // a run all three are 0.
    text.replace(text.find(mark), mark.size(), std::to_string(values[i]));
  }
  return text;
}

// A character's portrait; the clone creature's sheet has two columns and shows frame 4.
void show_portrait(rt::Sprite& portrait, const std::string& key) {
  portrait.texture = character_sheet_path(key);
  const bool clone = key == kKalvoth;
  portrait.hframes = clone ? 2 : kCharacterSheetColumns;
  portrait.vframes = clone ? 4 : kCharacterSheetRows;
  portrait.frame = clone ? 4 : facing_frames(Facing::down).stand;
}

// Differs from the shared `add_label` in taking no text and drawing a 4 px outline. The argument
// list alone decides which of the two is called.
rt::Label* add_label(rt::Node& parent, const char* name, rt::Vec2 at, int size) {
  auto* label = parent.make_child<rt::Label>(name);
  label->font_size = size;
  label->outline_size = 4;
  label->position = at;
  return label;
}

}  // namespace

ResultsScreen::ResultsScreen(MenusNode& menus) : rt::Node2D("SVResult"), menus_(menus) {
  position = {kPanelX, kPanelY};
  // Starts fully transparent as well as hidden, so the first `show` can be followed by a fade in.
  modulate = rt::Color(1, 1, 1, 0);
  hide();
  auto* back = make_child<rt::ColorRect>("Back");
  back->size = {1000, 620};
  back->color = rt::Color::hex("#181c28f0");
  result_ = add_label(*this, "Result", {380, 20}, 64);
  counters_ = add_label(*this, "Counters", {40, 120}, 28);
  auto* party = make_child<rt::Node2D>("Party");
  party->position = {80, 220};
  for (int slot = 0; slot < 6; ++slot) {
    party_[slot] = add_creature_sprite(*party, "Slot", 0);
    party_[slot]->set_name("Slot" + std::to_string(slot));
    party_[slot]->position = {slot * kSpriteGap, 0};
    party_[slot]->scale = {2, 2};
  }
  box_ = make_child<rt::Node2D>("Box");
  box_->position = {80, 300};
  defeated_by_ = make_child<rt::Node2D>("DefeatedBy");
  defeated_by_->position = {600, 200};
  defeated_by_->hide();
  defeated_by_->make_child<rt::Node2D>("PortraitBox")->make_child<rt::Sprite>("Portrait");
  auto* enemy = defeated_by_->make_child<rt::Node2D>("Slots");
  enemy->position = {0, 100};
  for (int slot = 0; slot < 6; ++slot) {
    auto* sprite = add_creature_sprite(*enemy, "Slot", 0);
    sprite->set_name("Slot" + std::to_string(slot));
    // Three to a row: slot 4 lands at column 1, row 1, which is (64, 64). The integer division
    // picks the row.
    sprite->position = {(slot % 3) * 64.0, (slot / 3) * 64.0};
    sprite->scale = {1.5, 1.5};
  }
  trainers_ = make_child<rt::Node2D>("Trainers");
  trainers_->position = {40, 440};
  auto* button = make_child<rt::ColorRect>("Button");
  button->position = {420, 556};
  button->size = {160, 48};
  button->color = rt::Color::hex("#3a4466");
  add_label(*button, "Label", {40, 8}, 28)->text = "OK";
  button_selector_ = button->make_child<rt::ColorRect>("Selector");
  static_cast<rt::ColorRect*>(button_selector_)->size = {168, 4};
  // A bar 4 px below the 48 px high button, reaching 4 px past it on both sides (168 = 160 + 8).
  button_selector_->position = {-4, 52};
  button_selector_->hide();
}

bool ResultsScreen::battle_lost() const {
  const BattleScene* battle = battle_of(Game::of(*this).globals);
  return battle && battle->battle_result == "lose";
}

rt::Task<> ResultsScreen::sv_victory(bool normal_victory) {
  rt::Ref<ResultsScreen> self(this);
  Game& game = Game::of(*this);
  Globals& globals = game.globals;
  // The mode flags overlap, so each test rules out the narrower mode. A run with `normal_mode`
  // alone marks its deck; one with `LC_mode` added marks only the LC entry; one with `LC_mode` and
  // `kalvoth_mode` marks neither and sets the event flag below.
  if (globals.normal_mode && !globals.LC_mode)
    globals.decks_cleared.set(globals.deck_selected, true);
  if (globals.LC_mode && !globals.kalvoth_mode) globals.LC_cleared.set(globals.lc_selected, true);
  if (globals.sv_mode) {
    if (auto* streak = streak_of(globals.battle.get()))
      rt::start(globals.battle.get(), streak->sv_get_bp(3));
    // `setup_sv_results` shows this word in capitals when `normal_victory` is false, so it has to
    // be set before the screen is filled.
    if (BattleScene* battle = battle_of(globals)) battle->sv_result = "victory";
  }
  if (globals.kalvoth_mode) globals.event_flags.set("kalvoth_cleared", true);
  // Comes after the clears are recorded so that the save includes them, and before the screen
  // starts waiting for the player.
  game.save.save_data();
  co_await sv_game_over(normal_victory);
}

void ResultsScreen::setup_sv_results(bool normal_victory) {
  const Game& game = Game::of(*this);
  const Globals& globals = game.globals;
  const PlayerData* run = globals.player_data.get();
  const BattleScene* battle = battle_of(globals);
  if (normal_victory) {
    result_->text = globals.versus_kalvoth ? "ESCAPED" : "VICTORY";
  } else {
    result_->text = upper(battle ? battle->sv_result : "defeat");
  }
  counters_->text = fill_counters(run);
  const SharedParty party = screen_party(globals);
  for (int slot = 0; slot < 6; ++slot) {
    const Unit& unit = (*party)[slot];
    // An empty party slot keeps its place and is hidden, so the sprites after it do not move up.
    party_[slot]->set_visible(unit != nullptr);
    if (unit) party_[slot]->frame = game.vslg.rix(unit->species).sprite;
  }
  clear_children(*box_);
  // Counts the sprites drawn, not the box entries passed, so skipped party members leave no gaps.
  // The seventh sprite has `shown` 6 and starts the second row at (0, 60).
  int shown = 0;
  for (const Unit& unit : *screen_box(globals)) {
    if (in_party(globals, unit)) continue;
    auto* sprite = add_creature_sprite(*box_, "Unit", game.vslg.rix(unit->species).sprite);
    sprite->position = {(shown % kBoxColumns) * kSpriteGap, (shown / kBoxColumns) * kBoxRowGap};
    sprite->scale = {1.5, 1.5};
    ++shown;
  }
  if (!normal_victory && battle_lost()) show_defeated_by();
}

void ResultsScreen::show_defeated_by() {
  const Game& game = Game::of(*this);
  const Globals& globals = game.globals;
  auto* portrait_box = defeated_by_->find_as<rt::Node2D>("PortraitBox");
  auto* portrait = portrait_box->find_as<rt::Sprite>("Portrait");
  portrait->position = {};
  rt::Node* slots = defeated_by_->find("Slots");
  // The slot sprites are reused, so all are hidden first and only those filled below come back.
  for (std::size_t i = 0; i < slots->child_count(); ++i)
    static_cast<rt::Node2D*>(slots->child(i))->hide();
  if (globals.versus_kalvoth) {
    portrait_box->show();
    show_portrait(*portrait, kKalvoth);
    portrait->position = {0, 8};
    // The boss stands alone in the third slot, at the right end of the top row, and the enemy team
    // is not read in this case.
    auto* boss = static_cast<rt::Sprite*>(slots->child(2));
    boss->frame = game.vslg.rix("kalvoth").sprite;
    boss->show();
    return;
  }
  portrait_box->set_visible(!globals.sv_mode);
  if (!globals.sv_mode) {
    if (const auto* opponent = dynamic_cast<const NpcActorInterface*>(globals.enemy.get()))
      show_portrait(*portrait, opponent->npc_name());
  }
  const BattleScene* battle = battle_of(globals);
  if (!battle) return;
  for (std::size_t slot = 0; slot < battle->enemy_team_copy.size(); ++slot) {
    const UnitScene* unit = battle->enemy_team_copy[slot].get();
    if (!unit || !unit->unit_dict) continue;
    // Team index and slot index are the same, so a missing unit leaves its own slot hidden.
    auto* sprite = static_cast<rt::Sprite*>(slots->child(slot));
    sprite->frame = game.vslg.rix(unit->unit_dict->species).sprite;
    sprite->show();
  }
}

void ResultsScreen::setup_defeated_trainers() {
  const Globals& globals = Game::of(*this).globals;
  trainers_->set_visible(!globals.sv_mode);
  if (globals.sv_mode) return;
  clear_children(*trainers_);
  const PlayerData* run = globals.player_data.get();
  if (!run) return;
  int shown = 0;
  for (const std::string& key : run->defeated_trainers) {
    auto* entry = trainers_->make_child<rt::Node2D>("DefeatedTrainer");
    // Seventeen portraits at 56 px put the last of a row at x 896; the eighteenth starts the next
    // row at y 68.
    entry->position = {(shown % kTrainerColumns) * kTrainerGap,
                       (shown / kTrainerColumns) * kTrainerRowGap};
    show_portrait(*entry->make_child<rt::Sprite>("Portrait"), key);
    ++shown;
  }
}

rt::Task<> ResultsScreen::sv_game_over(bool normal_victory) {
  rt::Ref<ResultsScreen> self(this);
  // Checked apart from `self`, because the last steps, the darkening and the scene change, need
  // only the menus node.
  rt::Ref<MenusNode> menus(&menus_);
  const Globals& globals = Game::of(*this).globals;
  setup_sv_results(normal_victory);
  setup_defeated_trainers();
  rt::trace(tree(), "results", result_->text);
  if (globals.normal_mode) set_walker_free(globals, false);
  rt::ColorRect* tint = menus_.screen_tint();
  // The same shade as the fade's target with no opacity, so the fade changes only how strong the
  // tint is.
  tint->color = rt::Color::hex("#20202000");
  show();
  auto fade_in = rt::create_tween(this);
  // Makes the panel, the tint and the opponent's slide run together, all within the 0.2 s waited
  // for below.
  fade_in->set_parallel();
  fade_in->tween_modulate(this, rt::Color(1, 1, 1, 1), 0.2);
  fade_in->tween_property(tint, &rt::ColorRect::color, rt::Color::hex("#20202064"), 0.2);
  const bool lost = !normal_victory && battle_lost();
  if (lost) {
    defeated_by_->show();
    // Starts 100 px right of its resting place and slides in with the fade.
    defeated_by_->position.x = 700;
    fade_in->tween_property(defeated_by_, &rt::Node2D::position, rt::Vec2{600, 200}, 0.2);
  }
  co_await rt::wait(0.2);
  if (!self) co_return;
  // Started, not awaited: the flashing lasts about 4 s, while the button is already live after 1
  // s.
  rt::start(self.get(), self->flash_result());
  co_await rt::wait(1);
  if (!self || !menus) co_return;
  self->button_selector_->show();
  // Tests for a held button, not a fresh press, so one that is already down when the wait ends
  // closes the screen at once.
  while (!menus->held(rt::Action::Accept) && !menus->held(rt::Action::Cancel)) {
    co_await rt::wait(0.01);
    if (!self || !menus) co_return;
  }
  menus->play_accept_SE();
  menus->screen_tint()->color = rt::Color::hex("18181800");
  auto fade_out = rt::create_tween(self.get());
  fade_out->tween_modulate(self.get(), rt::Color(1, 1, 1, 0), 0.2);
  co_await rt::wait(0.2);
  if (!self || !menus) co_return;
  self->hide();
  self->button_selector_->hide();
  // The awaiting caller takes over here, with the panel hidden again.
  if (normal_victory) co_return;
  auto dark = rt::create_tween(menus->screen_tint());
  dark->tween_property(menus->screen_tint(), &rt::ColorRect::color, rt::Color::hex("#181818"), 0.2);
  co_await rt::wait(0.2);
  if (!menus) co_return;
  if (auto* core = dynamic_cast<CoreScene*>(Game::of(*menus).globals.core.get()))
    core->change_scene(title_scene_path);
}

rt::Task<> ResultsScreen::flash_result() {
  rt::Ref<ResultsScreen> self(this);
  // Picked once from the label, so the text must be set before this task starts. Grey goes with
  // "DEFEAT"; every other word, "ESCAPED" included, flashes pale yellow.
  const rt::Color flash = rt::Color::hex(result_->text == "DEFEAT" ? "#cccccc" : "#fef9cd");
  const rt::Color rest = rt::Color::hex("#f8f8f8");
  // Each pass takes 0.08 s, so 50 of them last about 4 s and end on the resting colour.
  for (int i = 0; i < kFlashes; ++i) {
    self->result_->color = flash;
    co_await rt::wait(0.04);
    if (!self) co_return;
    self->result_->color = rest;
    co_await rt::wait(0.04);
    if (!self) co_return;
  }
}

}  // namespace game
