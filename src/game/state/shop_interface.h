#pragma once
// What the menus' shops and results screen ask of the scene that runs the run: the hub level's
// booster pulls, and the Battle Selvane's streak operations. The hub level implements the first
// beside its own base, the battle's streak part (`BattleStreak`) the second; the menus reach
// them from `globals.hotel` and `globals.battle` and do nothing where they are missing.
#include <vector>

#include "game/state/unit_record.h"
#include "runtime/core/node.h"
#include "runtime/core/task.h"

namespace game {

// The hub's card shop: its stock of six units, and a new unit of booster colour
// `booster_index` (0 red, 1 blue, 2 green, 3 yellow, 4 white, 5 black) drawn with the stage's
// odds.
class HubShopInterface {
 public:
  virtual ~HubShopInterface() = default;
  virtual const std::vector<Unit>& card_shop_stock() const = 0;
  virtual Unit booster_pull(int booster_index) = 0;
};

// The streak between its battles.
class StreakInterface {
 public:
  virtual ~StreakInterface() = default;
  // A booster unit of that colour with the streak stage's odds and levels.
  virtual Unit sv_booster_pull(int booster_index) = 0;
  // The card shop's Cancel: closes the shop and returns to the streak's options.
  virtual rt::Task<> sv_hide_shop() = 0;
  // Adds BP at once and tells the player 0.8 s later.
  virtual rt::Task<> sv_get_bp(int amount) = 0;
};

// The streak of a running battle: the battle node itself where it answers for one, else its
// streak part; null outside a battle.
inline StreakInterface* streak_of(rt::Node* battle) {
  if (!battle) return nullptr;
  if (auto* own = dynamic_cast<StreakInterface*>(battle)) return own;
  return dynamic_cast<StreakInterface*>(battle->find("BattleStreak"));
}

}  // namespace game
