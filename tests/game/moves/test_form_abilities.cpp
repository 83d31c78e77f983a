/*
 * Runs the abilities that change a unit's shape, and the clone boss's death scene, and reads the
 * outcome from the sprite's frame and tint, the stats, the PP and the recorded name events. The
 * shape tests name an acting unit, run the effect, then change the actor and let time pass,
 * because a forme lasts as long as the turn it was taken in. One test plays a real battle to show
 * that mutation sets up those formes by itself. The boss test also drives input, since the speech
 * must be clicked through before the death can finish.
 */
#include "game/moves/abilities/form_abilities.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle/battle_speech.h"
#include "game/moves/effect_fixture.h"
#include "runtime/anim/animation_player.h"
#include "runtime/input/input.h"
#include "runtime/render/label.h"
#include "runtime/render/sprite.h"

namespace game::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kZenFrame = 762;
constexpr int kNormalShape = 543;

class FormAbilityTest : public EffectTest {
 protected:
  // The frame number is what tells one shape from another on the sprite, so the tests compare it
  // instead of the picture.
  static int frame(UnitScene& unit) { return unit.sprite_2d()->frame; }
};

// ---------------------------------------------------------------- zen mode

struct ZenCase {
  const char* label;
  double hp;        // of 100
  // The rows fit a gain of 50 held to the new maximum of 135: 40 gives 90, while 100 and 120 would
  // give 150 and 170 and stop at 135.
  double hp_after;  // of 135
};

class ZenModeTest : public FormAbilityTest, public ::testing::WithParamInterface<ZenCase> {};

// The form is taken at full, low and excess health alike. Speed falls by 25, from 20 to -5, which
// puts the unit behind the enemy's 10, so the turn order has to be sorted again and the unit must
// come last.
TEST_P(ZenModeTest, TakesTheZenFormOnceWhateverItsHealth) {
  field({1, 2}, {1});
  P(1).cur_hp = GetParam().hp;
  P(1).speed = 20;
  E(1).speed = 10;  // slower than P1 now, faster once P1 is zen
  run_effect(abilities::zen_mode, P(1));

  EXPECT_EQ(frame(P(1)), kZenFrame);
  EXPECT_EQ(P(1).max_hp(), 135);
  EXPECT_EQ(P(1).cur_hp, GetParam().hp_after);
  EXPECT_DOUBLE_EQ(P(1).power(), 15);
  EXPECT_EQ(P(1).speed, -5);
  EXPECT_EQ(P(1).pp, 3);
  EXPECT_THAT(trace("name"), ElementsAre("name P1 Zen Mode"));
  EXPECT_TRUE(turn_order_sorted());
  EXPECT_EQ(battle->units_in_play.back(), UnitRef(&P(1)));
  // The effect may not leave its temporary node behind on the unit.
  EXPECT_EQ(P(1).find("Ghost"), nullptr);

  // Later hits leave the zen form as it is.
  run_effect(abilities::zen_mode, P(1));
  // The second run finds 3 PP, enough for the price of 2, so it is the form already taken that
  // stops it. Otherwise speed would fall again and the PP would drop to 1.
  EXPECT_EQ(P(1).max_hp(), 135);
  EXPECT_EQ(P(1).speed, -5);
  EXPECT_EQ(P(1).pp, 3);
}

INSTANTIATE_TEST_SUITE_P(Health, ZenModeTest,
                         ::testing::Values(ZenCase{"Full", 100, 135}, ZenCase{"Wounded", 40, 90},
                                           ZenCase{"AboveMaximum", 120, 135}),
                         [](const ::testing::TestParamInfo<ZenCase>& info) {
                           return info.param.label;
                         });

