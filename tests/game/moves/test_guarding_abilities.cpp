/*
 * These tests drive the guarding abilities in two ways: through a whole attack, where abilities
 * filed by the battle fire in their phases, and by calling an ability directly to check one
 * refusal. Both ways work on the battle's shared state: the current target list, the acting or
 * delayed attacker, and the lists of swapped units. Abilities rewrite the target list, add dodges
 * or blocks, or raise temporary defence, and the tests then read HP, PP and the event trace. The
 * trace has to be cleared after the scene is set up and before the action, or setup events would
 * be counted with it.
 */
#include "game/moves/abilities/guarding_abilities.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/moves/effect_fixture.h"
#include "runtime/render/sprite.h"

namespace game::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAre;
using Paid = std::map<std::string, int>;

// Shared helpers for arranging an attack and reading its outcome. The usual order is field, then
// give, then strike or before_strike, because the attack can only fire abilities that are already
// filed.
class GuardingTest : public EffectTest {
 protected:
  // Gives the unit an ability and files it as the battle does when it registers a unit.
  void give(UnitScene& unit, const std::string& key) {
    // The key must be on the unit before the setup call, which receives nothing but the unit and
    // so has to learn the ability from it.
    unit.passive = key;
    battle->unit_post_setup(unit);
  }

  // The attacker's whole action with `move` on `targets`. In its own turn (the turn is kept
  // running afterwards), or as a delayed strike with no unit's turn running.
  void strike(UnitScene& attacker, const std::string& move, UnitNodes targets,
              bool in_turn = true) {
    // Just one of the two attacker pointers is written and the other is left as it was, so this
    // helper does not by itself turn a running turn into a delayed strike.
    if (in_turn) {
      battle->current_act_unit = &attacker;
    } else {
      battle->current_delayed_actor = &attacker;
    }
    // Aiming comes before the trace is cleared, so trace and pp_paid afterwards cover the action
    // alone.
    aim(attacker, move, std::move(targets));
    forget_events();
    // The action gets the battle's own target list, which is why targets() shows after the strike
    // whom the abilities put in it.
    run_task(battle->unit_action(&attacker, battle->current_target_unit(), false, true));
  }

  // Only the four phases before the strike, with `attacker` as the unit whose turn runs.
  void before_strike(UnitScene& attacker, const std::string& move, UnitNodes targets) {
    // Stopping short of the strike keeps the redirected list and the attacker's new position as
    // the phases left them, with no damage mixed in.
    battle->current_act_unit = &attacker;
    aim(attacker, move, std::move(targets));
    forget_events();
    run_task(battle->trigger_before_attack_effects(&attacker, battle->current_target_unit()));
  }

  // The amount follows the units' state at the moment of the call. Called after a strike it
  // includes defence the target has gained; called before, it gives the unguarded damage.
  int hit_of(const std::string& move, const UnitScene& attacker, const UnitScene& target) const {
    return battle->calculate_damage(game.moves.active.at(move), attacker, target).amount;
  }

  // The PP each unit paid since the trace last started, by trace name.
  std::map<std::string, int> pp_paid() const {
    // A unit that paid nothing gets no key, so comparing the whole map also proves that nobody
    // else paid. Several payments by one unit add up.
    std::map<std::string, int> paid;
    for (const BattleEvent& e : events)
      if (e.kind == "pp") paid[e.unit] += static_cast<int>(e.amount);
    return paid;
  }

  // Returns a copy, so a list saved before an ability runs can be compared with the list after it.
  UnitNodes targets() const { return *battle->current_target_unit(); }
  static double dodges(const UnitScene& unit) { return unit.recorded_data.dodges; }
  static double blocks(const UnitScene& unit) { return unit.recorded_data.protect; }
  // Gives null once the decoy is gone, which the tests use as the sign of its removal.
  static rt::Sprite* decoy(const UnitScene& unit) {
    return unit.find_as<rt::Sprite>("Sprite/Substitute");
  }
};

