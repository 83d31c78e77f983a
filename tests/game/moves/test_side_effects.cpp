/*
 * Checks what a move does beyond its plain damage: stat drops and rises, stripped defences, point
 * drains, recoil, splash and heals. A test builds the board with field, sets the state that
 * matters, aims where the effect has targets, then runs one effect and compares the seconds it
 * took with the stats, HP and traced events it left. Effects of one kind share a parameterized
 * body fed by a table of cases, while single rules have a test of their own. Some results arrive
 * after the effect has returned, so several tests advance the battle with run_for before they read
 * them.
 */
#include "game/moves/side_effects.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/moves/basic_effects.h"
#include "game/moves/effect_fixture.h"
#include "runtime/render/label.h"

namespace game::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using Read = double (*)(const UnitScene&);

// Speed and defense are fields and power is a method. These wrappers give the three one signature,
// Read, so that a table row can name the stat its test has to compare.
double speed_of(const UnitScene& u) {
  return u.speed;
}
double defense_of(const UnitScene& u) {
  return u.defense;
}
double power_of(const UnitScene& u) {
  return u.power();
}

// Row shared by the target drops and the user changes. The delta is signed and added to the value
// read before the run, so -0.2 on a defense of 1 expects 0.8. The resorts flag says whether the
// effect must sort the turn order, and for the target drops it also picks the expected duration.
struct StatCase {
  const char* label;
  Effect effect;
  Read read;
  double delta;
  std::string banner;
  bool resorts;
};

// The label becomes part of the test's name, so it must be unique within its suite and consist of
// letters, digits and underscores.
std::string case_name(const ::testing::TestParamInfo<StatCase>& info) {
  return info.param.label;
}

using SideEffectTest = EffectTest;

// ---------------------------------------------------------------- target stat drops
class TargetDropTest : public SideEffectTest, public ::testing::WithParamInterface<StatCase> {};

TEST_P(TargetDropTest, DropsEveryUnprotectedTargetFallenOnesIncluded) {
  const StatCase& c = GetParam();
  field({2}, {1, 2, 3});
  // Even the smallest speed drop has to change who goes first: E1 falls from 100 to 90 and lands
  // behind P2 at 95.
  E(1).speed = 100;
  P(2).speed = 95;
  E(2).unit_immune = true;  // dodged the hit
  E(3).cur_hp = 0;          // knocked out by it, still in the list
  battle->units_in_play = {&E(2), &E(1), &P(2), &E(3)};
  // Copied before the effect runs, because the list itself may be sorted in place. It starts
  // unsorted, with E2 at speed 40 in front of E1 at 100, so an effect that wrongly sorts it is
  // noticed too.
  const UnitNodes before = battle->units_in_play;
  const double e1 = c.read(E(1)), e2 = c.read(E(2)), e3 = c.read(E(3));
  aim({&E(1), &E(2), &E(3)});

  // A speed drop takes 0.15 s longer than the defense drop.
  EXPECT_NEAR(run_effect(c.effect, P(2)), c.resorts ? 1.2 : 1.05, 1e-9);
  EXPECT_NEAR(c.read(E(1)), e1 + c.delta, 1e-9);
  // Compared exactly because a protected unit must not be touched at all. The values of E1 and E3
  // went through an addition of doubles and need a tolerance.
  EXPECT_EQ(c.read(E(2)), e2);
  EXPECT_NEAR(c.read(E(3)), e3 + c.delta, 1e-9);
  EXPECT_THAT(trace("name"), UnorderedElementsAre("name E1 " + c.banner, "name E3 " + c.banner));
  expect_turn_order(c.resorts, before);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, TargetDropTest,
    ::testing::Values(
        StatCase{"lower_speed_10", effects::lower_speed_10, speed_of, -10, "Speed Down", true},
        StatCase{"lower_speed_20", effects::lower_speed_20, speed_of, -20, "Speed Down", true},
        StatCase{"lower_speed_40", effects::lower_speed_40, speed_of, -40, "Speed Down", true},
        StatCase{"lower_def_20", effects::lower_def_20, defense_of, -0.2, "Defense Down", false}),
    case_name);

// Effects that look at the outcome of the hit first, and how long they take when it reached
// nobody alive and unprotected.
struct MissCase {
  const char* label;
  Effect effect;
  double seconds;
};

class AfterMissTest : public SideEffectTest, public ::testing::WithParamInterface<MissCase> {};

