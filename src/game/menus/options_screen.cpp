/*
 * Shows the settings panel and applies each change both to the stored options and to the running
 * platform or sound players. show_options() remembers the menus' state and takes over the input;
 * options_input() then moves the selector or starts pick_option(). A volume row locks the menus
 * and polls input in its own loop until Accept or Cancel, while the other rows act at once.
 * hide_options() hands back the remembered state, so it belongs after a show_options().
 */
#include "game/menus/options_screen.h"

#include <memory>

#include "game/game.h"
#include "game/menus/menus_node.h"
#include "runtime/anim/tween.h"
#include "runtime/audio/audio_player.h"
#include "runtime/core/wait.h"
#include "runtime/platform/platform.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/screen.h"

namespace game {

namespace {

// Indexed by row, like `labels_` and the selector. `options_amount` is the last index, 5, not the
// number of rows, 6. The two blank texts are filled in by show_switch_labels().
constexpr std::array<const char*, OptionsScreen::options_amount + 1> kRowTexts = {
    "Music", "Sound", "", "", "Export save file", "Import save file"};
// Indexed by the row number, so the order must stay music, then sound.
constexpr std::array<const char*, 2> kVolumeKeys = {"bgm_volume", "se_volume"};
constexpr rt::Vec2 kPanelAt{468, 132};
constexpr double kRowTop = 40;
constexpr double kRowHeight = 72;
constexpr double kBarLength = 300;
constexpr double kBaseLevel = 0.177;
constexpr const char* kTinted = "202020a5";
constexpr const char* kClear = "00000000";

const char* on_off(double value) {
  return value == 1 ? "ON" : "OFF";
}

}  // namespace

OptionsScreen::OptionsScreen(MenusNode& menus) : rt::Node2D("Options"), menus_(&menus) {
  panel_ = make_child<rt::Node2D>("Panel");
  panel_->position = kPanelAt;
  panel_->hide();
  auto* back = panel_->make_child<rt::ColorRect>("Back");
  // The height is 40 x 2 + 72 x 6 = 512, which puts the hint below at y 132 + 512 + 16 = 660.
  back->size = {600, kRowTop * 2 + kRowHeight * (options_amount + 1)};
  back->color = rt::Color::hex("#181c28f0");
  for (int row = 0; row <= options_amount; ++row) {
    auto* label = panel_->make_child<rt::Label>("Row" + std::to_string(row), kRowTexts[row]);
    label->font_size = 30;
    label->outline_size = 3;
    label->position = {64, kRowTop + row * kRowHeight};
    labels_[row] = label;
  }
  for (int row : {music, sound}) {
    auto* frame = panel_->make_child<rt::ColorRect>("BarFrame" + std::to_string(row));
    frame->position = {232, kRowTop + row * kRowHeight + 8};
    frame->size = {kBarLength, 20};
    frame->color = rt::Color::hex("#30364a");
    auto* bar = frame->make_child<rt::ColorRect>("Bar");
    bar->size = {kBarLength, 20};
    bar->color = rt::Color::hex("#7ac6ff");
    bars_[row] = bar;
  }
  // The selector is a child of the screen and not of the panel, so its position includes kPanelAt
  // and it has to be shown and hidden separately.
  auto* selector = make_child<rt::ColorRect>("Selector");
  selector->size = {18, 18};
  selector->hide();
  selector_ = selector;
  auto* hint = make_child<rt::Node2D>("ImportBrowserHint");
  hint->position = {kPanelAt.x, kPanelAt.y + back->size.y + 16};
  browser_hint_ = hint->make_child<rt::Label>("Label");
  browser_hint_->font_size = 22;
  browser_hint_->outline_size = 3;
  move_selector(0);
}

MenusNode& OptionsScreen::menus() const {
  return *menus_.get();
}

rt::Platform& OptionsScreen::platform() const {
  return Game::of(*this).platform();
}

// Only the two volume rows have a bar; the test keeps other rows from indexing `bars_`.
rt::ColorRect* OptionsScreen::volume_bar(Row row) const {
  return row == music || row == sound ? bars_[row] : nullptr;
}

rt::Label* OptionsScreen::row_label(Row row) const {
  return labels_[row];
}

// A missing option is stored as on. The platform is called only when its mode differs, so
// repeating this for every new menus node causes no needless switch.
void OptionsScreen::set_vsync() {
  auto& options = Game::of(*this).globals.options;
  if (!options.contains("v-sync")) options.set("v-sync", 1);
  const bool on = options.get("v-sync") == 1;
  if (platform().vsync() != on) platform().set_vsync(on);
  show_switch_labels();
}

void OptionsScreen::set_fullscreen() {
  auto& options = Game::of(*this).globals.options;
  if (!options.contains("fullscreen")) options.set("fullscreen", 0);
  const bool on = options.get("fullscreen") == 1;
  if (platform().is_fullscreen() != on) platform().set_fullscreen(on);
  show_switch_labels();
  // Every scene's screen carries the drop hint in the browser, not only the first one's.
  if (platform().name() == "Web") browser_hint_->text = SaveLoad::browser_import_hint;
}

void OptionsScreen::show_switch_labels() {
  const auto& options = Game::of(*this).globals.options;
  labels_[fullscreen]->text = std::string("Fullscreen: ") + on_off(options.get("fullscreen"));
  labels_[vsync]->text = std::string("V-Sync: ") + on_off(options.get("v-sync"));
}

rt::Task<> OptionsScreen::show_options() {
  const auto& options = Game::of(*this).globals.options;
  // Must be read before `state` becomes `options` below. hide_options() restores it, and
  // adjust_volume() tests it for `off`.
  options_prev_state_ = menus().state;
  menus().screen_tint()->color = rt::Color::hex(kTinted);
  // A bar's horizontal scale is the volume itself, so 0.5 draws 150 of its 300 px.
  for (int row : {music, sound}) bars_[row]->scale.x = options.get(kVolumeKeys[row], 1.0);
  selector_->show();
  panel_->show();
  co_await rt::wait(0.1);
  menus().state = UiState::options;
}

void OptionsScreen::hide_options() {
  menus().screen_tint()->color = rt::Color::hex(kClear);
  selector_->hide();
  panel_->hide();
  // The panel disappears at once, while the previous state returns only 0.1 s later.
  rt::start(this, restore_state_after(0.1));
}

rt::Task<> OptionsScreen::restore_state_after(double seconds) {
  co_await rt::wait(seconds);
  menus().state = options_prev_state_;
}

void OptionsScreen::options_input() {
  const MenusNode& m = menus();
  // One action is handled per tick, with Accept first. Moving down from row 5 wraps to 0, and up
  // from row 0 to 5.
  if (m.just_pressed(rt::Action::Accept)) {
    rt::start(this, pick_option());
  } else if (m.just_pressed(rt::Action::Cancel)) {
    hide_options();
  } else if (m.just_pressed(rt::Action::down)) {
    move_selector(option_index_ == options_amount ? 0 : option_index_ + 1);
  } else if (m.just_pressed(rt::Action::up)) {
    move_selector(option_index_ == 0 ? options_amount : option_index_ - 1);
  }
}

void OptionsScreen::move_selector(int to) {
  option_index_ = to;
  selector_->position = {kPanelAt.x + 28, kPanelAt.y + kRowTop + to * kRowHeight + 8};
}

// A task because editing a volume spans many frames; the other rows finish without waiting.
rt::Task<> OptionsScreen::pick_option() {
  SaveLoad& save = Game::of(*this).save;
  switch (option_index_) {
    case music:
    case sound:
      co_await adjust_volume_input(kVolumeKeys[option_index_]);
      break;
    case fullscreen:
      toggle_fullscreen();
      break;
    case vsync:
      toggle_vsync();
      break;
    case export_file:
      // Both return at once; the chooser stays open over whatever comes next.
      save.export_save();
      hide_options();
      break;
    case import_file:
      save.import_save();
      hide_options();
      break;
  }
}

// `key` is taken by value so that the coroutine owns it across its waits.
rt::Task<> OptionsScreen::adjust_volume_input(std::string key) {
  auto& options = Game::of(*this).globals.options;
  rt::ColorRect* bar = bars_[option_index_];
  // Stops options_input() from reading the presses meant for this loop. It also keeps the selected
  // row, and with it `bar`, fixed during the edit.
  menus().state = UiState::locked;
  selector_->hide();
  set_bar_blink(bar, true);
  // Gives the Accept press that opened the edit time to pass; read again straight away, it would
  // end the loop on its first round.
  co_await rt::wait(0.04);
  while (true) {
    const MenusNode& m = menus();
    // The options are reals, stepped as they are: from 1.0 the ninth step down leaves a hair
    // above 0.1, so the tenth still goes and reaches 0; ten steps up come back to 1.0.
    const double value = options.get(key, 1.0);
    if (m.just_pressed(rt::Action::left)) {
      if (value > kVolumeStep) {
        options.set(key, value - kVolumeStep);
        bar->scale.x -= kVolumeStep;
        adjust_volume();
      }
    } else if (m.just_pressed(rt::Action::right)) {
      // Repeated steps of 0.1 can end a hair below 1.0, and a test against 1.0 would then allow
      // one more step to about 1.1. With 0.95 the step from 0.9 still goes through and the next is
      // refused.
      if (value < 0.95) {
        options.set(key, value + kVolumeStep);
        bar->scale.x += kVolumeStep;
        adjust_volume();
      }
    } else if (m.just_pressed(rt::Action::Accept) || m.just_pressed(rt::Action::Cancel)) {
      break;
    }
    // Hands control back between polls; without a wait the loop would never let new input arrive.
    co_await rt::wait(0.01);
  }
  set_bar_blink(bar, false);
  selector_->show();
  menus().state = UiState::options;
}

void OptionsScreen::adjust_volume() {
  const auto& options = Game::of(*this).globals.options;
  MenusNode& m = menus();
  // The music of the scene the screen was opened in: the title's, or the hub level's.
  if (rt::Node* scene = m.content_scene()) {
    if (auto* bgm = scene->find_as<rt::AudioPlayer>("BGMPlayer"))
      bgm->set_volume_linear(static_cast<float>(kBaseLevel * options.get("bgm_volume", 1.0)));
    // The title plays its own menu sounds.
    auto* title_sounds = scene->find_as<rt::AudioPlayer>("GUIPlayer");
    if (options_prev_state_ == UiState::off && title_sounds)
      title_sounds->set_volume_linear(
          static_cast<float>(kBaseLevel * options.get("se_volume", 1.0)));
  }
  // The level is set before the cursor sound plays, so the player hears the new volume with each
  // step.
  m.adjust_ui_se_volume();
  m.play_cursor_SE();
}

void OptionsScreen::toggle_fullscreen() {
  auto& options = Game::of(*this).globals.options;
  // The switch reaches the platform, the stored option and then the labels, which are rebuilt from
  // the option and so must come last.
  const bool on = options.get("fullscreen") == 0;
  platform().set_fullscreen(on);
  options.set("fullscreen", on ? 1 : 0);
  show_switch_labels();
}

void OptionsScreen::toggle_vsync() {
  auto& options = Game::of(*this).globals.options;
  const bool on = options.get("v-sync") == 0;
  platform().set_vsync(on);
  options.set("v-sync", on ? 1 : 0);
  show_switch_labels();
}

// The bar's "loop" while it is edited, and its "RESET" afterwards.
void OptionsScreen::set_bar_blink(rt::ColorRect* bar, bool on) {
  // A killed tween leaves the bar at whatever opacity it had reached, so full colour is put back
  // before stopping or starting over. The two fades below run in sequence, giving a loop of 0.5 s.
  if (blink_) blink_->kill();
  blink_.reset();
  bar->modulate = rt::Color::hex("#ffffff");
  if (!on) return;
  blink_ = rt::create_tween(bar);
  blink_->set_loops();
  blink_->tween_modulate(bar, rt::Color::hex("#ffffff60"), 0.25);
  blink_->tween_modulate(bar, rt::Color::hex("#ffffff"), 0.25);
}

}  // namespace game
