// The damage-boosting abilities: each boost reaching the hit of a whole battle, the assists'
// turn order and colour rule, Overclock's fall, Parental Bond's single firing, Drive Switch's
// colours and reset, and every condition that ends a firing silently.
#include "game/moves/abilities/boosting_abilities.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "game/moves/effect_fixture.h"
#include "game/moves/toolkit.h"
#include "runtime/render/sprite.h"

namespace game::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Adds units that carry a chosen ability, and readers that pick banners, PP payments and hits out
// of the recorded events. The whole-battle tests use both; the still-field tests mostly call an
// ability directly.
class BoostingTest : public EffectTest {
 protected:
  // A custom record that carries `ability`, with `pp` PP.
  Unit able(int health, int speed, int ap, Colour colour, const std::string& ability,
            const std::string& move = "tackle", int pp = 5) {
    // The power is fixed at 60, so units made here differ in health, speed, AP, colour, move, PP
    // and ability alone.
    Unit record = custom(health, 60, speed, ap, colour, move);
    // Both options hold the same ability, so the selected index cannot bring in a different one.
    record->rix.slot2 = {ability, ability};
    record->slot2_selected = 0;
    record->rix.pp = pp;
    return record;
  }
  // The banners of the run but the name of `move`.
  std::vector<std::string> banners_beside(const std::string& move) const {
    // Keeps the order in which the banners appeared, each as unit and text, such as "P1 Helping
    // Hand". The filter goes by the shown name, so an ability named like the move would be dropped
    // as well.
    std::vector<std::string> out;
    for (const BattleEvent& e : events)
      if (e.kind == "name" && e.text != game.moves.active.at(move).name)
        out.push_back(e.unit + " " + e.text);
    return out;
  }
  // The PP the unit paid in the run.
  int pp_paid(const std::string& unit) const {
    int paid = 0;
    for (const BattleEvent& e : events)
      if (e.kind == "pp" && e.unit == unit) paid += static_cast<int>(e.amount);
    return paid;
  }
  // One entry per hit, in order. Comparing the whole list therefore checks the number of hits too,
  // and an empty list means the unit was never struck.
  std::vector<int> damage_to(const std::string& unit) const {
    std::vector<int> out;
    for (const BattleEvent& e : events)
      if (e.kind == "damage" && e.unit == unit) out.push_back(static_cast<int>(e.amount));
    return out;
  }
};

// ---------------------------------------------------------------- boosts in a whole battle
// Puts in place the boost the case's ability gives, for the expected figure.
using Boosted = void (*)(BattleScene& battle, UnitScene& attacker);

// One whole battle: who carries what, the boost the hit should have had, and the banners expected
// in order. `boosted` is a plain function pointer, so the lambdas in the table may not capture
// anything.
struct HitCase {
  const char* label;
  const char* attacker_ability;
  const char* ally_abilities[2];  // of P1 and P3, P1 first in turn order
  Colour colour;                  // the attacker's
  const char* move;
  Boosted boosted;
  std::vector<std::string> banners;
};

// GoogleTest finds this overload by the type's namespace and prints the label in place of the raw
// bytes of the struct.
void PrintTo(const HitCase& c, std::ostream* os) {
  *os << c.label;
}

// The fixture already derives from GoogleTest's Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class BoostHitTest : public BoostingTest, public ::testing::WithParamInterface<HitCase> {};

