/*
 * Runs moves that spread over more than one turn or hit against a simulated battle, checking
 * damage, events and the state left on the units. A charge effect stores its targets in the user's
 * recorded data and registers a strike for the round end; the strike later reads those targets
 * back, deals damage and removes its registration. Most tests set the field with line_up, pick
 * targets with aim, then drive effects by hand through run_task, so the charge has to run before
 * its strike. One test instead plays a whole battle to let the round-end phase start the strikes.
 * Expected damage comes from the battle's own calculation, taken before the hit lands.
 */
#include "game/moves/multi_turn_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/moves/basic_effects.h"
#include "game/moves/effect_fixture.h"
#include "runtime/anim/animation_player.h"

namespace game::test {
namespace {

using namespace game::effects;

class MultiTurnTest : public EffectTest {
 protected:
  // Asks the battle for the damage without applying it. The key picks the move record, so a strike
  // has to be predicted with its own key and not with the key of its charge.
  int hit_of(const std::string& move, const UnitScene& user, const UnitScene& target) const {
    return battle->calculate_damage(game.moves.active.at(move), user, target).amount;
  }
  // Counts registrations matching both this unit and this effect, so a charge used twice shows up
  // as 2 and another unit's pending strike is not counted.
  int round_end_pairs(UnitScene& unit, Effect fn) const {
    return battle->effects_in_play.count(Phase::on_round_end, &unit, fn);
  }
  // A missing entry comes back as an empty list, so callers can't tell a memory that was erased
  // from one stored with no targets.
  static UnitNodes memory_of(const UnitScene& unit) {
    const UnitRefs* memory = unit.recorded_data.get<UnitRefs>("target_memory");
    return memory ? *memory : UnitNodes{};
  }
  static bool shown(const UnitScene& unit) { return unit.sprite_holder()->is_visible(); }
  bool banner_seen(const std::string& text) const {
    for (const BattleEvent& e : events)
      if (e.kind == "name" && e.text == text) return true;
    return false;
  }

  // A sturdy user in P2 with `move` in both slots, facing E2 with E5 behind it and E1, E3 at
  // its sides.
  void line_up(const std::string& move) {
    // TeamSpec is indexed from 0 while at() takes slots from 1: player[1] is the unit at(1, 2),
    // and enemy[4] is the one at(2, 5).
    TeamSpec player, enemy;
    player[1] = custom(200, 80, 40, 9, Colour::red, move);
    for (int i : {0, 1, 2, 3, 4, 5}) enemy[i] = custom(900, 40, 30, 0, Colour::red, "tackle");
    still_field(player, enemy);
    user = at(1, 2);
    front = at(2, 2);
    behind = at(2, 5);
  }

