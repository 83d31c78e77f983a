#include "runtime/io/serializer.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace rt {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* point_tag = "__point__";

bool is_finite_point(Point2 p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

Json to_json(const Value& value);

Json dictionary_to_json(const Dictionary& dict) {
  Json out = Json::object();
  // Keys are already unique: append straight to the underlying vector instead of paying the
  // ordered map's linear search on every insert.
  auto& entries = static_cast<Json::object_t::Container&>(out.get_ref<Json::object_t&>());
  entries.reserve(dict.size());
  for (const auto& entry : dict) entries.emplace_back(entry.key, to_json(entry.value));
  return out;
}

Json array_to_json(const Value::Array& array) {
  Json out = Json::array();
  out.get_ref<Json::array_t&>().reserve(array.size());
  for (const auto& element : array) out.push_back(to_json(element));
  return out;
}

Json point_to_json(Point2 p) {
  if (!is_finite_point(p)) return nullptr;
  Json out = Json::object();
  out[point_tag] = Json::array({p.x, p.y});
  return out;
}

Json to_json(const Value& value) {
  switch (value.type()) {
    case Value::Type::null:
      return nullptr;
    case Value::Type::boolean:
      return value.as_bool();
    case Value::Type::integer:
      return value.as_int();
    case Value::Type::real:
      return std::isfinite(value.as_real()) ? Json(value.as_real()) : Json(nullptr);
    case Value::Type::string:
      return value.as_string();
    case Value::Type::point:
      return point_to_json(value.as_point());
    case Value::Type::array:
      return array_to_json(value.as_array());
    case Value::Type::dictionary:
      return dictionary_to_json(value.as_dict());
  }
  return nullptr;
}

// {"__point__":[x,y]} with exactly that one key and two numbers reads back as a point; any
// other dictionary stays a dictionary.
std::optional<Point2> as_tagged_point(const Dictionary& dict) {
  if (dict.size() != 1 || dict.key_at(0) != point_tag) return std::nullopt;
  const Value& coords = dict.value_at(0);
  if (!coords.is_array() || coords.size() != 2) return std::nullopt;
  const Value& x = coords.as_array()[0];
  const Value& y = coords.as_array()[1];
  if (!x.is_number() || !y.is_number()) return std::nullopt;
  return Point2{x.as_number(), y.as_number()};
}

// Builds a Value straight from the parser's events. The parser itself is iterative and this
// keeps its own stack, so hostile nesting is refused at the depth cap instead of recursing.
class ValueBuilder final : public nlohmann::json_sax<Json> {
 public:
  bool null() override { return add(Value()); }
  bool boolean(bool b) override { return add(Value(b)); }
  bool number_integer(number_integer_t i) override { return add(Value(i)); }

  bool number_unsigned(number_unsigned_t u) override {
    if (u > static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max())) {
      return fail("whole number out of range");
    }
    return add(Value(static_cast<std::int64_t>(u)));
  }

  bool number_float(number_float_t r, const string_t& text) override {
    // The parser falls back to a real for integers too long for 64 bits; refuse those rather
    // than let a whole number turn into a real.
    if (!std::isfinite(r) || text.find_first_of(".eE") == string_t::npos) {
      return fail("number out of range: " + text);
    }
    return add(Value(r));
  }

  bool string(string_t& s) override { return add(Value(std::move(s))); }
  bool binary(binary_t&) override { return fail("binary data"); }
  bool start_object(std::size_t) override { return open(Value::dict()); }
  bool start_array(std::size_t) override { return open(Value::array()); }

  bool key(string_t& k) override {
    keys_.push_back(std::move(k));
    return true;
  }

  bool end_object() override {
    Value dict = std::move(open_.back());
    open_.pop_back();
    if (auto p = as_tagged_point(dict.as_dict())) return add(Value(*p));
    return add(std::move(dict));
  }

  bool end_array() override {
    Value array = std::move(open_.back());
    open_.pop_back();
    return add(std::move(array));
  }

  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& ex) override {
    return fail(ex.what());
  }

  DecodeResult result(bool parsed) {
    if (parsed && error_.empty()) return {std::move(root_), {}};
    return {std::nullopt, error_.empty() ? "malformed input" : std::move(error_)};
  }

 private:
  bool open(Value container) {
    if (open_.size() >= max_value_depth) {
      return fail("nested deeper than " + std::to_string(max_value_depth) + " levels");
    }
    open_.push_back(std::move(container));
    return true;
  }

  bool add(Value v) {
    if (open_.empty()) {
      root_ = std::move(v);
      return true;
    }
    Value& parent = open_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(v));
      return true;
    }
    std::string k = std::move(keys_.back());
    keys_.pop_back();
    if (parent.as_dict().contains(k)) return fail("duplicate key \"" + k + "\"");
    parent.as_dict().insert(std::move(k), std::move(v));
    return true;
  }

  bool fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
  }

  std::vector<Value> open_;
  std::vector<std::string> keys_;
  Value root_;
  std::string error_;
};

}  // namespace

std::string encode_value(const Value& value) {
  return to_json(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

DecodeResult decode_value(std::string_view bytes) {
  if (bytes.empty()) return {std::nullopt, "empty input"};
  if (bytes.size() > max_save_bytes) {
    return {std::nullopt, "input of " + std::to_string(bytes.size()) +
                              " bytes exceeds the limit of " + std::to_string(max_save_bytes)};
  }
  // JSON text never holds a raw NUL, and the parser would take one for the end of the input.
  if (bytes.find('\0') != std::string_view::npos) return {std::nullopt, "NUL byte in input"};
  try {
    ValueBuilder builder;
    const bool parsed = Json::sax_parse(bytes.begin(), bytes.end(), &builder);
    return builder.result(parsed);
  } catch (const std::exception& e) {
    return {std::nullopt, e.what()};
  }
}

}  // namespace rt
