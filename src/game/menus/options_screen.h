#pragma once
// The options screen (`Options`, beside the menus node): music and sound volume with their bars,
// fullscreen, v-sync, and the export and import of the save file. It edits `globals.options`;
// the next save writes them. Opened from the title and from the pause menu, it returns to the
// UI state it was opened in.
#include <array>
#include <memory>
#include <string>

#include "game/state/menus_interface.h"
#include "runtime/core/node2d.h"
#include "runtime/core/task.h"

namespace rt {
class ColorRect;
class Label;
class Platform;
class Tween;
}  // namespace rt

namespace game {

class MenusNode;

class OptionsScreen : public rt::Node2D {
 public:
  enum Row { music, sound, fullscreen, vsync, export_file, import_file };
  static constexpr int options_amount = 5;  // the last row's index
  static constexpr double kVolumeStep = 0.1;

  explicit OptionsScreen(MenusNode& menus);

  // At start: a missing "v-sync" becomes 1 and a missing "fullscreen" 0; the labels follow the
  // values, and so does the window, so that a label never says what the window is not.
  void set_vsync();
  void set_fullscreen();

  rt::Task<> show_options();
  void hide_options();
  void options_input();

  int option_index() const { return option_index_; }
  UiState options_prev_state() const { return options_prev_state_; }
  rt::ColorRect* volume_bar(Row row) const;
  rt::Label* row_label(Row row) const;

 private:
  rt::Task<> pick_option();
  rt::Task<> adjust_volume_input(std::string key);
  void adjust_volume();
  void toggle_fullscreen();
  void toggle_vsync();
  void show_switch_labels();
  void move_selector(int to);
  void set_bar_blink(rt::ColorRect* bar, bool on);
  rt::Task<> restore_state_after(double seconds);
  MenusNode& menus() const;
  rt::Platform& platform() const;

  rt::Ref<MenusNode> menus_;
  std::array<rt::Label*, options_amount + 1> labels_{};
  std::array<rt::ColorRect*, 2> bars_{};
  rt::Node2D* selector_ = nullptr;
  rt::Node2D* panel_ = nullptr;
  rt::Label* browser_hint_ = nullptr;
  std::shared_ptr<rt::Tween> blink_;
  UiState options_prev_state_ = UiState::off;
  int option_index_ = 0;
};

}  // namespace game
