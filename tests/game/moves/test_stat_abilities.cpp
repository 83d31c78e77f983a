/*
 * Checks the passive abilities that change stats: when they act, what they cost in PP, whom they
 * change, what they show and how long they take. The fixture lays out a fixed board, a small setup
 * function makes an ability's condition hold or leaves it unmet, and the ability is then run
 * directly for its owner, P1. Tables cover the common forms, namely the owner alone, silent cases,
 * groups of units, pacing and trades of health for attack. The tests at the end follow abilities
 * with steps of their own, some of them through the battle's trigger and action paths. Expected
 * values start from the plain units of the board, so a change to those defaults shifts the tables.
 */
#include "game/moves/abilities/stat_abilities.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/moves/effect_fixture.h"
#include "game/moves/move_catalogue.h"
#include "runtime/render/sprite.h"

namespace game::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using Read = double (*)(const UnitScene&);
using Setup = void (*)(BattleScene&, UnitScene& owner);

// Lasting and temporary values have separate readers because an ability must change the right one:
// focus_energy raises power itself, while concentrate leaves it alone and adds to temp_power.
double power_of(const UnitScene& u) {
  return u.power();
}
double temp_power_of(const UnitScene& u) {
  return u.temp_power;
}
double speed_of(const UnitScene& u) {
  return u.speed;
}
double defense_of(const UnitScene& u) {
  return u.defense;
}
double temp_defense_of(const UnitScene& u) {
  return u.temp_defense;
}

// Setup for rows where the plain board is enough. Among the abilities that act it means the
// condition already holds, among the silent cases that it is already unmet.
void nothing(BattleScene&, UnitScene&) {}

class StatAbilityTest : public EffectTest {
 protected:
  // Player slots 1, 2 and 4 (2 and 4 are next to 1, so the owner P1 has two neighbours), enemy
  // slots 1 and 2, every unit as the field makes it: red, 100 HP, power 50, speed 40, 5 PP.
  void board() { field({1, 2, 4}, {1, 2}); }
  // Runs the ability to its end and hands back the seconds it took, 0 when it declined to act.
  double fire(Effect ability, UnitScene& owner) { return run_task(ability(owner)); }
  // The attacker of the running action: the acting unit, aiming at `target`.
  void attacking(UnitScene& attacker, UnitScene& target) {
    // Abilities that answer an attack look up the acting unit here, so it has to be set along with
    // the aim.
    battle->current_act_unit = &attacker;
    aim(attacker, "tackle", {&target});
  }
};

// ---------------------------------------------------------------- the owner alone
struct SelfCase {
  const char* key;
  Effect ability;
  Setup setup;  // makes the condition hold
  Read read;
  double after;  // from the field's plain values
  // What an ability tests for and what it takes are separate numbers. They agree in the table
  // except for god_slayer, which needs 1 point and pays 5.
  int needs, pays;
  // By the payment rule given at the table, focus_energy spends 0.2 + 0.15 + 0.4 = 0.75 s on its
  // single point, and the remaining 0.65 s of its 1.4 s are the closing wait. With two points
  // amnesia spends 0.2 + 0.3 + 0.3 = 0.8 s and closes after 0.3 s, a shorter wait than the other
  // rows have.
  double seconds;  // payment plus the closing wait
};

class SelfFormTest : public StatAbilityTest, public ::testing::WithParamInterface<SelfCase> {};

// The team lists are indexed from zero, so enemy_team[0] is slot 1. The setups here and below
// count on the board having filled the slots they touch.
void rarity_4_target(BattleScene& battle, UnitScene& owner) {
  UnitScene& target = *battle.enemy_team[0];
  target.rarity = 4;
  battle.set_current_target_unit({&target});
  owner.selected_attack = "tackle";
}
// Makes E1 the acting unit with the owner as its target, since psychic_guard judges the rarity of
// whoever attacks.
void rarity_3_attacker(BattleScene& battle, UnitScene& owner) {
  UnitScene& attacker = *battle.enemy_team[0];
  attacker.rarity = 3;
  battle.current_act_unit = &attacker;
  battle.set_current_target_unit({&owner});
}
// A match of each kind next to the owner, since solar_power accepts red as well as green. Together
// they lift its power from 50 to 70.
void green_and_red_neighbours(BattleScene& battle, UnitScene&) {
  battle.player_team[1]->color = Colour::green;  // slot 2; slot 4 stays red
}
void one_blue_neighbour(BattleScene& battle, UnitScene&) {
  battle.player_team[3]->color = Colour::blue;
}

TEST_P(SelfFormTest, ChangesTheOwnerAndPaysOnlyWithThePpItNeeds) {
  const SelfCase& c = GetParam();
  board();
  UnitScene& owner = P(1);
  c.setup(*battle, owner);
  // Exactly the points needed and no more, so the test fails if the ability asks for one more. For
  // god_slayer the result below is 1 - 5 = -4.
  owner.pp = c.needs;
  EXPECT_NEAR(fire(c.ability, owner), c.seconds, 1e-9);
  EXPECT_NEAR(c.read(owner), c.after, 1e-9);
  EXPECT_EQ(owner.pp, c.needs - c.pays);
  EXPECT_THAT(trace("name"), ElementsAre("name P1 " + game.moves.passive.at(c.key).name));
}

