/*
 * Runs the abilities that damage a side or move units about, one effect at a time on small
 * line-ups, and checks PP, hit points, turn order and recorded events. A side is captured as a map
 * from slot to unit, and the layout after an effect is compared with one worked out from the
 * layout before. Slots 1 to 3 are the front row and 4 to 6 the back row, so a unit's column
 * partner is three slots away. Slots change before sprites finish sliding, so several tests let
 * time run before comparing positions. The last suite plays whole battles and watches for two
 * units naming one slot.
 */
#include "game/moves/abilities/field_abilities.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/moves/effect_fixture.h"
#include "game/moves/toolkit.h"
#include "runtime/render/label.h"

namespace game::test {
namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;
using Seats = std::map<int, UnitScene*>;

// Slot checks and position checks are kept apart on purpose: slots and home points can be tested
// as soon as an effect returns, while drawn positions may still be sliding then.
class FieldAbilityTest : public EffectTest {
 protected:
  // The units of a side by the slot they stand in now.
  Seats seats(int team) const {
    // An empty slot gets no key, so comparing two of these maps checks who stands where and also
    // which slots are vacant.
    Seats out;
    for (int slot = 1; slot <= 6; ++slot) {
      if (UnitScene* unit = at(team, slot)) out[slot] = unit;
    }
    return out;
  }
  // Every unit of the side stands at the index its slot names, homed on that slot.
  void expect_side_consistent(int team) {
    // Looks each unit up by slot and asks the unit itself for its slot and home, which catches a
    // move that updated one record but not the other. An empty side passes without a check.
    for (const auto& [slot, unit] : seats(team)) {
      EXPECT_EQ(unit->team_slot(), slot);
      EXPECT_EQ(unit->home_coords, home_point(team, slot));
    }
  }
  // Each unit of both sides has slid onto its home point.
  void expect_all_home() {
    // The comparison is exact, with no tolerance, so a slide that is still a fraction short fails.
    // Run time on first unless the effect itself waits for its slides.
    for (int team : {1, 2}) {
      for (const auto& [slot, unit] : seats(team)) EXPECT_EQ(unit->position, unit->home_coords);
    }
  }
};

// ---------------------------------------------------------------- PP test and payment
struct PayCase {
  // Serves twice: as the key into game.moves.passive and, with hyphens replaced, as the test's
  // name.
  const char* key;
  Effect effect;
  int cost;
  int owner_slot;  // of the player side, which holds slots 1 and 5
};

// The owner stands in slot 1 except for step_up, which needs a back row owner with a free slot
// ahead: from slot 5 it can move to slot 2, which the player side leaves empty.
const PayCase kPayCases[] = {
    {"spikes", abilities::spikes, 2, 1},
    {"sand_stream", abilities::sand_stream, 3, 1},
    {"sandstorm", abilities::sandstorm, 3, 1},
    {"hail", abilities::hail, 3, 1},
    {"whirlpool", abilities::whirlpool, 3, 1},
    {"vorta_mist", abilities::vorta_mist, 1, 1},
    {"nightmare", abilities::nightmare, 3, 1},
    {"magnet_pull", abilities::magnet_pull, 3, 1},
    {"step_up", abilities::step_up, 2, 5},
    {"teleport", abilities::teleport, 2, 1},
    {"volt_switch", abilities::volt_switch, 2, 1},
    {"u-turn", abilities::u_turn, 2, 1},
    {"run_away", abilities::run_away, 2, 1},
    {"mind_games", abilities::mind_games, 2, 1},
    {"spook", abilities::spook, 2, 1},
    {"trick", abilities::trick, 4, 1},
    {"roar", abilities::roar, 3, 1},
    {"noble_roar", abilities::noble_roar, 2, 1},
    {"teeter_dance", abilities::teeter_dance, 1, 1},
};

class PayTest : public FieldAbilityTest, public ::testing::WithParamInterface<PayCase> {};

// Tests both sides of the price boundary on one field. For spikes, cost 2, the owner first holds 1
// PP and nothing may happen, then holds 2 and must end with 0.
TEST_P(PayTest, FiresOnlyWithItsCostInPpAndPaysIt) {
  const PayCase& c = GetParam();
  // This line-up has to give each effect in the table something to act on. The enemy in slot 4,
  // for instance, is the back row unit without which magnet_pull would not pay.
  field({1, 5}, {1, 4});
  UnitScene& owner = P(c.owner_slot);
  // Effects such as spook and roar work on the units just aimed at, so a target is set even though
  // no attack is made.
  aim(owner, "tackle", {&E(1)});
  const Seats players = seats(1), enemies = seats(2);

  // One PP short of the price. The refusal must leave no trace at all: a zero result, the same PP,
  // no events and both sides in their old slots.
  owner.pp = c.cost - 1;
  // Drops what the setup recorded, so the empty event list below speaks for the effect alone.
  forget_events();
  EXPECT_EQ(run_effect(c.effect, owner), 0);
  EXPECT_EQ(owner.pp, c.cost - 1);
  EXPECT_THAT(all_events(), IsEmpty());
  EXPECT_EQ(seats(1), players);
  EXPECT_EQ(seats(2), enemies);

  // Exactly the price must be enough, which fails if the PP test is written as strictly greater.
  owner.pp = c.cost;
  EXPECT_GT(run_effect(c.effect, owner), 0);
  EXPECT_EQ(owner.pp, 0);
  // The first name event has to be the owner's, shown with the display name from the passive table
  // and not with the key.
  EXPECT_EQ(trace("name").front(),
            "name " + label(owner) + " " + game.moves.passive.at(c.key).name);
  // Ties the rows above to the registered abilities. Changing a cost or swapping an effect in the
  // game's table without changing the row here fails the test.
  EXPECT_EQ(game.moves.passive.at(c.key).cost, c.cost);
  EXPECT_EQ(game.moves.passive.at(c.key).effect, c.effect);
}

// GoogleTest accepts only letters, digits and underscores in a parameter's test name, so "u-turn"
// has to become "u_turn" or the suite cannot be registered.
INSTANTIATE_TEST_SUITE_P(Abilities, PayTest, ::testing::ValuesIn(kPayCases),
                         [](const ::testing::TestParamInfo<PayCase>& info) {
                           std::string name = info.param.key;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// ---------------------------------------------------------------- round-end damage
struct DamageCase {
  // Used as the test's name, so it must be unique within the suite and free of spaces and hyphens.
  const char* label;
  Effect effect;
  Colour enemy_colour;
  // The amount after the colour match-up has been applied, as it appears in the damage event.
  int damage;
};

class RoundEndDamageTest : public FieldAbilityTest,
                           public ::testing::WithParamInterface<DamageCase> {};

// One enemy would dodge, one is immune and one is plain, yet the three must take the same amount.
// The slots cover both rows, so a row-dependent amount would show as well. The order of the hits
// is left open.
TEST_P(RoundEndDamageTest, HitsEveryEnemyPastDodgesAndProtection) {
  const DamageCase& c = GetParam();
  field({1}, {2, 4, 6});
  for (int slot : {2, 4, 6}) E(slot).color = c.enemy_colour;
  // A dodge chance of 1.0 would make an ordinary hit miss for certain, so the result does not hang
  // on a random roll.
  E(2).recorded_data.dodges = 1.0;
  E(4).unit_immune = true;
  forget_events();
  run_effect(c.effect, P(1));
  const std::string hit = " " + std::to_string(c.damage);
  EXPECT_THAT(trace("damage"),
              UnorderedElementsAreArray({"damage E2" + hit, "damage E4" + hit, "damage E6" + hit}));
}

// The rows show the colour factor at work. sand_stream does 15 to red, 21 to green (15 x 1.4) and
// 9 to blue (15 x 0.6); hail does 10, 14 and 6 in the same way. whirlpool is the exception, with 5
// to both red and green.
INSTANTIATE_TEST_SUITE_P(
    Amounts, RoundEndDamageTest,
    ::testing::Values(DamageCase{"SandStreamGreen", abilities::sand_stream, Colour::green, 21},
                      DamageCase{"SandStreamBlue", abilities::sand_stream, Colour::blue, 9},
                      DamageCase{"SandStreamRed", abilities::sand_stream, Colour::red, 15},
                      DamageCase{"SandstormGreen", abilities::sandstorm, Colour::green, 14},
                      DamageCase{"SandstormBlue", abilities::sandstorm, Colour::blue, 6},
                      DamageCase{"HailRed", abilities::hail, Colour::red, 14},
                      DamageCase{"HailGreen", abilities::hail, Colour::green, 6},
                      DamageCase{"HailYellow", abilities::hail, Colour::yellow, 10},
                      DamageCase{"VortaMistWhite", abilities::vorta_mist, Colour::white, 14},
                      DamageCase{"VortaMistBlack", abilities::vorta_mist, Colour::black, 6},
                      DamageCase{"VortaMistRed", abilities::vorta_mist, Colour::red, 10},
                      DamageCase{"SpikesGreen", abilities::spikes, Colour::green, 7},
                      DamageCase{"NightmareWhite", abilities::nightmare, Colour::white, 12},
                      DamageCase{"WhirlpoolRed", abilities::whirlpool, Colour::red, 5},
                      DamageCase{"WhirlpoolGreen", abilities::whirlpool, Colour::green, 5}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.label; });

// The first enemy has exactly the 7 hit points that spikes takes, so it lands on 0, which must
// count as fallen and empty its slot. The second goes from 100 to 93 and stays.
TEST_F(FieldAbilityTest, RoundEndDamageFellsAUnitItBringsBelowOneHp) {
  field({1}, {1, 2});
  E(1).cur_hp = 7;
  forget_events();
  run_effect(abilities::spikes, P(1));
  EXPECT_THAT(trace("death"), ::testing::ElementsAre("death E1"));
  EXPECT_EQ(at(2, 1), nullptr);
  EXPECT_EQ(E(2).cur_hp, 93);
}

// Starts the effect by hand instead of through run_effect, because the swelling of the damage
// label is over by the time the effect ends and has to be sampled frame by frame.
TEST_F(FieldAbilityTest, WhirlpoolTurnsTheEnemySideOneSlotOnAndShakesAStrongHit) {
  field({1}, {1, 2, 3, 4, 5, 6});
  // Kept for the whole test: once the side turns, slot 1 holds another unit, so the labels watched
  // below must be found through the old layout.
  const Seats before = seats(2);
  E(1).color = Colour::red;  // blue hits red strongly
  E(2).color = Colour::green;
  rt::TaskRef pool = rt::start(battle, abilities::whirlpool(P(1)));
  double red_peak = 0, green_peak = 0;
  // The clock limit stops the loop if the effect never finishes, so a stuck task leads to failed
  // checks instead of a hang.
  while (!pool.done() && tree.now_seconds() < 20) {
    tree.step();
    // Keeps the highest scale seen. The strongly hit red unit must pass 1.5 at some frame, while
    // the green one must stay below it throughout.
    red_peak = std::max(red_peak, before.at(1)->dmg_label()->scale.x);
    green_peak = std::max(green_peak, before.at(2)->dmg_label()->scale.x);
  }
  EXPECT_GT(red_peak, 1.5);
  EXPECT_LT(green_peak, 1.5);
  Seats expected;
  // Moves each slot on by one and wraps the last to the first: 1 gives 2, 5 gives 6, and 6 % 6 + 1
  // gives 1.
  for (const auto& [slot, unit] : before) expected[slot % 6 + 1] = unit;
  EXPECT_EQ(seats(2), expected);
  expect_side_consistent(2);
  EXPECT_TRUE(turn_order_sorted());
  // No extra time is run here, so the effect must not finish before its slides have.
  expect_all_home();
}

// ---------------------------------------------------------------- stepping forward
struct PullCase {
  const char* label;
  std::vector<int> enemies;
  // False when the enemy has no back row unit. A back row unit whose way is blocked is enough for
  // the ability to be paid for.
  bool pays;
  // Slots left out are expected to keep their unit, so an empty map means that nobody moves.
  std::map<int, int> moves;  // enemy slot before -> after
};

class MagnetPullTest : public FieldAbilityTest, public ::testing::WithParamInterface<PullCase> {};

// A back row enemy moves up three slots if the slot ahead is free. With enemies in 1, 4, 5 and 6,
// the one in 4 is blocked by 1 and stays, while 5 goes to 2 and 6 goes to 3.
TEST_P(MagnetPullTest, PullsForwardEveryBackRowEnemyWithRoom) {
  const PullCase& c = GetParam();
  field({1}, c.enemies);
  const Seats before = seats(2);
  run_effect(abilities::magnet_pull, P(1));
  Seats expected;
  for (const auto& [slot, unit] : before) {
    auto moved = c.moves.find(slot);
    expected[moved == c.moves.end() ? slot : moved->second] = unit;
  }
  EXPECT_EQ(seats(2), expected);
  // The owner starts with 5 PP and the price is 3, so 2 remain after paying.
  EXPECT_EQ(P(1).pp, c.pays ? 2 : 5);
  expect_side_consistent(2);
  EXPECT_TRUE(turn_order_sorted());
  // The pull returns before the units need to have arrived, so the slides get a second to finish.
  run_for(1);
  expect_all_home();
}

INSTANTIATE_TEST_SUITE_P(
    Pulls, MagnetPullTest,
    ::testing::Values(PullCase{"NobodyBehind", {1, 2}, false, {}},
                      PullCase{"FrontSlotTakenStillPays", {1, 4}, true, {}},
                      PullCase{"SomeHaveRoom", {1, 4, 5, 6}, true, {{5, 2}, {6, 3}}},
                      PullCase{"WholeBackRow", {4, 5, 6}, true, {{4, 1}, {5, 2}, {6, 3}}}),
    [](const ::testing::TestParamInfo<PullCase>& info) { return info.param.label; });

// Checks that targets are settled after the before_attacking effects have run. The row move is
// aimed at slot 2 while 4 and 6 are in the back row; the pull brings them to 1 and 3, and they
// must be hit along with the first target.
TEST_F(FieldAbilityTest, MagnetPullBeforeARowMoveBringsTheNewcomersIntoItsReach) {
  field({2}, {2, 4, 6});
  // Bound before the action, since slots 4 and 6 are empty once the pull has run.
  UnitScene &e2 = E(2), &e4 = E(4), &e6 = E(6);
  battle->effects_in_play.add(Phase::before_attacking, &P(2), abilities::magnet_pull);
  aim(P(2), "wave_splash", {&e2});
  run_task(battle->unit_action(&P(2), battle->current_target_unit()));
  EXPECT_EQ(seats(2), (Seats{{1, &e4}, {2, &e2}, {3, &e6}}));
  // A unit hit by the move is below its starting 100, whatever the exact damage.
  for (UnitScene* unit : {&e2, &e4, &e6}) EXPECT_LT(unit->cur_hp, 100);
}

struct StepUpCase {
  const char* label;
  std::vector<int> players;  // the owner stands in the first slot named
  int ends_in;
};

class StepUpTest : public FieldAbilityTest, public ::testing::WithParamInterface<StepUpCase> {};

// Covers a move, a blocked move and an owner already in front. The two refusals must leave the PP,
// the slot and the turn order alone.
TEST_P(StepUpTest, StepsForwardOnlyIntoAFreeSlotAndStaysDrawnWhereItWas) {
  const StepUpCase& c = GetParam();
  field(c.players, {1});
  UnitScene& owner = P(c.players.front());
  owner.speed = 50;  // first in the front row, behind the enemy in the back row
  // Puts the enemy first on purpose. With its speed of 50 in front the owner belongs before it, so
  // the owner can reach the head of the list only if the effect sorts again. In AlreadyInFront the
  // list is out of order and must stay so, since nothing was done.
  battle->units_in_play = {&E(1), &owner};
  const rt::Vec2 drawn_at = owner.position;
  run_effect(abilities::step_up, owner);
  EXPECT_EQ(owner.team_slot(), c.ends_in);
  EXPECT_EQ(at(1, c.ends_in), &owner);
  expect_side_consistent(1);
  // The home point moves to the new slot but the sprite does not, so expect_all_home would fail
  // here after a real step.
  EXPECT_EQ(owner.position, drawn_at);
  const bool moved = c.ends_in != c.players.front();
  EXPECT_EQ(owner.pp, moved ? 3 : 5);
  EXPECT_EQ(battle->units_in_play.front().get(), moved ? &owner : &E(1));
}

INSTANTIATE_TEST_SUITE_P(Steps, StepUpTest,
                         ::testing::Values(StepUpCase{"FrontFree", {5}, 2},
                                           StepUpCase{"FrontTaken", {5, 2}, 5},
                                           StepUpCase{"AlreadyInFront", {2}, 2}),
                         [](const ::testing::TestParamInfo<StepUpCase>& info) {
                           return info.param.label;
                         });

// ---------------------------------------------------------------- row switches of the owner
struct SwitchCase {
  const char* label;
  Effect effect;
  // Whether the effect sorts the turn order again after the move. teleport is the one row here
  // that leaves it as it was.
  bool resorts;
};

class OwnerSwitchTest : public FieldAbilityTest, public ::testing::WithParamInterface<SwitchCase> {
 protected:
  // The owner in P1 is faster than the enemy until the back row slows it (50 x 0.7 < 40).
  UnitScene& set_up(const std::vector<int>& players) {
    // Sets the owner at the head of the turn order, which is right while it stands in front. After
    // it drops back its speed counts as 35 against 40, so the head of the list shows whether the
    // effect sorted again.
    field(players, {1});
    P(1).speed = 50;
    battle->units_in_play = {&P(1), &E(1)};
    return P(1);
  }
};

// With nobody behind, the owner goes from slot 1 to slot 4 and leaves slot 1 empty. The price of 2
// takes its PP from 5 to 3.
TEST_P(OwnerSwitchTest, MovesAloneIntoAnEmptySlotBehind) {
  UnitScene& owner = set_up({1});
  run_effect(GetParam().effect, owner);
  EXPECT_EQ(seats(1), (Seats{{4, &owner}}));
  expect_side_consistent(1);
  EXPECT_EQ(battle->units_in_play.front().get(), GetParam().resorts ? &E(1) : &owner);
  EXPECT_EQ(owner.pp, 3);
  run_for(0.5);
  expect_all_home();
}

// With slot 4 taken, both units must change places. Moving the owner alone would leave two units
// in one slot or lose the other from the map.
TEST_P(OwnerSwitchTest, TradesRowsWithTheUnitBehind) {
  UnitScene& owner = set_up({1, 4});
  UnitScene& behind = P(4);
  run_effect(GetParam().effect, owner);
  EXPECT_EQ(seats(1), (Seats{{1, &behind}, {4, &owner}}));
  expect_side_consistent(1);
  run_for(0.5);
  expect_all_home();
}

// These switches go backwards only. An owner already in slot 4 must not trade forward, and the
// refusal costs no PP.
TEST_P(OwnerSwitchTest, ABackRowOwnerDoesNothing) {
  field({4}, {1});
  UnitScene& owner = P(4);
  EXPECT_EQ(run_effect(GetParam().effect, owner), 0);
  EXPECT_EQ(seats(1), (Seats{{4, &owner}}));
  EXPECT_EQ(owner.pp, 5);
}

INSTANTIATE_TEST_SUITE_P(Switches, OwnerSwitchTest,
                         ::testing::Values(SwitchCase{"teleport", abilities::teleport, false},
                                           SwitchCase{"volt_switch", abilities::volt_switch, true},
                                           SwitchCase{"u_turn", abilities::u_turn, true},
                                           SwitchCase{"run_away", abilities::run_away, true}),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) {
                           return info.param.label;
                         });

struct MindGamesCase {
  const char* label;
  std::vector<int> players;  // the owner stands in the first slot named
  int owner_ends_in;
};

class MindGamesTest : public FieldAbilityTest,
                      public ::testing::WithParamInterface<MindGamesCase> {};

// Unlike the switches above, this one works from the back row too, with or without a unit in the
// partner slot.
TEST_P(MindGamesTest, SwitchesWithTheColumnPartnerFromEitherRow) {
  const MindGamesCase& c = GetParam();
  field(c.players, {1});
  UnitScene& owner = P(c.players.front());
  const Seats before = seats(1);
  run_effect(abilities::mind_games, owner);
  Seats expected;
  // The owner goes to its partner slot, and so does whoever stood where the owner ends; the rest
  // stay. With {2, 5} the owner goes from 2 to 5 and the other from 5 to 2. With {6, 1} the owner
  // goes to 3 and slot 1 is unchanged.
  for (const auto& [slot, unit] : before)
    expected[unit == &owner || slot == c.owner_ends_in ? column_partner_slot(slot) : slot] = unit;
  EXPECT_EQ(seats(1), expected);
  EXPECT_EQ(owner.team_slot(), c.owner_ends_in);
  expect_side_consistent(1);
  EXPECT_TRUE(turn_order_sorted());
}

INSTANTIATE_TEST_SUITE_P(Switches, MindGamesTest,
                         ::testing::Values(MindGamesCase{"FrontAlone", {2, 1}, 5},
                                           MindGamesCase{"FrontWithPartner", {2, 5}, 5},
                                           MindGamesCase{"BackAlone", {6, 1}, 3},
                                           MindGamesCase{"BackWithPartner", {6, 3}, 3}),
                         [](const ::testing::TestParamInfo<MindGamesCase>& info) {
                           return info.param.label;
                         });

// ---------------------------------------------------------------- spook
TEST_F(FieldAbilityTest, SpookAfterAColumnHitScaresBothAndLeavesThemInPlace) {
  field({2}, {2, 5});
  UnitScene &front = E(2), &behind = E(5);
  aim({&front, &behind});
  run_effect(abilities::spook, P(2));
  EXPECT_EQ(seats(2), (Seats{{2, &front}, {5, &behind}}));
  EXPECT_TRUE(front.is_playing("ot_spooked"));
  EXPECT_TRUE(behind.is_playing("ot_spooked"));
  expect_side_consistent(2);
  run_for(0.5);
  expect_all_home();
}

// Just the front unit was hit, so it trades with the unit behind: 2 and 5 swap. The bystander in
// slot 3 has to stay, which shows that the trade is confined to the target's column.
TEST_F(FieldAbilityTest, SpookAfterASingleHitTradesTheTargetWithItsPartner) {
  field({2}, {2, 5, 3});
  UnitScene &front = E(2), &behind = E(5), &aside = E(3);
  aim({&front});
  run_effect(abilities::spook, P(2));
  EXPECT_EQ(seats(2), (Seats{{2, &behind}, {3, &aside}, {5, &front}}));
  expect_side_consistent(2);
  EXPECT_TRUE(turn_order_sorted());
  run_for(0.5);
  expect_all_home();
}

// One target lives and one has fallen. The living one drops from 1 to the empty slot 4, and the
// unit in 5 takes over slot 2. The fallen unit still names slot 2, as its column is found through
// it, but it no longer appears on the field.
TEST_F(FieldAbilityTest, SpookMovesThePartnerOfAFallenTargetIntoItsSlot) {
  field({2}, {1, 2, 5});
  UnitScene &alive = E(1), &fallen = E(2), &behind = E(5);
  fallen.cur_hp = 0;
  // Takes the unit off the field first, as a real death would, so that its slot counts as free
  // when its partner moves in.
  battle->remove_unit(fallen);
  aim({&alive, &fallen});
  run_effect(abilities::spook, P(2));
  EXPECT_EQ(seats(2), (Seats{{2, &behind}, {4, &alive}}));
  EXPECT_EQ(fallen.team_slot(), 2);
  expect_side_consistent(2);
}

// A protected target does not count, although it has full health. With no other target the effect
// must refuse before paying.
TEST_F(FieldAbilityTest, SpookWithoutALiveTargetDoesNothing) {
  field({2}, {2, 5});
  E(2).unit_immune = true;
  aim({&E(2)});
  const Seats before = seats(2);
  EXPECT_EQ(run_effect(abilities::spook, P(2)), 0);
  EXPECT_EQ(seats(2), before);
  EXPECT_EQ(P(2).pp, 5);
}

// ---------------------------------------------------------------- trick and the roars
TEST_F(FieldAbilityTest, TrickSwitchesTheRowOfEveryEnemy) {
  field({1}, {1, 2, 6});
  UnitScene &e1 = E(1), &e2 = E(2), &e6 = E(6);
  run_effect(abilities::trick, P(1));
  EXPECT_EQ(seats(2), (Seats{{3, &e6}, {4, &e1}, {5, &e2}}));
  expect_side_consistent(2);
  EXPECT_TRUE(turn_order_sorted());
}

struct RoarCase {
  const char* label;
  Effect effect;
  // Given to the first target alone, the one with room behind it.
  int target_pp;
  // Applied to both targets, so that none is left for the ability to work on.
  bool target_protected;
  bool pushes;
  double power_gain;
};

class RoarTest : public FieldAbilityTest, public ::testing::WithParamInterface<RoarCase> {};

// Sets up a target with a free slot behind (2, then 5) and one that is blocked (3, with a unit in
// 6). The blocked one must stay put in each case, as a roar pushes but does not trade places.
TEST_P(RoarTest, PushesFrontTargetsBackWhenItsConditionsHold) {
  const RoarCase& c = GetParam();
  field({2}, {2, 3, 6});
  UnitScene &free_behind = E(2), &blocked = E(3);
  free_behind.pp = c.target_pp;
  free_behind.unit_immune = blocked.unit_immune = c.target_protected;
  aim({&free_behind, &blocked});
  run_effect(c.effect, P(2));
  EXPECT_EQ(free_behind.team_slot(), c.pushes ? 5 : 2);
  EXPECT_EQ(blocked.team_slot(), 3);
  expect_side_consistent(2);
  // The owner's own power is 50. noble_roar adds its 10 even when the targets are protected and
  // nobody moves.
  EXPECT_EQ(P(2).power(), 50 + c.power_gain);
  // Without a push or a gain in power the ability did not fire, so nothing may have been paid.
  // noble_roar is left out because its gain in power means that it did.
  if (!c.pushes && c.power_gain == 0) {
    EXPECT_EQ(P(2).pp, 5);
  }
}

// The two abilities part on the first target's PP: at 0 roar does nothing, while noble_roar still
// pushes.
INSTANTIATE_TEST_SUITE_P(
    Roars, RoarTest,
    ::testing::Values(
        RoarCase{"Roar", abilities::roar, 5, false, true, 0},
        RoarCase{"RoarFirstTargetWithoutPp", abilities::roar, 0, false, false, 0},
        RoarCase{"RoarNoLiveTarget", abilities::roar, 5, true, false, 0},
        RoarCase{"NobleRoar", abilities::noble_roar, 5, false, true, 10},
        RoarCase{"NobleRoarFirstTargetWithoutPp", abilities::noble_roar, 0, false, true, 10},
        RoarCase{"NobleRoarProtectedTarget", abilities::noble_roar, 5, true, false, 10}),
    [](const ::testing::TestParamInfo<RoarCase>& info) { return info.param.label; });

// ---------------------------------------------------------------- teeter dance
TEST_F(FieldAbilityTest, TeeterDanceGivesEverySideDistinctRandomSlots) {
  field({1, 2, 3}, {1, 2, 3});
  std::set<UnitScene*> players, enemies;
  for (const auto& [slot, unit] : seats(1)) players.insert(unit);
  for (const auto& [slot, unit] : seats(2)) enemies.insert(unit);
  UnitScene& owner = P(1);
  bool someone_moved_back = false;
  // Several rounds make it very unlikely that chance alone keeps everyone in front. Three slots
  // out of six can be picked in 20 ways, so under an even draw a side would stay wholly in front
  // about once in 20.
  for (int round = 0; round < 4; ++round) {
    // Refilled so that a lack of PP cannot stop a later round.
    owner.pp = 5;
    run_effect(abilities::teeter_dance, owner);
    for (int team : {1, 2}) {
      const Seats now = seats(team);
      std::set<UnitScene*> units;
      for (const auto& [slot, unit] : now) {
        units.insert(unit);
        someone_moved_back = someone_moved_back || slot > 3;
      }
      // Comparing sets of units also catches shared slots: a slot yields one unit, so a second one
      // claiming it would be missing from the set.
      EXPECT_EQ(units, team == 1 ? players : enemies);
      expect_side_consistent(team);
    }
    EXPECT_TRUE(turn_order_sorted());
  }
  EXPECT_TRUE(someone_moved_back);
  run_for(1.2);
  expect_all_home();
}

// ---------------------------------------------------------------- whole battles
struct LineUp {
  const char* label;
  std::vector<const char*> player, enemy;  // one ability per slot, from slot 1
};

class FieldBattleTest : public FieldAbilityTest, public ::testing::WithParamInterface<LineUp> {
 protected:
  // Index 0 of the team is slot 1. The third stat runs 30, 33, up to 45, so units of a side differ
  // in it, and the moves repeat every three slots, which gives wave_splash to slots 2 and 5.
  TeamSpec team_of(const std::vector<const char*>& abilities) {
    static const char* const moves[] = {"tackle", "wave_splash", "tackle"};
    TeamSpec team;
    for (std::size_t i = 0; i < abilities.size(); ++i) {
      Unit record = custom(40, 40, 30 + 3 * static_cast<int>(i), 6, Colour::red, moves[i % 3]);
      record->rix.pp = 9;
      // Both choices hold the same ability, and the first is selected.
      record->rix.slot2 = {abilities[i], abilities[i]};
      record->slot2_selected = 0;
      team[i] = record;
    }
    return team;
  }
  // No two units of a side in play ever name the same slot.
  bool slots_shared() const {
    // A set refuses a pair it already holds, so a failed insert means that two units of one side
    // name the same slot. Null references in the list are skipped.
    std::set<std::pair<int, int>> taken;
    for (const UnitRef& unit : battle->units_in_play) {
      if (unit && !taken.insert({unit->team, unit->team_slot()}).second) return true;
    }
    return false;
  }
};

// Full battles let the movers act on each other's results, which the single-effect tests above
// cannot show.
TEST_P(FieldBattleTest, RunsToItsEndWithEverySlotHeldByOneUnit) {
  bool shared = false;
  // Added before the battle starts so that its first frames are watched too. Once set, the flag
  // stays set, so a slot shared for a single frame still fails the test. The guard covers frames
  // on which there is no battle.
  tree.add_hook(rt::FramePhase::advance, [this, &shared](double) {
    if (battle && globals.battle) shared = shared || slots_shared();
  });
  start(team_of(GetParam().player), team_of(GetParam().enemy));
  EXPECT_TRUE(run_to_end());
  EXPECT_FALSE(shared);
  expect_side_consistent(1);
  expect_side_consistent(2);
}

// Movers puts the abilities that change slots against one another. RoundEnd mixes damage with
// moves and has whirlpool on both sides, so both sides can turn in the same battle.
INSTANTIATE_TEST_SUITE_P(
    LineUps, FieldBattleTest,
    ::testing::Values(
        LineUp{"Movers",
               {"magnet_pull", "teleport", "volt_switch", "step_up", "u-turn", "run_away"},
               {"mind_games", "spook", "trick", "roar", "noble_roar", "teeter_dance"}},
        LineUp{"RoundEnd",
               {"spikes", "sand_stream", "sandstorm", "hail", "whirlpool", "vorta_mist"},
               {"nightmare", "teeter_dance", "whirlpool", "magnet_pull", "spook", "step_up"}}),
    [](const ::testing::TestParamInfo<LineUp>& info) { return info.param.label; });

}  // namespace
}  // namespace game::test
