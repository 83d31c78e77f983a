/*
 * Converts the move enums to the text keys of the tables and back, names the trigger phases, and
 * answers what a record's effect list holds. Each of the four keyed enums has one constant table,
 * and both directions scan that same table, so a key obtained from a listed value parses back to
 * that value. Phase names work differently: the enum's number is the index into an array, so order
 * matters there and not in the key tables.
 */
#include "game/moves/move_record.h"

#include <algorithm>
#include <array>
#include <utility>

#include "game/moves/basic_effects.h"

namespace game {

// The strings must stand in the order of the Phase enumerators. A phase inserted in the middle
// without its string at the same place would shift every later name by one. With phase_count
// raised but no string added, the code still compiles and the last name is empty. The cast is not
// range-checked, so the value must be a real enumerator.
std::string_view phase_name(Phase phase) {
  static constexpr std::array<std::string_view, phase_count> names = {"on_battle_start",
                                                                      "on_turn_start",
                                                                      "before_attacking",
                                                                      "after_attacking",
                                                                      "before_ally_attacking",
                                                                      "before_ally_attacked",
                                                                      "before_attacked",
                                                                      "after_attacked",
                                                                      "after_ally_attacking",
                                                                      "after_ally_attacked",
                                                                      "on_death",
                                                                      "on_enemy_death",
                                                                      "on_ally_death",
                                                                      "on_hit",
                                                                      "on_turn_end",
                                                                      "on_round_end",
                                                                      "on_battle_end"};
  return names[static_cast<std::size_t>(phase)];
}

namespace {

// N is written out by hand for each table. If it exceeds the rows given, the rest are zero-filled:
// a Motion table of 22 with 21 rows would gain a pair of Motion::none and an empty key, and an
// empty string would then parse as none.
template <class E, std::size_t N>
using Keys = std::array<std::pair<E, std::string_view>, N>;

constexpr Keys<TargetKind, 8> kTargetKeys = {{{TargetKind::single, "single"},
                                              {TargetKind::column, "column"},
                                              {TargetKind::any, "any"},
                                              {TargetKind::row, "row"},
                                              {TargetKind::team, "team"},
                                              {TargetKind::self, "self"},
                                              {TargetKind::ally, "ally"},
                                              {TargetKind::all, "all"}}};
// The key "none" also occurs for Retreat and Motion; a table per enum keeps the meanings apart.
constexpr Keys<Approach, 5> kApproachKeys = {{{Approach::run, "run"},
                                              {Approach::run_row, "run_row"},
                                              {Approach::run_team, "run_team"},
                                              {Approach::hop, "hop"},
                                              {Approach::none, "none"}}};
constexpr Keys<Retreat, 2> kRetreatKeys = {{{Retreat::run, "run"}, {Retreat::none, "none"}}};
// A new Motion needs a row here and a larger count. Without the row its key comes back empty and
// no text parses to it.
constexpr Keys<Motion, 21> kMotionKeys = {{{Motion::none, "none"},
                                           {Motion::mt_punch, "mt_punch"},
                                           {Motion::mt_lunge, "mt_lunge"},
                                           {Motion::mt_slash, "mt_slash"},
                                           {Motion::mt_blast, "mt_blast"},
                                           {Motion::mt_sneeze, "mt_sneeze"},
                                           {Motion::mt_shudder, "mt_shudder"},
                                           {Motion::mt_stomp, "mt_stomp"},
                                           {Motion::mt_upheave, "mt_upheave"},
                                           {Motion::mt_shake, "mt_shake"},
                                           {Motion::mt_sway, "mt_sway"},
                                           {Motion::mt_lick, "mt_lick"},
                                           {Motion::mt_extreme_speed, "mt_extreme_speed"},
                                           {Motion::ot_skill, "ot_skill"},
                                           {Motion::ot_rest, "ot_rest"},
                                           {Motion::ot_harden, "ot_harden"},
                                           {Motion::ht_knocked, "ht_knocked"},
                                           {Motion::ht_flinched, "ht_flinched"},
                                           {Motion::ht_stomped, "ht_stomped"},
                                           {Motion::ht_frozen, "ht_frozen"},
                                           {Motion::ot_spooked, "ot_spooked"}}};

// Walks the rows and returns the first match, or an empty view for a value with no row. The views
// point at string literals, so they stay valid for the whole run.
template <class E, std::size_t N>
std::string_view key_in(const Keys<E, N>& keys, E value) {
  for (const auto& [each, key] : keys)
    if (each == value) return key;
  return {};
}

// The match is exact and case-sensitive: "run_row" gives Approach::run_row, while "Run_row" or an
// empty string gives nullopt, which the caller must tell apart from a parsed none.
template <class E, std::size_t N>
std::optional<E> parse_in(const Keys<E, N>& keys, std::string_view key) {
  for (const auto& [each, written] : keys)
    if (written == key) return each;
  return std::nullopt;
}

}  // namespace

std::string_view key_of(TargetKind kind) {
  return key_in(kTargetKeys, kind);
}
std::string_view key_of(Approach approach) {
  return key_in(kApproachKeys, approach);
}
std::string_view key_of(Retreat retreat) {
  return key_in(kRetreatKeys, retreat);
}
std::string_view key_of(Motion motion) {
  return key_in(kMotionKeys, motion);
}
std::optional<TargetKind> parse_target_kind(std::string_view key) {
  return parse_in(kTargetKeys, key);
}
std::optional<Approach> parse_approach(std::string_view key) {
  return parse_in(kApproachKeys, key);
}
std::optional<Retreat> parse_retreat(std::string_view key) {
  return parse_in(kRetreatKeys, key);
}
std::optional<Motion> parse_motion(std::string_view key) {
  return parse_in(kMotionKeys, key);
}

// Compares function pointers, so it finds an effect only when the list holds that very function,
// not one that calls it.
bool MoveRecord::has_effect(Effect fn) const {
  return std::find(effect.begin(), effect.end(), fn) != effect.end();
}

// A record whose effect stages its own hit without listing deal_damage therefore counts as not
// damaging.
bool MoveRecord::is_damaging() const {
  return has_effect(effects::deal_damage);
}

}  // namespace game
