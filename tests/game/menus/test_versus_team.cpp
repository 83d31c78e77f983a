// A Versus Mode team: the pick rule (three units, rarities within the limit), placing with a
// swap, picking up, and the copies that keep slots, cells and the other team apart.
#include "game/menus/versus_team.h"

#include <gtest/gtest.h>

#include "game/state/state_fixture.h"

namespace game::test {
namespace {

class VersusTeamTest : public GameTest {
 protected:
  // A level-9 unit of the first species of that rarity in the Versus pools.
  Unit of_rarity(int rarity) {
    return globals.generate_vesling(game.vslg.versus_pools().at(rarity - 1).front(), 9);
  }
  // Places units of these rarities into the first slots.
  VersusTeam team(int limit, std::initializer_list<int> rarities) {
    VersusTeam t(limit);
    int slot = 0;
    for (int r : rarities) t.place(slot++, of_rarity(r));
    return t;
  }
};

TEST_F(VersusTeamTest, APickMustLeaveTheTeamWithinThreeUnitsAndThePointLimit) {
  struct Case {
    int limit;
    std::initializer_list<int> placed;
    int pick;
    bool allowed;
  };
  const Case cases[] = {
      {5, {}, 5, true},          // one unit may take the whole limit
      {5, {3}, 2, true},         // a sum equal to the limit is allowed
      {5, {3}, 3, false},        // one point over
      {5, {1, 1, 1}, 1, false},  // a fourth unit is always refused
      {999, {5, 5, 5}, 1, false}, {999, {5, 5}, 5, true},
  };
  for (const Case& c : cases) {
    const VersusTeam t = team(c.limit, c.placed);
    EXPECT_EQ(t.can_pickup(of_rarity(c.pick)), c.allowed)
        << "limit " << c.limit << ", " << c.placed.size() << " placed, picking " << c.pick;
  }
}

TEST_F(VersusTeamTest, TheCounterShowsTheLimitLessThePlacedRarities) {
  EXPECT_EQ(VersusTeam(999).points_left(), 999);
  EXPECT_EQ(team(9, {2, 4}).points_left(), 3);
}

TEST_F(VersusTeamTest, PlacingOnAnOccupiedSlotSwapsAndEveryMoveCopies) {
  VersusTeam t(7);
  const Unit cell = of_rarity(3);
  EXPECT_EQ(t.place(4, cell), nullptr);
  ASSERT_NE(t.at(4), nullptr);
  EXPECT_NE(t.at(4), cell);
  EXPECT_EQ(*t.at(4), *cell);
  t.at(4)->slot1_selected = 1;
  EXPECT_EQ(cell->slot1_selected, 0);

  const Unit other = of_rarity(4);
  const Unit swapped = t.place(4, other);
  ASSERT_NE(swapped, nullptr);
  EXPECT_EQ(swapped->species, cell->species);
  EXPECT_EQ(swapped->slot1_selected, 1);
  EXPECT_EQ(t.at(4)->species, other->species);
  EXPECT_EQ(t.unit_count(), 1);
  EXPECT_EQ(t.points_left(), 3);

  const Unit taken = t.pick_up(4);
  EXPECT_EQ(taken->species, other->species);
  EXPECT_TRUE(t.empty());
  EXPECT_EQ(t.pick_up(4), nullptr);
}

}  // namespace
}  // namespace game::test
