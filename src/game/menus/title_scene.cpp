#include "game/menus/title_scene.h"

#include <functional>

#include "game/battle/battle_scene.h"
#include "game/game.h"
#include "game/menus/hud.h"
#include "game/menus/lc_select.h"
#include "game/menus/menu_input.h"
#include "game/menus/suspended_run.h"
#include "game/menus/title_trace.h"
#include "game/menus/versus_scene.h"
#include "game/opponents/encounter_sets.h"
#include "game/state/core_scene.h"
#include "game/state/music_table.h"
#include "runtime/anim/tween.h"
#include "runtime/audio/audio_player.h"
#include "runtime/audio/clip_library.h"
#include "runtime/audio/mixer.h"
#include "runtime/core/wait.h"
#include "runtime/platform/platform.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/rich_text_label.h"
#include "runtime/render/screen.h"

namespace game {
namespace {

struct EntryText {
  const char* label;
  const char* info_title;
  const char* info_description;
};

// The unknown entries' info titles are split in two so that no "??-" reads as a trigraph.
// clang-format off
constexpr EntryText kEntries[kEntryCount] = {
    {"Play",             "-Play-",             "Start a normal run."},
    {"????",             "-????" "-",         "COMING SOON..."},
    {"League Challenge", "-League Challenge-", "Play as other characters and try to beat the game using their team."},
    {"Battle Selvane",   "-Battle Selvane-",   "Challenge 30 straight battles, building your team along the way."},
    {"Versus Mode",      "-Versus Mode-",      "Battle against another player in local multiplayer."},
    {"????",             "-????" "-",         "This mode cannot be unlocked."},
    {"Collection",       "-Collection-",       "Show game completion status."},
    {"Options",          "-Options-",          "Change settings."},
    {"Quit",             "-Quit-",             "Quit the game."},
};
// clang-format on
constexpr EntryText kContinue = {"Continue", "-Continue-", "Continue suspended game."};
constexpr EntryText kKalvothEntry = {"Kalvoth Mode", "-Kalvoth Mode-",
                                     "Clone the opponent's deck before each battle!"};

// Layout: the logo and the menu take the strip left of the field, the info box a plate under it,
// both on dark glass so the battle shows through.
constexpr rt::Vec2 kMenuOrigin{34, 226};
constexpr double kRowHeight = 46;
constexpr rt::Vec2 kRowSize{232, 42};
// Wide enough for the longest description on one line, tall enough for a second one, centred
// under the field and high enough that the League Challenge and the collection cover it.
constexpr rt::Vec2 kInfoSize{960, 136};
constexpr rt::Vec2 kInfoOrigin{(rt::screen_width - kInfoSize.x) / 2, 660};
constexpr int kMenuLayer = 40;
// The tint darkens the menu too, under the overlays it serves.
constexpr int kTintLayer = 45;

const rt::Color kGlass = rt::Color::hex("#10131dcc");
const rt::Color kSelectorBar = rt::Color::hex("#f2c14e");
const rt::Color kRowText = rt::Color::hex("#e8e4dc");
const rt::Color kClear(0, 0, 0, 0);
const rt::Color kOverlayTint(0, 0, 0, 0.45f);
const rt::Color kDeckTint = rt::Color::hex("#202020a6");
constexpr double kOverlayDrop = 900;
constexpr double kSlide = 0.2;

rt::Label* add_row_label(rt::Node2D& row, const char* text) {
  auto* label = row.make_child<rt::Label>("Label", text);
  label->font_size = 24;
  label->outline_size = 3;
  label->color = kRowText;
  label->size = kRowSize;
  label->vertical_alignment = rt::VAlign::center;
  label->position = {20, 0};
  return label;
}

// A bar behind a row and a small pointer at its left: what "selected" looks like.
rt::Node2D* add_selector(rt::Node2D& parent, const char* name) {
  auto* selector = parent.make_child<rt::Node2D>(name);
  selector->make_child<rt::ColorRect>("Bar", kRowSize, rt::Color::hex("#f2c14e33"));
  auto* pointer = selector->make_child<rt::ColorRect>("Pointer", rt::Vec2{8, 28}, kSelectorBar);
  pointer->position = {4, 8};
  return selector;
}

bool run_suspended(const Globals& globals) {
  const rt::Value& record = globals.suspended_game;
  return record.is_dict() && !record.as_dict().empty();
}

}  // namespace

std::string info_text(const std::string& title, const std::string& description) {
  return "[center][color=bdbdbd]" + title + "[center][color=fffaf6]\n[center]" + description;
}

TitleScene::TitleScene() : rt::Node2D("TitleScene") {
  for (int i = 0; i < kEntryCount; ++i)
    infobox_contents[i] = info_text(kEntries[i].info_title, kEntries[i].info_description);
  set_frame_callbacks(true);
}

void TitleScene::build_menu() {
  make_child<EncounterSets>();
  make_child<rt::AudioPlayer>("GUIPlayer");
  make_child<rt::AudioPlayer>("BGMPlayer");
  auto* tint = make_child<rt::ColorRect>("Tint", rt::screen_size, kClear);
  tint->z_index = kTintLayer;

  auto* logo = make_child<rt::Label>("Logo", "VESLING");
  logo->font_size = 72;
  logo->outline_size = 7;
  logo->outline_color = rt::Color::hex("#1b1630");
  logo->color = rt::Color::hex("#f7e7b4");
  logo->position = {kMenuOrigin.x - 6, 60};
  logo->z_index = kMenuLayer;

  auto* menu = make_child<rt::Node2D>("Menu");
  menu->position = kMenuOrigin;
  menu->z_index = kMenuLayer;
  auto* glass = menu->make_child<rt::ColorRect>(
      "Glass", rt::Vec2{kRowSize.x + 20, kRowHeight * static_cast<int>(kEntryCount) + 14}, kGlass);
  glass->position = {-10, -8};
  add_selector(*menu, "Selector");
  auto* rows = menu->make_child<rt::Node2D>("Rows");
  for (int i = 0; i < kEntryCount; ++i) {
    auto* row = rows->make_child<rt::Node2D>("Row" + std::to_string(i));
    row->position = {0, kRowHeight * i};
    add_row_label(*row, kEntries[i].label);
  }

  auto* resume = menu->make_child<rt::Node2D>("Continue");
  resume->position = {0, -kRowHeight - 18};
  resume->make_child<rt::ColorRect>("Glass", rt::Vec2{kRowSize.x + 20, kRowHeight + 4}, kGlass)
      ->position = {-10, -5};
  add_selector(*resume, "Selector")->hide();
  add_row_label(*resume, kContinue.label);
  resume->hide();

  auto* info = make_child<rt::Node2D>("InfoBox");
  info->position = kInfoOrigin;
  info->z_index = kMenuLayer;
  info->make_child<rt::ColorRect>("Glass", kInfoSize, kGlass);
  auto* text = info->make_child<rt::RichTextLabel>("Text");
  text->font_size = 26;
  text->outline_size = 2;
  text->size = {kInfoSize.x - 40, kInfoSize.y - 20};
  text->position = {20, 16};
}

void TitleScene::ready() {
  build_menu();
  // Hidden as a whole: the deck screen slides the HUD back in when it closes.
  add_menus(*this)->hud()->hide();
  set_state(TitleState::locked);
  show_info(infobox_contents[kPlay]);
  battle_preview();
  rt::AudioPlayer* music = bgm_player();
  const Globals& globals = Game::of(*this).globals;
  music->set_volume_linear(
      static_cast<float>(music_level * globals.options.get("bgm_volume", 1.0)));
  gui_player()->set_volume_linear(
      static_cast<float>(music_level * globals.options.get("se_volume", 1.0)));
  play_track(*music, music::title);
  rt::start(this, start_up());
}

void TitleScene::battle_preview() {
  Globals& globals = Game::of(*this).globals;
  globals.test_mode = true;
  globals.sv_mode = globals.versus_mode = globals.kalvoth_mode = globals.LC_mode = false;
  globals.auto_battle = true;
  auto* encounters = find_as<EncounterSets>("Encounters");
  encounters->shuffle(2);
  auto fight = std::make_unique<BattleScene>();
  fight->player_team_ref = encounters->party(2, 0);
  fight->enemy_team_ref = encounters->party(2, 1);
  BattleScene* added = add_child(std::move(fight));
  move_child(added, 0);
  added->gui_player()->set_volume_linear(0);
}

rt::Task<> TitleScene::start_up() {
  co_await rt::wait(0.5);
  Game& game = Game::of(*this);
  game.save.save_data();
  check_suspended_game();
  open_menu();
  game.globals.pre_battle_formation = true;
  if (game.globals.event_flags.get("kalvoth_unlocked", false)) {
    find_as<rt::Label>("Menu/Rows/Row5/Label")->text = kKalvothEntry.label;
    infobox_contents[kHiddenMode] =
        info_text(kKalvothEntry.info_title, kKalvothEntry.info_description);
  }
  update_menu_selector();
}

void TitleScene::process(double) {
  if (state == TitleState::menu && tree()->frame() != opened_frame_) menu_input();
}

void TitleScene::open_menu() {
  set_state(TitleState::menu);
  opened_frame_ = tree()->frame();
}

void TitleScene::set_state(TitleState next) {
  if (next != state) trace_title_state(*this, next == TitleState::menu ? "menu" : "locked");
  state = next;
}

// The collection's panel is see-through; the info box would read through it.
void TitleScene::lock_own_menu() {
  set_state(TitleState::locked);
  find_as<rt::Node2D>("InfoBox")->hide();
}

void TitleScene::unlock_own_menu() {
  find_as<rt::Node2D>("InfoBox")->show();
  open_menu();
}

void TitleScene::menu_input() {
  if (just_pressed(*this, rt::Action::Accept)) {
    accept_entry();
  } else if (just_pressed(*this, rt::Action::down)) {
    play_cursor_SE();
    menu_index = menu_index == kQuit ? kPlay : menu_index + 1;
    update_menu_selector();
  } else if (just_pressed(*this, rt::Action::up)) {
    play_cursor_SE();
    if (menu_index > kPlay) {
      --menu_index;
    } else if (run_suspended(Game::of(*this).globals)) {
      rt::start(this, continue_row());
      return;
    } else {
      menu_index = kQuit;
    }
    update_menu_selector();
  }
}

void TitleScene::update_menu_selector() {
  trace_title_menu_index(*this, menu_index);
  find_as<rt::Node2D>("Menu/Selector")->position = {0, kRowHeight * menu_index};
  show_info(infobox_contents[menu_index]);
}

void TitleScene::show_info(const std::string& text) {
  find_as<rt::RichTextLabel>("InfoBox/Text")->text = text;
}

void TitleScene::check_suspended_game() {
  const bool suspended = run_suspended(Game::of(*this).globals);
  find_as<rt::Node2D>("Menu/Continue")->set_visible(suspended);
}

void TitleScene::accept_entry() {
  Globals& globals = Game::of(*this).globals;
  switch (menu_index) {
    case kPlay:
      start_mode(kNormalRun, level_scene_path);
      break;
    case kLeagueChallenge:
      rt::start(this, league_challenge());
      break;
    case kBattleSelvane:
      rt::start(this, battle_selvane());
      break;
    case kVersusMode:
      start_mode(kVersusRun, versus_scene_path);
      break;
    case kHiddenMode:
      if (globals.event_flags.get("kalvoth_unlocked", false))
        start_mode(kKalvothRun, level_scene_path);
      break;
    case kCollection:
      if (MenusNode* ui = menus()) rt::start(ui, ui->show_trainer_menu());
      break;
    case kOptions:
      rt::start(this, options());
      break;
    case kQuit:
      rt::start(this, quit());
      break;
    default:
      break;
  }
}

void TitleScene::start_mode(const RunFlags& flags, const char* scene_path) {
  freeze_battle(true);
  play_accept_SE();
  set_run_flags(Game::of(*this).globals, flags);
  set_state(TitleState::locked);
  change_scene(scene_path);
}

void TitleScene::change_scene(const char* path) {
  if (auto* core = dynamic_cast<CoreScene*>(Game::of(*this).globals.core.get()))
    core->change_scene(path);
}

void TitleScene::freeze_battle(bool frozen) {
  if (BattleScene* fight = battle())
    fight->set_process_mode(frozen ? rt::ProcessMode::disabled : rt::ProcessMode::inherit);
}

rt::Task<> TitleScene::continue_row() {
  find_as<rt::Node2D>("Menu/Selector")->hide();
  find_as<rt::Node2D>("Menu/Continue/Selector")->show();
  set_state(TitleState::locked);
  show_info(info_text(kContinue.info_title, kContinue.info_description));
  co_await rt::wait(0.1);
  while (true) {
    if (just_pressed(*this, rt::Action::up)) {
      leave_continue_row(kQuit);
      co_return;
    }
    if (just_pressed(*this, rt::Action::down)) {
      leave_continue_row(kPlay);
      co_return;
    }
    if (just_pressed(*this, rt::Action::Accept) && resume_suspended_game()) co_return;
    co_await rt::wait(0.01);
  }
}

void TitleScene::leave_continue_row(int entry) {
  menu_index = entry;
  find_as<rt::Node2D>("Menu/Selector")->show();
  find_as<rt::Node2D>("Menu/Continue/Selector")->hide();
  update_menu_selector();
  open_menu();
}

// A record that cannot be continued whole is refused before anything is written back, and stays
// in the save as it is.
bool TitleScene::resume_suspended_game() {
  Game& game = Game::of(*this);
  Globals& globals = game.globals;
  if (!resumable(globals.suspended_game, game)) {
    if (MenusNode* ui = menus()) ui->show_notification(cannot_continue_text);
    // The refusal sound last: each interface sound cuts off the one before.
    play_buzzer_SE();
    return false;
  }
  globals.resuming_game = true;
  if (const rt::Value* data = globals.suspended_game.find("global_data"))
    globals.restore_global_data(*data);
  change_scene(level_scene_path);
  return true;
}

rt::Task<> TitleScene::league_challenge() {
  Game::of(*this).globals.kalvoth_mode = false;
  play_accept_SE();
  set_state(TitleState::locked);
  find_as<rt::Node2D>("Menu/Selector")->hide();
  find_as<rt::Node2D>("InfoBox")->hide();
  auto* select = make_child<LcSelect>();
  select->z_index = kMenuLayer + 10;
  select->position = {0, -kOverlayDrop};
  auto* tint = find_as<rt::ColorRect>("Tint");
  auto slide_in = rt::create_tween(this);
  slide_in->set_parallel();
  slide_in->tween_position(select, {0, 0}, kSlide);
  slide_in->tween_property(tint, &rt::ColorRect::color, kOverlayTint, kSlide);
  freeze_battle(true);
  const rt::Ref<LcSelect> overlay(select);
  std::function<bool()> cancelled = [this] { return just_pressed(*this, rt::Action::Cancel); };
  [[maybe_unused]] const bool closed = co_await rt::poll_until(cancelled, 0.01, -1);
  play_cancel_SE();
  freeze_battle(false);
  auto slide_out = rt::create_tween(this);
  slide_out->set_parallel();
  if (overlay) slide_out->tween_position(overlay.get(), {0, -kOverlayDrop}, kSlide);
  slide_out->tween_property(find_as<rt::ColorRect>("Tint"), &rt::ColorRect::color, kClear, kSlide);
  co_await rt::wait(kSlide);
  if (overlay) overlay->queue_free();
  find_as<rt::Node2D>("Menu/Selector")->show();
  find_as<rt::Node2D>("InfoBox")->show();
  open_menu();
}

// The streak begins with a starter deck picked into its own box; a deck screen left without a
// pick leaves that box empty and hands the menu back. The menu locks at once, so the press
// that opened the deck screen cannot open it a second time while it slides in.
rt::Task<> TitleScene::battle_selvane() {
  Globals& globals = Game::of(*this).globals;
  play_accept_SE();
  set_state(TitleState::locked);
  globals.sv_box = make_unit_list();
  globals.sv_party = make_party();
  globals.sv_mode = true;
  find_as<rt::ColorRect>("Tint")->color = kDeckTint;
  find_as<rt::Node2D>("Menu/Selector")->hide();
  const rt::Ref<MenusNode> ui(menus());
  if (ui) co_await ui->show_starters();
  freeze_battle(true);
  std::function<bool()> closed = [ui] { return !ui || ui->state == UiState::off; };
  [[maybe_unused]] const bool done = co_await rt::poll_until(closed, 0.01, -1);
  if (!globals.sv_box->empty()) {
    set_run_flags(globals, kSelvaneRun);
    change_scene(battle_selvane_scene_path);
    co_return;
  }
  co_await rt::wait(0.3);
  globals.sv_mode = false;
  find_as<rt::ColorRect>("Tint")->color = kClear;
  find_as<rt::Node2D>("Menu/Selector")->show();
  freeze_battle(false);
  open_menu();
}

rt::Task<> TitleScene::options() {
  set_state(TitleState::locked);
  const rt::Ref<MenusNode> ui(menus());
  if (ui) co_await ui->show_options();
  std::function<bool()> closed = [ui] { return !ui || ui->state == UiState::off; };
  [[maybe_unused]] const bool done = co_await rt::poll_until(closed, 0.01, -1);
  open_menu();
}

rt::Task<> TitleScene::quit() {
  set_state(TitleState::locked);
  Game& game = Game::of(*this);
  game.save.save_data();
  co_await rt::wait(0.3);
  game.platform().request_quit();
}

void TitleScene::play_sound(const char* resource) {
  rt::AudioPlayer* player = gui_player();
  player->stop();
  player->set_stream(resource);
  if (tree()->service<rt::Mixer>() && tree()->service<rt::ClipLibrary>()) player->play();
}

void TitleScene::play_cursor_SE() {
  play_sound("Files/SoundEffects/cursor.wav");
}
void TitleScene::play_accept_SE() {
  play_sound("Files/SoundEffects/accept.wav");
}
void TitleScene::play_cancel_SE() {
  play_sound("Files/SoundEffects/cancel.wav");
}
void TitleScene::play_buzzer_SE() {
  play_sound("Files/SoundEffects/buzzer.wav");
}

MenusNode* TitleScene::menus() const {
  return find_as<MenusNode>("UI/Menu");
}

BattleScene* TitleScene::battle() const {
  return find_as<BattleScene>("BattleScene");
}

LcSelect* TitleScene::lc_select() const {
  return find_as<LcSelect>("LcSelect");
}

rt::AudioPlayer* TitleScene::gui_player() const {
  return find_as<rt::AudioPlayer>("GUIPlayer");
}

rt::AudioPlayer* TitleScene::bgm_player() const {
  return find_as<rt::AudioPlayer>("BGMPlayer");
}

}  // namespace game