// The attacker in P2 strikes once at a sturdy red E2; nobody else has AP.
TEST_P(BoostHitTest, TheBoostReachesTheHit) {
  const HitCase& c = GetParam();
  // The attacker gets exactly the AP its move costs, which pays for one strike.
  const int cost = game.moves.active.at(c.move).cost;
  TeamSpec player, enemy;
  // The speeds set the order: the attacker at 90, then P1 at 30, P3 at 20 and E2 at 10. P1's
  // assist is thus considered before P3's, which the Helping Hand and Dark Sutra cases depend on.
  player[0] = able(100, 30, 0, Colour::white, c.ally_abilities[0]);
  player[1] = able(300, 90, cost, c.colour, c.attacker_ability, c.move);
  player[2] = able(100, 20, 0, Colour::white, c.ally_abilities[1]);
  enemy[1] = able(400, 10, 0, Colour::red, "none");
  start(player, enemy);
  ASSERT_TRUE(run_to_end(120));

  UnitScene& attacker = *at(1, 2);
  // The expected figure is worked out after the battle with the battle's own formula, once the
  // boost has been set by hand. The test therefore shows that the boost reached the hit; it does
  // not check the formula itself.
  c.boosted(*battle, attacker);
  const DamageTriple expected =
      battle->calculate_damage(game.moves.active.at(c.move), attacker, *at(2, 2));
  EXPECT_THAT(damage_to("E2"), ElementsAre(expected.amount));
  EXPECT_THAT(banners_beside(c.move), ElementsAreArray(c.banners));
}

// Sets the factor instead of multiplying it, so whatever the finished battle left in damage_mod
// does not matter.
void mod_1_3(BattleScene& battle, UnitScene&) {
  battle.damage_mod = 1.3;
}
void mod_1_5(BattleScene& battle, UnitScene&) {
  battle.damage_mod = 1.5;
}

// The first three cases fix the rule of one assist per attack. Two Helping Hands give 1.3 and a
// single banner from P1. Dark Sutra stays silent for a blue attacker, so P3 may still help; for a
// black one it acts first with 1.5 and P3 stays out. The labels become test names, so they must be
// unique and hold nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Boosts, BoostHitTest,
    ::testing::Values(HitCase{"TwoHelpingHandsOnlyTheFirstActs",
                              "none",
                              {"helping_hand", "helping_hand"},
                              Colour::red,
                              "tackle",
                              mod_1_3,
                              {"P1 Helping Hand"}},
                      HitCase{"DarkSutraPassesABlueAttackerToALaterHelpingHand",
                              "none",
                              {"dark_sutra", "helping_hand"},
                              Colour::blue,
                              "tackle",
                              mod_1_3,
                              {"P3 Helping Hand"}},
                      HitCase{"DarkSutraActsForABlackAttacker",
                              "none",
                              {"dark_sutra", "helping_hand"},
                              Colour::black,
                              "tackle",
                              mod_1_5,
                              {"P1 Dark Sutra"}},
                      HitCase{"Download",
                              "download",
                              {"none", "none"},
                              Colour::red,
                              "tackle",
                              [](BattleScene&, UnitScene& a) { a.temp_power = 20; },
                              {"P2 Download"}},
                      HitCase{"Overclock",
                              "overclock",
                              {"none", "none"},
                              Colour::red,
                              "tackle",
                              mod_1_5,
                              {"P2 Overclock", "P2 Attack Up"}},
                      // The power it gained stays with the unit, so the figure needs nothing more.
                      HitCase{"ParentalBond",
                              "parental_bond",
                              {"none", "none"},
                              Colour::red,
                              "tackle",
                              [](BattleScene&, UnitScene&) {},
                              {"P2 Parental Bond"}},
                      HitCase{"DriveSwitchTurnsTheTechnoBlastBlueAgainstRed",
                              "drive_switch",
                              {"none", "none"},
                              Colour::yellow,
                              "techno_blast",
                              [](BattleScene&, UnitScene& a) { a.color = Colour::blue; },
                              {"P2 Drive Switch", "P2 Weakness Detected"}}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return info.param.label; });

// The owner starts yellow, is blue for the strike at red E2, and ends green whatever its first
// colour was. The count of 0 shows that the reset takes itself off the list; left there, it would
// run again after later attacks.
TEST_F(BoostingTest, DriveSwitchTurnsItsOwnerGreenRightAfterTheStrike) {
  TeamSpec player, enemy;
  player[1] = able(300, 90, 3, Colour::yellow, "drive_switch", "techno_blast");
  enemy[1] = able(400, 10, 0, Colour::red, "none");
  start(player, enemy);
  ASSERT_TRUE(run_to_end(120));
  EXPECT_EQ(at(1, 2)->color, Colour::green);
  EXPECT_EQ(battle->effects_in_play.count(Phase::after_attacking, at(1, 2),
                                          abilities::reset_drive_switch),
            0);
}

