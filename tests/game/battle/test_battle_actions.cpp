/*
 * Checks how a battle carries out one unit's action: paying for it, falling back to struggle,
 * approaching, waiting for the hit, running the phases around it and showing the name banner. A
 * test picks a move with use and targets with aim, then either runs the action to its end with act
 * or starts it and steps time to look at it midway. Results are mostly read from recorded events,
 * filtered by kind and compared as whole ordered lists, so an extra event fails a test just as a
 * lacking one does.
 */
#include <gtest/gtest.h>

#include "game/moves/basic_effects.h"
#include "game/moves/move_catalogue.h"
#include "runtime/anim/animation_player.h"
#include "runtime/core/timer_node.h"
#include "runtime/render/color_rect.h"
#include "support/battle_fixture.h"

namespace game::test {
namespace {

using effects::deal_damage;

// Leaves its mark among the phase events, so a single trace shows both that the effect ran and
// whether any phase did.
rt::Task<> note_status(UnitScene& unit) {
  BattleTest::record("phase", unit, "status effect");
  co_return;
}

// `tackle` with one change, under a key of its own.
std::pair<std::string, MoveRecord> variant(MoveRecord tackle, std::string key,
                                           void (*change)(MoveRecord&)) {
  change(tackle);
  return {std::move(key), std::move(tackle)};
}

// The game's tackle, and the variants of it the tests act with.
MoveCatalogue action_moves() {
  // Copied out, because the catalogue it comes from is a temporary that is gone after this
  // statement.
  const MoveRecord tackle = MoveCatalogue().active.at("tackle");
  return moves_with({
      variant(tackle, "row_cost3",
              [](MoveRecord& m) {
                m.cost = 3;
                m.target = TargetKind::row;
              }),
      variant(tackle, "status_cost3",
              [](MoveRecord& m) {
                m.cost = 3;
                // With no effect of its own, the damage expected in the tests of this move has to
                // come from struggle.
                m.effect = {};
              }),
      variant(tackle, "self_status_cost3",
              [](MoveRecord& m) {
                m.cost = 3;
                m.effect = {};
                m.target = TargetKind::self;
              }),
      variant(tackle, "noted_status",
              [](MoveRecord& m) {
                m.effect = {note_status};
                m.cost = 2;
              }),
      variant(tackle, "cost4", [](MoveRecord& m) { m.cost = 4; }),
      variant(tackle, "cost0", [](MoveRecord& m) { m.cost = 0; }),
      variant(tackle, "nameless_cost0",
              [](MoveRecord& m) {
                m.cost = 0;
                m.name = "";
              }),
      variant(tackle, "hitless_motion", [](MoveRecord& m) { m.motion = Motion::ht_knocked; }),
  });
}

// Two player units (P1, P2) against two enemies (E1, E2), all red with 173 HP and 5 AP; P2 is
// the acting unit with the game's "tackle", or one of the variants of it its game holds.
class ActionTest : public BattleTest {
 protected:
  ActionTest() : BattleTest(action_moves()) {}
  void SetUp() override {
    TeamSpec player, enemy;
    player[0] = custom(60, 50, 40, 5);
    player[1] = custom(60, 50, 40, 5);
    enemy[0] = custom(60, 50, 30, 5);
    enemy[1] = custom(60, 50, 30, 5);
    field(player, enemy);
    register_units();
    // Sides and slots count from 1 here: at(1, 2) is P2 and at(2, 1) is E1.
    actor = at(1, 2);
    battle->current_act_unit = actor;
    actor->selected_attack = "tackle";
  }

  void use(const std::string& move) { actor->selected_attack = move; }
  void aim(UnitNodes targets) { battle->set_current_target_unit(std::move(targets)); }
  // The action as a turn's own, but leaving the turn open.
  double act(bool free_action = false) {
    // The result is the time the action took in seconds, which the tests of the five-second limit
    // compare.
    return run_task(battle->unit_action(actor, battle->current_target_unit(), free_action, true));
  }

