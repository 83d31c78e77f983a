#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/state/species_record.h"

namespace game {

// One row of the literal species table (species_table.cpp). Plain views, so the table is
// constant data and costs nothing until the catalogue is built from it.
struct SpeciesRow {
  std::string_view key;
  std::string_view name;
  int sprite;
  std::string_view color;  // a colour's key
  int rarity, ap, pp, health, power, speed;
  std::array<std::string_view, 2> slot1, slot2, slot3;
  std::string_view evolve_target;  // empty when the species does not evolve
  int evolve_level;
};

// The rows in table order.
std::span<const SpeciesRow> species_rows();

// The species catalogue, the `vslg` singleton: every species record by key, and the two key
// lists that decide what random draws and the Versus Mode pools may offer. Built once from the
// literal table and never changed afterwards.
class SpeciesCatalogue {
 public:
  // Pools by rarity 1 to 5 (index 0 holds rarity 1).
  using RarityPools = std::array<std::vector<std::string>, 5>;

  SpeciesCatalogue();

  // The record of a key; a key without a record is a data fault and throws std::out_of_range
  // naming the key.
  const SpeciesRecord& rix(const std::string& key) const;
  const SpeciesRecord* find(const std::string& key) const;
  bool contains(const std::string& key) const;

  // Every key in table order.
  const std::vector<std::string>& keys() const { return keys_; }

  // Keys that random draws (card shop, boosters, illusions) never offer; a few have no record,
  // which is harmless because the list is only tested for membership.
  const std::vector<std::string>& booster_excluded() const { return booster_excluded_; }
  // Excluded keys that the Versus Mode pools admit all the same.
  const std::vector<std::string>& versus_included() const { return versus_included_; }
  bool is_booster_excluded(const std::string& key) const;

  // The branch keys of a branching species, told by its shown name ("Tufkin", "Brakk",
  // "Zappik"): evolution draws one of them. Null for every other species.
  const std::vector<std::string>* branches(const std::string& shown_name) const;

  // The five draw pools of a booster colour (index into ColourChart::colours()): keys of that
  // colour, rarity 1 to 5, not booster-excluded, in table order. Unshuffled: each drawer shuffles
  // them with the random service. Throws std::out_of_range for an index outside 0 to 5.
  RarityPools booster_pools(int color_index) const;

  // The Versus Mode pools: rarity 1 to 5, no "*"-variants, no excluded key unless admitted,
  // each pool sorted by sprite frame.
  RarityPools versus_pools() const;

 private:
  std::vector<std::string> keys_;
  std::vector<SpeciesRecord> records_;
  std::unordered_map<std::string, std::size_t> index_;
  std::vector<std::string> booster_excluded_;
  std::vector<std::string> versus_included_;
  std::unordered_set<std::string> excluded_set_;
  std::unordered_set<std::string> included_set_;
  std::unordered_map<std::string, std::vector<std::string>> branches_;
};

}  // namespace game
