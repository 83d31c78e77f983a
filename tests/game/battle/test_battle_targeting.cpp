// Attack cards, the AP cost preview, the command input, the unit search and aiming, played
// by hand through the input actions.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "game/battle/battle_scene.h"
#include "game/battle/point_unit.h"
#include "game/battle/unit_scene.h"
#include "game/moves/basic_effects.h"
#include "runtime/anim/animation_player.h"
#include "runtime/input/input.h"
#include "runtime/render/label.h"
#include "runtime/render/rich_text_label.h"
#include "support/battle_fixture.h"

namespace game::test {
namespace {

using rt::Action;

// The cards' brightness: the red channel of their tint.
constexpr double kBright = 1.0;
// 0x4d is 77, so a dimmed card has a red channel of about 0.302.
constexpr double kDimmed = 0x4d / 255.0;
double tint(const rt::Node2D* card) {
  return card->modulate.r;
}

// Builds a plain damage move that differs between probes only in target kind, name and cost, so a
// test's outcome depends on nothing else about the move.
MoveRecord probe_move(const std::string& target, const std::string& name = "Probe", int cost = 1) {
  MoveRecord move;
  move.name = name;
  move.color = Colour::none;
  move.power = 40;
  move.cost = cost;
  move.effect = {effects::deal_damage};
  // The placeholder appears twice on purpose for the card test: both must be filled, and only the
  // part before " - " is coloured.
  move.desc = "ATK:{0} - Hits and hits again for {0}.";
  // An unknown kind makes value() throw, so a mistyped probe fails while the table is built and
  // not in the middle of an aim.
  move.target = parse_target_kind(target).value();
  move.motion = Motion::mt_punch;
  move.dmg_motion = Motion::ht_knocked;
  return move;
}

// The real move table and one probe move per target kind ("aim_single", ...).
MoveCatalogue moves_with_probes() {
  std::vector<std::pair<std::string, MoveRecord>> entries;
  // The ids are "aim_" plus the kind, and AimByHand and CancelAim build the same string from their
  // parameter. A new kind has to be added here before a case can use it.
  for (const char* kind : {"single", "column", "any", "row", "team", "self", "ally", "all"})
    entries.push_back({std::string("aim_") + kind, probe_move(kind)});
  // The display name has 16 characters and the next one 12; LongNamesAreSqueezed relies on these
  // lengths lying on either side of the limit.
  entries.push_back({"aim_long_name", probe_move("single", "Thunderous Slam!")});
  entries.push_back({"aim_twelve", probe_move("single", "Twelve Chars")});
  entries.push_back({"aim_cost3", probe_move("single", "Heavy", 3)});
  entries.push_back({"aim_cost0", probe_move("single", "Free", 0)});
  return moves_with(std::move(entries));
}

// Base for the tests below. It hands the probe table to the battle fixture on construction, so the
// moves exist before a unit is made with one, and turns auto_battle off so that the player's units
// wait for input.
class TargetingTest : public BattleTest {
 protected:
  TargetingTest() : BattleTest(moves_with_probes()) {
    input.install(tree);
    globals.auto_battle = false;
  }

  // The fastest unit on the field, so that its turn comes first.
  Unit hero(const std::string& move) { return custom(60, 50, 200, 5, Colour::red, move); }
  // Speed 10 against the hero's 200, so this unit acts after the hero. The tests also use it for
  // the hero's allies.
  Unit foe() { return custom(300, 5, 10, 5, Colour::green); }

  // Starts the battle and runs until the player's unit in `slot` reads its command input.
  UnitScene& command(TeamSpec player, TeamSpec enemy, int slot) {
    start(std::move(player), std::move(enemy));
    UnitScene* actor = at(1, slot);
    // This has to be an EXPECT: a fatal ASSERT returns without a value and does not compile in a
    // function that returns a reference. On a time-out the test therefore goes on with an actor
    // that is not reading input.
    EXPECT_TRUE(run_until(
        [&] { return battle->current_act_unit.get() == actor && actor->input_ui()->is_visible(); },
        10));
    // Lets the command input settle before a test sends its first key.
    run_for(0.5);
    return *actor;
  }

