/*
 * Joins two sources into one ordered list of ability records: the rows handed out by the ability
 * families, with function, cost and description, and a fixed list of keys grouped by battle phase,
 * which supplies the trigger and the order. The build walks the key list, takes each row out of a
 * map by its key and adds a shown name derived from that key. A row given twice, a listed key
 * without a row, or a row left over at the end throws std::logic_error, so a new ability has to be
 * entered in both places.
 */
#include "game/moves/ability_table.h"

#include <cctype>
#include <map>
#include <sstream>
#include <stdexcept>

#include "game/moves/abilities/ability_rows.h"
#include "game/moves/abilities/boosting_abilities.h"
#include "game/moves/abilities/colour_abilities.h"
#include "game/moves/abilities/counter_abilities.h"
#include "game/moves/abilities/delayed_abilities.h"
#include "game/moves/abilities/field_abilities.h"
#include "game/moves/abilities/form_abilities.h"
#include "game/moves/abilities/guarding_abilities.h"
#include "game/moves/abilities/healing_abilities.h"
#include "game/moves/abilities/point_abilities.h"
#include "game/moves/abilities/stat_abilities.h"
#include "game/moves/abilities/summoning_abilities.h"
#include "game/moves/basic_effects.h"
#include "game/moves/copy_protect_effects.h"

