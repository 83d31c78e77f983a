#pragma once
// A small table of string keys to values that keeps the order its keys were added in: the
// progress tables, the options, the item bag and the item catalogue are all read in that order.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

template <class V>
class KeyedTable {
 public:
  using Entry = std::pair<std::string, V>;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  KeyedTable() = default;
  KeyedTable(std::initializer_list<Entry> entries) {
    for (const Entry& e : entries) set(e.first, e.second);
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  bool contains(std::string_view key) const { return find(key) != nullptr; }

  const V* find(std::string_view key) const {
    for (const Entry& e : entries_)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  V* find(std::string_view key) {
    return const_cast<V*>(static_cast<const KeyedTable&>(*this).find(key));
  }
  // The value under `key`, or `fallback` where the table lacks it.
  V get(std::string_view key, V fallback = V{}) const {
    const V* v = find(key);
    return v ? *v : fallback;
  }
  // Replaces the value of a present key in place; a new key goes to the end.
  void set(std::string_view key, V value) {
    if (V* v = find(key)) {
      *v = std::move(value);
      return;
    }
    entries_.emplace_back(std::string(key), std::move(value));
  }
  bool erase(std::string_view key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->first == key) {
        entries_.erase(it);
        return true;
      }
    }
    return false;
  }

  const std::string& key_at(std::size_t i) const { return entries_[i].first; }
  std::vector<std::string> keys() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_) out.push_back(e.first);
    return out;
  }

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  bool operator==(const KeyedTable& other) const { return entries_ == other.entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace game
