/*
 * Runs the counter abilities against a staged attack, mostly P2 tackling E2, and checks who is
 * hurt, who pays PP and whether the action in progress is put back as it was. The attacker is
 * named by battle->current_act_unit in a turn and by current_delayed_actor out of turn, so a test
 * sets one of them, or neither on purpose, before it runs the ability. Expected strike damage
 * comes from the battle's own calculate_damage. The event log is cleared just before a run, so a
 * trace holds that run alone. The last test files the whole family on both teams and plays a
 * battle out.
 */
#include "game/moves/abilities/counter_abilities.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/moves/effect_fixture.h"
#include "runtime/anim/animation_player.h"

namespace game::test {
namespace {

using namespace game::abilities;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A field with P2 attacking E2 (its target) while P1, P3, P5 and E1, E3 stand by; every unit
// red, 100 HP, power 50, five AP and PP.
class CounterTest : public EffectTest {
 protected:
  void line_up(std::vector<int> player = {1, 2, 3, 5}, std::vector<int> enemy = {1, 2, 3}) {
    field(player, enemy);
    // Current and full health are both set to 200, the figure on which the thresholds and the
    // fixed damage cases rest. Slots missing from the lists stay empty, which is how tests build a
    // field without a partner or a front row.
    for (const UnitRef& unit : battle->units_in_play) {
      unit->set_max_hp(200);
      unit->cur_hp = 200;
    }
  }
  // The hit `move` makes now, at the power it has in play (the counter strike's written one).
  int hit_of(const std::string& move, const UnitScene& user, const UnitScene& target) const {
    // The record is copied so that the shared move table keeps its own power. For the counter
    // strike the result depends on the power last written, so call this after the ability has run;
    // for the other moves it can be called before.
    MoveRecord record = game.moves.active.at(move);
    record.power = game.move_state.power_of(game.moves, move);
    return battle->calculate_damage(record, user, target).amount;
  }
  int cost_of(const std::string& key) const { return game.moves.passive.at(key).cost; }
  // The first move of the table with `power`, so that the cases need no records of their own.
  std::string move_of_power(int power) const {
    for (const auto& [key, record] : game.moves.active)
      if (record.power == power) return key;
    ADD_FAILURE() << "the move table has no move of power " << power;
    return "tackle";
  }
  // P2 has the turn and attacks E2 with tackle.
  void p2_attacks_e2() {
    aim(P(2), "tackle", {&E(2)});
    battle->current_act_unit = &P(2);
  }
  double run(Effect ability, UnitScene& owner) {
    forget_events();
    return run_effect(ability, owner);
  }
  std::vector<std::string> targets() {
    std::vector<std::string> out;
    for (const UnitRef& unit : *battle->current_target_unit())
      out.push_back(unit ? label(*unit) : "none");
    return out;
  }
};

// ---------------------------------------------------------------- PP test and payment

struct PayCase {
  const char* key;
  Effect ability;
  const char* owner;     // "P1" .. "E3"
  // attack_order is the row where owner and name differ: P1 pays while the name shows on P3, the
  // queen.
  const char* named_on;  // where the name shows
};

// Each owner stands where its phase finds it while P2 attacks E2: the targets' answers on E2,
// the attacker's allies on P1, the attacker's own on P2, an untargeted defender on E1.
const PayCase kPay[] = {
    {"mach_punch", mach_punch, "E2", "E2"},     {"bullet_punch", bullet_punch, "E2", "E2"},
    {"quick_attack", quick_attack, "E2", "E2"}, {"extreme_speed", extreme_speed, "E2", "E2"},
    {"aqua_jet", aqua_jet, "E2", "E2"},         {"water_shuriken", water_shuriken, "E2", "E2"},
    {"sucker_punch", sucker_punch, "E2", "E2"}, {"counter", counter, "E2", "E2"},
    {"mirror_coat", mirror_coat, "E2", "E2"},   {"metal_burst", metal_burst, "E2", "E2"},
    {"payback", payback, "E2", "E2"},           {"self-destruct", self_destruct, "E2", "E2"},
    {"retaliate", retaliate, "E1", "E1"},       {"beat_up", beat_up, "P1", "P1"},
    {"cavalry", cavalry, "P1", "P1"},           {"attack_order", attack_order, "P1", "P3"},
    {"commander", commander, "P2", "P2"},       {"petal_dance", petal_dance, "P1", "P1"},
    {"fake_out", fake_out, "P1", "P1"},         {"stealth_rock", stealth_rock, "E2", "E2"},
    {"iron_barbs", iron_barbs, "E2", "E2"},     {"rough_skin", rough_skin, "E2", "E2"},
    {"spiky_shield", spiky_shield, "E2", "E2"},
};

class PayTest : public CounterTest, public ::testing::WithParamInterface<PayCase> {
 protected:
  UnitScene& owner() { return *owner_; }
  void set_up(int pp) {
    line_up();
    // One setup serves every row: Hivara gives attack_order its queen, and rarity 2 gives fake_out
    // a target, because it passes over rarity 0.
    P(3).unit_name = "Hivara";
    for (const UnitRef& unit : battle->units_in_play) unit->rarity = 2;
    E(2).cur_hp = 20;  // low enough for Self-Destruct
    p2_attacks_e2();
    const std::string who = GetParam().owner;
    // The two characters give team and slot: "E2" does not start with 'P', hence team 2, and '2' -
    // '0' is 2, so at(2, 2).
    owner_ = at(who[0] == 'P' ? 1 : 2, who[1] - '0');
    owner_->pp = pp;
  }