TEST_P(SelfFormTest, OnePpShortDoesNothingAtAll) {
  const SelfCase& c = GetParam();
  board();
  UnitScene& owner = P(1);
  c.setup(*battle, owner);
  owner.pp = c.needs - 1;
  // The setup may have left events behind. Clearing them here makes the check for an empty trace
  // speak of the ability alone.
  forget_events();
  const double before = c.read(owner);
  EXPECT_EQ(fire(c.ability, owner), 0);
  run_for(1);
  EXPECT_EQ(c.read(owner), before);
  EXPECT_EQ(owner.pp, c.needs - 1);
  EXPECT_THAT(all_events(), IsEmpty());
}

// Payment: 0.2 s, 0.15 s a point, and a closing pause of 0.4 s (1 point), 0.3 s (2), or 0.1 s a
// point (3 and more).
INSTANTIATE_TEST_SUITE_P(
    Abilities, SelfFormTest,
    ::testing::Values(
        SelfCase{"focus_energy", abilities::focus_energy, nothing, power_of, 60, 1, 1, 1.4},
        SelfCase{"light_ball", abilities::light_ball, nothing, power_of, 100, 3, 3, 1.6},
        SelfCase{"concentrate", abilities::concentrate, nothing, temp_power_of, 15, 2, 2, 1.45},
        SelfCase{"solar_power", abilities::solar_power, green_and_red_neighbours, power_of, 70, 2,
                 2, 1.45},
        SelfCase{"swift_swim", abilities::swift_swim, one_blue_neighbour, speed_of, 55, 2, 2, 1.45},
        SelfCase{"god_slayer", abilities::god_slayer, rarity_4_target, temp_power_of, 200, 1, 5,
                 2.1},
        SelfCase{"pride", abilities::pride, rarity_4_target, temp_power_of, 20, 1, 1, 1.4},
        SelfCase{"psychic_guard", abilities::psychic_guard, rarity_3_attacker, temp_defense_of, 0.5,
                 2, 2, 1.45},
        SelfCase{"multiscale", abilities::multiscale, nothing, temp_defense_of, 0.5, 3, 3, 1.6},
        SelfCase{"amnesia", abilities::amnesia, nothing, defense_of, 1.15, 2, 2, 1.1},
        SelfCase{"cotton_guard", abilities::cotton_guard, nothing, defense_of, 1.3, 3, 3, 1.6}),
    [](const ::testing::TestParamInfo<SelfCase>& info) { return std::string(info.param.key); });

// P1 starts last in the list. After speed_boost it has 55 against the 40 of the others and still
// stands last, because that ability leaves the order for a later sort. Agility adds 30 and sorts
// in the same run, which brings P1 to the front.
TEST_F(StatAbilityTest, OnlyAgilityOfTheSpeedRisesSortsTheTurnOrderAtOnce) {
  board();
  battle->units_in_play = {&E(1), &E(2), &P(2), &P(4), &P(1)};
  run_task(abilities::speed_boost(P(1)));
  EXPECT_EQ(P(1).speed, 55);
  EXPECT_EQ(battle->units_in_play.back(), UnitRef(&P(1)));
  run_task(abilities::agility(P(1)));
  EXPECT_EQ(P(1).speed, 85);
  EXPECT_EQ(battle->units_in_play.front(), UnitRef(&P(1)));
  EXPECT_TRUE(turn_order_sorted());
}

// ---------------------------------------------------------------- conditions
struct SilentCase {
  const char* label;
  Effect ability;
  Setup setup;  // leaves the condition unmet
};

class UnmetConditionTest : public StatAbilityTest,
                           public ::testing::WithParamInterface<SilentCase> {};

// An unmet condition must be found before the payment: PP stay at 5, no time passes and no event
// appears. The fields checked are those of the owner and the two enemies, so a debuff that slips
// through is noticed as well.
TEST_P(UnmetConditionTest, ShowsPaysAndChangesNothing) {
  board();
  UnitScene& owner = P(1);
  GetParam().setup(*battle, owner);
  forget_events();
  const double power = owner.power(), speed = owner.speed, hp = owner.cur_hp;
  EXPECT_EQ(fire(GetParam().ability, owner), 0);
  run_for(1);
  EXPECT_EQ(owner.pp, 5);
  EXPECT_EQ(owner.power(), power);
  EXPECT_EQ(owner.speed, speed);
  EXPECT_EQ(owner.cur_hp, hp);
  EXPECT_EQ(owner.temp_power, 0);
  EXPECT_EQ(owner.temp_defense, 0);
  for (UnitScene* other : {&E(1), &E(2)}) {
    EXPECT_EQ(other->speed, 40);
    EXPECT_EQ(other->temp_power, 0);
  }
  EXPECT_THAT(all_events(), IsEmpty());
}

