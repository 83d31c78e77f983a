/*
 * Runs the delayed abilities on small hand-built fields and checks what each leaves behind: stored
 * damage, pairs filed for a phase, PP, turn order and traced events. Most tests call the ability's
 * function directly; the double mark goes through the battle's phase walk, one slow start through
 * a whole battle, and permadeath through fatal damage. What carries an ability from one turn to
 * the next sits in the unit's recorded_data and the battle's effects_in_play, so tests that start
 * in the middle fill those by hand.
 */
#include "game/moves/abilities/delayed_abilities.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/moves/effect_fixture.h"
#include "game/moves/move_catalogue.h"
#include "game/state/player_data.h"
#include "runtime/audio/clip_library.h"
#include "runtime/audio/mixer.h"
#include "runtime/input/input.h"
#include "runtime/platform/resources.h"
#include "runtime/render/label.h"
#include "runtime/render/sprite.h"

namespace game::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using namespace game::abilities;

// The tests below count on the fixture's units starting with 5 PP, 100 HP and 50 power; an ability
// that costs 3 therefore leaves 2.
class DelayedTest : public EffectTest {
 protected:
  int turn_start_pairs(UnitScene& unit, Effect fn) const {
    return battle->effects_in_play.count(Phase::on_turn_start, &unit, fn);
  }
  // Both marks store under this one key, so a second mark replaces the first. The pointer leads
  // into the unit's own record: null when nothing is stored, and to be copied before another mark
  // runs.
  static const DamageTriple* stored(const UnitScene& unit) {
    return unit.recorded_data.get<DamageTriple>("future_sight_damage");
  }
  // A record that carries `ability`.
  Unit with_ability(Unit record, const std::string& ability) {
    // Unit is a shared pointer, so the record passed in is itself changed and handed back.
    record->rix.slot2 = {ability, ability};
    record->slot2_selected = 0;
    return record;
  }
};

TEST_F(DelayedTest, EveryRecordFilesItsFunctionUnderItsPhase) {
  expect_filed(game.moves, {{"future_sight", future_sight, Phase::on_turn_start, 3},
                            {"doom_desire", doom_desire, Phase::on_turn_start, 3},
                            {"baton_pass", baton_pass, Phase::on_turn_end, 3},
                            {"trick_room", trick_room, Phase::on_turn_start, 3},
                            {"truant", truant, Phase::on_turn_start, 1},
                            {"slow_start", slow_start, Phase::on_turn_start, 1},
                            {"geomancy", geomancy, Phase::on_turn_start, 4},
                            {"permadeath", permadeath, Phase::on_death, 1}});
}

// ------------------------------------------------------------------ delayed strikes

struct MarkCase {
  const char* label;
  Effect mark;
  Effect strike;
  // Colour::none lets the hit take its owner's colour, red on this field; Doom Desire brings its
  // own yellow.
  PartialMove hit;
  const char* name;
};

const MarkCase kMarks[] = {
    {"future_sight", future_sight, future_sight_damage, {40, Colour::none}, "Future Sight"},
    {"doom_desire", doom_desire, doom_desire_damage, {60, Colour::yellow}, "Doom Desire"},
};

class MarkTest : public DelayedTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(MarkTest, MarksTheWeakestEnemyTheLowerSlotOnATieWithDamageFiguredNow) {
  const MarkCase& c = GetParam();
  field({1}, {1, 2, 3});
  // E(2) and E(3) tie at 60, below E(1)'s 100. A figure that ignored the defence or the damage_mod
  // set next would miss the expected one.
  E(2).cur_hp = E(3).cur_hp = 60;
  E(2).defense = 1.5;
  battle->damage_mod = 2;
  const DamageTriple expected = battle->calculate_damage(c.hit, P(1), E(2));

