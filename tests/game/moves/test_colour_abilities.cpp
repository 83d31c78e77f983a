/*
 * Tests abilities that change a unit's colour or hide its look, by reading back its colour, icon,
 * sprite frame, cards, PP and filed effects. A typical test builds a still field, sets colours by
 * hand, names an attacker and a target, then either runs the ability directly or lets the battle
 * fire the phase it is filed under. The order matters: building a field turns its units red, and
 * events are cleared midway where a check concerns the second step alone. The last test fights a
 * real battle to show that the shifts and their resets fit together over a turn.
 */
#include "game/moves/abilities/colour_abilities.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/moves/effect_fixture.h"
#include "runtime/render/sprite.h"

namespace game::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Moves of a plain single-target hit in each colour.
constexpr const char* kRedMove = "blaze_kick";
constexpr const char* kGreenMove = "leaf_blade";
constexpr const char* kColourlessMove = "tackle";

class ColourAbilityTest : public EffectTest {
 protected:
  // Units that carry two different moves, with their cards drawn.
  BattleScene& two_move_field(const std::vector<int>& player, const std::vector<int>& enemy) {
    // The field comes first, since the loop needs the units in play. Two different moves are given
    // because some colour changes also swap the cards, and with equal moves a swap could not be
    // seen.
    field(player, enemy);
    for (const UnitRef& unit : battle->units_in_play) {
      unit->atk1 = "tackle";
      unit->atk2 = "ember";
      unit->selected_attack = unit->atk1;
      battle->setup_attack_data(*unit, unit->atk1, 1);
      battle->setup_attack_data(*unit, unit->atk2, 2);
    }
    return *battle;
  }
  // `attacker` takes its turn with `move` aimed at `target`.
  void attack(UnitScene& attacker, const std::string& move, UnitScene& target) {
    // Carries out no attack. It names the acting unit, its move and its target, which is what the
    // abilities and the phase triggers look at; the test then fires the part it wants.
    battle->current_act_unit = &attacker;
    aim(attacker, move, {&target});
  }
  static std::string icon(UnitScene& unit) {
    return unit.find_as<rt::Sprite>("UnitUI/ColorIcon")->texture;
  }
  static std::string icon_of(const std::string& colour) {
    return "Files/Sprites/ColorIcons/" + colour + ".png";
  }
  static std::string icon_of(Colour colour) { return icon_of(std::string(key_of(colour))); }
  static std::string front_card(UnitScene& unit) {
    // The lookup is dereferenced unchecked, so the card must have been drawn, as two_move_field
    // does. any_cast throws if the stored value is not exactly a std::string.
    return std::any_cast<std::string>(*unit.box1()->meta("move_name"));
  }
  static int frame(UnitScene& unit) { return unit.sprite_2d()->frame; }
  // Tells how many times the effect is filed for this unit under that phase, so tests can catch a
  // duplicate as well as a missing entry.
  int filed(Phase phase, UnitScene& unit, Effect effect) const {
    return battle->effects_in_play.count(phase, &unit, effect);
  }
};

// ---------------------------------------------------------------- defensive changes

struct DefensiveCase {
  const char* label;
  Effect ability;
  int pp;
  std::string name;
  // True when the change also brings the other move forward: "ember" is then in front and
  // selected, where "tackle" was before.
  bool other_move_in_front;
};

class DefensiveChangeTest : public ColourAbilityTest,
                            public ::testing::WithParamInterface<DefensiveCase> {
 protected:
  // P1 blue, filed with the ability under "before_attacked"; E1 attacks it with `move`.
  void attacked_with(const std::string& move) {
    two_move_field({1}, {1});
    // Has to follow the field's setup, which leaves P1 red. Blue is weak to green and resists red,
    // so the choice of move decides whether the ability has a reason to act.
    P(1).color = Colour::blue;
    // The plain units are not built with this ability, so it is filed by hand for the battle's
    // trigger to find.
    battle->effects_in_play.add(Phase::before_attacked, &P(1), GetParam().ability);
    attack(E(1), move, P(1));
  }
  // Stops before any damage, which lets a test look at the new colour between the change and the
  // hit.
  void fire_before_phases() {
    run_task(battle->trigger_before_attack_effects(&E(1), battle->current_target_unit()));
  }
  void expect_unchanged() {
    EXPECT_EQ(P(1).color, Colour::blue);
    EXPECT_EQ(P(1).pp, 5);
    EXPECT_THAT(trace("name"), IsEmpty());
    EXPECT_EQ(P(1).selected_attack, "tackle");
  }
};

