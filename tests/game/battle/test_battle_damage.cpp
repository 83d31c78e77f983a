/*
 * Checks battle damage, burn, death and phase effects by running the real battle code on one
 * attacker and one target. The calculation tests call calculate_damage directly and compare
 * rounded amounts. The others run coroutines to their end with run_task, then read unit state and
 * the event trace, where P2 and E2 are the two units. Targets are not passed to deal_damage or to
 * the burn effects: they come from the battle, so aim has to come first. The last tests register
 * small effect coroutines that change HP or the registry while a phase is being walked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/moves/basic_effects.h"
#include "game/moves/move_catalogue.h"
#include "runtime/anim/animation_player.h"
#include "runtime/render/label.h"
#include "support/battle_fixture.h"

namespace game::test {
namespace {

using effects::add_burn_10;
using effects::add_burn_100;
using effects::add_burn_20;
using effects::deal_damage;

// Declared ahead of its body because the fixture's constructor already calls it. The default
// colour stands here alone, since C++ does not let the later definition repeat it.
MoveRecord move(int power, int cost, std::string target, std::vector<Effect> list,
                Colour color = Colour::none);

// One unit a side, both red with power 50 and 173 HP, on the field and registered. The game
// holds one probe move, "probe": power 50, cost 2, one enemy, the attacker's colour.
class DamageTest : public BattleTest {
 protected:
  DamageTest() : BattleTest(moves_with({{"probe", move(50, 2, "single", {deal_damage})}})) {}
  void SetUp() override {
    TeamSpec player, enemy;
    player[1] = custom(60, 50, 40, 5);
    enemy[1] = custom(60, 50, 30, 5);
    field(player, enemy);
    register_units();
    // Team slots count from 0 but at() counts positions from 1, so slot 1 on each side is position
    // 2.
    attacker = at(1, 2);
    target = at(2, 2);
  }

  // Sets the list that deal_damage and the burn effects read. It stays set after a hit, so a
  // second deal_damage strikes the same units without a new call.
  void aim(UnitNodes targets) { battle->set_current_target_unit(std::move(targets)); }

  // Plain pointers that own nothing. SetUp fills them once the units are on the field.
  UnitScene* attacker = nullptr;
  UnitScene* target = nullptr;
};

MoveRecord move(int power, int cost, std::string target, std::vector<Effect> list, Colour color) {
  MoveRecord m;
  // Attacks are selected by the catalogue key, lowercase "probe", not by this name.
  m.name = "Probe";
  m.power = power;
  m.cost = cost;
  m.target = parse_target_kind(target).value();
  m.effect = std::move(list);
  m.color = color;
  return m;
}

struct FormulaCase {
  const char* what;
  MoveRecord action;
  int expected;
};

TEST_F(DamageTest, FormulaWorkedCasesAndFactors) {
  // The plain hit is about 43.3 before rounding, and the other rows scale it. Cost 1 fits a factor
  // of 0.75: 43.3 * 0.75 = 32.5, given as 32. Cost 0 counts as cost 2, and the gain levels off at
  // 52 from cost 4. Blue on red fits 1.4 (60.6, so 61) and green on red 0.6 (26). A wider target
  // or a small burn lowers the hit, and the two combine in the team row.
  const std::vector<FormulaCase> cases = {
      {"cost 2, single", move(50, 2, "single", {deal_damage}), 43},
      {"cost 0 as cost 2", move(50, 0, "single", {deal_damage}), 43},
      {"cost 1", move(50, 1, "single", {deal_damage}), 32},
      {"cost 3", move(50, 3, "single", {deal_damage}), 50},
      {"cost 4", move(50, 4, "single", {deal_damage}), 52},
      {"cost 5", move(50, 5, "single", {deal_damage}), 52},
      {"cost 10", move(50, 10, "single", {deal_damage}), 52},
      {"row", move(50, 2, "row", {deal_damage}), 37},
      {"team with a 20 burn", move(50, 2, "team", {deal_damage, add_burn_20}), 26},
      {"a 10 burn", move(50, 2, "single", {deal_damage, add_burn_10}), 37},
      {"a 100 burn is not scaled", move(50, 2, "single", {deal_damage, add_burn_100}), 43},
      {"weak: blue on red", move(50, 2, "single", {deal_damage}, Colour::blue), 61},
      {"resisted: green on red", move(50, 2, "single", {deal_damage}, Colour::green), 26},
      {"power 0", move(0, 2, "single", {deal_damage}), 0},
  };
  for (const FormulaCase& c : cases)
    EXPECT_EQ(battle->calculate_damage(c.action, *attacker, *target).amount, c.expected) << c.what;
}

TEST_F(DamageTest, BattleModifiersAndDefenceEnterInOrder) {
  const MoveRecord plain = move(50, 2, "single", {deal_damage});
  const MoveRecord cheap = move(50, 1, "single", {deal_damage});
  struct Case {
    const char* what;
    // The neutral values are 1, 0, 0, 1, 0. Each row moves away from them only in what it tests,
    // so a failure points to one input.
    double mod, flat, temp_power, defense, temp_defense;
    const MoveRecord* action;
    int expected;
  };
  // The order shows in the numbers. With cost 1 the addend goes in before the factor: (43.3 + 10)
  // * 0.75 = 40, where adding it last would give 42. The divisor is defense plus temp_defense: 1 +
  // 1 halves 43.3 to 22, 1 - 1.5 is negative and gives 0, and 0.05 is raised to 0.1, so 43.3 / 0.1
  // = 433. Doubling the power to 100 gives 61, not 87, so damage grows more slowly than power.
  const std::vector<Case> cases = {
      {"damage_mod doubles", 2, 0, 0, 1, 0, &plain, 87},
      {"damage_flat adds", 1, 10, 0, 1, 0, &plain, 53},
      {"the flat addend is scaled by the cost factor", 1, 10, 0, 1, 0, &cheap, 40},
      {"temp_power adds to power", 1, 0, 50, 1, 0, &plain, 61},
      {"power and temp_power count as at least 1", 1, 0, -100, 1, 0, &plain, 6},
      {"defense divides", 1, 0, 0, 2, 0, &plain, 22},
      {"temp_defense adds to the divisor", 1, 0, 0, 1, 1, &plain, 22},
      {"a divisor below 0 stops the move", 1, 0, 0, 1, -1.5, &plain, 0},
      {"a divisor near 0 is taken as 0.1", 1, 0, 0, 0.05, 0, &plain, 433},
      {"a divisor of exactly 0 too", 1, 0, 0, 0, 0, &plain, 433},
      {"a negative addend gives 0", 1, -100, 0, 1, 0, &plain, 0},
  };
  for (const Case& c : cases) {
    // All five inputs are written for each row, so nothing carries over from the row before.
    battle->damage_mod = c.mod;
    battle->damage_flat = c.flat;
    attacker->temp_power = c.temp_power;
    target->defense = c.defense;
    target->temp_defense = c.temp_defense;
    const DamageTriple hit = battle->calculate_damage(*c.action, *attacker, *target);
    EXPECT_EQ(hit.amount, c.expected) << c.what;
  }
}

TEST_F(DamageTest, BelowOneIsNothingAndOneIsOne) {
  // With power 0 the move adds nothing itself, so the amount comes from damage_flat alone. 0.99
  // would round to 1, which shows that the cut below 1 comes before rounding.
  const MoveRecord nothing = move(0, 2, "single", {deal_damage});
  battle->damage_flat = 0.99;
  EXPECT_EQ(battle->calculate_damage(nothing, *attacker, *target).amount, 0);
  battle->damage_flat = 1.0;
  EXPECT_EQ(battle->calculate_damage(nothing, *attacker, *target).amount, 1);
  battle->damage_mod = std::numeric_limits<double>::infinity();
  battle->damage_flat = 0;
  // Infinity has no defined conversion to int, so the amount must be capped before it is
  // converted. The move has power 50 because 0 times infinity is not a number.
  const int huge = battle->calculate_damage(move(50, 2, "single", {}), *attacker, *target).amount;
  EXPECT_GT(huge, 1000000);
}

// A record without a colour takes the attacker's, here blue, so it is weak on the red target and
// rises from 43 to 61. The bare power names red itself, so the blue attacker does not matter and
// the hit stays at 43.
TEST_F(DamageTest, ColourNoneIsTheAttackersAndABarePowerGetsNoFactors) {
  attacker->color = Colour::blue;
  const DamageTriple hit =
      battle->calculate_damage(move(50, 2, "single", {deal_damage}), *attacker, *target);
  EXPECT_EQ(hit.color, Colour::blue);
  EXPECT_EQ(hit.affinity, ColourChart::weak);
  EXPECT_EQ(hit.amount, 61);
  // Cost 1 and "team" would both scale a full record; a bare power takes neither.
  EXPECT_EQ(battle->calculate_damage(PartialMove{50, Colour::red}, *attacker, *target).amount, 43);
}

TEST_F(DamageTest, OrdinaryHitStrikesEachTargetWithTheSelectedMove) {
  attacker->selected_attack = "probe";
  aim({target});
  run_task(battle->deal_damage(attacker));
  EXPECT_EQ(target->cur_hp, 173 - 43);
  EXPECT_EQ(trace("damage"), (std::vector<std::string>{"damage E2 43"}));
}

TEST_F(DamageTest, ADodgeSpendsOneDodgeAndProtectsForTheRestOfTheTurn) {
  attacker->selected_attack = "tackle";
  target->recorded_data.dodges = 1.0;
  // The same unit is listed twice. The first strike spends the single dodge and sets unit_immune;
  // the second finds no dodge left and is stopped by that flag alone.
  aim({target, target});
  run_task(battle->deal_damage(attacker));
  EXPECT_EQ(target->cur_hp, target->max_hp());
  EXPECT_EQ(target->recorded_data.dodges, 0);
  EXPECT_TRUE(target->unit_immune);
  EXPECT_EQ(target->dmg_label()->text, "dodge");
  battle->reset_temp_buffs();
  EXPECT_FALSE(target->unit_immune);
}

// The illusion's dodge works only while the unit stands at home_coords. Moved 40 aside, it is hit
// and keeps the dodge; back home, the next strike misses, clears the flag and plays its own
// animation.
TEST_F(DamageTest, AnIllusionAwayFromHomeIsHitAndKeepsItsDodge) {
  attacker->selected_attack = "tackle";
  target->recorded_data.dodges = 1.0;
  target->recorded_data.set("dark_illusion", true);
  target->position = target->home_coords + rt::Vec2{40, 0};
  aim({target});
  run_task(battle->deal_damage(attacker));
  EXPECT_LT(target->cur_hp, target->max_hp());
  EXPECT_EQ(target->recorded_data.dodges, 1);

  target->position = target->home_coords;
  target->cur_hp = target->max_hp();
  battle->reset_temp_buffs();
  run_task(battle->deal_damage(attacker));
  EXPECT_EQ(target->cur_hp, target->max_hp());
  EXPECT_FALSE(target->recorded_data.flag("dark_illusion"));
  EXPECT_TRUE(target->is_playing("dg_illusion"));
}

TEST_F(DamageTest, ABlockSpendsOneProtect) {
  attacker->selected_attack = "tackle";
  target->recorded_data.protect = 2.0;
  aim({target});
  run_task(battle->deal_damage(attacker));
  EXPECT_EQ(target->cur_hp, target->max_hp());
  EXPECT_EQ(target->recorded_data.protect, 1);
  EXPECT_EQ(target->dmg_label()->text, "block");
}

TEST_F(DamageTest, FallenAndMissingTargetsArePassedOver) {
  attacker->selected_attack = "tackle";
  // Half a hit point already counts as fallen. The empty reference comes first, so the walk must
  // get past it to reach the second entry.
  target->cur_hp = 0.5;
  aim({UnitRef(), target});
  run_task(battle->deal_damage(attacker));
  EXPECT_TRUE(trace("damage").empty());
}

// The call takes about 1.28 s on a frozen unit, and the 10 HP are gone once it has finished.
TEST_F(DamageTest, AFrozenUnitTakesItsDamageLater) {
  target->play("ht_frozen");
  const double took = run_task(battle->suffer_damage(target, {10, Colour::none, 1}));
  EXPECT_NEAR(took, 1.28, 0.02);
  EXPECT_EQ(target->cur_hp, target->max_hp() - 10);
}

TEST_F(DamageTest, HealthBarKeepsASliverForALivingUnit) {
  target->cur_hp = 1;
  // 1 of 1000 HP would be a scale of 0.001, which is raised to 0.01 so that the bar still shows.
  // The floor is for living units: at -30 HP the scale is exactly 0, not negative.
  target->set_max_hp(1000);
  run_task(battle->healthbar_damage(target));
  run_for(0.6);
  EXPECT_NEAR(target->healthbar()->scale.x, 0.01, 1e-9);
  EXPECT_NEAR(target->healthbar_shadow()->scale.x, 0.01, 1e-9);
  target->cur_hp = -30;
  run_task(battle->healthbar_damage(target));
  EXPECT_EQ(target->healthbar()->scale.x, 0);
}

// The second burn adds to the first, and the tick takes 25 percent of 173, 43.25 rounded to 43,
// leaving 130. The tick then clears the burn and hides its badge. The trace holds the amount of
// each application, not the total.
TEST_F(DamageTest, BurnsAddUpAndTickAtTheRateTheyReached) {
  run_task(battle->apply_burn({target}, 10));
  const double took = run_task(battle->apply_burn({target}, 15));
  EXPECT_NEAR(took, 1.0, 0.02);
  EXPECT_EQ(target->burn_amount, 25);
  EXPECT_TRUE(target->burn_badge()->is_visible());
  EXPECT_EQ(target->burn_badge()->find_as<rt::Label>("Label")->text, "25");
  run_task(battle->suffer_burn(target));
  EXPECT_EQ(target->cur_hp, 173 - std::round(173 * 0.25));
  EXPECT_EQ(target->burn_amount, 0);
  EXPECT_FALSE(target->burn_badge()->is_visible());
  EXPECT_EQ(trace("burn"), (std::vector<std::string>{"burn E2 10", "burn E2 15"}));
}

TEST_F(DamageTest, APermanentBurnStays) {
  target->recorded_data.perma_burned = true;
  run_task(battle->apply_burn({target}, 25));
  run_task(battle->suffer_burn(target));
  EXPECT_EQ(target->burn_amount, 25);
  EXPECT_TRUE(target->burn_badge()->is_visible());
}

// The burn is set directly, without apply_burn. A burn of 20 gives this unit 12 HP instead of
// taking any, and the sum is not held to the maximum of 100.
TEST_F(DamageTest, FlameBodyHealsFromItsBurnPastMaxHp) {
  target->set_max_hp(100);
  target->cur_hp = 100;
  target->recorded_data.flame_body = true;
  target->burn_amount = 20;
  run_task(battle->suffer_burn(target));
  EXPECT_EQ(target->cur_hp, 112);
  EXPECT_EQ(trace("heal"), (std::vector<std::string>{"heal E2 12"}));
}

// Both units stay unburned, but only burn_immunity announces itself; a unit with protect is passed
// over without a name event.
TEST_F(DamageTest, BurnSkipsGuardedAndImmuneUnits) {
  target->recorded_data.burn_immunity = true;
  attacker->recorded_data.protect = 1.0;
  run_task(battle->apply_burn({target, attacker}, 20));
  EXPECT_EQ(target->burn_amount, 0);
  EXPECT_EQ(attacker->burn_amount, 0);
  EXPECT_EQ(trace("name"), (std::vector<std::string>{"name E2 Burn Immune"}));
}

TEST_F(DamageTest, TheBurnEffectsNeedAnUnprotectedLivingTarget) {
  aim({target});
  target->unit_immune = true;
  run_task(effects::add_burn_20(*attacker));
  EXPECT_EQ(target->burn_amount, 0);
  target->unit_immune = false;
  run_task(effects::add_burn_20(*attacker));
  EXPECT_EQ(target->burn_amount, 20);
}

// The dying unit's own on_death runs before the other side hears of it. The attacker's
// on_ally_death stays silent because the fallen unit was on the other team.
TEST_F(DamageTest, ADeathRemovesTheUnitAndFiresTheOthersDeathPhases) {
  probe(Phase::on_death, *target);
  probe(Phase::on_enemy_death, *attacker);
  probe(Phase::on_ally_death, *attacker);
  run_task(battle->suffer_damage(target, {500, Colour::none, 1}));
  EXPECT_EQ(at(2, 2), nullptr);
  EXPECT_EQ(battle->units_in_play.size(), 1u);
  EXPECT_EQ(trace("phase"),
            (std::vector<std::string>{"phase E2 on_death", "phase P2 on_enemy_death"}));
  EXPECT_TRUE(target->is_playing("ot_death"));
  // A unit already off the field does not die again.
  run_task(battle->suffer_damage(target, {5, Colour::none, 1}));
  EXPECT_EQ(trace("phase").size(), 2u);
}

// An on_death effect that brings its unit back to 1 HP, enough to count as alive. The phase walk
// test also uses it as a plain marker.
rt::Task<> survive(UnitScene& unit) {
  unit.cur_hp = 1;
  BattleTest::record("phase", unit, "saved", 0);
  co_return;
}

// Records whether effect_triggering is set while an effect runs, which cannot be seen from outside
// once the task has ended.
rt::Task<> check_flag(UnitScene& unit) {
  BattleTest::record("phase", unit, battle_of(unit)->effect_triggering ? "flag up" : "flag down");
  co_return;
}

// Effects run in the order they were added, and HP is looked at between them: after survive, the
// third pair is dropped, the unit keeps its place and on_enemy_death never fires.
TEST_F(DamageTest, AUnitSavedByItsDeathEffectStaysAndNobodyHearsOfIt) {
  battle->effects_in_play.add(Phase::on_death, target, check_flag);
  battle->effects_in_play.add(Phase::on_death, target, survive);
  // Runs no more once the unit has HP again.
  battle->effects_in_play.add(Phase::on_death, target, check_flag);
  probe(Phase::on_enemy_death, *attacker);
  run_task(battle->suffer_damage(target, {500, Colour::none, 1}));
  EXPECT_EQ(at(2, 2), target);
  EXPECT_EQ(target->cur_hp, 1);
  EXPECT_FALSE(battle->effect_triggering);
  EXPECT_EQ(trace("phase"), (std::vector<std::string>{"phase E2 flag up", "phase E2 saved"}));
}

// Changes the list while it is being walked: it takes out its own pair, which moves the later ones
// forward, and adds survive at the end.
rt::Task<> leave_and_file(UnitScene& unit) {
  BattleTest::record("phase", unit, "leave");
  BattleScene& battle = *battle_of(unit);
  battle.effects_in_play.remove(Phase::on_turn_end, &unit, leave_and_file);
  battle.effects_in_play.add(Phase::on_turn_end, &unit, survive);
  co_return;
}

TEST_F(DamageTest, ThePhaseWalkFollowsTheLiveList) {
  EffectRegistry& registry = battle->effects_in_play;
  registry.add(Phase::on_turn_end, target, leave_and_file);
  probe(Phase::on_turn_end, *target);    // moves into the removed pair's place: not run now
  probe(Phase::on_turn_end, *attacker);  // another unit's pair
  probe(Phase::on_turn_end, *target);
  // The walk goes by position. At 0 the first effect removes itself and the next probe slides into
  // 0, already passed; 1 is now the attacker's pair and is skipped; 2 is the target's last probe;
  // 3 is the newly added survive, which runs in the same walk.
  run_task(battle->trigger_effects(target, Phase::on_turn_end));
  EXPECT_EQ(trace("phase"),
            (std::vector<std::string>{"phase E2 leave", "phase E2 on_turn_end", "phase E2 saved"}));
  // The trace is read from the gathered events, so they are emptied to see the second walk alone.
  // The target is at 1 HP by now and still alive, so its effects run, this time including the
  // probe missed before.
  events.clear();
  run_task(battle->trigger_effects(target, Phase::on_turn_end));
  EXPECT_EQ(trace("phase"), (std::vector<std::string>{"phase E2 on_turn_end",
                                                      "phase E2 on_turn_end", "phase E2 saved"}));
}

// At 0 HP an ordinary phase such as on_turn_start runs nothing for the unit. on_death has to be
// exempt, since its effects run while HP is used up.
TEST_F(DamageTest, AFallenUnitsEffectsDoNotFire) {
  probe(Phase::on_turn_start, *target);
  target->cur_hp = 0;
  run_task(battle->trigger_effects(target, Phase::on_turn_start));
  EXPECT_TRUE(trace("phase").empty());
}

}  // namespace
}  // namespace game::test
