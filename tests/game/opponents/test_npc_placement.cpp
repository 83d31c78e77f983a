#include "game/opponents/npc_placement.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

TEST(NpcPlacement, CodePicksTheSlot) {
  struct Case {
    const char* code;
    std::size_t slots;
    std::size_t index;
  };
  const Case cases[] = {
      {"0", 3, 0},
      {"0a", 2, 0},
      {"1", 2, 1},
      {"1_lose", 3, 1},
      {"1_won", 2, 1},
      {"2", 3, 2},
      {"2c", 3, 2},
      {"2", 2, 1},
      {"2a", 2, 1},
      {"caelin", 3, 0},
      {"CorvanDravic", 2, 0},
      {"trade0", 3, 0},
      {"end", 2, 0},
      {"-1", 3, 0},
      {"", 2, 0},
      // Past the end means the battle place, and a single slot is all there is.
      {"9", 3, 1},
      {"2", 1, 0},
      {"1_lose", 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(position_index(c.code, c.slots), c.index) << '"' << c.code << "\" in " << c.slots;
}

TEST(NpcPlacement, AbsentPeopleAndThePlayersOwnCharacterHaveNoPlace) {
  const ProgressionTable table = initial_progression();
  ProgressionEntry pell = *table.find("Pell");

  pell.dialogue = "2";
  EXPECT_EQ(standing_slot(pell, "Pell", "Avel"), pell.positions[2]);
  pell.dialogue = "1_won";
  EXPECT_EQ(standing_slot(pell, "Pell", "Avel"), pell.positions[1]);
  EXPECT_EQ(standing_slot(pell, "Pell", "Pell"), std::nullopt);
  pell.dialogue = "-1";
  EXPECT_EQ(standing_slot(pell, "Pell", "Avel"), std::nullopt);
}

TEST(NpcPlacement, SnapsToTileCentres) {
  struct Case {
    rt::Vec2 point;
    rt::Vec2 snapped;
  };
  const Case cases[] = {
      {{100, 70}, {120, 72}},
      {{-143, 50}, {-120, 72}},
      {{674, 1053}, {696, 1080}},
      {{199, 1447}, {216, 1464}},
      {{-42, 933}, {-24, 936}},
      {{48, -48}, {72, -24}},  // multiples of 48 round up to the next centre
      {{72, -24}, {72, -24}},  // tile centres stay
      {{120, 70}, {120, 72}},  // each coordinate on its own: a centred x stays beside a rough y
      {{96, -48}, {120, -24}},
      {{9999, 9999}, {10008, 10008}},
  };
  for (const Case& c : cases) {
    const rt::Vec2 snapped = snap_to_tile(c.point);
    EXPECT_EQ(snapped, c.snapped) << c.point.x << ", " << c.point.y;
    EXPECT_EQ(snap_to_tile(snapped), snapped) << "snapping again moves " << c.point.x;
  }
}

}  // namespace
}  // namespace game
