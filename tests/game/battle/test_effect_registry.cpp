/*
 * Checks that a registry files pairs of unit and effect by phase, keeps them in the order added,
 * and matches them on both halves when counting or removing. The first test carries one registry
 * through additions, removals, a freed unit and a clear, so each expected number depends on the
 * steps before it.
 */
#include "game/battle/effect_registry.h"

#include <gtest/gtest.h>

#include <memory>
#include "game/moves/basic_effects.h"

namespace game {
namespace {

// Differs from effects::none, so a pair can match on its unit and still be unequal.
rt::Task<> other_effect(UnitScene&) {
  co_return;
}

TEST(EffectRegistry, PairsStandInFilingOrderAndLeaveByValue) {
  auto a_node = std::make_unique<UnitScene>();
  auto b_node = std::make_unique<UnitScene>();
  UnitScene* a = a_node.get();
  UnitScene* b = b_node.get();
  EffectRegistry registry;
  registry.add(Phase::on_turn_end, a, effects::none);
  registry.add(Phase::on_turn_end, b, effects::none);
  registry.add(Phase::on_turn_end, a, effects::none);
  registry.add(Phase::on_turn_end, a, other_effect);
  EXPECT_EQ(registry.count(Phase::on_turn_end, a, effects::none), 2);
  EXPECT_TRUE(registry[Phase::on_turn_start].empty());

  // Only the first equal pair goes; a pair that is not there is ignored.
  EXPECT_TRUE(registry.remove(Phase::on_turn_end, a, effects::none));
  EXPECT_FALSE(registry.remove(Phase::on_turn_start, a, effects::none));
  // Both b and other_effect are filed under this phase, but not together.
  EXPECT_FALSE(registry.remove(Phase::on_turn_end, b, other_effect));
  const EffectRegistry::List& list = registry[Phase::on_turn_end];
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].unit.get(), b);
  EXPECT_EQ(list[1], (EffectPair{a, effects::none}));
  EXPECT_EQ(list[2].effect, other_effect);

  // A freed unit's pairs stay, and match no living unit.
  b_node.reset();
  EXPECT_EQ(registry[Phase::on_turn_end].size(), 3u);
  EXPECT_FALSE(registry[Phase::on_turn_end][0].unit);
  // Two such pairs were filed and one removed; b's leftover pair has the same effect but isn't
  // counted.
  EXPECT_EQ(registry.count(Phase::on_turn_end, a, effects::none), 1);

  registry.clear();
  for (int p = 0; p < phase_count; ++p) EXPECT_TRUE(registry[static_cast<Phase>(p)].empty());
}

TEST(EffectRegistry, PhasesKeepTheirNamesAndOrder) {
  EXPECT_EQ(phase_name(Phase::on_battle_start), "on_battle_start");
  EXPECT_EQ(phase_name(Phase::before_ally_attacked), "before_ally_attacked");
  EXPECT_EQ(phase_name(Phase::on_hit), "on_hit");
  EXPECT_EQ(phase_name(Phase::on_battle_end), "on_battle_end");
  // The loop over phase numbers above reaches the last phase only while this holds.
  EXPECT_EQ(static_cast<int>(Phase::on_battle_end), phase_count - 1);
}

}  // namespace
}  // namespace game