TEST_F(BoostingTest, OverclockOnAUnitAtAQuarterOfItsHealthFellsItBeforeItsAttack) {
  TeamSpec player, enemy;
  player[1] = able(300, 90, 1, Colour::red, "overclock");
  enemy[1] = able(400, 10, 0, Colour::red, "none");
  start(player, enemy);
  UnitScene& owner = *at(1, 2);
  // Exactly a quarter is the edge case: the health Overclock takes is all the owner has. The value
  // is set after start(), on the unit in the scene, and before the battle runs.
  owner.cur_hp = owner.max_hp() * 0.25;
  ASSERT_TRUE(run_to_end(120));
  EXPECT_THAT(damage_to("E2"), IsEmpty());
  // The price is paid although the owner falls and its attack never lands.
  EXPECT_EQ(pp_paid("P2"), 3);
  EXPECT_THAT(trace("death"), ElementsAre("death P2"));
}

// With 9 PP the owner could pay the price of 3 three times, and 2 AP give it two tackles. A total
// payment of 3 proves a single firing, and two equal hits prove that the added 20 power was there
// for the first and still there for the second.
TEST_F(BoostingTest, ParentalBondActsOnceAndItsPowerStaysForTheBattle) {
  TeamSpec player, enemy;
  player[1] = able(300, 90, 2, Colour::red, "parental_bond", "tackle", 9);
  enemy[1] = able(400, 10, 0, Colour::red, "none");
  start(player, enemy);
  // Read before the battle runs, since the gain is permanent and could not be told from the final
  // figure alone.
  const double power = at(1, 2)->power();
  ASSERT_TRUE(run_to_end(300));
  UnitScene& owner = *at(1, 2);
  EXPECT_EQ(owner.power(), power + 20);
  // Frame 158 is also what keeps the ability from firing again, as the second-form case among the
  // silent endings shows.
  EXPECT_EQ(owner.sprite_2d()->frame, 158);
  EXPECT_EQ(owner.find("SecondForm"), nullptr);
  EXPECT_EQ(pp_paid("P2"), 3);
  const int expected =
      battle->calculate_damage(game.moves.active.at("tackle"), owner, *at(2, 2)).amount;
  EXPECT_THAT(damage_to("E2"), ElementsAre(expected, expected));
}

// ---------------------------------------------------------------- one firing on a still field
TEST_F(BoostingTest, AnAssistStepsUpBehindTheAttackerOnItsOwnSide) {
  // Both sides are tried because the step is mirrored: the player's units face left and the
  // enemy's face right.
  field({1, 2}, {1, 2});
  for (int team : {1, 2}) {
    SCOPED_TRACE(team);
    UnitScene& owner = *at(team, 1);
    UnitScene& attacker = *at(team, 2);
    attacker.position += rt::Vec2{team == 1 ? -300.0 : 300.0, 0};  // where its approach took it
    battle->current_act_unit = &attacker;
    // The first pass leaves the flag, the factor and the list changed. Without this reset the
    // second side's Helping Hand would end silently, as one assist would already count as given.
    battle->helping_hand = false;
    battle->damage_mod = 1;
    battle->units_out_of_place.clear();
    run_task(abilities::helping_hand(owner));
    // Behind means away from the foe, so the sign follows the side. A player's attacker that moved
    // 300 to the left has its helper standing 100 to its right, level with it.
    const double behind = team == 1 ? 100 : -100;
    EXPECT_NEAR(owner.position.x, attacker.position.x + behind, 1e-6);
    EXPECT_NEAR(owner.position.y, attacker.position.y, 1e-6);
    EXPECT_THAT(battle->units_out_of_place, ElementsAre(UnitRef(&owner)));
    EXPECT_NEAR(battle->damage_mod, 1.3, 1e-9);
    EXPECT_TRUE(battle->helping_hand);
    EXPECT_EQ(owner.pp, 3);
  }
}