// E2 is down but not protected, the same state in which E3 of the previous suite still lost its
// stat. The difference is that no target here is both alive and unprotected, and this makes the
// effect skip the whole list, fallen units included.
TEST_P(AfterMissTest, DoesNothingWhenTheHitReachedNoLiveTarget) {
  field({1}, {1, 2});
  E(1).unit_immune = true;
  E(2).cur_hp = 0;
  aim({&E(1), &E(2)});
  EXPECT_NEAR(run_effect(GetParam().effect, P(1)), GetParam().seconds, 1e-9);
  // Lets a second pass so that a change or banner arriving late would still be caught.
  run_for(1);
  for (UnitScene* u : {&E(1), &E(2)}) {
    EXPECT_EQ(u->speed, 40);
    EXPECT_EQ(u->defense, 1);
    EXPECT_EQ(u->ap, 5);
    EXPECT_EQ(u->pp, 5);
  }
  EXPECT_THAT(trace("name"), IsEmpty());
}

// The stat drops end at once on a miss. The point drains still spend 0.9 s, against 1.7 s when
// they reach a target.
INSTANTIATE_TEST_SUITE_P(
    Misses, AfterMissTest,
    ::testing::Values(MissCase{"lower_speed_10", effects::lower_speed_10, 0},
                      MissCase{"lower_speed_20", effects::lower_speed_20, 0},
                      MissCase{"lower_speed_40", effects::lower_speed_40, 0},
                      MissCase{"lower_def_20", effects::lower_def_20, 0},
                      MissCase{"target_lose_1_ap", effects::target_lose_1_ap, 0.9},
                      MissCase{"target_lose_1_pp", effects::target_lose_1_pp, 0.9}),
    [](const ::testing::TestParamInfo<MissCase>& info) { return info.param.label; });

// ---------------------------------------------------------------- user stat changes
class UserChangeTest : public SideEffectTest, public ::testing::WithParamInterface<StatCase> {};

TEST_P(UserChangeTest, ChangesTheUserWhateverBecameOfTheTargets) {
  const StatCase& c = GetParam();
  field({1, 2}, {1});
  // With P2 at 40 and E1 at 50, a start of 45 puts the user between them. A gain of 10 makes it 55
  // and the fastest, a loss of 10 makes it 35 and the slowest, so a change in either direction
  // moves it to another place.
  P(1).speed = 45;
  E(1).speed = 50;
  // Deliberately out of order: only a speed change may sort it.
  battle->units_in_play = {&P(2), &E(1), &P(1)};
  const UnitNodes before = battle->units_in_play;
  const double start = c.read(P(1));
  // The empty target list shows that these effects depend on the user alone.
  aim({});

  EXPECT_NEAR(run_effect(c.effect, P(1)), 0.65, 1e-9);
  EXPECT_NEAR(c.read(P(1)), start + c.delta, 1e-9);
  // A row with an empty banner expects no name event at all, rather than one without text.
  if (c.banner.empty()) {
    EXPECT_THAT(trace("name"), IsEmpty());
  } else {
    EXPECT_THAT(trace("name"), ElementsAre("name P1 " + c.banner));
  }
  expect_turn_order(c.resorts, before);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, UserChangeTest,
    ::testing::Values(StatCase{"gain_speed_10", effects::gain_speed_10, speed_of, 10, "Speed Up",
                               true},
                      StatCase{"user_lose_speed_10", effects::user_lose_speed_10, speed_of, -10,
                               "Speed Down", true},
                      StatCase{"user_gains_defense_10", effects::user_gains_defense_10, defense_of,
                               0.1, "Defense Up", false},
                      StatCase{"user_lose_defense_20", effects::user_lose_defense_20, defense_of,
                               -0.2, "Defense Down", false},
                      StatCase{"user_gains_attack_10", effects::user_gains_attack_10, power_of, 10,
                               "Attack Up", false},
                      StatCase{"harden", effects::harden, defense_of, 0.2, "", false}),
    case_name);

// ---------------------------------------------------------------- stripping defences
using StripTest = SideEffectTest;