  // One frame with the action down.
  void tap(Action action) {
    // The second step, with the key up, makes the next tap a new press; without it {up, up} could
    // pass for one long press.
    input.press(action);
    tree.step();
    input.release(action);
    tree.step();
  }
  // From the command input: Accept, then the close of the cards and the aim's first wait.
  void begin_aim() {
    tap(Action::Accept);
    run_for(0.5);
  }

  // Walks the player's side and then the enemy's, each by slot, so the labels come out as P1 to
  // P6, then E1 to E6. Expected lists have to be written in that order, whatever order the aim
  // chose the units in. Empty slots give null and are skipped.
  std::vector<std::string> shown(const char* marker) {
    std::vector<std::string> units;
    for (int team = 1; team <= 2; ++team)
      for (int slot = 1; slot <= 6; ++slot)
        if (UnitScene* unit = at(team, slot); unit && unit->marker(marker)->is_visible())
          units.push_back(label(*unit));
    return units;
  }
  // Unlike shown, this keeps the order of the battle's own target list. A reference whose unit is
  // gone is listed as "null" instead of being dereferenced.
  std::vector<std::string> targets() {
    std::vector<std::string> units;
    for (const UnitRef& unit : *battle->current_target_unit())
      units.push_back(unit ? label(*unit) : "null");
    return units;
  }