TEST_F(BoostingTest, DownloadRaisesTheOwnersTempPowerAndItsGhostGoesAway) {
  field({1}, {1});
  // Exactly the price, so this also shows that a unit may spend its last PP.
  P(1).pp = 2;
  aim({&E(1)});
  run_task(abilities::download(P(1)));
  EXPECT_EQ(P(1).temp_power, 20);
  EXPECT_EQ(P(1).pp, 0);
  EXPECT_THAT(trace("name"), ElementsAre("name P1 Download"));
  // The ghost may outlast the ability's own task, so it gets a second to disappear before the
  // check.
  run_for(1);
  EXPECT_EQ(P(1).find("DownloadGhost"), nullptr);
}

TEST_F(BoostingTest, DriveSwitchTakesTheColourTheFirstTargetIsWeakTo) {
  // Each pair is a target's colour and the colour that beats it. Red, blue and green form one
  // ring, yellow, black and white another.
  const std::pair<Colour, Colour> weakness[] = {
      {Colour::red, Colour::blue},     {Colour::blue, Colour::green},
      {Colour::green, Colour::red},    {Colour::yellow, Colour::black},
      {Colour::white, Colour::yellow}, {Colour::black, Colour::white}};
  field({1}, {1, 2});
  UnitScene& owner = P(1);
  for (const auto& [target, taken] : weakness) {
    SCOPED_TRACE(std::string(key_of(target)));
    // PP and colour are put back for each pair, since the firing before spent the PP and the reset
    // left the owner green. For a green target the colour taken is red again, so there the spent
    // PP shows that the ability acted.
    owner.pp = 2;
    owner.color = Colour::red;
    E(1).color = target;
    // A second target that stays red would call for blue; the owner following E1 instead shows
    // that the first target decides.
    E(2).color = Colour::red;
    aim(owner, "techno_blast", {&E(1), &E(2)});
    run_task(abilities::drive_switch(owner));
    EXPECT_EQ(owner.color, taken);
    EXPECT_EQ(owner.pp, 0);
    EXPECT_EQ(battle->effects_in_play.count(Phase::after_attacking, &owner,
                                            abilities::reset_drive_switch),
              1);
    // Run by hand, as no attack takes place here. It also empties the list, so the count of 1
    // holds again for the next pair.
    run_task(abilities::reset_drive_switch(owner));
    EXPECT_EQ(owner.color, Colour::green);
    EXPECT_EQ(battle->effects_in_play.count(Phase::after_attacking, &owner,
                                            abilities::reset_drive_switch),
              0);
  }
}

// ---------------------------------------------------------------- silent endings
// P1 owns the ability, P2 is the acting unit, E1 the target, P1's move Techno Blast.
using Setup = void (*)(BattleScene& battle, UnitScene& owner, UnitScene& attacker);

// An ability and the one change that should keep it from acting. The setup runs last, on top of a
// field where somebody acts, a target is chosen and the owner has 5 PP.
struct SilentCase {
  const char* label;
  Effect ability;
  Setup setup;
};

void PrintTo(const SilentCase& c, std::ostream* os) {
  *os << c.label;
}

class SilentTest : public BoostingTest, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(SilentTest, EndsWithoutASignOrAPayment) {
  field({1, 2}, {1});
  battle->current_act_unit = &P(2);
  // Dark Sutra acts for a black attacker, so its cases need this colour to start from; one of them
  // then takes it away.
  P(2).color = Colour::black;
  aim(P(1), "techno_blast", {&E(1)});
  GetParam().setup(*battle, P(1), P(2));
  // These are read after the setup, because some cases change them: one raises the flag, one sets
  // the frame to 158, several lower the PP. The checks ask for no further change, not for the
  // field's first values.
  const bool flag = battle->helping_hand;
  const int pp = P(1).pp;
  const double power = P(1).power();
  const int frame = P(1).sprite_2d()->frame;