 private:
  UnitScene* owner_ = nullptr;
};

// Costs come from the ability table, so this test and the next pin the boundary itself: PP equal
// to the cost fires and ends at 0, one less does nothing.
TEST_P(PayTest, FiresWithExactlyItsCostAndPaysIt) {
  const int cost = cost_of(GetParam().key);
  set_up(cost);
  run(GetParam().ability, owner());
  EXPECT_EQ(owner().pp, 0);
  EXPECT_THAT(trace("name"), Contains(std::string("name ") + GetParam().named_on + " " +
                                      game.moves.passive.at(GetParam().key).name));
}

TEST_P(PayTest, DoesNothingWithOnePPLess) {
  const int cost = cost_of(GetParam().key);
  set_up(cost - 1);
  run(GetParam().ability, owner());
  // Extra time lets a delayed strike show up before the log is declared empty. skip_turn is
  // checked too because fake_out does no damage.
  run_for(1);
  EXPECT_EQ(owner().pp, cost - 1);
  EXPECT_THAT(trace("name"), IsEmpty());
  EXPECT_THAT(trace("damage"), IsEmpty());
  EXPECT_FALSE(E(2).skip_turn || E(1).skip_turn || E(3).skip_turn);
}

INSTANTIATE_TEST_SUITE_P(Abilities, PayTest, ::testing::ValuesIn(kPay), [](const auto& info) {
  std::string name = info.param.key;
  // GoogleTest allows only letters, digits and underscores in a parameter name, so "self-destruct"
  // becomes "self_destruct".
  for (char& c : name)
    if (c == '-') c = '_';
  return name;
});

// ---------------------------------------------------------------- strikes at the attacker

struct StrikeCase {
  const char* key;
  Effect ability;
  // The move record the strike uses, which need not share the ability's key: aqua_jet strikes with
  // quick_attack.
  const char* record;
  double speed;  // the owner's animation speed during the strike
};

const StrikeCase kStrikes[] = {
    {"mach_punch", mach_punch, "mach_punch", 3},
    {"bullet_punch", bullet_punch, "bullet_punch", 3},
    {"quick_attack", quick_attack, "quick_attack", 2},
    {"extreme_speed", extreme_speed, "extreme_speed", 1},
    {"aqua_jet", aqua_jet, "quick_attack", 2},
    {"water_shuriken", water_shuriken, "water_shuriken", 2},
    {"sucker_punch", sucker_punch, "sucker_punch", 3},
    {"payback", payback, "payback", 1},
};

class StrikeTest : public CounterTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(StrikeTest, HitsTheActingUnitWithItsRecordAndPutsTheActionBack) {
  line_up();
  E(2).selected_attack = "tackle";
  p2_attacks_e2();
  const UnitNodes kept = *battle->current_target_unit();
  const int hit = hit_of(GetParam().record, E(2), P(2));
  double speed_seen = 0;
  forget_events();
  // Started by hand instead of through run(), because the strike's speed can only be seen while it
  // lasts. The condition samples it while E2 has the strike's record selected and keeps the last
  // value; afterwards the speed must be back at 1.
  rt::TaskRef task = rt::start(battle, GetParam().ability(E(2)));
  run_until(
      [&] {
        if (E(2).selected_attack == GetParam().record) speed_seen = E(2).player()->speed_scale;
        return task.done();
      },
      10);
  EXPECT_THAT(trace("damage"), ElementsAre("damage P2 " + std::to_string(hit)));
  EXPECT_EQ(speed_seen, GetParam().speed);
  EXPECT_EQ(E(2).player()->speed_scale, 1);
  EXPECT_EQ(E(2).selected_attack, "tackle");
  EXPECT_EQ(*battle->current_target_unit(), kept);
}

TEST_P(StrikeTest, AnOutOfTurnAttackerIsStruckToo) {
  line_up();
  aim(P(2), "tackle", {&E(2)});
  // Only current_delayed_actor is set, so an ability that looked at current_act_unit alone would
  // find nobody to strike.
  battle->current_delayed_actor = &P(2);
  run(GetParam().ability, E(2));
  EXPECT_THAT(trace("damage"),
              ElementsAre("damage P2 " + std::to_string(hit_of(GetParam().record, E(2), P(2)))));
}

INSTANTIATE_TEST_SUITE_P(Strikes, StrikeTest, ::testing::ValuesIn(kStrikes),
                         [](const auto& info) { return std::string(info.param.key); });

TEST_F(CounterTest, BulletPunchWantsALiveTargetWhereMachPunchStrikesRegardless) {
  line_up();
  p2_attacks_e2();
  // bullet_punch finds no target it can answer for and keeps all 5 PP; mach_punch is not held back
  // by the immunity and pays 2, leaving 3.
  E(2).unit_immune = true;  // the only target is immune this turn
  run(bullet_punch, E(2));
  EXPECT_EQ(E(2).pp, 5);
  EXPECT_THAT(trace("damage"), IsEmpty());
  run(mach_punch, E(2));
  EXPECT_EQ(E(2).pp, 3);
  EXPECT_THAT(trace("damage"),
              ElementsAre("damage P2 " + std::to_string(hit_of("mach_punch", E(2), P(2)))));
}

struct CounterCase {
  const char* name;
  Effect ability;
  int attack_power;              // of the attacker's selected move
  int power;                     // the counter strike's power
  const char* attack = nullptr;  // the attacker's move; else the table's first of attack_power
};

// metal_burst strikes at one and a half times the attacker's power, with the half rounded up: 90
// gives 135, and 45 gives 67.5, so 68. The other two take the power unchanged.
const CounterCase kCounters[] = {
    {"counter_power_90", counter, 90, 90},
    {"mirror_coat_power_90", mirror_coat, 90, 90},
    {"metal_burst_power_90", metal_burst, 90, 135},
    {"metal_burst_power_45", metal_burst, 45, 68},
    {"counter_after_struggle", counter, 25, 25, "struggle"},
};

class CounterPowerTest : public CounterTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CounterPowerTest, StrikesBackWithThePowerOfTheAttackersMoveEvenPastADodge) {
  const CounterCase& c = GetParam();
  line_up();
  p2_attacks_e2();
  P(2).selected_attack = c.attack ? c.attack : move_of_power(c.attack_power);
  ASSERT_EQ(game.moves.active.at(P(2).selected_attack).power, c.attack_power);
  E(2).unit_immune = true;  // dodged the hit
  run(c.ability, E(2));
  EXPECT_EQ(game.move_state.counter_power, c.power);
  // counter, mirror_coat and metal_burst share the "counter" record. hit_of comes after the run
  // because that record takes its power from the counter_power just written.
  EXPECT_THAT(trace("damage"),
              ElementsAre("damage P2 " + std::to_string(hit_of("counter", E(2), P(2)))));
  EXPECT_EQ(E(2).selected_attack, E(2).atk1);
}

INSTANTIATE_TEST_SUITE_P(Powers, CounterPowerTest, ::testing::ValuesIn(kCounters),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CounterTest, EachStrikeBackUsesThePowerWrittenJustBeforeIt) {
  line_up();
  p2_attacks_e2();
  P(2).selected_attack = move_of_power(90);
  run(metal_burst, E(2));
  EXPECT_EQ(game.move_state.counter_power, 135);
  // Nobody acting: no strike, and the power keeps its last value.
  E(2).pp = 5;
  // Without an attacker, counter must leave counter_power alone, which is game state that outlives
  // a strike: the 135 from metal_burst is still there, and the next counter writes 45 over it.
  battle->current_act_unit = nullptr;
  run(counter, E(2));
  EXPECT_THAT(trace("damage"), IsEmpty());
  EXPECT_EQ(game.move_state.counter_power, 135);
  battle->current_act_unit = &P(2);
  P(2).selected_attack = move_of_power(45);
  run(counter, E(2));
  EXPECT_EQ(game.move_state.counter_power, 45);
  EXPECT_THAT(trace("damage"),
              ElementsAre("damage P2 " + std::to_string(hit_of("counter", E(2), P(2)))));
}

// Nobody acting (the strike of a full action in the round-end phase): some pay and strike at
// nobody, some do nothing.
struct NobodyCase {
  const char* key;
  Effect ability;
  bool pays;
};

// Rows with true spend PP even though there is no attacker to be hit; the others leave without
// paying.
const NobodyCase kNobody[] = {
    {"mach_punch", mach_punch, true},
    {"extreme_speed", extreme_speed, true},
    {"payback", payback, true},
    {"spiky_shield", spiky_shield, true},
    {"counter", counter, false},
    {"mirror_coat", mirror_coat, false},
    {"metal_burst", metal_burst, false},
    {"retaliate", retaliate, false},
    {"stealth_rock", stealth_rock, false},
    {"iron_barbs", iron_barbs, false},
    {"rough_skin", rough_skin, false},
};

class NobodyActingTest : public CounterTest, public ::testing::WithParamInterface<NobodyCase> {};

TEST_P(NobodyActingTest, PaysOrNotButHurtsNobody) {
  line_up();
  aim({&E(2)});
  const std::string kept = E(2).selected_attack;
  run(GetParam().ability, E(2));
  EXPECT_EQ(E(2).pp < 5, GetParam().pays);
  EXPECT_THAT(trace("damage"), IsEmpty());
  EXPECT_EQ(E(2).selected_attack, kept);
}

INSTANTIATE_TEST_SUITE_P(Abilities, NobodyActingTest, ::testing::ValuesIn(kNobody),
                         [](const auto& info) { return std::string(info.param.key); });

class SelfDestructTest : public CounterTest, public ::testing::WithParamInterface<double> {};

TEST_P(SelfDestructTest, StrikesOnlyAtAFifthOfItsHealthAndThenFalls) {
  const double hp = GetParam();  // of 200
  line_up();
  p2_attacks_e2();
  UnitScene& owner = E(2);
  owner.cur_hp = hp;
  const int hit = hit_of("self-destruct", owner, P(2));
  run(self_destruct, owner);
  // A fifth of 200 is 40 and the limit is inclusive: 42 does nothing and keeps all 5 PP, 40
  // strikes.
  if (hp > 40) {
    EXPECT_THAT(trace("damage"), IsEmpty());
    EXPECT_EQ(owner.pp, 5);
    return;
  }
  EXPECT_THAT(trace("damage"), Contains("damage P2 " + std::to_string(hit)));
  EXPECT_LT(owner.cur_hp, 1);
  EXPECT_FALSE(at(2, 2)) << "the owner left the field";
  EXPECT_EQ(P(3).cur_hp, 200) << "the row strike reaches the attacker alone";
}

INSTANTIATE_TEST_SUITE_P(Health, SelfDestructTest, ::testing::Values(42.0, 40.0),
                         [](const auto& info) {
                           return "hp_" + std::to_string(static_cast<int>(info.param));
                         });

// ---------------------------------------------------------------- inside an action

// Every target of a row attack answers before the hit; the first answer knocks the attacker out.
struct KnockoutCase {
  const char* name;
  Effect ability;
  // Chosen so that the first answer is just enough: 15 and 12 are the full fixed damage of
  // stealth_rock and iron_barbs.
  double attacker_hp;
  // mach_punch pays its 2 PP even when the attacker has already fallen; the two fixed-damage
  // answers need a living one and pay 0.
  int later_pay;  // PP the second and third targets still pay
};

const KnockoutCase kKnockouts[] = {
    {"mach_punch", mach_punch, 1, 2},  // they strike at a fallen unit
    {"stealth_rock", stealth_rock, 15, 0},
    {"iron_barbs", iron_barbs, 12, 0},
};

class KnockoutTest : public CounterTest, public ::testing::WithParamInterface<KnockoutCase> {};

TEST_P(KnockoutTest, AnAnswerThatFellsTheAttackerStopsItsHit) {
  const KnockoutCase& c = GetParam();
  line_up();
  // The same answer is filed on each target under before_attacked, so all three come before the
  // row hit, with E1 first.
  for (UnitScene* target : {&E(1), &E(2), &E(3)})
    battle->effects_in_play.add(Phase::before_attacked, target, c.ability);
  UnitScene& attacker = P(2);
  attacker.cur_hp = c.attacker_hp;
  aim(attacker, "wave_splash", {&E(1), &E(2), &E(3)});
  // The action runs outside a turn here, so the answers must find the attacker in
  // current_delayed_actor.
  battle->current_delayed_actor = &attacker;
  forget_events();
  run_task(battle->unit_action(&attacker, battle->current_target_unit()));
  run_for(1);
  EXPECT_LT(attacker.cur_hp, 1);
  EXPECT_FALSE(at(1, 2));
  // The case name doubles as the key into the ability table, so a row must be named after its
  // ability.
  const int first_pay = game.moves.passive.at(c.name).cost;
  EXPECT_EQ(E(1).pp, 5 - first_pay);
  for (UnitScene* later : {&E(2), &E(3)}) EXPECT_EQ(later->pp, 5 - c.later_pay);
  for (UnitScene* target : {&E(1), &E(2), &E(3)})
    EXPECT_EQ(target->cur_hp, 200) << "the attacker's hit never came";
}

INSTANTIATE_TEST_SUITE_P(Answers, KnockoutTest, ::testing::ValuesIn(kKnockouts),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- fixed damage

enum class Actor { current, out_of_turn, fallen };

struct FixedCase {
  const char* name;
  Effect ability;
  Actor actor;
  bool target_immune;
  int damage;  // to the attacker (max HP 200)
  bool pays;
};

// The rows set the abilities apart by what they need: iron_barbs and spiky_shield answer even for
// an immune target, rough_skin does not and also ignores an out-of-turn attacker, and spiky_shield
// pays even when the attacker has fallen.
const FixedCase kFixed[] = {
    {"stealth_rock", stealth_rock, Actor::current, false, 15, true},
    {"stealth_rock_out_of_turn", stealth_rock, Actor::out_of_turn, false, 15, true},
    {"stealth_rock_fallen_attacker", stealth_rock, Actor::fallen, false, 0, false},
    {"iron_barbs", iron_barbs, Actor::current, true, 12, true},
    {"rough_skin", rough_skin, Actor::current, false, 12, true},
    {"rough_skin_blocked", rough_skin, Actor::current, true, 0, false},
    {"rough_skin_out_of_turn", rough_skin, Actor::out_of_turn, false, 0, false},
    {"spiky_shield_blocked", spiky_shield, Actor::current, true, 30, true},
    {"spiky_shield_fallen_attacker", spiky_shield, Actor::fallen, false, 0, true},
};

class FixedDamageTest : public CounterTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedDamageTest, HurtsALivingAttackerPastEveryGuard) {
  const FixedCase& c = GetParam();
  line_up();
  aim(P(2), "tackle", {&E(2)});
  if (c.actor == Actor::out_of_turn) {
    battle->current_delayed_actor = &P(2);
  } else {
    battle->current_act_unit = &P(2);
  }
  // 0.5 is above zero but below 1, and the abilities must take such a unit as fallen although it
  // was never removed from the field.
  if (c.actor == Actor::fallen) P(2).cur_hp = 0.5;
  E(2).unit_immune = c.target_immune;
  P(2).unit_immune = true;  // fixed damage ignores it
  P(2).defense = 4;         // and defence
  run(c.ability, E(2));
  run_for(1);
  if (c.damage > 0) {
    EXPECT_THAT(trace("damage"), ElementsAre("damage P2 " + std::to_string(c.damage)));
  } else {
    EXPECT_THAT(trace("damage"), IsEmpty());
  }
  EXPECT_EQ(E(2).pp < 5, c.pays);
}

INSTANTIATE_TEST_SUITE_P(Cases, FixedDamageTest, ::testing::ValuesIn(kFixed),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- following an attack

struct FollowCase {
  const char* name;
  Effect ability;
  const char* record;
  bool queen;
  std::vector<int> struck;  // enemy slots hit, of the ally's targets E1, E2 (immune), E3
};

// The immune E2 is struck in no row; cavalry stops after the first target, and attack_order needs
// the queen or strikes nobody.
const FollowCase kFollow[] = {
    {"beat_up", beat_up, "beat_up", false, {1, 3}},
    {"cavalry", cavalry, "cavalry", false, {1}},
    {"attack_order", attack_order, "attack_order", true, {1, 3}},
    {"attack_order_without_queen", attack_order, "attack_order", false, {}},
};

class FollowTest : public CounterTest,
                   public ::testing::WithParamInterface<std::tuple<FollowCase, bool>> {};

TEST_P(FollowTest, HitsTheAllysTargetsAndPutsTheActorBack) {
  const auto& [c, in_turn] = GetParam();
  line_up();
  if (c.queen) P(3).unit_name = "Hivara";
  aim(P(2), "wave_splash", {&E(1), &E(2), &E(3)});
  E(2).unit_immune = true;
  // In a turn the ally acts; in the round-end phase nobody does.
  battle->current_act_unit = in_turn ? &P(2) : nullptr;
  const UnitNodes kept = *battle->current_target_unit();
  const rt::Vec2 home = P(1).position;
  std::vector<std::string> expected;
  // Slots are listed in strike order and the whole list is compared, so a missing, extra or
  // reordered hit fails. An empty struck list demands no damage at all.
  for (int slot : c.struck)
    expected.push_back("damage E" + std::to_string(slot) + " " +
                       std::to_string(hit_of(c.record, P(1), E(slot))));
  run(c.ability, P(1));
  EXPECT_EQ(trace("damage"), expected);
  // The actor must be the same as before the strike. At round end that is null, so it may neither
  // stay at the follower P1 nor be set to the ally P2.
  EXPECT_EQ(battle->current_act_unit.get(), in_turn ? &P(2) : nullptr);
  EXPECT_EQ(*battle->current_target_unit(), kept);
  EXPECT_EQ(P(1).selected_attack, P(1).atk1);
  EXPECT_EQ(P(1).position, home);
}

INSTANTIATE_TEST_SUITE_P(Abilities, FollowTest,
                         ::testing::Combine(::testing::ValuesIn(kFollow), ::testing::Bool()),
                         [](const auto& info) {
                           // Each follow case appears twice, so the suffix keeps the names unique,
                           // which GoogleTest requires.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_in_turn" : "_at_round_end");
                         });

TEST_F(CounterTest, AttackOrderNamesTheQueenAndTheDronePays) {
  line_up();
  P(3).unit_name = "Hivara";
  aim(P(2), "tackle", {&E(2)});
  run(attack_order, P(1));
  EXPECT_THAT(trace("name"), ElementsAre("name P3 Attack Order"));
  EXPECT_THAT(trace("pp"), ElementsAre("pp P1 1"));
}

TEST_F(CounterTest, CommanderSendsTheColumnPartnerWhoPaysNothing) {
  line_up();
  p2_attacks_e2();
  // P5 is the partner of P2 and strikes with the attack_order record. It can do so with 0 AP,
  // which stays 0; P2 alone pays, going from 5 down to 2 PP.
  P(5).ap = 0;
  const int hit = hit_of("attack_order", P(5), E(2));
  run(commander, P(2));
  EXPECT_THAT(trace("damage"), ElementsAre("damage E2 " + std::to_string(hit)));
  EXPECT_EQ(P(2).pp, 2);
  EXPECT_EQ(P(5).ap, 0);
  EXPECT_EQ(P(5).selected_attack, P(5).atk1);
  EXPECT_EQ(battle->current_act_unit.get(), &P(2));
}

TEST_F(CounterTest, CommanderWithoutAColumnPartnerDoesNothing) {
  // Leaves out slot 5, the partner of slot 2, while P3 shows that a row neighbour does not take
  // its place.
  line_up({2, 3}, {2});
  p2_attacks_e2();
  run(commander, P(2));
  EXPECT_THAT(all_events(), IsEmpty());
}

TEST_F(CounterTest, RetaliateRunsToTheAttackerAtHomeAndBack) {
  line_up();
  p2_attacks_e2();
  // retaliate strikes with beat_up's record. The attacker P2 is hit although the action's target
  // is E2, so the target list has to read E2 again afterwards.
  const int hit = hit_of("beat_up", E(1), P(2));
  run(retaliate, E(1));
  EXPECT_THAT(trace("damage"), ElementsAre("damage P2 " + std::to_string(hit)));
  EXPECT_THAT(targets(), ElementsAre("E2"));
  EXPECT_EQ(battle->current_act_unit.get(), &P(2));
  EXPECT_EQ(E(1).position, E(1).home_coords);
}

// ---------------------------------------------------------------- round end and battle start

TEST_F(CounterTest, PetalDanceRunsAFullActionAtTheBackRowWhenTheFrontRowIsEmpty) {
  line_up({2}, {4});
  // A full action sets off the target's own phases, so this Counter is reached; with nobody acting
  // it neither strikes nor pays, and E4 keeps 5 PP.
  battle->effects_in_play.add(Phase::after_attacked, &E(4), counter);
  const int hit = hit_of("petal_dance", P(2), E(4));
  run(petal_dance, P(2));
  EXPECT_THAT(trace("damage"), ElementsAre("damage E4 " + std::to_string(hit)))
      << "the target's Counter finds nobody acting";
  EXPECT_THAT(trace("name"), ElementsAre("name P2 Petal Dance"));
  EXPECT_EQ(P(2).ap, 5) << "the action costs nothing";
  EXPECT_EQ(E(4).pp, 5);
  EXPECT_EQ(P(2).selected_attack, P(2).atk1);
}

TEST_F(CounterTest, PetalDanceWithNoEnemyDoesNothing) {
  line_up({2}, {2});
  // Empties slot 2, index 1, after the field is built, which leaves no enemy at all for the
  // ability to pick.
  battle->enemy_team[1] = nullptr;
  run(petal_dance, P(2));
  EXPECT_THAT(all_events(), IsEmpty());
}

TEST_F(CounterTest, FakeOutPicksTheFirstRarestEnemyNotAlreadySkipping) {
  line_up({1, 2}, {1, 2, 3});
  // E2 and E3 tie at rarity 3 and the lower slot wins. The second run passes over E2, already
  // skipping, and takes E3 before the less rare E1.
  E(1).rarity = 2;
  E(2).rarity = 3;
  E(3).rarity = 3;
  run(fake_out, P(1));
  EXPECT_TRUE(E(2).skip_turn);
  EXPECT_FALSE(E(3).skip_turn);
  EXPECT_THAT(trace("name"), ElementsAre("name P1 Fake Out", "name E2 Flinched!"));
  run(fake_out, P(2));
  EXPECT_TRUE(E(3).skip_turn);
  EXPECT_FALSE(E(1).skip_turn);
  run_for(1);
  EXPECT_EQ(P(1).position, P(1).home_coords);
  EXPECT_THAT(trace("damage"), IsEmpty());
}

TEST_F(CounterTest, FakeOutIgnoresEnemiesOfRarityZero) {
  line_up({1}, {1, 2});
  E(1).rarity = 0;
  E(2).rarity = 0;
  run(fake_out, P(1));
  EXPECT_THAT(all_events(), IsEmpty());
}

// ---------------------------------------------------------------- in a whole battle

TEST_F(CounterTest, ABattleFullOfCounterAbilitiesRunsToItsEnd) {
  TeamSpec player, enemy;
  // Indices 0, 1, 2 and 4 are slots 1, 2, 3 and 5: a full front row and the partner of slot 2, so
  // that both row and column abilities find someone to work with.
  for (std::size_t i : {0u, 1u, 2u, 4u}) {
    player[i] = custom(60, 50, 40 + static_cast<int>(i), 5);
    enemy[i] = custom(60, 50, 30 + static_cast<int>(i), 5);
  }
  start(player, enemy);
  at(1, 1)->unit_name = at(2, 1)->unit_name = "Hivara";
  // Every unit carries every ability of the family, each filed under its own phase.
  for (const AbilityRow& row : counter_ability_rows()) {
    const Phase phase = game.moves.passive.at(row.key).trigger;
    for (int team : {1, 2})
      for (int slot : {1, 2, 3, 5}) battle->effects_in_play.add(phase, at(team, slot), row.effect);
  }
  // 40 PP lets the abilities fire many times, and so set each other off, instead of running dry
  // after a few answers.
  for (int team : {1, 2})
    for (int slot : {1, 2, 3, 5}) at(team, slot)->pp = 40;
  // Abilities that answered each other without end would run into the 1800 limit and fail here.
  ASSERT_TRUE(run_to_end(1800));
  EXPECT_FALSE(battle->battle_result.empty());
}

}  // namespace
}  // namespace game::test
