/*
 * Tests a single unit on the battlefield: the bounds on its fields, the damage popup, its
 * animations and what happens when it is freed. Most tests start a motion or a popup task, let
 * scripted time run and then read the label, the sprite or signal_attack, the flag that attack
 * motions raise at their hit frame. The animation lists here are checked against the unit's real
 * players, so a renamed or dropped animation fails by name.
 */
#include "game/battle/unit_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/anim/animation_player.h"
#include "runtime/render/label.h"
#include "runtime/render/sprite.h"
#include "support/battle_fixture.h"

namespace game::test {
namespace {

class UnitSceneTest : public BattleTest {
 protected:
  // One unit a side with equal stats; the tests act on the unit that at(1, 1) returns.
  void SetUp() override {
    TeamSpec player, enemy;
    player[0] = custom(60, 50, 40, 5);
    enemy[0] = custom(60, 50, 40, 5);
    field(player, enemy);
    unit = at(1, 1);
  }
  UnitScene* unit = nullptr;
};

TEST(UnitSceneFields, WritesKeepTheirBounds) {
  UnitScene unit;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // NaN compares false with every number, so a plain "less than 1" check would let it through;
  // here it must end at 1 like the other bad values.
  for (double bad : {0.0, -5.0, nan, 0.99}) {
    unit.set_max_hp(bad);
    EXPECT_EQ(unit.max_hp(), 1.0) << bad;
  }
  unit.set_max_hp(250.5);
  EXPECT_EQ(unit.max_hp(), 250.5);
  unit.set_power(0);
  EXPECT_EQ(unit.power(), 1);
  unit.set_power(12.5);
  EXPECT_EQ(unit.power(), 12.5);
  // The fraction is cut off, not rounded: 2.7 gives slot 2.
  unit.set_team_slot(2.7);
  EXPECT_EQ(unit.team_slot(), 2);
  unit.set_team_slot(4);
  EXPECT_TRUE(unit.in_back_row());
}

// The second hit comes at 0.3 s and the label shows 30 + 12 = 42 at once. The sum still stands at
// 0.8 s and is gone by 1.3 s.
TEST_F(UnitSceneTest, HitsShownTogetherAddUp) {
  rt::start(unit, unit->popup_damage(30, Colour::red, 1));
  run_for(0.3);
  rt::start(unit, unit->popup_damage(12, Colour::red, 1));
  EXPECT_EQ(unit->dmg_label()->text, "42");
  EXPECT_EQ(unit->dmg_label()->position, (rt::Vec2{-52, -120}));
  run_for(0.5);
  EXPECT_EQ(unit->dmg_label()->text, "42");
  run_for(0.5);
  EXPECT_EQ(unit->dmg_label()->text, "");
}

TEST_F(UnitSceneTest, AWordReplacesANumberAndANumberAWord) {
  rt::start(unit, unit->popup_damage(30, Colour::none, 1));
  rt::start(unit, unit->popup_damage("dodge", Colour::none, 1));
  EXPECT_EQ(unit->dmg_label()->text, "dodge");
  // The word also ends the earlier sum: the label reads 7, not 37.
  rt::start(unit, unit->popup_damage(7, Colour::none, 1));
  EXPECT_EQ(unit->dmg_label()->text, "7");
  rt::start(unit, unit->popup_damage(5, Colour::green, -1));
  EXPECT_EQ(unit->dmg_label()->modulate, rt::Color::hex("#18c320"));
}

// The motions the move records name are animations the unit's player has.
TEST_F(UnitSceneTest, EveryMoveMotionIsAnAnimationOfTheUnit) {
  for (const auto& [key, move] : game.moves.active)
    for (Motion motion : {move.motion, move.dmg_motion}) {
      // A record without a motion has no animation to look up.
      if (motion == Motion::none) continue;
      EXPECT_TRUE(unit->player()->has_animation(std::string(key_of(motion))))
          << key << " " << key_of(motion);
    }
}

// Every motion a move or an effect waits on sets the hit flag on its way.
TEST_F(UnitSceneTest, EveryAttackMotionHasAHitFrame) {
  const std::vector<std::string> motions = {
      "mt_blast",   "mt_extreme_speed", "mt_lick",   "mt_lunge",       "mt_punch",
      "mt_shake",   "mt_shudder",       "mt_slash",  "mt_sneeze",      "mt_stomp",
      "mt_sway",    "mt_upheave",       "ot_harden", "ot_rest",        "ot_skill",
      "ot_attract", "ot_charge",        "ot_sing",   "mt_shadow_force"};
  for (const std::string& name : motions) {
    // Cleared before each motion, so that a flag left by the one before cannot pass for this
    // one's.
    unit->signal_attack = false;
    ASSERT_TRUE(unit->play(name)) << name;
    // A motion that is already over when play returns gets no time, so its flag must be up by
    // then.
    run_for(unit->player()->is_playing() ? 1.0 : 0);
    EXPECT_TRUE(unit->signal_attack) << name;
  }
  // These two are checked for their hit frame in reverse playback.
  for (const std::string name : {"ot_fly_charge", "ot_dig"}) {
    unit->signal_attack = false;
    unit->play_backwards(name);
    run_for(1.0);
    EXPECT_TRUE(unit->signal_attack) << name << " backwards";
  }
}

TEST_F(UnitSceneTest, ReactionsAndFlashesExistAndSetNoHitFlag) {
  const std::vector<std::string> reactions = {
      "ht_knocked",   "ht_flinched",   "ht_stomped",     "ht_frozen",    "ot_spooked",
      "dg_duck",      "dg_illusion",   "dg_protect",     "ot_spawn",     "ot_death",
      "ot_teleport",  "ot_angry",      "ot_exhausted",   "ot_overclock", "ot_stunned",
      "ot_transform", "kalvoth_hover", "kalvoth_defeat", "RESET"};
  for (const std::string& name : reactions) {
    unit->signal_attack = false;
    ASSERT_TRUE(unit->play(name)) << name;
    // Longer than the second given to attack motions, so that a late flag would be seen too.
    run_for(1.5);
    EXPECT_FALSE(unit->signal_attack) << name;
  }
  for (const char* flash : {"hurt", "burn", "heal", "level_up", "mod_atk", "mod_def", "mod_speed"})
    EXPECT_TRUE(unit->blink()->has_animation(flash)) << flash;
}

TEST_F(UnitSceneTest, RestPutsTheCreatureBack) {
  unit->play("ot_death");
  // Lets the death motion change the creature first; otherwise the checks below could pass without
  // RESET doing anything.
  run_for(1);
  unit->play("RESET");
  // One step has to be enough for the rest pose to take hold. At rest the sprite's scale is 4, not
  // 1.
  tree.step();
  rt::Sprite* sprite = unit->sprite_2d();
  EXPECT_EQ(sprite->position, rt::Vec2{});
  EXPECT_EQ(sprite->scale, (rt::Vec2{4, 4}));
  EXPECT_EQ(sprite->rotation, 0);
  EXPECT_EQ(sprite->self_modulate, rt::Color());
  EXPECT_EQ(unit->unit_ui()->modulate, rt::Color());
}

TEST_F(UnitSceneTest, WaitingOnAHitFrameThatNeverComesEnds) {
  testing::internal::CaptureStderr();
  // Starts as true, so the false expected at the end proves that the task ran on and wrote its
  // result.
  bool hit = true;
  // The unit and the result pointer go in as parameters, which are copied into the coroutine's
  // frame; captures would die with the temporary lambda while the task still waits.
  rt::TaskRef ref = rt::start(battle, [](UnitRef u, bool* out) -> rt::Task<> {
    const bool arrived = co_await u->play_to_hit_frame("no_such_motion");
    *out = arrived;
  }(unit, &hit));
  // Brackets the time limit: still waiting at 4.9 s, given up by 5.1 s with the motion's name
  // written to stderr.
  run_for(4.9);
  EXPECT_FALSE(ref.done());
  run_for(0.2);
  EXPECT_TRUE(ref.done());
  EXPECT_FALSE(hit);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no_such_motion"), std::string::npos);
}

TEST_F(UnitSceneTest, AFreedUnitTakesItsPopupAlong) {
  rt::start(unit, unit->popup_damage(30, Colour::red, ColourChart::weak));
  unit->play("ot_charge");
  // Freed while both a popup and a motion are under way. The run that follows outlasts the popup's
  // usual time, so a task that still reached for the unit would have its chance to report an
  // error.
  unit->queue_free();
  run_for(2);
  EXPECT_TRUE(tree.scheduler().errors().empty());
}

}  // namespace
}  // namespace game::test
