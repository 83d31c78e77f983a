/*
 * Builds a 150 by 210 card from named child nodes and repaints those same nodes for the unit it is
 * given. The constructor lays the parts out once, setup_card looks them up by name and fills them,
 * and disable_card_node then paints the sold look over the result. The free functions build and
 * colour a booster pack of the same size and put one card and one pack under a shared holder that
 * three animations move. Node names tie all this together, so renaming a part means changing its
 * lookups and its animation tracks too.
 */
#include "game/menus/shop_card.h"

#include "game/game.h"
#include "game/menus/screen_parts.h"
#include "runtime/anim/animation_player.h"
#include "runtime/anim/tween.h"
#include "runtime/random/random.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/screen.h"
#include "runtime/render/sprite.h"

namespace game {

namespace {

const rt::Color kDimmed = rt::Color::hex("#ffffff82");
const rt::Color kSoldGrey = rt::Color::hex("#6a757b");
// The rarity backgrounds, rarity 1 to 5.
constexpr const char* kRarityColors[] = {"#8c8c8c", "#5fa85a", "#4a7fd0", "#a05ad0", "#e0a030"};
constexpr const char* kBlackBarColor = "#bc809f";

}  // namespace

ShopCard::ShopCard() : rt::Node2D("CardShopCard") {
  add_rect(*this, "CardShadow", {6, 6}, {kWidth, kHeight});
  add_rect(*this, "Border", {0, 0}, {kWidth, kHeight});
  // Inset by 6 on each side (150 - 12 = 138 wide, 210 - 12 = 198 high), so the border stays
  // visible as a 6-wide frame.
  add_rect(*this, "Background", {6, 6}, {kWidth - 12, kHeight - 12});
  add_rect(*this, "RarityBG", {14, 14}, {kWidth - 28, 96});
  add_rect(*this, "Shadow", {45, 92}, {60, 10});
  add_creature_sprite(*this, "Sprite", 0)->position = {kWidth / 2, 62};
  find_as<rt::Node2D>("Sprite")->scale = {3, 3};
  make_child<rt::Sprite>("ColorIcon")->position = {kWidth - 24, 24};
  auto* level = make_child<rt::Label>("Level");
  level->font_size = 20;
  level->outline_size = 3;
  level->position = {16, 118};
  make_child<rt::Node2D>("LevelBar")->position = {16, 148};
  price_ = make_child<rt::Label>("Price");
  price_->font_size = 26;
  price_->outline_size = 3;
  price_->position = {16, 166};
  // The frame's colour index is the unit's colour in booster order (red 0 .. black 5).
  add_rect(*this, "CardFrame", {0, 0}, {kWidth, 4});
}

// The record must not be null, since its cost is read at once. The species supplies creature and
// rarity, while the colour comes from the unit's own copy of its species data.
void ShopCard::setup_card(const Game& game, const Unit& record) {
  unit = record;
  disabled = false;
  cost = record->cost;
  const SpeciesRecord& species = game.vslg.rix(record->species);
  const Colour colour = record->rix.color;
  auto* sprite = find_as<rt::Sprite>("Sprite");
  sprite->frame = species.sprite;
  // White takes away the dimming that disable_card_node leaves on the creature; the colour icon
  // gets the same below.
  sprite->modulate = rt::Color::hex("#ffffff");
  find_as<rt::ColorRect>("Shadow")->color = shade(game, colour, Shade::light);
  auto* icon = find_as<rt::Sprite>("ColorIcon");
  icon->texture = colour_icon_path(colour);
  icon->modulate = rt::Color::hex("#ffffff");
  price_->text = "$" + std::to_string(cost);
  find_as<rt::ColorRect>("Background")->color = shade(game, colour, Shade::muted);
  find_as<rt::ColorRect>("Border")->color = shade(game, colour, Shade::dark);
  find_as<rt::ColorRect>("CardShadow")->color = shade(game, colour, Shade::light);
  auto* rarity = find_as<rt::ColorRect>("RarityBG");
  // The clamp keeps the index inside the five-colour table: rarity 0 uses the first entry, rarity
  // 3 index 2, and rarity 7 the last entry.
  rarity->color = rt::Color::hex(kRarityColors[std::clamp(species.rarity, 1, 5) - 1]);
  const double delay = game.random().cosmetic.real_range(0.05, 2.5);
  auto shine = rt::create_tween(rarity);
  // The loop repeats the interval as well as the flash, so the random delay also sets the rhythm:
  // a delay of 1.0 gives a flash every 1.0 + 0.2 + 0.3 = 1.5 s. Cards with different delays
  // therefore drift apart instead of flashing together.
  shine->set_loops();
  shine->tween_interval(delay);
  shine->tween_property(rarity, &rt::Node2D::self_modulate, rt::Color(1.4f, 1.4f, 1.4f), 0.2);
  shine->tween_property(rarity, &rt::Node2D::self_modulate, rt::Color(1, 1, 1), 0.3);
  find_as<rt::Label>("Level")->text = "lv" + std::to_string(record->lv);
  rt::Node* bar = find("LevelBar");
  // The segments of an earlier unit have to go first, or a lower level would still show the longer
  // bar.
  clear_children(*bar);
  const rt::Color segment =
      colour == Colour::black ? rt::Color::hex(kBlackBarColor) : shade(game, colour, Shade::main);
  // One segment per level, 10 wide with a gap of 3: level 3 puts them at x = 0, 13 and 26. Level 0
  // leaves the bar empty.
  for (int i = 0; i < record->lv; ++i)
    add_rect(*bar, "Segment", {i * 13.0, 0}, {10, 8})->color = segment;
  find_as<rt::ColorRect>("CardFrame")->color = shade(game, colour, Shade::main);
}

// Changes the look and the flag only; unit and cost keep their values.
void ShopCard::disable_card_node() {
  disabled = true;
  find_as<rt::Node2D>("Sprite")->modulate = kDimmed;
  find_as<rt::Node2D>("ColorIcon")->modulate = kDimmed;
  price_->text = "$--";
  price_->color = kSoldGrey;
}

void ShopCard::reveal() {
  // Starting at zero width and full height makes the card seem to turn on its upright axis.
  scale = {0, 1};
  auto turn = rt::create_tween(this);
  turn->tween_scale(this, {1, 1}, 0.15);
}

void ShopCard::rare() {
  auto glint = rt::create_tween(this);
  // Channels above 1 brighten the whole card, blue a little less for a warm tint; the second step
  // brings it back to its plain colours.
  glint->tween_modulate(this, rt::Color(1.5f, 1.5f, 1.2f), 0.3);
  glint->tween_modulate(this, rt::Color(1, 1, 1), 0.6);
}

// Uses the card's size and price position, so a pack can stand where a card would. Colours and
// price text are left for later: paint_booster sets the colours and does not touch the price.
rt::Node2D* add_booster_pack(rt::Node& parent, const std::string& name) {
  auto* pack = parent.make_child<rt::Node2D>(name);
  add_rect(*pack, "Border", {0, 0}, {ShopCard::kWidth, ShopCard::kHeight});
  add_rect(*pack, "BG", {6, 6}, {ShopCard::kWidth - 12, ShopCard::kHeight - 12});
  add_rect(*pack, "Top", {0, 0}, {ShopCard::kWidth, 26});
  auto* icon = pack->make_child<rt::Sprite>("ColorIcon");
  icon->position = {ShopCard::kWidth / 2, ShopCard::kHeight / 2 - 10};
  icon->scale = {3, 3};
  auto* price = pack->make_child<rt::Label>("Price");
  price->font_size = 26;
  price->outline_size = 3;
  price->position = {16, 166};
  return pack;
}

void paint_booster(rt::Node2D& pack, const Game& game, Colour colour) {
  pack.find_as<rt::Sprite>("ColorIcon")->texture = colour_icon_path(colour);
  pack.find_as<rt::ColorRect>("Border")->color = shade(game, colour, Shade::light);
  pack.find_as<rt::ColorRect>("Top")->color = shade(game, colour, Shade::light);
  pack.find_as<rt::ColorRect>("BG")->color = shade(game, colour, Shade::dark);
}

ShopCard* add_get_card_display(rt::Node& layer, rt::AnimationPlayer*& player) {
  auto* display = layer.make_child<rt::Node2D>("GetCard");
  auto* holder = display->make_child<rt::Node2D>("Card");
  // Centred across the screen with its top at the bottom edge, so the holder starts just out of
  // sight. Card and pack are both its children and move with it.
  holder->position = {rt::screen_width / 2 - ShopCard::kWidth / 2, rt::screen_height};
  auto* card = holder->make_child<ShopCard>();
  add_booster_pack(*holder, "Booster")->hide();
  player = display->make_child<rt::AnimationPlayer>("AnimationPlayer");
  // Centres the card vertically: a screen 1080 high would give 540 - 105 = 435.
  const double shown_y = rt::screen_height / 2 - ShopCard::kHeight / 2;
  const double hidden_y = rt::screen_height;
  // A single key at time 0 puts the holder straight back below the screen without a visible move.
  rt::Animation reset(0.01);
  reset.track("Card", &rt::Node2D::position, {{0, rt::Vec2{holder->position.x, hidden_y}}});
  player->add_animation("RESET", std::move(reset));
  // The card rises, stays a moment and drops away again.
  rt::Animation get_card(1.6);
  get_card.track("Card", &rt::Node2D::position,
                 {{0, rt::Vec2{holder->position.x, hidden_y}},
                  {0.25, rt::Vec2{holder->position.x, shown_y}},
                  {1.35, rt::Vec2{holder->position.x, shown_y}},
                  {1.6, rt::Vec2{holder->position.x, hidden_y}}});
  player->add_animation("get_card", std::move(get_card));
  // From a booster the card comes later, once the pack has shaken open.
  rt::Animation get_booster(2.4);
  // The same movement as get_card, 0.8 s later: 0.25 s up, 1.1 s at rest, 0.25 s down. A change to
  // one timing needs the same change in the other to keep them alike.
  get_booster.track("Card", &rt::Node2D::position,
                    {{0, rt::Vec2{holder->position.x, hidden_y}},
                     {0.8, rt::Vec2{holder->position.x, hidden_y}},
                     {1.05, rt::Vec2{holder->position.x, shown_y}},
                     {2.15, rt::Vec2{holder->position.x, shown_y}},
                     {2.4, rt::Vec2{holder->position.x, hidden_y}}});
  player->add_animation("get_booster", std::move(get_booster));
  return card;
}

}  // namespace game