TEST_F(StripTest, DefenseResetUndoesRisesAndFallsOfUnprotectedTargets) {
  field({1}, {1, 2, 3});
  E(1).defense = 1.2;
  // The temporary part of defense is kept apart from the lasting one. The reset sets the lasting
  // value back to 1 from above (1.2) as well as from below (0.8) and must leave the 0.3 here
  // alone.
  E(1).temp_defense = 0.3;
  E(2).defense = 0.8;
  E(3).defense = 1.5;
  E(3).unit_immune = true;
  aim({&E(1), &E(2), &E(3)});
  EXPECT_EQ(run_effect(effects::nullify_target_defense, P(1)), 0);
  EXPECT_EQ(E(1).defense, 1.0);
  EXPECT_EQ(E(1).temp_defense, 0.3);
  EXPECT_EQ(E(2).defense, 1.0);
  EXPECT_EQ(E(3).defense, 1.5);
}

TEST_F(StripTest, BlockBreakingTakesEveryBlockAndTheHitLands) {
  field({1}, {1, 2, 3});
  // Two blocks in store, to show that the effect clears the whole count and doesn't take one off:
  // 2 becomes 0, not 1.
  E(1).recorded_data.protect = 2.0;
  E(2).recorded_data.dodges = 1.0;
  E(3).recorded_data.protect = 1.0;
  aim({&E(1), &E(2), &E(3)});
  P(1).selected_attack = "tackle";

  EXPECT_EQ(run_effect(effects::nullify_protect, P(1)), 0);
  EXPECT_EQ(E(1).recorded_data.protect, 0);
  EXPECT_EQ(E(3).recorded_data.protect, 0);
  // A dodge is not a block. It outlives the effect and then keeps E2 at 100 HP when the damage is
  // dealt below.
  EXPECT_EQ(E(2).recorded_data.dodges, 1);
  run_effect(effects::deal_damage, P(1));
  EXPECT_LT(E(1).cur_hp, 100);
  EXPECT_LT(E(3).cur_hp, 100);
  EXPECT_EQ(E(2).cur_hp, 100);
  run_for(1);
  EXPECT_THAT(trace("name"), UnorderedElementsAre("name E1 Guard Broken", "name E3 Guard Broken"));
}

TEST_F(StripTest, BlockBreakingShowsNothingWithoutBlocks) {
  field({1}, {1});
  aim({&E(1)});
  EXPECT_EQ(run_effect(effects::nullify_protect, P(1)), 0);
  run_for(1);
  EXPECT_THAT(trace("name"), IsEmpty());
}

// ---------------------------------------------------------------- point drains
struct DrainCase {
  const char* label;
  Effect effect;
  // A pointer to member lets one test body work on ap or pp. In E(1).*c.points the dot binds
  // tighter than .*, so the row's member is looked up first and then applied to the unit.
  int UnitScene::*points;
  std::string kind;
  std::string banner;
};

class DrainTest : public SideEffectTest, public ::testing::WithParamInterface<DrainCase> {};

// Both targets are alive and unprotected, yet the drain stops after the first in the list: E1 goes
// from 5 to 4 and E2 keeps 5.
TEST_P(DrainTest, TheFirstTargetLosesOnePoint) {
  const DrainCase& c = GetParam();
  field({1}, {1, 2});
  aim({&E(1), &E(2)});
  EXPECT_NEAR(run_effect(c.effect, P(1)), 1.7, 1e-9);
  EXPECT_EQ(E(1).*c.points, 4);
  EXPECT_EQ(E(2).*c.points, 5);
  EXPECT_THAT(trace(c.kind), ElementsAre(c.kind + " E1 1"));
  EXPECT_THAT(trace("name"), ElementsAre("name E1 " + c.banner));
}

// The count must stop at 0 and not reach -1, while the banner appears as if a point had been lost.
TEST_P(DrainTest, ATargetWithoutPointsShowsTheDrainAndKeepsNothing) {
  const DrainCase& c = GetParam();
  field({1}, {1});
  E(1).*c.points = 0;
  aim({&E(1)});
  run_effect(c.effect, P(1));
  EXPECT_EQ(E(1).*c.points, 0);
  EXPECT_THAT(trace("name"), ElementsAre("name E1 " + c.banner));
}

INSTANTIATE_TEST_SUITE_P(Drains, DrainTest,
                         ::testing::Values(DrainCase{"target_lose_1_ap", effects::target_lose_1_ap,
                                                     &UnitScene::ap, "ap", "AP Down"},
                                           DrainCase{"target_lose_1_pp", effects::target_lose_1_pp,
                                                     &UnitScene::pp, "pp", "PP Down"}),
                         [](const ::testing::TestParamInfo<DrainCase>& info) {
                           return info.param.label;
                         });

