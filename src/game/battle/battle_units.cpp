// The battle's unit construction: team entries become battle units with their live stats,
// units are registered for the battle, health dividers and point pips are drawn, summoned
// units are put on the field, and the entry animation plays.
#include <algorithm>
#include <cmath>

#include "game/battle/battle_scene.h"
#include "game/battle/point_unit.h"
#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "game/state/player_data.h"
#include "game/state/retro_sprite_table.h"
#include "runtime/anim/animation_player.h"
#include "runtime/anim/tween.h"
#include "runtime/core/wait.h"
#include "runtime/random/random.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/icon_row.h"
#include "runtime/render/label.h"
#include "runtime/render/sprite.h"

namespace game {
namespace {

// Turns team entries into battle units and puts them on the field. setup_unit resolves the entry,
// fills the live stats and redraws the node; unit_post_setup then adds the unit to its side's HP
// total and registers its passive, so it comes second and once per unit. Summons take a shorter
// way: spawn_unit sets the unit up, places it, enters it in its side's slot and in units_in_play,
// and starts its entry, while animate_unit_spawns plays the entry for the units already in that
// list.
constexpr rt::Vec2 kCardAway{160, 14};
constexpr rt::Vec2 kCardHome{0, 14};

Unit record_of(Globals& globals, UnitSpec entry) {
  // A ready record is used as it stands; a bare key is generated at level 1, and a species entry
  // brings its own level and parameters.
  if (Unit* unit = std::get_if<Unit>(&entry)) return *unit;
  if (const std::string* key = std::get_if<std::string>(&entry))
    return globals.generate_vesling(*key, 1);
  const SpeciesEntry& species_entry = std::get<SpeciesEntry>(entry);
  return globals.generate_vesling(species_entry.species, species_entry.level, species_entry.params);
}

// Option `choice` of a slot list, or `off` when the slot is switched off.
std::string slot_choice(const std::array<std::string, 2>& slot, int choice, const char* off) {
  return choice < 2 ? slot[static_cast<std::size_t>(choice)] : off;
}

double max_hp_for(int species_health, int health) {
  // A species with a base health of 1 stays at 1 HP whatever its level or bonus. Otherwise a
  // health of 80 gives sqrt(400) x 10 = 200.
  if (species_health == 1 || health <= 0) return 1;
  return std::floor(std::sqrt(health * 5.0) * 10);
}

// The side-2 level bonus of a hub battle, by stage and battles fought (this one included).
int hub_bonus(int stage, int fought) {
  switch (stage) {
    case 0:
      return fought == 6 ? 2 : (fought == 4 || fought == 5) ? 1 : 0;
    case 1:
      if (fought == 7) return -1;
      return fought == 12 ? 2 : (fought == 10 || fought == 11) ? 1 : 0;
    case 2:
      if (fought == 13 || fought == 14) return -1;
      return fought == 16 || fought == 17 ? 1 : 0;
    default:
      return 0;
  }
}

int streak_bonus(int fought) {
  // Battles outside these ranges, such as 1 to 6 or 24 to 28, change nothing. Battle 20 takes 3
  // levels off, before the clamp in setup_unit.
  if (fought == 7 || fought == 8) return 1;
  if (fought == 9 || fought == 10) return -2;
  if (fought == 11 || fought == 12) return -1;
  if (fought >= 17 && fought <= 19) return 1;
  if (fought == 20) return -3;
  if (fought == 21) return -2;
  if (fought == 22 || fought == 23) return -1;
  if (fought == 29 || fought == 30) return 1;
  return 0;
}

void clear_children(rt::Node* node) {
  while (node->child_count() > 0) node->remove_child(node->child(0));
}

void fill_pips(rt::Node2D* box, int count, const std::string& hex) {
  clear_children(box);
  for (int i = 0; i < count; ++i) box->make_child<PointUnit>(hex);
}

// Slides the unit's card in and plays its entry; "RESET" once the entry has ended.
rt::Task<> enter_field(UnitRef unit) {
  rt::create_tween(unit.get())->tween_position(unit->card_sprite(), kCardHome, 0.3);
  unit->play("ot_spawn");
  co_await unit->wait_animation_end();
  if (unit) unit->play("RESET");
}

}  // namespace

int BattleScene::enemy_level_bonus() const {
  const Globals& globals = Game::of(*this).globals;
  if (globals.test_mode || !globals.player_data) return 0;
  const int fought = globals.player_data->battles_fought;
  if (globals.sv_mode) return streak_bonus(fought);
  return globals.hotel ? hub_bonus(globals.hotel->game_level(), fought) : 0;
}

void BattleScene::setup_unit(UnitScene& unit, UnitSpec entry, bool reseting) {
  Game& game = Game::of(*this);
  const Unit record = record_of(game.globals, std::move(entry));
  const SpeciesRecord& rix = record->rix;
  if (!reseting) unit.hide();
  // The team is read here and again for the mirrored card, so it has to be set before the call to
  // have an effect.
  const int bonus = unit.team == 2 ? enemy_level_bonus() : 0;
  unit.unit_name = rix.name;
  unit.sprite = rix.sprite;
  unit.color = rix.color;
  unit.rarity = rix.rarity;
  unit.unit_id = record->id;
  // Level 2 with a bonus of -3 stops at 1, level 8 with 2 stops at 9. The stats below scale from
  // this level, not from the record's.
  unit.level = std::clamp(record->lv + bonus, 1, 9);
  unit.ap = rix.ap + record->bonus_ap;
  unit.pp = rix.pp + record->bonus_pp;
  unit.max_ap = unit.ap;
  // Flat bonuses are added after the level scaling, so they do not grow with it. Max HP is worked
  // out from this figure further down, which is why health is filled first.
  unit.health = Globals::level_scale(rix.health, unit.level) + record->bonus_health;
  unit.set_power(Globals::level_scale(rix.power, unit.level) + record->bonus_power);
  unit.speed = Globals::level_scale(rix.speed, unit.level) + record->bonus_speed;
  unit.original_power = unit.power();
  unit.atk1 = slot_choice(rix.slot1, record->slot1_selected, "struggle");
  unit.passive = slot_choice(rix.slot2, record->slot2_selected, "none");
  unit.atk2 = slot_choice(rix.slot3, record->slot3_selected, "struggle");
  unit.unit_dict = record;
  unit.set_max_hp(max_hp_for(rix.health, unit.health));
  unit.cur_hp = unit.max_hp();
  unit.selected_attack = unit.atk1;
  unit.burn_amount = 0;
  unit.defense = 1.0;
  unit.temp_power = unit.temp_defense = unit.temp_speed = 0;
  unit.played_turn = unit.waiting = unit.skip_turn = false;
  unit.recorded_data = RecordedData::fresh();

  unit.find_as<rt::Label>("UnitUI/HPLabel")->text = std::to_string(int(unit.max_hp()));
  unit.find_as<rt::Label>("UnitUI/LvLabel")->text = "lv" + std::to_string(unit.level);
  unit.find_as<rt::Sprite>("UnitUI/ColorIcon")->texture = colour_icon_path(unit.color);
  const rt::Color muted = rt::Color::hex(game.vesl_types.color(unit.color, Shade::muted).c_str());
  unit.card_sprite()->modulate = muted;
  unit.find_as<rt::Node2D>("Card/CardSprite2")->modulate = muted;
  // A unit set up again in place keeps its card where it stands.
  if (!reseting) unit.card_sprite()->position = kCardAway;
  if (unit.team == 2) unit.card()->scale.x = -1;
  const int retro = game.globals.kqv ? retro_frame(record->rix.name) : -1;
  unit.sprite_2d()->frame = retro >= 0 ? retro : unit.sprite;

  setup_hp_dividers(unit);
  update_unit_ap(unit);
  update_unit_pp(unit);
  if (game.globals.kqv) unit.sprite_holder()->scale = {1.5, 1.5};
}

void BattleScene::unit_post_setup(UnitScene& unit) {
  setup_attack_data(unit, unit.atk1, 1);
  setup_attack_data(unit, unit.atk2, 2);
  if (unit.team == 2) {
    // A running total that share_lost divides by. A second call for the same unit would count its
    // HP twice and register its passive again.
    enemy_hp += unit.max_hp();
  } else {
    player_hp += unit.max_hp();
    unit.auto_battle = Game::of(*this).globals.auto_battle;
  }
  unit.selected_attack = unit.atk1;
  unit.original_team_slot = unit.team_slot();
  const AbilityRecord& ability = moves().passive.at(unit.passive);
  effects_in_play.add(ability.trigger, &unit, ability.effect);
  // These three passives answer before_attacked in addition to their own trigger, with the same
  // effect.
  if (unit.passive == "wall" || unit.passive == "cover" || unit.passive == "guardian")
    effects_in_play.add(Phase::before_attacked, &unit, ability.effect);
}

void BattleScene::setup_hp_dividers(UnitScene& unit) {
  auto* row = unit.find_as<rt::IconRow>("UnitUI/HealthBar/Dividers/HBoxContainer");
  clear_children(row);
  // One divider for each full 24 HP above 75, at most 8: 200 HP gives floor(125 / 24) = 5 and so 6
  // sections. Below 99 HP there is none.
  const int count = std::clamp(static_cast<int>(std::floor((unit.max_hp() - 75) / 24)), 0, 8);
  const double step = UnitScene::bar_width / (count + 1);
  // The dividers are 2 wide: starting at step - 1 centres the first on its boundary, and a gap of
  // step - 2 puts the next one a full step further.
  row->position.x = step - 1;
  row->set_spacing({step - 2, 0});
  for (int i = 0; i < count; ++i)
    row->make_child<rt::ColorRect>("Divider", rt::Vec2{2, 8}, rt::Color::hex("#000000af"));
}

void BattleScene::update_unit_ap(UnitScene& unit) {
  fill_pips(unit.ap_box(), unit.ap, Game::of(*this).vesl_types.point_color(PointKind::ap));
  // The maximum follows the current AP, so calling this after AP has been spent lowers it to what
  // is left.
  unit.max_ap = unit.ap;
}

void BattleScene::update_unit_pp(UnitScene& unit) {
  fill_pips(unit.pp_box(), unit.pp, Game::of(*this).vesl_types.point_color(PointKind::pp));
}

UnitScene& BattleScene::add_to_field(std::unique_ptr<UnitScene> owned) {
  UnitScene& unit = *unit_field()->add_child(std::move(owned));
  if (unit.unit_name == "GLITCHEL.") rt::start(&unit, loop_glitchel_sprite(&unit));
  return unit;
}

UnitScene* BattleScene::spawn_unit(UnitSpec entry, int side, int slot_index) {
  auto owned = UnitScene::make();
  UnitScene& unit = *owned;
  setup_unit(unit, std::move(entry));
  // Two ways of counting meet here: side 1 is the enemy, whose team number is 2, and slot_index
  // starts at 0 while the team slot starts at 1.
  unit.set_team_slot(slot_index + 1);
  unit.position = battle_positions[side][slot_index];
  unit.update_home_coords();
  add_to_field(std::move(owned));
  // Joins at the end of the order and stays there until the next sort_by_speed.
  units_in_play.push_back(&unit);
  if (side == 1) {
    unit.team = 2;
    unit.sprite_holder()->scale.x = -1;
    unit.card()->scale.x = -1;
    enemy_team[slot_index] = &unit;
  } else {
    player_team[slot_index] = &unit;
  }
  rt::start(&unit, enter_field(&unit));
  return &unit;
}

rt::Task<> BattleScene::animate_unit_spawns() {
  // Shuffles the battle's own list. Since sort_by_speed leaves equal speeds in their order, a sort
  // of this list keeps the drawn order between tied units.
  Game::of(*this).random().game.shuffle(units_in_play);
  // The loop waits between units and the list may change meanwhile, so it walks a copy and skips
  // units that are gone. With six units the entries start over 0.6 seconds, and the last wait lets
  // them finish before "RESET".
  const UnitNodes order = units_in_play;
  for (const UnitRef& unit : order) {
    if (!unit) continue;
    rt::create_tween(unit.get())->tween_position(unit->card_sprite(), kCardHome, 0.3);
    unit->play("ot_spawn");
    co_await rt::wait(0.1);
  }
  co_await rt::wait(1.4);
  for (const UnitRef& unit : order)
    if (unit) unit->play("RESET");
}

}  // namespace game
