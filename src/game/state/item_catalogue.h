#pragma once
// The item catalogue (`item`): every item record by key, and the item effects the item screen
// runs on a unit of the box or on nothing.
#include <string>
#include <variant>

#include "game/state/keyed_table.h"
#include "game/state/unit_record.h"
#include "runtime/core/task.h"

namespace rt {
class Node2D;
}

namespace game {

using UnitEffect = rt::Task<> (*)(Unit);
using PlainEffect = rt::Task<> (*)();
// Empty for a key item, which cannot be used.
using ItemEffect = std::variant<std::monostate, UnitEffect, PlainEffect>;

struct ItemRecord {
  std::string name;
  std::string desc;
  int sprite = 0;  // frame of the item sheet
  // "vesling": used on a unit of the box, the effect takes its record; "none": used without a
  // target; "": a key item.
  std::string target;
  ItemEffect func;
  int cost = 0;  // shop price

  bool operator==(const ItemRecord&) const = default;
};

// The records in catalogue order (item_table.cpp).
KeyedTable<ItemRecord> item_table();

class ItemCatalogue {
 public:
  const KeyedTable<ItemRecord> dict = item_table();

  // Throws std::out_of_range for a key without a record.
  const ItemRecord& at(const std::string& key) const;
};

// The effects. Each is awaited by the item screen while the unit is shown in the status panel;
// a refused item returns at once and takes nothing from the bag.
namespace items {

rt::Task<> rare_candy(Unit unit);
rt::Task<> atk_up(Unit unit);
rt::Task<> hp_up(Unit unit);
rt::Task<> speed_up(Unit unit);
rt::Task<> ap_up(Unit unit);
rt::Task<> pp_up(Unit unit);
rt::Task<> letter();

// How much a stat item adds: the rarer the species, the less.
int get_item_value(const UnitRecord& unit);
// Flashes a node cyan (and, with `scale`, bumps it to 1.5 times its size and back), then fades
// the tint back; returns at once.
void pulse_node(rt::Node2D* node, bool scale = true);
// Evolves a unit from the item screen, cross-fading its party-list sprite into the new one.
rt::Task<> item_evolution(Unit unit);

}  // namespace items

}  // namespace game