// ---------------------------------------------------------------- the filing
TEST_F(GuardingTest, EveryAbilityIsFiledUnderItsPhaseWithItsStatusScreenCost) {
  // The last column is the cost stored in the record, not a promise of what is asked or paid:
  // guardian is listed at 3 yet acts with 2, and triple_team is listed at 2 yet pays 3.
  expect_filed(game.moves,
               {
                   {"cover", abilities::cover, Phase::before_ally_attacked, 1},
                   {"wall", abilities::wall, Phase::before_ally_attacked, 2},
                   {"guardian", abilities::guardian, Phase::before_ally_attacked, 3},
                   {"defend_order", abilities::defend_order, Phase::before_ally_attacked, 1},
                   {"taunt", abilities::taunt, Phase::before_ally_attacked, 2},
                   {"prank", abilities::prank, Phase::before_ally_attacked, 3},
                   {"premonition", abilities::premonition, Phase::before_ally_attacked, 4},
                   {"wide_guard", abilities::wide_guard, Phase::before_attacked, 2},
                   {"substitute", abilities::substitute, Phase::before_attacked, 3},
                   {"double_team", abilities::double_team, Phase::before_attacked, 2},
                   {"triple_team", abilities::triple_team, Phase::before_attacked, 2},
                   {"minimize", abilities::minimize, Phase::before_attacked, 2},
                   {"mind_reader", abilities::mind_reader, Phase::before_attacked, 3},
                   {"detect", abilities::detect, Phase::before_attacked, 3},
                   {"barrier", abilities::barrier, Phase::before_attacked, 3},
                   {"wonder_guard", abilities::wonder_guard, Phase::before_attacked, 1},
                   {"impervious", abilities::impervious, Phase::before_attacked, 1},
                   {"king's_shield", abilities::kings_shield, Phase::before_attacked, 2},
                   {"no_guard", abilities::no_guard, Phase::before_attacking, 2},
                   {"endure", abilities::endure, Phase::on_death, 3},
               });
  // The key contains the apostrophe although the function's name has none. The record's name is
  // the text that the banner checks below expect.
  EXPECT_EQ(game.moves.passive.at("king's_shield").name, "King's Shield");
}

// ---------------------------------------------------------------- taking a target's place
struct SwapCase {
  const char* label;
  const char* key;
  // The owner's slot on the player side. The ally it replaces is in slot 1 in every row.
  int owner_slot;
  int pp;
  const char* banner;  // where the name shows
  // Starting PP minus the price. It may be negative, since an ability can act with less than it
  // pays.
  int pp_left;
  // What temp_defense holds after the swap; 0 means that taking the hit brings no extra defence.
  double defense_gain;
  bool queen;    // slot 1 holds the hive queen
  bool in_turn;  // else a delayed strike, with no unit's turn running
};

// Wall goes from 5 PP to 3 for its price of 2, and guardian from 2 to -1 for its price of 3. The
// two cover rows differ only in whether a turn is running, which shows that cover works in both
// situations.
const SwapCase kSwaps[] = {
    {"cover", "cover", 2, 5, "name P2 Cover", 4, 0, false, true},
    {"cover_in_a_delayed_strike", "cover", 2, 5, "name P2 Cover", 4, 0, false, false},
    {"wall", "wall", 2, 5, "name P2 Wall", 3, 0.2, false, true},
    // Any slot will do; it acts with 2 PP and pays 3.
    {"guardian", "guardian", 3, 2, "name P3 Guardian", -1, 0.2, false, true},
    // Named over the queen it serves, in any slot.
    {"defend_order", "defend_order", 3, 5, "name P1 Defend Order", 4, 0.2, true, true},
};

// Each row is one successful swap, followed through the hit and the return to the home positions.
class SwapTest : public GuardingTest, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(SwapTest, OwnerTakesTheHitInItsAllysPlaceUntilTheTurnReturnsThem) {
  const SwapCase& c = GetParam();
  field({1, c.owner_slot}, {1});
  UnitScene& ally = P(1);
  UnitScene& owner = P(c.owner_slot);
  // Defend order recognises the queen by this unit name. Without it the ability does nothing, as
  // the NoQueenAmongTheTargets case below shows.
  if (c.queen) ally.unit_name = "Hivara";
  owner.pp = c.pp;
  give(owner, c.key);
  // Copied before the strike to give the position checks a fixed reference.
  const rt::Vec2 home = ally.home_coords;

  strike(E(1), "tackle", {&ally}, c.in_turn);
  EXPECT_THAT(trace("name"), Contains(c.banner));
  EXPECT_EQ(owner.pp, c.pp_left);
  EXPECT_EQ(ally.cur_hp, 100);
  // The expected hit is worked out after the strike, when the owner already has its added defence.
  // For wall that means the damage against a temp_defense of 0.2.
  EXPECT_EQ(owner.cur_hp, 100 - hit_of("tackle", E(1), owner));
  EXPECT_NEAR(owner.temp_defense, c.defense_gain, 1e-9);
  EXPECT_THAT(targets(), ElementsAre(&owner));
  // The owner stands exactly on the ally's home position while the ally waits 80 to the right of
  // it, drawn behind because of its lower z_index.
  EXPECT_EQ(ally.position, home + rt::Vec2(80, 0));
  EXPECT_EQ(owner.position, home);
  EXPECT_GT(owner.z_index, ally.z_index);
  // The two lists hold the same pair in opposite order, owner first here and ally first in
  // units_out_of_place, and ElementsAre checks that order.
  EXPECT_THAT(battle->units_covering, ElementsAre(&owner, &ally));
  EXPECT_THAT(battle->units_out_of_place, ElementsAre(&ally, &owner));

