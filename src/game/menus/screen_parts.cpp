/*
 * Builds the nodes that menu screens are put together from and settles which box and party those
 * screens work on. `screen_box` and `screen_party` make that choice between the streak's lists and
 * the run's, and the index and membership lookups go through them, so an index is valid only for
 * the mode it was taken in. The row builder combines the sprite and name-scaling helpers with a
 * species record looked up from the unit.
 */
#include "game/menus/screen_parts.h"

#include "game/game.h"
#include "game/menus/pause_menu.h"
#include "game/state/player_data.h"
#include "runtime/anim/tween.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/sprite.h"

namespace game {

namespace {

constexpr std::size_t kRowNameFits = 10;
constexpr double kRowNameShrink = 0.04;

}  // namespace

void clear_children(rt::Node& node) {
  while (node.child_count() > 0) node.remove_child(node.child(node.child_count() - 1));
}

rt::ColorRect* add_rect(rt::Node& parent, const char* name, rt::Vec2 at, rt::Vec2 size) {
  auto* rect = parent.make_child<rt::ColorRect>(name);
  rect->position = at;
  rect->size = size;
  return rect;
}

rt::Label* add_label(rt::Node& parent, const char* name, const std::string& text, rt::Vec2 at,
                     int size) {
  auto* label = parent.make_child<rt::Label>(name, text);
  label->position = at;
  label->font_size = size;
  label->outline_size = 2;
  return label;
}

rt::Color shade(const Game& game, Colour colour, Shade which) {
  return rt::Color::hex(game.vesl_types.color(colour, which).c_str());
}

rt::Sprite* add_creature_sprite(rt::Node& parent, const char* name, int frame) {
  auto* sprite = parent.make_child<rt::Sprite>(name, creature_sheet_texture);
  sprite->hframes = creature_sheet_columns;
  sprite->vframes = creature_sheet_rows;
  sprite->frame = frame;
  return sprite;
}

UnitList screen_box(const Globals& globals) {
  // The streak is tested first, so its lists win even while a run's player data exists.
  if (globals.sv_mode) return globals.sv_box;
  if (const PlayerData* run = globals.player_data.get()) return run->player_box;
  // A new empty list on each call: it can be read without a null check, but nothing put into it is
  // seen by the next call.
  return make_unit_list();
}

SharedParty screen_party(const Globals& globals) {
  if (globals.sv_mode) return globals.sv_party;
  if (const PlayerData* run = globals.player_data.get()) return run->player_party;
  return make_party();
}

Unit box_entry(const Globals& globals, int index) {
  const UnitList box = screen_box(globals);
  // The negative test comes first, and the size is cast to `int` so that both sides compare as
  // signed numbers.
  if (index < 0 || index >= static_cast<int>(box->size())) return nullptr;
  return (*box)[static_cast<std::size_t>(index)];
}

int box_index_of(const Globals& globals, const Unit& unit) {
  const UnitList box = screen_box(globals);
  const auto it = find_unit(box->begin(), box->end(), unit);
  return it == box->end() ? -1 : static_cast<int>(it - box->begin());
}

bool in_party(const Globals& globals, const Unit& unit) {
  const SharedParty party = screen_party(globals);
  // Party slots can be empty, so a null unit is turned away before the search, where it might
  // match one of them.
  return unit && find_unit(party->begin(), party->end(), unit) != party->end();
}

double name_scale(const std::string& name, std::size_t fits, double shrink) {
  // Also guards the unsigned subtraction below, which would wrap round for a short name. With
  // `fits` 10 and `shrink` 0.04, a name of 14 gets 1 - 0.16 = 0.84. The length is in bytes, so a
  // multi-byte character counts more than once.
  if (name.size() <= fits) return 1;
  return 1 - shrink * static_cast<double>(name.size() - fits);
}

rt::Node2D* add_unit_row(rt::Node& list, const Game& game, const UnitRecord& unit, double y) {
  const SpeciesRecord& species = game.vslg.rix(unit.species);
  auto* row = list.make_child<rt::Node2D>("Row");
  row->position = {0, y};
  auto* sprite = add_creature_sprite(*row, "Sprite", species.sprite);
  sprite->position = {24, 24};
  sprite->scale = {1.5, 1.5};
  auto* blink = sprite->make_child<rt::ColorRect>("BlinkTexture");
  // Centres the 32 px flash on the sprite's origin. As a child of the sprite it is scaled by 1.5
  // too, and it stays invisible until something raises its alpha.
  blink->position = {-16, -16};
  blink->size = {32, 32};
  blink->color = rt::Color(1, 1, 1, 0);
  auto* name = row->make_child<rt::Label>("Label", species.name);
  name->font_size = 24;
  name->outline_size = 3;
  name->position = {56, 8};
  name->scale.x = name_scale(species.name, kRowNameFits, kRowNameShrink);
  auto* level = row->make_child<rt::Label>("Level", "lv" + std::to_string(unit.lv));
  level->font_size = 20;
  level->outline_size = 3;
  level->position = {250, 12};
  auto* border = row->make_child<rt::ColorRect>("ColorBorder");
  border->position = {302, 10};
  border->size = {28, 28};
  // The border takes its colour from the unit's own record, the icon below from the species, so
  // the two can differ.
  border->color = rt::Color::hex(game.vesl_types.color(unit.rix.color, Shade::dark).c_str());
  auto* icon = row->make_child<rt::Sprite>("Color", colour_icon_path(species.color));
  // The middle of the border square: 302 + 14 and 10 + 14.
  icon->position = {316, 24};
  return row;
}

void set_walker_free(const Globals& globals, bool free) {
  // The cast gives null for a missing player as well as for one of another type, and the call then
  // does nothing.
  if (auto* walker = dynamic_cast<PauseMenuPlayer*>(globals.player.get()))
    walker->set_player_free(free);
}

}  // namespace game
