/*
 * Checks effects that change which slot a unit stands in or make it lose a turn. A slot change
 * touches several records at once, the side's array, the unit's own slot number and its home
 * point, so a fixture helper compares them after a move. The single-effect tests set up a field
 * and run the effect, whose returned seconds tell whether it waited; slots can change at once
 * while the units still travel. The closing tests play running battles to confirm the order in
 * which moving, hitting and skipping happen.
 */
#include "game/moves/row_turn_effects.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/moves/effect_fixture.h"
#include "game/moves/toolkit.h"

namespace game::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RowEffectTest : public EffectTest {
 protected:
  // Every unit of the side stands at the index its slot names, homed on that slot.
  void expect_side_consistent(int team) {
    const TeamSlots& side = team == 1 ? battle->player_team : battle->enemy_team;
    for (int slot = 1; slot <= 6; ++slot) {
      // Slots count from 1 and the array from 0; a unit whose stored slot differs from its place
      // in the array is caught here.
      const UnitScene* unit = side[static_cast<std::size_t>(slot - 1)].get();
      if (!unit) continue;
      EXPECT_EQ(unit->team_slot(), slot);
      EXPECT_EQ(unit->home_coords, home_point(team, slot));
    }
  }
  // The units of a side by the slot they stand in now.
  std::map<int, UnitScene*> seats(int team) const {
    std::map<int, UnitScene*> out;
    for (int slot = 1; slot <= 6; ++slot) {
      if (UnitScene* unit = at(team, slot)) out[slot] = unit;
    }
    return out;
  }
};

// ---------------------------------------------------------------- shove and pull
struct StepCase {
  const char* label;
  std::vector<int> enemies;  // the target stands in the first slot named
  double dodges;
  bool is_protected;
  // 0.5 already counts as fallen for shove, so an effect that compared health with zero alone
  // would not pass.
  double hp;
  int ends_in;
};

class StepTest : public RowEffectTest, public ::testing::WithParamInterface<StepCase> {
 protected:
  // The case's field, and its target as the case has it, aimed at by P1.
  UnitScene& target_of_case() {
    const StepCase& c = GetParam();
    field({1}, c.enemies);
    UnitScene& target = E(c.enemies.front());
    target.recorded_data.dodges = c.dodges;
    target.unit_immune = c.is_protected;
    target.cur_hp = c.hp;
    return target;
  }
  // P1's `step` at the target leaves it in the case's slot, its side consistent.
  void expect_step(Effect step, UnitScene& target) {
    aim({&target});
    EXPECT_EQ(run_effect(step, P(1)), 0);
    EXPECT_EQ(target.team_slot(), GetParam().ends_in);
    EXPECT_EQ(at(2, GetParam().ends_in), &target);
    expect_side_consistent(2);
    EXPECT_TRUE(turn_order_sorted());
  }
};
class ShoveTest : public StepTest {};
class PullTest : public StepTest {};

std::string step_name(const ::testing::TestParamInfo<StepCase>& info) {
  return info.param.label;
}

TEST_P(ShoveTest, MovesAFrontTargetIntoAFreeSlotBehind) {
  UnitScene& target = target_of_case();
  target.speed = 100;
  // The turn list is written by hand with P1 ahead of a target of speed 100, and expect_step wants
  // it sorted afterwards in every case, also where the target stays put.
  battle->units_in_play = {&P(1), &target};
  expect_step(effects::shove, target);
  run_for(0.5);
  EXPECT_EQ(target.position, target.home_coords);
}

// Behind means three slots on: 2 goes to 5 when that is empty and the target is standing,
// unprotected and out of dodges.
INSTANTIATE_TEST_SUITE_P(Shoves, ShoveTest,
                         ::testing::Values(StepCase{"SlotBehindFree", {2}, 0, false, 100, 5},
                                           StepCase{"SlotBehindTaken", {2, 5}, 0, false, 100, 2},
                                           StepCase{"DodgeLeft", {2}, 1, false, 100, 2},
                                           StepCase{"Protected", {2}, 0, true, 100, 2},
                                           StepCase{"Fallen", {2}, 0, false, 0.5, 2},
                                           StepCase{"AlreadyBehind", {5}, 0, false, 100, 5}),
                         step_name);

TEST_P(PullTest, MovesABackTargetIntoAFreeSlotInFront) {
  expect_step(effects::pull, target_of_case());
}