// Several rows sit one step beyond a limit on 100 HP: 31 for overgrowth, 34 for anger_point, 51
// for defeatist, 99 for multiscale and 49 for belly_drum. The suites below use 30, 30 and 50 for
// the first three and see them act.
INSTANTIATE_TEST_SUITE_P(
    Conditions, UnmetConditionTest,
    ::testing::Values(
        SilentCase{"overgrowth_above_30_percent", abilities::overgrowth,
                   [](BattleScene&, UnitScene& u) { u.cur_hp = 31; }},
        SilentCase{"anger_point_above_a_third", abilities::anger_point,
                   [](BattleScene&, UnitScene& u) { u.cur_hp = 34; }},
        SilentCase{"defeatist_above_half", abilities::defeatist,
                   [](BattleScene&, UnitScene& u) { u.cur_hp = 51; }},
        SilentCase{"multiscale_wounded", abilities::multiscale,
                   [](BattleScene&, UnitScene& u) { u.cur_hp = 99; }},
        SilentCase{"guts_unburned", abilities::guts, nothing},
        SilentCase{"hyper_cutter_raised", abilities::hyper_cutter,
                   [](BattleScene&, UnitScene& u) {
                     // A raise to 60 over an original 50 has nothing to restore, so hyper_cutter
                     // must leave the gain alone.
                     u.original_power = 50;
                     u.set_power(60);
                   }},
        SilentCase{"conqueror_in_another_turn", abilities::conqueror,
                   [](BattleScene& b, UnitScene&) { b.current_act_unit = b.enemy_team[0]; }},
        SilentCase{"conqueror_at_round_end", abilities::conqueror, nothing},
        SilentCase{"charge_no_yellow_neighbour", abilities::charge,
                   [](BattleScene& b, UnitScene&) { b.enemy_team[0]->color = Colour::yellow; }},
        SilentCase{"solar_power_diagonal_only", abilities::solar_power,
                   [](BattleScene& b, UnitScene&) {
                     // The owner and both enemies stay red, yet none of them counts as a neighbour
                     // of the owner.
                     b.player_team[1]->color = Colour::blue;
                     b.player_team[3]->color = Colour::blue;
                   }},
        SilentCase{"sunny_day_no_red_or_green", abilities::sunny_day,
                   [](BattleScene& b, UnitScene&) {
                     // The owner is recoloured too, because sunny_day counts the whole team with
                     // the owner in it. Slots the board left empty hold no unit, hence the test
                     // inside the loop.
                     for (const UnitRef& u : b.player_team)
                       if (u) u->color = Colour::white;
                   }},
        SilentCase{
            "pride_against_rarity_2", abilities::pride,
            [](BattleScene& b, UnitScene&) { b.set_current_target_unit({b.enemy_team[0]}); }},
        SilentCase{"god_slayer_without_targets", abilities::god_slayer, nothing},
        SilentCase{"psychic_guard_nobody_acting", abilities::psychic_guard, nothing},
        SilentCase{"solid_rock_plain_colour", abilities::solid_rock,
                   [](BattleScene& b, UnitScene&) {
                     // E1 is as red as the owner, so its attack has no colour advantage for
                     // solid_rock to soften.
                     b.current_act_unit = b.enemy_team[0];
                     b.enemy_team[0]->selected_attack = "tackle";
                   }},
        SilentCase{"attract_nobody_acting", abilities::attract, nothing},
        SilentCase{"belly_drum_below_half", abilities::belly_drum,
                   [](BattleScene&, UnitScene& u) { u.cur_hp = 49; }},
        SilentCase{"belly_drum_used", abilities::belly_drum,
                   [](BattleScene&, UnitScene& u) { u.recorded_data.set("belly_drum", true); }},
        SilentCase{"soak_hit_nobody_alive", abilities::soak,
                   [](BattleScene& b, UnitScene&) {
                     // One target dodged and the other is down, so the hit reached nobody. The
                     // group setup further down has the same two units plus a live third one, and
                     // there soak does act.
                     b.enemy_team[0]->unit_immune = true;
                     b.enemy_team[1]->cur_hp = 0;
                     b.set_current_target_unit({b.enemy_team[0], b.enemy_team[1]});
                   }},
        SilentCase{"screech_without_targets", abilities::screech, nothing}),
    [](const ::testing::TestParamInfo<SilentCase>& info) { return info.param.label; });

// ---------------------------------------------------------------- PP that differs
TEST_F(StatAbilityTest, QuiverDanceAndConquerorNeedThreePpButPayTwo) {
  board();
  for (Effect ability : {abilities::quiver_dance, abilities::conqueror}) {
    // conqueror acts in its owner's turn, so P1 must be the acting unit or the first loop would
    // pass for the wrong reason.
    battle->current_act_unit = &P(1);
    P(1).pp = 2;
    run_task(ability(P(1)));
    EXPECT_EQ(P(1).pp, 2);
    EXPECT_EQ(P(1).power(), 50);
  }
  EXPECT_THAT(all_events(), IsEmpty());
  for (Effect ability : {abilities::quiver_dance, abilities::conqueror}) {
    battle->current_act_unit = &P(1);
    // Refilled in each pass, because the first ability leaves 1 point and the second needs 3
    // again.
    P(1).pp = 3;
    run_task(ability(P(1)));
    EXPECT_EQ(P(1).pp, 1);
  }
  // Both runs together: conqueror gives 20 attack, as the test of repeated deaths below confirms,
  // and quiver_dance the other 10 along with 10 speed.
  EXPECT_EQ(P(1).power(), 80);
  EXPECT_EQ(P(1).speed, 50);
}

