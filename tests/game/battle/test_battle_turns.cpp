/*
 * Runs battles in virtual time and judges the turn loop by the order of the unit list and by the
 * trace of phases, names, damage and deaths. Sorting tests build units_in_play by hand and call
 * sort_by_speed directly. The others start a whole battle, hook probes or small coroutine effects
 * to its phases, then let the clock run until a unit acts or the battle ends. Hooks go in after
 * start, because the units they name must exist, and before the clock runs, so that no phase is
 * missed. A last group plays seeded random battles and inspects the field at turn starts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/battle/turn_loop.h"
#include "game/moves/basic_effects.h"
#include "game/moves/move_catalogue.h"
#include "runtime/core/wait.h"
#include "support/battle_fixture.h"

namespace game::test {
namespace {

using TurnTest = BattleTest;

// Two sides of up to three units each; `speeds` gives each unit's speed in slot order.
TeamSpec side(BattleTest& t, std::vector<int> speeds, int ap = 5, int health = 60) {
  // The index in `speeds` is the slot index, so {90, 5} fills slots 1 and 2 and leaves the rest of
  // the team empty.
  TeamSpec team;
  for (std::size_t i = 0; i < speeds.size(); ++i) team[i] = t.custom(health, 50, speeds[i], ap);
  return team;
}

// Each reference is dereferenced, so the list must hold no empty ones. A label is the side's
// letter and the slot counted from 1: "P2" is at(1, 2), "E1" is at(2, 1).
std::vector<std::string> labels(BattleTest& t, const UnitNodes& list) {
  std::vector<std::string> out;
  for (const UnitRef& unit : list) out.push_back(t.label(*unit));
  return out;
}

// The turn list is replaced by a known order, P1 to P4 and then E1, so that the expected result of
// a tie is fixed. P4 stands in the back row, which lowers its effective speed.
class TurnOrderTest : public BattleTest {
 protected:
  void SetUp() override {
    TeamSpec player = side(*this, {50, 50, 50, 50});
    TeamSpec enemy = side(*this, {50});
    field(player, enemy);
    battle->units_in_play = {at(1, 1), at(1, 2), at(1, 3), at(1, 4), at(2, 1)};
  }
  std::vector<std::string> sorted() {
    battle->sort_by_speed();
    return labels(*this, battle->units_in_play);
  }
  // Speeds go to units by their present place in the list, which sorting changes. Call this before
  // the first sort; afterwards reach a unit through at().
  void set_speeds(std::vector<double> speeds) {
    for (std::size_t i = 0; i < speeds.size(); ++i) battle->units_in_play[i]->speed = speeds[i];
  }
};

// P2 and E1 tie at 60, P1 and P3 at 50, and each pair must keep its order in the list. An unstable
// sort could swap them.
TEST_F(TurnOrderTest, FastestFirstWithTiesKeepingTheirOrder) {
  set_speeds({50, 60, 50, 10, 60});
  EXPECT_EQ(sorted(), (std::vector<std::string>{"P2", "E1", "P1", "P3", "P4"}));
  // Sorting again keeps the new order among equals.
  EXPECT_EQ(sorted(), (std::vector<std::string>{"P2", "E1", "P1", "P3", "P4"}));
}

// P4 has speed 100 and counts as 70. That loses to P1 at 71, but wins once P1 drops to 69 with a
// temp_speed of 0.5.
TEST_F(TurnOrderTest, TheBackRowCountsSevenTenthsOfItsSpeed) {
  set_speeds({71, 1, 1, 100, 0});
  EXPECT_EQ(battle->get_effective_speed(*at(1, 4)), 70);
  EXPECT_EQ(sorted().front(), "P1");
  at(1, 1)->speed = 69;
  at(1, 1)->temp_speed = 0.5;
  EXPECT_EQ(sorted().front(), "P4");
}

// The reduced back row speed still applies: P4 counts as 70 and comes last. P1 stays ahead of P3
// at 30 each, so the order is a stable ascending sort and not the normal result reversed, which
// would put P3 first.
TEST_F(TurnOrderTest, TrickRoomPutsTheSlowestFirst) {
  set_speeds({30, 10, 30, 100, 5});
  battle->trick_room = true;
  EXPECT_EQ(sorted(), (std::vector<std::string>{"E1", "P2", "P1", "P3", "P4"}));
}

// By speed alone the order is P1, P2, E1, P3, P4. P2 has already played, so P1 passes over it and
// lands directly behind P3, its next teammate still to play.
TEST_F(TurnOrderTest, AWaitingUnitGoesBehindItsNextUnplayedTeammate) {
  set_speeds({90, 80, 60, 1, 70});
  at(1, 1)->waiting = true;
  at(1, 2)->played_turn = true;
  EXPECT_EQ(sorted(), (std::vector<std::string>{"P2", "E1", "P3", "P1", "P4"}));
}

// P1 and P2 both move behind P3, and the faster P1 ends up after P2. When P3 waits too, P4 has
// already played, so no teammate is left to stand behind and P3 goes to the very end.
TEST_F(TurnOrderTest, WaitersBehindOneTeammateStandInReverseOrWaitAtTheEnd) {
  set_speeds({90, 85, 10, 1, 50});
  at(1, 1)->waiting = true;
  at(1, 2)->waiting = true;
  at(1, 4)->played_turn = true;
  EXPECT_EQ(sorted(), (std::vector<std::string>{"E1", "P3", "P2", "P1", "P4"}));
  at(1, 3)->waiting = true;
  EXPECT_EQ(sorted().back(), "P3");
}

// Three units a side all fit in the front row, so the back row factor cannot break the ties. The
// order is copied before the clock runs and must be the same when the first unit acts.
TEST_F(TurnTest, EqualSpeedsStartInTheShuffledEntryOrder) {
  start(side(*this, {40, 40, 40}), side(*this, {40, 40, 40}));
  const std::vector<std::string> entry = labels(*this, battle->units_in_play);
  run_until([this] { return bool(battle->current_act_unit); }, 10);
  EXPECT_EQ(labels(*this, battle->units_in_play), entry);
  EXPECT_EQ(battle->current_act_unit.get(), battle->units_in_play.front().get());
}

// P1 still gets its start and end phases, but the first name shown is the burn, with no notice of
// a missed turn. Health 60 gives 173 max HP, and the 17 damage is a tenth of that, rounded down.
// E1 has one AP so that somebody can act.
TEST_F(TurnTest, AUnitWithoutApPassesSilentlyButEndsItsTurn) {
  TeamSpec player = side(*this, {90}, 0), enemy = side(*this, {10}, 1);
  start(player, enemy);
  UnitScene* idle = at(1, 1);
  probe(Phase::on_turn_start, *idle);
  probe(Phase::on_turn_end, *idle);
  idle->burn_amount = 10;
  ASSERT_TRUE(run_to_end());
  EXPECT_EQ(trace("phase"),
            (std::vector<std::string>{"phase P1 on_turn_start", "phase P1 on_turn_end"}));
  EXPECT_EQ(trace("name").front(), "name P1 Burned");
  EXPECT_EQ(trace("damage").front(), "damage P1 17");
}

// P1 has no AP here either, yet the flag makes its turn visible, unlike the silent pass of a unit
// that merely lacks AP.
TEST_F(TurnTest, ASkippedTurnIsShownAndTheFlagCleared) {
  start(side(*this, {90}, 0), side(*this, {10}, 1));
  at(1, 1)->skip_turn = true;
  ASSERT_TRUE(run_to_end());
  EXPECT_FALSE(at(1, 1)->skip_turn);
  EXPECT_EQ(trace("name").front(), "name P1 Turn Skipped");
}

// The damage is far above the 173 HP of the unit. Awaiting it keeps the turn start phase open
// until the blow has been dealt, and `fatal` lives in the coroutine frame for as long as that
// takes.
rt::Task<> fall_at_turn_start(UnitScene& unit) {
  BattleScene* battle = battle_of(unit);
  const DamageTriple fatal{9999, Colour::none, 1};
  co_await battle->suffer_damage(&unit, fatal);
}

// P2 is there to keep the player's side alive after P1 falls; otherwise the battle would be over
// before E1 could show that the turns go on.
TEST_F(TurnTest, AUnitKilledAtItsTurnStartGoesStraightToTheTurnEnd) {
  start(side(*this, {90, 5}), side(*this, {50}, 1));
  battle->effects_in_play.add(Phase::on_turn_start, at(1, 1), fall_at_turn_start);
  ASSERT_TRUE(run_to_end());
  const std::vector<std::string> names = trace("name");
  EXPECT_EQ(std::count(names.begin(), names.end(), "name P1 Tackle"), 0);
  EXPECT_EQ(trace("death").front(), "death P1");
  EXPECT_EQ(names.front(), "name E1 Tackle");
}

// The whole trace is compared, so a third round end fails the test just as a missing second one
// does.
TEST_F(TurnTest, RunningOutOfApEndsTheBattleAfterTwoRoundEnds) {
  start(side(*this, {90}, 1), side(*this, {10}, 1));
  probe(Phase::on_round_end, *at(1, 1));
  probe(Phase::on_round_end, *at(2, 1));
  ASSERT_TRUE(run_to_end());
  EXPECT_EQ(trace("phase"),
            (std::vector<std::string>{"phase P1 on_round_end", "phase E1 on_round_end",
                                      "phase P1 on_round_end", "phase E1 on_round_end"}));
}

// A death effect that never ends, as a speech no one reads on does in an unattended battle.
rt::Task<> hold_on(UnitScene&) {
  // Far longer than the 600 the test allows for the battle, so the death cannot finish while the
  // test runs.
  co_await rt::wait(1e6);
}

TEST_F(TurnTest, AFallenUnitStillHeldOnTheFieldHasNoApToPlay) {
  // P1 falls with AP left and stays in the turn list while its death effect runs; once E1 is
  // out of AP nobody can act, and the battle ends instead of passing turns for ever (which
  // overflowed the stack, every pass starting the next turn at once).
  start(side(*this, {10}), side(*this, {90}, 1));
  battle->effects_in_play.add(Phase::on_death, at(1, 1), hold_on);
  // Felled by an effect that does not wait for the death it causes.
  at(1, 1)->cur_hp = 0;
  // Started as a task of its own, the death runs beside the turn loop instead of holding it up, so
  // turns pass while P1 is still on the field.
  rt::start(battle, battle->unit_death(at(1, 1)));
  ASSERT_TRUE(run_to_end(600));
  EXPECT_EQ(battle->battle_result, "lose");
}

// Grants one extra turn, once, as an effect that rewards a knock-out does.
rt::Task<> act_again(UnitScene& unit) {
  // The flag is stored on the unit and so outlasts this call. Without it the attack made in the
  // extra turn would grant yet another one.
  if (unit.recorded_data.flag("granted")) co_return;
  unit.recorded_data.set("granted", true);
  unit.played_turn = false;
  unit.recorded_data.extra_turn += 1;
  // The sort comes last, once the unit counts as unplayed again, so that its speed of 90 places it
  // ahead of the slower E1.
  battle_of(unit)->sort_by_speed();
  co_return;
}

// Two AP pay for both attacks. Without the grant E1 would act between them, giving P1, E1, P1.
TEST_F(TurnTest, AnExtraTurnComesBeforeSlowerUnits) {
  start(side(*this, {90}, 2), side(*this, {10}, 1));
  battle->effects_in_play.add(Phase::after_attacking, at(1, 1), act_again);
  ASSERT_TRUE(run_to_end());
  EXPECT_EQ(trace("name"),
            (std::vector<std::string>{"name P1 Tackle", "name P1 Tackle", "name E1 Tackle"}));
}

// A battle whose player units are commanded by hand, so their turns wait for the test.
class HandTurnTest : public BattleTest {
 protected:
  // Automatic play is switched off before the battle starts, so that even the first player turn
  // waits for a command. Enemy units go on playing by themselves.
  void begin(TeamSpec player, TeamSpec enemy) {
    globals.auto_battle = false;
    start(std::move(player), std::move(enemy));
  }
  void run_until_acting(UnitScene* unit) {
    run_until([this, unit] { return battle->current_act_unit.get() == unit; }, 20);
  }
};

// The refused wait must leave the turn open: the same unit is still acting, its waiting flag is
// clear, and on_turn_start has not fired a second time.
TEST_F(HandTurnTest, TheLastOfItsSideCannotWaitAndChoosesAgain) {
  begin(side(*this, {90}), side(*this, {10}));
  UnitScene* lone = at(1, 1);
  probe(Phase::on_turn_start, *lone);
  run_until_acting(lone);
  rt::start(battle, battle->turns().unit_wait(lone));
  run_for(2);
  EXPECT_EQ(trace("name"), (std::vector<std::string>{"name P1 Can't wait!"}));
  EXPECT_EQ(trace("phase"), (std::vector<std::string>{"phase P1 on_turn_start"}));
  EXPECT_EQ(battle->current_act_unit.get(), lone);
  EXPECT_FALSE(lone->waiting);
}

// With speeds 90, 50 and 30 the wait changes the order to P2, P1, E1. P1 comes up twice but its
// turn start fires once, and E1 must not have played by then.
TEST_F(HandTurnTest, AWaitingUnitActsRightAfterItsTeammate) {
  begin(side(*this, {90, 50}), side(*this, {30}));
  UnitScene* waiter = at(1, 1);
  probe(Phase::on_turn_start, *waiter);
  run_until_acting(waiter);
  // P2 plays by itself, otherwise its turn would stay open until the test gave a command.
  at(1, 2)->auto_battle = true;
  rt::start(battle, battle->turns().unit_wait(waiter));
  // P1 may still be the acting unit just after the wait is requested. Running until P2's hit lands
  // makes sure the next line sees P1's resumed turn and not its first one.
  run_until([this] { return !trace("damage").empty(); }, 10);
  run_until_acting(waiter);
  EXPECT_EQ(trace("name"), (std::vector<std::string>{"name P1 Waiting...", "name P2 Tackle"}));
  EXPECT_EQ(trace("phase"), (std::vector<std::string>{"phase P1 on_turn_start"}));
  EXPECT_FALSE(at(2, 1)->played_turn);
}

TEST_F(HandTurnTest, ATurnEndsOnceHoweverOftenItIsEnded) {
  begin(side(*this, {90}), side(*this, {10}));
  UnitScene* acting = at(1, 1);
  probe(Phase::on_turn_end, *acting);
  probe(Phase::on_turn_start, *at(2, 1));
  run_until_acting(acting);
  // The token names P1's turn and is taken while that turn is open. It is then used twice at once
  // and again three seconds later, when it is stale; the late call must not end anyone else's turn
  // or start another.
  const TurnToken turn = battle->turns().turn_token();
  rt::start(battle, battle->turns().end_unit_turn(turn));
  rt::start(battle, battle->turns().end_unit_turn(turn));
  run_for(3);
  rt::start(battle, battle->turns().end_unit_turn(turn));
  run_for(3);
  EXPECT_EQ(trace("phase"),
            (std::vector<std::string>{"phase P1 on_turn_end", "phase E1 on_turn_start"}));
  EXPECT_EQ(trace("name"), (std::vector<std::string>{"name E1 Tackle"}));
}

// The battle has already ended when finish_battle is called again. The extra three seconds give a
// second on_battle_end time to show up in the trace.
TEST_F(TurnTest, TheBattleEndsOnce) {
  start(side(*this, {90}, 1), side(*this, {10}, 1));
  probe(Phase::on_battle_end, *at(1, 1));
  ASSERT_TRUE(run_to_end());
  battle->turns().finish_battle();
  run_for(3);
  EXPECT_EQ(trace("phase"), (std::vector<std::string>{"phase P1 on_battle_end"}));
}

TEST_F(TurnTest, AnEmptySideEndsTheBattleBeforeAnyAbility) {
  start(side(*this, {50}), TeamSpec{});
  probe(Phase::on_battle_start, *at(1, 1));
  ASSERT_TRUE(run_to_end(10));
  EXPECT_TRUE(trace("phase").empty());
  EXPECT_TRUE(trace("name").empty());
  // No enemy health to take: the player has not won.
  EXPECT_EQ(battle->enemy_hp, 0);
  // The total is zero, so a plain division would be 0 / 0; the share lost is expected to be 0
  // instead.
  EXPECT_EQ(battle->share_lost(2), 0);
  EXPECT_EQ(battle->battle_result, "lose");
}

// The probes are added once start has returned and before time moves, which is early enough to
// catch on_battle_start. Three units give exactly three entries.
TEST_F(TurnTest, BattleStartAbilitiesFireOncePerUnit) {
  start(side(*this, {50, 40}), side(*this, {30}));
  for (int slot : {1, 2}) probe(Phase::on_battle_start, *at(1, slot));
  probe(Phase::on_battle_start, *at(2, 1));
  run_until([this] { return bool(battle->current_act_unit); }, 10);
  EXPECT_EQ(trace("phase").size(), 3u);
}

// E1 has 1 HP and is the faster one, so it attacks first and then burns at the end of its own
// turn. P1 wins without having acted, which shows that a death outside an attack ends the battle
// too.
TEST_F(TurnTest, TheLastEnemyFallingToBurnEndsTheBattle) {
  start(side(*this, {10}, 5), side(*this, {90}, 5, 1));
  at(2, 1)->burn_amount = 100;
  ASSERT_TRUE(run_to_end());
  EXPECT_EQ(trace("death"), (std::vector<std::string>{"death E1"}));
  EXPECT_EQ(trace("name"), (std::vector<std::string>{"name E1 Tackle", "name E1 Burned"}));
  EXPECT_EQ(battle->battle_result, "win");
}

// Random legal teams of every species fight to the end, with or without their abilities: each
// battle must end within 30 virtual minutes, and at every turn start no slot holds two units,
// the team arrays agree with the units' slots and no fallen unit is left in the turn list.
class SoakBattle {
 public:
  // The seed feeds the battle's own randomness, while the teams come from the dice passed in. Test
  // mode keeps the enemy level bonus at 0, and automatic play leaves no turn waiting for a
  // command.
  explicit SoakBattle(std::uint64_t seed) : random_(seed) {
    game_.globals.test_mode = true;
    game_.globals.auto_battle = true;
  }

  // Taking the first `count` entries of a shuffled slot list gives distinct slots with possible
  // gaps: {4, 0, ...} with a count of 2 fills slots 5 and 1.
  TeamSpec random_team(rt::Random& dice, bool abilities) {
    const std::vector<std::string>& keys = game_.vslg.keys();
    std::vector<int> slots = {0, 1, 2, 3, 4, 5};
    dice.shuffle(slots);
    TeamSpec team;
    const int count = static_cast<int>(dice.range(1, 6));
    for (int i = 0; i < count; ++i) {
      UnitParams params;
      params.slot1 = static_cast<int>(dice.range(0, 1));
      // Option 2 switches the ability off, while 0 and 1 choose one of the species' own.
      params.slot2 = abilities ? static_cast<int>(dice.range(0, 1)) : 2;
      params.slot3 = static_cast<int>(dice.range(0, 1));
      team[slots[i]] = game_.globals.generate_vesling(dice.pick(keys),
                                                      static_cast<int>(dice.range(1, 9)), params);
    }
    return team;
  }

  // Runs the battle to its end; the faults found, empty when there were none.
  std::vector<std::string> fight(TeamSpec player, TeamSpec enemy) {
    // The teams are set before the scene enters the tree. Ownership then passes to the root, and
    // the raw pointer serves to watch the battle.
    auto owned = std::make_unique<BattleScene>();
    owned->player_team_ref = std::move(player);
    owned->enemy_team_ref = std::move(enemy);
    BattleScene* battle = tree_.root()->add_child(std::move(owned));
    const int64_t deadline = tree_.now_ticks() + rt::seconds_to_ticks(30 * 60);
    const UnitScene* acting = nullptr;
    // Stops at a result, at the deadline or at five faults. One check can add several faults, so
    // the list may end up longer than five.
    while (battle->battle_result.empty() && tree_.now_ticks() < deadline && faults_.size() < 5) {
      tree_.step();
      // A turn has started: the unit whose turn it is has just been set.
      const UnitScene* now = battle->current_act_unit.get();
      // `acting` also takes on null, so a unit with two turns in a row is checked again if the
      // pointer was cleared between them.
      if (now && now != acting) check(*battle);
      acting = now;
    }
    if (battle->battle_result.empty()) faults_.push_back("no end within 30 minutes");
    // Errors collected by the scheduler count as faults, so a battle that reached a result can
    // still fail.
    for (const std::string& error : tree_.scheduler().errors()) faults_.push_back(error);
    return faults_;
  }

 private:
  void check(const BattleScene& battle) {
    for (int team = 1; team <= 2; ++team) {
      const TeamSlots& side = team == 1 ? battle.player_team : battle.enemy_team;
      for (int i = 0; i < 6; ++i) {
        const UnitScene* unit = side[i].get();
        if (!unit) continue;
        // The array counts from 0 and team_slot() from 1, hence i + 1.
        if (unit->team_slot() != i + 1 || unit->team != team)
          faults_.push_back(unit->unit_name + " stands in slot " + std::to_string(i + 1) +
                            " but names slot " + std::to_string(unit->team_slot()));
        // Looking at later slots alone reports each doubled pair once.
        for (int j = i + 1; j < 6; ++j)
          if (side[j].get() == unit) faults_.push_back(unit->unit_name + " holds two slots");
      }
    }
    for (const UnitRef& unit : battle.units_in_play) {
      if (!unit) continue;
      if (unit->cur_hp <= 0) faults_.push_back(unit->unit_name + " fell but is in the turn list");
      const TeamSlots& side = unit->team == 1 ? battle.player_team : battle.enemy_team;
      if (std::find(side.begin(), side.end(), unit) == side.end())
        faults_.push_back(unit->unit_name + " is in the turn list but on no slot");
    }
  }

  // Declaration order matters: game_ is built from the three members above it, so they must be
  // constructed before it and destroyed after it.
  rt::SceneTree tree_;
  rt::RandomService random_;
  rt::Platform platform_;
  Game game_{tree_, random_, platform_};
  std::vector<std::string> faults_;
};

// Each battle gets a fresh tree and game; the dice alone carry on from one to the next, so
// repeating battle 57 needs the team draws of the 57 before it. A failed ASSERT_TRUE returns from
// this function, which ends the run at the first bad battle.
void soak(bool abilities, std::uint64_t seed) {
  rt::Random dice(seed);
  for (int i = 0; i < 200; ++i) {
    SoakBattle battle(1000 + static_cast<std::uint64_t>(i));
    TeamSpec player = battle.random_team(dice, abilities);
    TeamSpec enemy = battle.random_team(dice, abilities);
    const std::vector<std::string> faults = battle.fight(player, enemy);
    ASSERT_TRUE(faults.empty()) << "battle " << i << ": " << faults.front();
  }
}

TEST(TurnSoak, RandomBattlesEndAndKeepTheFieldConsistent) {
  soak(false, 20260101);
}

// The other seed also draws other teams, so these are not the fights of the previous test with
// abilities added.
TEST(TurnSoak, WithTheirAbilitiesRandomBattlesEndAndKeepTheFieldConsistent) {
  soak(true, 20261231);
}

}  // namespace
}  // namespace game::test