  // The swap outlives the strike and is undone by this separate call, so the position checks above
  // must come before it.
  EXPECT_NEAR(run_task(battle->return_units_out_of_place()), 0.45, 1e-9);
  EXPECT_EQ(ally.position, ally.home_coords);
  EXPECT_EQ(owner.position, owner.home_coords);
  // Both lists have to be emptied. A unit left in units_covering would count as already swapped,
  // and cover and guardian refuse such a unit.
  EXPECT_THAT(battle->units_covering, IsEmpty());
  EXPECT_THAT(battle->units_out_of_place, IsEmpty());
}

// GoogleTest requires unique test names made of letters, digits and underscores, hence a separate
// label for each of the two cover rows.
INSTANTIATE_TEST_SUITE_P(Forms, SwapTest, ::testing::ValuesIn(kSwaps),
                         [](const auto& info) { return std::string(info.param.label); });

// Cases where a cover ability does nothing at all: the owner stands in P2 with units in P1, P3
// and P6, and the attack is aimed at P1.
struct StayCase {
  const char* label;
  // Called directly rather than through the phases, so a refusal comes from the ability itself and
  // not from the battle passing over it.
  Effect ability;
  // Runs after the attack has been aimed, so a case may also replace the target list.
  void (*arrange)(UnitScene& owner, UnitScene& ally, UnitScene& far_ally, BattleScene& battle);
};

// Apart from the defend order row, which leaves the scene alone because no queen is in it, each
// row spoils one condition. The PP rows sit just under the limit: cover refuses at 0, and guardian
// refuses at 1 although it acts with 2.
const StayCase kStays[] = {
    {"CoverWithoutPP", abilities::cover,
     [](UnitScene& owner, UnitScene&, UnitScene&, BattleScene&) { owner.pp = 0; }},
    {"GuardianWithOnePP", abilities::guardian,
     [](UnitScene& owner, UnitScene&, UnitScene&, BattleScene&) { owner.pp = 1; }},
    {"OwnerOffTheField", abilities::cover,
     [](UnitScene& owner, UnitScene&, UnitScene&, BattleScene&) {
       // A dodge count this high marks a unit that is away from the field, and such an owner
       // cannot step in.
       owner.recorded_data.dodges = 99.0;
     }},
    {"AllyHoldsADodge", abilities::cover,
     [](UnitScene&, UnitScene& ally, UnitScene&, BattleScene&) {
       // An ally that will dodge the hit anyway needs no cover, so a single dodge is enough to
       // keep the owner out.
       ally.recorded_data.dodges = 1.0;
     }},
    {"AllyHoldsABlock", abilities::wall,
     [](UnitScene&, UnitScene& ally, UnitScene&, BattleScene&) {
       ally.recorded_data.protect = 1.0;
     }},
    {"OwnerAlreadyInASwap", abilities::cover,
     [](UnitScene& owner, UnitScene&, UnitScene&, BattleScene& b) { b.units_covering = {&owner}; }},
    {"AllyAlreadyInASwap", abilities::guardian,
     [](UnitScene&, UnitScene& ally, UnitScene&, BattleScene& b) { b.units_covering = {&ally}; }},
    {"TargetNotAdjacent", abilities::cover,
     [](UnitScene&, UnitScene&, UnitScene& far_ally, BattleScene& b) {
       // P6 is diagonal to P2. The neighbours of P2 are P1, P3 and P5, so this target is out of
       // cover's reach.
       b.set_current_target_unit({&far_ally});
     }},
    {"NoQueenAmongTheTargets", abilities::defend_order,
     [](UnitScene&, UnitScene&, UnitScene&, BattleScene&) {}},
};

class SwapStaysTest : public GuardingTest, public ::testing::WithParamInterface<StayCase> {};

// A refusal must leave no trace at all: no event, no payment, no change to the targets or swap
// lists, and no defence.
TEST_P(SwapStaysTest, NothingIsShownPaidOrMoved) {
  field({1, 2, 3, 6}, {1});
  UnitScene& owner = P(2);
  aim(E(1), "tackle", {&P(1)});
  GetParam().arrange(owner, P(1), P(6), *battle);
  // Both lists are copied after the arrangement, because some cases change the targets or fill
  // units_covering themselves. Comparing with empty lists would fail for those cases.
  const UnitNodes before = targets();
  const UnitNodes covering = battle->units_covering;
  forget_events();
  EXPECT_EQ(run_task(GetParam().ability(owner)), 0);
  EXPECT_THAT(all_events(), IsEmpty());
  EXPECT_EQ(targets(), before);
  EXPECT_EQ(battle->units_covering, covering);
  EXPECT_THAT(battle->units_out_of_place, IsEmpty());
  EXPECT_EQ(owner.temp_defense, 0);
}

INSTANTIATE_TEST_SUITE_P(Refusals, SwapStaysTest, ::testing::ValuesIn(kStays),
                         [](const auto& info) { return std::string(info.param.label); });