// PP are signed and may fall below zero. At -4 a second god_slayer and a focus_energy, which need
// 1 point each, both fail, so the 200 is not doubled and power stays at 50. Clamping at zero would
// change the debt that later refills have to make up.
TEST_F(StatAbilityTest, GodSlayerAtOnePpDrivesItToMinusFourAndLaterTestsFail) {
  board();
  rarity_4_target(*battle, P(1));
  P(1).pp = 1;
  run_task(abilities::god_slayer(P(1)));
  EXPECT_EQ(P(1).pp, -4);
  EXPECT_EQ(P(1).temp_power, 200);
  run_task(abilities::god_slayer(P(1)));
  run_task(abilities::focus_energy(P(1)));
  EXPECT_EQ(P(1).temp_power, 200);
  EXPECT_EQ(P(1).power(), 50);
}

TEST_F(StatAbilityTest, RecordsShowTheCostOfTheStatusScreen) {
  const auto& passive = game.moves.passive;
  // The record holds the 1 point god_slayer needs and not the 5 it pays. For quiver_dance and
  // conqueror it is the other way round: 2 is what they pay, while they need 3.
  EXPECT_EQ(passive.at("god_slayer").cost, 1);
  EXPECT_EQ(passive.at("quiver_dance").cost, 2);
  EXPECT_EQ(passive.at("conqueror").cost, 2);
  EXPECT_EQ(passive.at("drizzle").cost, 4);
  EXPECT_EQ(passive.at("smokescreen").desc, "Battle start: All enemies lose 10 SPEED.");
  // Ties the table of abilities to the catalogue: each row's key must lead to that row's own
  // function, so a key taken over by another record fails here with its name printed.
  for (const abilities::AbilityRow& row : abilities::stat_ability_rows()) {
    EXPECT_EQ(passive.at(row.key).effect, row.effect) << row.key;
    EXPECT_FALSE(row.desc.empty()) << row.key;
  }
}

// ---------------------------------------------------------------- several units
struct GroupCase {
  const char* key;
  Effect ability;
  Setup setup;
  Read read;
  // The units that change, by trace name, and the value each ends with; the others keep theirs.
  std::vector<std::string> changed;
  // One value for the whole group, which works because the changed units start out equal.
  double after;
  std::string text;
  // Follows the ability and not the stat that is read: sand_attack is expected to sort the order
  // although its row checks power.
  bool resorts;
};

class GroupFormTest : public StatAbilityTest, public ::testing::WithParamInterface<GroupCase> {};

// Targets of these abilities change even when they dodged or fell, where the drops a move carries
// spare a unit that is immune. What counts is that somebody in the list is alive and was hit, and
// P4 fills that part.
void e1_targeted_e2_felled(BattleScene& battle, UnitScene&) {
  battle.enemy_team[0]->unit_immune = true;  // dodged; still changed
  battle.enemy_team[1]->cur_hp = 0;          // knocked out; still changed
  battle.set_current_target_unit({battle.enemy_team[0], battle.enemy_team[1]});
  battle.enemy_team[0]->cur_hp = 100;
  battle.enemy_team[1]->unit_immune = false;
  // One live target keeps the list alive: P4 is aimed at too, as an ally would be.
  battle.current_target_unit()->push_back(battle.player_team[3]);
}
void blue_p2(BattleScene& battle, UnitScene&) {
  battle.player_team[1]->color = Colour::blue;
}
// Whitening the owner takes it out of the group, which leaves red P2 and green P4 to show that
// sunny_day takes both colours.
void p4_green_p1_white(BattleScene& battle, UnitScene& owner) {
  owner.color = Colour::white;
  battle.player_team[3]->color = Colour::green;
}