// One PP below the price: the frame, the maximum health and the event list must stay as they were.
TEST_F(FormAbilityTest, ZenModeNeedsTwoPp) {
  field({1}, {1});
  P(1).pp = 1;
  const int own = frame(P(1));
  run_effect(abilities::zen_mode, P(1));
  EXPECT_EQ(frame(P(1)), own);
  EXPECT_EQ(P(1).max_hp(), 100);
  EXPECT_THAT(trace("name"), IsEmpty());
}

// ---------------------------------------------------------------- the shape-shifter

TEST_F(FormAbilityTest, MutationFilesBothShapesAndShowsNothing) {
  field({1}, {1});
  run_effect(abilities::mutation, P(1));
  EXPECT_EQ(battle->effects_in_play.count(Phase::before_attacking, &P(1), abilities::attack_forme),
            1);
  EXPECT_EQ(battle->effects_in_play.count(Phase::before_attacked, &P(1), abilities::defense_forme),
            1);
  EXPECT_THAT(trace("name"), IsEmpty());
}

struct FormeCase {
  const char* label;
  Effect forme;
  // Decides who is named as the actor while the effect runs, and so whose turn the forme has to
  // outlast.
  bool own_turn;     // the trevane acts, else its attacker does
  bool out_of_turn;  // the actor strikes out of turn
  int frame;
  std::string name;
  double power_bonus, defense_bonus;
};

class FormeTest : public FormAbilityTest, public ::testing::WithParamInterface<FormeCase> {
 protected:
  // Names the actor as the battle does for a turn, or for a strike out of turn.
  void set_actor(UnitScene* actor) {
    if (GetParam().out_of_turn)
      battle->current_delayed_actor = actor;
    else
      battle->current_act_unit = actor;
  }
};

// Half a second with the same actor must leave the shape alone, which rules out a plain timer. The
// shape may go only once the actor changes.
TEST_P(FormeTest, LastsUntilTheActorsTurnIsOver) {
  const FormeCase& c = GetParam();
  field({1}, {1, 2});
  P(1).sprite_2d()->frame = kNormalShape;
  set_actor(c.own_turn ? &P(1) : &E(1));
  run_effect(c.forme, P(1));

  EXPECT_EQ(frame(P(1)), c.frame);
  EXPECT_EQ(P(1).temp_power, c.power_bonus);
  EXPECT_EQ(P(1).temp_defense, c.defense_bonus);
  EXPECT_EQ(P(1).pp, 3);
  EXPECT_THAT(trace("name"), ElementsAre("name P1 " + c.name));
  run_for(0.5);
  EXPECT_EQ(frame(P(1)), c.frame);

  // The next actor's turn: the normal shape again.
  set_actor(c.own_turn ? &E(2) : nullptr);
  run_for(0.3);
  EXPECT_EQ(frame(P(1)), kNormalShape);
  // Full opacity shows that the change back has finished and left nothing half faded.
  EXPECT_EQ(P(1).sprite_2d()->modulate.a, 1);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FormeTest,
                         ::testing::Values(FormeCase{"Attack", abilities::attack_forme, true, false,
                                                     541, "Attack Forme", 25, 0},
                                           FormeCase{"Defense", abilities::defense_forme, false,
                                                     false, 542, "Defense Forme", 0, 1},
                                           FormeCase{"DefenseOutOfTurn", abilities::defense_forme,
                                                     false, true, 542, "Defense Forme", 0, 1}),
                         [](const ::testing::TestParamInfo<FormeCase>& info) {
                           return info.param.label;
                         });

// The first change takes 2 of the 3 PP. The 1 that is left is too little for either forme, so the
// two later calls must change nothing and add no name event.
TEST_F(FormAbilityTest, ATrevaneWithThreePpChangesOnce) {
  field({1}, {1});
  P(1).sprite_2d()->frame = kNormalShape;
  P(1).pp = 3;
  battle->current_act_unit = &E(1);
  run_effect(abilities::defense_forme, P(1));
  // Ends the first turn and gives the sprite time to return to normal, so the frame checked at the
  // end cannot be left over from the first change.
  battle->current_act_unit = nullptr;
  run_for(0.3);
  battle->current_act_unit = &E(1);
  run_effect(abilities::defense_forme, P(1));
  run_effect(abilities::attack_forme, P(1));
  EXPECT_EQ(P(1).pp, 1);
  EXPECT_EQ(frame(P(1)), kNormalShape);
  EXPECT_THAT(trace("name"), ElementsAre("name P1 Defense Forme"));
}