  // These stay null until line_up runs, so a test that builds its own teams must not use them.
  // They only point at units on the field and own nothing.
  UnitScene* user = nullptr;
  UnitScene* front = nullptr;
  UnitScene* behind = nullptr;
};

// ------------------------------------------------------------------ standard two-turn moves

struct StandardCase {
  const char* move;
  Effect charge;
  Effect strike;
  // Key of the separate move record that the strike deals damage with; the charge's cost is looked
  // up under the move key instead.
  const char* strike_key;
  const char* text;
  const char* strike_name;
};

const StandardCase kStandard[] = {
    {"solar_beam", solar_beam_charge, solar_beam_fire, "solar_beam_fire", "Charging...",
     "Solar Beam"},
    {"skull_bash", skull_bash_charge, skull_bash_fire, "skull_bash_fire", "Charging...",
     "Skull Bash"},
    {"sky_attack", sky_attack_charge, sky_attack_fire, "sky_attack_fire", "Charging...",
     "Sky Attack"},
    {"razor_wind", razor_wind_charge, razor_wind_fire, "razor_wind_fire", "Charging...",
     "Razor Wind"},
    {"zap_cannon", zap_cannon_charge, zap_cannon_fire, "zap_cannon_fire", "Locking On...",
     "Zap Cannon"},
    {"focus_punch", focus_punch_charge, focus_punch_fire, "focus_punch_fire", "Focusing...",
     "Focus Punch"},
};

// MultiTurnTest already brings the gtest base class, so the parameter is mixed in through
// WithParamInterface; TestWithParam would add a second copy of that base.
class StandardTwoTurnTest : public MultiTurnTest,
                            public ::testing::WithParamInterface<StandardCase> {};

TEST_P(StandardTwoTurnTest, ChargePaysAndFilesThenStrikeHitsTheRememberedTargets) {
  const StandardCase& c = GetParam();
  line_up(c.move);
  aim(*user, c.move, {front, behind});
  const int ap = user->ap;
  run_task(c.charge(*user));
  EXPECT_EQ(user->ap, ap - game.moves.active.at(c.move).cost);
  EXPECT_TRUE(banner_seen(c.text));
  EXPECT_EQ(round_end_pairs(*user, c.strike), 1);
  // The order counts as well as the content: the memory has to list the targets as they were
  // aimed.
  EXPECT_EQ(memory_of(*user), (UnitNodes{front, behind}));

  battle->set_current_target_unit();
  const int front_hp = static_cast<int>(front->cur_hp),
            behind_hp = static_cast<int>(behind->cur_hp);
  // Both hits are worked out before the strike runs, from the state it will meet. Each target is
  // then expected to lose its own full amount, with nothing split between the two.
  const int front_hit = hit_of(c.strike_key, *user, *front);
  const int behind_hit = hit_of(c.strike_key, *user, *behind);
  run_task(c.strike(*user));
  EXPECT_EQ(front->cur_hp, front_hp - front_hit);
  EXPECT_EQ(behind->cur_hp, behind_hp - behind_hit);
  EXPECT_TRUE(banner_seen(c.strike_name));
  EXPECT_EQ(user->ap, ap - game.moves.active.at(c.move).cost) << "the strike is free";
  EXPECT_EQ(round_end_pairs(*user, c.strike), 0);
  EXPECT_TRUE(memory_of(*user).empty());
  // The strike uses a different record from the charge, so this checks that selected_attack holds
  // the player's chosen move again and that the strike's key doesn't linger there.
  EXPECT_EQ(user->selected_attack, c.move);
  EXPECT_FALSE(battle->current_delayed_actor);
  EXPECT_EQ(user->position, user->home_coords);
}

// The generator's result becomes part of the test name, so move keys must be unique within the
// table and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Moves, StandardTwoTurnTest, ::testing::ValuesIn(kStandard),
                         [](const auto& info) { return std::string(info.param.move); });

TEST_F(MultiTurnTest, SolarBeamStrikesTheColumnPartnerAloneWhenTheFrontTargetFell) {
  line_up("solar_beam");
  aim(*user, "solar_beam", {front, behind});
  run_task(solar_beam_charge(*user));
  front->cur_hp = 0;
  battle->remove_unit(*front);
  const double behind_hp = behind->cur_hp;
  const int behind_hit = hit_of("solar_beam_fire", *user, *behind);
  run_task(solar_beam_fire(*user));
  // A hit on the fallen unit would push its HP below 0, so the exact 0 shows that it was left out
  // while its partner still took a full hit.
  EXPECT_EQ(front->cur_hp, 0);
  EXPECT_EQ(behind->cur_hp, behind_hp - behind_hit);
}

// A strike whose remembered targets are all out of reach removes its pair and does nothing.
struct UnreachableCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table can't capture anything and must work on
  // the target they are given.
  void (*make_unreachable)(UnitScene& target);
};

const UnreachableCase kUnreachable[] = {
    {"fallen", [](UnitScene& t) { t.cur_hp = 0; }},
    {"immune", [](UnitScene& t) { t.unit_immune = true; }},
    {"gone", [](UnitScene& t) { t.queue_free(); }},
};

class UnreachableStrikeTest : public MultiTurnTest,
                              public ::testing::WithParamInterface<UnreachableCase> {};

TEST_P(UnreachableStrikeTest, StandardStrikeOnlyRemovesItsPair) {
  line_up("skull_bash");
  aim(*user, "skull_bash", {front});
  run_task(skull_bash_charge(*user));
  GetParam().make_unreachable(*front);
  // Drops the events of the charge, so that the damage and banner checks below see only what the
  // strike does.
  forget_events();
  run_task(skull_bash_fire(*user));
  EXPECT_EQ(round_end_pairs(*user, skull_bash_fire), 0);
  EXPECT_TRUE(trace("damage").empty());
  EXPECT_FALSE(banner_seen("Skull Bash"));
  EXPECT_EQ(user->selected_attack, "skull_bash");
  EXPECT_FALSE(battle->current_delayed_actor);
}