  run_effect(c.mark, P(1));
  ASSERT_NE(stored(E(2)), nullptr);
  EXPECT_EQ(*stored(E(2)), expected);
  EXPECT_EQ(stored(E(2))->color, c.hit.color == Colour::none ? Colour::red : c.hit.color);
  EXPECT_EQ(turn_start_pairs(E(2), c.strike), 1);
  EXPECT_EQ(stored(E(1)), nullptr);
  EXPECT_EQ(stored(E(3)), nullptr);
  EXPECT_EQ(P(1).pp, 2);
  run_for(1);
  EXPECT_THAT(trace("name"), ElementsAre("name P1 " + std::string(c.name), "name E2 Shuddered..."));

  // Later changes to the owner or the field do not change what is stored.
  battle->damage_mod = 1;
  P(1).set_power(500);
  EXPECT_EQ(*stored(E(2)), expected);
}

TEST_P(MarkTest, DoesNothingShortOfPpOrWithoutALivingEnemy) {
  const MarkCase& c = GetParam();
  field({1}, {1, 2});
  P(1).pp = 2;
  run_effect(c.mark, P(1));
  P(1).pp = 5;
  E(2).cur_hp = 0.5;  // the weakest is already falling
  // There is no fallback to the healthy E(1): with the weakest below 1 HP the mark is given up,
  // and the PP stay at 5.
  run_effect(c.mark, P(1));
  for (UnitScene* enemy : {&E(1), &E(2)}) {
    EXPECT_EQ(stored(*enemy), nullptr);
    EXPECT_EQ(turn_start_pairs(*enemy, c.strike), 0);
  }
  EXPECT_EQ(P(1).pp, 5);
  EXPECT_THAT(trace("name"), IsEmpty());
}

TEST_P(MarkTest, StrikeGetsPastDodgesAndBlocksAndTakesItsPairOut) {
  const MarkCase& c = GetParam();
  field({1}, {1});
  E(1).recorded_data.dodges = 99.0;  // off the field for a two-turn move
  E(1).recorded_data.protect = 2.0;
  // Only the amount is taken off: 100 - 30 = 70. The 1.4 is not multiplied in again.
  E(1).recorded_data.set("future_sight_damage", DamageTriple{30, Colour::blue, 1.4});
  battle->effects_in_play.add(Phase::on_turn_start, &E(1), c.strike);

  run_effect(c.strike, E(1));
  EXPECT_EQ(E(1).cur_hp, 70);
  EXPECT_EQ(turn_start_pairs(E(1), c.strike), 0);
  // The strike neither heeds nor uses up the dodge and the block; both values stand as before.
  EXPECT_EQ(E(1).recorded_data.dodges, 99);
  EXPECT_EQ(E(1).recorded_data.protect, 2);
  EXPECT_THAT(trace("name"), ElementsAre("name E1 " + std::string(c.name)));
}

TEST_P(MarkTest, StrikeOnAUnitSetUpAnewOnlyTakesItsPairOut) {
  const MarkCase& c = GetParam();
  field({1}, {1});
  battle->effects_in_play.add(Phase::on_turn_start, &E(1), c.strike);
  // The unit carries no stored damage, so the strike returns at once, 0 being the time it took.
  // The pair must still go, or it would come up again at later turn starts.
  EXPECT_EQ(run_effect(c.strike, E(1)), 0);
  EXPECT_EQ(E(1).cur_hp, 100);
  EXPECT_EQ(turn_start_pairs(E(1), c.strike), 0);
  run_for(1);
  EXPECT_THAT(trace("name"), IsEmpty());
}

TEST_P(MarkTest, AStrikeThatFellsTheMarkedUnitKillsIt) {
  const MarkCase& c = GetParam();
  field({1}, {1, 2});
  UnitScene& marked = E(1);
  marked.recorded_data.set("future_sight_damage", DamageTriple{150, Colour::red, 1});
  battle->effects_in_play.add(Phase::on_turn_start, &marked, c.strike);
  run_effect(c.strike, marked);
  EXPECT_THAT(trace("death"), ElementsAre("death E1"));
  EXPECT_EQ(battle->enemy_team[0], UnitRef());
  EXPECT_EQ(turn_start_pairs(marked, c.strike), 0);
}

