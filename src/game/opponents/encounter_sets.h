#pragma once
// The Battle Selvane's encounter sets: four sets of prepared enemy parties of rising strength,
// one for each leg of a streak. Each scene that fights them holds its own `Encounters` node with
// the table in its written order; the reader shuffles the node's sets in place and then takes
// parties from the front.
#include <array>
#include <string>
#include <vector>

#include "game/state/unit_spec.h"
#include "runtime/core/node.h"

namespace game {

// Base levels of the four sets; every written level is one of them plus or minus a little.
namespace sv_encounters {
inline constexpr int lv1 = 1;
inline constexpr int lv2 = 3;
inline constexpr int lv3 = 6;
inline constexpr int lv4 = 8;
}  // namespace sv_encounters

// Parties of one set: six slots each, empty or a [species, level, params] entry.
using EncounterSet = std::vector<TeamSpec>;
// Set index (the streak's `sv_level`, 0 to 3) to its parties.
using EncounterTable = std::array<EncounterSet, 4>;

// The four sets in their written order, built once.
const EncounterTable& encounter_table();

class EncounterSets : public rt::Node {
 public:
  explicit EncounterSets(std::string name = "Encounters") : rt::Node(std::move(name)) {}

  // This node's own copy of the table; nothing but shuffle() reorders it, and the battle builds
  // fresh records from its entries, so the entries themselves never change.
  EncounterTable dict = encounter_table();

  // Shuffles one set in place with the game stream of the node's game. Throws
  // std::out_of_range for a set outside 0 to 3.
  void shuffle(int set);
  // The party at `position` of `set`. Throws std::out_of_range past the end of the set or the
  // table: a streak never asks for more parties than the sets hold.
  const TeamSpec& party(int set, int position) const;
};

}  // namespace game
