// The summoning abilities: what each brings in and how it registers it, where new units stand,
// how a side that fills up ends a summoning, the levels and records of the new units, and
// summons in a whole battle.
#include "game/moves/abilities/summoning_abilities.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "game/moves/effect_fixture.h"
#include "game/moves/move_catalogue.h"

namespace game::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Fixture for the summoning tests. They copy units_in_play before running an ability and pass that
// copy to newcomers afterwards, so the copy has to be taken first.
class SummoningTest : public EffectTest {
 protected:
  // The units of the owner's side that were not on it before, in slot order.
  std::vector<UnitScene*> newcomers(int team, const UnitNodes& before) const {
    std::vector<UnitScene*> out;
    // Walking the slots instead of the turn order gives slot order whatever order the units
    // entered in. The snapshot may hold both sides, because only this team's units are looked up
    // in it.
    for (int slot = 1; slot <= 6; ++slot) {
      UnitScene* unit = at(team, slot);
      if (unit && std::find(before.begin(), before.end(), UnitRef(unit)) == before.end())
        out.push_back(unit);
    }
    return out;
  }
  std::vector<int> slots_of(const std::vector<UnitScene*>& units) const {
    std::vector<int> out;
    for (const UnitScene* unit : units) out.push_back(unit->team_slot());
    return out;
  }
  // True when the unit's ability is registered exactly once under its trigger, so a missing entry
  // and a double one both fail. Swarm units, whose passive is "none", are checked here too, so
  // that key needs a record as well.
  bool filed(const UnitScene& unit) const {
    const AbilityRecord& ability = game.moves.passive.at(unit.passive);
    return battle->effects_in_play.count(ability.trigger, &unit, ability.effect) == 1;
  }
};

