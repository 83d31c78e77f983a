/*
 * Implements the ordered map and the variant-like value that nests it. Entries live in a vector in
 * insertion order, and a hash table of positions is added once the map outgrows the linear limit.
 * Lookups go through index_of(), which picks the linear scan or the table, so each change to the
 * entries must leave the table matching them.
 */
#include "runtime/io/value.h"

#include <functional>

namespace rt {

const Value* Dictionary::find(std::string_view key) const {
  const std::size_t i = index_of(key);
  return i == npos ? nullptr : &entries_[i].value;
}

Value* Dictionary::find(std::string_view key) {
  const std::size_t i = index_of(key);
  return i == npos ? nullptr : &entries_[i].value;
}

// Appending may reallocate the entries, so references and pointers to values obtained earlier can
// be left dangling.
Value& Dictionary::operator[](std::string_view key) {
  const std::size_t i = index_of(key);
  if (i != npos) return entries_[i].value;
  append(std::string(key), Value());
  return entries_.back().value;
}

bool Dictionary::insert(std::string key, Value value) {
  if (contains(key)) return false;
  append(std::move(key), std::move(value));
  return true;
}

void Dictionary::append(std::string key, Value value) {
  entries_.push_back({std::move(key), std::move(value)});
  // Rebuilding keeps the table at most half full; below the linear limit it stays empty.
  if (entries_.size() * 2 > slots_.size()) {
    rebuild_index();
  } else {
    place(entries_.size() - 1);
  }
}

bool Dictionary::erase(std::string_view key) {
  const std::size_t i = index_of(key);
  if (i == npos) return false;
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
  // Later entries have moved down by one, so their stored positions are stale. Dropping back to
  // eight entries also returns the map to linear search.
  rebuild_index();
  return true;
}

const std::string& Dictionary::key_at(std::size_t i) const {
  return entries_.at(i).key;
}
const Value& Dictionary::value_at(std::size_t i) const {
  return entries_.at(i).value;
}
Value& Dictionary::value_at(std::size_t i) {
  return entries_.at(i).value;
}

bool Dictionary::operator==(const Dictionary& other) const {
  return entries_ == other.entries_;
}

std::size_t Dictionary::index_of(std::string_view key) const {
  if (slots_.empty()) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].key == key) return i;
    }
    return npos;
  }
  const std::uint32_t slot = slots_[slot_of(key)];
  // Slots hold position + 1, so 3 means entry 2 and 0 means the key is absent.
  return slot == 0 ? npos : slot - 1;
}

// The slot holding key, or the free slot where it would go (linear probing).
std::size_t Dictionary::slot_of(std::string_view key) const {
  // The mask works because the capacity is a power of two, and the probe ends because at least
  // half the slots are free.
  const std::size_t mask = slots_.size() - 1;
  std::size_t pos = std::hash<std::string_view>{}(key)&mask;
  while (slots_[pos] != 0 && entries_[slots_[pos] - 1].key != key) pos = (pos + 1) & mask;
  return pos;
}

void Dictionary::place(std::size_t entry) {
  slots_[slot_of(entries_[entry].key)] = static_cast<std::uint32_t>(entry + 1);
}

void Dictionary::rebuild_index() {
  slots_.clear();
  if (entries_.size() <= linear_limit) return;
  std::size_t capacity = 32;
  while (capacity < entries_.size() * 4) capacity *= 2;
  slots_.assign(capacity, 0);
  for (std::size_t i = 0; i < entries_.size(); ++i) place(i);
}

double Value::as_number() const {
  // Integers beyond 2^53 in magnitude may be rounded; a value that is not a number throws from
  // as_real().
  return is_int() ? static_cast<double>(as_int()) : as_real();
}

const Value* Value::find(std::string_view key) const {
  return is_dict() ? as_dict().find(key) : nullptr;
}

Value* Value::find(std::string_view key) {
  return is_dict() ? as_dict().find(key) : nullptr;
}

std::size_t Value::size() const {
  if (is_array()) return as_array().size();
  if (is_dict()) return as_dict().size();
  return 0;
}

Value& Value::operator[](std::string_view key) {
  // Only null converts; any other type that is not a dictionary throws from as_dict() and keeps
  // its content.
  if (is_null()) data_ = Dictionary{};
  return as_dict()[key];
}

void Value::push_back(Value v) {
  if (is_null()) data_ = Array{};
  as_array().push_back(std::move(v));
}

}  // namespace rt