  UnitScene* actor = nullptr;
};

TEST_F(ActionTest, AShortfallTurnsTheActionIntoStruggle) {
  use("row_cost3");
  // One short of the cost of 3, yet enough for struggle, which leaves 1.
  actor->ap = 2;
  // Both enemies are probed, so a phase wrongly run for E2 would show up in the trace.
  for (int slot : {1, 2}) {
    probe(Phase::before_attacked, *at(2, slot));
    probe(Phase::after_attacked, *at(2, slot));
  }
  aim({at(2, 1), at(2, 2)});
  act();
  // The move's name gives way to "Struggle" before the banner comes up.
  EXPECT_EQ(trace("name"), (std::vector<std::string>{"name P2 Struggle"}));
  EXPECT_EQ(trace("ap"), (std::vector<std::string>{"ap P2 1"}));
  // Struggle: power 25, cost 1.
  EXPECT_EQ(trace("damage"), (std::vector<std::string>{"damage E1 23"}));
  // The phases are struggle's own: E2, aimed by the replaced move only, takes no turn.
  EXPECT_EQ(trace("phase"),
            (std::vector<std::string>{"phase E1 before_attacked", "phase E1 after_attacked"}));
  EXPECT_EQ(actor->selected_attack, "tackle");  // the front card's move
}

TEST_F(ActionTest, AnUnaffordableStatusMoveStrugglesWithEveryPhase) {
  use("status_cost3");
  actor->ap = 2;
  probe(Phase::before_attacked, *at(2, 1));
  aim({at(2, 1)});
  act();
  EXPECT_EQ(trace("damage"), (std::vector<std::string>{"damage E1 23"}));
  // The same kind of move runs no phases when it can be paid, so this event shows that the
  // replacement counts as an attack.
  EXPECT_EQ(trace("phase"), (std::vector<std::string>{"phase E1 before_attacked"}));
}

TEST_F(ActionTest, AnUnaffordableSelfMoveStrikesTheFirstEnemy) {
  use("self_status_cost3");
  actor->ap = 2;
  probe(Phase::before_attacked, *actor);
  probe(Phase::before_attacked, *at(2, 1));
  // The aim is at the actor itself, so struggle has to find a target of its own.
  aim({actor});
  act();
  EXPECT_EQ(trace("damage"), (std::vector<std::string>{"damage E1 23"}));
  // The enemy that is hit has its phase; the attacker, aimed at by the replaced move, has none.
  EXPECT_EQ(trace("phase"), (std::vector<std::string>{"phase E1 before_attacked"}));
}

TEST_F(ActionTest, AnAffordableStatusMoveRunsItsEffectsWithoutPhases) {
  use("noted_status");
  // Probes on both the target and the attacker make their absence from the trace below meaningful.
  probe(Phase::before_attacked, *at(2, 1));
  probe(Phase::before_attacking, *actor);
  aim({at(2, 1)});
  act();
  EXPECT_EQ(trace("phase"), (std::vector<std::string>{"phase P2 status effect"}));
  // A cost of 2 is taken as two payments of one point, not one payment of two.
  EXPECT_EQ(trace("ap"), (std::vector<std::string>{"ap P2 1", "ap P2 1"}));
}

TEST_F(ActionTest, PayingApWithNoneLeftTakesNothingButStillStruggles) {
  UnitScene* victim = at(2, 1);
  victim->ap = 0;
  victim->selected_attack = "tackle";
  // Two units are aimed at, so the checks below can tell that struggle narrows the targets to the
  // first.
  aim({at(1, 1), at(1, 2)});
  run_task(battle->spend_point(victim, PointKind::ap, 1));
  EXPECT_EQ(victim->ap, 0);
  EXPECT_EQ(victim->selected_attack, "struggle");
  ASSERT_EQ(battle->current_target_unit()->size(), 1u);
  EXPECT_EQ(battle->current_target_unit()->front().get(), at(1, 1));
}

TEST_F(ActionTest, AFreeActionWaitsInsteadOfPayingAndNeverStruggles) {
  use("cost4");
  actor->ap = 0;
  aim({at(2, 1)});
  act(true);
  EXPECT_EQ(actor->ap, 0);
  EXPECT_TRUE(trace("ap").empty());
  // Struggle would have dealt 23 as in the tests above, so this is the chosen move's own hit,
  // although 4 AP were lacking.
  EXPECT_EQ(trace("damage"), (std::vector<std::string>{"damage E1 52"}));
}

TEST_F(ActionTest, PaymentTakesPointsOneByOne) {
  for (int points = 1; points <= 5; ++points) {
    // Refilling the points and clearing the events lets every round start from the same state.
    actor->ap = 5;
    events.clear();
    run_task(battle->spend_point(actor, PointKind::ap, points));
    // Each point goes on a frame of its own.
    EXPECT_EQ(trace("ap"), std::vector<std::string>(static_cast<std::size_t>(points), "ap P2 1"))
        << points;
    EXPECT_EQ(actor->ap, 5 - points);
    EXPECT_FALSE(actor->ap_box()->is_visible());
  }
  actor->pp = 1;
  run_task(battle->spend_point(actor, PointKind::pp, 3));
  // PP may fall below zero, 1 - 3 = -2, where AP stops at 0. Paying nothing, as in the next check,
  // takes no time.
  EXPECT_EQ(actor->pp, -2);
  EXPECT_EQ(run_task(battle->spend_point(actor, PointKind::pp, 0)), 0);
}

TEST_F(ActionTest, ABlinkedPipIsLeftDark) {
  battle->update_unit_ap(*actor);
  const rt::Ref<rt::Node2D> box(actor->ap_box());
  const std::string lit = game.vesl_types.point_color(PointKind::ap);
  // The pip flashes over several frames before it is left dark.
  EXPECT_GT(run_task(battle->blink_point(box, 5, lit)), 0);
  // Pips are numbered from 1 for blink_point but children from 0, so the fifth pip is child 4.
  auto* pip = actor->ap_box()->child(4)->find_as<rt::ColorRect>("PointColor");
  EXPECT_EQ(pip->color, rt::Color::hex("#202020"));
  // A unit with 5 AP has no ninth pip, and the call ends at once instead of flashing.
  EXPECT_EQ(run_task(battle->blink_point(box, 9, lit)), 0);
}

TEST_F(ActionTest, ACostFreeMoveShowsItsPipsUnlessItHasNoName) {
  use("cost0");
  aim({at(2, 1)});
  // Started rather than run to its end, so that the pips can be seen at 0.5 s and found hidden
  // again by 3.5 s.
  rt::start(battle, battle->unit_action(actor, battle->current_target_unit(), false, true));
  run_for(0.5);
  EXPECT_TRUE(actor->ap_box()->is_visible());
  run_for(3);
  EXPECT_FALSE(actor->ap_box()->is_visible());
  EXPECT_EQ(trace("name"), (std::vector<std::string>{"name P2 Tackle"}));

  // Without this the name recorded by the first action would fail the check for an empty trace.
  events.clear();
  use("nameless_cost0");
  rt::start(battle, battle->unit_action(actor, battle->current_target_unit(), false, true));
  run_for(0.5);
  EXPECT_FALSE(actor->ap_box()->is_visible());
  run_for(3);
  EXPECT_TRUE(trace("name").empty());
  // Lacking a name hides the pips and the banner event, but the hit still lands.
  EXPECT_EQ(trace("damage").size(), 1u);
}

TEST_F(ActionTest, TheApproachStopsShortOfTheTarget) {
  // The expected x is written as a base plus the gap kept in front of it. Against the front enemy
  // a ranged move stops 75 further out than a close one, at 819 instead of 744.
  struct Case {
    std::string kind;
    bool ranged;
    bool back;
    double x;
  };
  const std::vector<Case> cases = {
      {"run", false, false, 620 + 124},     {"run", true, false, 620 + 199},
      {"run", true, true, 420 + 269},       {"run_row", false, true, 380 + 124},
      {"run_team", false, true, 580 + 124}, {"none", false, false, 960},
  };
  UnitScene* back = battle->spawn_unit(custom(60, 50, 30, 5), 1, 3);
  for (const Case& c : cases) {
    aim({c.back ? back : at(2, 1)});
    // Each case starts from home, so none depends on where the one before it ended.
    actor->position = actor->home_coords;
    run_task(battle->unit_approach(actor, parse_approach(c.kind).value(), c.ranged));
    run_for(0.05);
    EXPECT_NEAR(actor->position.x, c.x, 1e-6) << c.kind << c.ranged << c.back;
    // Only "run" changes the height; the row and team approaches end at 470, the same as not
    // moving at all.
    EXPECT_NEAR(actor->position.y, c.kind == "run" ? 340 : 470, 1e-6) << c.kind;
  }
  // An enemy stops on its own side of the target.
  aim({actor});
  run_task(battle->unit_approach(at(2, 1), Approach::run, false));
  run_for(0.05);
  // The gap is subtracted for the other side, which puts the enemy at 836, left of its target at
  // 960.
  EXPECT_NEAR(at(2, 1)->position.x, 960 - 124, 1e-6);
}

TEST_F(ActionTest, NobodyToRunAtMeansNoMovementAndNoHit) {
  aim({});
  const rt::Vec2 home = actor->position;
  rt::start(battle, battle->unit_action(actor, battle->current_target_unit(), false, true));
  // The position is checked on every frame, since a unit that ran out and came back would pass a
  // check made only at the end.
  for (int frame = 0; frame < 240; ++frame) {
    tree.step();
    ASSERT_EQ(actor->position, home);
  }
  EXPECT_TRUE(trace("damage").empty());
  // The cost is paid even though nobody is hit.
  EXPECT_EQ(trace("ap"), (std::vector<std::string>{"ap P2 1"}));
}

TEST_F(ActionTest, AMissingHitFrameGivesUpAfterFiveSeconds) {
  // The actor's player has lost every animation, tackle's motion with them.
  actor->player()->set_library(std::make_shared<const rt::AnimationPlayer::Library>());
  aim({at(2, 1)});
  testing::internal::CaptureStderr();
  const double took = act();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_GE(took, 5.0);
  // The upper bound shows that the rest of the action carries on normally once the wait is given
  // up.
  EXPECT_LT(took, 8.0);
  EXPECT_NE(err.find(std::string(key_of(game.moves.active.at("tackle").motion))),
            std::string::npos);
  // Giving up ends only the wait: the damage is still dealt, and once.
  EXPECT_EQ(trace("damage").size(), 1u);
}

TEST_F(ActionTest, AnAnimationWithoutAHitKeyAlsoGivesUp) {
  use("hitless_motion");
  aim({at(2, 1)});
  testing::internal::CaptureStderr();
  const double took = act();
  // Ends the capture begun above; the text itself is not compared here.
  testing::internal::GetCapturedStderr();
  EXPECT_GE(took, 5.0);
}

TEST_F(ActionTest, ABannerWidensPastEightCharacters) {
  run_task(battle->show_action_name(actor, "Twelve chars"));
  auto* banner = actor->find_as<rt::Node2D>("ActionNamePopUp");
  // Twelve characters are four past eight, and 0.48 over four makes 0.12 for each.
  EXPECT_NEAR(banner->find_as<rt::Node2D>("BG")->scale.x, 1.48, 1e-9);
  EXPECT_TRUE(banner->is_visible());
  // The same banner is used again, so a short name must also undo the earlier widening.
  run_task(battle->show_action_name(actor, "Short"));
  EXPECT_EQ(banner->find_as<rt::Node2D>("BG")->scale.x, 1);
}

TEST_F(ActionTest, AHideWaitsForTheNewestShow) {
  auto* banner = actor->find_as<rt::Node2D>("ActionNamePopUp");
  rt::start(battle, battle->show_action_name(actor, "First"));
  // This is the only hide in the test. It has to outlast the second show, still up at 1.3 s, and
  // then take that one down by 2.5 s.
  rt::start(battle, battle->hide_action_name(actor));
  run_for(0.7);
  rt::start(battle, battle->show_action_name(actor, "Second"));
  run_for(0.6);
  EXPECT_TRUE(banner->is_visible());
  run_for(1.2);
  EXPECT_FALSE(banner->is_visible());
}

// Hits whichever unit is acting with far more than its 173 HP. The damage is awaited, so the
// attacker has already fallen when the phase ends.
rt::Task<> strike_back(UnitScene& unit) {
  BattleScene* battle = battle_of(unit);
  const DamageTriple fatal{9999, Colour::none, 1};
  co_await battle->suffer_damage(battle->current_act_unit, fatal);
}

TEST_F(ActionTest, AnAttackerFellingInTheFirstPhaseDealsNothing) {
  battle->effects_in_play.add(Phase::before_attacked, at(2, 1), strike_back);
  // This phase comes right after before_attacked, as the order test below shows, so an empty trace
  // means the sequence stopped there.
  probe(Phase::before_ally_attacking, *at(1, 1));
  aim({at(2, 1)});
  act();
  EXPECT_EQ(trace("damage"), (std::vector<std::string>{"damage P2 9999"}));
  EXPECT_TRUE(trace("phase").empty());
}

TEST_F(ActionTest, ThePhasesAroundAHitComeInOrder) {
  const std::vector<std::pair<Phase, UnitScene*>> probes = {
      {Phase::before_attacked, at(2, 1)},      {Phase::before_ally_attacking, at(1, 1)},
      {Phase::before_ally_attacked, at(2, 2)}, {Phase::before_attacking, actor},
      {Phase::after_attacking, actor},         {Phase::after_attacked, at(2, 1)},
      {Phase::after_ally_attacking, at(1, 1)}, {Phase::after_ally_attacked, at(2, 2)}};
  for (const auto& [phase, unit] : probes) probe(phase, *unit);
  aim({at(2, 1)});
  act();
  // The attacker's own phase comes last before the hit and first after it. Around it the order is
  // the same both times: the target, the attacker's ally, the target's ally.
  EXPECT_EQ(trace("phase"), (std::vector<std::string>{
                                "phase E1 before_attacked", "phase P1 before_ally_attacking",
                                "phase E2 before_ally_attacked", "phase P2 before_attacking",
                                "phase P2 after_attacking", "phase E1 after_attacked",
                                "phase P1 after_ally_attacking", "phase E2 after_ally_attacked"}));
  EXPECT_EQ(trace("damage"), (std::vector<std::string>{"damage E1 32"}));
}

}  // namespace
}  // namespace game::test