  rt::Input input;
};

// ------------------------------------------------------------------ cards and preview
class CardTest : public TargetingTest {
 protected:
  // A still field: both sides stand, nobody takes a turn.
  UnitScene& still(const std::string& move1, const std::string& move2) {
    // hero supplies the first move and slot3 the second, so atk1 and atk2 below are move1 and
    // move2.
    Unit record = hero(move1);
    record->rix.slot3 = {move2, move2};
    TeamSpec player, enemy;
    player[1] = record;
    enemy[1] = foe();
    start(player, enemy);
    // Set after start but before the entry is over; the battle reads it then and stops, so no turn
    // interferes with the cards.
    battle->display_mode = true;
    run_for(3);
    UnitScene& unit = *at(1, 2);
    // No turn comes to fill the cards, so they are filled by hand. The last argument is the card's
    // number, 1 or 2.
    battle->setup_attack_data(unit, unit.atk1, 1);
    battle->setup_attack_data(unit, unit.atk2, 2);
    return unit;
  }
  // Starts the switch as a task of the battle and gives it 0.3 s, after which both cards are taken
  // to be in place.
  void switch_cards(UnitScene& unit) {
    rt::start(battle, battle->switch_attack_ui(&unit));
    run_for(0.3);
  }
  // box1 is whichever card lies in front, not a fixed node: after one switch it is the node named
  // AttackInfo2. The move is read from the card's metadata, so this tests the card itself and not
  // unit.selected_attack.
  std::string front_move(const UnitScene& unit) {
    return std::any_cast<std::string>(*unit.box1()->meta("move_name"));
  }
  // One name for each pip in child order, so index 0 of the result is the first pip in the box.
  std::vector<std::string> pip_animations(const UnitScene& unit) {
    std::vector<std::string> names;
    const rt::Node* box = unit.ap_box();
    for (std::size_t i = 0; i < box->child_count(); ++i)
      names.push_back(
          box->child(i)->find_as<rt::AnimationPlayer>("AnimationPlayer")->current_animation());
    return names;
  }
};

TEST_F(CardTest, FillsTheCardFromTheMoveRecord) {
  UnitScene& unit = still("struggle", "aim_long_name");
  battle->setup_attack_data(unit, "struggle", 1);
  rt::Node2D* card = unit.find_as<rt::Node2D>("InputUI/AttackInfo1");
  // Drops the first character of the colour string, since the tag on the card holds the bare
  // digits.
  const std::string dark = game.vesl_types.color(Colour::red, Shade::dark).substr(1);
  const std::string desc = game.moves.active.at("struggle").desc;
  // The expected text takes the description from " - " onwards as it stands in the move table; the
  // part before it is replaced by the coloured ATK figure.
  EXPECT_EQ(card->find_as<rt::RichTextLabel>("AtkInfoLabel")->text,
            "[color=" + dark + "]ATK:25[/color]" + desc.substr(desc.find(" - ")));
  EXPECT_EQ(card->find_as<rt::Label>("AtkNameLabel")->text, "Struggle");
  EXPECT_EQ(card->find("CostContainer")->child_count(), 1u);
  EXPECT_EQ(std::any_cast<std::string>(*card->meta("move_name")), "struggle");

  battle->setup_attack_data(unit, "aim_cost3", 2);
  rt::Node2D* back = unit.find_as<rt::Node2D>("InputUI/AttackInfo2");
  EXPECT_NEAR(tint(back), kDimmed, 1e-6);
  EXPECT_EQ(back->find("CostContainer")->child_count(), 3u);
  // The probe's own colour is none, so the dark red expected here is that of the unit. Both
  // placeholders have become the power, 40.
  EXPECT_EQ(back->find_as<rt::RichTextLabel>("AtkInfoLabel")->text,
            "[color=" + dark + "]ATK:40[/color] - Hits and hits again for 40.");
}

TEST_F(CardTest, LongNamesAreSqueezed) {
  UnitScene& unit = still("aim_long_name", "aim_twelve");
  struct Case {
    const char* move;
    double scale;
  };
  // Both names go onto the same card, the long one first. The second case thus also checks that a
  // squeezed label returns to full width when a shorter name follows.
  for (const Case& c : {Case{"aim_long_name", 0.6}, Case{"aim_twelve", 1.0}}) {
    battle->setup_attack_data(unit, c.move, 1);
    EXPECT_NEAR(unit.find_as<rt::Label>("InputUI/AttackInfo1/AtkNameLabel")->scale.x, c.scale, 1e-9)
        << c.move;
  }
}

TEST_F(CardTest, SwitchingTogglesTheFrontCardAndTheSelection) {
  UnitScene& unit = still("aim_single", "aim_row");
  // One switch makes the second card the front one: it is bright at (0, 0), while the other is
  // dimmed and offset by (32, 8). A second switch must bring back the starting state, including
  // which node is in front.
  switch_cards(unit);
  EXPECT_EQ(unit.selected_attack, "aim_row");
  EXPECT_EQ(front_move(unit), "aim_row");
  EXPECT_NEAR(tint(unit.box1()), kBright, 1e-6);
  EXPECT_NEAR(tint(unit.box2()), kDimmed, 1e-6);
  EXPECT_EQ(unit.box1()->position, rt::Vec2(0, 0));
  EXPECT_EQ(unit.box2()->position, rt::Vec2(32, 8));
  switch_cards(unit);
  EXPECT_EQ(unit.selected_attack, "aim_single");
  EXPECT_EQ(front_move(unit), "aim_single");
  EXPECT_EQ(unit.box1()->name(), "AttackInfo1");
}

TEST_F(CardTest, SwitchSelectionEdgeCases) {
  UnitScene& same = still("aim_single", "aim_single");
  switch_cards(same);
  EXPECT_EQ(same.selected_attack, "aim_single");
  // Neither card holds this move, so there is nothing to toggle from; the switch must still end on
  // a move the unit has.
  same.selected_attack = "struggle";
  switch_cards(same);
  EXPECT_EQ(same.selected_attack, "aim_single");
}

// The effects' contract: refill the pair, then switch twice, awaiting only the first.
TEST_F(CardTest, RefillAndDoubleSwitchBringsTheFrontCardBackBright) {
  UnitScene& unit = still("aim_single", "aim_row");
  switch_cards(unit);
  // Refilling does not undo the switch. AttackInfo2 stays in front but is dimmed, because card
  // number 2 is tinted as the back card even while it lies in front.
  battle->setup_attack_data(unit, unit.atk1, 1);
  battle->setup_attack_data(unit, unit.atk2, 2);
  EXPECT_EQ(unit.box1()->name(), "AttackInfo2");
  EXPECT_NEAR(tint(unit.box1()), kDimmed, 1e-6);
  // The battle and the unit are passed as parameters, which are copied into the coroutine's frame.
  // Captures would live in the temporary lambda, which is destroyed at the end of this statement
  // while the coroutine still has to run.
  rt::Task<> twice = [](BattleScene* b, UnitRef u) -> rt::Task<> {
    co_await b->switch_attack_ui(u);
    rt::start(b, b->switch_attack_ui(u));
  }(battle, &unit);
  rt::start(battle, std::move(twice));
  // Time for two switches of 0.3 s each. Two toggles cancel out, so the same node is in front with
  // the same move selected, but now bright.
  run_for(0.6);
  EXPECT_EQ(unit.box1()->name(), "AttackInfo2");
  EXPECT_NEAR(tint(unit.box1()), kBright, 1e-6);
  EXPECT_EQ(unit.selected_attack, "aim_row");
}

TEST_F(CardTest, CostPreviewMarksThePipsTheMoveWillSpend) {
  UnitScene& unit = still("aim_cost3", "aim_cost0");
  // ap_cost_preview takes no unit, and in a still field nobody has the turn, so the acting unit is
  // set by hand.
  battle->current_act_unit = &unit;
  struct Case {
    const char* move;
    int ap;
    std::vector<std::string> pips;
  };
  const std::string R = "RESET", S = "shine", M = "missing";
  // With 4 AP and a cost of 3, pips 0 to 3 are filled and the last three of them, 1 to 3, shine.
  // With 2 AP the cost cannot be met and all five show as missing. A cost of 0 marks none, which
  // also shows that the marks of the case before are cleared.
  const std::vector<Case> cases = {
      {"aim_cost3", 4, {R, S, S, S, R}},
      {"aim_cost3", 2, {M, M, M, M, M}},
      {"aim_cost0", 5, {R, R, R, R, R}},
  };
  for (const Case& c : cases) {
    unit.selected_attack = c.move;
    unit.ap = c.ap;
    battle->ap_cost_preview();
    EXPECT_EQ(pip_animations(unit), c.pips) << c.move << " at " << c.ap << " AP";
  }
  battle->stop_ap_cost_preview();
  EXPECT_EQ(pip_animations(unit), std::vector<std::string>(5, R));
}

// ------------------------------------------------------------------ aiming by hand
struct AimCase {
  const char* name;
  std::string kind;
  // Counted from 1 like the other slot lists here; the test subtracts 1 to index the team specs.
  int actor_slot;
  std::vector<int> allies;  // other player units
  std::vector<int> enemies;
  std::vector<int> dodging;  // enemy slots with 99 dodges
  // Tapped one after another once the aim is open, so each key moves on from the unit the one
  // before it reached.
  std::vector<Action> keys;
  std::vector<std::string> marked;  // Targeted after the keys
  std::vector<std::string> chosen;  // the targets on Accept
};

// gtest finds this operator through the namespace of AimCase and uses it in failure messages;
// without it the parameter would be printed as raw bytes.
std::ostream& operator<<(std::ostream& out, const AimCase& c) {
  return out << c.name;
}

class AimByHand : public TargetingTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AimByHand, MarksAndConfirmsTheChosenTargets) {
  const AimCase& c = GetParam();
  TeamSpec player, enemy;
  player[c.actor_slot - 1] = hero("aim_" + c.kind);
  for (int slot : c.allies) player[slot - 1] = foe();
  for (int slot : c.enemies) enemy[slot - 1] = foe();
  UnitScene& actor = command(player, enemy, c.actor_slot);
  // The dodges live on the units in the field, which exist only after command has run, and they
  // must be set before the aim opens, since they decide which row is on offer.
  for (int slot : c.dodging) at(2, slot)->recorded_data.dodges = 99.0;
  // Taken before the aim, so that a first Accept that also confirmed the move would show as spent
  // AP.
  const int ap = actor.ap;
  begin_aim();
  for (Action key : c.keys) tap(key);
  EXPECT_EQ(shown("Targeted"), c.marked);
  EXPECT_EQ(actor.ap, ap) << "the press that starts an aim does not confirm it";
  // The targets are read right after this tap, and the markers must be gone from both sides by
  // then, including those on units that were on offer but not chosen.
  tap(Action::Accept);
  EXPECT_EQ(targets(), c.chosen);
  EXPECT_TRUE(shown("Targeted").empty());
  EXPECT_TRUE(shown("Targetable").empty());
}

const Action up = Action::up, down = Action::down, left = Action::left, right = Action::right;

// An aim starts at the slot facing the actor if a unit stands there: slot 2 faces E2, up gives E1,
// and up again wraps to E3. From back slot 5 it starts at E1. Left and right jump between slot n
// and slot n + 3, so E2 reaches E5, but not E4 if slot 5 is empty. Ninety-nine dodges make a front
// unit count as away, which opens the back row to single, column and row moves; any ignores this.
// The all kind steps through both sides, as in P1, P4, E1.
INSTANTIATE_TEST_SUITE_P(
    TargetKinds, AimByHand,
    ::testing::Values(
        AimCase{"single_faces", "single", 2, {}, {1, 2, 3}, {}, {}, {"E2"}, {"E2"}},
        AimCase{"single_up", "single", 2, {}, {1, 2, 3}, {}, {up}, {"E1"}, {"E1"}},
        AimCase{"single_wraps", "single", 2, {}, {1, 2, 3}, {}, {up, up}, {"E3"}, {"E3"}},
        AimCase{"single_skips_empty", "single", 2, {}, {2, 3}, {}, {up}, {"E3"}, {"E3"}},
        AimCase{"single_from_back_row", "single", 5, {}, {1, 2, 3}, {}, {}, {"E1"}, {"E1"}},
        AimCase{"single_lone_unit_stays", "single", 1, {}, {3}, {}, {up, left}, {"E3"}, {"E3"}},
        AimCase{"single_empty_front", "single", 2, {}, {4, 6}, {}, {right}, {"E6"}, {"E6"}},
        AimCase{"single_front_away", "single", 1, {}, {1, 2, 5}, {1, 2}, {}, {"E5"}, {"E5"}},
        AimCase{"single_lone_away", "single", 1, {}, {2}, {2}, {}, {"E2"}, {"E2"}},
        // Nobody behind a front row that is away: that row stays on offer.
        AimCase{"single_all_away", "single", 2, {}, {1, 2}, {1, 2}, {}, {"E2"}, {"E2"}},
        AimCase{"column_behind", "column", 3, {}, {1, 3, 6}, {}, {}, {"E3", "E6"}, {"E3", "E6"}},
        AimCase{"column_alone", "column", 3, {}, {1, 3, 6}, {}, {down}, {"E1"}, {"E1"}},
        AimCase{"column_back_row", "column", 1, {}, {1, 4}, {1}, {}, {"E4"}, {"E4"}},
        AimCase{"any_faces", "any", 2, {}, {2, 5}, {}, {}, {"E2"}, {"E2"}},
        AimCase{"any_row_jump", "any", 2, {}, {2, 5}, {}, {left}, {"E5"}, {"E5"}},
        AimCase{"any_jump_blocked", "any", 2, {}, {2, 4}, {}, {right}, {"E2"}, {"E2"}},
        AimCase{"any_into_back_row", "any", 3, {}, {3, 4}, {}, {down}, {"E4"}, {"E4"}},
        AimCase{"any_ignores_away", "any", 1, {}, {1, 4}, {1}, {}, {"E1"}, {"E1"}},
        AimCase{"ally_self_first", "ally", 1, {2}, {1}, {}, {}, {"P1"}, {"P1"}},
        AimCase{"ally_from_back", "ally", 4, {2}, {1}, {}, {}, {"P2"}, {"P2"}},
        AimCase{"ally_step", "ally", 1, {2}, {1}, {}, {down}, {"P2"}, {"P2"}},
        AimCase{"all_to_enemy", "all", 1, {}, {4}, {}, {down}, {"E4"}, {"E4"}},
        AimCase{"all_wraps", "all", 1, {}, {4}, {}, {down, down}, {"P1"}, {"P1"}},
        AimCase{"all_jump_sides", "all", 1, {4}, {1}, {}, {down, down, left}, {"P4"}, {"P4"}},
        AimCase{"all_jump_back", "all", 1, {}, {1, 4}, {}, {down, down, right}, {"E1"}, {"E1"}},
        AimCase{"row_front", "row", 2, {}, {1, 3, 5}, {}, {}, {"E1", "E3"}, {"E1", "E3"}},
        AimCase{"row_front_away", "row", 2, {}, {1, 3, 5}, {1, 3}, {}, {"E5"}, {"E5"}},
        AimCase{
            "team", "team", 2, {}, {1, 5, 6}, {}, {down}, {"E1", "E5", "E6"}, {"E1", "E5", "E6"}},
        AimCase{"self", "self", 2, {3}, {1}, {}, {left}, {"P2"}, {"P2"}}),
    [](const ::testing::TestParamInfo<AimCase>& info) { return std::string(info.param.name); });

// Actor and target are the same unit here, so its turn marker has to give way to the targeting
// marker.
TEST_F(TargetingTest, SelfAimHidesTheTurnMarkerUntilConfirmed) {
  TeamSpec player, enemy;
  player[1] = hero("aim_self");
  enemy[1] = foe();
  UnitScene& actor = command(player, enemy, 2);
  begin_aim();
  EXPECT_FALSE(actor.marker("Active")->is_visible());
  EXPECT_TRUE(actor.marker("Targetable")->is_visible());
  tap(Action::Accept);
  EXPECT_EQ(targets(), std::vector<std::string>{"P2"});
  EXPECT_FALSE(actor.marker("Targetable")->is_visible());
}

// Covers an aim that picks one unit, one that takes a group and one on the actor itself. Each has
// to hand control back to the command input when cancelled.
class CancelAim : public TargetingTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CancelAim, ReturnsToTheCommandInput) {
  TeamSpec player, enemy;
  player[1] = hero(std::string("aim_") + GetParam());
  enemy[1] = foe();
  UnitScene& actor = command(player, enemy, 2);
  begin_aim();
  EXPECT_FALSE(actor.input_ui()->is_visible());
  tap(Action::Cancel);
  // Leaves time for the cards to come back; the checks then need the same unit to hold the turn
  // with its marker shown again.
  run_for(0.6);
  EXPECT_TRUE(shown("Targeted").empty());
  EXPECT_TRUE(actor.input_ui()->is_visible());
  EXPECT_TRUE(actor.marker("Active")->is_visible());
  EXPECT_EQ(battle->current_act_unit.get(), &actor);
  // A visible input is not proof that it listens, so the aim is opened a second time.
  begin_aim();
  EXPECT_FALSE(shown("Targeted").empty()) << "the command input reads Accept again";
}

