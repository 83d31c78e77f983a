// The computer player: which move and targets it picks, the bonus it gives each effect, and
// what it does with nothing to act on.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/battle/battle_scene.h"
#include "game/battle/computer_player.h"
#include "game/battle/turn_loop.h"
#include "game/battle/unit_scene.h"
#include "game/moves/basic_effects.h"
#include "game/moves/copy_protect_effects.h"
#include "game/moves/damage_effects.h"
#include "game/moves/row_turn_effects.h"
#include "game/moves/side_effects.h"
#include "support/battle_fixture.h"

namespace game::test {
namespace {

// Builds a move record that differs from its neighbours only in what a test varies: target kind,
// power, cost and effects. Colour and motions stay the same throughout, so a difference in score
// between two probes comes from those arguments. Without an effect list the move is a plain hit.
MoveRecord probe_move(const std::string& target, int power, int cost,
                      std::vector<Effect> effect = {effects::deal_damage},
                      const std::string& name = "Probe") {
  MoveRecord move;
  move.name = name;
  move.color = Colour::none;
  move.power = power;
  move.cost = cost;
  move.effect = std::move(effect);
  move.desc = "ATK:{0} - Probe.";
  move.target = parse_target_kind(target).value();
  move.motion = Motion::mt_punch;
  move.dmg_motion = Motion::ht_knocked;
  return move;
}

// Power 0 leaves the effects as the only source of a score, and cost 1 keeps the move affordable
// beside the hits. An empty list gives a move that does nothing at all.
MoveRecord self_move(std::vector<Effect> effect) {
  return probe_move("self", 0, 1, std::move(effect));
}

// The real move table and the probe moves these tests choose between.
MoveCatalogue moves_with_probes() {
  // The twins are equal in power and cost, so they tie. Light, strong and blast rise in power (50,
  // 130, 400) and in cost (1, 2, 3), so a fighter with the default 5 AP can pay for each of them,
  // and a test shuts one out by lowering the AP.
  std::vector<std::pair<std::string, MoveRecord>> entries = {
      {"ai_twin_a", probe_move("single", 50, 1, {effects::deal_damage}, "Twin A")},
      {"ai_twin_b", probe_move("single", 50, 1, {effects::deal_damage}, "Twin B")},
      {"ai_light", probe_move("single", 50, 1)},
      {"ai_strong", probe_move("single", 130, 2)},
      {"ai_blast", probe_move("single", 400, 3)},
      {"ai_team_strong", probe_move("team", 130, 2)},
      {"ai_row_strong", probe_move("row", 130, 2)},
      {"ai_idle", self_move({})},
      {"ai_harden", self_move({effects::harden})},
      {"ai_splash", self_move({effects::splash})},
      {"ai_metronome", self_move({effects::metronome})},
      {"ai_heal", self_move({effects::heal_50pc})},
  };
  // One move per target kind at equal power and cost, keyed "ai_" plus the kind, so that a test
  // can build the key from the kind's name.
  for (const char* kind : {"single", "column", "any", "row", "team", "self", "ally", "all"})
    entries.push_back(
        {std::string("ai_") + kind, probe_move(kind, 50, 1, {effects::deal_damage}, kind)});
  return moves_with(std::move(entries));
}

class ComputerPlayerTest : public BattleTest {
 protected:
  // The probes have to be in the catalogue before a battle starts, because units name their moves
  // by key.
  ComputerPlayerTest() : BattleTest(moves_with_probes()) {}

  Unit fighter(const std::string& move1, const std::string& move2, int ap = 5) {
    Unit record = custom(60, 50, 200, ap, Colour::red, move1);
    // The first move goes in through custom, the second is written to slot3 here. The order of the
    // two arguments matters: on a tie the computer keeps the first.
    record->rix.slot3 = {move2, move2};
    return record;
  }
  // Plenty of HP and low speed. Tests that want a knock-out lower cur_hp by hand.
  Unit sturdy() { return custom(400, 20, 10, 5, Colour::green); }

