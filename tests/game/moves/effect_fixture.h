#pragma once
// A still battle field for trying one move effect at a time: both sides stand on the field,
// spawned, but no turn ever starts, so only the effect under test changes anything.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "game/battle/battle_scene.h"
#include "game/battle/unit_scene.h"
#include "game/moves/move_catalogue.h"
#include "support/battle_fixture.h"

namespace game::test {

// One ability as the table should hold it: its function, its phase and the PP its status
// screen shows.
struct FiledAbility {
  const char* key;
  Effect effect;
  Phase trigger;
  int cost;
};

inline void expect_filed(const MoveCatalogue& moves, const std::vector<FiledAbility>& abilities) {
  for (const FiledAbility& expected : abilities) {
    SCOPED_TRACE(expected.key);
    const AbilityRecord& record = moves.passive.at(expected.key);
    EXPECT_EQ(record.effect, expected.effect);
    EXPECT_EQ(record.trigger, expected.trigger);
    EXPECT_EQ(record.cost, expected.cost);
    EXPECT_FALSE(record.desc.empty());
  }
}

class EffectTest : public BattleTest {
 protected:
  // Units of the same plain kind in the given slots (1-6) of each side: red, 100 of 100 HP,
  // power 50, speed 40, defense 1, five AP and PP.
  BattleScene& field(const std::vector<int>& player_slots, const std::vector<int>& enemy_slots) {
    TeamSpec player, enemy;
    for (int slot : player_slots) player[static_cast<std::size_t>(slot - 1)] = plain();
    for (int slot : enemy_slots) enemy[static_cast<std::size_t>(slot - 1)] = plain();
    start(player, enemy);
    // The start-up stops after the spawn animation instead of starting the first turn.
    battle->display_mode = true;
    run_for(3);
    for (const UnitRef& unit : battle->units_in_play) even_out(*unit);
    return *battle;
  }

  // Both sides as given, on the field, with no turn running.
  void still_field(TeamSpec player, TeamSpec enemy) {
    auto owned = std::make_unique<BattleScene>();
    owned->display_mode = true;
    owned->player_team_ref = std::move(player);
    owned->enemy_team_ref = std::move(enemy);
    battle = tree.root()->add_child(std::move(owned));
    run_for(3);
  }
  // Starts the trace afresh once the field has shown the changes a test made by hand.
  void forget_events() {
    tree.step();
    events.clear();
  }

  UnitScene& P(int slot) { return *at(1, slot); }
  UnitScene& E(int slot) { return *at(2, slot); }

  void aim(UnitScene& user, const std::string& move, UnitNodes targets) {
    user.selected_attack = move;
    battle->set_current_target_unit(std::move(targets));
  }
  void aim(std::initializer_list<UnitScene*> targets) {
    UnitNodes list;
    for (UnitScene* target : targets) list.push_back(target);
    battle->set_current_target_unit(list);
  }

  // Runs the task on the battle to its end; the virtual seconds it took.
  double run_task(rt::Task<> task, double limit = 10) {
    const double begin = tree.now_seconds();
    rt::TaskRef ref = rt::start(battle, std::move(task));
    run_until([&ref] { return ref.done(); }, limit);
    return tree.now_seconds() - begin;
  }
  double run_effect(Effect effect, UnitScene& user) { return run_task(effect(user)); }

  // Fastest first, as the battle's sort leaves the turn list.
  bool turn_order_sorted() const {
    const UnitNodes& list = battle->units_in_play;
    for (std::size_t i = 1; i < list.size(); ++i) {
      if (battle->get_effective_speed(*list[i - 1]) < battle->get_effective_speed(*list[i]))
        return false;
    }
    return true;
  }
  // A change of speed re-sorts the turn list; any other change leaves it as it was `before`.
  void expect_turn_order(bool resorts, const UnitNodes& before) const {
    if (resorts) {
      EXPECT_TRUE(turn_order_sorted());
    } else {
      EXPECT_EQ(battle->units_in_play, before);
    }
  }

 private:
  Unit plain() { return custom(20, 50, 40, 5); }
  static void even_out(UnitScene& unit) {
    unit.color = Colour::red;
    unit.set_max_hp(100);
    unit.cur_hp = 100;
    unit.set_power(50);
    unit.speed = 40;
    unit.defense = 1;
    unit.ap = unit.pp = 5;
  }
};

}  // namespace game::test
