#pragma once
// The starter decks a run can begin with (`starter_sets`): 24 pairs of units with fixed places in
// the formation, bought once with BP. The deck key is the lead unit's species; the keys stand in
// the order of the persistent unlock and clear tables.
#include <array>
#include <span>
#include <string_view>

namespace game {

struct StarterDeckRow {
  std::string_view key;     // the lead unit's species
  std::string_view name;    // one upper-case word
  int cost;                 // BP to unlock
  std::string_view second;  // the second unit's species
  int lead_level, second_level;
  // Party indexes of the lead and the second unit: 0 to 2 the front row, 3 to 5 the back row.
  std::array<int, 2> formation;
};

// The rows in table order: three rows of eight on the deck screen.
std::span<const StarterDeckRow> starter_deck_rows();

}  // namespace game
