#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "runtime/core/math.h"

namespace rt {

// A 2D point stored in a Value is the runtime's Vec2, kept apart from arrays so it reads back
// as a point.
using Point2 = Vec2;

class Value;

// String-keyed map that keeps insertion order, the order the save file is written in.
// Small maps are searched linearly; larger ones keep a hash index of entry positions so that
// lookups stay fast on big (possibly hostile) decoded files.
class Dictionary {
 public:
  struct Entry;
  using const_iterator = std::vector<Entry>::const_iterator;

  std::size_t size() const;
  bool empty() const;
  bool contains(std::string_view key) const { return index_of(key) != npos; }
  const Value* find(std::string_view key) const;
  Value* find(std::string_view key);

  // Returns the value under key, appending a null entry when the key is new.
  Value& operator[](std::string_view key);
  // Appends key with value unless the key is already present; returns whether it was added.
  bool insert(std::string key, Value value);
  bool erase(std::string_view key);

  const std::string& key_at(std::size_t i) const;
  const Value& value_at(std::size_t i) const;
  Value& value_at(std::size_t i);

  const_iterator begin() const;
  const_iterator end() const;

  // Equal when both hold the same keys in the same order with equal values.
  bool operator==(const Dictionary& other) const;

 private:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  static constexpr std::size_t linear_limit = 8;

  void append(std::string key, Value value);
  std::size_t index_of(std::string_view key) const;
  std::size_t slot_of(std::string_view key) const;
  void place(std::size_t entry);
  void rebuild_index();

  std::vector<Entry> entries_;
  // Open-addressed table of entry position + 1 (0 = free); empty while the map is small.
  std::vector<std::uint32_t> slots_;
};

// A tree of save data: null, bool, whole number, real, string, point, array or dictionary.
// Whole numbers and reals are distinct types: Value(1) != Value(1.0), and each keeps its type
// through the serializer. as_*() require the matching type and throw std::bad_variant_access
// otherwise; callers validate data read from files before reaching for it.
class Value {
 public:
  using Array = std::vector<Value>;
  enum class Type { null, boolean, integer, real, string, point, array, dictionary };

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : data_(b) {}
  template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
  Value(T i) : data_(static_cast<std::int64_t>(i)) {}
  template <class T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
  Value(T r) : data_(static_cast<double>(r)) {}
  Value(const char* s) : data_(std::string(s)) {}
  Value(std::string_view s) : data_(std::string(s)) {}
  Value(std::string s) : data_(std::move(s)) {}
  Value(Point2 p) : data_(p) {}
  Value(Array a) : data_(std::move(a)) {}
  Value(Dictionary d) : data_(std::move(d)) {}

  static Value array() { return Value(Array{}); }
  static Value dict() { return Value(Dictionary{}); }

  Type type() const { return static_cast<Type>(data_.index()); }
  bool is_null() const { return type() == Type::null; }
  bool is_bool() const { return type() == Type::boolean; }
  bool is_int() const { return type() == Type::integer; }
  bool is_real() const { return type() == Type::real; }
  bool is_number() const { return is_int() || is_real(); }
  bool is_string() const { return type() == Type::string; }
  bool is_point() const { return type() == Type::point; }
  bool is_array() const { return type() == Type::array; }
  bool is_dict() const { return type() == Type::dictionary; }

  bool as_bool() const { return std::get<bool>(data_); }
  std::int64_t as_int() const { return std::get<std::int64_t>(data_); }
  double as_real() const { return std::get<double>(data_); }
  // A whole number or a real, as a real: for fields where either spelling is acceptable.
  double as_number() const;
  const std::string& as_string() const { return std::get<std::string>(data_); }
  Point2 as_point() const { return std::get<Point2>(data_); }
  const Array& as_array() const { return std::get<Array>(data_); }
  Array& as_array() { return std::get<Array>(data_); }
  const Dictionary& as_dict() const { return std::get<Dictionary>(data_); }
  Dictionary& as_dict() { return std::get<Dictionary>(data_); }

  // Entry of a dictionary, or nullptr when this is not a dictionary or lacks the key.
  const Value* find(std::string_view key) const;
  Value* find(std::string_view key);
  bool contains(std::string_view key) const { return find(key) != nullptr; }
  // Element count of an array or dictionary; 0 for every other type.
  std::size_t size() const;

  // Building helpers: a null value turns into an empty dictionary or array on first use.
  Value& operator[](std::string_view key);
  void push_back(Value v);

  bool operator==(const Value& other) const { return data_ == other.data_; }
  bool operator!=(const Value& other) const { return !(*this == other); }

 private:
  std::variant<std::monostate, bool, std::int64_t, double, std::string, Point2, Array, Dictionary>
      data_;
};

struct Dictionary::Entry {
  std::string key;
  Value value;
  bool operator==(const Entry& other) const { return key == other.key && value == other.value; }
};

// Defined here, where Entry is complete.
inline std::size_t Dictionary::size() const {
  return entries_.size();
}
inline bool Dictionary::empty() const {
  return entries_.empty();
}
inline Dictionary::const_iterator Dictionary::begin() const {
  return entries_.begin();
}
inline Dictionary::const_iterator Dictionary::end() const {
  return entries_.end();
}

}  // namespace rt