// A shape-shifter in a fought battle takes its attack shape for its own attack and pays for it.
TEST_F(FormAbilityTest, MutationInBattleShapesTheAttackAndRevertsAfterTheTurn) {
  Unit trevane = custom(20, 50, 90, 5, Colour::black);
  trevane->rix.slot2 = {"mutation", "mutation"};
  trevane->slot2_selected = 0;
  TeamSpec player, enemy;
  player[1] = trevane;
  enemy[1] = custom(60, 10, 10, 5);
  start(player, enemy);
  const UnitRef unit(at(1, 2)), foe(at(2, 2));
  const int pp = unit->pp;
  // Once the foe is the actor, the trevane's own turn is over. The PP is read at this moment, so
  // the 2 missing are the price of the attack shape and not of a defence shape taken later.
  ASSERT_TRUE(run_until([this, &foe] { return battle->current_act_unit == foe; }, 30));
  EXPECT_THAT(trace("name"), Contains("name P2 Attack Forme"));
  EXPECT_EQ(unit->pp, pp - 2);
  run_for(0.2);
  EXPECT_EQ(frame(*unit), kNormalShape);
}

// ---------------------------------------------------------------- the clone boss

class CloneBossTest : public FormAbilityTest {
 protected:
  // Presses reach the speech box only through an input that is installed on the tree.
  CloneBossTest() { input.install(tree); }
  std::string speech() const { return battle->find_as<rt::Label>("SpeechBox/Dialogue")->text; }
  rt::Input input;
};

// The defeat animation must be playing as soon as the effect has started, with no frame stepped in
// between.
TEST_F(CloneBossTest, DefeatAnimationThenARedFlickerAndTwoLines) {
  field({1}, {2});
  UnitScene& boss = E(2);
  rt::TaskRef death = rt::start(battle, abilities::kalvoth_death(boss));
  EXPECT_EQ(boss.player()->current_animation(), "kalvoth_defeat");
  ASSERT_TRUE(run_until([&] { return !speech().empty(); }, 5));
  // Taken while the first line shows: red is at full strength and green is held down, which gives
  // the red tint.
  const rt::Color tint = boss.sprite_2d()->modulate;
  EXPECT_EQ(tint.r, 1);
  EXPECT_LT(tint.g, 0.7);

  std::vector<std::string> pages;
  for (int page = 0; page < 2; ++page) {
    // Waits for each line to begin before reading it, so the same line is not recorded twice.
    ASSERT_TRUE(run_until(
        [&] { return battle->speech().dialogue_state == SpeechBox::DialogueState::talking; }, 5));
    run_for(1);
    pages.push_back(speech());
    input.press(rt::Action::Accept);
    // The press needs a frame to be noticed. It is then released so that the next page gets a
    // fresh press.
    tree.step();
    input.release(rt::Action::Accept);
    run_for(0.1);
  }
  ASSERT_TRUE(run_until([&] { return death.done(); }, 5));
  EXPECT_NE(pages[0], pages[1]);
  // The flicker ends once the death animation starts.
  boss.play("ot_death");
  // Lets the flicker notice the new animation. Two samples 0.2 seconds apart must then be equal,
  // which a tint that is still flickering would fail.
  run_for(0.1);
  const rt::Color last = boss.sprite_2d()->modulate;
  run_for(0.2);
  EXPECT_EQ(boss.sprite_2d()->modulate, last);
}

}  // namespace
}  // namespace game::test
