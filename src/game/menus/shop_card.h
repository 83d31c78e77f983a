#pragma once
// The card that shows one unit for sale or received (`CardShopCard`): its creature and colour,
// price, rarity background with its shine, level and level bar, framed in its colour. The
// shop's cards and the received-card display (`GetCard/Card/CardShopCard`, with its animation
// player's "RESET", "get_card" and "get_booster") are the same card.
#include <string>

#include "game/state/unit_record.h"
#include "runtime/core/node2d.h"

namespace rt {
class AnimationPlayer;
class Label;
}  // namespace rt

namespace game {

class Game;

class ShopCard : public rt::Node2D {
 public:
  static constexpr double kWidth = 150;
  static constexpr double kHeight = 210;

  ShopCard();

  // Paints the card for `unit` and keeps its cost for the price colours; the rarity shine
  // starts after a random cosmetic delay.
  void setup_card(const Game& game, const Unit& unit);
  // The sold look: dimmed creature and colour icon, "$--" in grey.
  void disable_card_node();
  // Turns the card face up, then, for a rare species, plays its glint.
  void reveal();
  void rare();

  bool disabled = false;
  int cost = 0;
  Unit unit;
  rt::Label* price() const { return price_; }

 private:
  rt::Label* price_ = nullptr;
};

// A booster pack: `BG`, `Border`, `Top`, `ColorIcon` and `Price`.
rt::Node2D* add_booster_pack(rt::Node& parent, const std::string& name);
// Paints a pack in a colour: icon; border and top in its light shade, background dark.
void paint_booster(rt::Node2D& pack, const Game& game, Colour colour);

// The received-card display beside the menus: `GetCard` with `Card/CardShopCard`, the pack
// `Card/Booster` and an `AnimationPlayer`. Returns the card; `player` receives the animation
// player.
ShopCard* add_get_card_display(rt::Node& layer, rt::AnimationPlayer*& player);

}  // namespace game