INSTANTIATE_TEST_SUITE_P(Marks, MarkTest, ::testing::ValuesIn(kMarks),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(DelayedTest, TwoMarksStrikeAtSuccessiveTurnStartsBothWithTheLastStoredDamage) {
  field({1, 2}, {1});
  P(2).set_power(80);  // the later mark is stronger, so the two figures differ
  run_effect(doom_desire, P(1));
  const DamageTriple doom = *stored(E(1));
  run_effect(future_sight, P(2));
  const DamageTriple sight = *stored(E(1));
  ASSERT_NE(doom, sight);

  // The first strike takes its pair out while the phase is walked, so the walk passes over
  // the second one until the next turn start.
  run_task(battle->trigger_effects(&E(1), Phase::on_turn_start));
  // Doom Desire's strike lands first but deals the Future Sight figure, the last one stored. The
  // record is not used up: the second strike reads it again, so the total is twice sight.amount.
  EXPECT_EQ(E(1).cur_hp, 100 - sight.amount);
  EXPECT_EQ(turn_start_pairs(E(1), doom_desire_damage), 0);
  EXPECT_EQ(turn_start_pairs(E(1), future_sight_damage), 1);
  run_task(battle->trigger_effects(&E(1), Phase::on_turn_start));
  EXPECT_EQ(E(1).cur_hp, 100 - 2 * sight.amount);
  EXPECT_EQ(turn_start_pairs(E(1), future_sight_damage), 0);
}

// ------------------------------------------------------------------ baton pass

TEST_F(DelayedTest, BatonPassRaisesThePartnerPastTheOwnersSpeed) {
  field({1, 4}, {1});
  P(1).speed = 40;
  P(4).speed = 10;
  P(4).temp_speed = 7;  // replaced, not added to
  P(1).played_turn = true;
  battle->units_in_play = {&P(1), &E(1), &P(4)};

  run_effect(baton_pass, P(1));
  // 40 + 1, from the owner's speed alone; the partner's own 10 still comes on top, and the 7 is
  // gone.
  EXPECT_EQ(P(4).temp_speed, 41);
  EXPECT_TRUE(turn_order_sorted());
  EXPECT_EQ(P(1).pp, 2);
  run_for(1);
  EXPECT_THAT(trace("name"), ElementsAre("name P1 Baton Pass", "name P4 Early Turn"));
}

TEST_F(DelayedTest, BatonPassGivesTheNextTurnUnlessAnUnplayedUnitIsFaster) {
  // The back-row partner's raised speed: (10 + 40 + 1) x 0.7 = 35.7.
  for (const double enemy_speed : {35.0, 36.0}) {
    field({1, 4}, {1});
    P(1).speed = 40;
    P(4).speed = 10;
    E(1).speed = enemy_speed;
    P(1).played_turn = true;
    run_effect(baton_pass, P(1));
    // 35 and 36 sit on either side of 35.7, so the speed after the back-row factor decides, not
    // the raw 51.
    UnitScene* expected = enemy_speed < 35.7 ? &P(4) : &E(1);
    EXPECT_EQ(battle->get_next_turn(), expected) << enemy_speed;
    battle->queue_free();
    tree.step();
  }
}

TEST_F(DelayedTest, BatonPassDoesNothingWithoutAPartnerToHurry) {
  // Each row fails one condition and meets the others. In the last one, slots[1] is the unit in
  // slot 2, which must not be hurried instead.
  struct Case {
    const char* label;
    int pp;
    bool partner_played, partner_waiting;
    std::vector<int> slots;
  };
  const Case cases[] = {{"short of PP", 2, false, false, {1, 4}},
                        {"partner has played", 5, true, false, {1, 4}},
                        {"partner is waiting", 5, false, true, {1, 4}},
                        {"no partner", 5, false, false, {1, 2}}};
  for (const Case& c : cases) {
    field(c.slots, {1});
    UnitScene& partner = *at(1, c.slots[1]);
    partner.played_turn = c.partner_played;
    partner.waiting = c.partner_waiting;
    P(1).pp = c.pp;
    run_effect(baton_pass, P(1));
    EXPECT_EQ(partner.temp_speed, 0) << c.label;
    EXPECT_EQ(P(1).pp, c.pp) << c.label;
    battle->queue_free();
    tree.step();
  }
  EXPECT_THAT(trace("name"), IsEmpty());
}

// ------------------------------------------------------------------ trick room

TEST_F(DelayedTest, TrickRoomTurnsTheOrderOnceAndForAll) {
  field({1, 2}, {1, 2});
  P(1).speed = 10;
  P(2).speed = 70;
  E(1).speed = 30;
  E(2).speed = 50;
  // Fastest first: P(2) 70, E(2) 50, E(1) 30, P(1) 10. Trick Room must turn this round at once, as
  // the check below reads the list without sorting it.
  battle->sort_by_speed();

  run_effect(trick_room, P(1));
  EXPECT_TRUE(battle->trick_room);
  EXPECT_EQ(battle->units_in_play, (UnitNodes{&P(1), &E(1), &E(2), &P(2)}));
  EXPECT_EQ(P(1).pp, 2);
  // A second owner finds the room already turned: nothing shown, nothing paid.
  run_effect(trick_room, E(2));
  EXPECT_EQ(E(2).pp, 5);
  run_for(1);
  EXPECT_THAT(trace("name"), ElementsAre("name P1 Trick Room", "name P1 Slow becomes fast!"));
}

TEST_F(DelayedTest, TrickRoomNeedsThreePp) {
  field({1}, {1});
  P(1).pp = 2;
  run_effect(trick_room, P(1));
  EXPECT_FALSE(battle->trick_room);
  EXPECT_EQ(P(1).pp, 2);
}

// ------------------------------------------------------------------ skipped turns

// The ability fired at successive turn starts of its owner: 'S' where the turn is skipped.
struct SkipCase {
  const char* label;
  Effect effect;
  int pp;
  const char* turns;
  int pp_after;
  double power_gain;
};

class SkipTest : public DelayedTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipTest, SkipsTheTurnsItShould) {
  const SkipCase& c = GetParam();
  field({1}, {1});
  P(1).pp = c.pp;
  std::string turns;
  for (int turn = 0; turn < 4; ++turn) {
    run_effect(c.effect, P(1));
    turns += P(1).skip_turn ? 'S' : '-';
    P(1).skip_turn = false;  // the battle clears it as it skips the turn
  }
  EXPECT_EQ(turns, c.turns);
  EXPECT_EQ(P(1).pp, c.pp_after);
  EXPECT_EQ(P(1).power(), 50 + c.power_gain);
}

