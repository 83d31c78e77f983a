#pragma once
// The keys of the persistent unlock and clear tables, in the order those tables keep.
#include <span>
#include <string_view>

namespace game {

// The 24 starter decks, keyed by their lead unit's species; the first three start unlocked.
std::span<const std::string_view> deck_keys();

// The 84 characters of the League Challenge, in character-select order; only the first starts
// unlocked.
std::span<const std::string_view> lc_character_keys();

}  // namespace game