TEST_P(GroupFormTest, ChangesEachAffectedUnitWithItsText) {
  const GroupCase& c = GetParam();
  board();
  c.setup(*battle, P(1));
  // Out of order, so that only a re-sort puts it right.
  battle->units_in_play = {&P(1), &E(2), &P(2), &E(1), &P(4)};
  const UnitNodes before = battle->units_in_play;
  std::vector<UnitScene*> all = {&P(1), &P(2), &P(4), &E(1), &E(2)};
  std::vector<double> start;
  // Read before the ability runs, so that units outside the group can be held to their own old
  // values.
  for (UnitScene* u : all) start.push_back(c.read(*u));

  run_task(c.ability(P(1)));
  // The ability's own name is expected even when no unit changes, as in the drizzle row without a
  // blue unit, which also pays in full.
  std::vector<std::string> names = {"name P1 " + game.moves.passive.at(c.key).name};
  for (std::size_t i = 0; i < all.size(); ++i) {
    const std::string who = label(*all[i]);
    const bool changed = std::find(c.changed.begin(), c.changed.end(), who) != c.changed.end();
    EXPECT_NEAR(c.read(*all[i]), changed ? c.after : start[i], 1e-9) << who;
    if (changed) names.push_back("name " + who + " " + c.text);
  }
  EXPECT_THAT(trace("name"), ::testing::UnorderedElementsAreArray(names));
  // The cost comes from the catalogue. This works for the abilities in this table, whose recorded
  // cost is what they pay; god_slayer would not fit.
  EXPECT_EQ(P(1).pp, 5 - game.moves.passive.at(c.key).cost);
  expect_turn_order(c.resorts, before);
}

INSTANTIATE_TEST_SUITE_P(
    Abilities, GroupFormTest,
    ::testing::Values(
        GroupCase{"smokescreen",
                  abilities::smokescreen,
                  nothing,
                  speed_of,
                  {"E1", "E2"},
                  30,
                  "Speed Down",
                  true},
        GroupCase{"tailwind",
                  abilities::tailwind,
                  nothing,
                  speed_of,
                  {"P1", "P2", "P4"},
                  50,
                  "Speed Up",
                  true},
        GroupCase{"feather_dance",
                  abilities::feather_dance,
                  nothing,
                  power_of,
                  {"E1", "E2"},
                  40,
                  "Attack Down",
                  false},
        GroupCase{"drizzle", abilities::drizzle, blue_p2, power_of, {"P2"}, 65, "Attack Up", false},
        GroupCase{"drizzle", abilities::drizzle, nothing, power_of, {}, 65, "", false},
        GroupCase{"sunny_day",
                  abilities::sunny_day,
                  p4_green_p1_white,
                  power_of,
                  {"P2", "P4"},
                  60,
                  "Attack Up",
                  false},
        GroupCase{"soak",
                  abilities::soak,
                  e1_targeted_e2_felled,
                  speed_of,
                  {"E1", "E2", "P4"},
                  20,
                  "Speed Down",
                  true},
        GroupCase{"sand_attack",
                  abilities::sand_attack,
                  e1_targeted_e2_felled,
                  power_of,
                  {"E1", "E2", "P4"},
                  40,
                  "Attack Down",
                  true},
        GroupCase{"bark",
                  abilities::bark,
                  e1_targeted_e2_felled,
                  power_of,
                  {"E1", "E2", "P4"},
                  40,
                  "Attack Down",
                  false},
        GroupCase{"tickle",
                  abilities::tickle,
                  e1_targeted_e2_felled,
                  defense_of,
                  {"E1", "E2", "P4"},
                  0.85,
                  "Defense Down",
                  false},
        GroupCase{"screech",
                  abilities::screech,
                  e1_targeted_e2_felled,
                  defense_of,
                  {"E1", "E2", "P4"},
                  0.75,
                  "Defense Down",
                  false}),
    [](const ::testing::TestParamInfo<GroupCase>& info) {
      // drizzle appears twice and GoogleTest rejects duplicate names within a suite, so the row
      // without changed units gets a suffix.
      return std::string(info.param.key) + (info.param.changed.empty() ? "_without_blue" : "");
    });

// The loss is a tenth of each enemy's own attack, rounded half away from zero: 50 loses 5, 15
// loses 1.5 rounded to 2, and 5 loses 0.5 rounded to 1. For 4 and 1 the tenth rounds to 0 and
// nothing is lost.
TEST_F(StatAbilityTest, IntimidateTakesATenthRoundedHalfAwayFromZero) {
  field({1}, {1, 2, 3, 4, 5});
  const std::vector<double> powers = {50, 15, 5, 4, 1};
  const std::vector<double> left = {45, 13, 4, 4, 1};
  for (int slot = 1; slot <= 5; ++slot) E(slot).set_power(powers[slot - 1]);
  run_task(abilities::intimidate(P(1)));
  for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(E(slot).power(), left[slot - 1]) << slot;
  EXPECT_EQ(P(1).pp, 2);
}

// The enemy would go first with 50 against 45. Smokescreen takes it to 40 before the first sort,
// so the first turn belongs to P2. The run stops as soon as a phase event appears, and the trace
// must then hold that single turn start.
TEST_F(StatAbilityTest, SmokescreenAtBattleStartCountsInTheFirstSort) {
  TeamSpec player, enemy;
  Unit owner = custom(20, 50, 45, 5);
  owner->rix.slot2 = {"smokescreen", "smokescreen"};
  owner->slot2_selected = 0;
  player[1] = owner;
  enemy[1] = custom(20, 50, 50, 5);
  start(player, enemy);
  probe(Phase::on_turn_start, *at(1, 2));
  probe(Phase::on_turn_start, *at(2, 2));
  run_until([this] { return !trace("phase").empty(); }, 30);
  EXPECT_EQ(at(2, 2)->speed, 40);
  EXPECT_THAT(trace("phase"), ElementsAre("phase P2 on_turn_start"));
}