// ---------------------------------------------------------------- recoil
struct RecoilCase {
  const char* label;
  Effect effect;
  // The number in a label is not the share that is lost: recoil_15 costs 10 of 100 HP and
  // recoil_25 costs 18.
  double lost;  // of 100 max HP
};

class RecoilTest : public SideEffectTest, public ::testing::WithParamInterface<RecoilCase> {};

TEST_P(RecoilTest, TheUserLosesItsShareOfMaxHp) {
  field({1, 2}, {1});
  UnitScene& user = P(1);
  aim({&E(1)});
  EXPECT_NEAR(run_effect(GetParam().effect, user), 0.65, 1e-9);
  // The effect returns after 0.65 s. The extra time lets the HP loss and a possible death finish
  // before they are read.
  run_for(2);
  EXPECT_EQ(user.cur_hp, 100 - GetParam().lost);
  EXPECT_EQ(E(1).cur_hp, 100);
  const bool fell = GetParam().lost >= 100;
  // Comparing the two truth values covers both outcomes: with 100 lost the trace must hold exactly
  // one death, that of P1, and with 10 or 18 lost it must not.
  EXPECT_EQ(trace("death") == std::vector<std::string>{"death P1"}, fell);
}

TEST_P(RecoilTest, AFallenUserTakesNone) {
  field({1, 2}, {1});
  // Half a point of HP already counts as fallen, so a unit can be down without standing at exactly
  // zero.
  P(1).cur_hp = 0.5;
  EXPECT_EQ(run_effect(GetParam().effect, P(1)), 0);
  EXPECT_EQ(P(1).cur_hp, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Recoils, RecoilTest,
                         ::testing::Values(RecoilCase{"recoil_15", effects::recoil_15, 10},
                                           RecoilCase{"recoil_25", effects::recoil_25, 18},
                                           RecoilCase{"recoil_100", effects::recoil_100, 100}),
                         [](const ::testing::TestParamInfo<RecoilCase>& info) {
                           return info.param.label;
                         });

// ---------------------------------------------------------------- splash
struct SplashCase {
  const char* label;
  Effect effect;
  double damage;  // power 50 striker, same colour, defense 1
};

class SplashTest : public SideEffectTest, public ::testing::WithParamInterface<SplashCase> {};

// Slots 1, 3 and 5 touch slot 2 and slot 6 does not. A stored dodge on E1 and the immunity of E3
// give no protection from splash, and the target itself takes nothing from it.
TEST_P(SplashTest, HitsEveryNeighbourOfTheTargetDodgingOrNot) {
  field({1}, {1, 2, 3, 5, 6});
  E(1).recorded_data.dodges = 1.0;
  E(3).unit_immune = true;
  P(1).selected_attack = "tackle";  // colour "none": the striker's own red
  aim({&E(2)});
  EXPECT_NEAR(run_effect(GetParam().effect, P(1)), 0.75, 1e-9);
  for (int slot : {1, 3, 5}) EXPECT_EQ(E(slot).cur_hp, 100 - GetParam().damage) << slot;
  EXPECT_EQ(E(2).cur_hp, 100);
  EXPECT_EQ(E(6).cur_hp, 100);
}

INSTANTIATE_TEST_SUITE_P(Splashes, SplashTest,
                         ::testing::Values(SplashCase{"splash_25", effects::splash_25, 19},
                                           SplashCase{"splash_30", effects::splash_30, 27}),
                         [](const ::testing::TestParamInfo<SplashCase>& info) {
                           return info.param.label;
                         });

// E2 is next to both targets and is hit twice, 2 * 27 = 54, which leaves 46 HP. The second target
// adds 0.1 s to the 0.75 s of a single one.
TEST_F(SideEffectTest, SplashOfEachTargetAddsUp) {
  field({1}, {1, 2, 3});
  P(1).selected_attack = "tackle";
  aim({&E(1), &E(3)});
  EXPECT_NEAR(run_effect(effects::splash_30, P(1)), 0.85, 1e-9);
  EXPECT_EQ(E(2).cur_hp, 100 - 2 * 27);
}

TEST_F(SideEffectTest, SplashEndsAtATargetStandingAlone) {
  field({1}, {2});
  aim({&E(2)});
  EXPECT_EQ(run_effect(effects::splash_30, P(1)), 0);
  EXPECT_EQ(run_effect(effects::splash_burn_10, P(1)), 0);
  EXPECT_THAT(trace("damage"), IsEmpty());
}

// Unlike plain splash, the burning kind respects a stored dodge and a block, so of three
// neighbours E5 alone burns. The fallen target still serves as the centre.
TEST_F(SideEffectTest, SplashBurnSparesDodgesAndBlocksAroundAFallenTarget) {
  field({1}, {1, 2, 3, 5});
  E(2).cur_hp = 0;
  E(1).recorded_data.dodges = 1.0;
  E(3).recorded_data.protect = 1.0;
  aim({&E(2)});
  EXPECT_NEAR(run_effect(effects::splash_burn_10, P(1)), 1.0, 1e-9);
  EXPECT_THAT(trace("burn"), ElementsAre("burn E5 10"));
}

// ---------------------------------------------------------------- heals
struct HealCase {
  const char* label;
  Effect effect;
  // Points, not percent. The two front row heals restore 50 and 30 of 200, which is less than the
  // numbers in their names suggest.
  int amount;  // at 200 max HP
  bool front_row_only;
};

class HealTest : public SideEffectTest, public ::testing::WithParamInterface<HealCase> {};

// The start of 80 leaves room for 120 points, so heal_70pc with its 140 reaches the cap at 200 and
// the others stay at or below it. P4 is checked after P1 has healed and must show one heal at
// most, so the effect reaches its user and not the team.
TEST_P(HealTest, HealsItsShareUpToMaxHpFromTheRowsAllowed) {
  const HealCase& c = GetParam();
  field({1, 4}, {1});
  for (UnitScene* u : {&P(1), &P(4)}) {
    // The maximum is set first and the current HP second, so the start value holds whatever the
    // setter does to current HP.
    u->set_max_hp(200);
    u->cur_hp = 80;
  }
  EXPECT_NEAR(run_effect(c.effect, P(1)), 0.65, 1e-9);
  EXPECT_EQ(P(1).cur_hp, std::min(200, 80 + c.amount));
  EXPECT_NEAR(run_effect(c.effect, P(4)), c.front_row_only ? 0 : 0.65, 1e-9);
  EXPECT_EQ(P(4).cur_hp, c.front_row_only ? 80 : std::min(200, 80 + c.amount));
}

TEST_P(HealTest, AUnitAtFullHpIsLeftAlone) {
  field({1}, {1});
  EXPECT_EQ(run_effect(GetParam().effect, P(1)), 0);
  run_for(1);
  EXPECT_EQ(P(1).dmg_label()->text, "");
}

INSTANTIATE_TEST_SUITE_P(
    Heals, HealTest,
    ::testing::Values(HealCase{"heal_8pc", effects::heal_8pc, 16, false},
                      HealCase{"heal_10pc", effects::heal_10pc, 20, false},
                      HealCase{"heal_15pc", effects::heal_15pc, 30, false},
                      HealCase{"heal_20pc", effects::heal_20pc, 40, false},
                      HealCase{"heal_25pc", effects::heal_25pc, 50, false},
                      HealCase{"heal_30pc", effects::heal_30pc, 60, false},
                      HealCase{"heal_40pc", effects::heal_40pc, 80, false},
                      HealCase{"heal_50pc", effects::heal_50pc, 100, false},
                      HealCase{"heal_70pc", effects::heal_70pc, 140, false},
                      HealCase{"frontrow_heal_30pc", effects::frontrow_heal_30pc, 50, true},
                      HealCase{"frontrow_heal_20pc", effects::frontrow_heal_20pc, 30, true}),
    [](const ::testing::TestParamInfo<HealCase>& info) { return info.param.label; });

// Differs from the self heals, which skip a full unit: P1 stays at 100 HP but still shows its 40.
// The share comes from each target's own maximum, so P3 with 150 gains 60 and goes from 10 to 70.
TEST_F(SideEffectTest, TargetHealShowsFortyPercentEvenOnAFullTarget) {
  field({1, 2, 3}, {1});
  P(2).cur_hp = 50;
  P(3).set_max_hp(150);
  P(3).cur_hp = 10;
  aim({&P(1), &P(2), &P(3)});
  EXPECT_NEAR(run_effect(effects::target_heal_40pc, P(1)), 0.65, 1e-9);
  EXPECT_EQ(P(1).cur_hp, 100);
  EXPECT_EQ(P(1).dmg_label()->text, "40");
  EXPECT_EQ(P(2).cur_hp, 90);
  EXPECT_EQ(P(3).cur_hp, 70);
}

}  // namespace
}  // namespace game::test