// The drone is away from the field and diagonal to the queen, and the queen already holds a dodge.
// Each of these would stop cover, yet defend order still takes the hit and pays its 1 PP.
TEST_F(GuardingTest, DefendOrderAsksNeitherTheDronesPlaceNorTheQueensGuard) {
  field({1, 6}, {1});
  P(1).unit_name = "Hivara";
  P(1).recorded_data.dodges = 1.0;
  P(6).recorded_data.dodges = 99.0;
  aim(E(1), "tackle", {&P(1)});
  forget_events();
  run_task(abilities::defend_order(P(6)));
  EXPECT_THAT(targets(), ElementsAre(&P(6)));
  EXPECT_EQ(pp_paid(), (Paid{{"P6", 1}}));
}

// The target's own phase comes before its allies' phase. Double team has therefore already given
// P1 a dodge when cover looks at it, and cover refuses without paying. The attack then uses up
// that dodge.
TEST_F(GuardingTest, AGuardGainedByTheTargetItselfKeepsCoverOutAndTheHitIsDodged) {
  field({1, 2}, {1});
  give(P(1), "double_team");
  give(P(2), "cover");
  strike(E(1), "tackle", {&P(1)});
  EXPECT_THAT(trace("name"), Contains("name P1 Double Team"));
  EXPECT_THAT(trace("name"), Not(Contains("name P2 Cover")));
  EXPECT_EQ(pp_paid(), (Paid{{"P1", 2}}));
  EXPECT_EQ(P(1).cur_hp, 100);
  EXPECT_EQ(P(2).cur_hp, 100);
  EXPECT_EQ(dodges(P(1)), 0);
}

TEST_F(GuardingTest, CoverAmongTheTargetsOfARowAttackTakesOneHitInItsNeighboursPlace) {
  field({1, 2, 3}, {1});
  UnitScene &first = P(1), &owner = P(2), &last = P(3);
  give(owner, "cover");
  // The probes record which phases reach the two neighbours. The owner has none, so the phase
  // trace speaks only of P1 and P3.
  for (UnitScene* unit : {&first, &last}) {
    probe(Phase::before_attacked, *unit);
    probe(Phase::before_ally_attacked, *unit);
  }
  // Cover adds no defence, so the damage computed before the strike is also the right figure after
  // the swap.
  const int hit = hit_of("wave_splash", E(1), owner);
  strike(E(1), "wave_splash", {&first, &owner, &last});
  // After the swap the walk of the targets has passed the list's end, so P3 has no turn; P1,
  // out of the list, has its turn as a bystander.
  EXPECT_THAT(trace("phase"),
              ElementsAre("phase P1 before_attacked", "phase P1 before_ally_attacked"));
  // The owner was already a target, so taking P1's place turns three entries into two instead of
  // listing the owner twice. It is hit once, and P3 is still hit although its phases were skipped.
  EXPECT_THAT(targets(), ElementsAre(&owner, &last));
  EXPECT_EQ(first.cur_hp, 100);
  EXPECT_EQ(owner.cur_hp, 100 - hit);
  EXPECT_LT(last.cur_hp, 100);
}

// ---------------------------------------------------------------- provocation
TEST_F(GuardingTest, OnlyTheFirstTaunterInTurnOrderDrawsTheAttack) {
  field({1, 2, 3}, {1});
  give(P(2), "taunt");
  give(P(3), "taunt");
  // The order is set by hand, with P3 ahead of P2, against both slot order and the order in which
  // the abilities were given. That makes turn order the only thing that can explain P3 acting
  // first.
  battle->units_in_play = {&E(1), &P(3), &P(2), &P(1)};
  before_strike(E(1), "tackle", {&P(1)});
  run_for(0.1);
  EXPECT_THAT(trace("name"), ElementsAre("name P3 Taunt"));
  // P2 pays nothing, since the attacker is already marked as taunted when its turn to provoke
  // would come.
  EXPECT_EQ(pp_paid(), (Paid{{"P3", 2}}));
  EXPECT_THAT(targets(), ElementsAre(&P(3)));
  EXPECT_TRUE(E(1).recorded_data.taunted);
  // The attacker now stands 124 to the left of the taunter at the same height, so it has moved to
  // its new target and not to P1.
  EXPECT_NEAR(E(1).position.x, P(3).position.x - 124, 1e-6);
  EXPECT_NEAR(E(1).position.y, P(3).position.y, 1e-6);
}

// The parameter tells whether the attacker has no_guard.
class PrankTest : public GuardingTest, public ::testing::WithParamInterface<bool> {};

// Prank replaces the three targets with its owner and gives it a dodge. No guard acts in a later
// phase than prank, so it finds that dodge and removes it before the strike.
TEST_P(PrankTest, DrawsARowAttackAndDodgesItUnlessTheAttackerStripsTheDodge) {
  const bool no_guard = GetParam();
  field({1, 2, 3, 4}, {1});
  give(P(4), "prank");
  if (no_guard) give(E(1), "no_guard");
  strike(E(1), "wave_splash", {&P(1), &P(2), &P(3)});
  EXPECT_THAT(trace("name"), Contains("name P4 Prank"));
  for (int slot : {1, 2, 3}) EXPECT_EQ(P(slot).cur_hp, 100);
  EXPECT_EQ(P(4).cur_hp, no_guard ? 100 - hit_of("wave_splash", E(1), P(4)) : 100);
  // The count ends at 0 both ways: the attack used up the dodge, or no_guard stripped it. The HP
  // check above is what tells the two apart.
  EXPECT_EQ(dodges(P(4)), 0);
}

