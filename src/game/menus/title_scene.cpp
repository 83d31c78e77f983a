#include "game/menus/title_scene.h"

#include "game/game.h"
#include "game/menus/hud.h"
#include "game/menus/menus_node.h"
#include "runtime/core/wait.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/screen.h"

namespace game {

void TitleScene::ready() {
  auto* backdrop = make_child<rt::ColorRect>("Backdrop");
  backdrop->size = rt::screen_size;
  backdrop->color = rt::Color::hex("#1d2333");
  auto* title = make_child<rt::Label>("Title");
  title->text = "VESLING";
  title->font_size = 96;
  title->outline_size = 6;
  title->size = {rt::screen_width, 120};
  title->horizontal_alignment = rt::HAlign::center;
  title->position = {0, 300};
  add_menus(*this)->hud()->hide();
  rt::start(this, open());
}

rt::Task<> TitleScene::open() {
  co_await rt::wait(0.5);
  // The root has loaded the save by now, so this first write keeps what was loaded.
  Game::of(*this).save.save_data();
}

}  // namespace game