TEST_P(DefensiveChangeTest, TurnsToTheResistingColourBeforeTheHitLands) {
  const DefensiveCase& c = GetParam();
  attacked_with(kGreenMove);
  // Worked out before the change because the formula reads P1's colour at the time of the call;
  // afterwards the figure for blue could not be had.
  const DamageTriple on_blue =
      battle->calculate_damage(game.moves.active.at(kGreenMove), E(1), P(1));
  fire_before_phases();

  EXPECT_EQ(P(1).color, Colour::red);
  EXPECT_EQ(icon(P(1)), icon_of("red"));
  EXPECT_EQ(P(1).pp, 5 - c.pp);
  EXPECT_THAT(trace("name"), ElementsAre("name P1 " + c.name, "name P1 Color Changed"));
  // The cards get a second to finish moving before the front one is read.
  run_for(1);
  const std::string front = c.other_move_in_front ? "ember" : "tackle";
  EXPECT_EQ(front_card(P(1)), front);
  EXPECT_EQ(P(1).selected_attack, front);

  // The hit that set it off meets the new colour.
  events.clear();
  // The damage step runs separately, after the colour has changed. The recorded hit must equal the
  // figure for red and lie below the one for blue, so a hit still reckoned with the old colour
  // would fail.
  run_task(battle->deal_damage(&E(1)));
  run_for(0.1);
  const DamageTriple on_red =
      battle->calculate_damage(game.moves.active.at(kGreenMove), E(1), P(1));
  EXPECT_EQ(on_red.affinity, ColourChart::resist);
  EXPECT_LT(on_red.amount, on_blue.amount);
  EXPECT_THAT(trace("damage"), ElementsAre("damage P1 " + std::to_string(on_red.amount)));
}

// Tackle has no colour, so black E1 lends it one, and white is what resists black. P1 going from
// blue to white can therefore come from nothing but the user's colour.
TEST_P(DefensiveChangeTest, AColourlessMoveCountsAsItsUsersColour) {
  attacked_with(kColourlessMove);
  E(1).color = Colour::black;
  fire_before_phases();
  EXPECT_EQ(P(1).color, Colour::white);
}

// Red against blue is resisted from the start, so neither PP nor a banner may be spent on a change
// that gains nothing.
TEST_P(DefensiveChangeTest, DoesNothingWhenItResistsAlready) {
  attacked_with(kRedMove);
  fire_before_phases();
  expect_unchanged();
}