// ---------------------------------------------------------------- pacing
struct PaceCase {
  const char* key;
  Effect ability;
  Setup setup;
  // The recoil of reckless takes no PP, so its 1.2 s contain no payment. For drizzle four points
  // cost 0.2 + 0.6 + 0.4 = 1.2 s of the 2.15 s.
  double seconds;  // payment (as above) plus the waits of the ability's own steps
};

class PaceTest : public StatAbilityTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(PaceTest, TakesItsPaymentAndItsOwnWaits) {
  board();
  GetParam().setup(*battle, P(1));
  EXPECT_NEAR(fire(GetParam().ability, P(1)), GetParam().seconds, 1e-9);
}

// At 30 of 100 HP the owner is under the limits of overgrowth, anger_point and defeatist alike, so
// the three rows can share this setup.
void a_third_of_health(BattleScene&, UnitScene& owner) {
  owner.cur_hp = 30;
}
void owners_turn(BattleScene& battle, UnitScene& owner) {
  battle.current_act_unit = &owner;
}
void burned_owner(BattleScene&, UnitScene& owner) {
  owner.burn_amount = 10;
}
// Measured from original_power, so the attack is lowered in the sense hyper_cutter tests for,
// whatever the board gave the unit.
void lowered_attack(BattleScene&, UnitScene& owner) {
  owner.set_power(owner.original_power - 10);
}
// Blue against the red owner is the advantage solid_rock looks for. It needs the attacker, its
// chosen attack and the target list together.
void blue_attacker(BattleScene& battle, UnitScene& owner) {
  UnitScene& attacker = *battle.enemy_team[0];
  attacker.color = Colour::blue;
  attacker.selected_attack = "tackle";
  battle.current_act_unit = &attacker;
  battle.set_current_target_unit({&owner});
}
// Also called directly by the test of repeated screeches, which needs the target set anew before
// each run.
void e1_targeted(BattleScene& battle, UnitScene& owner) {
  owner.selected_attack = "tackle";
  battle.set_current_target_unit({battle.enemy_team[0]});
}

INSTANTIATE_TEST_SUITE_P(
    Abilities, PaceTest,
    ::testing::Values(PaceCase{"overgrowth", abilities::overgrowth, a_third_of_health, 2.05},
                      PaceCase{"anger_point", abilities::anger_point, a_third_of_health, 2.1},
                      PaceCase{"conqueror", abilities::conqueror, owners_turn, 2.7},
                      PaceCase{"guts", abilities::guts, burned_owner, 1.85},
                      PaceCase{"dragon_dance", abilities::dragon_dance, nothing, 2.6},
                      PaceCase{"bulk_up", abilities::bulk_up, nothing, 2.6},
                      PaceCase{"ancient_power", abilities::ancient_power, nothing, 2.4},
                      PaceCase{"coil", abilities::coil, nothing, 2.8},
                      PaceCase{"calm_mind", abilities::calm_mind, nothing, 2.45},
                      PaceCase{"solid_rock", abilities::solid_rock, blue_attacker, 1.65},
                      PaceCase{"growth", abilities::growth, nothing, 2.0},
                      PaceCase{"hyper_cutter", abilities::hyper_cutter, lowered_attack, 1.4},
                      PaceCase{"reckless", abilities::reckless, nothing, 2.0},
                      PaceCase{"belly_drum", abilities::belly_drum, nothing, 2.85},
                      PaceCase{"power_trick", abilities::power_trick, nothing, 3.35},
                      PaceCase{"defeatist", abilities::defeatist, a_third_of_health, 2.15},
                      PaceCase{"reckless_recoil", abilities::reckless_recoil, nothing, 1.2},
                      PaceCase{"smokescreen", abilities::smokescreen, nothing, 1.75},
                      PaceCase{"drizzle", abilities::drizzle, nothing, 2.15},
                      PaceCase{"intimidate", abilities::intimidate, nothing, 2.15},
                      PaceCase{"soak", abilities::soak, e1_targeted, 1.8},
                      PaceCase{"thunder_wave", abilities::thunder_wave, e1_targeted, 1.5},
                      PaceCase{"bark", abilities::bark, e1_targeted, 1.75},
                      PaceCase{"tickle", abilities::tickle, e1_targeted, 1.6}),
    [](const ::testing::TestParamInfo<PaceCase>& info) { return std::string(info.param.key); });

// ---------------------------------------------------------------- steps of their own
TEST_F(StatAbilityTest, HyperCutterRestoresALoweredAttackOnly) {
  board();
  // The original is set by hand so that the gap of 10 is certain. The ability closes it, 40 back
  // to 50, and pays 2 points; the silent cases hold the opposite state, a raised attack.
  P(1).original_power = 50;
  P(1).set_power(40);
  run_task(abilities::hyper_cutter(P(1)));
  EXPECT_EQ(P(1).power(), 50);
  EXPECT_EQ(P(1).pp, 3);
  EXPECT_THAT(trace("name"), ElementsAre("name P1 Hyper Cutter"));
}

