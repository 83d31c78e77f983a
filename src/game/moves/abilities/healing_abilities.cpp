/*
 * Runs the healing, burn-giving, burn-curing and burn-immunity abilities as coroutines on a battle
 * unit, and ends with the table that ties their keys to functions, PP costs and texts. Most heals
 * are a constant form handed to one of three drivers: heal_self, heal_chosen or heal_nearby. A
 * driver tests PP and conditions, shows the name while the cost is paid, may play a pose, then
 * heals; the longer abilities spell out the same order themselves. Testing before paying means
 * that a failed condition costs nothing. Units and the battle can go away during a wait, so units
 * are held as UnitRef and tested again afterwards.
 */
#include "game/moves/abilities/healing_abilities.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "game/battle/battle_scene.h"
#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "game/moves/basic_effects.h"
#include "game/moves/move_catalogue.h"
#include "game/moves/side_effects.h"
#include "game/moves/toolkit.h"
#include "runtime/core/wait.h"

namespace game::abilities {
namespace {

// Rounds to the nearest whole HP, with halves going up: a tenth of 45 max HP is 4.5 and heals 5, a
// tenth of 44 heals 4.
int share_of(double share, double max_hp) {
  return static_cast<int>(std::lround(share * max_hp));
}

// Strict, so a unit at or above its max HP needs no heal. A unit at 0 HP still counts as below
// full; being alive is a separate test.
bool below_full(const UnitScene& unit) {
  return unit.cur_hp < unit.max_hp();
}

bool burned(const UnitScene& unit) {
  return unit.burn_amount > 0;
}

// Slots are counted from 1 here, as get_adjacent_allies and team_slot give them, not as indexes
// into a TeamSlots.
bool holds(const std::vector<int>& slots, int slot) {
  return std::find(slots.begin(), slots.end(), slot) != slots.end();
}

// The units of a side in slot order, empty slots left out.
UnitNodes units_of(const TeamSlots& side) {
  // The result is a list of its own, so it stays stable while the side's array changes. With the
  // gaps closed up, an index into it is no longer a slot; ask team_slot for that.
  UnitNodes units;
  for (const UnitRef& unit : side)
    if (unit) units.push_back(unit);
  return units;
}

// Gives a reference into the catalogue, not a copy. The key has to be listed there, as at() has no
// fallback for an unknown one.
const AbilityRecord& record_of(const UnitScene& unit, const std::string& key) {
  return Game::of(unit).moves.passive.at(key);
}

// Shows the record's name over the unit while paying its PP, as show_effect_name does, but
// keeps the name up `linger` seconds longer before it starts to hide.
rt::Task<> announce(UnitRef self, std::string key, double linger) {
  // Without a linger the shared helper does the whole job; the code below is needed just to put a
  // pause between payment and hiding.
  if (linger <= 0) {
    co_await show_effect_name(self, key);
    co_return;
  }
  BattleScene* battle = battle_of(self);
  if (!battle) co_return;
  const AbilityRecord& ability = record_of(*self, key);
  // The name goes up before the payment is awaited, so it is visible for the payment plus the
  // linger.
  show_name(*self, ability.name);
  co_await battle->spend_point(self, PointKind::pp, ability.cost);
  co_await rt::wait(linger);
  if (self) hide_name(*self);
}

// Names the ability while paying its PP, then plays the skill pose to its hit frame; false when
// the owner went away meanwhile.
rt::Task<bool> name_and_pose(UnitRef self, std::string key) {
  // The key is taken by value, so the coroutine frame owns its text across both waits.
  co_await show_effect_name(self, key);
  if (!self) co_return false;
  co_await anm_atk(self, "ot_skill");
  // The owner may also vanish during the pose, so its state is read once more here and handed to
  // the caller as the result.
  co_return static_cast<bool>(self);
}

// ---------------------------------------------------------------- self heals
using Condition = bool (*)(BattleScene& battle, const UnitScene& owner);

// An ability that heals its own owner: the owner needs and pays the named record's cost.
struct SelfHeal {
  const char* key;  // the record whose name shows and whose PP are needed and paid
  // Asked once, before anything is shown or paid; it is not asked again after the waits.
  Condition acts;
  double linger;          // the name stays up this much longer after the payment
  const char* animation;  // played to its hit frame before the heal; "" for none
  Effect heal;
  bool heal_awaited;  // else started and left running
  // Seconds to wait once the heal is done, or once it is started if it is not awaited; 0 skips the
  // wait.
  double wait_after;
};

// Takes the form by value, so the frame keeps its own copy while it runs. With recover, the name
// lingers 0.3 seconds after the payment, the skill pose plays, the heal is started and 0.8 seconds
// pass beside it.
rt::Task<> heal_self(UnitRef self, SelfHeal form) {
  BattleScene* battle = battle_of(self);
  // The battle test comes first because the rest of the line dereferences self: a missing battle
  // also stands for a missing owner. Holding exactly the cost is enough to act.
  if (!battle || self->pp < record_of(*self, form.key).cost || !form.acts(*battle, *self))
    co_return;
  co_await announce(self, form.key, form.linger);
  if (!self) co_return;
  // Looks at the first character of the name, so the pointer itself must never be null.
  if (*form.animation) {
    co_await anm_atk(self, form.animation);
    if (!self) co_return;
  }
  // Awaited, the heal ends before wait_after begins. Started, the two run side by side, and
  // wait_after alone decides how long the ability takes.
  if (form.heal_awaited) {
    co_await form.heal(*self);
  } else {
    rt::start(self.get(), form.heal(*self));
  }
  if (form.wait_after > 0) co_await rt::wait(form.wait_after);
}

bool wounded(BattleScene&, const UnitScene& owner) {
  return below_full(owner);
}

// A full owner is turned away before its neighbours are looked at. The neighbours come as slot
// numbers, so slot 4 is read at index 3, and an adjacent slot may be empty.
bool wounded_beside_blue(BattleScene& battle, const UnitScene& owner) {
  if (!below_full(owner)) return false;
  const TeamSlots& own = battle.own_team(owner);
  for (int slot : get_adjacent_allies(owner)) {
    const UnitRef& ally = own[static_cast<std::size_t>(slot - 1)];
    if (ally && ally->color == Colour::blue) return true;
  }
  return false;
}

// At 45 max HP, 22 HP acts and 23 does not. The lower bound keeps a felled owner from paying for a
// heal.
bool standing_at_half_or_less(BattleScene&, const UnitScene& owner) {
  return owner.cur_hp >= 1 && owner.cur_hp <= owner.max_hp() / 2;
}

// The limit itself counts: at 100 max HP, 70 HP acts and 71 does not.
bool alive_at_seventy_percent_or_less(BattleScene&, const UnitScene& owner) {
  return is_alive(owner) && owner.cur_hp <= 0.7 * owner.max_hp();
}

// The limit itself counts: at 50 max HP, 30 HP acts and 31 does not.
bool at_sixty_percent_or_less(BattleScene&, const UnitScene& owner) {
  return owner.cur_hp <= 0.6 * owner.max_hp();
}

// The same upper limit as standing_at_half_or_less, but without its floor of 1 HP.
bool at_half_or_less(BattleScene&, const UnitScene& owner) {
  return owner.cur_hp <= owner.max_hp() / 2;
}

// Only kills of the owner's own action count, and only when its targets held a rare unit.
bool wounded_victor_over_rare_target(BattleScene& battle, const UnitScene& owner) {
  // Compares identity, not equality of stats. With no acting unit the pointer is null, which
  // differs from the owner, so the ability stays quiet.
  if (!below_full(owner) || battle.current_act_unit.get() != &owner) return false;
  const UnitNodes& targets = *battle.current_target_unit();
  // One target of rarity 3 or more is enough. An empty list gives false, and refs whose unit is
  // gone are passed over.
  return std::any_of(targets.begin(), targets.end(),
                     [](const UnitRef& target) { return target && target->rarity > 2; });
}

// A plain function that passes on unit_heal's task, so the amount is worked out from max HP at the
// moment of the call.
rt::Task<> heal_tenth(UnitScene& unit) {
  return unit_heal(&unit, share_of(0.1, unit.max_hp()));
}

rt::Task<> heal_ten(UnitScene& unit) {
  return unit_heal(&unit, 10);
}

rt::Task<> heal_three_tenths(UnitScene& unit) {
  return unit_heal(&unit, share_of(0.3, unit.max_hp()));
}

// The unit loses its coming turn and is healed to full; ceil so that a fractional max HP is
// reached too.
rt::Task<> sleep_to_full(UnitScene& unit) {
  // Set as soon as the function is called, ahead of the heal. The amount passed is the whole max
  // HP, not the gap to it: 45.5 max HP gives 46.
  unit.skip_turn = true;
  return unit_heal(&unit, static_cast<int>(std::ceil(unit.max_hp())));
}

// clang-format off
constexpr SelfHeal kRegenerator{"regenerator", wounded, 0, "", heal_tenth, true, 0.65};
// A flat amount whatever the owner's max HP, unlike the share-based heals around it.
constexpr SelfHeal kLeftovers{"leftovers", wounded, 0, "ot_skill", heal_ten, true, 0.4};
constexpr SelfHeal kRainDish{"rain_dish", wounded_beside_blue, 0, "ot_skill", heal_tenth, true, 0.4};
// The heal is not awaited, so the 0.8 seconds count from its start.
constexpr SelfHeal kRecover{"recover", standing_at_half_or_less, 0.3, "ot_skill", effects::heal_40pc, false, 0.8};
constexpr SelfHeal kRoost{"roost", alive_at_seventy_percent_or_less, 0.3, "ot_rest", effects::heal_30pc, false, 0.8};
// Awaits the heal and adds no pause, so the ability ends together with the heal.
constexpr SelfHeal kMoonlight{"moonlight", at_sixty_percent_or_less, 0, "ot_skill", effects::heal_50pc, true, 0};
constexpr SelfHeal kRest{"rest", at_half_or_less, 0, "ot_rest", sleep_to_full, true, 1.3};
// Has no pose: the heal follows directly once the name's 0.3 seconds are over.
constexpr SelfHeal kTriumph{"triumph", wounded_victor_over_rare_target, 0.3, "", heal_three_tenths, true, 0.65};
// clang-format on

bool any_alive(const TeamSlots& side) {
  return std::any_of(side.begin(), side.end(),
                     [](const UnitRef& unit) { return unit && is_alive(*unit); });
}

// ---------------------------------------------------------------- heals of one chosen unit
using Pick = UnitScene* (*)(UnitScene& owner);

// A heal whose receiver is found by a function. It needs no condition of its own, because a null
// pick or a pick at full HP already stops it.
struct ChosenHeal {
  const char* key;
  // Kept apart from the cost, so the two can differ: rel costs 1 but asks for 2, so an owner with
  // 1 PP does not act and one with 2 is left with 1.
  int needs;  // PP the owner must hold; the record's cost is what it pays
  Pick pick;  // null: nobody to heal
  Effect heal;
};

// Settles on the receiver before paying and stays with it, even if another unit has become the
// lowest by the time the pose is over. The receiver may be the owner itself.
rt::Task<> heal_chosen(UnitRef self, ChosenHeal form) {
  if (!self || self->pp < form.needs) co_return;
  // Wrapped in a ref at once, since a raw pointer could dangle after the waits below.
  const UnitRef pick(form.pick(*self));
  // Tested before the name and the payment, so a side without wounds costs the owner nothing.
  if (!pick || !below_full(*pick)) co_return;
  const bool posed = co_await name_and_pose(self, form.key);
  // Owner and receiver can go away independently during the pose, so both are tested.
  if (!posed || !pick) co_return;
  co_await form.heal(*pick);
}

// Falls back to the owner when the helper finds no neighbour, so this pick is never null.
UnitScene* lowest_of_own_and_neighbours(UnitScene& owner) {
  UnitScene* lowest = get_lowest_hp_adjacent_ally(owner);
  return lowest ? lowest : &owner;
}

// A share lets units of different size be compared: 40 of 100 HP (0.4) ranks as less healthy than
// 30 of 60 (0.5), though it is more HP.
double health_share(const UnitScene& unit) {
  return unit.cur_hp / unit.max_hp();
}

// A neighbour at most as healthy, by share of max HP, as the owner and every neighbour before
// it in slot order (so the later slot wins a tie); null when no neighbour is.
UnitScene* neighbour_no_healthier(UnitScene& owner) {
  BattleScene* battle = battle_of(owner);
  if (!battle) return nullptr;
  const std::vector<int> near = get_adjacent_allies(owner);
  // The owner sets the first bar, and each pick lowers or keeps it. With the owner at 0.5 and
  // neighbours at 0.6, 0.4 and 0.4, the first is passed over, the second is picked and the third
  // replaces it.
  UnitScene* pick = &owner;
  for (const UnitRef& ally : battle->own_team(owner)) {
    // Walks the side rather than the list of adjacent slots, so that the tie rule follows slot
    // order whatever order that list has.
    if (!ally || ally.get() == &owner || !holds(near, ally->team_slot())) continue;
    if (health_share(*ally) <= health_share(*pick)) pick = ally.get();
  }
  // Ending on the owner means that no neighbour qualified; null then tells heal_chosen to stop
  // before paying.
  return pick == &owner ? nullptr : pick;
}

// Carries its own pause, because heal_chosen adds none after the heal.
rt::Task<> heal_25_and_pause(UnitScene& unit) {
  co_await unit_heal(&unit, 25);
  co_await rt::wait(0.6);
}

constexpr ChosenHeal kMorningSun{"morning_sun", 2, get_lowest_hp_ally, effects::heal_30pc};
// Same pick, threshold and heal as morning_sun; the key alone differs, and with it the name shown
// and the cost paid.
constexpr ChosenHeal kRel{"rel", 2, get_lowest_hp_ally, effects::heal_30pc};
constexpr ChosenHeal kMilkDrink{"milk_drink", 3, lowest_of_own_and_neighbours, effects::heal_30pc};
constexpr ChosenHeal kHealingTouch{"healing_touch", 2, neighbour_no_healthier, heal_25_and_pause};

// ---------------------------------------------------------------- group heals
// Names the ability, plays the skill pose, then starts `heal` on every unit at once and waits.
rt::Task<> tend(UnitRef self, std::string key, UnitNodes units, Effect heal, double wait_after) {
  // The list is a parameter by value, so it outlives the caller's. Units that leave during the
  // name or the pose turn into null refs and are skipped below.
  const bool posed = co_await name_and_pose(self, key);
  if (!posed) co_return;
  for (const UnitRef& unit : units)
    if (unit) rt::start(unit.get(), heal(*unit));
  // A fixed time for the heals to play out; it does not wait for them to finish.
  co_await rt::wait(wait_after);
}

struct NearbyHeal {
  const char* key;
  // A threshold of its own, so changing a cost in the table below does not move it.
  int needs;            // PP the owner must hold; the record's cost is what it pays
  bool owner_included;  // else only the units in adjacent slots
  std::optional<std::array<Colour, 2>> colours;  // nothing: any colour
  Effect heal;
};

// With no colours set, any unit passes; otherwise matching either of the two is enough.
bool of_colours(const UnitScene& unit, const std::optional<std::array<Colour, 2>>& colours) {
  return !colours || unit.color == (*colours)[0] || unit.color == (*colours)[1];
}

// The wounded units of the right colours around the owner, in slot order.
UnitNodes wounded_nearby(BattleScene& battle, const UnitScene& owner, const NearbyHeal& form) {
  std::vector<int> slots = get_adjacent_allies(owner);
  // The owner's slot is added because the adjacent slots leave it out. It gets no exemption: the
  // owner must still have one of the colours and be wounded. Adding it last does not matter, as
  // the walk below follows the side's order.
  if (form.owner_included) slots.push_back(owner.team_slot());
  UnitNodes found;
  for (const UnitRef& ally : units_of(battle.own_team(owner))) {
    if (holds(slots, ally->team_slot()) && of_colours(*ally, form.colours) && below_full(*ally))
      found.push_back(ally);
  }
  return found;
}

// The receivers are fixed before the payment, and an empty list ends the ability without spending
// PP.
rt::Task<> heal_nearby(UnitRef self, NearbyHeal form) {
  BattleScene* battle = battle_of(self);
  if (!battle || self->pp < form.needs) co_return;
  UnitNodes units = wounded_nearby(*battle, *self, form);
  if (units.empty()) co_return;
  co_await tend(self, form.key, std::move(units), form.heal, 0.6);
}

rt::Task<> heal_fifth(UnitScene& unit) {
  return unit_heal(&unit, share_of(0.2, unit.max_hp()));
}

rt::Task<> heal_twenty(UnitScene& unit) {
  return unit_heal(&unit, 20);
}

// clang-format off
constexpr NearbyHeal kAquaRing{"aqua_ring", 2, true, {{Colour::blue, Colour::white}}, heal_fifth};
// With this pair a wounded red owner heals itself and its wounded red and green neighbours, while
// a blue neighbour gets nothing.
constexpr NearbyHeal kWarmth{"warmth", 2, true, {{Colour::red, Colour::green}}, heal_fifth};
constexpr NearbyHeal kSynthesis{"synthesis", 2, true, {{Colour::white, Colour::green}}, heal_fifth};
// Leaves the owner out and sets no colours, so being wounded and adjacent is all it takes.
constexpr NearbyHeal kLifeDew{"life_dew", 2, false, std::nullopt, heal_twenty};
// clang-format on

// After a cure: the names stay up a while, then every name of the owner's side starts to hide.
rt::Task<> hide_side_names(UnitRef self) {
  // The side is read after this wait, not before, so units that left meanwhile are not touched.
  co_await rt::wait(0.8);
  BattleScene* battle = battle_of(self);
  if (!battle) co_return;
  // Hides the names of the whole side without asking which units were cured, which also covers the
  // owner's.
  for (const UnitRef& ally : units_of(battle->own_team(*self))) hide_name(*ally);
  co_await rt::wait(0.3);
}

// ---------------------------------------------------------------- burn
// add_burn_15 on the action's targets cut to the first one; the battle gets the action's own
// list back afterwards.
rt::Task<> burn_first_target(UnitRef self) {
  BattleScene* battle = battle_of(self);
  if (!battle || battle->current_target_unit()->empty()) co_return;
  // Watches the battle itself, apart from the owner, so the list can be put back even if the owner
  // is gone when the burn is done.
  const rt::Ref<BattleScene> field(battle);
  // Held before the swap below, so that the very same list goes back to the battle. Abilities that
  // run later in this action read it and would otherwise see just one target.
  const TargetList whole = battle->current_target_unit();
  battle->set_current_target_unit({whole->front()});
  co_await effects::add_burn_15(*self);
  // Depends on the battle alone. Testing self here would leave the shortened list in place when
  // the owner is lost during the burn.
  if (field) field->restore_current_target_unit(whole);
}

// Covers refs whose unit is gone, dead units, immune units and units without burn, so the caller
// can pass any entry of the target list.
bool perma_burnable(const UnitRef& target) {
  return target && is_alive(*target) && !target->recorded_data.burn_immunity && burned(*target);
}

}  // namespace

// The UnitRef made from the address is what the coroutine keeps, so nothing in it hangs on the
// unit reference after this returns. The other one-line abilities work the same way.
rt::Task<> regenerator(UnitScene& unit) {
  return heal_self(&unit, kRegenerator);
}
rt::Task<> leftovers(UnitScene& unit) {
  return heal_self(&unit, kLeftovers);
}
rt::Task<> rain_dish(UnitScene& unit) {
  return heal_self(&unit, kRainDish);
}
rt::Task<> recover(UnitScene& unit) {
  return heal_self(&unit, kRecover);
}
rt::Task<> roost(UnitScene& unit) {
  return heal_self(&unit, kRoost);
}
rt::Task<> moonlight(UnitScene& unit) {
  return heal_self(&unit, kMoonlight);
}
rt::Task<> rest(UnitScene& unit) {
  return heal_self(&unit, kRest);
}
rt::Task<> triumph(UnitScene& unit) {
  return heal_self(&unit, kTriumph);
}

rt::Task<> leech_seed(UnitScene& unit) {
  // Made before the first wait. The unit reference must not be used after a wait; from there on
  // everything goes through self.
  const UnitRef self(&unit);
  if (!below_full(unit) || unit.pp < 2) co_return;
  co_await rt::wait(0.2);
  BattleScene* battle = battle_of(self);
  // Looked at after the short wait, so that enemies felled in the meantime count as gone; with
  // nobody left alive nothing is paid.
  if (!battle || !any_alive(battle->target_team(*self))) co_return;
  co_await show_effect_name(self, "leech_seed");
  battle = battle_of(self);
  if (!battle) co_return;
  // A copy: a unit the drain fells leaves the side's array while the walk goes on.
  const UnitNodes drained = units_of(battle->target_team(*self));
  // The hits are started together, not one after another, and they run on the battle instead of on
  // victims that may fall from them.
  for (const UnitRef& victim : drained)
    rt::start(battle, battle->suffer_damage(victim, DamageTriple{5, Colour::none, 1}));
  co_await rt::wait(0.5);
  if (!self) co_return;
  // Counts the units present when the drain began, including those it felled: three enemies give
  // 15 HP.
  co_await heal_hp(self, 5.0 * static_cast<double>(drained.size()));
  co_await rt::wait(0.2);
}

rt::Task<> morning_sun(UnitScene& unit) {
  return heal_chosen(&unit, kMorningSun);
}
rt::Task<> rel(UnitScene& unit) {
  return heal_chosen(&unit, kRel);
}
rt::Task<> milk_drink(UnitScene& unit) {
  return heal_chosen(&unit, kMilkDrink);
}
rt::Task<> healing_touch(UnitScene& unit) {
  return heal_chosen(&unit, kHealingTouch);
}

rt::Task<> aqua_ring(UnitScene& unit) {
  return heal_nearby(&unit, kAquaRing);
}
rt::Task<> warmth(UnitScene& unit) {
  return heal_nearby(&unit, kWarmth);
}
rt::Task<> synthesis(UnitScene& unit) {
  return heal_nearby(&unit, kSynthesis);
}
rt::Task<> life_dew(UnitScene& unit) {
  return heal_nearby(&unit, kLifeDew);
}

// One unit below three quarters opens the heal for the whole side, full units included. At 100 max
// HP, 74 HP is low and 75 is not.
rt::Task<> mendra(UnitScene& unit) {
  const UnitRef self(&unit);
  BattleScene* battle = battle_of(self);
  if (!battle || unit.pp < 2) co_return;
  // Gathered before the payment and moved into tend, which passes over units that have gone by
  // then.
  UnitNodes side = units_of(battle->own_team(unit));
  const auto low = [](const UnitRef& ally) { return ally->cur_hp < 0.75 * ally->max_hp(); };
  if (std::none_of(side.begin(), side.end(), low)) co_return;
  co_await tend(self, "mendra", std::move(side), effects::heal_30pc, 0.8);
}

rt::Task<> lunar_blessing(UnitScene& unit) {
  const UnitRef self(&unit);
  BattleScene* battle = battle_of(self);
  if (!battle || unit.pp < 3) co_return;
  // Serves the test alone. The side is read again after the payment, since it may have changed
  // during the wait.
  const UnitNodes side = units_of(battle->own_team(unit));
  const auto ailing = [](const UnitRef& ally) { return burned(*ally) || below_full(*ally); };
  if (std::none_of(side.begin(), side.end(), ailing)) co_return;
  co_await show_effect_name(self, "lunar_blessing");
  battle = battle_of(self);
  if (!battle) co_return;
  for (const UnitRef& ally : units_of(battle->own_team(*self))) {
    // The two tests are independent: a burned unit at full HP is cured without a heal, and a
    // wounded unit without burn is just healed. The heals run during the waits of hide_side_names.
    if (burned(*ally)) heal_burn(*ally);
    if (below_full(*ally)) rt::start(ally.get(), effects::heal_15pc(*ally));
  }
  co_await hide_side_names(self);
}

rt::Task<> poison_powder(UnitScene& unit) {
  const UnitRef self(&unit);
  BattleScene* battle = battle_of(self);
  if (!battle || unit.pp < 2) co_return;
  const TeamSlots& other = battle->target_team(unit);
  // Index of the row's first slot: 0 covers slots 1 to 3, and 3 covers slots 4 to 6.
  const std::size_t row = check_if_front_row_empty(other) ? 3 : 0;
  // Both rows may be empty, in which case nothing is shown or paid.
  if (!other[row] && !other[row + 1] && !other[row + 2]) co_return;
  co_await show_effect_name(self, "poison_powder");
  if (!self) co_return;
  co_await anm_atk(self, "mt_sway");
  battle = battle_of(self);
  if (!battle) co_return;
  // Reads the side afresh, but keeps the row chosen before the payment, even if the front row has
  // emptied since.
  const TeamSlots& struck = battle->target_team(*self);
  // Copies three slots as they are, with empty ones going along as null refs; row 3 gives the
  // indexes 3, 4 and 5.
  UnitNodes slots(struck.begin() + static_cast<std::ptrdiff_t>(row),
                  struck.begin() + static_cast<std::ptrdiff_t>(row + 3));
  co_await battle->apply_burn(std::move(slots), 15);
}

rt::Task<> will_o_wisp(UnitScene& unit) {
  const UnitRef self(&unit);
  BattleScene* battle = battle_of(self);
  if (!battle || unit.pp < 3 || !check_if_targets_alive(*battle)) co_return;
  co_await show_effect_name(self, "will-o-wisp");
  if (!self) co_return;
  // Awaited to its end, so the action's full target list is back in place before the closing
  // pause.
  co_await burn_first_target(self);
  co_await rt::wait(0.4);
}

rt::Task<> poison_point(UnitScene& unit) {
  const UnitRef self(&unit);
  BattleScene* battle = battle_of(self);
  // Read through unit, which is fine because nothing has been awaited yet.
  if (!battle || unit.pp < 2) co_return;
  // Only an attacker in its own turn: strikes at the round end have no acting unit.
  const UnitRef attacker = battle->current_act_unit;
  if (!attacker || !is_alive(*attacker) || !check_if_targets_alive(*battle)) co_return;
  co_await show_effect_name(self, "poison_point");
  battle = battle_of(self);
  if (!battle) co_return;
  // apply_burn takes a list, so the attacker is wrapped in one of its own and the action's target
  // list is left alone.
  UnitNodes struck{attacker};
  co_await battle->apply_burn(std::move(struck), 15);
  co_await rt::wait(0.2);
}

rt::Task<> toxic_spikes(UnitScene& unit) {
  const UnitRef self(&unit);
  if (!battle_of(self) || unit.pp < 3) co_return;
  co_await show_effect_name(self, "toxic_spikes");
  if (!self) co_return;
  co_await anm_atk(self, "mt_sway");
  // Fetched here for the first time since the opening test, because both the payment and the pose
  // can outlast the owner.
  BattleScene* battle = battle_of(self);
  if (!battle) co_return;
  // Started rather than awaited; the 0.8 seconds below are the time it gets before the ability
  // ends.
  rt::start(battle, battle->apply_burn(units_of(battle->target_team(*self)), 10));
  co_await rt::wait(0.8);
}

rt::Task<> eternal_punishment(UnitScene& unit) {
  const UnitRef self(&unit);
  BattleScene* battle = battle_of(self);
  if (!battle || unit.pp < 4 || !check_if_targets_alive(*battle)) co_return;
  // A reference into the battle's list, used just for the test below and before the first wait;
  // the loop further down fetches the list again.
  const UnitNodes& targets = *battle->current_target_unit();
  const auto burning = [](const UnitRef& target) {
    return target && is_alive(*target) && burned(*target);
  };
  if (std::none_of(targets.begin(), targets.end(), burning)) co_return;
  co_await show_effect_name(self, "eternal_punishment");
  if (!self) co_return;
  // Starts the pose and goes on, unlike anm_atk; the short wait lets it play before the marks
  // appear.
  self->play("ot_charge");
  co_await rt::wait(0.3);
  battle = battle_of(self);
  if (!battle) co_return;
  // Fetches the list on each pass and holds the unit by a ref of its own, so no iterator into the
  // list is kept while the body runs.
  for (std::size_t i = 0; i < battle->current_target_unit()->size(); ++i) {
    const UnitRef target = (*battle->current_target_unit())[i];
    if (!perma_burnable(target)) continue;
    show_name(*target, "Perma Burned");
    target->flash("burn");
    // Changes no burn amount; it just sets the flag, so a target that was not burning is left out
    // above.
    target->recorded_data.perma_burned = true;
  }
  co_await rt::wait(0.8);
  battle = battle_of(self);
  // The names of skipped targets need no special care, as the helper works on the action's targets
  // as a whole.
  if (battle) hide_target_names(*battle);
}

rt::Task<> aromatherapy(UnitScene& unit) {
  const UnitRef self(&unit);
  BattleScene* battle = battle_of(self);
  if (!battle || unit.pp < 2) co_return;
  const UnitNodes side = units_of(battle->own_team(unit));
  const auto burning = [](const UnitRef& ally) { return burned(*ally); };
  // Without a burned unit on the side nothing is shown or paid. The cure reads the side and the
  // burn again, because both may change during the payment.
  if (std::none_of(side.begin(), side.end(), burning)) co_return;
  co_await show_effect_name(self, "aromatherapy");
  battle = battle_of(self);
  if (!battle) co_return;
  for (const UnitRef& ally : units_of(battle->own_team(*self)))
    if (burned(*ally)) heal_burn(*ally);
  co_await hide_side_names(self);
}

// Sets a flag and ends: no name, no wait and no PP spent here. The co_return makes it a coroutine,
// which a function returning a Task without passing one on needs.
rt::Task<> water_veil(UnitScene& unit) {
  unit.recorded_data.burn_immunity = true;
  co_return;
}
rt::Task<> magic_guard(UnitScene& unit) {
  unit.recorded_data.burn_immunity = true;
  co_return;
}
rt::Task<> leaf_guard(UnitScene& unit) {
  unit.recorded_data.burn_immunity = true;
  co_return;
}
// Sets a flag other than the immunity flags above, so burn can still land on the owner.
rt::Task<> flame_body(UnitScene& unit) {
  unit.recorded_data.flame_body = true;
  co_return;
}

// Each row holds key, function, PP cost and text. A key must match the one the function passes to
// show_effect_name or keeps in its form, since name and cost are looked up by it. The self heals
// compare PP with the cost given here, while the other paying abilities carry their own threshold,
// so a changed cost has to be checked against it.
AbilityRows healing_ability_rows() {
  return {
      {"regenerator", regenerator, 1, "On turn start: User heals by 10% MAX HP."},
      {"leftovers", leftovers, 1, "On turn end: User heals by 10 HP."},
      {"ice_body", leftovers, 2, "On turn end: User heals by 10% MAX HP."},
      {"rain_dish", rain_dish, 1,
       "On turn start: If next to a BLUE ally, user heals by 10% MAX HP."},
      {"recover", recover, 3,
       "After being attacked: If at half HP or less, user heals by 40% MAX HP."},
      {"roost", roost, 2, "On turn end: If at 70% HP or less, user heals by 30% MAX HP."},
      {"moonlight", moonlight, 4, "On turn end: If at 60% HP or less, user heals by 50% MAX HP."},
      {"rest", rest, 3,
       "On turn start: If at half HP or less, user heals to full HP and skips its turn."},
      {"triumph", triumph, 1,
       "On enemy death: If user defeated a rare enemy, user heals by 30% MAX HP."},
      {"leech_seed", leech_seed, 2,
       "After attacking: All enemies lose 5 HP. User heals by 5 HP for each."},
      {"morning_sun", morning_sun, 2, "On turn end: Ally with the lowest HP heals by 30% MAX HP."},
      {"rel", rel, 1, "On turn end: Ally with the lowest HP heals by 30% MAX HP."},
      {"milk_drink", milk_drink, 3,
       "On turn end: User or adjacent ally with the lowest HP heals by 30% MAX HP."},
      {"healing_touch", healing_touch, 2,
       "On turn end: Adjacent ally with less HP than the user heals by 25 HP."},
      {"mendra", mendra, 2,
       "On turn end: If an ally is below 75% HP, all allies heal by 30% MAX HP."},
      {"life_dew", life_dew, 3, "On turn end: Adjacent allies heal by 20 HP."},
      {"aqua_ring", aqua_ring, 2,
       "On turn end: User and adjacent BLUE and WHITE allies heal by 20% MAX HP."},
      {"warmth", warmth, 2,
       "On turn end: User and adjacent RED and GREEN allies heal by 20% MAX HP."},
      {"synthesis", synthesis, 2,
       "On turn end: User and adjacent WHITE and GREEN allies heal by 20% MAX HP."},
      {"lunar_blessing", lunar_blessing, 3,
       "On turn end: All allies are cured of BURN and heal by 15% MAX HP."},
      {"poison_powder", poison_powder, 2, "After attacking: Enemy front row gains 15 BURN."},
      {"will-o-wisp", will_o_wisp, 3, "After attacking: Target gains 15 BURN."},
      {"poison_point", poison_point, 2, "After being attacked: Attacker gains 15 BURN."},
      {"toxic_spikes", toxic_spikes, 3, "On round end: All enemies gain 10 BURN."},
      {"eternal_punishment", eternal_punishment, 4,
       "After attacking: BURN on targets is no longer healed at turn end."},
      {"aromatherapy", aromatherapy, 2, "After an ally is attacked: All allies are cured of BURN."},
      {"water_veil", water_veil, 2, "User is immune to BURN."},
      {"marvel_scale", water_veil, 2, "User is immune to BURN."},
      {"magic_guard", magic_guard, 2, "User is immune to BURN."},
      {"leaf_guard", leaf_guard, 2, "User is immune to BURN."},
      {"flame_body", flame_body, 0, "BURN heals the user instead of hurting it."},
  };
}

}  // namespace game::abilities