INSTANTIATE_TEST_SUITE_P(Kinds, CancelAim, ::testing::Values("single", "row", "self"));

TEST_F(TargetingTest, CancelInTheCommandInputWaitsInsteadOfAiming) {
  TeamSpec player, enemy;
  player[1] = hero("aim_single");
  enemy[1] = foe();
  command(player, enemy, 2);
  tap(Action::Cancel);
  run_for(0.3);
  // The whole list is compared, so one tap must give exactly one message.
  EXPECT_EQ(trace("name"), std::vector<std::string>{"name P2 Can't wait!"});
  EXPECT_TRUE(shown("Targeted").empty());
}

TEST_F(TargetingTest, HoldingADirectionSwitchesTheCards) {
  Unit record = hero("aim_single");
  // The second card gets the row move, so a switch is visible in selected_attack.
  record->rix.slot3 = {"aim_row", "aim_row"};
  TeamSpec player, enemy;
  player[1] = record;
  enemy[1] = foe();
  UnitScene& actor = command(player, enemy, 2);
  input.press(Action::right);
  run_for(0.1);
  input.release(Action::right);
  run_for(0.2);
  EXPECT_EQ(actor.selected_attack, "aim_row");
  begin_aim();
  // E2 is alone in its row, so either move would mark it; the selected_attack checks before and
  // after the aim are what tell the two moves apart.
  EXPECT_EQ(shown("Targeted"), std::vector<std::string>{"E2"});
  tap(Action::Accept);
  EXPECT_EQ(targets(), std::vector<std::string>{"E2"});
  EXPECT_EQ(actor.selected_attack, "aim_row");
}

