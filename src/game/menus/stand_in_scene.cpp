/*
 * Shows one line of text and a hint on a plain backdrop, then waits each frame for Cancel to ask
 * the core scene for the title.
 */
#include "game/menus/stand_in_scene.h"

#include <tuple>

#include "game/game.h"
#include "game/menus/menu_input.h"
#include "game/state/core_scene.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/screen.h"

namespace game {

StandInScene::StandInScene(std::string name, std::string line)
    : rt::Node2D(std::move(name)), line_(std::move(line)) {
  // process() needs the frame callbacks; without them Cancel would never be noticed.
  set_frame_callbacks(true);
}

void StandInScene::ready() {
  make_child<rt::ColorRect>("Backdrop", rt::screen_size, rt::Color::hex("#1d2333"));
  for (auto [name, text, y, size] : {std::tuple{"Line", line_.c_str(), 380, 40},
                                     std::tuple{"Hint", "X: back to the title", 450, 24}}) {
    auto* label = make_child<rt::Label>(name, text);
    label->font_size = size;
    label->size = {rt::screen_width, 60};
    label->horizontal_alignment = rt::HAlign::center;
    label->position = {0, static_cast<double>(y)};
  }
}

void StandInScene::process(double) {
  if (leaving_ || !just_pressed(*this, rt::Action::Cancel)) return;
  if (auto* core = dynamic_cast<CoreScene*>(Game::of(*this).globals.core.get())) {
    // Set only once a core scene is found, so an earlier press can be repeated, while a second
    // press cannot request the change twice.
    leaving_ = true;
    core->change_scene(title_scene_path);
  }
}

}  // namespace game