// ---------------------------------------------------------------- each ability
struct SummonCase {
  // Key into game.moves.passive, from which the expected banner text is read. It also becomes the
  // test's name suffix, so it must be unique and hold only letters, digits and underscores.
  const char* key;
  Effect ability;
  // The cost for the whole summoning, not for each copy.
  int pp;
  const char* species;  // null: the owner's own
  int copies;
  int level_at_6;  // of the new units when the owner plays at level 6 (its record is level 9)
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SummonCase. Without it a failure would print the case as raw bytes.
void PrintTo(const SummonCase& c, std::ostream* os) {
  *os << c.key;
}

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class EachSummonTest : public SummoningTest, public ::testing::WithParamInterface<SummonCase> {};

TEST_P(EachSummonTest, BringsItsUnitsInRegisteredAndInTurnOrder) {
  const SummonCase& c = GetParam();
  field({1}, {1});
  UnitScene& owner = P(1);
  // Differs from the record level of 9, so the expected level shows which of the two the ability
  // started from.
  owner.level = 6;
  const double side_health = battle->player_hp;
  const UnitNodes before = battle->units_in_play;
  run_task(c.ability(owner));

  const std::vector<UnitScene*> added = newcomers(1, before);
  ASSERT_EQ(added.size(), static_cast<std::size_t>(c.copies));
  double added_health = 0;
  for (UnitScene* unit : added) {
    // A null species stands for a copy of the owner, as with mischief.
    EXPECT_EQ(unit->unit_dict->species, c.species ? c.species : owner.unit_dict->species);
    EXPECT_EQ(unit->level, c.level_at_6);
    EXPECT_TRUE(filed(*unit));
    EXPECT_EQ(std::count(battle->units_in_play.begin(), battle->units_in_play.end(), UnitRef(unit)),
              1);
    added_health += unit->max_hp();
  }
  // The side's health pool must grow by the full max_hp of the new units: hive adds three units'
  // worth, howl one.
  EXPECT_EQ(battle->player_hp, side_health + added_health);
  EXPECT_TRUE(turn_order_sorted());
  // The owner starts with 5 PP and pays once: hive brings three units and still leaves 5 - 3 = 2.
  // The single banner checked next follows the same rule.
  EXPECT_EQ(owner.pp, 5 - c.pp);
  EXPECT_THAT(trace("name"), ElementsAre("name P1 " + game.moves.passive.at(c.key).name));
}

TEST_P(EachSummonTest, DoesNothingShortOfPPOrWithAFullSide) {
  const SummonCase& c = GetParam();
  // Five units leave one slot free, so in the first call below only the missing PP can stop the
  // ability.
  field({1, 2, 3, 4, 5}, {1});
  // The snapshot is taken inside the lambda, so the unit spawned between the two calls counts as
  // already present in the second. Events are cleared for the same reason: only banners from this
  // run may show up in the trace.
  const auto expect_nothing = [this](int pp) {
    const UnitNodes before = battle->units_in_play;
    P(1).pp = pp;
    forget_events();
    run_task(GetParam().ability(P(1)));
    EXPECT_EQ(P(1).pp, pp);
    EXPECT_EQ(battle->units_in_play, before);
    EXPECT_THAT(trace("name"), IsEmpty());
  };
  expect_nothing(c.pp - 1);
  battle->spawn_unit(custom(20, 50, 40, 5), 0, 5);
  // The side is now full, and 5 PP covers each cost in the table (2 or 3), so lack of room is the
  // only reason left to refuse.
  expect_nothing(5);
}

// The last number of each case shows the level rule for an owner playing at 6 with record level 9:
// mischief copies the record (9), colony halves the playing level (3), pocket_thug goes one below
// it (5), and the others take it as it is (6).
INSTANTIATE_TEST_SUITE_P(
    Summons, EachSummonTest,
    ::testing::Values(SummonCase{"mischief", abilities::mischief, 3, nullptr, 1, 9},
                      SummonCase{"colony", abilities::colony, 3, "flitten", 2, 3},
                      SummonCase{"swarm", abilities::swarm, 3, "stingrel", 2, 6},
                      SummonCase{"electromagnetism", abilities::electromagnetism, 3, "sparkit", 1,
                                 6},
                      SummonCase{"howl", abilities::howl, 2, "growlet", 1, 6},
                      SummonCase{"hive", abilities::hive, 3, "hexling", 3, 6},
                      SummonCase{"syndicate", abilities::syndicate, 2, "duskwing", 1, 6},
                      SummonCase{"pocket_thug", abilities::pocket_thug, 3, "slinket", 1, 5}),
    [](const ::testing::TestParamInfo<SummonCase>& info) { return info.param.key; });

// ---------------------------------------------------------------- placement
struct PlaceCase {
  const char* label;
  Effect ability;
  // Must not appear in others, because the test appends it to that list to build the side.
  int owner_slot;
  std::vector<int> others;     // the other filled slots of the side
  std::vector<int> new_slots;  // where the new units stand
  bool completes;              // every copy made: the turn order re-sorted
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
  *os << c.label;
}

class PlacementTest : public SummoningTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlacementTest, NewUnitsTakeTheFirstFreeSlotOfTheRowTheyPrefer) {
  const PlaceCase& c = GetParam();
  std::vector<int> side = c.others;
  side.push_back(c.owner_slot);
  field(side, {1});
  // Out of speed order on purpose, the slow owner first: only a summoning that completes
  // sorts it.
  UnitNodes& order = battle->units_in_play;
  P(c.owner_slot).speed = 10;
  // Erased before it is inserted again, so the owner stays in the turn order only once.
  order.erase(std::find(order.begin(), order.end(), UnitRef(&P(c.owner_slot))));
  order.insert(order.begin(), &P(c.owner_slot));
  const UnitNodes before = battle->units_in_play;
  run_task(c.ability(P(c.owner_slot)));

  const std::vector<UnitScene*> added = newcomers(1, before);
  // Newcomers arrive in slot order, so new_slots must be listed in ascending order.
  EXPECT_THAT(slots_of(added), ElementsAreArray(c.new_slots));
  if (c.completes) {
    EXPECT_TRUE(turn_order_sorted());
  } else {
    // A summoning cut short leaves the old order untouched and the new units at its end. Appending
    // them in slot order matches the order of entry because the lower free slot is filled first,
    // as with hive's 2 and then 3.
    UnitNodes unsorted = before;
    for (UnitScene* unit : added) unsorted.push_back(unit);
    EXPECT_EQ(battle->units_in_play, unsorted);
  }
}

