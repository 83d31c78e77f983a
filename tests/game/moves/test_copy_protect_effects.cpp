/*
 * Runs protect, destiny bond, sketch, canvas, transform and metronome as battle tasks and checks
 * the state they leave behind. A test builds the field, looks up its units, aims where the effect
 * needs a target, and runs the effect to its end before reading results. Those come from the units
 * and their recorded_data, the battle's effects_in_play registry and the fixture's event log. The
 * log keeps growing across effects, so a banner count covers everything since it was last cleared.
 */
#include "game/moves/copy_protect_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "game/moves/basic_effects.h"
#include "game/moves/effect_fixture.h"
#include "runtime/render/sprite.h"

namespace game::test {
namespace {

using namespace game::effects;

class CopyProtectTest : public EffectTest {
 protected:
  int banners(const std::string& text) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&text](const auto& e) {
      return e.kind == "name" && e.text == text;
    }));
  }
  // The user in P2 with `move` in both slots, facing an enemy front row of three.
  void line_up(const std::string& move, Unit foe = nullptr) {
    // The specs count from 0 while at() counts from 1, so player[1] becomes at(1, 2). A null foe
    // is replaced by the plain tackle unit.
    TeamSpec player, enemy;
    player[0] = custom(200, 60, 20, 5, Colour::red, "tackle");
    player[1] = custom(200, 80, 40, 5, Colour::red, move);
    enemy[0] = custom(300, 60, 30, 5, Colour::red, "tackle");
    enemy[1] = foe ? foe : custom(300, 60, 30, 5, Colour::red, "tackle");
    enemy[2] = custom(300, 60, 30, 5, Colour::red, "tackle");
    still_field(player, enemy);
    user = at(1, 2);
    foe_unit = at(2, 2);
  }

  UnitScene* user = nullptr;
  UnitScene* foe_unit = nullptr;
};

// ------------------------------------------------------------------ protect

TEST_F(CopyProtectTest, ProtectBlocksAddUpAndOneBlockStopsAWholeMultiHitAction) {
  line_up("protect");
  run_task(protect(*user));
  run_task(protect(*user));
  EXPECT_EQ(user->recorded_data.protect, 2);
  EXPECT_TRUE(user->recorded_data.AI_protected);
  const double hp = user->cur_hp;
  // triple_kick hits several times, yet protect drops only from 2 to 1 and no health is lost: a
  // block is spent per action, not per hit.
  aim(*foe_unit, "triple_kick", {user});
  run_task(battle->unit_action(foe_unit, battle->current_target_unit()));
  EXPECT_EQ(user->cur_hp, hp);
  EXPECT_EQ(user->recorded_data.protect, 1);
}

// ------------------------------------------------------------------ destiny bond

enum class Striker { acting, out_of_turn, none, itself };

struct BondCase {
  const char* name;
  Striker striker;
  bool striker_falls;
};

const BondCase kBond[] = {
    {"acting_unit_falls", Striker::acting, true},
    {"round_end_striker_falls", Striker::out_of_turn, true},
    {"nobody_acting", Striker::none, false},
    {"own_doing", Striker::itself, false},
};

class DestinyBondTest : public CopyProtectTest, public ::testing::WithParamInterface<BondCase> {
 protected:
  // The bond has to learn its striker from the battle, because the damage in fell_user names none.
  // An acting unit and an out-of-turn one sit in different fields; Striker::none leaves both as
  // the field setup had them.
  void name_striker(Striker who) {
    if (who == Striker::acting) battle->current_act_unit = foe_unit;
    if (who == Striker::out_of_turn) battle->current_delayed_actor = foe_unit;
    if (who == Striker::itself) battle->current_act_unit = user;
  }
  void fell_user() { run_task(battle->suffer_damage(user, DamageTriple{9999, Colour::none, 1})); }
};