// With nobody left on the other side, confirming passes the turn: no walk, no hit, no AP.
TEST_F(TargetingTest, AnEmptyTargetListPassesTheTurn) {
  TeamSpec player, enemy;
  player[1] = hero("aim_single");
  enemy[1] = foe();
  UnitScene& actor = command(player, enemy, 2);
  // Fetched before the team is emptied, because the unit itself is still needed for the health
  // check at the end.
  UnitScene* enemy_unit = at(2, 2);
  // Clears only the battle's list of enemies, so the aim finds nobody while the turn is already
  // under way.
  battle->enemy_team = {};
  const rt::Vec2 home = actor.position;
  const int ap = actor.ap;
  begin_aim();
  EXPECT_TRUE(shown("Targeted").empty());
  tap(Action::Accept);
  EXPECT_TRUE(targets().empty());
  // Checked on every frame, because a walk to the target and back would end at home and escape a
  // single check afterwards.
  for (int frame = 0; frame < 60; ++frame) {
    tree.step();
    EXPECT_EQ(actor.position, home);
  }
  EXPECT_EQ(actor.ap, ap);
  EXPECT_TRUE(trace("damage").empty());
  EXPECT_EQ(enemy_unit->cur_hp, enemy_unit->max_hp());
  EXPECT_TRUE(actor.played_turn);
}