  // Both sides stand on the field and nobody takes a turn: the tests drive the choice.
  void field(TeamSpec player, TeamSpec enemy) {
    start(std::move(player), std::move(enemy));
    // Set before time runs on, since a turn taken during the wait would change the AP, HP and
    // selection that the tests set up and read.
    battle->display_mode = true;
    run_for(3);
  }
  // The acting unit in player slot 1 against sturdy enemies in `enemy_slots`.
  UnitScene& duel(Unit actor, std::vector<int> enemy_slots) {
    TeamSpec player, enemy;
    player[0] = std::move(actor);
    // Slots count from 1 and the team arrays from 0, so enemy slot 2 is enemy[1]. The reference
    // returned below is good only while this battle lives, so a looping test must fetch it again
    // in each round.
    for (int slot : enemy_slots) enemy[slot - 1] = sturdy();
    field(player, enemy);
    return *at(1, 1);
  }

  // Runs the whole choice, which leaves its result in two places: the move key in the unit's
  // selected_attack and the targets in the battle's current_target_unit. Call this before
  // chosen(), which reads the second. When no move is usable the key returned is the one selected
  // earlier.
  std::string choose(UnitScene& unit) {
    battle->computer().AI_find_most_damage(unit);
    return unit.selected_attack;
  }
  // "P1" to "P6", "E1" to "E6": where each target stands now.
  std::vector<std::string> chosen() {
    std::vector<std::string> units;
    // An entry can be an empty reference, which is reported as "null"; that differs from an empty
    // list, where no target was recorded.
    for (const UnitRef& unit : *battle->current_target_unit())
      units.push_back(!unit ? "null"
                            : (unit->team == 1 ? "P" : "E") + std::to_string(unit->team_slot()));
    return units;
  }
  // Asks the battle's own formula, so thresholds in the tests follow it instead of repeating its
  // numbers.
  int damage(const std::string& move, const UnitScene& unit, const UnitScene& target) {
    return battle->calculate_damage(game.moves.active.at(move), unit, target).amount;
  }
};

// ------------------------------------------------------------------ choosing a move
TEST_F(ComputerPlayerTest, TiedMovesKeepTheFirst) {
  // Both orders are run, so the winner can't be due to the key or to the order in the catalogue.
  for (const auto& [first, second] :
       {std::pair{"ai_twin_a", "ai_twin_b"}, std::pair{"ai_twin_b", "ai_twin_a"}}) {
    UnitScene& unit = duel(fighter(first, second), {2});
    EXPECT_EQ(choose(unit), first);
    EXPECT_EQ(chosen(), std::vector<std::string>{"E2"});
    // The step after queue_free lets the old battle leave the tree before the next round starts
    // another one. The unit reference must not be used past this point.
    battle->queue_free();
    tree.step();
  }
}

TEST_F(ComputerPlayerTest, OnlyAffordableMovesAreTried) {
  struct Case {
    int ap;
    const char* move;
  };
  // The blast costs 3. With 2 AP it drops out and the light hit wins from the second slot; with
  // exactly 3 AP it is allowed, so the limit is inclusive.
  for (const Case& c : {Case{2, "ai_light"}, Case{3, "ai_blast"}}) {
    UnitScene& unit = duel(fighter("ai_blast", "ai_light", c.ap), {2});
    EXPECT_EQ(choose(unit), c.move) << c.ap << " AP";
    battle->queue_free();
    tree.step();
  }
}

// A cheaper move that knocks its target out wins over a dearer, stronger one.
TEST_F(ComputerPlayerTest, CheaperMoveThatKnocksOutIsPreferred) {
  struct Case {
    int hp_over_light_hit;
    const char* move;
  };
  // If the light hit did 30 damage, the target would stand at 30 HP in the first case and fall to
  // it, so the cheap move wins. At 31 HP it would survive with 1, and the strong move is kept.
  for (const Case& c : {Case{0, "ai_light"}, Case{1, "ai_strong"}}) {
    UnitScene& unit = duel(fighter("ai_strong", "ai_light"), {2});
    UnitScene& target = *at(2, 2);
    const int light = damage("ai_light", unit, target);
    // The strong move must beat the light one by more than the 1 HP added in the second case, or
    // that case would not tell the two apart.
    ASSERT_GT(damage("ai_strong", unit, target), light + 1);
    target.ap = 0;  // no knock-out bonus: the light hit scores exactly its damage
    target.cur_hp = light + c.hp_over_light_hit;
    EXPECT_EQ(choose(unit), c.move) << "target at " << target.cur_hp << " HP";
    battle->queue_free();
    tree.step();
  }
}

TEST_F(ComputerPlayerTest, TeamChoiceIsNeverRetested) {
  struct Case {
    const char* dearer;
    const char* move;
    std::vector<std::string> targets;
  };
  // Each enemy is left with just the HP a light hit removes, the situation in which the cheaper
  // move is preferred. A team move keeps its place all the same, while a row move gives way. The
  // empty target list means that the light hit's target is not checked.
  const std::vector<Case> cases = {
      {"ai_team_strong", "ai_team_strong", {"E1", "E2", "E3"}},
      {"ai_row_strong", "ai_light", {}},
  };
  for (const Case& c : cases) {
    UnitScene& unit = duel(fighter(c.dearer, "ai_light"), {1, 2, 3});
    for (int slot = 1; slot <= 3; ++slot)
      at(2, slot)->cur_hp = damage("ai_light", unit, *at(2, slot));
    EXPECT_EQ(choose(unit), c.move) << c.dearer;
    if (!c.targets.empty()) {
      EXPECT_EQ(chosen(), c.targets);
    }
    battle->queue_free();
    tree.step();
  }
}

TEST_F(ComputerPlayerTest, SelfMoveWithoutScoredEffectLosesToAnyHit) {
  UnitScene& unit = duel(fighter("ai_idle", "ai_light"), {2});
  // A single slot is tested here outside the full choice, so the memory is cleared first. The
  // cleared memory ranks below -1, which is why a move scoring -1 is still recorded with its
  // target.
  battle->computer().reset_memory();
  battle->computer().AI_test_atk_slot(unit, game.moves.active.at("ai_idle"));
  EXPECT_EQ(battle->computer().ai_highest_damage_memory().score, -1);
  EXPECT_EQ(chosen(), std::vector<std::string>{"P1"});
  EXPECT_EQ(choose(unit), "ai_light");
}

TEST_F(ComputerPlayerTest, HardenSplashAndMetronomeWinOverAnyHit) {
  for (const char* self : {"ai_harden", "ai_splash", "ai_metronome"}) {
    // The blast sits in the first slot and would win a tie, so the self move, with no power of its
    // own, has to score strictly higher.
    UnitScene& unit = duel(fighter("ai_blast", self), {2});
    EXPECT_EQ(choose(unit), self);
    EXPECT_EQ(chosen(), std::vector<std::string>{"P1"});
    battle->queue_free();
    tree.step();
  }
}

TEST_F(ComputerPlayerTest, HealsAtOrBelowSixtyPercent) {
  struct Case {
    double share;
    const char* move;
  };
  // The limit includes 0.6 itself: at 60 of 100 HP the unit would heal, at 61 it would attack.
  for (const Case& c : {Case{0.5, "ai_heal"}, Case{0.6, "ai_heal"}, Case{0.61, "ai_light"}}) {
    UnitScene& unit = duel(fighter("ai_light", "ai_heal"), {2});
    unit.cur_hp = unit.max_hp() * c.share;
    EXPECT_EQ(choose(unit), c.move) << c.share;
    battle->queue_free();
    tree.step();
  }
}

TEST_F(ComputerPlayerTest, StruggleWhenNothingElseCanBeUsed) {
  // Both moves are too dear for the AP left.
  UnitScene& unit = duel(fighter("ai_strong", "ai_blast", 1), {2});
  // Neither of the unit's moves is struggle: the computer falls back on that key by itself and
  // still aims it at an enemy.
  EXPECT_EQ(choose(unit), "struggle");
  EXPECT_EQ(chosen(), std::vector<std::string>{"E2"});
}

// ------------------------------------------------------------------ candidates
struct KindCase {
  const char* kind;
  // The targets that may be picked, while count says how many are picked. For "any" two enemies
  // are allowed and one is taken, so the test holds whichever it is.
  std::set<std::string> allowed;
  std::size_t count;
};

TEST_F(ComputerPlayerTest, EachTargetKindPicksFromItsCandidates) {
  // Enemies stand in slots 1 and 4, one behind the other. A row therefore holds only E1, a column
  // holds both, and an ally move may pick the acting unit itself.
  const std::vector<KindCase> cases = {
      {"single", {"E1"}, 1},       {"row", {"E1"}, 1},
      {"column", {"E1", "E4"}, 2}, {"any", {"E1", "E4"}, 1},
      {"team", {"E1", "E4"}, 2},   {"self", {"P1"}, 1},
      {"ally", {"P1", "P2"}, 1},   {"all", {"P1", "P2", "E1", "E4"}, 1},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.kind);
    TeamSpec player, enemy;
    // The same move fills both slots, so the choice can't escape to another target kind.
    player[0] = fighter(std::string("ai_") + c.kind, std::string("ai_") + c.kind);
    player[1] = sturdy();
    enemy[0] = sturdy();
    enemy[3] = sturdy();
    field(player, enemy);
    EXPECT_EQ(choose(*at(1, 1)), std::string("ai_") + c.kind);
    const std::vector<std::string> targets = chosen();
    EXPECT_EQ(targets.size(), c.count);
    for (const std::string& target : targets) EXPECT_EQ(c.allowed.count(target), 1u) << target;
    battle->queue_free();
    tree.step();
  }
}

struct RowCase {
  std::vector<int> enemies;
  std::vector<int> away;  // 99 dodges
  std::set<std::string> allowed;
};

TEST_F(ComputerPlayerTest, FrontRowRuleDecidesTheCandidates) {
  // Slots 1 to 3 are the front row, 4 to 6 the back. The back row becomes the target when the
  // front is empty or wholly away, provided somebody stands there.
  const std::vector<RowCase> cases = {
      {{1, 2, 4, 5}, {1, 2}, {"E4", "E5"}},
      {{2}, {2}, {"E2"}},
      // Nobody behind a front row that is away: that row is still a target.
      {{1, 2}, {1, 2}, {"E1", "E2"}},
      {{4, 6}, {}, {"E4", "E6"}},
  };
  for (const char* kind : {"ai_single", "ai_row", "ai_column"}) {
    for (const RowCase& c : cases) {
      SCOPED_TRACE(std::string(kind) + " against " + std::to_string(c.enemies.size()));
      UnitScene& unit = duel(fighter(kind, kind), c.enemies);
      // Must come before the choice, which reads the dodges to tell who is away.
      for (int slot : c.away) at(2, slot)->recorded_data.dodges = 99.0;
      choose(unit);
      const std::vector<std::string> targets = chosen();
      // An empty list would pass the loop below without checking anything.
      ASSERT_FALSE(targets.empty());
      for (const std::string& target : targets) EXPECT_EQ(c.allowed.count(target), 1u) << target;
      battle->queue_free();
      tree.step();
    }
  }
}

// ------------------------------------------------------------------ nothing to act on
TEST_F(ComputerPlayerTest, NoUsableMovePassesTheTurn) {
  TeamSpec player, enemy;
  player[1] = sturdy();
  enemy[1] = fighter("ai_light", "ai_light");
  field(player, enemy);
  UnitScene& unit = *at(2, 2);
  // Emptied only after the battle has started with a real opponent, so the unit in enemy slot 2 is
  // left with a usable move and nobody to aim it at.
  battle->player_team = {};
  EXPECT_EQ(choose(unit), "ai_light") << "the selection stays as it was";
  EXPECT_EQ(battle->computer().ai_highest_damage_memory().move, nullptr);
  EXPECT_TRUE(battle->current_target_unit()->empty());

  const rt::Vec2 home = unit.position;
  const int ap = unit.ap;
  rt::start(battle, battle->turns().start_unit_turn(&unit));
  // The position is checked in each frame, because a unit that stepped forward and returned would
  // look unmoved at the end.
  for (int frame = 0; frame < 120; ++frame) {
    tree.step();
    ASSERT_EQ(unit.position, home);
  }
  // A passed turn costs no AP and deals no damage, yet it counts as played.
  EXPECT_EQ(unit.ap, ap);
  EXPECT_TRUE(trace("damage").empty());
  EXPECT_TRUE(unit.played_turn);
}

// The random-move effect resets the memory to -1 and aims through AI_test_atk_slot.
TEST_F(ComputerPlayerTest, OutsideAimKeepsTheMemoryUnlessBeaten) {
  UnitScene& unit = duel(fighter("ai_light", "ai_light"), {2});
  // The idle move also scores -1, which equals the starting memory and doesn't beat it. So no move
  // is recorded and the target list holds one empty reference.
  battle->computer().reset_memory(AiOption{-1});
  battle->computer().AI_test_atk_slot(unit, game.moves.active.at("ai_idle"));
  EXPECT_EQ(battle->computer().ai_highest_damage_memory().move, nullptr);
  EXPECT_EQ(chosen(), std::vector<std::string>{"null"});
  const MoveRecord& light = game.moves.active.at("ai_light");
  battle->computer().AI_test_atk_slot(unit, light);
  // Compares addresses: the memory points at the record it was given, so the move passed in has to
  // outlive it. That is why light is a reference into the catalogue and not a copy.
  EXPECT_EQ(battle->computer().ai_highest_damage_memory().move, &light);
  EXPECT_EQ(chosen(), std::vector<std::string>{"E2"});
}

// ------------------------------------------------------------------ effect bonus
struct Field {
  BattleScene& battle;
  UnitScene& front;   // player slot 2
  UnitScene& back;    // player slot 5, behind the front unit
  UnitScene& target;  // enemy slot 2, between enemy slots 1 and 3, enemy slot 5 behind
};

struct BonusCase {
  const char* name;
  std::vector<Effect> effects;
  int power;
  bool from_back;
  // Plain function pointers, so the lambdas in the table can't capture anything: whatever they
  // change or read comes through Field. The setup runs once the units stand in place, and expected
  // reads the state it left.
  void (*setup)(Field&);
  double (*expected)(Field&);
};

// Makes a failure print the case's name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const BonusCase& c) {
  return out << c.name;
}

