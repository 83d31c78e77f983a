/*
 * Lays out the money, the input hint and the player panel, and moves them on and off the screen.
 * The constructor creates the whole node tree at its resting places, with the player panel hidden
 * until setup_hud receives a name. hide_hud and show_hud are one movement with different target
 * heights, so both go through slide. toggle_hint and setup_hud change what the elements show, not
 * where the three of them stand.
 */
#include "game/menus/hud.h"

#include "game/state/character_sheet.h"
#include "runtime/anim/tween.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/rich_text_label.h"
#include "runtime/render/screen.h"
#include "runtime/render/sprite.h"

namespace game {

namespace {

constexpr double kSlideSeconds = 0.1;
// Resting heights of the three elements, and where hiding takes them.
constexpr double kBottomY = rt::screen_height - 52;
constexpr double kTopY = 12;
constexpr double kBelowScreenY = rt::screen_height + 20;
// The health bar ends 36 + 16 = 52 below the panel's origin, so at -120 its lower edge is at -68,
// above the screen.
constexpr double kAboveScreenY = -120;
constexpr rt::Vec2 kKalvothPortraitShift{4, 18};

rt::Label* text_label(rt::Node& parent, const char* name, int font_size) {
  auto* label = parent.make_child<rt::Label>(name);
  label->font_size = font_size;
  label->outline_size = 3;
  return label;
}

}  // namespace

Hud::Hud() : rt::Node2D("HUD") {
  money_ = text_label(*this, "Money", 36);
  money_->position = {24, kBottomY};
  money_->text = "$0";

  hint_box_ = make_child<rt::Node2D>("InputHint");
  // The box behind the hint is 500 wide, which leaves 20 free at the right edge.
  hint_box_->position = {rt::screen_width - 520, kBottomY};
  auto* hint_back = hint_box_->make_child<rt::ColorRect>("Back");
  hint_back->size = {500, 40};
  hint_back->color = rt::Color::hex("#e8e8e8c0");
  hint_ = hint_box_->make_child<rt::RichTextLabel>("Label");
  // The font's line box stands tall above its letters: at the box's top they sit in its middle.
  hint_->position = {12, 0};
  hint_->size = {480, 32};
  hint_->font_size = 22;
  hint_->autowrap = false;
  hint_->text = hub_hint;

  // Hidden until a played character fills it: a scene without one (the streak) shows no
  // nameless health bar.
  player_ = make_child<rt::Node2D>("Player");
  player_->position = {24, kTopY};
  player_->hide();
  avatar_ = player_->make_child<rt::Sprite>("Avatar");
  // Uncentred, the portrait is placed by its top left corner, so setup_hud can give its position
  // as a plain offset from the panel's origin.
  avatar_->centered = false;
  avatar_->hframes = kCharacterSheetColumns;
  avatar_->vframes = kCharacterSheetRows;
  name_ = text_label(*player_, "Label", 24);
  name_->position = {60, 0};
  auto* shadow = player_->make_child<rt::ColorRect>("Shadow");
  shadow->position = {60, 36};
  shadow->size = {200, 16};
  shadow->color = rt::Color::hex("#202020");
  // Same place and size as the shadow and added after it, so a bar scaled down on x leaves the
  // shadow showing as the lost part.
  auto* bar = player_->make_child<rt::ColorRect>("Bar");
  bar->position = {60, 36};
  bar->size = {200, 16};
  bar->color = rt::Color::hex("#5ac85a");
}

void Hud::slide(double money_y, double hint_y, double player_y) {
  auto tween = rt::create_tween(this);
  // Makes the three moves run together; one after another they would take 0.3 s.
  tween->set_parallel();
  tween->tween_position(money_, {money_->position.x, money_y}, kSlideSeconds);
  tween->tween_position(hint_box_, {hint_box_->position.x, hint_y}, kSlideSeconds);
  tween->tween_position(player_, {player_->position.x, player_y}, kSlideSeconds);
}

void Hud::hide_hud() {
  slide(kBelowScreenY, kBelowScreenY, kAboveScreenY);
}

void Hud::show_hud() {
  slide(kBottomY, kBottomY, kTopY);
}

void Hud::toggle_hint() {
  hint_->text = hint_->text == hub_hint ? battle_hint : hub_hint;
}

void Hud::setup_hud(const std::string& player_name, bool kalvoth_mode) {
  avatar_->texture = character_sheet_path(player_name);
  name_->text = player_name;
  player_->set_visible(!player_name.empty());
  // Both branches set the columns, the frame and the position, so a change of mode leaves nothing
  // behind from the other one. With two frames a row, frame 6 is the first of the fourth row.
  if (kalvoth_mode) {
    avatar_->hframes = 2;
    avatar_->frame = 6;
    avatar_->position = kKalvothPortraitShift;
  } else {
    avatar_->hframes = kCharacterSheetColumns;
    avatar_->frame = facing_frames(Facing::down).stand;
    avatar_->position = {};
  }
}

}  // namespace game