// Unlike shove, pull ignores the target's health: at 0 HP it still goes from 6 to 3. A dodge or
// protection stops it as it stops shove.
INSTANTIATE_TEST_SUITE_P(Pulls, PullTest,
                         ::testing::Values(StepCase{"SlotInFrontFree", {6}, 0, false, 100, 3},
                                           StepCase{"SlotInFrontTaken", {6, 3}, 0, false, 100, 6},
                                           StepCase{"DodgeLeft", {6}, 1, false, 100, 6},
                                           StepCase{"Protected", {6}, 0, true, 100, 6},
                                           StepCase{"FallenStillMoves", {6}, 0, false, 0, 3},
                                           StepCase{"AlreadyInFront", {3}, 0, false, 100, 3}),
                         step_name);

TEST_F(RowEffectTest, PullOnAWholeSideBringsForwardOnlyTheFreeUnguarded) {
  field({1}, {1, 4, 5, 6});
  UnitScene &e1 = E(1), &e4 = E(4), &e5 = E(5), &e6 = E(6);
  e6.recorded_data.dodges = 1.0;
  // E1 is in front already, E4 is blocked by E1 in slot 1, and E6 still has a dodge; that leaves
  // E5, which moves to 2.
  aim({&e1, &e4, &e5, &e6});
  run_effect(effects::pull, P(1));
  EXPECT_EQ(seats(2), (std::map<int, UnitScene*>{{1, &e1}, {2, &e5}, {4, &e4}, {6, &e6}}));
}

TEST_F(RowEffectTest, ShoveOnARowPushesBackEachUnitWithRoom) {
  field({1}, {1, 2, 3, 5});
  UnitScene &e1 = E(1), &e2 = E(2), &e3 = E(3), &e5 = E(5);
  // E1 and E3 find slots 4 and 6 empty, while E2 stays because E5 holds the slot behind it. One
  // blocked target must not stop the others.
  aim({&e1, &e2, &e3});
  run_effect(effects::shove, P(1));
  EXPECT_EQ(seats(2), (std::map<int, UnitScene*>{{2, &e2}, {4, &e1}, {5, &e5}, {6, &e3}}));
}

// ---------------------------------------------------------------- vice grip
struct GripCase {
  const char* label;
  std::vector<int> enemies;  // the target stands in the first slot named
  bool is_protected;
  // Kept apart from ends_in because a target with a taken slot behind it is lifted and still comes
  // down where it stood.
  bool lifts;
  int ends_in;
};

class ViceGripTest : public RowEffectTest, public ::testing::WithParamInterface<GripCase> {};

TEST_P(ViceGripTest, LiftsAFrontTargetAndShovesIt) {
  const GripCase& c = GetParam();
  field({1}, c.enemies);
  UnitScene& target = E(c.enemies.front());
  target.unit_immune = c.is_protected;
  aim({&target});
  // The grip is started as a task and stepped by hand, since the lift is over by the time the
  // effect ends and has to be sampled frame by frame.
  rt::TaskRef grip = rt::start(battle, effects::vice_grip(P(1)));
  double highest = 0;
  for (int frame = 0; frame < 30; ++frame) {
    tree.step();
    // Up is negative y, so the highest point is the smallest value; a target that is never lifted
    // leaves it at 0.
    highest = std::min(highest, target.sprite_holder()->position.y);
  }
  EXPECT_TRUE(grip.done());
  EXPECT_EQ(highest <= -60, c.lifts) << highest;
  EXPECT_EQ(target.sprite_holder()->position, rt::Vec2{});
  EXPECT_EQ(target.team_slot(), c.ends_in);
  expect_side_consistent(2);
}

INSTANTIATE_TEST_SUITE_P(Grips, ViceGripTest,
                         ::testing::Values(GripCase{"FreeBehind", {2}, false, true, 5},
                                           GripCase{"SlotBehindTaken", {2, 5}, false, true, 2},
                                           GripCase{"BackRowTarget", {5}, false, false, 5},
                                           GripCase{"HitReachedNoOne", {2}, true, false, 2}),
                         [](const ::testing::TestParamInfo<GripCase>& info) {
                           return info.param.label;
                         });

// ---------------------------------------------------------------- whole-side rearranging
struct InvertCase {
  const char* label;
  std::vector<int> enemies;
};

class InvertTest : public RowEffectTest, public ::testing::WithParamInterface<InvertCase> {};