// Truant skips every second turn at 1 PP each: 5 - 2 = 3. Slow start skips once and pays once: 5 -
// 1 = 4. Geomancy pays 4 at the first turn start, so 2 PP become 2 - 4 = -2, but with 0 it does
// not begin. Its 40 power comes once, not again on the later turns.
INSTANTIATE_TEST_SUITE_P(
    Skips, SkipTest,
    ::testing::Values(SkipCase{"truant", truant, 5, "-S-S", 3, 0},
                      // Out of PP after the first skip, it acts every turn from then on.
                      SkipCase{"truant_with_1_pp", truant, 1, "-S--", 0, 0},
                      SkipCase{"truant_without_pp", truant, 0, "----", 0, 0},
                      SkipCase{"slow_start", slow_start, 5, "S---", 4, 0},
                      SkipCase{"slow_start_without_pp", slow_start, 0, "----", 0, 0},
                      SkipCase{"geomancy", geomancy, 5, "S---", 1, 40},
                      // Pays its 4 PP whatever it holds.
                      SkipCase{"geomancy_with_2_pp", geomancy, 2, "S---", -2, 40},
                      SkipCase{"geomancy_without_pp", geomancy, 0, "----", 0, 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(DelayedTest, GeomancyBloomsIntoItsOtherFormAtTheNextTurnStart) {
  field({1}, {1});
  run_effect(geomancy, P(1));
  run_for(1);
  EXPECT_TRUE(P(1).recorded_data.flag("geomancy"));
  EXPECT_NE(P(1).sprite_2d()->frame, 1019);
  // The second call stands for the next turn start; run_effect returns the time the blooming took.
  EXPECT_NEAR(run_effect(geomancy, P(1)), 0.6, 1e-9);
  EXPECT_EQ(P(1).sprite_2d()->frame, 1019);
  EXPECT_FALSE(P(1).recorded_data.flag("geomancy"));
  // The flag is turned off but its key stays, so three states can be told apart: no key, charging,
  // and already bloomed. SkipTest's later turns show that no second charge follows.
  EXPECT_TRUE(P(1).recorded_data.has("geomancy"));
  run_for(1);
  EXPECT_THAT(trace("name"),
              ElementsAre("name P1 Geomancy", "name P1 Charging...", "name P1 Power Blooms"));
}

TEST_F(DelayedTest, TheBattleSkipsTheTurnASkippingAbilityMarks) {
  // Speed 50 against 10 puts P(1) first. Nothing is called by hand here: the battle fires the
  // ability at turn start and acts on the skip_turn it leaves.
  start({with_ability(custom(60, 30, 50, 2), "slow_start")}, {custom(60, 30, 10, 2)});
  ASSERT_TRUE(run_to_end());
  std::vector<std::string> p1;
  for (const std::string& name : trace("name"))
    if (name.rfind("name P1", 0) == 0) p1.push_back(name);
  ASSERT_GE(p1.size(), 3u);
  EXPECT_EQ(p1[0], "name P1 Slow Start");
  EXPECT_EQ(p1[1], "name P1 Turn Skipped");
  EXPECT_EQ(p1[2], "name P1 Tackle");
  EXPECT_EQ(std::count(p1.begin(), p1.end(), "name P1 Slow Start"), 1);
}

// ------------------------------------------------------------------ permadeath

// A run around the field: its state holds the player's units in box and party, and sound
// services let units play their sounds outside test_mode. Cancel is held, so the speech box
// runs through its lines.
class PermadeathTest : public DelayedTest {
 protected:
  // The services are in place before a field is built. The hook samples the speech box as frames
  // advance, because a line can be gone by the time the death is over.
  PermadeathTest() {
    tree.set_service(&mixer);
    tree.set_service(&clips);
    input.install(tree);
    input.press(rt::Action::Cancel);
    tree.add_hook(rt::FramePhase::advance, [this](double) { note_speech(); });
  }
  // Members of this class are destroyed before the base's tree, so nodes that use the mixer, clips
  // or input must go while those still exist. Removing the first child until none is left empties
  // the root.
  ~PermadeathTest() override {
    rt::Node* root = tree.root();
    while (root->child_count() > 0) root->remove_child(root->child(0));
  }

  // Every player unit in the box and its party slot, one more unit in the box only.
  void in_a_run() {
    // Call in_a_run after field(), since the party is read off the units standing there. The tree
    // owns this node, and the step comes before its box and party are touched.
    run = tree.root()->make_child<PlayerData>();
    tree.step();
    run->player_box->push_back(std::make_shared<UnitRecord>());  // a unit left at home
    for (int slot = 1; slot <= 6; ++slot) {
      UnitScene* unit = at(1, slot);
      if (!unit) continue;
      run->player_box->push_back(unit->unit_dict);
      (*run->player_party)[static_cast<std::size_t>(slot - 1)] = unit->unit_dict;
    }
    // Permadeath changes the run only with test_mode off; a test that wants it on sets it again
    // after this call.
    globals.test_mode = false;
  }
  void dies_with_permadeath(UnitScene& unit, int pp) {
    unit.pp = pp;
    // Filed by hand but set off through real damage, 500 against 100 HP, so the phase fires from
    // the battle's own death handling. The team copies are filled from the live teams first, to
    // show later which of them forgets the unit.
    battle->effects_in_play.add(Phase::on_death, &unit, permadeath);
    battle->player_team_copy = battle->player_team;
    battle->enemy_team_copy = battle->enemy_team;
    run_task(battle->suffer_damage(&unit, {500, Colour::red, 1}), 20);
  }
  void note_speech() {
    const auto* box = battle ? battle->find_as<rt::Label>("SpeechBox/Dialogue") : nullptr;
    if (!box) return;
    std::string text = box->text;
    std::replace(text.begin(), text.end(), '\n', ' ');
    // The same text shows for many frames, so only a change is kept; a line that comes back after
    // another is noted again.
    if (!text.empty() && (spoken.empty() || spoken.back() != text)) spoken.push_back(text);
  }
  bool in_box(const Unit& record) const {
    const std::vector<Unit>& box = *run->player_box;
    return std::find(box.begin(), box.end(), record) != box.end();
  }

  rt::Mixer mixer;
  rt::Resources resources;
  // The resolver reads resources, which is declared earlier and so outlives the clips.
  rt::ClipLibrary clips{[this](const std::string& path) { return resources.resolve(path); }};
  rt::Input input;
  PlayerData* run = nullptr;
  std::vector<std::string> spoken;  // what the speech box showed, line breaks taken out
};

TEST_F(PermadeathTest, AFallenPlayerUnitLeavesTheRunForGood) {
  field({1, 2}, {1});
  in_a_run();
  // Holding the record keeps it alive after box and party let go of it, so the search by pointer
  // stays meaningful. The unit is bound now too, as slot 1 is empty later.
  const Unit lost = P(1).unit_dict;
  UnitScene& fallen = P(1);
  dies_with_permadeath(fallen, 1);

  EXPECT_EQ(fallen.pp, 0);
  EXPECT_FALSE(in_box(lost));
  EXPECT_EQ(run->player_box->size(), 2u);
  EXPECT_EQ((*run->player_party)[0], nullptr);
  // The party keeps its gaps: slot 2 does not move up.
  EXPECT_EQ((*run->player_party)[1], P(2).unit_dict);
  EXPECT_EQ(battle->player_team_copy[0], UnitRef());
  EXPECT_EQ(battle->player_team_copy[1], UnitRef(&P(2)));
  EXPECT_EQ(battle->player_team[0], UnitRef());
  EXPECT_THAT(trace("name"), Contains("name P1 Permadeath"));
  EXPECT_THAT(spoken, Contains("I believe..."));
  EXPECT_THAT(spoken, Contains("This is all happening for a reason."));
  EXPECT_THAT(trace("death"), ElementsAre("death P1"));
}

TEST_F(PermadeathTest, WithoutPpTheUnitDiesAsUsualAndStaysInTheRun) {
  field({1, 2}, {1});
  in_a_run();
  const Unit kept = P(1).unit_dict;
  dies_with_permadeath(P(1), 0);
  EXPECT_TRUE(in_box(kept));
  EXPECT_EQ((*run->player_party)[0], kept);
  EXPECT_NE(battle->player_team_copy[0], UnitRef());
  EXPECT_THAT(trace("name"), Not(Contains("name P1 Permadeath")));
  EXPECT_THAT(spoken, IsEmpty());
  EXPECT_THAT(trace("death"), ElementsAre("death P1"));
}

TEST_F(PermadeathTest, OutsideARunOnlyTheBattlesCopyOfTheTeamForgetsTheUnit) {
  field({1, 2}, {1});
  in_a_run();
  // Undoes the setting in_a_run left, so the run is there but must not be touched.
  globals.test_mode = true;
  const Unit record = P(1).unit_dict;
  dies_with_permadeath(P(1), 1);
  EXPECT_EQ(battle->player_team_copy[0], UnitRef());
  EXPECT_TRUE(in_box(record));
  EXPECT_EQ((*run->player_party)[0], record);
}

TEST_F(PermadeathTest, AnEnemyUnitSpeaksAndIsOtherwiseLeftAlone) {
  field({1}, {1, 2});
  in_a_run();
  UnitScene& enemy = E(1);
  dies_with_permadeath(enemy, 1);
  // Unlike the player's copy, the enemy's keeps its reference. The box still has P(1) and the unit
  // at home.
  EXPECT_EQ(battle->enemy_team_copy[0], UnitRef(&enemy));
  EXPECT_EQ(run->player_box->size(), 2u);
  EXPECT_THAT(trace("name"), Contains("name E1 Permadeath"));
  EXPECT_THAT(trace("death"), ElementsAre("death E1"));
}

}  // namespace
}  // namespace game::test
