#pragma once
// The League Challenge characters: for every cell of the character-select grid, in grid order,
// the starters a run as that character begins with, the BP price of unlocking it, its badge
// frame, its preview tint and its card-shop pool; blank cells and the Kalvoth Mode record carry
// the same fields.
#include <string>
#include <string_view>
#include <vector>

#include "game/state/keyed_table.h"
#include "runtime/core/math.h"

namespace game {

struct LcStarter {
  std::string species;
  int level = 1;
  bool operator==(const LcStarter&) const = default;
};

struct LcCharacterData {
  std::vector<LcStarter> starters;  // placed in this order into the new run's box
  int cost = 0;                     // BP price of the unlock
  int badge = 0;                    // frame of the badge sheet, 0 for none
  // The preview tint as written: "rrggbbaa" or "#rrggbb".
  std::string color;
  // Species keys of the card shop's stock; a key written more than once is offered more often.
  std::vector<std::string> pool;

  rt::Color tint() const { return rt::Color::hex(color.c_str()); }
  bool operator==(const LcCharacterData&) const = default;
};

// Every record in grid order (lc_pools.cpp).
KeyedTable<LcCharacterData> lc_pools_table();

// One instance of the table: the global one, and the character select's own copy. Constant once
// built.
class LcPools {
 public:
  // The record that only Kalvoth Mode plays; no grid shows it.
  static constexpr std::string_view kKalvothKey = "Kalvoth";

  // A key naming a blank grid cell: any key that begins with "*".
  static bool is_blank(std::string_view key) { return !key.empty() && key.front() == '*'; }

  const KeyedTable<LcCharacterData> pools = lc_pools_table();

  // The record of a key; a key without one is a data fault and throws std::out_of_range naming
  // the key.
  const LcCharacterData& at(std::string_view key) const;
  const LcCharacterData* find(std::string_view key) const { return pools.find(key); }
  bool contains(std::string_view key) const { return pools.contains(key); }

  std::size_t size() const { return pools.size(); }
  KeyedTable<LcCharacterData>::const_iterator begin() const { return pools.begin(); }
  KeyedTable<LcCharacterData>::const_iterator end() const { return pools.end(); }
};

}  // namespace game
