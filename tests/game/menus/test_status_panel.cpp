#include "game/menus/status_panel.h"

#include <gtest/gtest.h>

#include "game/menus/menus_fixture.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "support/game_font.h"

namespace game::test {
namespace {

class StatusPanelTest : public MenusTest {};

// A move box's two option names, either of them the chosen one and so drawn at its larger
// scale, stay inside the box and clear of each other, for every move and ability there is.
TEST_F(StatusPanelTest, EveryMoveAndAbilityNameFitsItsHalfOfAMoveBox) {
  GameFont font;
  if (!font.available()) GTEST_SKIP() << "no font";
  open_scene();
  const rt::Node* box = menus->status_panel()->find("Moves/Box0");
  const auto* first = box->find_as<rt::Label>("Option1");
  const auto* second = box->find_as<rt::Label>("Option2");
  const auto* back = box->find_as<rt::ColorRect>("MoveBG");
  const double chosen = first->scale.x;
  const double rooms[2] = {second->position.x - first->position.x,
                           back->position.x + back->size.x - second->position.x};
  auto check = [&](const std::string& shown) {
    const double width = font.width(shown, first->font_size) * chosen;
    for (double room : rooms) EXPECT_LE(width, room) << shown;
  };
  for (std::size_t i = 0; i < game.moves.active.size(); ++i)
    check(game.moves.active.record_at(i).name);
  for (std::size_t i = 0; i < game.moves.passive.size(); ++i)
    check(game.moves.passive.record_at(i).name);
}

}  // namespace
}  // namespace game::test
