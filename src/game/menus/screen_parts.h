#pragma once
// Pieces the run screens of the menus share: the art paths, the run's box and party as the
// screens see them, a unit's row in a list, and the shake of a refused price.
#include <string>

#include "game/menus/ui_tweens.h"
#include "game/state/colour_chart.h"
#include "game/state/unit_record.h"
#include "runtime/core/math.h"

namespace rt {
class ColorRect;
class Label;
class Node;
class Node2D;
class Sprite;
}  // namespace rt

namespace game {

class Game;
class Globals;

constexpr const char* creature_sheet_texture = "Files/Sprites/creatures.png";
constexpr int creature_sheet_columns = 40;
constexpr int creature_sheet_rows = 32;

// Removes every child at once, so a list rebuilt in the same frame holds only its new rows.
void clear_children(rt::Node& node);

// A rectangle at `at`, of `size`, in its default colour.
rt::ColorRect* add_rect(rt::Node& parent, const char* name, rt::Vec2 at, rt::Vec2 size);
// A text at `at` in `size` points, with the screens' 2 px outline.
rt::Label* add_label(rt::Node& parent, const char* name, const std::string& text, rt::Vec2 at,
                     int size);
// One of the four shades of a colour of the colour chart.
rt::Color shade(const Game& game, Colour colour, Shade which);

// A sprite of the creature sheet showing `frame`, centred.
rt::Sprite* add_creature_sprite(rt::Node& parent, const char* name, int frame);

// The box and party the screens work on: the Battle Selvane's own arrays in its streak, the
// run state's otherwise. Empty (never null) when there is neither.
UnitList screen_box(const Globals& globals);
SharedParty screen_party(const Globals& globals);
// The box entry at `index`, or null past either end.
Unit box_entry(const Globals& globals, int index);
// The box index of the first entry equal to `unit`, or -1.
int box_index_of(const Globals& globals, const Unit& unit);
bool in_party(const Globals& globals, const Unit& unit);

// A list row for a unit: `Label` (shown name, narrowed by `shrink` per character beyond
// `fits`), `Level`, `Sprite` with its flash rectangle `BlinkTexture`, `Color` and `ColorBorder`.
rt::Node2D* add_unit_row(rt::Node& list, const Game& game, const UnitRecord& unit, double y);
// Horizontal scale of a name: 1, less `shrink` for every character beyond `fits`.
double name_scale(const std::string& name, std::size_t fits, double shrink);

// A refused purchase: the price (a Label or a RichTextLabel) turns red, jolts 4 px right and
// back (0.1 s each way), then fades to `settle` in `fade` seconds.
template <class PriceLabel>
void shake_refused(PriceLabel* price, rt::Color settle, double fade) {
  price->color = rt::Color::hex("#e60000");
  auto tween = rt::create_tween(price);
  tween_axis_by(*tween, price, &rt::Vec2::x, 4, 0.1);
  tween_axis_by(*tween, price, &rt::Vec2::x, -4, 0.1);
  tween->tween_property(price, &PriceLabel::color, settle, fade);
}

// Locks or frees the walking player of a hub run; nothing elsewhere.
void set_walker_free(const Globals& globals, bool free);

}  // namespace game
