#pragma once
// A battle unit's per-battle scratch values (`recorded_data`): the nine counters and flags every
// unit starts a battle with, by name, plus whatever keys effects add: a stored damage figure,
// the targets a charge move remembers, a text.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/state/colour.h"
#include "game/state/keyed_table.h"
#include "runtime/core/ref.h"

namespace game {

class UnitScene;

// A damage figure (`damage_triple`): a whole number of hit points (0 or more), the attack
// colour (or none) and the chart affinity (1, 1.4 weak, 0.6 resisted; -1 marks a heal).
struct DamageTriple {
  int amount = 0;
  Colour color = Colour::none;
  double affinity = 1;
  bool operator==(const DamageTriple&) const = default;
};

using UnitRefs = std::vector<rt::Ref<UnitScene>>;
using RecordedValue = std::variant<bool, double, std::string, DamageTriple, UnitRefs>;

class RecordedData {
 public:
  double dodges = 0;           // attacks the unit still dodges
  double protect = 0;          // attacks it still blocks
  bool AI_protected = false;   // it has guarded before, so the computer player barely will again
  bool burn_immunity = false;  // a burn does not take
  bool perma_burned = false;   // its burn is never cleared
  bool flame_body = false;     // a burn heals it instead
  double extra_turn = 0;       // turns it plays again before its turn counts as played
  bool taunted = false;
  double rollout = 0;  // rollout's running count

  // The nine starting values; no key of an effect's.
  static RecordedData fresh() { return RecordedData(); }

  // The keys effects add.

  bool has(std::string_view key) const { return values_.contains(key); }
  const RecordedValue* find(std::string_view key) const { return values_.find(key); }
  RecordedValue* find(std::string_view key) { return values_.find(key); }
  // Adds the key at the end, or replaces its value.
  void set(std::string_view key, RecordedValue value) { values_.set(key, std::move(value)); }
  bool erase(std::string_view key) { return values_.erase(key); }

  // The number under `key`; `fallback` when it is missing or not a number.
  double number(std::string_view key, double fallback = 0) const;
  // True only for a present key holding true.
  bool flag(std::string_view key) const;
  // Adds `delta` to a number, creating the key at `delta`.
  void add(std::string_view key, double delta);
  // The value as T, or null when it is missing or of another type.
  template <class T>
  const T* get(std::string_view key) const {
    const RecordedValue* v = find(key);
    return v ? std::get_if<T>(v) : nullptr;
  }

  // The nine starting values' names, then the keys effects added, in the order they came.
  std::vector<std::string> keys() const;

 private:
  KeyedTable<RecordedValue> values_;
};

}  // namespace game