TEST_P(DefensiveChangeTest, DoesNothingWithTooFewPp) {
  attacked_with(kGreenMove);
  // One below the price: 0 for Conversion 2 and 1 for Color Change. The PP is no longer 5, which
  // is why expect_unchanged() cannot be used here.
  P(1).pp = GetParam().pp - 1;
  fire_before_phases();
  EXPECT_EQ(P(1).color, Colour::blue);
  EXPECT_EQ(P(1).pp, GetParam().pp - 1);
  EXPECT_THAT(trace("name"), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Changes, DefensiveChangeTest,
                         ::testing::Values(DefensiveCase{"conversion2", abilities::conversion2, 1,
                                                         "Conversion 2", false},
                                           DefensiveCase{"color_change", abilities::color_change, 2,
                                                         "Color Change", true}),
                         [](const ::testing::TestParamInfo<DefensiveCase>& info) {
                           return info.param.label;
                         });

// ---------------------------------------------------------------- forest curse

struct CurseCase {
  const char* label;
  Colour colour;
  double hp;
};

class ForestCurseTest : public ColourAbilityTest,
                        public ::testing::WithParamInterface<CurseCase> {};

// The curse does not look at the target's state: one that is green already or has 0 HP is still
// turned, announced and paid for, 5 PP going down to 3.
TEST_P(ForestCurseTest, TurnsTheFirstTargetGreenWhateverBecameOfIt) {
  two_move_field({1}, {1, 2});
  E(1).color = GetParam().colour;
  E(1).cur_hp = GetParam().hp;
  attack(P(1), "tackle", E(1));
  // Replaces the single target set by the line before. E2 is there to show that the curse stops at
  // the first one.
  aim({&E(1), &E(2)});
  run_effect(abilities::forest_curse, P(1));

  EXPECT_EQ(E(1).color, Colour::green);
  EXPECT_EQ(icon(E(1)), icon_of("green"));
  EXPECT_EQ(E(2).color, Colour::red);
  EXPECT_EQ(P(1).pp, 3);
  EXPECT_THAT(trace("name"), ElementsAre("name P1 Forest Curse", "name E1 Color Changed"));
  // The cursed unit's own cards, its other move in front.
  EXPECT_EQ(front_card(E(1)), "ember");
  EXPECT_EQ(E(1).selected_attack, "ember");
}

INSTANTIATE_TEST_SUITE_P(Targets, ForestCurseTest,
                         ::testing::Values(CurseCase{"Red", Colour::red, 100},
                                           CurseCase{"AlreadyGreen", Colour::green, 100},
                                           CurseCase{"Fallen", Colour::red, 0}),
                         [](const ::testing::TestParamInfo<CurseCase>& info) {
                           return info.param.label;
                         });

TEST_F(ColourAbilityTest, ForestCurseNeedsTwoPp) {
  two_move_field({1}, {1});
  // One below the price of 2.
  P(1).pp = 1;
  aim({&E(1)});
  run_effect(abilities::forest_curse, P(1));
  EXPECT_EQ(E(1).color, Colour::red);
  EXPECT_THAT(trace("name"), IsEmpty());
}

// An action whose target list was emptied on the way leaves nobody to curse or to beat.
TEST_F(ColourAbilityTest, TargetedChangesDoNothingWithoutATarget) {
  two_move_field({1}, {1});
  // Both abilities have the PP to act, so the missing target is what stops them, and it must do so
  // before anything is paid.
  aim({});
  run_effect(abilities::forest_curse, P(1));
  run_effect(abilities::multitype_atk, P(1));
  EXPECT_EQ(P(1).color, Colour::red);
  EXPECT_EQ(E(1).color, Colour::red);
  EXPECT_THAT(trace("pp"), IsEmpty());
  EXPECT_THAT(trace("name"), IsEmpty());
}

// ---------------------------------------------------------------- disguises

TEST_F(ColourAbilityTest, IllusionTakesTheLookAndColourOfARandomSpecies) {
  two_move_field({1}, {1});
  const int own_frame = frame(P(1));
  run_effect(abilities::illusion, P(1));

  EXPECT_EQ(P(1).pp, 2);
  EXPECT_THAT(trace("name"), ElementsAre("name P1 Illusion"));
  EXPECT_EQ(filed(Phase::after_attacked, P(1), abilities::break_illusion), 1);
  EXPECT_EQ(icon(P(1)), icon_of(P(1).color));
  // The disguise is one drawable species: its frame and its colour.
  bool drawable = false;
  // The draw is random and may even land on P1's own colour, so the test does not ask for a
  // change. It asks that one single species has both the shown frame and the shown colour and is
  // not excluded from boosters; a frame from one species with another's colour would fail.
  for (const std::string& key : game.vslg.keys()) {
    const SpeciesRecord& rix = game.vslg.rix(key);
    drawable |=
        rix.sprite == frame(P(1)) && rix.color == P(1).color && !game.vslg.is_booster_excluded(key);
  }
  EXPECT_TRUE(drawable) << "frame " << frame(P(1)) << " " << key_of(P(1).color);
  // The unit's record keeps its own sprite; the disguise lives in the scene. The reveal depends on
  // this, as it takes the true look from the record.
  EXPECT_EQ(P(1).unit_dict->rix.sprite, own_frame);
}

TEST_F(ColourAbilityTest, DisguiseColoursComeOutEvenly) {
  field({1}, {1});
  std::map<Colour, int> drawn;
  // Sixty draws over six colours average 10 each, and 4 to 18 leaves room for chance. A draw that
  // strongly favours one colour would leave that range.
  constexpr int kDraws = 60;
  for (int i = 0; i < kDraws; ++i) {
    // Each disguise costs 3 PP, so without the refill the second draw would do nothing and count
    // the old colour again.
    P(1).pp = 3;
    run_effect(abilities::illusion, P(1));
    ++drawn[P(1).color];
  }
  ASSERT_EQ(drawn.size(), 6u);
  for (const auto& [colour, count] : drawn) {
    EXPECT_GE(count, 4) << key_of(colour);
    EXPECT_LE(count, 18) << key_of(colour);
  }
}

TEST_F(ColourAbilityTest, TheFirstDamagingHitRevealsTheSpeciesLookAndColour) {
  two_move_field({1}, {1});
  run_effect(abilities::illusion, P(1));
  // Another effect's colour goes as well: the species' own colour comes back.
  P(1).color = Colour::yellow;
  attack(E(1), "tackle", P(1));
  // Drops the 3 PP paid for the disguise, so the empty "pp" trace below says that the reveal
  // itself is free.
  events.clear();
  // The phase after the attack is fired directly; no damage is dealt here.
  run_task(battle->trigger_after_attack_effects(&E(1), battle->current_target_unit()));

  EXPECT_EQ(P(1).color, P(1).unit_dict->rix.color);
  EXPECT_EQ(icon(P(1)), icon_of(P(1).color));
  EXPECT_EQ(frame(P(1)), P(1).unit_dict->rix.sprite);
  EXPECT_EQ(filed(Phase::after_attacked, P(1), abilities::break_illusion), 0);
  EXPECT_THAT(trace("pp"), IsEmpty());
  EXPECT_EQ(P(1).find("Sprite/Ghost"), nullptr);
}

TEST_F(ColourAbilityTest, DisguisesNeedThreePp) {
  two_move_field({1}, {1});
  P(1).pp = 2;
  // One unit can serve both abilities, because a refusal leaves its 2 PP untouched. The checks
  // cover the traces of each: Dark Illusion's dodge and flag, and the break filed for after the
  // hit.
  for (Effect disguise : {abilities::illusion, abilities::dark_illusion})
    run_effect(disguise, P(1));
  EXPECT_EQ(P(1).color, Colour::red);
  EXPECT_EQ(P(1).recorded_data.dodges, 0);
  EXPECT_FALSE(P(1).recorded_data.flag("dark_illusion"));
  EXPECT_THAT(battle->effects_in_play[Phase::after_attacked], IsEmpty());
  EXPECT_THAT(trace("name"), IsEmpty());
}

struct StrikeBackCase {
  const char* label;
  Colour attacker_colour;
  int damage;
};

class DarkIllusionTest : public ColourAbilityTest,
                         public ::testing::WithParamInterface<StrikeBackCase> {};

// Follows one attack through three stages: the ability stores a dodge and raises its flag, the
// damage step uses up both without a hit, and the phase after the attack drops the disguise and
// strikes back. They must run in this order, since the later stages build on what the earlier ones
// left.
TEST_P(DarkIllusionTest, DodgesTheFirstHitAtHomeThenStrikesTheAttackerBack) {
  two_move_field({1}, {1});
  run_effect(abilities::dark_illusion, P(1));
  EXPECT_EQ(P(1).recorded_data.dodges, 1);
  EXPECT_TRUE(P(1).recorded_data.flag("dark_illusion"));
  EXPECT_THAT(trace("name"), ElementsAre("name P1 Dark Illusion"));

  E(1).color = GetParam().attacker_colour;
  attack(E(1), "tackle", P(1));
  // The dodge is tested for a unit standing at its home place, so the test stops if the ability
  // has already moved it.
  ASSERT_EQ(P(1).position, P(1).home_coords);
  events.clear();
  run_task(battle->deal_damage(&E(1)));
  run_for(0.1);
  EXPECT_THAT(trace("damage"), IsEmpty());
  EXPECT_FALSE(P(1).recorded_data.flag("dark_illusion"));
  // Protected after the dodge, the attacker is struck all the same.
  E(1).unit_immune = true;
  // E1 is immune by now, yet the damage must still be recorded, so the strike back does not
  // respect that protection.
  run_task(battle->trigger_after_attack_effects(&E(1), battle->current_target_unit()));
  run_for(0.5);

  EXPECT_THAT(trace("damage"), ElementsAre("damage E1 " + std::to_string(GetParam().damage)));
  EXPECT_EQ(P(1).color, P(1).unit_dict->rix.color);
  EXPECT_EQ(frame(P(1)), P(1).unit_dict->rix.sprite);
  EXPECT_EQ(filed(Phase::after_attacked, P(1), abilities::break_dark_illusion), 0);
  // It stands 40 px forward, toward the enemy on the left, until the turn's units go home.
  EXPECT_NEAR(P(1).position.x, P(1).home_coords.x - 40, 1e-6);
  EXPECT_THAT(battle->units_out_of_place, Contains(UnitRef(&P(1))));
}

INSTANTIATE_TEST_SUITE_P(Attackers, DarkIllusionTest,
                         ::testing::Values(StrikeBackCase{"Yellow", Colour::yellow, 28},
                                           StrikeBackCase{"White", Colour::white, 12},
                                           StrikeBackCase{"Red", Colour::red, 20}),
                         [](const ::testing::TestParamInfo<StrikeBackCase>& info) {
                           return info.param.label;
                         });

// ---------------------------------------------------------------- multitype

constexpr int kWhiteFrame = 687;

// The ability itself is just the setup: it is free and silent, and the PP is paid later by each
// shift. The turn-end reset is not among the three, as a shift files that one.
TEST_F(ColourAbilityTest, MultitypeFilesItsThreeShiftsAndShowsNothing) {
  field({1}, {1});
  run_effect(abilities::multitype, P(1));
  EXPECT_EQ(filed(Phase::before_attacking, P(1), abilities::multitype_atk), 1);
  EXPECT_EQ(filed(Phase::before_attacked, P(1), abilities::multitype_def), 1);
  EXPECT_EQ(filed(Phase::on_turn_start, P(1), abilities::reset_multitype), 1);
  EXPECT_THAT(trace("name"), IsEmpty());
  EXPECT_THAT(trace("pp"), IsEmpty());
}

struct ShiftCase {
  const char* label;
  Colour own_colour;
  Colour target_colour;
  std::optional<Colour> shifted;  // nothing for no shift
  int frame;
};

// Runs the attack shift on its own, without filing it first, so the PP and the turn-end reset seen
// afterwards come from this one call.
class MultitypeAttackTest : public ColourAbilityTest,
                            public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(MultitypeAttackTest, TakesTheColourThatBeatsTheFirstTarget) {
  const ShiftCase& c = GetParam();
  field({1}, {1});
  P(1).color = c.own_colour;
  // The plain unit does not start on the white form's frame, so it is set by hand; a case without
  // a shift must still show it at the end.
  P(1).sprite_2d()->frame = kWhiteFrame;
  E(1).color = c.target_colour;
  attack(P(1), "tackle", E(1));
  run_effect(abilities::multitype_atk, P(1));

  const bool shifts = c.shifted.has_value();
  EXPECT_EQ(P(1).color, c.shifted.value_or(c.own_colour));
  EXPECT_EQ(frame(P(1)), c.frame);
  EXPECT_EQ(P(1).pp, shifts ? 4 : 5);
  // A shift has to file its own way back, or the unit would keep the colour after its turn.
  // Without a shift there is nothing to undo.
  EXPECT_EQ(filed(Phase::on_turn_end, P(1), abilities::reset_multitype), shifts ? 1 : 0);
  if (shifts) {
    EXPECT_THAT(trace("name"), ElementsAre("name P1 Multitype"));
  } else {
    EXPECT_THAT(trace("name"), IsEmpty());
  }
}

// Against black the right colour is white, which the unit has, so nothing is spent. Yellow against
// white also needs no new colour, but there the shift still happens: 5 PP become 4, the frame goes
// from white's to 890 and a reset is filed.
INSTANTIATE_TEST_SUITE_P(
    Targets, MultitypeAttackTest,
    ::testing::Values(
        ShiftCase{"BlackTargetNoShift", Colour::white, Colour::black, std::nullopt, kWhiteFrame},
        ShiftCase{"WhiteTarget", Colour::white, Colour::white, Colour::yellow, 890},
        ShiftCase{"PaysWhenTheColourStays", Colour::yellow, Colour::white, Colour::yellow, 890},
        ShiftCase{"RedTarget", Colour::white, Colour::red, Colour::blue, 889}),
    [](const ::testing::TestParamInfo<ShiftCase>& info) { return info.param.label; });

TEST_F(ColourAbilityTest, MultitypeDefenceResistsTheAttackUnlessItDoesAlready) {
  field({1}, {1});
  P(1).color = Colour::white;
  attack(E(1), kGreenMove, P(1));
  run_effect(abilities::multitype_def, P(1));
  EXPECT_EQ(P(1).color, Colour::red);
  EXPECT_EQ(frame(P(1)), 888);
  EXPECT_EQ(P(1).pp, 4);
  // The same attack again: red resists green, so the second call must pay nothing. The PP stays at
  // 4 and the trace holds one banner for two calls.
  run_effect(abilities::multitype_def, P(1));
  EXPECT_EQ(P(1).pp, 4);
  EXPECT_THAT(trace("name"), ElementsAre("name P1 Multitype"));
}

TEST_F(ColourAbilityTest, ResetTurnsWhiteAndTakesOneTurnEndReset) {
  field({1}, {1});
  P(1).color = Colour::blue;
  P(1).sprite_2d()->frame = 889;
  // Filed twice so that the test can tell taking one entry from clearing them all: one call must
  // leave exactly one.
  for (int i = 0; i < 2; ++i)
    battle->effects_in_play.add(Phase::on_turn_end, &P(1), abilities::reset_multitype);
  run_effect(abilities::reset_multitype, P(1));
  EXPECT_EQ(P(1).color, Colour::white);
  EXPECT_EQ(icon(P(1)), icon_of("white"));
  // Colour and icon are white at once, while the sprite gets half a second to come back to the
  // white frame.
  run_for(0.5);
  EXPECT_EQ(frame(P(1)), kWhiteFrame);
  EXPECT_EQ(filed(Phase::on_turn_end, P(1), abilities::reset_multitype), 1);
  // Already white: nothing, and the filed reset stays.
  run_effect(abilities::reset_multitype, P(1));
  EXPECT_EQ(filed(Phase::on_turn_end, P(1), abilities::reset_multitype), 1);
  EXPECT_THAT(trace("pp"), IsEmpty());
}

// The all-colour unit in a fought battle: it shifts before its attack and is white again once
// its turn is over.
TEST_F(ColourAbilityTest, MultitypeUnitEndsItsTurnWhiteAfterShifting) {
  // Speed 90 against 10 lets P2 act before its foe. The foe is white, so the attack calls for
  // yellow and white P2 really has to shift; a black foe would leave nothing to see.
  Unit omni = custom(20, 50, 90, 5, Colour::white);
  omni->rix.slot2 = {"multitype", "multitype"};
  omni->slot2_selected = 0;
  TeamSpec player, enemy;
  player[1] = omni;
  enemy[1] = custom(60, 10, 10, 5, Colour::white);
  start(player, enemy);
  const UnitRef unit(at(1, 2)), foe(at(2, 2));
  // The foe becoming the acting unit marks the end of P2's turn, so the reset must have run by
  // then. The foe has to survive the attack for this to come, which its 60 health is there for.
  ASSERT_TRUE(run_until([this, &foe] { return battle->current_act_unit == foe; }, 30));
  EXPECT_THAT(trace("name"), Contains("name P2 Multitype"));
  EXPECT_EQ(unit->color, Colour::white);
  run_for(0.5);
  EXPECT_EQ(frame(*unit), kWhiteFrame);
  // The shift filed one reset and the turn's end used it up; one left over would pile up with each
  // turn.
  EXPECT_EQ(filed(Phase::on_turn_end, *unit, abilities::reset_multitype), 0);
}

}  // namespace
}  // namespace game::test
