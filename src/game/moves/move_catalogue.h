#pragma once
// The move and ability catalogue, the `moves` singleton: the move table `active` and the
// ability table `passive`, each by key in table order. Built once from the literal tables of
// move_table.cpp and ability_table.cpp.
#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/battle/effect_bonus.h"
#include "game/moves/move_record.h"

namespace game {

// Records by key, in the order the table lists them. Records never move, so references to
// them stay valid for the life of the catalogue.
template <class R>
class RecordTable {
 public:
  using Entry = std::pair<std::string, R>;

  RecordTable() = default;
  // Throws std::invalid_argument naming a key that appears twice.
  explicit RecordTable(std::vector<Entry> entries);

  // The record of `key`; throws std::out_of_range naming a key the table lacks.
  const R& operator[](const std::string& key) const { return at(key); }
  const R& at(const std::string& key) const;
  const R* find(const std::string& key) const;
  // Replaces the record of `key`, or adds it at the end (tests put records of their own in).
  void set(const std::string& key, R record);
  bool contains(const std::string& key) const { return index_.count(key) > 0; }

  std::size_t size() const { return entries_.size(); }
  const std::string& key_at(std::size_t i) const { return entries_[i].first; }
  const R& record_at(std::size_t i) const { return entries_[i].second; }
  // The first key, in table order, whose record equals `record` by content; "" when none does.
  const std::string& key_of(const R& record) const;
  std::vector<std::string> keys() const;

  typename std::deque<Entry>::const_iterator begin() const { return entries_.begin(); }
  typename std::deque<Entry>::const_iterator end() const { return entries_.end(); }

 private:
  std::deque<Entry> entries_;
  std::unordered_map<std::string, std::size_t> index_;
};

class MoveCatalogue {
 public:
  MoveCatalogue();

  // Constant once built; what changes in play is the game's MoveState.
  RecordTable<MoveRecord> active;
  RecordTable<AbilityRecord> passive;
  // The tier powers the move table is written in; read only while filling it.
  static constexpr std::array<int, 4> base_power = {50, 85, 110, 130};
  // The burns that soften a move's own hit (a move holding one deals 0.85 of its damage).
  std::vector<Effect> burn_effects;
  // What the computer player adds to a move's score for each of its effects.
  std::vector<EffectBonus> effect_bonuses;
  // The keys the metronome draws from, in table order (the draw order is MoveState's).
  std::vector<std::string> metronome_moves;
};

}  // namespace game