// Slots 1 to 3 are the front row and 4 to 6 the back row. For colony in slot 1 with slot 2 taken,
// the first copy gets 3, the last free slot of its row, and the second gets 4, the first free slot
// of the side. In HiveFillsTheSideAndStops only 2 and 3 are free for three copies, so the third
// fails and no sort follows.
INSTANTIATE_TEST_SUITE_P(
    Placement, PlacementTest,
    ::testing::Values(
        PlaceCase{"OwnRowFrontFromSlot3", abilities::mischief, 3, {}, {1}, true},
        PlaceCase{"OwnRowBackFromSlot4", abilities::howl, 4, {}, {5}, true},
        PlaceCase{"OwnRowThenTheWholeSide", abilities::colony, 1, {2}, {3, 4}, true},
        PlaceCase{"OwnRowFullTakesTheFirstFreeSlot", abilities::swarm, 5, {4, 6}, {1, 2}, true},
        PlaceCase{"FrontRowFirst", abilities::electromagnetism, 5, {}, {1}, true},
        PlaceCase{"FrontRowFull", abilities::electromagnetism, 2, {1, 3}, {4}, true},
        PlaceCase{"BackRowFirst", abilities::hive, 1, {}, {4, 5, 6}, true},
        PlaceCase{"BackRowFullTakesTheFrontRow", abilities::pocket_thug, 1, {4, 5, 6}, {2}, true},
        PlaceCase{"HiveFillsTheSideAndStops", abilities::hive, 1, {4, 5, 6}, {2, 3}, false},
        PlaceCase{"ColonyWithFiveUnitsMakesOne", abilities::colony, 1, {2, 3, 4, 5}, {6}, false},
        PlaceCase{"HiveWithFiveUnitsMakesOne", abilities::hive, 4, {1, 2, 3, 5}, {6}, false}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.label; });

// ---------------------------------------------------------------- levels and records
TEST_F(SummoningTest, LevelsFollowTheOwnersBattleLevel) {
  struct Case {
    Effect ability;
    int owner_level;
    int record_level;  // of the new unit
    // Kept apart from the record level because a unit whose record says 0 still plays at 1.
    int battle_level;
  };
  // Colony halves the owner's level and rounds up: 3 gives 2 and 9 gives 5. Pocket_thug subtracts
  // one, so an owner at 1 gives a record level of 0.
  const Case cases[] = {{abilities::colony, 1, 1, 1},
                        {abilities::colony, 2, 1, 1},
                        {abilities::colony, 3, 2, 2},
                        {abilities::colony, 9, 5, 5},
                        {abilities::pocket_thug, 1, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owner_level);
    field({1}, {1});
    P(1).level = c.owner_level;
    const UnitNodes before = battle->units_in_play;
    run_task(c.ability(P(1)));
    for (UnitScene* unit : newcomers(1, before)) {
      EXPECT_EQ(unit->unit_dict->lv, c.record_level);
      EXPECT_EQ(unit->level, c.battle_level);
    }
    // Each round builds its own battle through field, so the old one is removed and the tree
    // stepped before the next begins.
    battle->queue_free();
    tree.step();
  }
}

// An enemy of record level 5 playing at level 7: a copy of it keeps the record level, a species
// unit takes the level it plays at.
TEST_F(SummoningTest, AnEnemyLevelBonusReachesSpeciesUnitsButNotACopy) {
  field({1}, {1, 2});
  for (UnitScene* owner : {&E(1), &E(2)}) {
    owner->unit_dict->lv = 5;
    owner->level = 7;
  }
  const UnitNodes before = battle->units_in_play;
  run_task(abilities::mischief(E(1)));
  run_task(abilities::howl(E(2)));
  const std::vector<UnitScene*> added = newcomers(2, before);
  ASSERT_EQ(added.size(), 2u);
  for (UnitScene* unit : added) {
    EXPECT_EQ(unit->team, 2);
    // The species tells the two apart: the growlet came from howl, the other unit is the mischief
    // copy.
    EXPECT_EQ(unit->level, unit->unit_dict->species == "growlet" ? 7 : 5);
  }
}

TEST_F(SummoningTest, OnlyTheSecondHexlingHasItsSecondAbilityAndOneMorePP) {
  field({1}, {1});
  const UnitNodes before = battle->units_in_play;
  run_task(abilities::hive(P(1)));
  const std::vector<UnitScene*> hexlings = newcomers(1, before);
  ASSERT_EQ(hexlings.size(), 3u);
  const SpeciesRecord& hexling = game.vslg.rix("hexling");
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // With the owner in slot 1 the hexlings stand in 4, 5 and 6 in the order they were made, so
    // index 1 is the second one.
    const bool second = i == 1;
    EXPECT_EQ(hexlings[i]->passive, hexling.slot2[second ? 1 : 0]);
    EXPECT_EQ(hexlings[i]->pp, hexling.pp + (second ? 1 : 0));
  }
}

TEST_F(SummoningTest, SwarmUnitsAreWeakenedAndHaveNoAbility) {
  field({1}, {1});
  const UnitNodes before = battle->units_in_play;
  run_task(abilities::swarm(P(1)));
  for (UnitScene* unit : newcomers(1, before)) {
    EXPECT_EQ(unit->passive, "none");
    // The weakening is kept in the unit's record, as negative bonuses.
    EXPECT_EQ(unit->unit_dict->bonus_power, -10);
    EXPECT_EQ(unit->unit_dict->bonus_health, -20);
  }
}