TEST_P(InvertTest, EveryUnitChangesRowInItsColumn) {
  field({1}, GetParam().enemies);
  const std::map<int, UnitScene*> before = seats(2);
  // Neither a dodge on the first unit nor protection on the last may keep it from moving; the
  // inversion also runs without an aimed target.
  before.begin()->second->recorded_data.dodges = 1.0;
  before.rbegin()->second->unit_immune = true;
  EXPECT_EQ(run_effect(effects::invert_rows, P(1)), 0);
  std::map<int, UnitScene*> expected;
  // In the Mixed case slots 1 and 5 become 4 and 2. On a full side both slots of a column are
  // taken, so the two units must trade places without either being lost.
  for (const auto& [slot, unit] : before) expected[column_partner_slot(slot)] = unit;
  EXPECT_EQ(seats(2), expected);
  expect_side_consistent(2);
  EXPECT_TRUE(turn_order_sorted());
  run_for(1);
  for (const auto& [slot, unit] : expected) EXPECT_EQ(unit->position, unit->home_coords);
}

INSTANTIATE_TEST_SUITE_P(Inversions, InvertTest,
                         ::testing::Values(InvertCase{"FrontRow", {1, 2, 3}},
                                           InvertCase{"Mixed", {1, 5}},
                                           InvertCase{"Full", {1, 2, 3, 4, 5, 6}}),
                         [](const ::testing::TestParamInfo<InvertCase>& info) {
                           return info.param.label;
                         });