class EffectBonus : public ComputerPlayerTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(EffectBonus, ScoresTheEffect) {
  const BonusCase& c = GetParam();
  TeamSpec player, enemy;
  player[1] = sturdy();
  player[4] = sturdy();
  for (int slot : {1, 2, 3, 5}) enemy[slot - 1] = sturdy();
  field(player, enemy);
  Field f{*battle, *at(1, 2), *at(1, 5), *at(2, 2)};
  f.target.ap = 0;  // no knock-out bonus unless a case asks for it
  c.setup(f);
  const MoveRecord move = probe_move("single", c.power, 1, c.effects);
  // The unit in slot 5 acts when a case depends on who stands in front of it.
  UnitScene& unit = c.from_back ? f.back : f.front;
  // The result is the bonus alone, without the hit's own damage: a move of power 50 scores 100 for
  // a knock-out and 0 when the target has no AP. Effects are scored in list order, and a guard
  // replaces what came before it, so burn then guard gives 9999999, while guard then burn adds the
  // burn on top.
  EXPECT_DOUBLE_EQ(battle->computer().AI_calculate_action_effect_damage(unit, move, &f.target),
                   c.expected(f));
}

void nothing(Field&) {}

// Several cases come in pairs on both sides of a limit: 90 dodges is still fine and 91 is
// penalised, speed 50 earns nothing for a slow-down and 51 earns 99. The gyro case scores the
// target's speed less the user's, 10 - 250 = -240.
INSTANTIATE_TEST_SUITE_P(
    Effects, EffectBonus,
    ::testing::Values(
        BonusCase{"plain", {}, 0, false, nothing, [](Field&) { return 0.0; }},
        BonusCase{"burn_already_fatal",
                  {},
                  0,
                  false,
                  [](Field& f) {
                    // The burn is a percentage of max HP, so at half health it will finish the
                    // target without help, and acting on it is marked down by 200.
                    f.target.burn_amount = 50;
                    f.target.cur_hp = std::round(f.target.max_hp() / 2);
                  },
                  [](Field&) { return -200.0; }},
        BonusCase{"knock_out",
                  {},
                  50,
                  false,
                  [](Field& f) {
                    // With 1 AP left the target could still act, which is what makes felling it
                    // worth 100.
                    f.target.ap = 1;
                    f.target.cur_hp = 1;
                  },
                  [](Field&) { return 100.0; }},
        BonusCase{"knock_out_without_ap",
                  {},
                  50,
                  false,
                  [](Field& f) { f.target.cur_hp = 1; },
                  [](Field&) { return 0.0; }},
        BonusCase{"hit_on_the_away",
                  {effects::deal_damage},
                  0,
                  false,
                  [](Field& f) { f.target.recorded_data.dodges = 91.0; },
                  [](Field&) { return -300.0; }},
        BonusCase{"hit_at_ninety_dodges",
                  {effects::deal_damage},
                  0,
                  false,
                  [](Field& f) { f.target.recorded_data.dodges = 90.0; },
                  [](Field&) { return 0.0; }},
        BonusCase{"burn",
                  {effects::add_burn_20},
                  0,
                  false,
                  nothing,
                  [](Field& f) { return std::round(f.target.max_hp() * 0.2); }},
        BonusCase{"splash_counts_as_forty",
                  {effects::splash_30},
                  0,
                  false,
                  nothing,
                  [](Field& f) {
                    // The effect is rated at power 40 despite the 30 in its name, once for each of
                    // the three enemies around the target, in slots 1, 3 and 5. If one such hit
                    // did 12 damage, the bonus would be 36.
                    const PartialMove splash{40, Colour::none};
                    return 3.0 * f.battle.calculate_damage(splash, f.front, f.target).amount;
                  }},
        BonusCase{"slow_down",
                  {effects::lower_speed_10},
                  0,
                  false,
                  [](Field& f) { f.target.speed = 51; },
                  [](Field&) { return 99.0; }},
        BonusCase{"slow_down_slow_target",
                  {effects::lower_speed_10},
                  0,
                  false,
                  [](Field& f) { f.target.speed = 50; },
                  [](Field&) { return 0.0; }},
        BonusCase{"shove_with_room_behind",
                  {effects::shove},
                  0,
                  false,
                  [](Field& f) { f.battle.enemy_team[4] = UnitRef(); },
                  [](Field&) { return 50.0; }},
        BonusCase{"shove_blocked", {effects::shove}, 0, false, nothing, [](Field&) { return 0.0; }},
        BonusCase{"guard_in_front",
                  {effects::add_burn_20, effects::protect},
                  0,
                  false,
                  nothing,
                  [](Field&) { return 9999999.0; }},
        BonusCase{"guard_then_burn",
                  {effects::protect, effects::add_burn_20},
                  0,
                  false,
                  nothing,
                  [](Field& f) { return 9999999.0 + std::round(f.target.max_hp() * 0.2); }},
        BonusCase{"guard_again",
                  {effects::protect},
                  0,
                  false,
                  [](Field& f) { f.front.recorded_data.AI_protected = true; },
                  [](Field&) { return 10.0; }},
        BonusCase{"guard_behind_an_ally",
                  {effects::protect},
                  0,
                  true,
                  nothing,
                  [](Field&) { return 0.0; }},
        BonusCase{"cover_behind_an_ally",
                  {effects::protect},
                  0,
                  true,
                  [](Field& f) { f.back.passive = "cover"; },
                  [](Field&) { return 9999999.0; }},
        BonusCase{"guard_behind_nobody",
                  {effects::protect},
                  0,
                  true,
                  [](Field& f) { f.battle.player_team[1] = UnitRef(); },
                  [](Field&) { return 9999999.0; }},
        BonusCase{"break_guard",
                  {effects::nullify_protect},
                  0,
                  false,
                  [](Field& f) { f.target.recorded_data.protect = 1.0; },
                  [](Field&) { return 9999999.0; }},
        BonusCase{"fast_gyro",
                  {effects::gyro_ball},
                  0,
                  false,
                  [](Field& f) { f.front.speed = 250; },
                  [](Field&) { return -240.0; }},
        BonusCase{"copy_a_copier",
                  {effects::move_transform},
                  0,
                  false,
                  [](Field& f) { f.target.unit_name = "Daubet"; },
                  [](Field& f) {
                    // The penalty outweighs the worth of the copied unit: with power 20, speed 10
                    // and rarity 1 the sum is -9999 + 20 + 10 + 20 = -9949.
                    return -9999 + f.target.power() + f.target.speed + 20.0 * f.target.rarity;
                  }}),
    [](const ::testing::TestParamInfo<BonusCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
