/*
 * Runs the abilities that change attack, speed or defence as small scripts kept in one table, each
 * row holding its PP figures, the units it acts on, a condition and the steps to play. An effect
 * function passes its key to fire(), which finds the row, tests the PP, gathers the units, tests
 * the condition and hands both to run(). That walks the steps in order, waiting where a step waits
 * and leaving the rest to do_now(). The units are gathered once, before the first step, so each
 * later step works on that same list and has to skip units that have gone since. The recoil of
 * Reckless enters at run() directly, and stat_ability_rows() exports the same table as ability
 * records.
 */
#include "game/moves/abilities/stat_abilities.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/battle/battle_scene.h"
#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "game/moves/toolkit.h"
#include "game/state/colour_chart.h"
#include "runtime/anim/animation_player.h"
#include "runtime/anim/tween.h"
#include "runtime/core/wait.h"
#include "runtime/render/sprite.h"

namespace game::abilities {
namespace {

// ---------------------------------------------------------------- stat changes
enum class Stat { power, temp_power, speed, defense, temp_defense };

// How a change turns the old value into the new one.
enum class Op {
  add,                // + amount
  add_per_neighbour,  // + amount for each neighbour of the owner in a colour that counts
  times,              // x amount
  tenth_off,          // - a tenth of itself, rounded half away from zero
  add_own_power,      // + the unit's own power (doubles its attack for the action)
  restore_original,   // back to original_power
};

// The amount is read by add, add_per_neighbour and times alone; rows using the other operations
// write 0 there.
struct Change {
  Stat stat = Stat::power;
  Op op = Op::add;
  double amount = 0;
};

Change add(Stat stat, double amount) {
  return {stat, Op::add, amount};
}
Change times(Stat stat, double factor) {
  return {stat, Op::times, factor};
}
// The number of neighbours is unknown while the table is built; apply() multiplies it in from the
// Firing.
Change per_neighbour(Stat stat, double amount) {
  return {stat, Op::add_per_neighbour, amount};
}

// Judges the change itself, not a unit's values, so one answer serves all affected units. A factor
// of 0.25 lowers and a factor of 2 does not; an amount of -10 lowers and 0 does not.
bool lowers(const Change& change) {
  switch (change.op) {
    case Op::add:
    case Op::add_per_neighbour:
      return change.amount < 0;
    case Op::times:
      return change.amount < 1;
    case Op::tenth_off:
      return true;
    case Op::add_own_power:
    case Op::restore_original:
      return false;
  }
  // Reached only by a value outside the enum.
  return false;
}

// The lasting and the temporary form of a stat share one flash, so a player sees no difference
// between them.
const char* blink_of(Stat stat) {
  switch (stat) {
    case Stat::power:
    case Stat::temp_power:
      return "mod_atk";
    case Stat::speed:
      return "mod_speed";
    case Stat::defense:
    case Stat::temp_defense:
      return "mod_def";
  }
  return "mod_atk";
}

double read(const UnitScene& unit, Stat stat) {
  switch (stat) {
    case Stat::power:
      return unit.power();
    case Stat::temp_power:
      return unit.temp_power;
    case Stat::speed:
      return unit.speed;
    case Stat::defense:
      return unit.defense;
    case Stat::temp_defense:
      return unit.temp_defense;
  }
  return 0;
}

// Writing the speed does not move the unit in the turn order; a script that needs the new order at
// once has a resort step after the change.
void write(UnitScene& unit, Stat stat, double value) {
  switch (stat) {
    case Stat::power:
      unit.set_power(value);  // never below 1
      break;
    case Stat::temp_power:
      unit.temp_power = value;
      break;
    case Stat::speed:
      unit.speed = value;
      break;
    case Stat::defense:
      unit.defense = value;
      break;
    case Stat::temp_defense:
      unit.temp_defense = value;
      break;
  }
}

// Each unit's new value starts from its own old value, so a group change has to be applied unit by
// unit. `neighbours` matters to add_per_neighbour alone.
void apply(UnitScene& unit, const Change& change, int neighbours) {
  const double old = read(unit, change.stat);
  double value = old;
  switch (change.op) {
    case Op::add:
      value = old + change.amount;
      break;
    case Op::add_per_neighbour:
      // Solar Power with two counted neighbours adds 10 * 2, taking a power of 40 to 60.
      value = old + change.amount * neighbours;
      break;
    case Op::times:
      value = old * change.amount;
      break;
    case Op::tenth_off:
      // The share is rounded, not the result: 44 gives a share of 4.4, rounded to 4, and leaves
      // 40; 50 leaves 45. A value of 4 has a share of 0.4, which rounds to 0, and stays as it is.
      value = old - std::round(old * 0.1);
      break;
    case Op::add_own_power:
      // The stat written need not be the power that is read: Guts with a power of 40 and a
      // temp_power of 0 ends with 40 in each, its lasting power untouched.
      value = old + unit.power();
      break;
    case Op::restore_original:
      // The old value is ignored, so this would also undo a gain. Hyper Cutter is kept from that
      // by its condition, power_lowered.
      value = unit.original_power;
      break;
  }
  write(unit, change.stat, value);
}

// ---------------------------------------------------------------- who, and when
// The units a firing acts on.
enum class Who {
  user,
  enemies,        // the other side's units in the turn list
  own_side,       // the owner's side in the turn list, the owner included
  neighbourhood,  // the owner and the units in the slots next to it
  opposing_team,  // every unit standing on the other side
  targets,        // the current target list
  attacker,       // the acting unit (or the delayed actor)
};

// The state of one firing, settled before the first step. The units are held by reference objects
// that are tested before use, because a script waits many times and a unit may be gone when it
// resumes.
struct Firing {
  UnitRef self;
  UnitNodes affected;
  int neighbours = 0;  // units next to the owner in a colour that counts
};

using Condition = bool (*)(BattleScene&, const Firing&);
// A step no stat change covers (health, the registry, the sprite); given the owner.
using Act = void (*)(BattleScene&, UnitScene&);

// ---------------------------------------------------------------- steps
enum class Do {
  announce,          // the ability's name over the owner while it pays, then hidden
  announce_kept,     // the same, but the name stays until a stat text replaces it
  announce_delayed,  // the same, hidden 0.7 s later beside the rest
  wait,
  play,              // an animation of the owner, not waited on
  hit_frame,         // an animation of the owner, to its hit frame
  text,              // a stat text over each affected unit
  flash,             // a flash on each affected unit
  change,            // the change on each affected unit
  hide,              // hides the texts of the affected units
  hide_side,         // hides the texts of the owner's whole side
  hide_later,        // hides the affected units' texts 0.7 s later, beside the rest
  await_hide_later,  // the same, waited for
  wait_flash,        // until the owner's flash has played
  resort,            // the turn order anew
  act,
};

// One entry of a script. `what` decides which of the other fields are read; the rest keep their
// defaults.
struct Step {
  Do what = Do::wait;
  double seconds = 0;
  std::string name;  // animation, stat text or flash
  bool backwards = false;
  Change change;
  Act act = nullptr;
};
using Script = std::vector<Step>;

// The builders below start from this one and fill in just the fields their kind of step reads.
Step step(Do what) {
  Step made;
  made.what = what;
  return made;
}
// `how` has to be one of the three announce kinds; run() sends exactly those to
// announce_and_pay().
Step announce(Do how = Do::announce) {
  return step(how);
}
Step wait(double seconds) {
  Step made = step(Do::wait);
  made.seconds = seconds;
  return made;
}
// Steps that name an animation, a stat text or a flash.
Step named(Do what, std::string name, bool backwards = false) {
  Step made = step(what);
  made.name = std::move(name);
  made.backwards = backwards;
  return made;
}
Step play(std::string animation) {
  return named(Do::play, std::move(animation));
}
Step hit_frame(std::string animation) {
  return named(Do::hit_frame, std::move(animation));
}
Step text(std::string shown) {
  return named(Do::text, std::move(shown));
}
Step flash(std::string blink, bool backwards = false) {
  return named(Do::flash, std::move(blink), backwards);
}
// The flash of the stat a change moves, backwards for a fall.
Step flash_of(const Change& change) {
  // A speed change of -10 gives "mod_speed" backwards, a doubling of power gives "mod_atk"
  // forwards. Scripts that call flash() directly choose the direction themselves.
  return flash(blink_of(change.stat), lowers(change));
}
Step change(Change change) {
  Step made = step(Do::change);
  made.change = change;
  return made;
}
Step act(Act fn) {
  Step made = step(Do::act);
  made.act = fn;
  return made;
}

// The owner changes a stat: its flash, the change, a re-sort where asked, the closing wait.
Script self_form(Change c, double closing = 0.65, bool resorts = false) {
  // The payment is waited for inside announce, so the flash and the change come after it, and both
  // in the same go, with no wait between them.
  Script script = {announce(), flash_of(c), change(c)};
  // After the change, or the order would be sorted by the old speed. Agility is the row that asks
  // for it.
  if (resorts) script.push_back(step(Do::resort));
  script.push_back(wait(closing));
  return script;
}

// Every affected unit shows `shown`, changes and flashes; `before` runs after the payment and
// `after` closes.
Script group_form(Script before, std::string shown, Change c, Script after) {
  // The announcement comes first, so the steps of `before` run with the PP already paid.
  Script script = {announce()};
  script.insert(script.end(), before.begin(), before.end());
  // Text, change and flash have no wait between them, so a unit shows all three together.
  script.insert(script.end(), {text(std::move(shown)), change(c), flash_of(c)});
  // Nothing here hides the text again: `after` has to, or a hide_later placed in `before`, as
  // Tickle does.
  script.insert(script.end(), after.begin(), after.end());
  return script;
}

// ---------------------------------------------------------------- conditions
bool always(BattleScene&, const Firing&) {
  // Lets a row fire even when gather() found nobody: Drizzle without a blue ally in the turn list
  // still shows its name and pays its 4 PP.
  return true;
}
bool some_affected(BattleScene&, const Firing& f) {
  // Needed where the list may be empty, such as Attract without an acting unit or Sunny Day with
  // no red or green unit in reach; the ability then stays silent and pays nothing.
  return std::any_of(f.affected.begin(), f.affected.end(), [](const UnitRef& u) { return !!u; });
}
bool has_neighbours(BattleScene&, const Firing& f) {
  // The count is filled for rows of Who::user that list colours; with an empty colour list it
  // stays 0 and this fails.
  return f.neighbours > 0;
}
bool targets_alive(BattleScene& battle, const Firing&) {
  return check_if_targets_alive(battle);
}
// Health thresholds, compared in products so that no rounding error moves the border.
bool at_most_30_percent(BattleScene&, const Firing& f) {
  // With 90 max HP the border is 27: 27 * 10 = 270 passes against 90 * 3 = 270, while 28 gives 280
  // and fails.
  return f.self->cur_hp * 10 <= f.self->max_hp() * 3;
}
bool at_most_a_third(BattleScene&, const Firing& f) {
  // With 100 max HP, 33 passes (99) and 34 fails (102).
  return f.self->cur_hp * 3 <= f.self->max_hp();
}
bool at_most_half(BattleScene&, const Firing& f) {
  // With 45 max HP, 22 passes (44) and 23 fails (46).
  return f.self->cur_hp * 2 <= f.self->max_hp();
}
bool full_health(BattleScene&, const Firing& f) {
  // Health above the maximum would count as full too.
  return f.self->cur_hp >= f.self->max_hp();
}
bool burned(BattleScene&, const Firing& f) {
  return f.self->burn_amount >= 1;
}
bool power_lowered(BattleScene&, const Firing& f) {
  return f.self->power() < f.self->original_power;
}
bool own_turn(BattleScene& battle, const Firing& f) {
  // Conqueror's guard: a defeat that falls outside the owner's own turn gives no attack and costs
  // no PP.
  return battle.current_act_unit == f.self;
}
bool belly_drum_ready(BattleScene&, const Firing& f) {
  // The same floored half that lose_half_health() takes: 22 for 45 max HP. The record set by
  // mark_belly_drum() bars a second firing, so both have to use the same key.
  return f.self->cur_hp >= std::floor(f.self->max_hp() / 2) &&
         !f.self->recorded_data.has("belly_drum");
}
template <int Rarity>
bool some_target_of_rarity(BattleScene& battle, const Firing&) {
  // One target rare enough is sufficient, whatever the others are. Pride asks for 3 and God Slayer
  // for 4, and the gain goes to the owner's temp_power, not to the hit on that one target.
  const UnitNodes& targets = *battle.current_target_unit();
  return std::any_of(targets.begin(), targets.end(),
                     [](const UnitRef& u) { return u && u->rarity >= Rarity; });
}
bool attacker_of_rarity_3(BattleScene& battle, const Firing&) {
  // Without an acting unit there is no rarity to test, so the ability stays silent.
  const UnitScene* attacker = get_acting_unit(battle);
  return attacker && attacker->rarity >= 3;
}
// The colour of the attacker's move (its own for a colourless move) hits the owner hard.
bool attacker_colour_strong(BattleScene& battle, const Firing& f) {
  const UnitScene* attacker = get_acting_unit(battle);
  if (!attacker) return false;
  // The colour comes from the move the attacker has selected; just a colourless move falls back on
  // the attacker's own colour. A red unit using a blue move is judged as blue.
  const Colour move_colour = selected_record(*attacker).color;
  const Colour colour = move_colour == Colour::none ? attacker->color : move_colour;
  // The owner's colour goes first and the incoming one second.
  return Game::of(battle).vesl_types.affinity(f.self->color, colour) == ColourChart::weak;
}

// ---------------------------------------------------------------- acts
void file_recoil(BattleScene& battle, UnitScene& self) {
  // Files the recoil for the phase after attacking, under the owner. Reckless pays its PP once,
  // when it fires; the recoil filed here costs nothing further.
  battle.effects_in_play.add(Phase::after_attacking, &self, reckless_recoil);
}
void mark_belly_drum(BattleScene&, UnitScene& self) {
  // Read by belly_drum_ready(). The script sets it before its next wait, so the mark is in place
  // while the rest still plays.
  self.recorded_data.set("belly_drum", true);
}
void lose_half_health(BattleScene& battle, UnitScene& self) {
  // Rounded down, so 45 max HP costs 22. The damage carries no colour.
  const DamageTriple damage{static_cast<int>(std::floor(self.max_hp() / 2)), Colour::none, 1};
  // Started beside the script, not waited for; the script's own wait afterwards leaves time for it
  // to show.
  rt::start(&battle, battle.suffer_damage(&self, damage));
}
// A max HP of 90 gives 13.5 and so 14 damage; 100 gives exactly 15. Like the other health steps,
// it starts the damage and returns at once.
void lose_recoil(BattleScene& battle, UnitScene& self) {
  // Taken in whole percent, so a share that ends in a half rounds up as it should.
  const DamageTriple damage{static_cast<int>(std::round(self.max_hp() * 15 / 100)), Colour::none,
                            1};
  rt::start(&battle, battle.suffer_damage(&self, damage));
}
void redraw_dividers(BattleScene& battle, UnitScene& self) {
  battle.setup_hp_dividers(self);
}
// To be called after the health fields are written, since both the dividers and the bar are
// brought up to date here.
void refresh_health(BattleScene& battle, UnitScene& self) {
  battle.setup_hp_dividers(self);
  rt::start(&self, battle.healthbar_damage(&self));
}
void shell_smash_health(BattleScene& battle, UnitScene& self) {
  // 100 max HP becomes 40, and 50 becomes 5 instead of falling below zero.
  self.set_max_hp(std::max(self.max_hp() - 60, 5.0));
  // The unit ends at full health on the smaller maximum: 30 of 100 becomes 40 of 40.
  self.cur_hp = self.max_hp();
  refresh_health(battle, self);
}
void power_trick_health(BattleScene& battle, UnitScene& self) {
  // Set outright, whatever the maximum was before. The current health is only capped: 50 becomes
  // 20, while 12 stays 12.
  self.set_max_hp(20);
  self.cur_hp = std::min(self.cur_hp, 20.0);
  refresh_health(battle, self);
}
void drop_defeatist(BattleScene& battle, UnitScene& self) {
  // Takes the ability off the registry so that it fires once. Phase, owner and function have to
  // match the entry to be removed. The script now running goes on, as its steps are read from the
  // static table.
  battle.effects_in_play.remove(Phase::on_turn_start, &self, defeatist);
}
// The creature is drawn at 4 times its frame; Growth squashes it and swells it up.
void swell_sprite(BattleScene&, UnitScene& self) {
  // The two tweens last 0.1 and 0.2 s, together the 0.3 s that Growth waits after this step.
  rt::Sprite* sprite = self.sprite_2d();
  auto tween = rt::create_tween(&self);
  tween->tween_scale(sprite, {3.5, 3.5}, 0.1);
  tween->tween_scale(sprite, {5, 5}, 0.2);
}
void restore_sprite(BattleScene&, UnitScene& self) {
  // Growth hides its text while this still plays, as nothing waits for the tween.
  rt::create_tween(&self)->tween_scale(self.sprite_2d(), {4, 4}, 0.3);
}

// ---------------------------------------------------------------- the table
struct Points {
  // The three figures mostly agree, but need not. Conqueror and Quiver Dance want 3 PP and pay 2;
  // God Slayer fires from 1 PP, asks for 5 and shows 1.
  int needs;  // fewer PP than this and the ability stays silent
  int pays;
  int cost;  // what the record shows
};
Points pp(int amount) {
  return {amount, amount, amount};
}

// One ability as data. Adding one takes a row here and an effect function that passes the same key
// to fire().
struct StatAbility {
  // Also the key under which announce_and_pay() finds the ability's display name, so it has to
  // match the passive moves' table as well.
  std::string key;
  Effect effect;
  Points points;
  Who who;
  // The colours that count: of the affected units, or for the owner alone of its neighbours.
  // Empty: every colour.
  std::vector<Colour> colours;
  // Asked once, after the units are gathered and before anything is shown or paid. It is not asked
  // again during the script, even if the state changes meanwhile.
  Condition condition;
  // Played from first to last; the order of the steps is the timing of the ability.
  Script script;
  std::string desc;
};

// Shared by the flash and the change, so that the two cannot disagree.
const Change kOvergrowth = add(Stat::power, 30);

Script overgrowth_script() {
  // The flash leads by 0.2 s; the text and the gain follow together. Overgrowth, Blaze and Torrent
  // all use this script.
  return {announce(), flash_of(kOvergrowth), wait(0.2), text("Attack Up"), change(kOvergrowth),
          wait(0.6),  step(Do::hide),        wait(0.3)};
}
// Attack and defence together: the text with the attack flash, then the change.
Script attack_and_defence(Script before, double attack, double defence) {
  // `before` has to bring the announcement, since none is added here. The defence is a fraction:
  // 0.1 stands for 10%. Both gains wait until the text has been shown for 0.8 s and hidden.
  Script script = std::move(before);
  script.insert(script.end(), {text("ATK, DEF Up!"), flash("mod_atk"), wait(0.8), step(Do::hide),
                               change(add(Stat::power, attack)),
                               change(add(Stat::defense, defence)), wait(0.65)});
  return script;
}
Script ancient_power_script() {
  // The name is left standing because the stat text follows at once in its place.
  return attack_and_defence({announce(Do::announce_kept)}, 10, 0.1);
}
Script sunny_day_script() {
  // The owner's animation has to reach its hit frame before the texts appear. hide_side clears the
  // owner's whole side, the units without a text included.
  return group_form({hit_frame("ot_skill")}, "Attack Up", add(Stat::power, 10),
                    {wait(0.7), step(Do::hide_side), wait(0.5)});
}
Script target_speed_drop(double amount, Script before) {
  // `amount` is given negative. For Soak the script runs 0.3 s after the payment before the drop,
  // 0.4 s until the text is hidden and the order sorted, then 0.3 s more: 1 s in all.
  return group_form(std::move(before), "Speed Down", add(Stat::speed, amount),
                    {wait(0.4), step(Do::hide), step(Do::resort), wait(0.3)});
}
Script enemy_speed_drop(double amount) {
  // Unlike target_speed_drop(), the order is sorted straight after the change, while the text
  // still stands.
  return group_form({}, "Speed Down", add(Stat::speed, amount),
                    {step(Do::resort), wait(0.65), step(Do::hide), wait(0.3)});
}
Script side_speed_rise() {
  return group_form({}, "Speed Up", add(Stat::speed, 10),
                    {step(Do::resort), wait(0.65), step(Do::hide), wait(0.3)});
}
Script weather_boost() {
  return group_form({}, "Attack Up", add(Stat::power, 15),
                    {wait(0.65), step(Do::hide_side), wait(0.3)});
}
Script attack_drop(Script before, Script after) {
  // The loss is fixed at 10 attack; the callers differ in what comes before it and in how they
  // close, and `after` has to hide the text.
  return group_form(std::move(before), "Attack Down", add(Stat::power, -10), std::move(after));
}

// Built on the first call and kept for good. run() holds pointers to rows and references to steps
// across its waits, so the table must not be changed or rebuilt afterwards.
const std::vector<StatAbility>& stat_abilities() {
  using S = Stat;
  // Reading a row: key, function, PP, units, colours, condition, script, description. The
  // description is only shown; when a number in a script changes, its text has to be changed by
  // hand. Likewise the moment it names, such as "Battle start", is not enforced here: a row fires
  // whenever its function is called.
  static const std::vector<StatAbility> table = {
      // The owner alone, no stat text.
      {"focus_energy",
       focus_energy,
       pp(1),
       Who::user,
       {},
       always,
       self_form(add(S::power, 10)),
       "On turn start: User gains 10 ATTACK."},
      {"nasty_plot",
       nasty_plot,
       pp(3),
       Who::user,
       {},
       always,
       self_form(add(S::power, 25)),
       "On turn start: User gains 25 ATTACK."},
      {"swords_dance",
       swords_dance,
       pp(3),
       Who::user,
       {},
       always,
       self_form(add(S::power, 25)),
       "On turn start: User gains 25 ATTACK."},
      {"concentrate",
       concentrate,
       pp(2),
       Who::user,
       {},
       always,
       self_form(add(S::temp_power, 15)),
       "On turn start: User gains 15 ATTACK for this turn."},
      {"iron_fist",
       iron_fist,
       pp(2),
       Who::user,
       {},
       always,
       self_form(add(S::power, 15)),
       "Battle start: User gains 15 ATTACK."},
      {"light_ball",
       light_ball,
       pp(3),
       Who::user,
       {},
       always,
       self_form(times(S::power, 2)),
       "Battle start: User's ATTACK is doubled."},
      {"huge_power",
       huge_power,
       pp(3),
       Who::user,
       {},
       always,
       self_form(times(S::power, 2)),
       "Battle start: User's ATTACK is doubled."},
      {"solar_power",
       solar_power,
       pp(2),
       Who::user,
       {Colour::green, Colour::red},
       has_neighbours,
       self_form(per_neighbour(S::power, 10)),
       "On turn start: User gains 10 ATTACK for each adjacent GREEN or RED ally."},
      {"pride",
       pride,
       pp(1),
       Who::user,
       {},
       some_target_of_rarity<3>,
       self_form(add(S::temp_power, 20)),
       "Before attacking: User gains 20 ATTACK against targets of rarity 3 or more."},
      {"god_slayer",
       god_slayer,
       {1, 5, 1},
       Who::user,
       {},
       some_target_of_rarity<4>,
       self_form(add(S::temp_power, 200)),
       "Before attacking: User gains 200 ATTACK against targets of rarity 4 or more."},
      {"speed_boost",
       speed_boost,
       pp(2),
       Who::user,
       {},
       always,
       self_form(add(S::speed, 15)),
       "On turn start: User gains 15 SPEED."},
      {"agility",
       agility,
       pp(3),
       Who::user,
       {},
       always,
       self_form(add(S::speed, 30), 0.65, true),
       "Battle start: User gains 30 SPEED."},
      {"swift_swim",
       swift_swim,
       pp(2),
       Who::user,
       {Colour::blue},
       has_neighbours,
       self_form(per_neighbour(S::speed, 15)),
       "Battle start: User gains 15 SPEED for each adjacent BLUE ally."},
      {"chlorophyll",
       chlorophyll,
       pp(2),
       Who::user,
       {Colour::green, Colour::red},
       has_neighbours,
       self_form(per_neighbour(S::speed, 15)),
       "Battle start: User gains 15 SPEED for each adjacent GREEN or RED ally."},
      {"rock_head",
       rock_head,
       pp(2),
       Who::user,
       {},
       always,
       self_form(add(S::defense, 0.15)),
       "Battle start: User gains 15% DEFENSE."},
      {"shell_armor",
       shell_armor,
       pp(2),
       Who::user,
       {},
       always,
       self_form(add(S::defense, 0.15)),
       "Battle start: User gains 15% DEFENSE."},
      {"amnesia",
       amnesia,
       pp(2),
       Who::user,
       {},
       always,
       self_form(add(S::defense, 0.15), 0.3),
       "Battle start: User gains 15% DEFENSE."},
      {"acid_armor",
       acid_armor,
       pp(2),
       Who::user,
       {},
       always,
       self_form(add(S::defense, 0.2), 0.3),
       "Battle start: User gains 20% DEFENSE."},
      {"iron_defense",
       iron_defense,
       pp(3),
       Who::user,
       {},
       always,
       self_form(add(S::defense, 0.2)),
       "Battle start: User gains 20% DEFENSE."},
      {"cotton_guard",
       cotton_guard,
       pp(3),
       Who::user,
       {},
       always,
       self_form(add(S::defense, 0.3)),
       "On turn start: User gains 30% DEFENSE."},
      {"psychic_guard",
       psychic_guard,
       pp(2),
       Who::user,
       {},
       attacker_of_rarity_3,
       self_form(add(S::temp_defense, 0.5)),
       "Before being attacked by a unit of rarity 3 or more: User gains 50% DEFENSE."},
      {"multiscale",
       multiscale,
       pp(3),
       Who::user,
       {},
       full_health,
       self_form(add(S::temp_defense, 0.5)),
       "Before being attacked at full HP: User gains 50% DEFENSE."},

      // The owner alone, with a stat text.
      {"charge",
       charge,
       pp(2),
       Who::user,
       {Colour::yellow},
       has_neighbours,
       {announce(), hit_frame("mt_sneeze"), change(per_neighbour(S::power, 15)), flash("mod_atk"),
        text("Attack Up"), wait(0.7), step(Do::hide), wait(0.4)},
       "On turn start: User gains 15 ATTACK for each adjacent YELLOW ally."},
      {"growth",
       growth,
       pp(2),
       Who::user,
       {},
       always,
       {announce(), act(swell_sprite), wait(0.3), flash("mod_atk"), wait(0.2), text("Attack Up"),
        change(add(S::power, 15)), wait(0.7), act(restore_sprite), step(Do::hide)},
       "On turn start: User gains 15 ATTACK."},
      {"overgrowth",
       overgrowth,
       pp(3),
       Who::user,
       {},
       at_most_30_percent,
       overgrowth_script(),
       "On turn start at 30% HP or less: User gains 30 ATTACK."},
      {"blaze",
       blaze,
       pp(3),
       Who::user,
       {},
       at_most_30_percent,
       overgrowth_script(),
       "On turn start at 30% HP or less: User gains 30 ATTACK."},
      {"torrent",
       torrent,
       pp(3),
       Who::user,
       {},
       at_most_30_percent,
       overgrowth_script(),
       "On turn start at 30% HP or less: User gains 30 ATTACK."},
      {"anger_point",
       anger_point,
       pp(2),
       Who::user,
       {},
       at_most_a_third,
       {announce(), play("ot_angry"), wait(0.3), text("Attack Up"), change(add(S::power, 80)),
        flash("mod_atk"), wait(0.7), step(Do::hide), wait(0.3)},
       "On turn start at a third of its HP or less: User gains 80 ATTACK."},
      {"conqueror",
       conqueror,
       {3, 2, 2},
       Who::user,
       {},
       own_turn,
       {wait(0.4), announce(), wait(0.2), text("Attack Up"), change(add(S::power, 20)),
        flash("mod_atk"), wait(1), step(Do::hide), wait(0.3)},
       "When user defeats an enemy: User gains 20 ATTACK."},
      {"guts",
       guts,
       pp(1),
       Who::user,
       {},
       burned,
       {announce(), change({S::temp_power, Op::add_own_power, 0}), flash("mod_atk"), wait(0.2),
        text("Attack Soars!"), wait(0.2), step(Do::hide_later), wait(0.7)},
       "On turn start while burned: User's ATTACK is doubled for this turn."},
      {"dragon_dance",
       dragon_dance,
       pp(3),
       Who::user,
       {},
       always,
       {announce(Do::announce_kept), wait(0.2), text("ATK, SPD Up!"), flash("mod_atk"), wait(0.8),
        step(Do::hide), change(add(S::power, 10)), change(add(S::speed, 10)), step(Do::resort),
        wait(0.65)},
       "On turn start: User gains 10 ATTACK and 10 SPEED."},
      {"quiver_dance",
       quiver_dance,
       {3, 2, 2},
       Who::user,
       {},
       always,
       {announce(Do::announce_delayed), hit_frame("ot_sing"), flash("mod_atk"),
        change(add(S::power, 10)), change(add(S::speed, 10)), step(Do::resort), wait(0.65)},
       "On turn start: User gains 10 ATTACK and 10 SPEED."},
      {"bulk_up",
       bulk_up,
       pp(3),
       Who::user,
       {},
       always,
       {announce(), flash("mod_def"), wait(0.2), text("DEF Up!"), wait(0.8), step(Do::hide),
        change(add(S::defense, 0.2)), wait(0.65)},
       "Battle start: User gains 20% DEFENSE."},
      {"ancient_power",
       ancient_power,
       pp(3),
       Who::user,
       {},
       always,
       ancient_power_script(),
       "On turn start: User gains 10 ATTACK and 10% DEFENSE."},
      {"cosmic_power",
       cosmic_power,
       pp(3),
       Who::user,
       {},
       always,
       ancient_power_script(),
       "On turn start: User gains 10 ATTACK and 10% DEFENSE."},
      {"coil",
       coil,
       pp(3),
       Who::user,
       {},
       always,
       attack_and_defence({announce(), wait(0.4)}, 10, 0.1),
       "On turn start: User gains 10 ATTACK and 10% DEFENSE."},
      {"calm_mind",
       calm_mind,
       pp(2),
       Who::user,
       {},
       always,
       attack_and_defence({announce(), flash("mod_atk"), wait(0.2)}, 15, 0.15),
       "On round end: User gains 15 ATTACK and 15% DEFENSE."},
      {"solid_rock",
       solid_rock,
       pp(2),
       Who::user,
       {},
       attacker_colour_strong,
       {announce(), wait(0.2), text("Defense Up"), change(add(S::temp_defense, 0.25)),
        flash("mod_def"), wait(0.65), step(Do::hide)},
       "Before being hit by a strong colour: User gains 25% DEFENSE."},

      // Steps of their own.
      {"hyper_cutter",
       hyper_cutter,
       pp(2),
       Who::user,
       {},
       power_lowered,
       {change({S::power, Op::restore_original, 0}), announce(), flash("mod_atk"), wait(0.6)},
       "On turn start: User's lowered ATTACK is restored."},
      {"reckless",
       reckless,
       pp(2),
       Who::user,
       {},
       always,
       {announce(), change(add(S::power, 20)), flash("mod_atk"), wait(0.25), text("Attack Up"),
        act(file_recoil), wait(0.65), step(Do::hide), wait(0.3)},
       "Battle start: User gains 20 ATTACK, but loses 15% MAX HP after each attack."},
      {"belly_drum",
       belly_drum,
       pp(2),
       Who::user,
       {},
       belly_drum_ready,
       {announce(), change(times(S::power, 2)), play("ot_skill"), act(mark_belly_drum), wait(0.55),
        act(lose_half_health), wait(0.7), text("Attack Soars"), flash("mod_atk"), wait(0.8),
        step(Do::hide)},
       "Battle start: User loses half its MAX HP to double its ATTACK."},
      {"shell_smash",
       shell_smash,
       pp(2),
       Who::user,
       {},
       always,
       {announce(), text("Health Down"), flash("mod_def", true), act(redraw_dividers),
        step(Do::wait_flash), wait(0.45), text("Attack Up"), flash("mod_atk"),
        change(add(S::power, 30)), act(shell_smash_health), wait(0.6), step(Do::hide)},
       "Battle start: User gains 30 ATTACK and loses 60 MAX HP."},
      {"power_trick",
       power_trick,
       pp(3),
       Who::user,
       {},
       always,
       {announce(), wait(0.2), text("Health Plummets"), flash("mod_def", true),
        act(power_trick_health), change(add(S::power, 70)), wait(1), step(Do::hide), wait(0.2),
        text("Attack Soars"), flash("mod_atk"), wait(1), step(Do::hide)},
       "Battle start: User's MAX HP becomes 20 and it gains 70 ATTACK."},
      {"defeatist",
       defeatist,
       pp(1),
       Who::user,
       {},
       at_most_half,
       {act(drop_defeatist), announce(), change(times(S::power, 0.25)), flash("mod_atk", true),
        wait(0.2), text("Attack Down"), wait(0.2), step(Do::await_hide_later), wait(0.3)},
       "On turn start at half HP or less: User's ATTACK falls to a quarter, once."},
      {"attract",
       attract,
       pp(3),
       Who::attacker,
       {},
       some_affected,
       {announce(), hit_frame("ot_attract"), flash("mod_atk", true), text("Attack Down"),
        change(add(S::temp_power, -20)), wait(0.8), step(Do::hide)},
       "Before being attacked: Attacker loses 20 ATTACK for this attack."},

      // Several units.
      {"smokescreen",
       smokescreen,
       pp(2),
       Who::enemies,
       {},
       always,
       enemy_speed_drop(-10),
       "Battle start: All enemies lose 10 SPEED."},
      {"spider_web",
       spider_web,
       pp(3),
       Who::enemies,
       {},
       always,
       enemy_speed_drop(-15),
       "Battle start: All enemies lose 15 SPEED."},
      {"tailwind",
       tailwind,
       pp(3),
       Who::own_side,
       {},
       always,
       side_speed_rise(),
       "Battle start: All allies gain 10 SPEED."},
      {"illuminate",
       illuminate,
       pp(3),
       Who::own_side,
       {},
       always,
       side_speed_rise(),
       "Battle start: All allies gain 10 SPEED."},
      {"feather_dance",
       feather_dance,
       pp(3),
       Who::enemies,
       {},
       always,
       attack_drop({}, {wait(0.65), step(Do::hide), wait(0.3)}),
       "Battle start: All enemies lose 10 ATTACK."},
      {"drizzle",
       drizzle,
       pp(4),
       Who::own_side,
       {Colour::blue},
       always,
       weather_boost(),
       "Battle start: All BLUE allies gain 15 ATTACK."},
      {"drought",
       drought,
       pp(4),
       Who::own_side,
       {Colour::red},
       always,
       weather_boost(),
       "Battle start: All RED allies gain 15 ATTACK."},
      {"sunny_day",
       sunny_day,
       pp(3),
       Who::neighbourhood,
       {Colour::red, Colour::green},
       some_affected,
       sunny_day_script(),
       "On turn start: User and adjacent RED or GREEN allies gain 10 ATTACK."},
      {"rain_dance",
       rain_dance,
       pp(3),
       Who::neighbourhood,
       {Colour::blue, Colour::yellow},
       some_affected,
       sunny_day_script(),
       "On turn start: User and adjacent BLUE or YELLOW allies gain 10 ATTACK."},
      {"intimidate",
       intimidate,
       pp(3),
       Who::opposing_team,
       {},
       always,
       group_form({play("ot_charge"), wait(0.4)}, "Attack Down", {S::power, Op::tenth_off, 0},
                  {wait(0.8), step(Do::hide)}),
       "On turn start: All enemies lose 10% ATTACK."},
      {"soak",
       soak,
       pp(2),
       Who::targets,
       {},
       targets_alive,
       target_speed_drop(-20, {wait(0.3)}),
       "After attacking: Targets lose 20 SPEED."},
      {"thunder_wave",
       thunder_wave,
       pp(2),
       Who::targets,
       {},
       targets_alive,
       target_speed_drop(-30, {}),
       "After attacking: Targets lose 30 SPEED."},
      {"cotton_spore",
       cotton_spore,
       pp(3),
       Who::targets,
       {},
       targets_alive,
       target_speed_drop(-40, {}),
       "After attacking: Targets lose 40 SPEED."},
      {"sand_attack",
       sand_attack,
       pp(2),
       Who::targets,
       {},
       targets_alive,
       attack_drop({hit_frame("mt_sneeze")},
                   {wait(0.6), step(Do::hide), step(Do::resort), wait(0.3)}),
       "After attacking: Targets lose 10 ATTACK."},
      {"bark",
       bark,
       pp(2),
       Who::targets,
       {},
       targets_alive,
       attack_drop({}, {wait(0.65), step(Do::hide), wait(0.3)}),
       "After attacking: Targets lose 10 ATTACK."},
      {"tickle",
       tickle,
       pp(2),
       Who::targets,
       {},
       targets_alive,
       group_form({step(Do::hide_later)}, "Defense Down", add(S::defense, -0.15), {wait(0.8)}),
       "Before attacking: Targets lose 15% DEFENSE."},
      {"screech",
       screech,
       pp(3),
       Who::targets,
       {},
       targets_alive,
       group_form({hit_frame("mt_shudder")}, "Defense Down", add(S::defense, -0.25),
                  {wait(0.65), step(Do::hide)}),
       "Before attacking: Targets lose 25% DEFENSE."},
  };
  return table;
}

// Returns a reference into the static table, so callers may keep its address. The search is
// linear.
const StatAbility& row_of(std::string_view key) {
  for (const StatAbility& row : stat_abilities()) {
    if (row.key == key) return row;
  }
  // A key missing from the table is a programming mistake: the effect functions pass literals, and
  // a misspelt one shows up when its ability first fires.
  throw std::out_of_range("no stat ability " + std::string(key));
}

// The recoil Reckless files: no PP, no condition, no name of its own.
const StatAbility& recoil_row() {
  // Kept apart from the table so that it is not exported as an ability. With no announce step, its
  // key is never looked up for a name, and since run() is entered directly, the PP figures and the
  // condition are not read either.
  static const StatAbility row = {
      "reckless_recoil",
      reckless_recoil,
      pp(0),
      Who::user,
      {},
      always,
      {wait(0.25), text("Reckless"), wait(0.3), act(lose_recoil), wait(0.65), step(Do::hide)},
      ""};
  return row;
}

// ---------------------------------------------------------------- firing
bool counts(const StatAbility& row, const UnitScene& unit) {
  // An empty list accepts any colour; otherwise one match is enough.
  return row.colours.empty() ||
         std::find(row.colours.begin(), row.colours.end(), unit.color) != row.colours.end();
}

// Keeps the order of the turn list. Units that are not in that list are left out, unlike with
// Who::opposing_team.
UnitNodes in_play_of_team(BattleScene& battle, int team, const StatAbility& row) {
  UnitNodes found;
  for (const UnitRef& unit : battle.units_in_play) {
    if (unit && unit->team == team && counts(row, *unit)) found.push_back(unit);
  }
  return found;
}

// Fills in what the conditions and the steps need. Colours are tested for the owner's neighbours,
// both sides of the turn list and the neighbourhood, but not for the opposing team, the targets or
// the attacker.
Firing gather(BattleScene& battle, UnitScene& self, const StatAbility& row) {
  Firing firing{&self, {}, 0};
  const TeamSlots& own = battle.own_team(self);
  const std::vector<int> near = get_adjacent_allies(self);
  // Compares slot numbers; the list captured by reference lives as long as this call, and the
  // lambda is not used beyond it.
  const auto next_to_self = [&near](const UnitScene& unit) {
    return std::find(near.begin(), near.end(), unit.team_slot()) != near.end();
  };
  switch (row.who) {
    case Who::user:
      firing.affected = {&self};
      // Without colours there is nothing to count, and the neighbours stay at 0.
      if (row.colours.empty()) break;
      for (const UnitRef& unit : own) {
        // The owner never counts as its own neighbour. For Chlorophyll with a green unit on one
        // side and a blue one on the other the count is 1, so it gains 15 speed.
        if (unit && unit != firing.self && next_to_self(*unit) && counts(row, *unit))
          ++firing.neighbours;
      }
      break;
    case Who::enemies:
      // The sides are numbered 1 and 2.
      firing.affected = in_play_of_team(battle, self.team == 2 ? 1 : 2, row);
      break;
    case Who::own_side:
      firing.affected = in_play_of_team(battle, self.team, row);
      break;
    case Who::neighbourhood:
      for (const UnitRef& unit : own) {
        // Here the owner is tested for its colour just as its neighbours are.
        if (unit && (unit == firing.self || next_to_self(*unit)) && counts(row, *unit))
          firing.affected.push_back(unit);
      }
      break;
    case Who::opposing_team:
      for (const UnitRef& unit : battle.target_team(self)) {
        if (unit) firing.affected.push_back(unit);
      }
      break;
    case Who::targets:
      // The list is copied now; if the battle picks new targets while the script waits, the later
      // steps still act on these.
      for (const UnitRef& unit : *battle.current_target_unit()) {
        if (unit) firing.affected.push_back(unit);
      }
      break;
    case Who::attacker:
      // Without an acting unit the list stays empty, which Attract's condition then turns down.
      if (UnitScene* attacker = get_acting_unit(battle)) firing.affected = {attacker};
      break;
  }
  return firing;
}

// The name over the owner while it pays; the name's hiding as the step asks.
rt::Task<> announce_and_pay(UnitRef self, const StatAbility* row, Do how) {
  // Taken by reference object and not by UnitScene&, because this waits and the unit may be gone
  // afterwards.
  BattleScene* battle = battle_of(self);
  if (!battle) co_return;
  show_name(*self, Game::of(*self).moves.passive.at(row->key).name);
  // The script goes on only after the payment has finished.
  co_await battle->spend_point(self, PointKind::pp, row->points.pays);
  // Asked anew after the wait; the pointer from before must not be trusted to still hold.
  battle = battle_of(self);
  if (!battle) co_return;
  // announce_kept matches neither line, so its name stays up for a stat text to replace.
  if (how == Do::announce) hide_name(*self);
  // Started on the battle and not awaited, so that the script goes on while the name still stands.
  if (how == Do::announce_delayed) rt::start(battle, delayed_hide_action_name({self}));
}

// Everything a step does at once, on the affected units.
void do_now(BattleScene& battle, const Firing& firing, const Step& step) {
  // run() has looked up the owner's battle directly before this call, with no wait in between, so
  // the owner can be used here.
  UnitScene& self = *firing.self;
  for (const UnitRef& unit : firing.affected) {
    // A unit that has left since the gathering is passed over; the others still get the step.
    if (!unit) continue;
    if (step.what == Do::text) show_name(*unit, step.name);
    if (step.what == Do::flash) unit->flash(step.name, step.backwards);
    if (step.what == Do::change) apply(*unit, step.change, firing.neighbours);
    if (step.what == Do::hide) hide_name(*unit);
  }
  switch (step.what) {
    case Do::play:
      self.play(step.name);
      break;
    case Do::hide_side:
      // Reads the side as it stands now, not the list gathered at the start.
      for (const UnitRef& unit : battle.own_team(self)) {
        if (unit) hide_name(*unit);
      }
      break;
    case Do::hide_later:
      rt::start(&battle, delayed_hide_action_name(firing.affected));
      break;
    case Do::resort:
      battle.sort_by_speed();
      break;
    case Do::act:
      // Acts get the owner, even in a row whose changes fall on other units.
      step.act(battle, self);
      break;
    // The steps done unit by unit were finished in the loop above.
    default:
      break;
  }
}

// The firing is taken by value so that it lives in the coroutine through all its waits. The row is
// held by pointer, which works because rows are static.
rt::Task<> run(Firing firing, const StatAbility* row) {
  const UnitRef self = firing.self;
  for (std::size_t i = 0; i < row->script.size(); ++i) {
    const Step& step = row->script[i];
    // Checked before each step, as the one before may have waited. If the owner or its battle is
    // gone, the script ends here and the remaining steps, hides included, are dropped.
    BattleScene* battle = battle_of(self);
    if (!battle) co_return;
    if (step.what == Do::announce || step.what == Do::announce_kept ||
        step.what == Do::announce_delayed) {
      co_await announce_and_pay(self, row, step.what);
    } else if (step.what == Do::wait) {
      co_await rt::wait(step.seconds);
    } else if (step.what == Do::hit_frame) {
      // A missing hit frame only cuts the pause short.
      [[maybe_unused]] const bool hit = co_await anm_atk(self, step.name);
    } else if (step.what == Do::await_hide_later) {
      // Unlike hide_later, the script stands still until the texts are hidden.
      co_await delayed_hide_action_name(firing.affected);
    } else if (step.what == Do::wait_flash) {
      // Bounded by a timeout, so a flash that never ends cannot hold up the script; either way it
      // goes on.
      [[maybe_unused]] const bool ended =
          co_await rt::wait_for_animation(self->blink(), UnitScene::animation_timeout);
    } else {
      do_now(*battle, firing, step);
    }
  }
}

// Tests the PP, then the condition, and only then shows, pays and changes anything.
rt::Task<> fire(UnitRef self, const StatAbility* row) {
  BattleScene* battle = battle_of(self);
  // The PP come first, so an owner short of them costs no gathering and shows nothing.
  if (!battle || self->pp < row->points.needs) co_return;
  // Before the condition, since several conditions read the affected units or the neighbour count.
  Firing firing = gather(*battle, *self, *row);
  if (!row->condition(*battle, firing)) co_return;
  // The firing is moved into run(), which owns it from here on.
  co_await run(std::move(firing), row);
}

rt::Task<> fire(UnitScene& unit, std::string_view key) {
  // Not a coroutine itself: the row is looked up during the call, so an unknown key throws here
  // and not inside a task.
  return fire(&unit, &row_of(key));
}

}  // namespace

rt::Task<> reckless_recoil(UnitScene& unit) {
  // The unit is listed as affected too; otherwise the "Reckless" text and its hiding would reach
  // nobody.
  return run({&unit, {&unit}, 0}, &recoil_row());
}

rt::Task<> focus_energy(UnitScene& unit) {
  return fire(unit, "focus_energy");
}
rt::Task<> nasty_plot(UnitScene& unit) {
  return fire(unit, "nasty_plot");
}
rt::Task<> swords_dance(UnitScene& unit) {
  return fire(unit, "swords_dance");
}
// Raises temp_power and leaves the lasting power alone, unlike Focus Energy.
rt::Task<> concentrate(UnitScene& unit) {
  return fire(unit, "concentrate");
}
rt::Task<> iron_fist(UnitScene& unit) {
  return fire(unit, "iron_fist");
}
rt::Task<> light_ball(UnitScene& unit) {
  return fire(unit, "light_ball");
}
// Multiplies the power as it stands when it fires, earlier gains included: 40 becomes 80, and 50
// becomes 100.
rt::Task<> huge_power(UnitScene& unit) {
  return fire(unit, "huge_power");
}
rt::Task<> solar_power(UnitScene& unit) {
  return fire(unit, "solar_power");
}
rt::Task<> pride(UnitScene& unit) {
  return fire(unit, "pride");
}
rt::Task<> god_slayer(UnitScene& unit) {
  return fire(unit, "god_slayer");
}
rt::Task<> speed_boost(UnitScene& unit) {
  return fire(unit, "speed_boost");
}
// Followed by a re-sort, so the 30 speed count in the turn order at once.
rt::Task<> agility(UnitScene& unit) {
  return fire(unit, "agility");
}
rt::Task<> swift_swim(UnitScene& unit) {
  return fire(unit, "swift_swim");
}
rt::Task<> chlorophyll(UnitScene& unit) {
  return fire(unit, "chlorophyll");
}
rt::Task<> rock_head(UnitScene& unit) {
  return fire(unit, "rock_head");
}
rt::Task<> shell_armor(UnitScene& unit) {
  return fire(unit, "shell_armor");
}
rt::Task<> amnesia(UnitScene& unit) {
  return fire(unit, "amnesia");
}
rt::Task<> acid_armor(UnitScene& unit) {
  return fire(unit, "acid_armor");
}
rt::Task<> iron_defense(UnitScene& unit) {
  return fire(unit, "iron_defense");
}
rt::Task<> cotton_guard(UnitScene& unit) {
  return fire(unit, "cotton_guard");
}
rt::Task<> psychic_guard(UnitScene& unit) {
  return fire(unit, "psychic_guard");
}
rt::Task<> multiscale(UnitScene& unit) {
  return fire(unit, "multiscale");
}
rt::Task<> charge(UnitScene& unit) {
  return fire(unit, "charge");
}
rt::Task<> growth(UnitScene& unit) {
  return fire(unit, "growth");
}
// Nothing marks it as used: as long as the health stays at 30% or less and the PP last, each call
// adds another 30 attack.
rt::Task<> overgrowth(UnitScene& unit) {
  return fire(unit, "overgrowth");
}
rt::Task<> blaze(UnitScene& unit) {
  return fire(unit, "blaze");
}
rt::Task<> torrent(UnitScene& unit) {
  return fire(unit, "torrent");
}
rt::Task<> anger_point(UnitScene& unit) {
  return fire(unit, "anger_point");
}
rt::Task<> conqueror(UnitScene& unit) {
  return fire(unit, "conqueror");
}
rt::Task<> guts(UnitScene& unit) {
  return fire(unit, "guts");
}
// Both gains are made before the single re-sort, so the order already reflects the 10 speed.
rt::Task<> dragon_dance(UnitScene& unit) {
  return fire(unit, "dragon_dance");
}
rt::Task<> quiver_dance(UnitScene& unit) {
  return fire(unit, "quiver_dance");
}
rt::Task<> bulk_up(UnitScene& unit) {
  return fire(unit, "bulk_up");
}
rt::Task<> ancient_power(UnitScene& unit) {
  return fire(unit, "ancient_power");
}
rt::Task<> cosmic_power(UnitScene& unit) {
  return fire(unit, "cosmic_power");
}
rt::Task<> coil(UnitScene& unit) {
  return fire(unit, "coil");
}
// Flashes twice: once after the payment and again with the text 0.2 s later.
rt::Task<> calm_mind(UnitScene& unit) {
  return fire(unit, "calm_mind");
}
rt::Task<> solid_rock(UnitScene& unit) {
  return fire(unit, "solid_rock");
}
// Restores the power before the name is shown and the PP are paid, so the condition just tested
// still holds when the change is made.
rt::Task<> hyper_cutter(UnitScene& unit) {
  return fire(unit, "hyper_cutter");
}
rt::Task<> reckless(UnitScene& unit) {
  return fire(unit, "reckless");
}
// The attack is doubled and the mark set before the health is taken; the text and its flash come
// last, once the damage has had 0.7 s.
rt::Task<> belly_drum(UnitScene& unit) {
  return fire(unit, "belly_drum");
}
// The defence flash is waited for before the attack flash starts, so the two do not cut into each
// other.
rt::Task<> shell_smash(UnitScene& unit) {
  return fire(unit, "shell_smash");
}
rt::Task<> power_trick(UnitScene& unit) {
  return fire(unit, "power_trick");
}
// Unregisters itself before paying, so the wait for the payment cannot let it fire again. A power
// of 40 falls to 10.
rt::Task<> defeatist(UnitScene& unit) {
  return fire(unit, "defeatist");
}
// The owner pays, shows its name and plays the animation; the text, the flash and the loss of 20
// temp_power fall on the attacker.
rt::Task<> attract(UnitScene& unit) {
  return fire(unit, "attract");
}
rt::Task<> smokescreen(UnitScene& unit) {
  return fire(unit, "smokescreen");
}
rt::Task<> spider_web(UnitScene& unit) {
  return fire(unit, "spider_web");
}
// The owner is among the units that gain speed, provided it is in the turn list.
rt::Task<> tailwind(UnitScene& unit) {
  return fire(unit, "tailwind");
}
rt::Task<> illuminate(UnitScene& unit) {
  return fire(unit, "illuminate");
}
rt::Task<> feather_dance(UnitScene& unit) {
  return fire(unit, "feather_dance");
}
rt::Task<> drizzle(UnitScene& unit) {
  return fire(unit, "drizzle");
}
rt::Task<> drought(UnitScene& unit) {
  return fire(unit, "drought");
}
rt::Task<> sunny_day(UnitScene& unit) {
  return fire(unit, "sunny_day");
}
rt::Task<> rain_dance(UnitScene& unit) {
  return fire(unit, "rain_dance");
}
// Each enemy loses a tenth of its own power, so strong units lose more than weak ones.
rt::Task<> intimidate(UnitScene& unit) {
  return fire(unit, "intimidate");
}
rt::Task<> soak(UnitScene& unit) {
  return fire(unit, "soak");
}
rt::Task<> thunder_wave(UnitScene& unit) {
  return fire(unit, "thunder_wave");
}
rt::Task<> cotton_spore(UnitScene& unit) {
  return fire(unit, "cotton_spore");
}
rt::Task<> sand_attack(UnitScene& unit) {
  return fire(unit, "sand_attack");
}
rt::Task<> bark(UnitScene& unit) {
  return fire(unit, "bark");
}
// The 0.7 s until the text is hidden start just before it is shown, and the closing wait of 0.8 s
// outlasts them; the script therefore needs no hide step.
rt::Task<> tickle(UnitScene& unit) {
  return fire(unit, "tickle");
}
rt::Task<> screech(UnitScene& unit) {
  return fire(unit, "screech");
}

// Keeps the table's order. The cost handed on is the displayed one, which for God Slayer (1)
// differs from what it pays (5).
AbilityRows stat_ability_rows() {
  AbilityRows rows;
  for (const StatAbility& row : stat_abilities())
    rows.push_back({row.key, row.effect, row.points.cost, row.desc});
  return rows;
}

}  // namespace game::abilities