  // Zero virtual seconds means the task ended without waiting for anything. The second that
  // follows would bring out an effect started on the side.
  EXPECT_EQ(run_effect(GetParam().ability, P(1)), 0);
  run_for(1);
  EXPECT_EQ(P(1).pp, pp);
  EXPECT_THAT(trace("name"), IsEmpty());
  EXPECT_EQ(battle->damage_mod, 1);
  EXPECT_EQ(battle->helping_hand, flag);
  EXPECT_EQ(P(1).temp_power + P(2).temp_power, 0);
  EXPECT_EQ(P(1).power(), power);
  EXPECT_EQ(P(1).sprite_2d()->frame, frame);
  EXPECT_EQ(P(1).color, Colour::red);
  // Drive Switch files its reset here when it acts, so an empty list shows that it stopped before
  // that step.
  EXPECT_THAT(battle->effects_in_play[Phase::after_attacking], IsEmpty());
  EXPECT_THAT(battle->units_out_of_place, IsEmpty());
}

// The PP cases sit just under the price where the tests above show it: 1 for Helping Hand,
// Download and Drive Switch, which take 2, and 2 for Overclock and Parental Bond, which take 3.
INSTANTIATE_TEST_SUITE_P(
    Endings, SilentTest,
    ::testing::Values(
        SilentCase{"HelpingHandShortOfPP", abilities::helping_hand,
                   [](BattleScene&, UnitScene& o, UnitScene&) { o.pp = 1; }},
        SilentCase{"HelpingHandAfterAnAssist", abilities::helping_hand,
                   [](BattleScene& b, UnitScene&, UnitScene&) { b.helping_hand = true; }},
        SilentCase{"HelpingHandWithNobodyActing", abilities::helping_hand,
                   [](BattleScene& b, UnitScene&, UnitScene&) { b.current_act_unit = {}; }},
        SilentCase{"DarkSutraShortOfPP", abilities::dark_sutra,
                   [](BattleScene&, UnitScene& o, UnitScene&) { o.pp = 2; }},
        SilentCase{"DarkSutraForAnAttackerNotBlack", abilities::dark_sutra,
                   [](BattleScene&, UnitScene&, UnitScene& a) { a.color = Colour::white; }},
        SilentCase{"DownloadShortOfPP", abilities::download,
                   [](BattleScene&, UnitScene& o, UnitScene&) { o.pp = 1; }},
        SilentCase{
            "DownloadWithoutATarget", abilities::download,
            [](BattleScene& b, UnitScene&, UnitScene&) { b.current_target_unit()->clear(); }},
        SilentCase{"OverclockShortOfPP", abilities::overclock,
                   [](BattleScene&, UnitScene& o, UnitScene&) { o.pp = 2; }},
        SilentCase{"ParentalBondShortOfPP", abilities::parental_bond,
                   [](BattleScene&, UnitScene& o, UnitScene&) { o.pp = 2; }},
        SilentCase{"ParentalBondInItsSecondForm", abilities::parental_bond,
                   [](BattleScene&, UnitScene& o, UnitScene&) { o.sprite_2d()->frame = 158; }},
        SilentCase{"DriveSwitchShortOfPP", abilities::drive_switch,
                   [](BattleScene&, UnitScene& o, UnitScene&) { o.pp = 1; }},
        SilentCase{"DriveSwitchForAnotherMove", abilities::drive_switch,
                   [](BattleScene&, UnitScene& o, UnitScene&) { o.selected_attack = "tackle"; }},
        SilentCase{
            "DriveSwitchWithoutATarget", abilities::drive_switch,
            [](BattleScene& b, UnitScene&, UnitScene&) { b.current_target_unit()->clear(); }}),
    [](const ::testing::TestParamInfo<SilentCase>& info) { return info.param.label; });

}  // namespace
}  // namespace game::test
