// The effects that shape a move's hit: the modifiers on the battle's damage hooks (alone and
// through the damage formula), the extra turn after a knockout, and the three moves that stage
// their own attack, in whole battles.
#include "game/moves/damage_effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/moves/move_catalogue.h"
#include "game/moves/toolkit.h"
#include "support/battle_fixture.h"

namespace game::test {
namespace {

using Setup = void (*)(UnitScene& user, UnitScene& first, UnitScene& second);

// One row of the modifier table: setup changes the user and its two targets on a fresh field, then
// fn runs once. mod and flat are final values, so a row where nothing happens expects 1 and 0.
struct ModifierCase {
  const char* label;
  Effect fn;
  Setup setup;
  double mod, flat, temp_power;  // the hooks afterwards (temp_power as a share of power)
};

class DamageEffectsTest : public BattleTest {
 protected:
  // One sturdy unit against two; the battle waits for its first turn.
  void field() {
    TeamSpec player, enemy;
    player[1] = custom(300, 60, 50, 3, Colour::red);
    enemy[0] = custom(300, 60, 20, 3, Colour::red);
    enemy[1] = custom(300, 60, 20, 3, Colour::red);
    start(player, enemy);
    // Effects are handed the user alone, so they find their targets through the battle. The order
    // matters: some look at the first target only, others are satisfied by either one.
    battle->set_current_target_unit({at(2, 1), at(2, 2)});
  }
  UnitScene& user() { return *at(1, 2); }
  // Clean hooks, then the effect; every modifier finishes without waiting.
  void run_modifier(Effect fn) {
    // The neutral values: 1 for the factor, 0 for the two that are added. A second call in the
    // same test wipes what the first effect left, which ModifiedHits relies on.
    battle->damage_mod = 1;
    battle->damage_flat = 0;
    user().temp_power = 0;
    rt::TaskRef ref = rt::start(battle, fn(user()));
    ASSERT_TRUE(ref.done());
  }
};

TEST_F(DamageEffectsTest, ModifiersMoveTheHooksUnderTheirConditions) {
  // The gyro ball rows pin the rounding: speed counts in whole hundreds cut towards zero, at -120
  // each. So 199 gives -120, 250 gives -240, and -150 gives +120, where rounding down would give
  // +240. Super fang takes half the current HP and rounds the half up: 41 / 2 = 20.5 becomes 21.
  // Rage fist scales 100 with the user's share of HP.
  const std::vector<ModifierCase> cases = {
      {"night shade, rarity 0", effects::night_shade,
       [](UnitScene&, UnitScene& t, UnitScene&) { t.rarity = 0; }, 0.6, 0, 0},
      {"night shade, rarity 1", effects::night_shade,
       [](UnitScene&, UnitScene& t, UnitScene&) { t.rarity = 1; }, 1, 0, 0},
      {"night shade, rarity 5 (first target only)", effects::night_shade,
       [](UnitScene&, UnitScene& t, UnitScene& u) {
         // Each rarity step is worth 0.4 around rarity 1: 1 + 0.4 x (5 - 1) = 2.6, and 1 - 0.4 =
         // 0.6 at rarity 0.
         t.rarity = 5;
         u.rarity = 0;
       },
       2.6, 0, 0},
      {"gyro ball, speed 99", effects::gyro_ball,
       [](UnitScene& s, UnitScene&, UnitScene&) { s.speed = 99; }, 1, 0, 0},
      {"gyro ball, speed 100", effects::gyro_ball,
       [](UnitScene& s, UnitScene&, UnitScene&) { s.speed = 100; }, 1, -120, 0},
      {"gyro ball, speed 199", effects::gyro_ball,
       [](UnitScene& s, UnitScene&, UnitScene&) { s.speed = 199; }, 1, -120, 0},
      {"gyro ball, speed 250", effects::gyro_ball,
       [](UnitScene& s, UnitScene&, UnitScene&) { s.speed = 250; }, 1, -240, 0},
      {"gyro ball, speed -150", effects::gyro_ball,
       [](UnitScene& s, UnitScene&, UnitScene&) { s.speed = -150; }, 1, 120, 0},
      {"super fang, 41 HP", effects::bonus_dmg_cur_hp_50,
       [](UnitScene&, UnitScene& t, UnitScene&) { t.cur_hp = 41; }, 1, 21, 0},
      {"rage fist, full HP", effects::bonus_damage_user_low_hp,
       [](UnitScene& s, UnitScene&, UnitScene&) { s.cur_hp = s.max_hp(); }, 1, 100, 0},
      {"rage fist, half HP", effects::bonus_damage_user_low_hp,
       [](UnitScene& s, UnitScene&, UnitScene&) { s.cur_hp = s.max_hp() / 2; }, 1, 50, 0},
      {"hex, second target burned", effects::hex,
       [](UnitScene&, UnitScene&, UnitScene& u) { u.burn_amount = 10; }, 2, 0, 0},
      {"hex, nobody burned", effects::hex, [](UnitScene&, UnitScene&, UnitScene&) {}, 1, 0, 0},
      {"electro ball, 31 slower", effects::double_dmg_less_30_speed,
       [](UnitScene& s, UnitScene& t, UnitScene& u) {
         // A gap of 50 - 19 = 31 is still too small; the next row's 50 - 18 = 32 is enough.
         s.speed = 50;
         t.speed = u.speed = 19;
       },
       1, 0, 0},
      {"electro ball, second target 32 slower", effects::double_dmg_less_30_speed,
       [](UnitScene& s, UnitScene& t, UnitScene& u) {
         s.speed = 50;
         t.speed = 60;
         u.speed = 18;
       },
       1, 0, 1},
      {"foul play, at half HP", effects::double_dmg_less_50pc_hp,
       [](UnitScene&, UnitScene&, UnitScene& u) { u.cur_hp = u.max_hp() / 2; }, 1, 0, 1},
      {"foul play, just above half", effects::double_dmg_less_50pc_hp,
       [](UnitScene&, UnitScene& t, UnitScene& u) { t.cur_hp = u.cur_hp = u.max_hp() / 2 + 1; }, 1,
       0, 0},
      {"freeze-dry, blue first target", effects::double_damage_to_blue,
       [](UnitScene&, UnitScene& t, UnitScene&) { t.color = Colour::blue; }, 1, 0, 1},
      {"freeze-dry, only the second blue", effects::double_damage_to_blue,
       [](UnitScene&, UnitScene&, UnitScene& u) { u.color = Colour::blue; }, 1, 0, 0},
  };
  for (const ModifierCase& c : cases) {
    SCOPED_TRACE(c.label);
    field();
    c.setup(user(), *at(2, 1), *at(2, 2));
    run_modifier(c.fn);
    EXPECT_NEAR(battle->damage_mod, c.mod, 1e-9);
    EXPECT_NEAR(battle->damage_flat, c.flat, 1e-9);
    // A share of 1 means that temp_power has grown by the user's whole power. The comparison works
    // because power() leaves temp_power out.
    EXPECT_NEAR(user().temp_power, c.temp_power * user().power(), 1e-9);
    battle->queue_free();
    tree.step();
  }
}

TEST_F(DamageEffectsTest, EachRunInOneTurnAddsAgain) {
  field();
  at(2, 1)->burn_amount = 5;
  run_modifier(effects::hex);
  // Started directly, because run_modifier would reset the hooks. A run adds 1 to damage_mod
  // instead of doubling it: 1, 2, 3 and not 1, 2, 4.
  rt::start(battle, effects::hex(user()));
  EXPECT_NEAR(battle->damage_mod, 3, 1e-9);
  // Both targets are still red, so this run adds nothing. The two after the colour change add the
  // user's power once each, hence 2 x power below.
  rt::start(battle, effects::double_damage_to_blue(user()));
  at(2, 1)->color = Colour::blue;
  rt::start(battle, effects::double_damage_to_blue(user()));
  rt::start(battle, effects::double_damage_to_blue(user()));
  EXPECT_NEAR(user().temp_power, 2 * user().power(), 1e-9);
}

// The modifiers through the battle's own damage formula.
TEST_F(DamageEffectsTest, ModifiedHits) {
  field();
  UnitScene& target = *at(2, 1);
  target.color = Colour::red;
  user().color = Colour::red;
  user().set_power(300);
  const MoveCatalogue& moves = game.moves;

  const double plain =
      battle->calculate_damage(moves.active.at("electro_ball"), user(), target).amount;
  // A gap of 40 is past the limit, so temp_power equals power and the power behind the hit
  // doubles. The damage grows only with its square root, about 1.414 times.
  target.speed = user().speed - 40;
  run_modifier(effects::double_dmg_less_30_speed);
  const double doubled =
      battle->calculate_damage(moves.active.at("electro_ball"), user(), target).amount;
  EXPECT_NEAR(doubled / plain, std::sqrt(2.0), 0.01);

  target.rarity = 0;
  // The reset inside run_modifier also takes the electro ball bonus off. Putting damage_mod back
  // to 1 afterwards leaves the rarity factor as the one difference between the two hits.
  run_modifier(effects::night_shade);
  const double shaded =
      battle->calculate_damage(moves.active.at("night_shade"), user(), target).amount;
  battle->damage_mod = 1;
  const double unshaded =
      battle->calculate_damage(moves.active.at("night_shade"), user(), target).amount;
  EXPECT_NEAR(shaded / unshaded, 0.6, 0.01);

  target.cur_hp = 80;
  target.defense = 2;
  run_modifier(effects::bonus_dmg_cur_hp_50);
  // Half of 80 HP is a flat 40, which defence 2 divides to 20. The exact figure shows that the
  // user's power of 300 adds nothing to this move.
  EXPECT_EQ(battle->calculate_damage(moves.active.at("super_fang"), user(), target).amount, 20);
}

// One fast striker against two units of 1 HP: with an extra turn after each knockout it clears
// the side before either can act.
TEST_F(DamageEffectsTest, KnockoutsGiveDragonRushAnotherAction) {
  struct Case {
    const char* move;
    bool enemy_acts;
  };
  for (const Case& c : {Case{"dragon_rush", false}, Case{"tackle", true}}) {
    SCOPED_TRACE(c.move);
    events.clear();
    TeamSpec player, enemy;
    player[1] = custom(300, 80, 90, 9, Colour::red, c.move);
    enemy[0] = custom(1, 40, 10, 3, Colour::red);
    enemy[1] = custom(1, 40, 10, 3, Colour::red);
    start(player, enemy);
    ASSERT_TRUE(run_to_end(120));
    const std::vector<std::string> damage = trace("damage");
    const bool hurt = std::find_if(damage.begin(), damage.end(), [](const std::string& d) {
                        return d.rfind("damage P2", 0) == 0;
                      }) != damage.end();
    EXPECT_EQ(hurt, c.enemy_acts);
    const std::vector<std::string> names = trace("name");
    // One extra turn per knockout, so two, the one that ends the battle included.
    EXPECT_EQ(std::count(names.begin(), names.end(), "name P2 Extra Turn"), c.enemy_acts ? 0 : 2);
    battle->queue_free();
    tree.step();
  }
}

// Fells whoever is attacking the unit it is filed for, before the hit.
rt::Task<> strike_back(UnitScene& unit) {
  BattleScene* battle = battle_of(unit);
  // unit serves only to reach the battle; the one struck is whoever is acting. Without a battle or
  // an acting unit the reference is empty and the guard does nothing.
  UnitRef attacker(battle ? get_acting_unit(*battle) : nullptr);
  if (!attacker) co_return;
  const DamageTriple fatal{100000, Colour::none, 1};
  co_await battle->suffer_damage(attacker, fatal);
}

// What a staged move does with its target's phases. hits_after_user_fell is read only where
// before_phases is true, since without that phase the guard never runs.
struct StagedCase {
  const char* move;
  bool before_phases;  // the target's before_attacked fires
  bool hits_after_user_fell;
};

TEST_F(DamageEffectsTest, StagedAttacksRunTheirOwnPhases) {
  const StagedCase cases[] = {
      {"seismic_toss", true, false}, {"sky_drop", true, true}, {"bounce", false, true}};
  for (const StagedCase& c : cases) {
    SCOPED_TRACE(c.move);
    events.clear();
    TeamSpec player, enemy;
    // AP for one use: no second action muddles the trace.
    player[1] = custom(300, 80, 90, game.moves.active.at(c.move).cost, Colour::red, c.move);
    enemy[1] = custom(300, 40, 10, 0, Colour::red);
    start(player, enemy);
    UnitScene& target = *at(2, 2);
    probe(Phase::before_attacked, target);
    probe(Phase::after_attacked, target);
    ASSERT_TRUE(run_to_end(120));
    const std::vector<std::string> phases = trace("phase");
    const bool before = std::count(phases.begin(), phases.end(), "phase E2 before_attacked") > 0;
    EXPECT_EQ(before, c.before_phases);
    EXPECT_EQ(std::count(phases.begin(), phases.end(), "phase E2 after_attacked"), 1);
    EXPECT_EQ(trace("damage").size(), 1u);
    EXPECT_EQ(trace("name").front(), std::string("name P2 ") + game.moves.active.at(c.move).name);
    battle->queue_free();
    tree.step();

    // Again with a guard that fells the attacker when it is attacked.
    events.clear();
    start(player, enemy);
    // start() has built a new battle, so the guard has to be filed there, on the new unit.
    battle->effects_in_play.add(Phase::before_attacked, at(2, 2), strike_back);
    ASSERT_TRUE(run_to_end(120));
    const std::vector<std::string> damage = trace("damage");
    const bool target_hit = std::count_if(damage.begin(), damage.end(), [](const std::string& d) {
                              return d.rfind("damage E2", 0) == 0;
                            }) > 0;
    // Seismic toss is called off when its user falls first, sky drop still lands, and bounce never
    // fires before_attacked, so its guard stays idle and the hit must come.
    EXPECT_EQ(target_hit, c.before_phases ? c.hits_after_user_fell : true);
    battle->queue_free();
    tree.step();
  }
}

}  // namespace
}  // namespace game::test