TEST_F(SummoningTest, MischiefCopiesTheOwnersRecordAndLeavesTheOwnersAlone) {
  field({1}, {1});
  UnitScene& owner = P(1);
  owner.unit_dict->rix.slot2 = {"mischief", "none"};
  owner.unit_dict->slot2_selected = 0;
  // A bonus other than zero shows that mischief subtracts from the owner's value and does not
  // overwrite it: 4 - 15 = -11.
  owner.unit_dict->bonus_health = 4;
  // Copied by value, since unit_dict is a handle to the record and comparing it with itself later
  // would prove nothing.
  const UnitRecord original = *owner.unit_dict;
  const UnitNodes before = battle->units_in_play;
  run_task(abilities::mischief(owner));
  const std::vector<UnitScene*> added = newcomers(1, before);
  ASSERT_EQ(added.size(), 1u);
  const Unit copy = added.front()->unit_dict;
  EXPECT_NE(copy, owner.unit_dict);
  EXPECT_EQ(*owner.unit_dict, original);
  EXPECT_EQ(copy->id, original.id);
  // The owner's slot2 has entries 0 and 1, so 2 selects neither of them and the copy cannot summon
  // in its turn.
  EXPECT_EQ(copy->slot2_selected, 2);
  EXPECT_EQ(copy->bonus_health, 4 - 15);
  EXPECT_EQ(added.front()->passive, "none");
}

TEST_F(SummoningTest, AMischiefCopyWithoutHealthEntersWithOneHP) {
  TeamSpec player, enemy;
  // With 10 health, the copy's penalty of 15 would take it to -5; max_hp stops at 1.
  player[0] = custom(10, 50, 40, 5);
  enemy[0] = custom(20, 50, 40, 5);
  still_field(player, enemy);
  const UnitNodes before = battle->units_in_play;
  run_task(abilities::mischief(P(1)));
  const std::vector<UnitScene*> added = newcomers(1, before);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added.front()->max_hp(), 1);
  EXPECT_EQ(added.front()->cur_hp, 1);
}

// ---------------------------------------------------------------- in a whole battle
// A colony at battle start and a howl with 4 PP at each of its turn starts; the summons are
// in no copy of the side taken at the start.
TEST_F(SummoningTest, SummonsJoinAWholeBattleButNotTheStartingLineUp) {
  TeamSpec player, enemy;
  Unit colony = custom(100, 40, 20, 0);
  colony->rix.slot2 = {"colony", "colony"};
  colony->slot2_selected = 0;
  Unit howl = custom(300, 40, 90, 3);
  howl->rix.slot2 = {"howl", "howl"};
  // Enough for exactly two howls at 2 PP each, which is why the end of the test expects two
  // growlets and 0 PP.
  howl->rix.pp = 4;
  howl->slot2_selected = 0;
  player[0] = colony;
  player[4] = howl;
  // The slowest unit, with enough health for the battle to last until the second howl.
  enemy[1] = custom(900, 40, 10, 0);
  start(player, enemy);
  // Stops at the first acting unit, when the battle start and the first turn start have already
  // had their effects.
  ASSERT_TRUE(run_until([this] { return bool(battle->current_act_unit); }, 10));
  // The battle start brought the flittens, the fast howl owner's first turn start a growlet.
  const std::vector<std::string> starting = {"verdling", "flitten", "flitten", "growlet",
                                             "verdling"};
  // Read in slot order: the colony owner in 1 puts flittens in 2 and 3, and the howl owner in 5
  // puts its growlet in 4, the first free slot of its own row.
  std::vector<std::string> species;
  for (const UnitRef& unit : battle->player_team)
    if (unit) species.push_back(unit->unit_dict->species);
  EXPECT_THAT(species, ElementsAreArray(starting));
  ASSERT_TRUE(run_to_end(600));
  int growlets = 0;
  for (const UnitRef& unit : battle->player_team) {
    if (!unit) continue;
    const bool in_copy = std::find(battle->player_team_copy.begin(), battle->player_team_copy.end(),
                                   unit) != battle->player_team_copy.end();
    // The custom units are verdlings and the summons are not, so the species alone tells who
    // should be in the starting copy.
    EXPECT_EQ(in_copy, unit->unit_dict->species == "verdling");
    growlets += unit->unit_dict->species == "growlet";
  }
  EXPECT_EQ(growlets, 2);
  EXPECT_EQ(at(1, 5)->pp, 0);
}

}  // namespace
}  // namespace game::test