TEST_F(StatAbilityTest, DefeatistActsOnceAtHalfHealth) {
  board();
  register_units();
  P(1).passive = "defeatist";
  // Filed in the battle's registry and run through trigger_effects, because the rule under test is
  // that the ability leaves the registry once it has acted. A direct call could not show that.
  battle->effects_in_play.add(Phase::on_turn_start, &P(1), abilities::defeatist);
  P(1).cur_hp = 50;
  run_task(battle->trigger_effects(&P(1), Phase::on_turn_start));
  // A quarter of 50. Power has to keep the fraction, so it must not be stored or rounded as a
  // whole number.
  EXPECT_EQ(P(1).power(), 12.5);
  EXPECT_EQ(P(1).pp, 4);
  EXPECT_EQ(battle->effects_in_play.count(Phase::on_turn_start, &P(1), abilities::defeatist), 0);
  P(1).cur_hp = 20;  // healed and fallen again meanwhile
  run_task(battle->trigger_effects(&P(1), Phase::on_turn_start));
  EXPECT_EQ(P(1).power(), 12.5);
  EXPECT_EQ(P(1).pp, 4);
}

TEST_F(StatAbilityTest, BellyDrumDoublesAttackForHalfTheMaximumHealthOnce) {
  board();
  // An odd maximum shows the rounding: half of 101 is 50.5, the damage is 50 and 51 HP remain.
  P(1).set_max_hp(101);
  P(1).cur_hp = 101;
  run_task(abilities::belly_drum(P(1)));
  run_for(1);
  EXPECT_EQ(P(1).power(), 100);
  EXPECT_EQ(P(1).cur_hp, 51);
  EXPECT_TRUE(P(1).recorded_data.flag("belly_drum"));
  EXPECT_THAT(trace("damage"), ElementsAre("damage P1 50"));
  // With 51 of 101 HP the owner is still above half and has 3 points left, so the recorded flag is
  // what stops the second run.
  run_task(abilities::belly_drum(P(1)));
  EXPECT_EQ(P(1).power(), 100);
  EXPECT_EQ(P(1).pp, 3);
}

// Starting health and the health and attack expected afterwards. The maximum and the current value
// are listed apart because the two abilities treat current HP differently.
struct HealthCase {
  const char* label;
  Effect ability;
  double max_hp, cur_hp;
  double max_after, cur_after, power_after;
};

class HealthTradeTest : public StatAbilityTest, public ::testing::WithParamInterface<HealthCase> {};

// shell_smash takes 60 off the maximum with a floor of 5, so 60 ends at 5 and 200 at 140, and it
// fills current HP up to the new maximum, even from 30. power_trick sets the maximum to 20, which
// raises 15 and lowers 100, and caps current HP at it without healing.
TEST_P(HealthTradeTest, TradesHealthForAttack) {
  const HealthCase& c = GetParam();
  board();
  P(1).set_max_hp(c.max_hp);
  P(1).cur_hp = c.cur_hp;
  run_task(c.ability(P(1)));
  EXPECT_EQ(P(1).max_hp(), c.max_after);
  EXPECT_EQ(P(1).cur_hp, c.cur_after);
  EXPECT_EQ(P(1).power(), c.power_after);
}

INSTANTIATE_TEST_SUITE_P(
    Trades, HealthTradeTest,
    ::testing::Values(
        HealthCase{"shell_smash_small", abilities::shell_smash, 60, 60, 5, 5, 80},
        HealthCase{"shell_smash_wounded", abilities::shell_smash, 200, 30, 140, 140, 80},
        HealthCase{"power_trick_small", abilities::power_trick, 15, 15, 20, 15, 120},
        HealthCase{"power_trick_large", abilities::power_trick, 100, 100, 20, 20, 120}),
    [](const ::testing::TestParamInfo<HealthCase>& info) { return info.param.label; });

TEST_F(StatAbilityTest, GutsDoublesTheAttackOfThisTurnOnly) {
  board();
  P(1).burn_amount = 10;
  // Lowered from 50 to show that guts adds the current attack once more, 40 and not 50. The bonus
  // goes to temp_power, and the lasting power stays at 40.
  P(1).set_power(40);
  run_task(abilities::guts(P(1)));
  EXPECT_EQ(P(1).temp_power, 40);
  EXPECT_EQ(P(1).power(), 40);
  EXPECT_EQ(P(1).pp, 4);
}