INSTANTIATE_TEST_SUITE_P(Attackers, PrankTest, ::testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "AgainstNoGuard" : "AgainstAPlainAttacker");
});

struct ProvokeStay {
  const char* label;
  Effect ability;
  void (*arrange)(UnitScene& owner, UnitScene& attacker, BattleScene& battle);
};

// Provocation needs a unit whose turn is running and that has not been provoked yet. The PP rows
// are one short of the price, 2 for taunt and 3 for prank.
const ProvokeStay kProvokeStays[] = {
    {"DelayedStrike", abilities::taunt,
     [](UnitScene&, UnitScene& attacker, BattleScene& b) {
       // The test makes E1 the acting unit first, so that pointer has to be cleared before E1 can
       // stand for a delayed attacker. Cover accepts such a strike; taunt does not.
       b.current_act_unit = nullptr;
       b.current_delayed_actor = &attacker;
     }},
    {"AttackerAlreadyProvoked", abilities::prank,
     [](UnitScene&, UnitScene& attacker, BattleScene&) { attacker.recorded_data.taunted = true; }},
    {"TauntWithOnePP", abilities::taunt,
     [](UnitScene& owner, UnitScene&, BattleScene&) { owner.pp = 1; }},
    {"PrankWithTwoPP", abilities::prank,
     [](UnitScene& owner, UnitScene&, BattleScene&) { owner.pp = 2; }},
};

class ProvokeStaysTest : public GuardingTest, public ::testing::WithParamInterface<ProvokeStay> {};

TEST_P(ProvokeStaysTest, NothingIsShownPaidOrRedirected) {
  field({1, 2}, {1});
  battle->current_act_unit = &E(1);
  aim(E(1), "tackle", {&P(1)});
  GetParam().arrange(P(2), E(1), *battle);
  // Saved because one case starts with the mark already set, so the check is that it stays
  // unchanged, not that it is false.
  const bool provoked = E(1).recorded_data.taunted;
  forget_events();
  EXPECT_EQ(run_task(GetParam().ability(P(2))), 0);
  EXPECT_THAT(all_events(), IsEmpty());
  EXPECT_THAT(targets(), ElementsAre(&P(1)));
  EXPECT_EQ(E(1).recorded_data.taunted, provoked);
  EXPECT_EQ(dodges(P(2)), 0);
}