namespace game {

namespace {

using abilities::AbilityRow;
using abilities::AbilityRows;

// A record's trigger comes from its group alone, so moving a key to another group changes the
// phase its function is filed under.
struct TriggerGroup {
  Phase trigger;
  // The trailing space inside each literal is needed: adjacent literals are joined into one
  // string, and without it the last key of a line would fuse with the first of the next,
  // "water_veil" and "agility" becoming "water_veilagility".
  const char* keys;  // in table order, separated by spaces
};

// clang-format off
// Every ability key under the phase its function is filed under, in table order.
const TriggerGroup kTableOrder[] = {
    {Phase::on_battle_start,
      "smokescreen light_ball rock_head shell_armor iron_defense swift_swim water_veil "
      "agility mischief feather_dance tailwind reckless iron_fist acid_armor amnesia "
      "bulk_up flame_body colony shell_smash belly_drum magic_guard leaf_guard swarm "
      "marvel_scale electromagnetism spider_web illuminate huge_power drizzle drought "
      "power_trick chlorophyll fake_out hive pocket_thug illusion dark_illusion pressure "
      "mutation multitype "},
    {Phase::on_turn_start,
      "none focus_energy nasty_plot swords_dance regenerator dragon_dance ancient_power "
      "cosmic_power future_sight doom_desire coil hyper_cutter anger_point rest "
      "quiver_dance overgrowth blaze torrent sunny_day rain_dance charge trick_room trick "
      "solar_power speed_boost howl rain_dish intimidate truant growth cotton_guard "
      "syndicate defeatist slow_start geomancy dark_void guts concentrate "},
    {Phase::before_attacking,
      "pride magnet_pull tickle god_slayer no_guard step_up download overclock "
      "parental_bond screech drive_switch attack_forme "},
    {Phase::after_attacking,
      "hypnosis sing sleep_powder disable core_enforcer soak poison_powder leech_seed "
      "will-o-wisp sand_attack bark teleport eternal_punishment lovely_kiss glare spook "
      "volt_switch u-turn thunder_wave forest_curse cotton_spore torment spore roar "
      "noble_roar commander "},
    {Phase::before_ally_attacking,
      "helping_hand dark_sutra "},
    {Phase::before_ally_attacked,
      "cover wall guardian premonition taunt defend_order prank "},
    {Phase::before_attacked,
      "double_team triple_team detect barrier minimize mind_reader mach_punch "
      "psychic_guard extreme_speed quick_attack water_shuriken multiscale bullet_punch "
      "sucker_punch conversion2 color_change stealth_rock iron_barbs solid_rock "
      "wonder_guard aqua_jet attract wide_guard stench impervious substitute king's_shield "
      "defense_forme "},
    {Phase::after_attacked,
      "recover poison_point counter mirror_coat payback spiky_shield run_away "
      "self-destruct metal_burst rough_skin zen_mode "},
    {Phase::after_ally_attacking,
      "beat_up cavalry attack_order "},
    {Phase::after_ally_attacked,
      "aromatherapy retaliate "},
    {Phase::on_death,
      "endure permadeath "},
    {Phase::on_enemy_death,
      "triumph conqueror "},
    {Phase::on_turn_end,
      "pay_day energy_gift lunar_blessing morning_sun moonlight baton_pass life_dew "
      "aqua_ring warmth synthesis leftovers ice_body healing_touch mind_games present "
      "milk_drink canvas roost teeter_dance rel mendra "},
    {Phase::on_round_end,
      "petal_dance toxic_spikes spikes sand_stream sandstorm hail whirlpool vorta_mist "
      "nightmare calm_mind "},
};
// clang-format on

// The rows of every family, and of the two abilities whose functions live with the moves.
AbilityRows all_rows() {
  // The order of the rows has no effect on the finished table, since ability_table() looks them up
  // by key.
  AbilityRows rows = {
      {"none", effects::none, 2, ""},
      {"canvas", effects::canvas, 0,
       "After using Sketch, the user will copy the target's passive ability."},
  };
  // A new family has to be added to this list; otherwise its keys in kTableOrder find no row and
  // the build throws.
  for (AbilityRows (*family)() : {abilities::delayed_ability_rows, abilities::healing_ability_rows,
                                  abilities::stat_ability_rows, abilities::point_ability_rows,
                                  abilities::guarding_ability_rows, abilities::counter_ability_rows,
                                  abilities::boosting_ability_rows,
                                  abilities::summoning_ability_rows, abilities::colour_ability_rows,
                                  abilities::form_ability_rows, abilities::field_ability_rows}) {
    // The family returns its rows by value, so this local owns them and they can be moved out
    // instead of copied.
    AbilityRows more = family();
    rows.insert(rows.end(), std::make_move_iterator(more.begin()),
                std::make_move_iterator(more.end()));
  }
  return rows;
}

}  // namespace

// One flag, word_start, is set at the beginning and after each "_" or "-"; the underscore turns
// into a space, the hyphen stays. So "self-destruct" becomes "Self-Destruct", and "king's_shield"
// becomes "King's Shield", as an apostrophe starts no word. An empty key gives an empty name.
std::string ability_shown_name(const std::string& key) {
  // The general rule below would give "Will-O-Wisp", "U-Turn" and "Conversion2".
  static const std::map<std::string, std::string> irregular = {{"none", "None"},
                                                               {"will-o-wisp", "Will-o-Wisp"},
                                                               {"u-turn", "U-turn"},
                                                               {"conversion2", "Conversion 2"}};
  if (auto it = irregular.find(key); it != irregular.end()) return it->second;
  std::string name;
  bool word_start = true;
  for (char c : key) {
    const char shown = c == '_' ? ' ' : c;
    // The cast matters: std::toupper is undefined for a negative char value other than EOF.
    name += word_start ? static_cast<char>(std::toupper(static_cast<unsigned char>(shown))) : shown;
    word_start = c == '_' || c == '-';
  }
  return name;
}

// Rows are used up on the way: each one found is erased from the map, so a key listed twice in
// kTableOrder fails on its second lookup, and whatever remains at the end was never listed.
std::vector<std::pair<std::string, AbilityRecord>> ability_table() {
  std::map<std::string, AbilityRow> rows;
  for (AbilityRow& row : all_rows()) {
    // Copied before the row is moved into the map, because the error message still needs it.
    const std::string key = row.key;
    if (!rows.emplace(key, std::move(row)).second)
      throw std::logic_error("ability given twice: " + key);
  }
  std::vector<std::pair<std::string, AbilityRecord>> table;
  for (const TriggerGroup& group : kTableOrder) {
    std::istringstream keys(group.keys);
    for (std::string key; keys >> key;) {
      auto it = rows.find(key);
      if (it == rows.end()) throw std::logic_error("ability without a function: " + key);
      const AbilityRow& row = it->second;
      table.emplace_back(key, AbilityRecord{ability_shown_name(key), row.effect, row.cost,
                                            group.trigger, row.desc});
      // Comes after the record is built, because `row` refers to this map entry and dangles once
      // it is erased.
      rows.erase(it);
    }
  }
  // The map is sorted by key, so with several rows left over the message names the alphabetically
  // first.
  if (!rows.empty())
    throw std::logic_error("ability outside the table order: " + rows.begin()->first);
  return table;
}

}  // namespace game
