#pragma once
// Move and ability records. Records name their effects by function pointer, so the battle can
// tell a damaging move by finding `effects::deal_damage` in its list and the registry can
// remove a filed pair by value.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/colour.h"
#include "runtime/core/task.h"

namespace game {

class UnitScene;

// A move or ability effect: awaited with the acting (or owning) battle unit. It finds the
// battle through the unit (battle_of), holds the unit by rt::Ref across its waits and returns
// early when the unit is gone.
using Effect = rt::Task<> (*)(UnitScene&);

// The trigger phases of the effect registry, in registry order.
enum class Phase {
  on_battle_start,
  on_turn_start,
  before_attacking,
  after_attacking,
  before_ally_attacking,
  before_ally_attacked,
  before_attacked,
  after_attacked,
  after_ally_attacking,
  after_ally_attacked,
  on_death,
  on_enemy_death,
  on_ally_death,
  on_hit,
  on_turn_end,
  on_round_end,
  on_battle_end,
};
inline constexpr int phase_count = 17;

// "on_battle_start" and so on.
std::string_view phase_name(Phase phase);

// Whom a move aims at.
enum class TargetKind { single, column, any, row, team, self, ally, all };
// How the user gets to its target before the hit, and back after it.
enum class Approach { run, run_row, run_team, hop, none };
enum class Retreat { run, none };
// The animations a move plays: the user's attack motion up to its hit frame, and each struck
// target's hurt motion. Each is named by the animation the unit's player plays.
enum class Motion {
  none,
  mt_punch,
  mt_lunge,
  mt_slash,
  mt_blast,
  mt_sneeze,
  mt_shudder,
  mt_stomp,
  mt_upheave,
  mt_shake,
  mt_sway,
  mt_lick,
  mt_extreme_speed,
  ot_skill,
  ot_rest,
  ot_harden,
  ht_knocked,
  ht_flinched,
  ht_stomped,
  ht_frozen,
  ot_spooked,
};

// The keys the tables write ("single", "run_row", "mt_punch", ...), and back; nothing for an
// unknown key. A motion's key is its animation's name.
std::string_view key_of(TargetKind kind);
std::string_view key_of(Approach approach);
std::string_view key_of(Retreat retreat);
std::string_view key_of(Motion motion);
std::optional<TargetKind> parse_target_kind(std::string_view key);
std::optional<Approach> parse_approach(std::string_view key);
std::optional<Retreat> parse_retreat(std::string_view key);
std::optional<Motion> parse_motion(std::string_view key);

// One action a unit can take (`attack_data`).
struct MoveRecord {
  std::string name;             // shown name; "" shows no banner
  Colour color = Colour::none;  // attack colour; none takes the user's colour
  int power = 0;                // base of the ordinary hit; replaces "{0}" in desc
  int cost = 0;                 // AP; also a damage factor
  std::vector<Effect> effect;   // run in order; holding effects::deal_damage makes it damaging
  std::string desc;             // "ATK:{0} - ..."
  TargetKind target = TargetKind::single;
  Approach approach = Approach::run;
  Motion motion = Motion::none;      // attack animation of the user
  Motion dmg_motion = Motion::none;  // hurt animation of each struck target
  Retreat retreat = Retreat::run;
  bool ranged = false;
  // Only the first halves of the charge moves: their effect shows the name and pays the AP.
  bool hide_name = false;

  bool has_effect(Effect fn) const;
  // A damaging action: runs the trigger phases and the ordinary hit.
  bool is_damaging() const;

  bool operator==(const MoveRecord&) const = default;
};

// The damage formula also takes a bare power and colour (splash and weather figures); such a
// source gets no cost, target or burn factor.
struct PartialMove {
  int power = 0;
  Colour color = Colour::none;
};

// One passive ability (`passive_data`).
struct AbilityRecord {
  std::string name;
  Effect effect = nullptr;  // filed under `trigger` for the owning unit
  int cost = 0;             // PP shown on the status screen and paid through show_effect_name
  Phase trigger = Phase::on_turn_start;
  std::string desc;

  bool operator==(const AbilityRecord&) const = default;
};

}  // namespace game