INSTANTIATE_TEST_SUITE_P(Refusals, ProvokeStaysTest, ::testing::ValuesIn(kProvokeStays),
                         [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------- wide guard and substitute
TEST_F(GuardingTest, WideGuardTakesARowAttackAloneWhileItsAlliesStillHaveTheirTurn) {
  field({1, 2, 3}, {1});
  give(P(2), "wide_guard");
  give(P(1), "double_team");
  probe(Phase::before_attacked, P(3));
  // Nothing from these probes appears in the trace. Allies dropped from the list by wide guard do
  // not become bystanders, unlike the ally replaced by cover in the row attack test above.
  for (UnitScene* unit : {&P(1), &P(3)}) probe(Phase::before_ally_attacked, *unit);
  strike(E(1), "wave_splash", {&P(1), &P(2), &P(3)});
  EXPECT_THAT(trace("name"), Contains("name P2 Wide Guard"));
  EXPECT_THAT(trace("name"), Contains("name P1 Double Team"));
  EXPECT_THAT(trace("phase"), ElementsAre("phase P3 before_attacked"));
  EXPECT_THAT(targets(), ElementsAre(&P(2)));
  EXPECT_EQ(P(2).cur_hp, 100 - hit_of("wave_splash", E(1), P(2)));
  EXPECT_EQ(P(1).cur_hp, 100);
  EXPECT_EQ(P(3).cur_hp, 100);
  // P1 gained its dodge in its own phase but is no longer a target when the strike comes, so the
  // dodge stays unspent.
  EXPECT_EQ(dodges(P(1)), 1);
}

// With a single target there is nobody to shield, so the ability must not charge for a list it
// would leave as it is.
TEST_F(GuardingTest, WideGuardAlreadyAloneInTheListDoesNothing) {
  field({1}, {1});
  aim(E(1), "wave_splash", {&P(1)});
  forget_events();
  EXPECT_EQ(run_task(abilities::wide_guard(P(1))), 0);
  EXPECT_THAT(all_events(), IsEmpty());
}

// Substitute empties the target list, so the strike finds nobody and causes no damage event. Its
// owner is protected without any dodge or block being counted.
TEST_F(GuardingTest, SubstituteLeavesTheAttackerNobodyToHurtAndItsDecoyGoesAfterTheHit) {
  field({1}, {1});
  give(P(1), "substitute");
  strike(E(1), "tackle", {&P(1)});
  EXPECT_THAT(trace("name"), Contains("name P1 Substitute"));
  EXPECT_EQ(pp_paid(), (Paid{{"P1", 3}}));
  EXPECT_THAT(trace("damage"), IsEmpty());
  EXPECT_THAT(targets(), IsEmpty());
  // Well short of the seven seconds after which an unstruck decoy leaves, so its removal here
  // comes from the attack. The real sprite must be back at its place with its normal colour.
  run_for(1.5);
  EXPECT_EQ(decoy(P(1)), nullptr);
  EXPECT_EQ(P(1).sprite_2d()->position, rt::Vec2{});
  EXPECT_EQ(P(1).sprite_2d()->modulate, rt::Color());
}

TEST_F(GuardingTest, ADecoyThatIsNeverStruckGoesAfterSevenSeconds) {
  field({1}, {1});
  // Substitute needs an attacker to answer. A delayed actor is enough, and no strike is run, so
  // nothing hits the decoy.
  battle->current_delayed_actor = &E(1);
  aim(E(1), "tackle", {&P(1)});
  run_task(abilities::substitute(P(1)));
  ASSERT_NE(decoy(P(1)), nullptr);
  EXPECT_NE(P(1).sprite_2d()->position, rt::Vec2{});
  // The two waits lie on either side of the limit: the decoy is still there at 6.5 seconds and
  // gone at 8.5.
  run_for(6.5);
  EXPECT_NE(decoy(P(1)), nullptr);
  run_for(2);
  EXPECT_EQ(decoy(P(1)), nullptr);
  EXPECT_EQ(P(1).sprite_2d()->position, rt::Vec2{});
}

// The attack is aimed, but neither the acting unit nor the delayed actor is set. These abilities
// then find no attacker, return at once and leave the targets and the defence alone.
TEST_F(GuardingTest, AbilitiesThatAnswerTheAttackerNeedOne) {
  field({1}, {1});
  aim(E(1), "tackle", {&P(1)});
  for (Effect ability : {abilities::substitute, abilities::wonder_guard, abilities::impervious}) {
    forget_events();
    EXPECT_EQ(run_task(ability(P(1))), 0);
    EXPECT_THAT(all_events(), IsEmpty());
  }
  EXPECT_THAT(targets(), ElementsAre(&P(1)));
  EXPECT_EQ(P(1).temp_defense, 0);
}

// ---------------------------------------------------------------- dodges and blocks
struct CounterCase {
  const char* key;
  Effect ability;
  int needs;  // also the amount paid
  // A member pointer lets one test body read either the dodge or the block counter, chosen by the
  // row.
  double RecordedData::*counter;
  int gain;
  const char* banner;
};

const CounterCase kCounters[] = {
    {"double_team", abilities::double_team, 2, &RecordedData::dodges, 1, "Double Team"},
    // Its record lists 2 PP, but it asks and pays 3.
    {"triple_team", abilities::triple_team, 3, &RecordedData::dodges, 3, "Triple Team"},
    {"minimize", abilities::minimize, 2, &RecordedData::dodges, 1, "Minimize"},
    {"mind_reader", abilities::mind_reader, 3, &RecordedData::dodges, 1, "Mind Reader"},
    {"detect", abilities::detect, 3, &RecordedData::protect, 1, "Detect"},
    {"barrier", abilities::barrier, 3, &RecordedData::protect, 1, "Barrier"},
};

class CounterTest : public GuardingTest, public ::testing::WithParamInterface<CounterCase> {};

// Starting with exactly the needed PP must end at 0. Together with the next test, which starts one
// lower, this fixes both the limit and the price.
TEST_P(CounterTest, PaysAndGainsWithJustEnoughPP) {
  const CounterCase& c = GetParam();
  field({1}, {1});
  P(1).pp = c.needs;
  aim(E(1), "tackle", {&P(1)});
  forget_events();
  run_task(c.ability(P(1)));
  EXPECT_THAT(trace("name"), ElementsAre(std::string("name P1 ") + c.banner));
  EXPECT_EQ(P(1).pp, 0);
  EXPECT_EQ(P(1).recorded_data.*c.counter, c.gain);
}

TEST_P(CounterTest, StaysSilentOnePPShort) {
  const CounterCase& c = GetParam();
  field({1}, {1});
  P(1).pp = c.needs - 1;
  forget_events();
  EXPECT_EQ(run_task(c.ability(P(1))), 0);
  EXPECT_THAT(all_events(), IsEmpty());
  EXPECT_EQ(P(1).recorded_data.*c.counter, 0);
}

INSTANTIATE_TEST_SUITE_P(Counters, CounterTest, ::testing::ValuesIn(kCounters),
                         [](const auto& info) { return std::string(info.param.key); });

// One block is already held, so detect and barrier refuse although the owner has PP to spare.
// Blocks from these abilities therefore do not pile up.
TEST_F(GuardingTest, BlockAbilitiesWaitUntilTheLastBlockIsSpent) {
  field({1}, {1});
  for (Effect ability : {abilities::detect, abilities::barrier}) {
    P(1).recorded_data.protect = 1.0;
    forget_events();
    EXPECT_EQ(run_task(ability(P(1))), 0);
    EXPECT_THAT(all_events(), IsEmpty());
    EXPECT_EQ(blocks(P(1)), 1);
  }
}

// The dodges go to the units in the target list, not to the owner's side as a whole, so P3 pays 4
// and gets none itself.
TEST_F(GuardingTest, PremonitionGivesEveryCurrentTargetADodgeAndPaysEvenForNone) {
  field({1, 2, 3}, {1});
  aim(E(1), "wave_splash", {&P(1), &P(2)});
  forget_events();
  run_task(abilities::premonition(P(3)));
  EXPECT_THAT(trace("name"),
              UnorderedElementsAre("name P3 Premonition", "name P1 Dodge Up", "name P2 Dodge Up"));
  EXPECT_EQ(pp_paid(), (Paid{{"P3", 4}}));
  EXPECT_EQ(dodges(P(1)), 1);
  EXPECT_EQ(dodges(P(2)), 1);
  EXPECT_EQ(dodges(P(3)), 0);

  // The first use left 1 of the 5 starting PP, so the owner is refilled to exactly the price. With
  // an empty target list the ability still pays all 4.
  P(3).pp = 4;
  aim({});
  forget_events();
  run_task(abilities::premonition(P(3)));
  EXPECT_EQ(pp_paid(), (Paid{{"P3", 4}}));
  P(3).pp = 3;
  forget_events();
  EXPECT_EQ(run_task(abilities::premonition(P(3))), 0);
  EXPECT_THAT(all_events(), IsEmpty());
}

// Both counters drop to 0 at once, whatever they held: two dodges and one block go for a single
// payment of 2 PP, and the hit does its full damage.
TEST_F(GuardingTest, NoGuardStripsDodgesAndBlocksSoTheHitLands) {
  field({1}, {1});
  give(E(1), "no_guard");
  P(1).recorded_data.dodges = 2.0;
  P(1).recorded_data.protect = 1.0;
  strike(E(1), "tackle", {&P(1)});
  EXPECT_THAT(trace("name"), Contains("name E1 No Guard"));
  EXPECT_EQ(pp_paid(), (Paid{{"E1", 2}}));
  EXPECT_EQ(dodges(P(1)), 0);
  EXPECT_EQ(blocks(P(1)), 0);
  EXPECT_EQ(P(1).cur_hp, 100 - hit_of("tackle", E(1), P(1)));
}

TEST_F(GuardingTest, NoGuardStaysSilentWhenNoTargetGuards) {
  field({1}, {1});
  aim(E(1), "tackle", {&P(1)});
  forget_events();
  EXPECT_EQ(run_task(abilities::no_guard(E(1))), 0);
  EXPECT_THAT(all_events(), IsEmpty());
}

// ---------------------------------------------------------------- damage taken
struct ColourCase {
  const char* label;
  const char* key;
  const char* move;
  Colour attacker_color;
  // Whether the ability should fire; if not, the move must do its full damage.
  bool acts;
};

// The owner is red: blue moves hit it with the weak factor, and a colourless move counts in
// the attacker's colour.
const ColourCase kColours[] = {
    {"WonderGuardLetsASuperEffectiveMoveThrough", "wonder_guard", "frost_breath", Colour::red,
     false},
    {"WonderGuardStopsAnyOtherColour", "wonder_guard", "bug_bite", Colour::red, true},
    {"WonderGuardStopsAColourlessMoveOfItsOwnColour", "wonder_guard", "tackle", Colour::red, true},
    {"WonderGuardLetsAColourlessMoveOfABlueAttacker", "wonder_guard", "tackle", Colour::blue,
     false},
    {"ImperviousHardensAgainstASuperEffectiveMove", "impervious", "frost_breath", Colour::red,
     true},
    {"ImperviousIgnoresAnyOtherColour", "impervious", "bug_bite", Colour::red, false},
};

class ColourGuardTest : public GuardingTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourGuardTest, ChangesTheDamageOnlyForTheRightAttacks) {
  const ColourCase& c = GetParam();
  field({1}, {1});
  E(1).color = c.attacker_color;
  give(P(1), c.key);
  // Worked out once the ability is filed but before it fires, so this is the damage without its
  // effect.
  const int full = hit_of(c.move, E(1), P(1));
  // With a damage of 0 the HP checks below could not tell a stopped hit from a harmless one.
  ASSERT_GT(full, 0);
  strike(E(1), c.move, {&P(1)});
  const std::string banner = "name P1 " + game.moves.passive.at(c.key).name;
  if (!c.acts) {
    EXPECT_THAT(trace("name"), Not(Contains(banner)));
    EXPECT_EQ(P(1).cur_hp, 100 - full);
    return;
  }
  EXPECT_THAT(trace("name"), Contains(banner));
  EXPECT_EQ(pp_paid(), (Paid{{"P1", 1}}));
  // Wonder guard cancels the hit entirely. Impervious only hardens the owner by 0.6 before the
  // strike, so the test asks for less than the full damage rather than for none.
  if (std::string(c.key) == "wonder_guard") {
    EXPECT_EQ(P(1).cur_hp, 100);
  } else {
    EXPECT_THAT(trace("name"), Contains("name P1 Defense Up"));
    EXPECT_NEAR(P(1).temp_defense, 0.6, 1e-9);
    EXPECT_GT(P(1).cur_hp, 100 - full);
  }
}

INSTANTIATE_TEST_SUITE_P(Colours, ColourGuardTest, ::testing::ValuesIn(kColours),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(GuardingTest, KingsShieldHoldsItsFormUntilTheOwnersNextTurnStart) {
  field({1}, {1});
  P(1).sprite_2d()->frame = 978;
  // Counts the end effects filed for the owner's turn start, so the test can see filings pile up
  // and be taken out.
  const auto ends = [this] {
    return battle->effects_in_play.count(Phase::on_turn_start, &P(1), abilities::kings_shield_end);
  };
  forget_events();
  run_task(abilities::kings_shield(P(1)));
  run_for(1);
  EXPECT_THAT(trace("name"), ElementsAre("name P1 King's Shield", "name P1 Defense Up"));
  EXPECT_EQ(pp_paid(), (Paid{{"P1", 2}}));
  EXPECT_EQ(P(1).sprite_2d()->frame, 979);
  EXPECT_NEAR(P(1).temp_defense, 0.25, 1e-9);
  EXPECT_EQ(ends(), 1);
  // Every shield files one more end; each end that finds the shield takes itself out.
  run_task(abilities::kings_shield(P(1)));
  EXPECT_EQ(ends(), 2);
  run_task(abilities::kings_shield_end(P(1)));
  EXPECT_EQ(P(1).sprite_2d()->frame, 978);
  EXPECT_EQ(ends(), 1);
  // The first end has already put the frame back to 978. This one finds no shield, so it changes
  // nothing and leaves the remaining filing in place.
  EXPECT_EQ(run_task(abilities::kings_shield_end(P(1))), 0);
  EXPECT_EQ(ends(), 1);
}

// ---------------------------------------------------------------- endure
struct FallCase {
  const char* label;
  int pp;
  // Whose turn is running when the damage falls: the owner's own, or the enemy's.
  bool own_turn;
  bool survives;
};

// The second and third rows each change one thing in the first, so each isolates one condition:
// the acting unit, or the 3 PP endure needs.
const FallCase kFalls[] = {
    {"KnockedOutByAnEnemy", 3, false, true},
    {"FallingInItsOwnAction", 3, true, false},
    {"ShortOfPP", 2, false, false},
};

class EndureTest : public GuardingTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(EndureTest, SavesAFallingOwnerOnlyFromAnotherUnitsAction) {
  const FallCase& c = GetParam();
  field({1}, {1});
  UnitScene& owner = P(1);
  give(owner, "endure");
  owner.pp = c.pp;
  battle->current_act_unit = c.own_turn ? &owner : &E(1);
  forget_events();
  // 500 damage against 100 HP makes the fall certain, so survival can only come from endure.
  run_task(battle->suffer_damage(&owner, {500, Colour::none, 1}));
  const UnitNodes& in_play = battle->units_in_play;
  // A unit that falls is taken out of units_in_play, so membership shows whether endure stepped in
  // before the removal.
  const bool still_in_play = std::find(in_play.begin(), in_play.end(), &owner) != in_play.end();
  EXPECT_EQ(still_in_play, c.survives);
  if (c.survives) {
    EXPECT_EQ(owner.cur_hp, 1);
    EXPECT_THAT(trace("name"), ElementsAre("name P1 Endure"));
  } else {
    EXPECT_THAT(trace("name"), IsEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(Falls, EndureTest, ::testing::ValuesIn(kFalls),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(GuardingTest, EndureSavesAtEveryFallWhileThePPLast) {
  field({1}, {1});
  UnitScene& owner = P(1);
  give(owner, "endure");
  // Enough for two saves at 3 PP each. The owner returns to 1 HP both times, and the third fall
  // finds 0 PP and empties its slot.
  owner.pp = 6;
  battle->current_act_unit = &E(1);
  for (int fall = 0; fall < 2; ++fall) {
    run_task(battle->suffer_damage(&owner, {500, Colour::none, 1}));
    EXPECT_EQ(owner.cur_hp, 1);
  }
  EXPECT_EQ(owner.pp, 0);
  run_task(battle->suffer_damage(&owner, {500, Colour::none, 1}));
  EXPECT_LT(owner.cur_hp, 1);
  EXPECT_EQ(at(1, 1), nullptr);
}

}  // namespace
}  // namespace game::test
