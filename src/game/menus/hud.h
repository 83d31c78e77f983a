#pragma once
// The HUD beside the menus node: the run's money (`Money`), the input hint (`InputHint/Label`)
// and the played character (`Player`: portrait `Avatar`, name `Label`, run-health `Bar` scaled on
// x by run health / 100, and its `Shadow`). Money and the hint sit at the bottom edge, the
// character at the top; hiding slides them off their edges.
#include <string>

#include "runtime/core/node2d.h"

namespace rt {
class Label;
class RichTextLabel;
class Sprite;
}  // namespace rt

namespace game {

class Hud : public rt::Node2D {
 public:
  static constexpr const char* hub_hint =
      "[color=202020]Interact:[color=000000] Z  [color=202020]Cancel:[/color] X  "
      "[color=202020]Info:[/color] C ";
  static constexpr const char* battle_hint =
      "[color=202020]Accept:[color=000000] Z  [color=202020]Wait:[/color] X  "
      "[color=202020]Search:[/color] C ";

  Hud();

  rt::Label* money_label() const { return money_; }
  rt::RichTextLabel* hint_label() const { return hint_; }
  rt::Sprite* avatar() const { return avatar_; }

  // 0.1 s slides off the edges and back, each element keeping its x.
  void hide_hud();
  void show_hud();
  // The hub hint becomes the battle hint; any other text becomes the hub hint.
  void toggle_hint();
  // The played character's sheet and name; in Kalvoth Mode the portrait takes the sheet as two
  // frames a row and shows frame 6, moved 4 px right and 18 px down.
  void setup_hud(const std::string& player_name, bool kalvoth_mode);

 private:
  void slide(double money_y, double hint_y, double player_y);

  rt::Label* money_ = nullptr;
  rt::Node2D* hint_box_ = nullptr;
  rt::RichTextLabel* hint_ = nullptr;
  rt::Node2D* player_ = nullptr;
  rt::Sprite* avatar_ = nullptr;
  rt::Label* name_ = nullptr;
};

}  // namespace game