TEST_P(DestinyBondTest, TheUnitThatFellsTheUserFallsWithIt) {
  line_up("destiny_bond");
  run_task(destiny_bond(*user));
  // The striker is named after the bond is filed and before the damage, because the bond fires as
  // the user falls and needs the actor then.
  name_striker(GetParam().striker);
  fell_user();
  EXPECT_LT(user->cur_hp, 1);
  if (GetParam().striker_falls) {
    EXPECT_EQ(foe_unit->cur_hp, 0);
    EXPECT_FALSE(at(2, 2)) << "the striker left the field";
    EXPECT_EQ(banners("The bell tolls..."), 1);
  } else {
    EXPECT_EQ(foe_unit->cur_hp, foe_unit->max_hp());
    EXPECT_EQ(banners("The bell tolls..."), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Strikers, DestinyBondTest, ::testing::ValuesIn(kBond),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CopyProtectTest, AStrikerFelledByABondDoesNotSetOffItsOwn) {
  line_up("destiny_bond");
  run_task(destiny_bond(*user));
  // Both units hold a bond here. The foe falls to the user's bond, and its own must be gone
  // without firing: a second banner would raise the count to 2.
  run_task(destiny_bond(*foe_unit));
  battle->current_act_unit = foe_unit;
  run_task(battle->suffer_damage(user, DamageTriple{9999, Colour::none, 1}));
  EXPECT_EQ(foe_unit->cur_hp, 0);
  EXPECT_EQ(banners("The bell tolls..."), 1);
  EXPECT_EQ(battle->effects_in_play.count(Phase::on_death, foe_unit, destiny_bond_fire), 0);
  for (int slot : {1, 3}) EXPECT_TRUE(at(2, slot)) << "enemy slot " << slot;
  EXPECT_TRUE(at(1, 1));
}

TEST_F(CopyProtectTest, TheBondEndsAtTheUsersNextTurnStart) {
  line_up("destiny_bond");
  run_task(destiny_bond(*user));
  EXPECT_EQ(battle->effects_in_play.count(Phase::on_death, user, destiny_bond_fire), 1);
  EXPECT_EQ(battle->effects_in_play.count(Phase::on_turn_start, user, destiny_bond_timeout), 1);
  // The timeout is called directly rather than by playing a turn. It has to take out both entries,
  // the death effect and itself, so that neither is left for later turns.
  run_task(destiny_bond_timeout(*user));
  EXPECT_EQ(battle->effects_in_play.count(Phase::on_death, user, destiny_bond_fire), 0);
  EXPECT_EQ(battle->effects_in_play.count(Phase::on_turn_start, user, destiny_bond_timeout), 0);
}

// ------------------------------------------------------------------ sketch

struct SketchCase {
  const char* name;
  const char* first;  // the user's two moves
  const char* second;
  const char* copied;  // the target's selected move
  const char* first_after;
  const char* second_after;
  const char* banner;
};

// With sketch in both slots only the first is replaced. Copying sketch leaves the moves as they
// were but still shows the banner, which tells that row from one where nothing happened.
const SketchCase kSketch[] = {
    {"first_slot", "sketch", "sketch", "ember", "ember", "sketch", "Copied Ember"},
    {"second_slot", "tackle", "sketch", "ember", "tackle", "ember", "Copied Ember"},
    {"copies_sketch", "sketch", "tackle", "sketch", "sketch", "tackle", "Copied Sketch"},
};

class SketchTest : public CopyProtectTest, public ::testing::WithParamInterface<SketchCase> {};

TEST_P(SketchTest, LearnsTheTargetsSelectedMoveForGood) {
  const SketchCase& c = GetParam();
  // The test keeps hold of the record that the team uses, so the writes that make the new move
  // permanent can be read back from it below.
  Unit record = custom(200, 80, 40, 5, Colour::red, "sketch");
  // Both entries of a slot hold the same move, so the unit starts with c.first whichever entry
  // slot1_selected points at.
  record->rix.slot1 = {c.first, c.first};
  record->rix.slot3 = {c.second, c.second};
  TeamSpec player, enemy;
  player[1] = record;
  enemy[1] = custom(300, 60, 30, 5, Colour::red, "tackle");
  still_field(player, enemy);
  user = at(1, 2);
  foe_unit = at(2, 2);
  foe_unit->selected_attack = c.copied;
  aim(*user, "sketch", {foe_unit});
  run_task(sketch(*user));
  EXPECT_EQ(user->atk1, c.first_after);
  EXPECT_EQ(user->atk2, c.second_after);
  EXPECT_EQ(record->rix.slot1[record->slot1_selected], c.first_after);
  EXPECT_EQ(record->rix.slot3[record->slot3_selected], c.second_after);
  EXPECT_EQ(banners(c.banner), 1);
  EXPECT_EQ(user->box2()->modulate, rt::Color()) << "both cards undimmed";
  const std::any* front_move = user->box1()->meta("move_name");
  ASSERT_TRUE(front_move);
  EXPECT_EQ(std::any_cast<std::string>(*front_move), c.first_after);
}

INSTANTIATE_TEST_SUITE_P(Slots, SketchTest, ::testing::ValuesIn(kSketch),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CopyProtectTest, CanvasAfterSketchingAUnitWithoutAbilityDoesNothing) {
  line_up("sketch");
  aim(*user, "sketch", {foe_unit});
  run_task(sketch(*user));
  const std::string* sketched = user->recorded_data.get<std::string>("sketched");
  ASSERT_TRUE(sketched);
  // A target without an ability is stored as the text "none", so canvas has to tell that text from
  // a real ability.
  EXPECT_EQ(*sketched, "none");
  const std::string ability = user->passive;
  forget_events();
  run_task(canvas(*user));
  EXPECT_EQ(user->passive, ability);
  EXPECT_EQ(banners("Canvas"), 0);
  EXPECT_TRUE(user->recorded_data.get<std::string>("sketched")) << "kept for a later canvas";
}

// ------------------------------------------------------------------ transform

TEST_F(CopyProtectTest, TransformTakesTheTargetsFormButKeepsHealthIdAndRecord) {
  line_up("transform", unit("amplet", 6));
  // Health is lowered first so that current and full health differ; a refill or a copy of the
  // target's health would then show.
  user->cur_hp -= 30;
  const double max_hp = user->max_hp(), cur_hp = user->cur_hp;
  const auto id = user->unit_id;
  const Unit own = user->unit_dict;
  aim(*user, "transform", {foe_unit});
  run_task(move_transform(*user));
  EXPECT_EQ(user->unit_name, foe_unit->unit_name);
  EXPECT_EQ(user->sprite, foe_unit->sprite);
  EXPECT_EQ(user->color, foe_unit->color);
  EXPECT_EQ(user->atk1, foe_unit->atk1);
  EXPECT_EQ(user->atk2, foe_unit->atk2);
  EXPECT_EQ(user->max_hp(), max_hp);
  EXPECT_EQ(user->cur_hp, cur_hp);
  EXPECT_EQ(user->unit_id, id);
  EXPECT_EQ(user->unit_dict, own);
  // The pointer check above would pass even if the record had been overwritten in place, so its
  // content is checked as well.
  EXPECT_EQ(own->species, "verdling") << "the user's own record is untouched";
  EXPECT_TRUE(user->is_visible());
  EXPECT_FALSE(user->find("Afterimage"));
  EXPECT_EQ(user->sprite_2d()->self_modulate, rt::Color()) << "the tint is undone";
}

TEST_F(CopyProtectTest, TransformIntoMorphelChangesNothing) {
  line_up("transform", unit("morphel", 6));
  const std::string name = user->unit_name;
  const int sprite = user->sprite;
  aim(*user, "transform", {foe_unit});
  run_task(move_transform(*user));
  EXPECT_EQ(user->unit_name, name);
  EXPECT_EQ(user->sprite, sprite);
  EXPECT_FALSE(user->find("Afterimage"));
}

TEST_F(CopyProtectTest, TransformIntoItselfRefillsPointsClearsBurnAndFilesTheAbilityAgain) {
  line_up("transform");
  // Run before the count is taken, so that filed includes what this setup files; transform then
  // adds one more entry next to the old ones instead of replacing them.
  battle->unit_post_setup(*user);
  const AbilityRecord& ability = game.moves.passive.at(user->passive);
  const int filed = battle->effects_in_play.count(ability.trigger, user, ability.effect);
  const int full_ap = user->ap;
  // AP, burn and health are all moved off their starting values, as only the first two may be
  // reset: the 25 lost health stays lost.
  user->ap = 1;
  user->burn_amount = 20;
  user->cur_hp -= 25;
  const double hp = user->cur_hp;
  aim(*user, "transform", {user});
  run_task(move_transform(*user));
  run_for(0.2);
  EXPECT_EQ(user->ap, full_ap);
  EXPECT_EQ(user->burn_amount, 0);
  EXPECT_EQ(user->cur_hp, hp);
  EXPECT_EQ(battle->effects_in_play.count(ability.trigger, user, ability.effect), filed + 1);
}

// ------------------------------------------------------------------ metronome

TEST_F(CopyProtectTest, MetronomePerformsTheFirstShuffledKeyForFree) {
  line_up("metronome");
  std::vector<std::string> before = game.move_state.metronome_draws;
  const int ap = user->ap;
  double enemy_hp = 0;
  for (int slot : {1, 2, 3}) enemy_hp += at(2, slot)->cur_hp;
  aim(*user, "metronome", {user});
  run_task(metronome(*user));
  // The shuffle leaves the performed key at the front, so the draw can be identified afterwards
  // although the test does not choose it.
  const std::string drawn = game.move_state.metronome_draws.front();
  EXPECT_EQ(banners(game.moves.active.at(drawn).name), 1) << drawn;
  EXPECT_EQ(user->ap, ap) << "the drawn move is a free action";
  EXPECT_EQ(user->selected_attack, "metronome");
  double enemy_after = 0;
  // A felled enemy leaves its slot empty and adds 0, so the sum drops whether the drawn move
  // wounds or fells.
  for (int slot : {1, 2, 3})
    if (UnitScene* e = at(2, slot)) enemy_after += e->cur_hp;
  EXPECT_LT(enemy_after, enemy_hp) << drawn;
  std::vector<std::string> after = game.move_state.metronome_draws;
  // Sorted copies compare equal only when the same keys are present the same number of times, so a
  // lost or doubled key fails.
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, before) << "shuffled in place";
}

}  // namespace
}  // namespace game::test