TEST_F(StatAbilityTest, AttractCutsTheAttackersAttackForThisAction) {
  board();
  E(1).set_power(15);
  attacking(E(1), P(1));
  run_task(abilities::attract(P(1)));
  // The full 20 are booked although the attacker has 15, so its attack and the temporary part sum
  // to -5.
  EXPECT_EQ(E(1).temp_power, -20);
  EXPECT_EQ(P(1).pp, 2);
  const MoveRecord& tackle = game.moves.active.at("tackle");
  // The reference is measured with no temporary part and an attack of 1. The damage at 15 - 20
  // must equal it, which shows that the sum is raised to 1 for the calculation and cannot turn the
  // hit into a heal.
  E(1).temp_power = 0;
  E(1).set_power(1);
  const int at_one = battle->calculate_damage(tackle, E(1), P(1)).amount;
  E(1).set_power(15);
  E(1).temp_power = -20;
  EXPECT_EQ(battle->calculate_damage(tackle, E(1), P(1)).amount, at_one);
  EXPECT_THAT(trace("name"), UnorderedElementsAre("name P1 Attract", "name E1 Attack Down"));
}

TEST_F(StatAbilityTest, SolidRockAndPsychicGuardFindTheDelayedActor) {
  board();
  E(1).color = Colour::blue;  // blue hits red hard
  E(1).rarity = 3;
  E(1).selected_attack = "tackle";
  // No unit is acting at this point. Both abilities must then take the delayed actor as the
  // attacker, or they would stay silent as in the case where nobody acts.
  battle->current_delayed_actor = &E(1);
  run_task(abilities::solid_rock(P(1)));
  run_task(abilities::psychic_guard(P(1)));
  // psychic_guard adds 0.5 and solid_rock 0.25. They pay 2 points each, which takes 5 to 1.
  EXPECT_EQ(P(1).temp_defense, 0.75);
  EXPECT_EQ(P(1).pp, 1);
}

// Each call stands for one death and gives 20 attack. The first leaves 5 - 2 = 3 points, just what
// the second needs, and that one leaves 1.
TEST_F(StatAbilityTest, ConquerorCountsEveryDeathOfTheOwnersTurn) {
  board();
  battle->current_act_unit = &P(1);
  run_task(abilities::conqueror(P(1)));
  run_task(abilities::conqueror(P(1)));
  EXPECT_EQ(P(1).power(), 90);
  EXPECT_EQ(P(1).pp, 1);
}

TEST_F(StatAbilityTest, RecklessFilesARecoilThatNeedsNoPp) {
  board();
  run_task(abilities::reckless(P(1)));
  EXPECT_EQ(P(1).power(), 70);
  EXPECT_EQ(P(1).pp, 3);
  EXPECT_EQ(
      battle->effects_in_play.count(Phase::after_attacking, &P(1), abilities::reckless_recoil), 1);
  // With no points left the recoil must still be taken. It is filed as an effect of its own for
  // the phase after attacking, so the payment for reckless doesn't come up again.
  P(1).pp = 0;
  P(1).set_max_hp(110);
  P(1).cur_hp = 110;
  run_task(abilities::reckless_recoil(P(1)));
  run_for(1);
  EXPECT_EQ(P(1).cur_hp, 110 - 17);  // 16.5 rounds up
  EXPECT_EQ(P(1).pp, 0);
  EXPECT_THAT(trace("name"), ::testing::Contains("name P1 Reckless"));
}

// Goes through whole unit actions instead of calling the recoil, so it proves that the filed
// effect fires and stays filed. Two actions at 15 of 100 HP leave 70.
TEST_F(StatAbilityTest, TheRecoilFollowsEachDamagingActionOfTheOwner) {
  board();
  run_task(abilities::reckless(P(1)));
  P(1).pp = 0;
  for (int action = 0; action < 2; ++action) {
    aim(P(1), "tackle", {&E(1)});
    run_task(battle->unit_action(&P(1), battle->current_target_unit()), 20);
  }
  run_for(1);
  EXPECT_EQ(P(1).cur_hp, 70);
  EXPECT_LT(E(1).cur_hp, 100);
}

TEST_F(StatAbilityTest, FiveScreechesLeaveADivisorThatBlocksEveryMove) {
  board();
  for (int i = 0; i < 5; ++i) {
    // Refilled before each run so that lack of PP cannot end the series early.
    P(1).pp = 3;
    e1_targeted(*battle, P(1));
    run_task(abilities::screech(P(1)));
  }
  // Five times 0.25 off a defense of 1 gives -0.25: the value has no floor at zero. Damage
  // calculation therefore has to turn a negative defense into 0 damage instead of dividing by it
  // and healing the target.
  EXPECT_NEAR(E(1).defense, -0.25, 1e-9);
  EXPECT_EQ(battle->calculate_damage(game.moves.active.at("tackle"), P(1), E(1)).amount, 0);
}

TEST_F(StatAbilityTest, GrowthSwellsTheSpriteAndPutsItBack) {
  board();
  run_task(abilities::growth(P(1)));
  run_for(1);
  EXPECT_EQ(P(1).power(), 65);
  // The scale is read a second after the ability ended, when the swelling must be over. The
  // parentheses around the vector are needed because the preprocessor would split the macro's
  // arguments at the comma inside the braces.
  EXPECT_EQ(P(1).sprite_2d()->scale, (rt::Vec2{4, 4}));
}

}  // namespace
}  // namespace game::test
