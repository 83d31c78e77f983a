/*
 * Takes AP or PP from enemies and gives AP to allies, with the owner paying PP for it. The drains
 * on the action's first target are constant TargetDrain forms run by drain_first_target; the
 * drains on a whole side share drain_other_side, the gifts share give_ap, and stench stands alone.
 * Conditions are tested before the name is shown and the cost is paid. After a wait, refs are
 * tested and the battle is looked up again before use. The table at the end ties keys to
 * functions, costs and texts.
 */
#include "game/moves/abilities/point_abilities.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/battle/battle_scene.h"
#include "game/battle/point_unit.h"
#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "game/moves/move_catalogue.h"
#include "game/moves/toolkit.h"
#include "runtime/core/wait.h"
#include "runtime/render/color_rect.h"

namespace game::abilities {
namespace {

// Any kind other than ap is read as PP.
int points_of(const UnitScene& unit, PointKind kind) {
  return kind == PointKind::ap ? unit.ap : unit.pp;
}

const char* down_text(PointKind kind) {
  return kind == PointKind::ap ? "AP Down" : "PP Down";
}

// The text over a drained unit, the spend started beside (a unit without a point of that kind
// loses nothing) and, unless told otherwise, the backwards defence flash.
void drain_one(BattleScene& battle, UnitScene& unit, PointKind kind, bool flash) {
  // Leaves the text up; hiding it after a pause is the caller's task.
  show_name(unit, down_text(kind));
  // Not awaited, so several units can be drained at the same moment and the caller sets the
  // timing.
  rt::start(&unit, battle.spend_point(&unit, kind, 1));
  if (flash) unit.flash("mod_def", true);
}

// ------------------------------------------------------------------ first-target drains

struct TargetDrain {
  // Also the key into the passive catalogue, where name and cost are looked up, so it must match a
  // row of the table below.
  const char* key;
  PointKind kind;
  int needs;  // PP the owner must hold; what it pays is the record's cost
  // The first target must itself stand; otherwise some target alive and unprotected will do.
  bool first_must_stand = true;
  // The name stays up this long after paying, rather than going as soon as it is paid.
  double name_hold = 0;
  const char* animation = "";  // "" for none
  bool to_hit_frame = false;   // else the animation is only started
  // Seconds between the animation and the drain. It applies to both ways of playing, but not when
  // there is no animation.
  double after_animation = 0;
  bool takes_all = false;  // every point in one spend, awaited; else one point, not awaited
  // How long the text stays over the target before the names are hidden.
  double after_drain = 1.0;
  // Seconds to wait after the names are hidden; 0 ends the ability at once.
  double closing = 0.65;
};

// Relies on the defaults for the rest: after the payment come 0.4 seconds of animation, the drain,
// 1.0 second with the text up and 0.65 to close, 2.05 in all.
constexpr TargetDrain kHypnosis{.key = "hypnosis",
                                .kind = PointKind::ap,
                                .needs = 3,
                                .animation = "ot_charge",
                                .after_animation = 0.4};
constexpr TargetDrain kSing{.key = "sing",
                            .kind = PointKind::ap,
                            .needs = 3,
                            .animation = "ot_sing",
                            .to_hit_frame = true,
                            .after_drain = 0.8};
// Has no animation, so the drain follows the payment directly.
constexpr TargetDrain kLovelyKiss{.key = "lovely_kiss", .kind = PointKind::ap, .needs = 3};
constexpr TargetDrain kSleepPowder{.key = "sleep_powder",
                                   .kind = PointKind::ap,
                                   .needs = 3,
                                   .animation = "mt_sway",
                                   .to_hit_frame = true};
constexpr TargetDrain kSpore{.key = "spore",
                             .kind = PointKind::ap,
                             .needs = 2,
                             .animation = "mt_sway",
                             .to_hit_frame = true};
// Its looser target test lets it act when the first target is down but another can still be hit;
// the point is still taken from the first.
constexpr TargetDrain kDisable{.key = "disable",
                               .kind = PointKind::pp,
                               .needs = 2,
                               .first_must_stand = false,
                               .name_hold = 0.3,
                               .after_drain = 0.5,
                               .closing = 0.2};
constexpr TargetDrain kGlare{.key = "glare",
                             .kind = PointKind::pp,
                             .needs = 2,
                             .first_must_stand = false,
                             .animation = "ot_charge",
                             .after_animation = 0.3,
                             .after_drain = 0.5,
                             .closing = 0.2};
// Needs 2 PP but pays its record's 3, so at exactly 2 it leaves the owner at -1.
constexpr TargetDrain kTorment{.key = "torment",
                               .kind = PointKind::pp,
                               .needs = 2,
                               .first_must_stand = false,
                               .after_drain = 0.7,
                               .closing = 0};
// The spend is awaited, so the short 0.3 seconds begin once all the points are gone.
constexpr TargetDrain kCoreEnforcer{.key = "core_enforcer",
                                    .kind = PointKind::pp,
                                    .needs = 5,
                                    .name_hold = 0.3,
                                    .takes_all = true,
                                    .after_drain = 0.3,
                                    .closing = 0};

// Turns an empty list into a null ref, so callers need one test for both no target and a target
// that is gone.
UnitRef first_target(const BattleScene& battle) {
  const UnitNodes& targets = *battle.current_target_unit();
  return targets.empty() ? UnitRef() : targets.front();
}

bool may_drain(const BattleScene& battle, const UnitScene& owner, const TargetDrain& how) {
  const UnitRef first = first_target(battle);
  // A target with no point of the kind stops the ability before it pays: hypnosis on a unit with 0
  // AP costs nothing.
  if (!first || points_of(*first, how.kind) < 1 || owner.pp < how.needs) return false;
  return how.first_must_stand ? first->cur_hp >= 1 : check_if_targets_alive(battle);
}

// The ability's name over the owner while it pays its record's cost; the name goes `hold`
// seconds after the payment.
rt::Task<> announce(UnitRef self, std::string key, double hold) {
  // Without a hold the shared helper shows, pays and hides; the steps below exist to keep the name
  // up after the payment.
  if (hold <= 0) {
    co_await show_effect_name(self, key);
    co_return;
  }
  BattleScene* battle = battle_of(self);
  if (!battle) co_return;
  const AbilityRecord& ability = Game::of(*self).moves.passive.at(key);
  show_name(*self, ability.name);
  co_await battle->spend_point(self, PointKind::pp, ability.cost);
  if (!self) co_return;
  co_await rt::wait(hold);
  if (self) hide_name(*self);
}

// Takes the form by pointer, so the form must outlive the coroutine. The constants above do, as
// they exist for the whole run of the program.
rt::Task<> animate(UnitRef self, const TargetDrain* how) {
  if (!*how->animation) co_return;
  if (how->to_hit_frame) {
    co_await anm_atk(self, how->animation);
  } else {
    self->play(how->animation);
  }
  // The owner may have gone during the animation; the pause is then dropped and the caller's own
  // test ends the ability.
  if (self && how->after_animation > 0) co_await rt::wait(how->after_animation);
}

rt::Task<> drain_first_target(UnitRef self, const TargetDrain* how) {
  BattleScene* battle = battle_of(self);
  if (!battle || !may_drain(*battle, *self, *how)) co_return;
  co_await announce(self, how->key, how->name_hold);
  if (!self) co_return;
  co_await animate(self, how);
  battle = battle_of(self);
  if (!battle) co_return;
  // Read again rather than kept from the test, because the list or its first unit may have changed
  // while the owner paid and posed.
  const UnitRef first = first_target(*battle);
  if (!first) co_return;
  if (how->takes_all) {
    show_name(*first, down_text(how->kind));
    first->flash("mod_def", true);
    // The amount is read at this moment, not when the ability was allowed: a target now holding 4
    // PP loses 4 in one spend.
    co_await battle->spend_point(first, how->kind, points_of(*first, how->kind));
  } else {
    drain_one(*battle, *first, how->kind, true);
  }
  co_await rt::wait(how->after_drain);
  battle = battle_of(self);
  if (!battle) co_return;
  hide_target_names(*battle);
  if (how->closing > 0) co_await rt::wait(how->closing);
}

// ------------------------------------------------------------------ the other drains

// Every unit standing on the other side loses 1 AP, without the flash.
rt::Task<> drain_other_side(UnitRef self, std::string key) {
  // One threshold for both abilities that come through here, equal to the cost of 4 that each has
  // in the table.
  if (self->pp < 4) co_return;
  co_await show_effect_name(self, key);
  if (!self) co_return;
  self->play("ot_charge");
  co_await rt::wait(0.6);
  BattleScene* battle = battle_of(self);
  if (!battle) co_return;
  // Remembers who was given a text, so the hiding below reaches those units even if the side's
  // array has changed during the wait.
  UnitNodes drained;
  for (const UnitRef& enemy : battle->target_team(*self)) {
    if (!enemy) continue;
    drain_one(*battle, *enemy, PointKind::ap, false);
    drained.push_back(enemy);
  }
  co_await rt::wait(1.2);
  for (const UnitRef& enemy : drained)
    if (enemy) hide_name(*enemy);
}

// ------------------------------------------------------------------ gifts

struct Gift {
  const char* key;
  // PP the owner must hold; what it pays is the record's cost.
  int needs;
  bool owner_may_receive;  // the owner takes the AP when no adjacent ally is rare enough
};

constexpr Gift kPayDay{"pay_day", 3, true};
constexpr Gift kEnergyGift{"energy_gift", 2, true};
constexpr Gift kPresent{"present", 2, false};

// The adjacent ally of the highest rarity, the later slot winning among equals, if it is at
// least as rare as the owner; else the owner.
UnitScene* gift_receiver(BattleScene& battle, UnitScene& owner) {
  // The owner's rarity is the first bar, and each pick raises or keeps it. With the owner at 2 and
  // neighbours at 1, 3 and 3, the first is passed over, the second is picked and the third
  // replaces it.
  UnitScene* pick = &owner;
  const std::vector<int> near = get_adjacent_allies(owner);
  for (const UnitRef& ally : battle.own_team(owner)) {
    const bool adjacent =
        ally && std::find(near.begin(), near.end(), ally->team_slot()) != near.end();
    if (adjacent && ally->rarity >= pick->rarity) pick = ally.get();
  }
  return pick;
}

// Flashes the newest pip of the receiver's AP row twice and paints it lit again.
rt::Task<> blink_new_pip(UnitRef receiver) {
  BattleScene* battle = battle_of(receiver);
  if (!battle) co_return;
  const std::string colour = Game::of(*receiver).vesl_types.point_color(PointKind::ap);
  // A ref of its own, because the row can go away during a blink while the loop still needs it.
  const rt::Ref<rt::Node2D> pips(receiver->ap_box());
  // Counted once, so both blinks and the repaint below aim at the same pip even if the row grows
  // meanwhile.
  const int count = static_cast<int>(pips->child_count());
  for (int i = 0; i < 2; ++i) {
    co_await battle->blink_point(pips, count, colour);
    if (!pips) co_return;
  }
  // An empty row has no last pip, and count - 1 would turn into a huge index.
  if (count < 1) co_return;
  // The last child is taken as the newest pip: with three pips, index 2. A child of another type
  // is left as it is.
  if (auto* pip = dynamic_cast<PointUnit*>(pips->child(static_cast<std::size_t>(count - 1))))
    pip->point_color()->color = rt::Color::hex(colour.c_str());
}

rt::Task<> give_ap(UnitRef self, const Gift* how) {
  BattleScene* battle = battle_of(self);
  if (!battle) co_return;
  const UnitRef receiver(gift_receiver(*battle, *self));
  // A receiver equal to the owner means that no neighbour was rare enough; present then ends
  // without paying, while the other two gifts go on.
  if (self->pp < how->needs || (receiver == self && !how->owner_may_receive)) co_return;
  co_await show_effect_name(self, how->key);
  if (!self || !receiver) co_return;
  // Cleared now because the owner may itself be the receiver and show "AP Up" next.
  hide_name(*self);
  // The point is added before the pose, so it counts even if the owner goes away while posing.
  ++receiver->ap;
  battle = battle_of(self);
  if (!battle) co_return;
  // Has to come before blink_new_pip, which takes the last pip in the row for the one just added.
  battle->update_unit_ap(*receiver);
  co_await anm_atk(self, "ot_skill");
  // From here on just the receiver matters, so the owner is no longer tested.
  if (!receiver) co_return;
  receiver->flash("mod_atk");
  show_name(*receiver, "AP Up");
  // Shown for the blink and hidden again at the end, together with the text.
  receiver->ap_box()->show();
  co_await blink_new_pip(receiver);
  if (!receiver) co_return;
  co_await rt::wait(0.5);
  if (!receiver) co_return;
  receiver->ap_box()->hide();
  hide_name(*receiver);
}

}  // namespace

rt::Task<> hypnosis(UnitScene& unit) {
  return drain_first_target(&unit, &kHypnosis);
}
rt::Task<> sing(UnitScene& unit) {
  return drain_first_target(&unit, &kSing);
}
rt::Task<> lovely_kiss(UnitScene& unit) {
  return drain_first_target(&unit, &kLovelyKiss);
}
rt::Task<> sleep_powder(UnitScene& unit) {
  return drain_first_target(&unit, &kSleepPowder);
}
rt::Task<> spore(UnitScene& unit) {
  return drain_first_target(&unit, &kSpore);
}
rt::Task<> disable(UnitScene& unit) {
  return drain_first_target(&unit, &kDisable);
}
rt::Task<> glare(UnitScene& unit) {
  return drain_first_target(&unit, &kGlare);
}
rt::Task<> torment(UnitScene& unit) {
  return drain_first_target(&unit, &kTorment);
}
rt::Task<> core_enforcer(UnitScene& unit) {
  return drain_first_target(&unit, &kCoreEnforcer);
}

rt::Task<> stench(UnitScene& unit) {
  const UnitRef self(&unit);
  BattleScene* battle = battle_of(self);
  // Asks for 2 PP although its record costs 1, so an owner with a single PP keeps it.
  if (!battle || unit.pp < 2) co_return;
  // An attack always has an attacker; without one there is nobody to drain.
  const UnitRef attacker(get_acting_unit(*battle));
  if (!attacker) co_return;
  co_await show_effect_name(self, "stench");
  battle = battle_of(self);
  // Both can go away during the payment, and drain_one needs the battle as well as a living ref.
  if (!battle || !attacker) co_return;
  drain_one(*battle, *attacker, PointKind::pp, true);
  co_await rt::wait(0.7);
  if (attacker) hide_name(*attacker);
}

// Differs from dark_void just in the key, so the name is the visible difference; when each one
// fires is not decided here.
rt::Task<> pressure(UnitScene& unit) {
  return drain_other_side(&unit, "pressure");
}
rt::Task<> dark_void(UnitScene& unit) {
  return drain_other_side(&unit, "dark_void");
}

rt::Task<> pay_day(UnitScene& unit) {
  return give_ap(&unit, &kPayDay);
}
rt::Task<> energy_gift(UnitScene& unit) {
  return give_ap(&unit, &kEnergyGift);
}
rt::Task<> present(UnitScene& unit) {
  return give_ap(&unit, &kPresent);
}

// Rows give key, function, PP cost and text. The thresholds in the forms above are separate
// numbers, so a cost changed here leaves them as they are.
AbilityRows point_ability_rows() {
  const std::string takes_ap = "After attacking: Target loses 1 AP.";
  const std::string takes_pp = "After attacking: Target loses 1 PP.";
  return {
      {"hypnosis", hypnosis, 3, takes_ap},
      {"sing", sing, 3, takes_ap},
      {"lovely_kiss", lovely_kiss, 3, takes_ap},
      {"sleep_powder", sleep_powder, 3, takes_ap},
      {"spore", spore, 2, takes_ap},
      {"disable", disable, 2, takes_pp},
      {"glare", glare, 2, takes_pp},
      {"torment", torment, 3, takes_pp},
      {"core_enforcer", core_enforcer, 5, "After attacking: Target loses all its PP."},
      {"stench", stench, 1, "Before being attacked: Attacker loses 1 PP."},
      {"pressure", pressure, 4, "Battle start: All enemies lose 1 AP."},
      {"dark_void", dark_void, 4, "On turn start: All enemies lose 1 AP."},
      {"pay_day", pay_day, 3,
       "On turn end: The rarest adjacent ally, or else the user, gains 1 AP."},
      {"energy_gift", energy_gift, 2,
       "On turn end: The rarest adjacent ally, or else the user, gains 1 AP."},
      {"present", present, 2, "On turn end: The rarest adjacent ally gains 1 AP."},
  };
}

}  // namespace game::abilities