TEST_F(TargetingTest, VersusEnemySideAimsAtThePlayerSide) {
  // In versus mode the enemy side is commanded by hand as well. command only waits for team 1, so
  // the same wait is written out here for team 2.
  globals.versus_mode = true;
  TeamSpec player, enemy;
  player[0] = foe();
  player[2] = foe();
  enemy[2] = hero("aim_single");
  start(player, enemy);
  UnitScene* actor = at(2, 3);
  ASSERT_TRUE(run_until(
      [&] { return battle->current_act_unit.get() == actor && actor->input_ui()->is_visible(); },
      10));
  run_for(0.5);
  begin_aim();
  // The actor in enemy slot 3 faces P3. Player slot 2 is empty, so up skips it and lands on P1.
  EXPECT_EQ(shown("Targeted"), std::vector<std::string>{"P3"});
  tap(Action::up);
  tap(Action::Accept);
  EXPECT_EQ(targets(), std::vector<std::string>{"P1"});
}

// ------------------------------------------------------------------ unit search
TEST_F(TargetingTest, SearchVisitsEveryUnitInTurnOrder) {
  TeamSpec player, enemy;
  player[1] = hero("aim_single");
  player[3] = foe();
  enemy[0] = foe();
  enemy[4] = foe();
  UnitScene& actor = command(player, enemy, 2);
  input.press(Action::Info);
  tree.step();
  input.release(Action::Info);
  run_for(0.3);
  auto* box = battle->find_as<rt::Node2D>("Searchbox");
  EXPECT_TRUE(box->is_visible());
  std::vector<std::string> visited = shown("Targeted");
  // One tap for each unit in play. With the unit marked on opening that makes five entries for
  // four units, and the last tap must wrap round to the start.
  for (std::size_t i = 0; i < battle->units_in_play.size(); ++i) {
    tap(Action::right);
    const std::vector<std::string> now = shown("Targeted");
    ASSERT_EQ(now.size(), 1u);
    visited.push_back(now[0]);
  }
  std::vector<std::string> order;
  for (const UnitRef& unit : battle->units_in_play) order.push_back(label(*unit));
  // Closes the expected round with the actor, which as the fastest unit also heads units_in_play.
  order.push_back(label(actor));
  EXPECT_EQ(visited, order);
  // After the full round the box is back on the actor, so its name label must show the actor's
  // species.
  const std::string species = game.vslg.rix(actor.unit_dict->species).name;
  EXPECT_EQ(box->find_as<rt::Label>("Stats/Name")->text, species);

  input.press(Action::Cancel);
  run_for(0.5);
  input.release(Action::Cancel);
  run_for(0.5);
  EXPECT_FALSE(box->is_visible());
  EXPECT_TRUE(shown("Targeted").empty());
  EXPECT_TRUE(actor.input_ui()->is_visible());
  // Aiming still has to work once the search has closed. Enemy slot 2 is empty, so the aim starts
  // at E1 instead of the facing slot.
  begin_aim();
  EXPECT_EQ(shown("Targeted"), std::vector<std::string>{"E1"});
}

}  // namespace
}  // namespace game::test
