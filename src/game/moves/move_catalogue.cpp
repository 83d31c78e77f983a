/*
 * Stores records by key and builds the catalogue from the literal tables. A deque holds the
 * entries in table order and a hash index maps each key to its position; lookups go through the
 * index, while listing keys and searching by content walk the deque. The two must change together,
 * and nothing is ever erased, so positions stay right.
 */
#include "game/moves/move_catalogue.h"

#include <stdexcept>

#include "game/moves/ability_table.h"
#include "game/moves/basic_effects.h"
#include "game/moves/effect_bonus_table.h"
#include "game/moves/move_table.h"

namespace game {

template <class R>
RecordTable<R>::RecordTable(std::vector<Entry> entries)
    : entries_(std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end())) {
  // The parameter's entries were moved from, so keys are read from entries_. emplace refuses a key
  // already present, which is how a duplicate shows.
  index_.reserve(entries_.size());
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (!index_.emplace(entries_[i].first, i).second)
      throw std::invalid_argument("record key listed twice: " + entries_[i].first);
}

template <class R>
const R* RecordTable<R>::find(const std::string& key) const {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

template <class R>
void RecordTable<R>::set(const std::string& key, R record) {
  // An existing record is assigned in place, so references to it see the new content.
  auto it = index_.find(key);
  if (it != index_.end()) {
    entries_[it->second].second = std::move(record);
    return;
  }
  // The size is read before the append, so it is the new entry's position. Appending to a deque
  // leaves references to its elements valid.
  index_.emplace(key, entries_.size());
  entries_.emplace_back(key, std::move(record));
}

template <class R>
const R& RecordTable<R>::at(const std::string& key) const {
  if (const R* record = find(key)) return *record;
  throw std::out_of_range("no record for key: " + key);
}

// An earlier record with equal content wins even over the very object passed in. The empty string
// is static because a reference to it is returned.
template <class R>
const std::string& RecordTable<R>::key_of(const R& record) const {
  static const std::string none;
  for (const Entry& e : entries_)
    if (&e.second == &record || e.second == record) return e.first;
  return none;
}

template <class R>
std::vector<std::string> RecordTable<R>::keys() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const Entry& e : entries_) out.push_back(e.first);
  return out;
}

// The member templates are defined in this source file, so a further record type needs its own
// line here to link.
template class RecordTable<MoveRecord>;
template class RecordTable<AbilityRecord>;

MoveCatalogue::MoveCatalogue()
    : active(move_table()),
      passive(ability_table()),
      burn_effects({effects::add_burn_10, effects::add_burn_15, effects::add_burn_20,
                    effects::add_burn_30, effects::add_burn_40}),
      effect_bonuses(effect_bonus_table()),
      metronome_moves(metronome_table()) {}

}  // namespace game