TEST_F(RowEffectTest, HurricaneGivesTheOtherSideDistinctRandomSlots) {
  field({1, 5}, {1, 2, 3, 5});
  const std::map<int, UnitScene*> players = seats(1);
  std::vector<UnitScene*> enemies;
  for (const auto& [slot, unit] : seats(2)) enemies.push_back(unit);
  // Aiming at E2 alone is enough: the hit only has to reach someone, and the whole side is then
  // reseated.
  aim({&E(2)});
  bool moved = false;
  // A random draw can repeat the seats it started from, so one round proves little; a change in
  // any of the five is enough.
  for (int round = 0; round < 5; ++round) {
    const std::map<int, UnitScene*> before = seats(2);
    EXPECT_EQ(run_effect(effects::hurricane, P(1)), 0);
    const std::map<int, UnitScene*> after = seats(2);
    // Two units in one slot would leave the map an entry short. Stopping here also keeps
    // after.at() from throwing on a slot that is not there.
    ASSERT_EQ(after.size(), enemies.size());
    for (UnitScene* unit : enemies) EXPECT_EQ(after.at(unit->team_slot()), unit);
    expect_side_consistent(2);
    EXPECT_TRUE(turn_order_sorted());
    moved = moved || after != before;
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(seats(1), players);
}

TEST_F(RowEffectTest, HurricaneAfterAHitThatReachedNoOneDoesNothing) {
  field({1}, {1, 2, 3});
  const std::map<int, UnitScene*> before = seats(2);
  E(1).unit_immune = true;
  E(2).cur_hp = 0;
  aim({&E(1), &E(2)});
  EXPECT_EQ(run_effect(effects::hurricane, P(1)), 0);
  EXPECT_EQ(seats(2), before);
}

// ---------------------------------------------------------------- parting shot
// The swap's 0.32 s pause ends on the first frame after it, the 20th.
constexpr double kSwapSeconds = 20.0 / 60;

struct PartingCase {
  const char* label;
  std::vector<int> players;  // the user stands in the first slot named
  int user_ends_in;
  int partner_slot;  // 0: none
  int partner_ends_in;
  double seconds;
};

class PartingShotTest : public RowEffectTest, public ::testing::WithParamInterface<PartingCase> {};

TEST_P(PartingShotTest, SwitchesRowAtTheTurnEndAndUnfilesItself) {
  const PartingCase& c = GetParam();
  field(c.players, {1});
  UnitScene& user = P(c.players.front());
  // Looked up before the swap, because afterwards the user may hold this slot.
  UnitScene* partner = c.partner_slot ? at(1, c.partner_slot) : nullptr;
  EXPECT_EQ(run_effect(effects::parting_shot, user), 0);
  // Using the move just files parting_shot_fire for this user; the slot must stay the same until
  // the turn end triggers it.
  EXPECT_EQ(battle->effects_in_play.count(Phase::on_turn_end, &user, effects::parting_shot_fire),
            1);
  EXPECT_EQ(user.team_slot(), c.players.front());

  EXPECT_NEAR(run_task(battle->trigger_effects(&user, Phase::on_turn_end)), c.seconds, 1e-9);
  // The entry goes even in the BackRow case, where nothing moves; left filed, it could fire again
  // at a later turn end.
  EXPECT_EQ(battle->effects_in_play.count(Phase::on_turn_end, &user, effects::parting_shot_fire),
            0);
  EXPECT_EQ(at(1, c.user_ends_in), &user);
  if (partner) {
    EXPECT_EQ(at(1, c.partner_ends_in), partner);
  }
  expect_side_consistent(1);
}

INSTANTIATE_TEST_SUITE_P(
    Retreats, PartingShotTest,
    ::testing::Values(PartingCase{"FrontAlone", {2}, 5, 0, 0, kSwapSeconds},
                      PartingCase{"FrontWithPartner", {2, 5}, 5, 5, 2, kSwapSeconds},
                      PartingCase{"BackRow", {5, 2}, 5, 2, 2, 0}),
    [](const ::testing::TestParamInfo<PartingCase>& info) { return info.param.label; });

// ---------------------------------------------------------------- lost turns
TEST_F(RowEffectTest, RechargeExhaustsTheUserWhateverItHit) {
  field({1}, {1});
  // A protected target is chosen so that the exhaustion cannot depend on a landed hit.
  E(1).unit_immune = true;
  aim({&E(1)});
  const double seconds = run_effect(effects::user_recharge, P(1));
  EXPECT_GE(seconds, 1.0);
  EXPECT_TRUE(P(1).skip_turn);
  EXPECT_FALSE(E(1).skip_turn);
  EXPECT_THAT(trace("name"), ElementsAre("name P1 Exhausted"));
}

TEST_F(RowEffectTest, StunReachesStandingUnprotectedTargets) {
  field({1}, {1, 2, 3});
  E(2).unit_immune = true;
  E(3).cur_hp = 0.5;
  aim({&E(1), &E(2), &E(3)});
  // A stun that lands takes 2.2 s against 0.8 s for one that reaches nobody, as the next test
  // shows, so the remaining 1.4 s are spent only when there is someone to stun.
  EXPECT_NEAR(run_effect(effects::target_stun, P(1)), 2.2, 1e-9);
  EXPECT_TRUE(E(1).skip_turn);
  EXPECT_FALSE(E(2).skip_turn);
  EXPECT_FALSE(E(3).skip_turn);
  EXPECT_THAT(trace("name"), ElementsAre("name E1 Stunned"));
}

TEST_F(RowEffectTest, StunThatReachesNobodyEndsAfterItsFirstPause) {
  field({1}, {1});
  E(1).unit_immune = true;
  aim({&E(1)});
  EXPECT_NEAR(run_effect(effects::target_stun, P(1)), 0.8, 1e-9);
  EXPECT_FALSE(E(1).skip_turn);
  EXPECT_THAT(trace("name"), IsEmpty());
}

// ---------------------------------------------------------------- in a running battle
using RowBattleTest = BattleTest;

TEST_F(RowBattleTest, GigaImpactShovesHitsAndCostsTheUserItsNextTurn) {
  TeamSpec player, enemy;
  player[0] = custom(300, 60, 100, 9, Colour::red, "giga_impact");
  enemy[1] = custom(300, 10, 10, 9);
  start(player, enemy);
  UnitScene& foe = *at(2, 2);
  // Stopping at the first damage shows the order: the foe is in slot 5 by then, so the shove came
  // before the hit.
  ASSERT_TRUE(run_until([&] { return !trace("damage").empty(); }, 30));
  EXPECT_EQ(foe.team_slot(), 5);
  EXPECT_EQ(at(2, 5), &foe);
  // The Exhausted text alone would not prove the cost, so the battle runs on until the skipped
  // turn itself is logged.
  ASSERT_TRUE(run_until(
      [&] {
        const std::vector<std::string> names = trace("name");
        return std::find(names.begin(), names.end(), "name P1 Turn Skipped") != names.end();
      },
      120));
  const std::vector<std::string> names = trace("name");
  EXPECT_THAT(names, Contains("name P1 Exhausted"));
}

TEST_F(RowBattleTest, PartingShotUserEndsItsTurnInTheBackRow) {
  TeamSpec player, enemy;
  player[1] = custom(300, 60, 100, 9, Colour::red, "parting_shot");
  enemy[1] = custom(300, 10, 10, 9);
  start(player, enemy);
  UnitScene& user = *at(1, 2);
  const auto filed = [&] {
    return battle->effects_in_play.count(Phase::on_turn_end, &user, effects::parting_shot_fire);
  };
  // Waiting for the entry to appear has to come first: the count is 0 before the move is used as
  // well, and the second wait would end at once.
  ASSERT_TRUE(run_until([&] { return filed() == 1; }, 30));
  EXPECT_EQ(user.team_slot(), 2);
  ASSERT_TRUE(run_until([&] { return filed() == 0; }, 30));
  run_for(0.5);
  EXPECT_EQ(at(1, 5), &user);
  EXPECT_EQ(user.position, user.home_coords);
}

}  // namespace
}  // namespace game::test
