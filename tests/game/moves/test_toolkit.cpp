// The shared effect operations on a real battle: the field's geometry, the unit pickers,
// healing, row swaps, banners and the disguise pull. Each test acts in the quiet moment after
// both sides stand on the field and before the first turn starts.
#include "game/moves/toolkit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/battle/unit_scene.h"
#include "runtime/audio/audio_player.h"
#include "runtime/audio/clip_library.h"
#include "runtime/audio/mixer.h"
#include "runtime/core/wait.h"
#include "support/battle_fixture.h"

namespace game::test {
namespace {

class ToolkitTest : public BattleTest {
 protected:
  // Sturdy units in the given slots of each side.
  void field(const std::vector<int>& player_slots, const std::vector<int>& enemy_slots) {
    start(team_in(player_slots), team_in(enemy_slots));
  }
  TeamSpec team_in(const std::vector<int>& slots) {
    TeamSpec team;
    for (int slot : slots) team[static_cast<std::size_t>(slot - 1)] = custom(300, 40, 30, 3);
    return team;
  }
  UnitScene& p(int slot) { return *at(1, slot); }
  UnitScene& e(int slot) { return *at(2, slot); }
  // Runs a task owned by the battle to its end; the virtual seconds it took.
  double finish(rt::Task<> task) {
    const double begun = tree.now_seconds();
    rt::TaskRef ref = rt::start(battle, std::move(task));
    run_until([&ref] { return ref.done(); }, 10);
    return tree.now_seconds() - begun;
  }
  void set_hp(UnitScene& unit, double cur, double max) {
    unit.set_max_hp(max);
    unit.cur_hp = cur;
  }
};

TEST(ToolkitGeometry, AdjacentSlots) {
  const std::vector<std::pair<int, std::vector<int>>> cases = {
      {1, {2, 4}}, {2, {1, 5, 3}}, {3, {2, 6}}, {4, {1, 5}}, {5, {4, 2, 6}},
      {6, {5, 3}}, {0, {}},        {7, {}},     {-1, {}}};
  for (const auto& [slot, expected] : cases) EXPECT_EQ(adjacent_slots(slot), expected) << slot;
}

TEST(ToolkitGeometry, ColumnPartnersAndHomePoints) {
  const std::vector<std::pair<int, int>> partners = {{1, 4}, {2, 5}, {3, 6}, {4, 1},
                                                     {5, 2}, {6, 3}, {0, 0}, {9, 0}};
  for (const auto& [slot, partner] : partners) EXPECT_EQ(column_partner_slot(slot), partner);
  EXPECT_EQ(home_point(1, 1), (rt::Vec2{920, 340}));
  EXPECT_EQ(home_point(1, 6), (rt::Vec2{1160, 600}));
  EXPECT_EQ(home_point(2, 2), (rt::Vec2{580, 470}));
  EXPECT_EQ(home_point(2, 4), (rt::Vec2{420, 340}));
}

TEST_F(ToolkitTest, AllyInColumnIsTheColumnPartnersOccupant) {
  field({1, 2, 3, 4, 6}, {2});
  const std::vector<std::pair<int, int>> cases = {{1, 4}, {3, 6}, {4, 1}, {6, 3}};
  for (const auto& [slot, partner] : cases) EXPECT_EQ(get_ally_in_column(p(slot)), &p(partner));
  EXPECT_EQ(get_ally_in_column(p(2)), nullptr);  // slot 5 is empty
}

TEST_F(ToolkitTest, FrontRowEmptyAndSortTeam) {
  field({1, 2, 3}, {4, 5});
  EXPECT_FALSE(check_if_front_row_empty(battle->player_team));
  EXPECT_TRUE(check_if_front_row_empty(battle->enemy_team));

  UnitScene &a = p(1), &b = p(2), &c = p(3);
  a.set_team_slot(6);
  b.set_team_slot(6);  // names a slot already placed: left out
  c.set_team_slot(7);  // outside the side: left out
  const TeamSlots sorted = sort_team({UnitRef(&a), UnitRef(&b), UnitRef(&c)});
  for (std::size_t i = 0; i < 5; ++i) EXPECT_FALSE(sorted[i]) << i;
  EXPECT_EQ(sorted[5].get(), &a);
}

struct Hp {
  double cur, max;
};
struct PickCase {
  std::vector<Hp> slots;  // slots 1, 2, 3 of one side
  int expected;           // slot of the pick
};

TEST_F(ToolkitTest, LowestHpAllyNeedsAWoundAndKeepsTheEarlierSlotOnTies) {
  const std::vector<PickCase> cases = {
      {{{40, 40}, {60, 80}, {300, 300}}, 1},  // the first unit stands, full or not
      {{{40, 40}, {30, 80}, {300, 300}}, 2},
      {{{50, 80}, {50, 80}, {300, 300}}, 1},
      {{{70, 80}, {20, 20}, {60, 80}}, 3},  // a full unit never replaces the pick
  };
  field({1, 2, 3}, {2});
  for (const PickCase& c : cases) {
    for (int slot = 1; slot <= 3; ++slot)
      set_hp(p(slot), c.slots[slot - 1].cur, c.slots[slot - 1].max);
    EXPECT_EQ(get_lowest_hp_ally(p(1)), &p(c.expected));
  }
}

TEST_F(ToolkitTest, LowestHpAdjacentAllyLooksAtTheNeighboursAndItself) {
  field({1, 2, 3}, {2});
  set_hp(p(1), 80, 100);
  set_hp(p(2), 70, 100);
  set_hp(p(3), 10, 100);  // not next to slot 1
  EXPECT_EQ(get_lowest_hp_adjacent_ally(p(1)), &p(2));
  EXPECT_EQ(get_lowest_hp_adjacent_ally(p(2)), &p(3));
}

TEST_F(ToolkitTest, LowestHpEnemyComparesHpAlone) {
  const std::vector<PickCase> cases = {
      {{{40, 40}, {60, 80}, {90, 90}}, 1},
      {{{50, 50}, {30, 30}, {90, 90}}, 2},  // full units count too
      {{{90, 90}, {90, 100}, {90, 95}}, 1},
  };
  field({2}, {1, 2, 3});
  for (const PickCase& c : cases) {
    for (int slot = 1; slot <= 3; ++slot)
      set_hp(e(slot), c.slots[slot - 1].cur, c.slots[slot - 1].max);
    EXPECT_EQ(get_lowest_hp_enemy(p(2)), &e(c.expected));
  }
}

TEST_F(ToolkitTest, LiveTargetsAndTheActingUnit) {
  field({1, 2}, {1, 2});
  UnitScene &a = e(1), &b = e(2);
  struct Case {
    UnitNodes targets;
    bool dodged_a, fallen_b, expected;
  };
  const std::vector<Case> cases = {
      {{}, false, false, false},     {{UnitRef()}, false, false, false}, {{&a}, true, false, false},
      {{&a, &b}, true, false, true}, {{&a, &b}, true, true, false},      {{&b}, false, false, true},
  };
  for (const Case& c : cases) {
    a.unit_immune = c.dodged_a;
    b.cur_hp = c.fallen_b ? 0 : 100;
    battle->set_current_target_unit(c.targets);
    EXPECT_EQ(check_if_targets_alive(*battle), c.expected);
  }

  EXPECT_EQ(get_acting_unit(*battle), nullptr);
  battle->current_delayed_actor = &p(2);
  EXPECT_EQ(get_acting_unit(*battle), &p(2));
  battle->current_act_unit = &p(1);
  EXPECT_EQ(get_acting_unit(*battle), &p(1));
}

struct HealCase {
  bool whole;  // unit_heal, else heal_hp
  double cur, max, amount, expected;
};

TEST_F(ToolkitTest, HealsAddWhatTheyMayAfterATenthOfASecond) {
  const std::vector<HealCase> cases = {
      {true, 70, 80, 30, 80},     // adds only the missing 10
      {true, 90, 80, 5, 80},      // above max_hp: set back to it
      {true, 50, 80, -5, 50},     // a negative amount adds nothing
      {false, 70, 80, 12.4, 82},  // rounded, and may pass max_hp
      {false, 10, 20, 30, 30},    // limited to max_hp itself
      {false, 40, 80, -3, 40},
  };
  field({2}, {2});
  for (const HealCase& c : cases) {
    set_hp(p(2), c.cur, c.max);
    const double took = c.whole ? finish(unit_heal(&p(2), static_cast<int>(c.amount)))
                                : finish(heal_hp(&p(2), c.amount));
    EXPECT_DOUBLE_EQ(p(2).cur_hp, c.expected) << c.cur << " + " << c.amount;
    EXPECT_NEAR(took, 0.1, 0.02);
  }
}

TEST_F(ToolkitTest, HealBurnClearsTheBurn) {
  field({2}, {2});
  UnitScene& unit = p(2);
  unit.burn_amount = 30;
  unit.recorded_data.perma_burned = true;
  unit.burn_badge()->show();
  heal_burn(unit);
  EXPECT_EQ(unit.burn_amount, 0);
  EXPECT_FALSE(unit.recorded_data.perma_burned);
  EXPECT_FALSE(unit.burn_badge()->is_visible());
  run_for(0.3);
  EXPECT_EQ(trace("name"), std::vector<std::string>{"name P2 Burn Healed"});
}

TEST_F(ToolkitTest, RowTargetsJoinOnlyForRowMoves) {
  field({2}, {1, 2, 3, 5});
  const std::vector<std::pair<std::string, UnitNodes>> cases = {
      {"rock_slide", {&e(2), &e(1), &e(3)}},
      {"tackle", {&e(2)}},
      {"earthquake", {&e(2)}},
  };
  for (const auto& [move, expected] : cases) {
    p(2).selected_attack = move;
    battle->set_current_target_unit({&e(2)});
    update_row_targets(p(2));
    EXPECT_EQ(*battle->current_target_unit(), expected) << move;
  }
}

struct SwapCase {
  std::vector<int> slots;  // occupied player slots
  bool behind;             // switch_with_unit_behind, else switch_with_unit_in_front
  int mover;
  int mover_to;    // the mover's slot afterwards
  int partner;     // 0: no partner
  double seconds;  // how long the call took
};

TEST_F(ToolkitTest, RowSwapsPairAUnitWithItsColumnPartner) {
  const std::vector<SwapCase> cases = {
      {{1, 2}, true, 1, 4, 0, 0.32},  // moves alone into the empty slot behind
      {{1, 4}, true, 4, 4, 0, 0},     // a back-row unit stays, at once
      {{3, 6}, true, 3, 6, 6, 0.32},
      {{2, 5}, false, 2, 5, 5, 0.32},  // a front-row unit swaps with the unit behind
      {{2, 5}, false, 5, 2, 2, 0.32},
  };
  for (const SwapCase& c : cases) {
    SCOPED_TRACE(c.mover);
    field(c.slots, {2});
    UnitScene* mover = at(1, c.mover);
    UnitScene* partner = c.partner ? at(1, c.partner) : nullptr;
    const double took = c.behind ? finish(switch_with_unit_behind(mover))
                                 : finish(switch_with_unit_in_front(mover));
    EXPECT_NEAR(took, c.seconds, 0.02);
    EXPECT_EQ(mover->team_slot(), c.mover_to);
    EXPECT_EQ(at(1, c.mover_to), mover);
    EXPECT_EQ(mover->home_coords, home_point(1, c.mover_to));
    if (partner) {
      EXPECT_EQ(partner->team_slot(), c.mover);
      EXPECT_EQ(at(1, c.mover), partner);
    } else if (c.mover_to != c.mover) {
      EXPECT_EQ(at(1, c.mover), nullptr);
    }
    run_for(0.1);
    EXPECT_EQ(mover->position, mover->home_coords);  // the slide has landed
    battle->queue_free();
    tree.step();
  }
}

TEST_F(ToolkitTest, EffectNameShowsTheAbilityAndPaysItsPp) {
  const std::vector<std::pair<int, int>> cases = {{5, 3}, {1, -1}, {0, 0}};
  field({1, 2, 3}, {2});
  for (std::size_t i = 0; i < cases.size(); ++i) {
    UnitScene& unit = p(static_cast<int>(i) + 1);
    unit.pp = cases[i].first;
    finish(show_effect_name(&unit, "none"));
    EXPECT_EQ(unit.pp, cases[i].second) << cases[i].first;
  }
  run_for(0.3);
  std::vector<std::string> shown = trace("name");
  shown.resize(3);  // the first turn may begin meanwhile
  EXPECT_EQ(shown, (std::vector<std::string>{"name P1 None", "name P2 None", "name P3 None"}));
}

TEST_F(ToolkitTest, HitFrameWaits) {
  field({2}, {2});
  bool hit = false;
  auto wait_hit = [](UnitRef unit, bool* out) -> rt::Task<> {
    *out = co_await anm_atk(unit, "mt_punch");
  };
  finish(wait_hit(&p(2), &hit));
  EXPECT_TRUE(hit);
  EXPECT_TRUE(p(2).signal_attack);
}

TEST_F(ToolkitTest, EffectSoundsAreSilentInTestMode) {
  // Static, so that they outlive the tree that plays through them.
  static rt::Mixer mixer;
  static rt::ClipLibrary silence([](const std::string& path) { return path; });
  tree.set_service(&mixer);
  tree.set_service(&silence);
  field({2}, {2});
  rt::AudioPlayer* gui = battle->gui_player();
  play_sound(p(2), "hit");
  EXPECT_FALSE(gui->is_playing());
  globals.test_mode = false;
  play_sound(p(2), "hit");
  EXPECT_TRUE(gui->is_playing());
  globals.test_mode = true;
}

TEST_F(ToolkitTest, BoosterPullsDrawRarityOneToFourAtLevelThreeToSix) {
  for (int colour = 0; colour < 6; ++colour) {
    for (int i = 0; i < 60; ++i) {
      const Unit pulled = booster_pull(game, colour);
      EXPECT_GE(pulled->rix.rarity, 1);
      EXPECT_LE(pulled->rix.rarity, 4);
      EXPECT_EQ(pulled->rix.color, ColourChart::colours()[colour]);
      EXPECT_FALSE(game.vslg.is_booster_excluded(pulled->species)) << pulled->species;
      EXPECT_GE(pulled->lv, 3);
      EXPECT_LE(pulled->lv, 6);
    }
  }
}

}  // namespace
}  // namespace game::test
