// The move table against every count and rule it is authored to: field histograms, the
// effect lists and target kinds of the offered moves, the hidden strikes, the records given in
// full, names, texts, powers and the tiers they are written in, the guest spells, the
// metronome list, and the species' move slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/moves/basic_effects.h"
#include "game/moves/copy_protect_effects.h"
#include "game/moves/damage_effects.h"
#include "game/moves/move_catalogue.h"
#include "game/moves/multi_turn_effects.h"
#include "game/moves/row_turn_effects.h"
#include "game/moves/side_effects.h"
#include "game/state/species_catalogue.h"

namespace game {
namespace {

// Pairs one label with a space-separated list of move keys. In kEffectGroups the label is itself a
// list, the effect functions in order; in kTargetGroups it is a target key. Adjacent string
// literals are joined as they stand, so a line of keys with another below it must end in a space:
// without it, headbutt and zen_headbutt would fuse into one unknown key.
struct KeyGroup {
  const char* label;
  const char* keys;
};

// Splits on any run of whitespace, so trailing or doubled spaces give no empty entries.
// "deal_damage recoil_25" gives two words in that order.
std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// clang-format off
// The effect lists of the offered moves (functions in list order) and the keys holding them.
const KeyGroup kEffectGroups[] = {
    {"deal_damage",
     "tackle thunder_punch ice_punch shadow_punch water_pulse cut psybeam headbutt "
     "zen_headbutt leaf_blade bug_buzz techno_blast waterfall shadow_ball bolt_strike "
     "extrasensory bubble_beam horn_attack horn_drill fissure thunderbolt hyper_fang "
     "ultima_fang pound aerial_ace wing_attack peck drill_peck water_gun bite scratch "
     "slash dark_slash smash_punch smash_kick mega_punch sledge_hammer mega_kick "
     "blaze_kick rapid_spin superpower belch psychic seed_flare mist_ball psystrike "
     "sky_spear smart_strike ice_fang thunder_fang body_slam spark dragon_rage snarl "
     "night_slash freeze_shock frost_breath crabhammer guillotine sheer_cold razor_shell "
     "aqua_cutter x-scissor firesword karate_chop metal_claw iron_head signal_beam "
     "moonblast meteor_mash star_mash heavy_slam air_slash shadow_claw bug_bite "
     "play_rough rock_throw stomp stone_edge megahorn octazooka dragon_pulse mud_shot "
     "sky_uppercut force_palm feint_attack psycho_cut fell_stinger mud_bomb avalanche "
     "rock_smash energy_ball outrage confusion swift gust spacial_rend pursuit "
     "rolling_kick earth_power power_gem razor_leaf dark_magic ice_shard shadow_sneak "
     "leaf_tornado twister air_cutter magical_leaf vacuum_wave aura_sphere flash_cannon "
     "astonish night_daze wave_splash shock_wave power_whip rock_slide discharge "
     "dark_lightning white_lightning bulldoze aqua_tail hyper_voice dark_pulse "
     "fairy_wind dazzling_gleam earthquake magnitude petal_blizzard blizzard powder_snow "
     "icy_wind judgement surf water_spout eruption meltdown draco_meteor boomburst "
     "brutal_swing ice_beam luster_purge aurora_beam dragon_breath burst_stream"},
    {"deal_damage recoil_25",
     "volt_tackle high_jump_kick flare_blitz submission double-edge wood_hammer "
     "wave_crash brave_bird wild_charge heat_crash head_charge icicle_crash"},
    {"deal_damage add_comet_atk",
     "comet_punch thousand_waves bone_rush icicle_spear pin_missile egg_barrage "
     "thousand_arrows bullet_seed tail_slap arm_thrust rock_blast quad_smash"},
    {"deal_damage add_burn_20",
     "flamethrower black_flame fire_spin blue_flare poison_gas poison_jab poison_fang "
     "ice_burn poison_tail scald"},
    {"shove deal_damage",
     "hydro_pump aeroblast drill_run vital_throw dynamic_punch slam dragon_tail "
     "iron_tail strength whirlwind"},
    {"deal_damage add_burn_15",
     "fire_punch sludge_punch smog sludge burning_tail sludge_wave dark_burn "
     "cross_poison mystical_fire"},
    {"deal_damage add_burn_10",
     "poison_sting ember flame_wheel fire_fang lava_plume searing_shot heat_wave "
     "needle_arm desert_rush"},
    {"rollout_count deal_damage",
     "rollout ice_ball steamroller fury_cutter rage fiery_dance"},
    {"deal_damage lower_speed_20",
     "rock_tomb wrap take_down nuzzle glaciate"},
    {"nullify_target_defense deal_damage",
     "crunch sacred_sword secret_sword brick_break raging_bull"},
    {"deal_damage user_recharge",
     "hyper_beam psycho_boost roar_of_time leaf_storm overheat"},
    {"deal_damage splash_30",
     "fire_blast fusion_flare fusion_bolt berserker_splash"},
    {"deal_damage add_atk",
     "double_kick dual_chop twineedle twin_beam"},
    {"deal_damage user_gains_defense_10",
     "diamond_storm steel_wing emerald_wing psyshield_bash"},
    {"deal_damage target_stun",
     "constrict thunder bear_hug crush_grip"},
    {"deal_damage frontrow_heal_30pc",
     "dragon_claw drain_punch oblivion_wing"},
    {"pull deal_damage",
     "vine_whip kinesis black_hole"},
    {"deal_damage add_2_atk",
     "triple_kick triple_axel fury_swipes"},
    {"deal_damage add_burn_30",
     "incinerate sacred_fire sand_tomb"},
    {"double_dmg_less_50pc_hp deal_damage",
     "foul_play cross_chop brine"},
    {"deal_damage target_lose_1_pp",
     "dizzy_punch knock_off simple_beam"},
    {"deal_damage user_lose_defense_20",
     "close_combat v-create headlong_rush"},
    {"double_dmg_less_30_speed deal_damage",
     "electro_ball acrobatics"},
    {"night_shade deal_damage",
     "night_shade sun_bloom"},
    {"deal_damage recoil_15",
     "head_smash jump_kick"},
    {"deal_damage splash_25",
     "flame_burst seed_bomb"},
    {"deal_damage recoil_100",
     "explosion final_gambit"},
    {"deal_damage lower_def_20",
     "crush_claw acid_spray"},
    {"deal_damage frontrow_heal_20pc",
     "horn_leech draining_kiss"},
    {"deal_damage hurricane",
     "hurricane relic_song"},
    {"deal_damage user_gains_attack_10",
     "ominous_wind charge_beam"},
    {"shove deal_damage user_recharge",
     "giga_impact rock_wrecker"},
    {"target_heal_40pc",
     "soft-boiled heal_pulse"},
    {"deal_damage chain",
     "thunder_shock"},
    {"bonus_dmg_cur_hp_50 deal_damage",
     "super_fang"},
    {"deal_damage add_burn_10 lower_speed_10",
     "tri_attack"},
    {"deal_damage heal_8pc",
     "absorb"},
    {"deal_damage heal_10pc",
     "mega_drain"},
    {"deal_damage heal_25pc",
     "giga_drain"},
    {"deal_damage heal_20pc",
     "leech_life"},
    {"deal_damage gain_speed_10",
     "flame_charge"},
    {"deal_damage user_lose_speed_10",
     "hammer_arm"},
    {"deal_damage add_burn_20 splash_burn_10",
     "sludge_bomb"},
    {"deal_damage add_burn_40",
     "toxic"},
    {"deal_damage target_lose_1_ap",
     "mind_shock"},
    {"deal_damage lower_speed_40",
     "lick"},
    {"deal_damage second_hit",
     "bonemerang"},
    {"vice_grip deal_damage",
     "vice_grip"},
    {"bonus_damage_user_low_hp deal_damage",
     "rage_fist"},
    {"deal_damage lower_speed_20 add_burn_15",
     "toxic_thread"},
    {"deal_damage lower_speed_10",
     "muddy_water"},
    {"gyro_ball deal_damage",
     "gyro_ball"},
    {"nullify_protect deal_damage",
     "hyper_drill"},
    {"double_damage_to_blue deal_damage",
     "freeze-dry"},
    {"deal_damage extra_turn_on_kill",
     "dragon_rush"},
    {"hex deal_damage",
     "hex"},
    {"deal_damage parting_shot",
     "parting_shot"},
    {"solar_beam_charge",
     "solar_beam"},
    {"skull_bash_charge",
     "skull_bash"},
    {"focus_punch_charge",
     "focus_punch"},
    {"sky_attack_charge",
     "sky_attack"},
    {"razor_wind_charge",
     "razor_wind"},
    {"zap_cannon_charge",
     "zap_cannon"},
    {"fly_charge",
     "fly"},
    {"dig_charge",
     "dig"},
    {"shadow_force_charge",
     "shadow_force"},
    {"wish_charge",
     "wish"},
    {"seismic_toss",
     "seismic_toss"},
    {"sky_drop",
     "sky_drop"},
    {"bounce",
     "bounce"},
    {"heal_30pc",
     "slack_off"},
    {"harden",
     "harden"},
    {"move_transform",
     "transform"},
    {"metronome",
     "metronome"},
    {"protect",
     "protect"},
    {"splash",
     "splash"},
    {"sketch",
     "sketch"},
    {"destiny_bond",
     "destiny_bond"},
};
// The target kinds of the offered moves other than "single".
const KeyGroup kTargetGroups[] = {
    {"any",
     "confusion swift gust spacial_rend pursuit rolling_kick earth_power power_gem "
     "razor_leaf dark_magic ice_shard shadow_sneak leaf_tornado twister air_cutter "
     "magical_leaf vacuum_wave aura_sphere flash_cannon astonish night_daze "
     "mystical_fire thunder vine_whip kinesis hex razor_wind zap_cannon bounce"},
    {"row",
     "wave_splash shock_wave power_whip rock_slide discharge dark_lightning "
     "white_lightning bulldoze aqua_tail hyper_voice dark_pulse fairy_wind "
     "dazzling_gleam thousand_waves poison_gas drill_run dragon_tail iron_tail whirlwind "
     "burning_tail sludge_wave lava_plume searing_shot roar_of_time overheat explosion "
     "ominous_wind"},
    {"team",
     "earthquake magnitude petal_blizzard blizzard powder_snow icy_wind judgement surf "
     "water_spout eruption meltdown draco_meteor boomburst heat_wave glaciate "
     "diamond_storm black_hole hurricane relic_song muddy_water"},
    {"column",
     "brutal_swing ice_beam luster_purge aurora_beam dragon_breath burst_stream "
     "fire_spin blue_flare hyper_beam psycho_boost leaf_storm oblivion_wing solar_beam"},
    {"self",
     "soft-boiled wish slack_off harden metronome protect splash destiny_bond"},
    {"ally",
     "heal_pulse"},
    {"all",
     "transform sketch"},
};
// clang-format on

#define NAMED(fn) \
  { #fn, effects::fn }
// Turns the effect names used in the labels above into functions. NAMED writes the identifier both
// as a string and as effects::fn, so a key cannot drift from its function and a misspelt entry
// does not compile. A label that uses an effect absent from here makes effects_named throw
// std::out_of_range, so a new effect in a group needs an entry too.
const std::map<std::string, Effect> kEffectByName = {
    NAMED(add_2_atk),
    NAMED(add_atk),
    NAMED(add_burn_10),
    NAMED(add_burn_15),
    NAMED(add_burn_20),
    NAMED(add_burn_30),
    NAMED(add_burn_40),
    NAMED(add_comet_atk),
    NAMED(bonus_damage_user_low_hp),
    NAMED(bonus_dmg_cur_hp_50),
    NAMED(bounce),
    NAMED(chain),
    NAMED(deal_damage),
    NAMED(destiny_bond),
    NAMED(dig_charge),
    NAMED(double_damage_to_blue),
    NAMED(double_dmg_less_30_speed),
    NAMED(double_dmg_less_50pc_hp),
    NAMED(extra_turn_on_kill),
    NAMED(fly_charge),
    NAMED(focus_punch_charge),
    NAMED(frontrow_heal_20pc),
    NAMED(frontrow_heal_30pc),
    NAMED(gain_speed_10),
    NAMED(gyro_ball),
    NAMED(harden),
    NAMED(heal_10pc),
    NAMED(heal_20pc),
    NAMED(heal_25pc),
    NAMED(heal_30pc),
    NAMED(heal_8pc),
    NAMED(hex),
    NAMED(hurricane),
    NAMED(lower_def_20),
    NAMED(lower_speed_10),
    NAMED(lower_speed_20),
    NAMED(lower_speed_40),
    NAMED(metronome),
    NAMED(move_transform),
    NAMED(night_shade),
    NAMED(nullify_protect),
    NAMED(nullify_target_defense),
    NAMED(parting_shot),
    NAMED(protect),
    NAMED(pull),
    NAMED(razor_wind_charge),
    NAMED(recoil_100),
    NAMED(recoil_15),
    NAMED(recoil_25),
    NAMED(rollout_count),
    NAMED(second_hit),
    NAMED(seismic_toss),
    NAMED(shadow_force_charge),
    NAMED(shove),
    NAMED(sketch),
    NAMED(skull_bash_charge),
    NAMED(sky_attack_charge),
    NAMED(sky_drop),
    NAMED(solar_beam_charge),
    NAMED(splash),
    NAMED(splash_25),
    NAMED(splash_30),
    NAMED(splash_burn_10),
    NAMED(target_heal_40pc),
    NAMED(target_lose_1_ap),
    NAMED(target_lose_1_pp),
    NAMED(target_stun),
    NAMED(user_gains_attack_10),
    NAMED(user_gains_defense_10),
    NAMED(user_lose_defense_20),
    NAMED(user_lose_speed_10),
    NAMED(user_recharge),
    NAMED(vice_grip),
    NAMED(wish_charge),
    NAMED(zap_cannon_charge),
};
#undef NAMED

// The 22 damaging records that no species offers in its slots. The nine ending in _fire are the
// second halves of the moves in the two-turn test. The list decides the second number in each
// histogram bucket and keeps these keys out of the tier counts and the offered set. Its size must
// match the row table of the HiddenStrikes test.
const std::vector<std::string> kHiddenStrikes = words(
    "solar_beam_fire skull_bash_fire focus_punch_fire sky_attack_fire razor_wind_fire "
    "zap_cannon_fire fly_fire dig_fire shadow_force_fire mach_punch bullet_punch extreme_speed "
    "quick_attack water_shuriken sucker_punch payback self-destruct counter beat_up cavalry "
    "attack_order petal_dance");
// Twelve records that kEffectGroups leaves out although species offer them. With the 333 grouped
// moves, the 22 hidden strikes and struggle they make up the catalogue: 333 + 12 + 22 + 1 = 368.
const std::vector<std::string> kGuestSpells = words(
    "hellfire_hex brimstone_bolt pyre_curse drown_hex rime_chant rot_curse tallow_flare "
    "brass_knell pale_hymn grin_hex shadow_knell last_rite");

// Built on the first call and then shared by the tests here, so the references that record hands
// out stay valid between calls. Being const, it carries no change from one test into the next.
const MoveCatalogue& catalogue() {
  static const MoveCatalogue moves;
  return moves;
}

// Throws std::out_of_range when the key is missing, so a test that names an unknown move fails at
// the lookup and does not go on with a default record.
const MoveRecord& record(const std::string& key) {
  return catalogue().active.at(key);
}

bool is_hidden(const std::string& key) {
  return std::count(kHiddenStrikes.begin(), kHiddenStrikes.end(), key) > 0;
}

// Every key the offered-move groups list, in their order.
std::vector<std::string> listed_keys() {
  // Covers the grouped moves and nothing else: hidden strikes, guest spells and struggle are
  // absent, so a rule looped over these keys does not bind them.
  std::vector<std::string> keys;
  for (const KeyGroup& g : kEffectGroups)
    for (const std::string& k : words(g.keys)) keys.push_back(k);
  return keys;
}

// Falls back to "single" for a key in no target group, so kTargetGroups need only name the
// exceptions. thunder is found in the first group and gives "any"; tackle is found nowhere and
// gives "single". A move whose target changes must change groups, or leave them when it becomes
// single.
std::string listed_target(const std::string& key) {
  for (const KeyGroup& g : kTargetGroups) {
    const std::vector<std::string> keys = words(g.keys);
    if (std::count(keys.begin(), keys.end(), key)) return g.label;
  }
  return "single";
}

// Keeps the order of the names, because effect lists are compared element by element: "shove
// deal_damage" and "deal_damage shove" are different lists.
std::vector<Effect> effects_named(const std::string& list) {
  std::vector<Effect> out;
  for (const std::string& name : words(list)) out.push_back(kEffectByName.at(name));
  return out;
}

// The effects counted as a burn in the power rule further down. splash_burn_10 is not among them;
// sludge_bomb, which has it, qualifies through its add_burn_20.
const std::set<Effect> kBurns = {effects::add_burn_10, effects::add_burn_15, effects::add_burn_20,
                                 effects::add_burn_30, effects::add_burn_40};
bool holds_burn(const MoveRecord& r) {
  return std::any_of(r.effect.begin(), r.effect.end(), [](Effect e) { return kBurns.count(e); });
}

// A plain single-target damaging move: the hit alone, or the hit and a change to the user's own
// stats, which touches neither the hit nor the target.
bool is_plain_single(const MoveRecord& r) {
  // user_gains_attack_10 is not in this set. So flame_charge, with deal_damage and gain_speed_10,
  // is plain, while charge_beam is not.
  static const std::set<Effect> own_stats = {effects::gain_speed_10, effects::user_lose_speed_10,
                                             effects::user_gains_defense_10,
                                             effects::user_lose_defense_20};
  // The empty check comes before effect[0] is read, and the size check below before effect[1], so
  // a short list is not indexed past its end. A list that starts with something else, such as
  // shove, is not plain even if deal_damage follows.
  if (key_of(r.target) != "single" || r.effect.empty() || r.effect[0] != effects::deal_damage)
    return false;
  return r.effect.size() == 1 || (r.effect.size() == 2 && own_stats.count(r.effect[1]));
}

// The power a plain move of this cost is measured against. Costs 1 to 4 read base_power at index 0
// to 3, and 5 has its own value, 220. The cost must be at least 1, since 0 would turn into a huge
// index. Callers pass the costs of grouped damaging moves, which leaves out sketch with its 0 and
// last_rite with its 10.
int standard_power(int cost) {
  return cost == 5 ? 220 : MoveCatalogue::base_power[static_cast<std::size_t>(cost - 1)];
}

using Field = std::function<std::string(const MoveRecord&)>;
// One field to be counted over the whole catalogue. read turns a record into the text of its
// bucket, so enums, numbers and flags share one shape and a failure prints readable keys.
struct Histogram {
  const char* field;
  Field read;
  std::map<std::string, std::pair<int, int>> counts;  // value -> {all, hidden strikes}
};

TEST(MoveTable, EveryFieldHasItsCounts) {
  // The buckets of each histogram add up to 368 records and 22 hidden strikes, so moving a record
  // from one value to another changes two buckets. Cost 0, for instance, is {21, 20}: twenty
  // hidden strikes and sketch. Cost 10 is last_rite alone.
  const std::vector<Histogram> histograms = {
      {"color",
       [](const MoveRecord& r) { return std::string(key_of(r.color)); },
       {{"none", {167, 14}},
        {"red", {38, 1}},
        {"yellow", {38, 2}},
        {"blue", {35, 1}},
        {"green", {33, 1}},
        {"black", {30, 2}},
        {"white", {27, 1}}}},
      {"cost",
       [](const MoveRecord& r) { return std::to_string(r.cost); },
       {{"2", {131, 0}},
        {"3", {118, 0}},
        {"1", {53, 1}},
        {"4", {28, 0}},
        {"0", {21, 20}},
        {"5", {16, 1}},
        {"10", {1, 0}}}},
      {"target",
       [](const MoveRecord& r) { return std::string(key_of(r.target)); },
       {{"single", {263, 18}},
        {"any", {30, 1}},
        {"row", {28, 1}},
        {"team", {21, 0}},
        {"column", {15, 2}},
        {"self", {8, 0}},
        {"all", {2, 0}},
        {"ally", {1, 0}}}},
      {"approach",
       [](const MoveRecord& r) { return std::string(key_of(r.approach)); },
       {{"run", {293, 18}}, {"run_row", {28, 1}}, {"none", {26, 3}}, {"run_team", {21, 0}}}},
      {"motion",
       [](const MoveRecord& r) { return std::string(key_of(r.motion)); },
       {{"mt_lunge", {71, 7}},
        {"mt_punch", {57, 3}},
        {"mt_sneeze", {56, 1}},
        {"mt_shudder", {41, 0}},
        {"mt_slash", {41, 2}},
        {"mt_blast", {38, 2}},
        {"mt_stomp", {22, 1}},
        {"none", {21, 3}},
        {"mt_upheave", {7, 0}},
        {"mt_shake", {7, 2}},
        {"ot_skill", {2, 0}},
        {"mt_sway", {1, 0}},
        {"ot_rest", {1, 0}},
        {"mt_extreme_speed", {1, 1}},
        {"ot_harden", {1, 0}},
        {"mt_lick", {1, 0}}}},
      {"dmg_motion",
       [](const MoveRecord& r) { return std::string(key_of(r.dmg_motion)); },
       {{"ht_knocked", {301, 17}},
        {"ht_flinched", {49, 5}},
        {"ht_stomped", {9, 0}},
        {"ot_spooked", {6, 0}},
        {"none", {2, 0}},
        {"ht_frozen", {1, 0}}}},
      {"retreat",
       [](const MoveRecord& r) { return std::string(key_of(r.retreat)); },
       {{"run", {350, 19}}, {"none", {18, 3}}}},
      {"ranged",
       [](const MoveRecord& r) { return std::string(r.ranged ? "true" : "false"); },
       {{"false", {216, 18}}, {"true", {152, 4}}}},
      {"effects",
       [](const MoveRecord& r) { return std::to_string(r.effect.size()); },
       {{"1", {200, 21}}, {"2", {163, 1}}, {"3", {5, 0}}}},
  };
  ASSERT_EQ(catalogue().active.size(), 368u);
  for (const Histogram& h : histograms) {
    std::map<std::string, std::pair<int, int>> seen;
    for (const auto& [key, record] : catalogue().active) {
      // operator[] starts a new bucket at {0, 0}. A hidden strike raises both numbers, so the
      // first is a total and not the count of the rest. Whole maps are compared afterwards, which
      // makes a value that turns up in the table but not in counts fail too.
      std::pair<int, int>& c = seen[h.read(record)];
      ++c.first;
      if (is_hidden(key)) ++c.second;
    }
    EXPECT_EQ(seen, h.counts) << h.field;
  }
}

TEST(MoveTable, OfferedMovesHaveTheirEffectListsAndTargets) {
  std::size_t listed = 0;
  for (const KeyGroup& g : kEffectGroups) {
    for (const std::string& key : words(g.keys)) {
      ++listed;
      const MoveRecord* r = catalogue().active.find(key);
      // An ASSERT, since the next lines dereference r.
      ASSERT_NE(r, nullptr) << key;
      EXPECT_EQ(r->effect, effects_named(g.label)) << key;
      EXPECT_EQ(key_of(r->target), listed_target(key)) << key;
    }
  }
  // Notices a key dropped from the groups, which the loop itself would pass over.
  EXPECT_EQ(listed, 333u);
}

TEST(MoveTable, DamagingActionsAndWhatPreparesTheirHit) {
  // Effects that may stand before deal_damage. Another effect placed there in the table has to be
  // added here, or its record is counted in neither first nor prepared and the totals no longer
  // match.
  const std::set<Effect> preparing = {effects::shove,
                                      effects::pull,
                                      effects::vice_grip,
                                      effects::rollout_count,
                                      effects::nullify_target_defense,
                                      effects::double_dmg_less_50pc_hp,
                                      effects::double_dmg_less_30_speed,
                                      effects::night_shade,
                                      effects::bonus_dmg_cur_hp_50,
                                      effects::bonus_damage_user_low_hp,
                                      effects::gyro_ball,
                                      effects::nullify_protect,
                                      effects::double_damage_to_blue,
                                      effects::hex};
  int damaging = 0, first = 0, prepared = 0;
  for (const auto& [key, r] : catalogue().active) {
    if (!r.is_damaging()) continue;
    ++damaging;
    // A damaging list holds deal_damage somewhere, so effect[0] exists; and when it is not the
    // first, there is an effect[1] to read.
    if (r.effect[0] == effects::deal_damage)
      ++first;
    else if (preparing.count(r.effect[0]) && r.effect[1] == effects::deal_damage)
      ++prepared;
  }
  // 305 + 40 = 345, so in each damaging record deal_damage stands first, or second behind one of
  // the preparing effects. giga_impact, with shove, deal_damage and user_recharge, counts as
  // prepared.
  EXPECT_EQ(damaging, 345);
  EXPECT_EQ(first, 305);
  EXPECT_EQ(prepared, 40);
}

// Expected values for one hidden strike. Approach, retreat, ranged and the effect list have no
// column, because the test derives them from small rules on the key and target.
struct HiddenRow {
  const char* key;
  const char* name;
  const char* color;
  int power, cost;
  const char* target;
  const char* motion;
  const char* dmg_motion;
};

TEST(MoveTable, HiddenStrikes) {
  const HiddenRow rows[] = {
      {"solar_beam_fire", "Solar Beam", "green", 120, 0, "column", "mt_blast", "ht_knocked"},
      {"skull_bash_fire", "Skull Bash", "none", 140, 0, "single", "mt_lunge", "ht_knocked"},
      {"focus_punch_fire", "Focus Punch", "none", 140, 0, "single", "mt_punch", "ht_knocked"},
      {"sky_attack_fire", "Sky Attack", "none", 200, 0, "single", "mt_lunge", "ht_knocked"},
      {"razor_wind_fire", "Razor Wind", "none", 120, 0, "any", "mt_slash", "ht_knocked"},
      {"zap_cannon_fire", "Zap Cannon", "yellow", 160, 0, "column", "mt_blast", "ht_knocked"},
      {"fly_fire", "Fly", "white", 100, 0, "single", "none", "ht_knocked"},
      {"dig_fire", "Dig", "red", 80, 0, "single", "none", "ht_knocked"},
      {"shadow_force_fire", "Shadow Force", "black", 150, 5, "single", "none", "ht_knocked"},
      {"mach_punch", "Mach Punch", "none", 40, 0, "single", "mt_lunge", "ht_knocked"},
      {"bullet_punch", "Bullet Punch", "yellow", 40, 0, "single", "mt_lunge", "ht_knocked"},
      {"extreme_speed", "Extreme Speed", "none", 60, 0, "single", "mt_extreme_speed", "ht_knocked"},
      {"quick_attack", "Quick Attack", "none", 30, 0, "single", "mt_shake", "ht_flinched"},
      {"water_shuriken", "Water Shuriken", "blue", 40, 0, "single", "mt_sneeze", "ht_flinched"},
      {"sucker_punch", "Sucker Punch", "black", 60, 0, "single", "mt_lunge", "ht_knocked"},
      {"payback", "Payback", "none", 40, 0, "single", "mt_punch", "ht_flinched"},
      {"self-destruct", "Self-Destruct", "none", 150, 0, "row", "mt_stomp", "ht_knocked"},
      {"counter", "Counter", "none", 50, 0, "single", "mt_punch", "ht_knocked"},
      {"beat_up", "", "none", 25, 0, "single", "mt_slash", "ht_flinched"},
      {"cavalry", "", "none", 30, 0, "single", "mt_lunge", "ht_flinched"},
      {"attack_order", "Attack Order", "none", 70, 1, "single", "mt_lunge", "ht_knocked"},
      {"petal_dance", "Petal Dance", "none", 30, 0, "single", "mt_shake", "ht_knocked"},
  };
  const std::set<std::string> still = {"extreme_speed", "quick_attack", "water_shuriken"};
  const std::set<std::string> ranged = {"solar_beam_fire", "razor_wind_fire", "zap_cannon_fire",
                                        "payback"};
  // Without this, a strike added to kHiddenStrikes but not to rows would go unchecked here.
  ASSERT_EQ(std::size(rows), kHiddenStrikes.size());
  for (const HiddenRow& row : rows) {
    const std::string key = row.key;
    const MoveRecord& r = record(key);
    EXPECT_EQ(r.name, row.name) << key;
    EXPECT_EQ(key_of(r.color), row.color) << key;
    EXPECT_EQ(r.power, row.power) << key;
    EXPECT_EQ(r.cost, row.cost) << key;
    EXPECT_EQ(key_of(r.target), row.target) << key;
    EXPECT_EQ(key_of(r.motion), row.motion) << key;
    EXPECT_EQ(key_of(r.dmg_motion), row.dmg_motion) << key;
    // The order matters: a still strike has none whatever its target, then a row target gives
    // run_row, and the rest run. self-destruct, aimed at a row, gets run_row; solar_beam_fire,
    // aimed at a column, gets run.
    const std::string approach = still.count(key)            ? "none"
                                 : key_of(r.target) == "row" ? "run_row"
                                                             : "run";
    EXPECT_EQ(key_of(r.approach), approach) << key;
    EXPECT_EQ(key_of(r.retreat), still.count(key) ? "none" : "run") << key;
    EXPECT_EQ(r.ranged, ranged.count(key) > 0) << key;
    EXPECT_FALSE(r.hide_name) << key;
    const std::vector<Effect> list = key == "self-destruct"
                                         ? effects_named("deal_damage recoil_100")
                                         : effects_named("deal_damage");
    EXPECT_EQ(r.effect, list) << key;
  }
}

// Records whose every field is fixed, and the texts given for them.
TEST(MoveTable, RecordsGivenInFull) {
  using effects::deal_damage;
  // The initialisers are positional and follow the field order of MoveRecord, so a field added in
  // the middle would shift the values after it. Twelve values leave hide_name at its default;
  // solar_beam gives a thirteenth, true, for it. Texts are compared exactly, so rewording one of
  // these in the table means changing it here as well.
  const std::vector<std::pair<std::string, MoveRecord>> given = {
      // clang-format off
      {"struggle", {"Struggle", Colour::none, 25, 1, {deal_damage}, "ATK:{0} - Deals damage to 1 of enemy.", TargetKind::single, Approach::run, Motion::mt_punch, Motion::ht_knocked, Retreat::run, false}},
      {"tackle", {"Tackle", Colour::none, 50, 1, {deal_damage}, "ATK:{0} - Deals damage to 1 enemy.", TargetKind::single, Approach::run, Motion::mt_punch, Motion::ht_knocked, Retreat::run, false}},
      {"comet_punch", {"Comet Punch", Colour::none, 7, 3, {deal_damage, effects::add_comet_atk}, "ATK:{0} - Hits 4 times.", TargetKind::single, Approach::run, Motion::mt_lunge, Motion::ht_knocked, Retreat::run, false}},
      {"explosion", {"Explosion", Colour::none, 400, 2, {deal_damage, effects::recoil_100}, "ATK:{0} - Targets row. User is knocked out.", TargetKind::row, Approach::run_row, Motion::mt_stomp, Motion::ht_knocked, Retreat::run, false}},
      {"solar_beam", {"Solar Beam", Colour::green, 120, 3, {effects::solar_beam_charge}, "ATK:{0} - Targets whole column. Needs to charge", TargetKind::column, Approach::none, Motion::none, Motion::ht_knocked, Retreat::none, true, true}},
      {"solar_beam_fire", {"Solar Beam", Colour::green, 120, 0, {deal_damage}, "ATK:{0} - Targets whole column.", TargetKind::column, Approach::run, Motion::mt_blast, Motion::ht_knocked, Retreat::run, true}},
      {"fly_fire", {"Fly", Colour::white, 100, 0, {deal_damage}, "ATK:{0} - Needs to charge.", TargetKind::single, Approach::run, Motion::none, Motion::ht_knocked, Retreat::run, false}},
      {"seismic_toss", {"Seismic Toss", Colour::none, 130, 3, {effects::seismic_toss}, "ATK:{0} - Deals damage to 1 enemy.", TargetKind::single, Approach::none, Motion::none, Motion::ht_stomped, Retreat::none, true}},
      {"quick_attack", {"Quick Attack", Colour::none, 30, 0, {deal_damage}, "ATK:{0} - Gets stronger every time its used.", TargetKind::single, Approach::none, Motion::mt_shake, Motion::ht_flinched, Retreat::none, false}},
      {"counter", {"Counter", Colour::none, 50, 0, {deal_damage}, "ATK:{0} - Deals damage to 1 enemy.", TargetKind::single, Approach::run, Motion::mt_punch, Motion::ht_knocked, Retreat::run, false}},
      {"transform", {"Transform", Colour::none, 0, 2, {effects::move_transform}, "ATK:{0} - User transforms into the targeted Vesling.", TargetKind::all, Approach::none, Motion::none, Motion::ht_knocked, Retreat::run, true}},
      {"sketch", {"Sketch", Colour::none, 0, 0, {effects::sketch}, "ATK:{0} - This move becomes the target's last used move.", TargetKind::all, Approach::none, Motion::none, Motion::ht_knocked, Retreat::run, true}},
      {"metronome", {"Metronome", Colour::none, 0, 2, {effects::metronome}, "ATK:{0} - User performs a random move.", TargetKind::self, Approach::none, Motion::none, Motion::ht_knocked, Retreat::run, true}},
      // clang-format on
  };
  for (const auto& [key, expected] : given) EXPECT_EQ(record(key), expected) << key;
  // A text says what the move is for, not what it does.
  EXPECT_EQ(record("slack_off").desc, "ATK:{0} - User heals by 50% MAX HP.");
  // The first half of fly: only the text is ours.
  MoveRecord fly = record("fly");
  // Works on a copy, since the catalogue is const. Clearing desc lets the remaining fields be
  // compared in one go without fixing the text. The power here is 110, while the strike fly_fire,
  // listed above, has 100.
  fly.desc.clear();
  EXPECT_EQ(fly, (MoveRecord{"Fly",
                             Colour::white,
                             110,
                             3,
                             {effects::fly_charge},
                             "",
                             TargetKind::single,
                             Approach::none,
                             Motion::none,
                             Motion::ht_knocked,
                             Retreat::none,
                             false}));
}

struct CopyRow {
  const char* key;
  const char* name;
  const char* color;
  int cost;
  const char* target;
  const char* motion;
  const char* retreat;
};

// The rows hold what differs between the six moves; the loop writes out what they share: a power
// of 0, no approach, ht_knocked, ranged and a single effect. destiny_bond is the one that does not
// run back.
TEST(MoveTable, CopyingAndProtectingMoves) {
  const CopyRow rows[] = {
      {"transform", "Transform", "none", 2, "all", "none", "run"},
      {"metronome", "Metronome", "none", 2, "self", "none", "run"},
      {"sketch", "Sketch", "none", 0, "all", "none", "run"},
      {"protect", "Protect", "white", 2, "self", "none", "run"},
      {"splash", "Splash", "white", 1, "self", "ot_skill", "run"},
      {"destiny_bond", "Destiny Bond", "black", 1, "self", "none", "none"},
  };
  for (const CopyRow& row : rows) {
    const MoveRecord& r = record(row.key);
    EXPECT_EQ(r.name, row.name);
    EXPECT_EQ(key_of(r.color), row.color) << row.key;
    EXPECT_EQ(r.cost, row.cost) << row.key;
    EXPECT_EQ(r.power, 0) << row.key;
    EXPECT_EQ(key_of(r.target), row.target) << row.key;
    EXPECT_EQ(key_of(r.approach), "none") << row.key;
    EXPECT_EQ(key_of(r.motion), row.motion) << row.key;
    EXPECT_EQ(key_of(r.retreat), row.retreat) << row.key;
    EXPECT_EQ(r.dmg_motion, Motion::ht_knocked) << row.key;
    EXPECT_TRUE(r.ranged) << row.key;
    EXPECT_EQ(r.effect.size(), 1u) << row.key;
  }
}

// One two-turn move: cost to hide_name describe the first half, strike_power and strike_target the
// second, stored under the same key with _fire added.
struct TwoTurnRow {
  const char* first;
  int cost, power;
  const char* target;
  bool hide_name;
  int strike_power;
  const char* strike_target;
};

// The test ties the halves together by name: "dig" leads to the record dig_fire and to the effect
// dig_charge. A new row has to keep both suffixes and needs its charge effect in kEffectByName, or
// the lookups throw.
TEST(MoveTable, TwoTurnMovesShowTheirChargeAndHitWithTheirStrike) {
  // The halves may differ, so both powers and both targets have their own column. skull_bash shows
  // 130 and strikes with 140, fly shows 110 and strikes with 100, and zap_cannon is aimed at "any"
  // while its strike takes a column.
  const TwoTurnRow rows[] = {
      {"solar_beam", 3, 120, "column", true, 120, "column"},
      {"skull_bash", 3, 130, "single", true, 140, "single"},
      {"focus_punch", 3, 130, "single", true, 140, "single"},
      {"sky_attack", 4, 200, "single", true, 200, "single"},
      {"razor_wind", 2, 100, "any", true, 120, "any"},
      {"zap_cannon", 3, 130, "any", true, 160, "column"},
      {"fly", 3, 110, "single", false, 100, "single"},
      {"dig", 2, 90, "single", false, 80, "single"},
      {"shadow_force", 5, 150, "single", false, 150, "single"},
  };
  int hidden_names = 0;
  // A bool adds 0 or 1. Six of the rows expect hide_name to be true, so a total of six means no
  // record outside them has it set.
  for (const auto& [key, r] : catalogue().active) hidden_names += r.hide_name;
  EXPECT_EQ(hidden_names, 6);
  for (const TwoTurnRow& row : rows) {
    const std::string key = row.first;
    const MoveRecord& first = record(key);
    const MoveRecord& strike = record(key + "_fire");
    EXPECT_EQ(first.cost, row.cost) << key;
    EXPECT_EQ(first.power, row.power) << key;
    EXPECT_EQ(key_of(first.target), row.target) << key;
    EXPECT_EQ(first.hide_name, row.hide_name) << key;
    EXPECT_EQ(first.effect, effects_named(key + "_charge")) << key;
    EXPECT_EQ(key_of(first.approach), "none") << key;
    EXPECT_EQ(first.motion, Motion::none) << key;
    EXPECT_EQ(key_of(first.retreat), "none") << key;
    EXPECT_EQ(strike.power, row.strike_power) << key;
    EXPECT_EQ(key_of(strike.target), row.strike_target) << key;
    EXPECT_EQ(strike.name, first.name) << key;
  }
  // wish has a charge effect too but would not pass the loop: its retreat is run, and there is no
  // wish_fire among the hidden strikes.
  const MoveRecord& wish = record("wish");
  EXPECT_EQ(wish.cost, 2);
  EXPECT_EQ(key_of(wish.target), "self");
  EXPECT_EQ(key_of(wish.retreat), "run");
  EXPECT_FALSE(wish.hide_name);
}

// Derives the usual shown name from a key: an underscore becomes a space, and the letter after an
// underscore or hyphen, like the first, is capitalised. solar_beam gives "Solar Beam" and
// self-destruct gives "Self-Destruct", the hyphen being kept. Small words get no special
// treatment, so roar_of_time would give "Roar Of Time".
std::string capitalised(const std::string& key) {
  std::string name;
  bool start = true;
  for (char c : key) {
    if (c == '_') {
      name += ' ';
      start = true;
      continue;
    }
    // The cast to unsigned char matters because std::toupper is undefined for negative values
    // other than EOF, which a plain char can hold.
    name += start ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    start = c == '-';
  }
  return name;
}

TEST(MoveTable, KeysAndShownNames) {
  // Names that capitalised cannot produce: v-create would come out as "V-Create" and black_flame
  // as "Black Flame". A move given such a name of its own needs an entry here.
  const std::map<std::string, std::string> exceptions = {{"black_flame", "Flamethrower"},
                                                         {"dark_lightning", "Dark Lighting"},
                                                         {"white_lightning", "White Lighting"},
                                                         {"roar_of_time", "Roar of Time"},
                                                         {"v-create", "V-create"},
                                                         {"desert_rush", "Desert Arm"},
                                                         {"beat_up", ""},
                                                         {"cavalry", ""}};
  std::set<std::string> hyphenated;
  std::set<std::string> seen_records;
  for (const auto& [key, r] : catalogue().active) {
    // Allows lower-case letters, digits, underscores and hyphens, with no underscore at either end
    // and no two in a row, which is what gives capitalised single spaces between words. The empty
    // check comes first because front and back need a character.
    const bool well_formed =
        !key.empty() && key.front() != '_' && key.back() != '_' &&
        key.find("__") == std::string::npos && std::all_of(key.begin(), key.end(), [](char c) {
          return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        });
    EXPECT_TRUE(well_formed) << key;
    if (key.find('-') != std::string::npos) hyphenated.insert(key);
    const std::size_t fire = key.rfind("_fire");
    std::string expected = capitalised(key);
    // The exceptions win over the _fire rule, and that over capitalised. For fly_fire, rfind gives
    // 3, and 3 + 5 is the key's length of 8, so the expected name is that of fly, "Fly", and not
    // "Fly Fire". The npos check is needed because npos + 5 wraps round to 4, the length of a key
    // such as peck.
    if (exceptions.count(key))
      expected = exceptions.at(key);
    else if (fire != std::string::npos && fire + 5 == key.size() && is_hidden(key))
      expected = record(key.substr(0, fire)).name;
    EXPECT_EQ(r.name, expected) << key;
    EXPECT_LE(r.name.size(), 16u) << key;
    // A backward search from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(r.desc.rfind("ATK:{0} - ", 0), 0u) << key;
    // key_of finds a record by value and returns the first key whose record is equal. Getting the
    // same address back means that no earlier record equals this one, so two moves may not agree
    // in all compared fields.
    EXPECT_EQ(&catalogue().active.at(catalogue().active.key_of(r)), &r) << key;
  }
  const std::vector<std::string> six =
      words("self-destruct soft-boiled double-edge x-scissor v-create freeze-dry");
  EXPECT_EQ(hyphenated, std::set<std::string>(six.begin(), six.end()));
}

TEST(MoveTable, PowersAndCosts) {
  std::set<std::string> zero;
  for (const auto& [key, r] : catalogue().active) {
    // Collected before last_rite is skipped, so the list of zero powers covers the whole
    // catalogue. last_rite stays out of the ranges because its power is 1000 and its cost 10;
    // GuestSpells checks both.
    if (r.power == 0) zero.insert(key);
    if (key == "last_rite") continue;
    EXPECT_GE(r.power, 0) << key;
    EXPECT_LE(r.power, 400) << key;
    EXPECT_GE(r.cost, 0) << key;
    EXPECT_LE(r.cost, 5) << key;
  }
  // Zero power does not imply a move without a hit: super_fang, poison_gas and toxic have
  // deal_damage in their lists. The other eleven do not.
  EXPECT_EQ(zero,
            (std::set<std::string>{"transform", "sketch", "metronome", "protect", "splash",
                                   "destiny_bond", "wish", "slack_off", "harden", "soft-boiled",
                                   "heal_pulse", "super_fang", "poison_gas", "toxic"}));
}

// Counts per cost how many plain moves there are and how many have exactly the standard power. The
// sums are 101 and 84, so 17 moves deviate: ten of the 34 at cost 3, but none at cost 5, where all
// four have 220. A deviation is allowed but counted, so moving one power on or off its standard
// changes a pair here.
TEST(MoveTable, PlainSingleTargetMovesSitOnTheirCostsPower) {
  // cost -> {records, records at the standard power}
  const std::map<int, std::pair<int, int>> expected = {
      {1, {20, 19}}, {2, {37, 33}}, {3, {34, 24}}, {4, {6, 4}}, {5, {4, 4}}};
  std::map<int, std::pair<int, int>> seen;
  for (const std::string& key : listed_keys()) {
    const MoveRecord& r = record(key);
    if (!is_plain_single(r)) continue;
    std::pair<int, int>& c = seen[r.cost];
    ++c.first;
    if (r.power == standard_power(r.cost)) ++c.second;
  }
  EXPECT_EQ(seen, expected);
}

TEST(MoveTable, MovesHittingMoreOrBurningAreWeakerRecoilStronger) {
  const std::vector<Effect> recoil = {effects::recoil_15, effects::recoil_25};
  for (const std::string& key : listed_keys()) {
    const MoveRecord& r = record(key);
    // Moves with recoil_100 are left out because explosion, with 400 at cost 2 against a row,
    // would break the rule for spread moves.
    if (!r.is_damaging() || r.has_effect(effects::recoil_100)) continue;
    const bool spread =
        key_of(r.target) == "row" || key_of(r.target) == "column" || key_of(r.target) == "team";
    // The bound is strict, so a spread or burning move may not have the standard power itself,
    // while a power of 0, as in toxic, passes. A target of "any" does not count as spread.
    if (spread || holds_burn(r)) {
      EXPECT_LT(r.power, standard_power(r.cost)) << key;
    }
    // Applies on top of the rule above: a recoil move with a row target would have to meet both.
    // The range includes 130 and 160.
    if (r.has_effect(effects::recoil_15) || r.has_effect(effects::recoil_25)) {
      EXPECT_EQ(r.cost, 3) << key;
      EXPECT_GE(r.power, 130) << key;
      EXPECT_LE(r.power, 160) << key;
    }
  }
}

struct MultiHitRow {
  Effect fn;
  int records, low, high;
};

// Looks through the whole catalogue, not just the grouped moves, and includes both ends of each
// range. comet_punch, with add_comet_atk and a power of 7, falls within 5 to 8.
TEST(MoveTable, MultiHitMovesHitLightly) {
  const MultiHitRow rows[] = {{effects::add_comet_atk, 12, 5, 8},
                              {effects::add_2_atk, 3, 5, 8},
                              {effects::add_atk, 4, 15, 30},
                              {effects::second_hit, 1, 15, 30}};
  for (const MultiHitRow& row : rows) {
    int records = 0;
    for (const auto& [key, r] : catalogue().active) {
      if (!r.has_effect(row.fn)) continue;
      ++records;
      EXPECT_GE(r.power, row.low) << key;
      EXPECT_LE(r.power, row.high) << key;
    }
    // Without the count, an effect held by no record would pass with no power checked.
    EXPECT_EQ(records, row.records);
  }
}

// The table writes 134 powers as a tier of base_power plus an offset from -30 to +35: mostly
// the tier below the cost, for nine records the one below that.
TEST(MoveTable, TierPowers) {
  const std::set<std::string> lower_tier = {"dragon_claw", "giga_drain",   "drain_punch",
                                            "black_hole",  "dragon_rush",  "berserker_splash",
                                            "boomburst",   "draco_meteor", "sacred_fire"};
  // An index outside 0 to 3 has no tier and gives false before base_power is read. Cost 0 leads to
  // -1, and a cost of 5 outside lower_tier to 4, so neither is counted. Offsets of exactly -30 and
  // +35 still count.
  auto near = [](int power, int index) {
    if (index < 0 || index > 3) return false;
    const int offset = power - MoveCatalogue::base_power[static_cast<std::size_t>(index)];
    return offset >= -30 && offset <= 35;
  };
  auto exact = [](int power, int index) {
    return index >= 0 && index <= 3 &&
           power == MoveCatalogue::base_power[static_cast<std::size_t>(index)];
  };
  int near_tier = 0, on_tier = 0;
  for (const auto& [key, r] : catalogue().active) {
    if (is_hidden(key) || r.power == 0) continue;
    // For a cost of 3 the nine named moves are held against index 1, where other moves of that
    // cost use index 2. For those nine a miss is an error at once; the rest are merely counted.
    const int index = lower_tier.count(key) ? r.cost - 2 : r.cost - 1;
    if (lower_tier.count(key)) {
      EXPECT_TRUE(near(r.power, index)) << key;
    }
    near_tier += near(r.power, index);
    on_tier += exact(r.power, index);
  }
  // Lower bounds, because a power can lie near a tier without having been written from one. A
  // record on its tier has an offset of 0 and so counts in both numbers.
  EXPECT_GE(near_tier, 134);
  EXPECT_GE(on_tier, 66);
}

// Together these rules force row and team moves to be damaging: one that was not would need an
// approach of run_row or run_team and of none at once.
TEST(MoveTable, ApproachAndRetreatFollowTheAction) {
  int still = 0, still_returning = 0;
  for (const auto& [key, r] : catalogue().active) {
    if (key_of(r.target) == "row") {
      EXPECT_EQ(key_of(r.approach), "run_row") << key;
    }
    if (key_of(r.target) == "team") {
      EXPECT_EQ(key_of(r.approach), "run_team") << key;
    }
    if (!r.is_damaging()) {
      EXPECT_EQ(key_of(r.approach), "none") << key;
    }
    if (key_of(r.approach) != "none") continue;
    ++still;
    still_returning += key_of(r.retreat) == "run";
    if (key_of(r.retreat) == "run") {
      EXPECT_FALSE(r.is_damaging()) << key;
    }
  }
  // The 26 are the 23 moves without deal_damage and three hidden strikes: extreme_speed,
  // quick_attack and water_shuriken. Of them 26 - 8 = 18 do not run back, which is the whole
  // "none" bucket of the retreat histogram, so a move that approaches also retreats.
  EXPECT_EQ(still, 26);
  EXPECT_EQ(still_returning, 8);
}

TEST(MoveTable, GuestSpells) {
  // A red spell missing from this map makes at throw, so a new one needs its burn here. Spells of
  // other colours must have deal_damage alone.
  const std::map<std::string, Effect> red_burns = {{"hellfire_hex", effects::add_burn_10},
                                                   {"brimstone_bolt", effects::add_burn_15},
                                                   {"pyre_curse", effects::add_burn_20}};
  std::set<Colour> colours;
  for (const std::string& key : kGuestSpells) {
    const MoveRecord& r = record(key);
    EXPECT_TRUE(r.is_damaging()) << key;
    EXPECT_TRUE(r.ranged) << key;
    // Handled apart, and skipped before its colour is recorded: its power, cost and team target
    // fall outside the rules for the other eleven, and the six colours counted at the end are
    // theirs.
    if (key == "last_rite") {
      EXPECT_EQ(r.color, Colour::white);
      EXPECT_EQ(key_of(r.target), "team");
      EXPECT_EQ(r.power, 1000);
      EXPECT_EQ(r.cost, 10);
      continue;
    }
    colours.insert(r.color);
    EXPECT_EQ(key_of(r.target), "single") << key;
    EXPECT_GE(r.cost, 1) << key;
    EXPECT_LE(r.cost, 3) << key;
    EXPECT_GE(r.power, 35) << key;
    EXPECT_LE(r.power, 125) << key;
    const std::vector<Effect> list =
        r.color == Colour::red ? std::vector<Effect>{effects::deal_damage, red_burns.at(key)}
                               : std::vector<Effect>{effects::deal_damage};
    EXPECT_EQ(r.effect, list) << key;
  }
  EXPECT_EQ(colours.size(), 6u);
}

// The keys every species offers in its move slots.
std::set<std::string> offered_moves() {
  // Static, so the species data is built once for the two tests that call this, while the set is
  // gathered anew on each call. A move offered by several species, or in both slots, appears once.
  static const SpeciesCatalogue vslg;
  std::set<std::string> offered;
  for (const std::string& species : vslg.keys()) {
    const SpeciesRecord& rix = vslg.rix(species);
    offered.insert(rix.slot1.begin(), rix.slot1.end());
    offered.insert(rix.slot3.begin(), rix.slot3.end());
  }
  return offered;
}

// 368 records less 22 hidden strikes and struggle leave 345. Comparing the sets works in both
// directions: it fails for a catalogue move that no species offers, and for a slot that names a
// hidden strike, struggle or an unknown key. A new move therefore needs both a record and a place
// in some species' slot1 or slot3.
TEST(MoveTable, SpeciesOfferEveryMoveButTheHiddenStrikesAndStruggle) {
  std::set<std::string> expected;
  for (const auto& [key, r] : catalogue().active)
    if (!is_hidden(key) && key != "struggle") expected.insert(key);
  EXPECT_EQ(expected.size(), 345u);
  EXPECT_EQ(offered_moves(), expected);
}

// The offered check rules out hidden strikes and struggle. The damaging check rules out charge
// halves such as solar_beam, and metronome itself, so a draw from this list cannot lead to another
// draw. Comparing the size of the set with that of the list makes a key listed twice fail.
TEST(MoveTable, MetronomeDrawsOnlyOfferedDamagingMoves) {
  const std::vector<std::string>& keys = catalogue().metronome_moves;
  EXPECT_EQ(keys.size(), 56u);
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
  const std::set<std::string> offered = offered_moves();
  for (const std::string& key : keys) {
    EXPECT_TRUE(record(key).is_damaging()) << key;
    EXPECT_TRUE(offered.count(key)) << key;
  }
}

}  // namespace
// Failures name the record's fields instead of its bytes.
void PrintTo(const MoveRecord& r, std::ostream* os) {
  *os << "{" << r.name << ", " << key_of(r.color) << ", " << r.power << ", " << r.cost << ", "
      << r.effect.size() << " effects, " << r.desc << ", " << key_of(r.target) << ", "
      << key_of(r.approach) << ", " << key_of(r.motion) << ", " << key_of(r.dmg_motion) << ", "
      << key_of(r.retreat) << ", ranged " << r.ranged << ", hide_name " << r.hide_name << "}";
}

}  // namespace game