INSTANTIATE_TEST_SUITE_P(Targets, UnreachableStrikeTest, ::testing::ValuesIn(kUnreachable),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ vanishing two-turn moves

struct VanishingCase {
  const char* move;
  Effect charge;
  Effect strike;
  const char* strike_key;
  const char* name;
};

const VanishingCase kVanishing[] = {
    {"fly", fly_charge, fly_fire, "fly_fire", "Fly"},
    {"dig", dig_charge, dig_fire, "dig_fire", "Dig"},
    {"shadow_force", shadow_force_charge, shadow_force_fire, "shadow_force_fire", "Shadow Force"},
};

class VanishingTest : public MultiTurnTest, public ::testing::WithParamInterface<VanishingCase> {
 protected:
  // Leaves the user hidden with its strike pending, aimed at the front enemy alone.
  void charge() {
    line_up(GetParam().move);
    aim(*user, GetParam().move, {front});
    run_task(GetParam().charge(*user));
  }
  // The unit is back: on the field, seen, at home and drawn as usual.
  void expect_back(const UnitScene& unit) {
    // The count must be reset outright, not lowered by one: it stands at 98 when a hit was dodged
    // meanwhile and at 99 otherwise, and both have to end at 0.
    EXPECT_EQ(unit.recorded_data.dodges, 0);
    EXPECT_TRUE(shown(unit));
    EXPECT_EQ(unit.position, unit.home_coords);
    EXPECT_EQ(unit.z_index, 1);
    EXPECT_EQ(unit.temp_speed, -100);
    EXPECT_EQ(unit.selected_attack, GetParam().move);
    EXPECT_TRUE(memory_of(unit).empty());
    EXPECT_FALSE(battle->current_delayed_actor);
  }
};

TEST_P(VanishingTest, HiddenUserDodgesHitsAndStrikesAtTheRoundEnd) {
  const VanishingCase& c = GetParam();
  charge();
  EXPECT_EQ(user->recorded_data.dodges, 99);
  EXPECT_FALSE(shown(*user));
  EXPECT_EQ(round_end_pairs(*user, c.strike), 1);

  // An ordinary hit on the hidden unit is dodged and costs one count.
  const double hp = user->cur_hp;
  aim(*front, "tackle", {user});
  run_task(deal_damage(*front));
  EXPECT_EQ(user->cur_hp, hp);
  EXPECT_EQ(user->recorded_data.dodges, 98);
  // The dodge leaves the unit immune, and deal_damage was run here outside a full unit action, so
  // the test lifts the immunity by hand before the strike.
  user->unit_immune = false;

  const double front_hp = front->cur_hp;
  const int hit = hit_of(c.strike_key, *user, *front);
  ASSERT_GT(hit, 0);
  run_task(c.strike(*user));
  EXPECT_EQ(front->cur_hp, front_hp - hit);
  EXPECT_TRUE(banner_seen(c.name));
  EXPECT_EQ(round_end_pairs(*user, c.strike), 0);
  expect_back(*user);
}

// Unlike a standard strike, this one can't just drop its pair when no target is left: the user
// would stay hidden with its dodge count still up.
TEST_P(VanishingTest, StrikeAtAFallenTargetStillBringsTheUserBack) {
  charge();
  front->cur_hp = 0;
  battle->remove_unit(*front);
  forget_events();
  run_task(GetParam().strike(*user));
  EXPECT_TRUE(trace("damage").empty());
  expect_back(*user);
}

TEST_P(VanishingTest, StrikeWhoseTargetNodeIsGoneStrikesInPlace) {
  charge();
  front->queue_free();
  // Gives the queued removal time to happen before the strike looks up its target. The front
  // pointer must not be read from here on.
  run_for(0.1);
  run_task(GetParam().strike(*user));
  expect_back(*user);
}

INSTANTIATE_TEST_SUITE_P(Moves, VanishingTest, ::testing::ValuesIn(kVanishing),
                         [](const auto& info) { return std::string(info.param.move); });

// ------------------------------------------------------------------ two charges in one round

struct TwiceCase {
  const char* move;
  Effect charge;
  Effect strike;
};

const TwiceCase kTwice[] = {
    {"skull_bash", skull_bash_charge, skull_bash_fire},
    {"fly", fly_charge, fly_fire},
};

class ChargeTwiceTest : public MultiTurnTest, public ::testing::WithParamInterface<TwiceCase> {};

// The second charge replaces the stored targets but adds a second pair. The first strike hits the
// front enemy and empties the memory, so the second finds no targets and only clears its
// registration.
TEST_P(ChargeTwiceTest, OneStrikeLandsOnTheLaterTargetsAndNoPairIsLeft) {
  const TwiceCase& c = GetParam();
  line_up(c.move);
  UnitScene* side = at(2, 1);
  aim(*user, c.move, {side});
  run_task(c.charge(*user));
  aim(*user, c.move, {front});
  run_task(c.charge(*user));
  EXPECT_EQ(round_end_pairs(*user, c.strike), 2);
  forget_events();
  run_task(c.strike(*user));
  run_task(c.strike(*user));
  EXPECT_EQ(trace("damage").size(), 1u);
  EXPECT_LT(front->cur_hp, front->max_hp());
  EXPECT_EQ(side->cur_hp, side->max_hp());
  EXPECT_EQ(round_end_pairs(*user, c.strike), 0);
}

INSTANTIATE_TEST_SUITE_P(Moves, ChargeTwiceTest, ::testing::ValuesIn(kTwice),
                         [](const auto& info) { return std::string(info.param.move); });

// The round-end phase walks the registry while each strike takes its own pair out by value.
TEST_F(MultiTurnTest, RoundEndRunsEveryPendingStrikeOnceInABattle) {
  TeamSpec player, enemy;
  player[0] = custom(200, 80, 50, 3, Colour::red, "skull_bash");
  player[1] = custom(200, 80, 40, 2, Colour::red, "razor_wind");
  enemy[1] = custom(2000, 40, 30, 0, Colour::red, "tackle");
  start(player, enemy);
  UnitScene* target = at(2, 2);
  const double hp = target->cur_hp;
  // Predicted before the battle runs, one strike from each user. The HP check below is exact, so
  // any further damage or healing on the target would break it.
  const int struck =
      hit_of("skull_bash_fire", *at(1, 1), *target) + hit_of("razor_wind_fire", *at(1, 2), *target);
  ASSERT_TRUE(run_to_end());
  EXPECT_EQ(target->cur_hp, hp - struck) << "the strike records' power, not the charges'";
  const std::vector<std::string> names = trace("name");
  EXPECT_EQ(std::count(names.begin(), names.end(), "name P1 Skull Bash"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "name P2 Razor Wind"), 1);
  // Counts damage events from both sides: one for each strike, which means that neither the
  // charges nor the enemy may record any.
  EXPECT_EQ(trace("damage").size(), 2u);
  const EffectRegistry::List& left = battle->effects_in_play[Phase::on_round_end];
  EXPECT_TRUE(std::none_of(left.begin(), left.end(), [](const EffectPair& p) {
    return p.effect == skull_bash_fire || p.effect == razor_wind_fire;
  }));
}

// ------------------------------------------------------------------ wish

struct WishCase {
  const char* name;
  double missing;  // HP below max_hp when the round ends
  bool heals;
};

const WishCase kWish[] = {
    {"full", 0, false},
    {"scratched", 5, true},
    {"low", 1000, true},
};

class WishTest : public MultiTurnTest, public ::testing::WithParamInterface<WishCase> {};

TEST_P(WishTest, HealsSeventyPercentCappedAtTheRoundEnd) {
  line_up("wish");
  aim(*user, "wish", {user});
  run_task(wish_charge(*user));
  EXPECT_TRUE(banner_seen("Charging..."));
  EXPECT_EQ(round_end_pairs(*user, wish_trigger), 1);
  const double max = user->max_hp();
  // HP is lowered after the charge, so the heal has to work from the HP at the round end. The
  // floor of 1 keeps the user standing when more is missing than it has.
  user->cur_hp = std::max(1.0, max - GetParam().missing);
  const double before = user->cur_hp;
  run_task(wish_trigger(*user));
  run_for(1);
  EXPECT_TRUE(banner_seen("Wish"));
  EXPECT_EQ(round_end_pairs(*user, wish_trigger), 0);
  // With a max_hp of 200 the heal is 140: 5 missing gives 195 + 140, capped to 200, while 1000
  // missing starts from 1 and ends at 141.
  const double expected = GetParam().heals ? std::min(max, before + std::round(max * 0.7)) : max;
  EXPECT_EQ(user->cur_hp, expected);
}

INSTANTIATE_TEST_SUITE_P(Health, WishTest, ::testing::ValuesIn(kWish),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ multi-hit

struct MultiHitCase {
  const char* move;
  int hits;
};

const MultiHitCase kMultiHit[] = {
    {"double_kick", 2},
    {"triple_kick", 3},
    {"comet_punch", 4},
    {"bonemerang", 2},
};

class MultiHitTest : public MultiTurnTest, public ::testing::WithParamInterface<MultiHitCase> {
 protected:
  void attack() {
    aim(*user, GetParam().move, {front});
    forget_events();
    run_task(battle->unit_action(user, battle->current_target_unit()));
  }
  // Matches on the start of the line. The space after the unit name keeps a name from also
  // matching a longer one that begins the same way.
  int hits_on(const std::string& unit) const {
    const std::vector<std::string> damage = trace("damage");
    return static_cast<int>(std::count_if(damage.begin(), damage.end(), [&unit](const auto& e) {
      return e.rfind("damage " + unit + " ", 0) == 0;
    }));
  }
};

TEST_P(MultiHitTest, EveryHitIsAFullHitOfTheMove) {
  line_up(GetParam().move);
  const double hp = front->cur_hp;
  const int hit = hit_of(GetParam().move, *user, *front);
  ASSERT_GT(hit, 0);
  attack();
  EXPECT_EQ(hits_on("E2"), GetParam().hits);
  EXPECT_EQ(front->cur_hp, hp - GetParam().hits * hit);
  EXPECT_EQ(user->player()->speed_scale, 1);
}

TEST_P(MultiHitTest, StopsOnceTheTargetFalls) {
  line_up(GetParam().move);
  // HP for exactly two hits: the two-hit moves end by themselves, while triple_kick and
  // comet_punch must break off with one and two hits left.
  front->cur_hp = hit_of(GetParam().move, *user, *front) * 2;
  attack();
  EXPECT_EQ(hits_on("E2"), 2);
  EXPECT_LT(front->cur_hp, 1);
  // The animation speed has to be back at 1 even when the series is cut short.
  EXPECT_EQ(user->player()->speed_scale, 1);
}

TEST_P(MultiHitTest, ADodgedFirstHitLeavesTheTargetImmuneForTheAction) {
  line_up(GetParam().move);
  // One dodge covers only the first hit. The later hits find the count at 0, so the unchanged HP
  // depends on the immunity that the dodge leaves behind.
  front->recorded_data.dodges = 1.0;
  const double hp = front->cur_hp;
  attack();
  EXPECT_EQ(front->cur_hp, hp);
  EXPECT_EQ(front->recorded_data.dodges, 0);
}

INSTANTIATE_TEST_SUITE_P(Moves, MultiHitTest, ::testing::ValuesIn(kMultiHit),
                         [](const auto& info) { return std::string(info.param.move); });

// ------------------------------------------------------------------ chain and rollout

TEST_F(MultiTurnTest, ChainReachesEveryNeighbourEvenPastADodgeOrAHiddenUnit) {
  line_up("thunder_shock");
  front->recorded_data.dodges = 1.0;
  // A count this high would dodge an ordinary hit, yet slot 5 is expected to lose HP: chain damage
  // doesn't go through the dodge check.
  behind->recorded_data.dodges = 99.0;
  std::vector<double> hp;
  std::vector<int> chained;
  for (int slot = 1; slot <= 6; ++slot) {
    hp.push_back(at(2, slot)->cur_hp);
    // Each neighbour is expected to take the move's full damage worked out for itself, not a share
    // of the hit on slot 2.
    chained.push_back(hit_of("thunder_shock", *user, *at(2, slot)));
  }
  aim(*user, "thunder_shock", {front});
  run_task(battle->unit_action(user, battle->current_target_unit()));
  // Slot 2 dodged the hit; its neighbours 1, 3 and 5 take the chain, 4 and 6 stand apart.
  const std::vector<bool> reached = {true, false, true, false, true, false};
  for (int slot = 1; slot <= 6; ++slot) {
    SCOPED_TRACE("enemy slot " + std::to_string(slot));
    const std::size_t i = static_cast<std::size_t>(slot - 1);
    EXPECT_EQ(at(2, slot)->cur_hp, hp[i] - (reached[i] ? chained[i] : 0));
  }
}

TEST_F(MultiTurnTest, RolloutAddsSixteenFlatDamagePerEarlierUse) {
  line_up("rollout");
  for (int use = 0; use < 4; ++use) {
    SCOPED_TRACE("use " + std::to_string(use + 1));
    // Cleared on each pass so that the bonus read below belongs to this use alone; the use counter
    // on the unit carries over.
    battle->damage_flat = 0;
    run_task(rollout_count(*user));
    // The bonus comes from the count before this use is added: the four uses give 0, 16, 32 and
    // 48, while the counter goes from 1 to 4.
    EXPECT_EQ(battle->damage_flat, 16 * use);
    EXPECT_EQ(user->recorded_data.rollout, use + 1);
  }
}

}  // namespace
}  // namespace game::test
