#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/io/value.h"

namespace rt {

// Largest input decode_value accepts; a save file is a few tens of kilobytes.
inline constexpr std::size_t max_save_bytes = 1024 * 1024;
// Deepest nesting of JSON arrays and objects decode_value accepts (a point is two levels).
inline constexpr std::size_t max_value_depth = 64;

struct DecodeResult {
  std::optional<Value> value;  // set on success
  std::string error;           // set on failure
  bool ok() const { return value.has_value(); }
};

// Writes value as compact JSON text. Dictionaries keep their key order, whole numbers are
// written as JSON integers and reals always with a fraction or exponent (100.0), so each reads
// back as its own type. A point is written as {"__point__":[x,y]}. JSON has no spelling for NaN
// or infinity, so a real or point holding one is written as null. Invalid UTF-8 in strings is
// written as U+FFFD.
std::string encode_value(const Value& value);

// Reads text written by encode_value (or any JSON within the limits). Never throws: malformed,
// truncated, oversized, too deeply nested or non-UTF-8 input, duplicate keys and numbers out of
// range all give an error.
DecodeResult decode_value(std::string_view bytes);

}  // namespace rt
