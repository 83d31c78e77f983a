/*
 * Looks up item records and runs the effects they point to. An effect on a unit is a coroutine
 * that finds its game through the task running it, checks that a run exists and the item may be
 * used, then takes it from the bag and changes the unit. The menus are optional: without them
 * levels and bonuses still change, and the panel refresh and pulses are skipped. A level raise can
 * lead on into the evolution, which cross-fades the party-list sprite, while the letter is handed
 * to the cutscene director.
 */
#include "game/state/item_catalogue.h"

#include <stdexcept>

#include "game/state/player_data.h"
#include "game/state/state_services.h"
#include "runtime/anim/animator.h"
#include "runtime/core/wait.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/sprite.h"

namespace game {

// The reference points into the catalogue's const table, so it holds as long as the catalogue
// does.
const ItemRecord& ItemCatalogue::at(const std::string& key) const {
  const ItemRecord* record = dict.find(key);
  if (!record) throw std::out_of_range("no item \"" + key + "\"");
  return *record;
}

namespace items {

namespace {

const rt::Color kPulseTint = rt::Color::hex("#00eeff");
const rt::Color kWhite = rt::Color::hex("#ffffff");
// The same colour as kWhite with zero alpha, so a fade between the two changes opacity alone.
const rt::Color kClearWhite = rt::Color::hex("#ffffff00");

// Effects take no node; they reach their game through the task that runs them.
StateServices& game_of(rt::PromiseBase& task) {
  return StateServices::of(*task.root->owner);
}

// Gives -1 for a unit outside the box; party_row turns that into null, so a miss ends in no pulse
// rather than a bad index.
int box_index(const PlayerData& run, const Unit& unit) {
  const auto& box = *run.player_box;
  auto it = find_unit(box.begin(), box.end(), unit);
  return it == box.end() ? -1 : static_cast<int>(it - box.begin());
}

// The status panel shows the box entry the party list has selected.
void refresh_status(MenusInterface& ui, const PlayerData& run) {
  const auto& box = *run.player_box;
  const int i = ui.party_index();
  ui.update_status(i >= 0 && i < static_cast<int>(box.size()) ? box[i] : nullptr);
}

rt::Node2D* status_node(MenusInterface& ui, const char* path) {
  rt::Node* panel = ui.status_menu();
  return panel ? panel->find_as<rt::Node2D>(path) : nullptr;
}

rt::Node* party_row(MenusInterface& ui, int index) {
  rt::Node* list = ui.party_list();
  return list && index >= 0 ? list->child(static_cast<size_t>(index)) : nullptr;
}

// The three stat items differ only in the bonus they raise and the panel parts they pulse.
rt::Task<> stat_up(Unit unit, const char* key, int UnitRecord::*bonus, const char* label,
                   const char* bar) {
  rt::PromiseBase& task = co_await rt::this_task();
  Globals& globals = game_of(task).globals;
  PlayerData* run = globals.player_data.get();
  if (!run) co_return;
  // The item leaves the bag before the bonus rises, whether or not a menus node is alive to show
  // it.
  run->consume_item(key);
  (*unit).*bonus += get_item_value(*unit);
  if (MenusInterface* ui = globals.ui.get()) {
    refresh_status(*ui, *run);
    pulse_node(status_node(*ui, label));
    pulse_node(status_node(*ui, bar), false);
  }
  // Covers the longer pulse when its steps run in turn: 0.04 + 0.2 + 0.3 = 0.54 s.
  co_await rt::wait(0.55);
}

// AP Up and PP Up: refused once the species' points and the bonus reach 10.
rt::Task<> point_up(Unit unit, const char* key, int SpeciesRecord::*base, int UnitRecord::*bonus) {
  rt::PromiseBase& task = co_await rt::this_task();
  PlayerData* run = game_of(task).globals.player_data.get();
  // The test reads the sum before the raise: base 6 with bonus 3 gives 9 and passes, base 6 with
  // bonus 4 gives 10 and leaves the item in the bag.
  if (!run || unit->rix.*base + (*unit).*bonus > 9) co_return;
  run->consume_item(key);
  (*unit).*bonus += unit->rix.rarity == 1 ? 2 : 1;
}

}  // namespace

// Rarity 2 gives 7 and rarity 3 gives 5; a value outside 1 to 4 falls to the default of 1.
int get_item_value(const UnitRecord& unit) {
  switch (unit.rix.rarity) {
    case 1:
      return 10;
    case 2:
      return 7;
    case 3:
      return 5;
    case 4:
      return 2;
    default:
      return 1;
  }
}

void pulse_node(rt::Node2D* node, bool scale) {
  // The tween is made from the node's tree, so a node outside one is left as it is.
  if (!node || !node->tree()) return;
  // Read before the cyan goes on, because the last tween step returns to it.
  const rt::Color tint = node->modulate;
  node->modulate = kPulseTint;
  auto tween = rt::install_animation(*node->tree()).create_tween(node);
  if (scale) {
    tween->tween_scale(node, {1.5, 1.5}, 0.04);
    tween->tween_scale(node, {1, 1}, 0.2);
  }
  tween->tween_modulate(node, tint, 0.3);
}

rt::Task<> rare_candy(Unit unit) {
  rt::PromiseBase& task = co_await rt::this_task();
  Globals& globals = game_of(task).globals;
  PlayerData* run = globals.player_data.get();
  // Level 9 is the cap: a unit at 8 goes to 9, a unit at 9 is refused and the candy kept.
  if (!run || unit->lv > 8) co_return;
  run->consume_item("rare_candy");
  unit->lv += 1;
  unit->max_exp *= 1.5;
  if (MenusInterface* ui = globals.ui.get()) {
    refresh_status(*ui, *run);
    rt::Node* row = party_row(*ui, box_index(*run, unit));
    pulse_node(row ? row->find_as<rt::Node2D>("Level") : nullptr);
    pulse_node(status_node(*ui, "Stats/Level"));
  }
  const auto& evolve = unit->rix.evolve;
  // Tested after the raise: with an evolution at level 5, a unit going from 4 to 5 evolves now. A
  // unit already past that level qualifies too.
  if (evolve && evolve->level <= unit->lv) {
    co_await item_evolution(unit);
  } else {
    co_await rt::wait(0.55);
  }
}

rt::Task<> atk_up(Unit unit) {
  co_await stat_up(unit, "atk_up", &UnitRecord::bonus_power, "Stats/ATK", "Stats/Bars/ATKBar");
}

rt::Task<> hp_up(Unit unit) {
  co_await stat_up(unit, "hp_up", &UnitRecord::bonus_health, "Stats/HP", "Stats/Bars/HealthBar");
}

rt::Task<> speed_up(Unit unit) {
  co_await stat_up(unit, "speed_up", &UnitRecord::bonus_speed, "Stats/SPD", "Stats/Bars/SPDBar");
}

rt::Task<> ap_up(Unit unit) {
  co_await point_up(unit, "ap_up", &SpeciesRecord::ap, &UnitRecord::bonus_ap);
}

rt::Task<> pp_up(Unit unit) {
  co_await point_up(unit, "pp_up", &SpeciesRecord::pp, &UnitRecord::bonus_pp);
}

// There is no consume_item here, because opening_letter asks first and takes the letter itself on
// yes.
rt::Task<> letter() {
  rt::PromiseBase& task = co_await rt::this_task();
  rt::Ref<CutscenesInterface> cutscenes = game_of(task).globals.cutscenes;
  if (!cutscenes) co_return;
  co_await cutscenes->opening_letter();
}

namespace {

// In a streak run the battle stays alive between battles with the placed units on the field,
// so an evolving placed unit leaves the field and its party slot first.
void leave_streak_field(Globals& globals, PlayerData& run, const Unit& unit) {
  auto& party = *run.player_party;
  auto slot = find_unit(party.begin(), party.end(), unit);
  // Only a placed unit needs clearing; its slot is set to null rather than erased, so the other
  // slots keep their positions.
  if (slot == party.end()) return;
  *slot = nullptr;
  if (BattleInterface* battle = globals.battle.get()) battle->remove_field_unit(unit->id);
}

// The evolved sprite laid over the old one, white and clear, ready to fade in.
rt::Sprite* add_evolved_sprite(rt::Node& row, rt::Sprite& old_sprite, int frame) {
  auto copy = old_sprite.duplicate();
  auto* sprite = static_cast<rt::Sprite*>(copy.get());
  if (auto* blink = sprite->find_as<rt::ColorRect>("BlinkTexture")) blink->color = kWhite;
  sprite->modulate = kClearWhite;
  sprite->frame = frame;
  // The row takes over the copy here, so the sprite pointer had to be read from it beforehand.
  row.add_child(std::move(copy));
  return sprite;
}

std::shared_ptr<rt::Tween> eased_tween(rt::Node* owner) {
  auto tween = rt::install_animation(*owner->tree()).create_tween(owner);
  // Steps run side by side, so a tween lasts as long as its longest step.
  tween->set_parallel();
  tween->set_ease(rt::EaseType::in);
  return tween;
}

}  // namespace

rt::Task<> item_evolution(Unit unit) {
  rt::PromiseBase& task = co_await rt::this_task();
  Globals& globals = game_of(task).globals;
  PlayerData* run = globals.player_data.get();
  if (!run) co_return;
  if (globals.sv_mode) leave_streak_field(globals, *run, unit);
  MenusInterface* ui = globals.ui.get();
  // The row is found before get_evolution runs, so the lookup does not depend on what that call
  // does to the box.
  rt::Ref<rt::Node> row(ui ? party_row(*ui, box_index(*run, unit)) : nullptr);
  const Unit evolved = globals.get_evolution(unit);
  rt::Sprite* old_sprite = row ? row->find_as<rt::Sprite>("Sprite") : nullptr;
  // Without a row sprite only the animation is dropped; get_evolution has already run.
  if (!old_sprite) co_return;
  rt::Ref<rt::Sprite> sprite(add_evolved_sprite(*row, *old_sprite, evolved->rix.sprite));
  rt::Ref<rt::Sprite> old(old_sprite);

  auto flash = eased_tween(row.get());
  if (auto* blink = old->find_as<rt::ColorRect>("BlinkTexture"))
    flash->tween_property(blink, &rt::ColorRect::color, kWhite, 0.4);
  flash->tween_modulate(sprite.get(), kWhite, 0.4);
  co_await rt::wait(0.4);
  // The nodes may have gone while the task was suspended, so they are tested again before the
  // second tween.
  if (!row || !sprite || !old) co_return;

  auto fade = eased_tween(row.get());
  fade->tween_modulate(old.get(), kClearWhite, 0.5);
  fade->tween_modulate(sprite.get(), kWhite, 0.5);
  if (auto* blink = sprite->find_as<rt::ColorRect>("BlinkTexture"))
    fade->tween_modulate(blink, kClearWhite, 0.9);
  // Outlasts the slowest step, the 0.9 s fade of the new sprite's white overlay.
  co_await rt::wait(1.0);
}

}  // namespace items

}  // namespace game
