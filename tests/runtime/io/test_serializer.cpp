/*
 * Checks the text form of a Value in both directions: encode_value writes it, and decode_value
 * reads it back or returns an error. One sample save, built here, serves the round trip, key
 * order, truncation and corruption tests, so a change to it affects all four. The other tests use
 * small values and texts to pin down number types, the point tag, the size and depth limits, and
 * which inputs are refused.
 */
#include "runtime/io/serializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace rt {
namespace {

// The first true_count keys become true and the rest false: with five deck names and 3, "ember",
// "tide" and "moss" are true. Starting from dict() makes an empty key list give an empty
// dictionary rather than null.
Value flag_table(const std::vector<std::string>& keys, int true_count) {
  Value table = Value::dict();
  for (std::size_t i = 0; i < keys.size(); ++i) table[keys[i]] = static_cast<int>(i) < true_count;
  return table;
}

// Shaped like the game's save: nested tables in a fixed key order, whole numbers beside reals
// that happen to be whole, strings, points and an empty suspended run.
Value sample_save() {
  Value save;
  // A default Value is null and becomes a dictionary on its first key; "moves" below becomes an
  // array on its first push_back in the same way.
  save["player_bp"] = 1250;
  save["options"]["bgm_volume"] = 1.0;
  save["options"]["se_volume"] = 0.35;
  save["options"]["v-sync"] = 1;
  save["options"]["fullscreen"] = false;
  save["decks"] = flag_table({"ember", "tide", "moss", "gale", "dusk"}, 3);
  save["LC"] = flag_table({"Garrow", "Ilse", "Brannoc", "Quill"}, 1);
  save["event_flags"] = flag_table({"hazen", "mordane", "varkul"}, 0);
  Value unit;
  unit["species"] = "Brackling";
  unit["lv"] = 7;
  unit["hp_ratio"] = 0.0;
  unit["spawn"] = Point2{768.0, -12.5};
  unit["moves"].push_back("Ember Nip");
  unit["moves"].push_back(Value());
  save["suspended_game"]["party"].push_back(unit);
  // Mixes a two-byte UTF-8 character with quotes, a backslash and control characters, all of which
  // must survive escaping.
  save["suspended_game"]["notes"] = "caf\xc3\xa9 \"quoted\" \\ \n tab\t";
  // The lowest 64-bit integer has no positive counterpart in its type, so code that negates first
  // and converts afterwards would break here.
  save["suspended_game"]["big"] = std::numeric_limits<std::int64_t>::min();
  return save;
}

// Depth 3 gives "[[[]]]", so the depth limit can be tested exactly and one past it.
std::string nested_arrays(std::size_t depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

TEST(Serializer, SaveRoundTripsExactly) {
  const Value save = sample_save();
  const DecodeResult decoded = decode_value(encode_value(save));
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  // Value equality tells 1 from 1.0 and compares key order, so this covers types and order as well
  // as contents.
  EXPECT_EQ(*decoded.value, save);
}

TEST(Serializer, TextKeepsKeyOrderAndMarksReals) {
  const std::string text = encode_value(sample_save());
  // The comma in the "v-sync" piece matters: without it, "1.0" would match as well and a whole
  // number written as a real would go unnoticed.
  const std::vector<std::string> in_order = {
      "\"player_bp\":1250", "\"bgm_volume\":1.0", "\"v-sync\":1,",    "\"decks\"", "\"LC\"",
      "\"event_flags\"",    "\"suspended_game\"", "\"hp_ratio\":0.0", "\"notes\""};
  std::size_t from = 0;
  for (const auto& piece : in_order) {
    const std::size_t at = text.find(piece, from);
    ASSERT_NE(at, std::string::npos) << piece << " missing or out of order in " << text;
    // The next search starts where this piece was found, so a key written too early counts as
    // missing.
    from = at;
  }
}

TEST(Serializer, NumbersKeepTheirType) {
  struct Case {
    const char* text;
    Value expected;
  };
  // A decimal point or an exponent makes a number real, even if its value is whole: "1e2" gives
  // 100.0, while "100" stays an integer. "-0" has neither and becomes the integer 0. The last two
  // texts are the ends of the 64-bit range.
  const Case cases[] = {
      {"100", Value(100)},
      {"-0", Value(0)},
      {"100.0", Value(100.0)},
      {"1e2", Value(100.0)},
      {"-2.5E-1", Value(-0.25)},
      {"9223372036854775807", Value(std::numeric_limits<std::int64_t>::max())},
      {"-9223372036854775808", Value(std::numeric_limits<std::int64_t>::min())},
  };
  for (const auto& c : cases) {
    const DecodeResult decoded = decode_value(c.text);
    ASSERT_TRUE(decoded.ok()) << c.text << ": " << decoded.error;
    EXPECT_EQ(*decoded.value, c.expected) << c.text;
  }
  EXPECT_EQ(encode_value(Value(100.0)), "100.0");
  EXPECT_EQ(encode_value(Value(100)), "100");
  // A real zero keeps its sign, unlike the integer text "-0" above.
  EXPECT_EQ(encode_value(Value(-0.0)), "-0.0");
}

TEST(Serializer, PointsUseATagOnlyAnExactShapeMatches) {
  EXPECT_EQ(encode_value(Value(Point2{1.0, 2.5})), R"({"__point__":[1.0,2.5]})");
  struct Case {
    const char* text;
    bool is_point;
  };
  // Coordinates may be written as whole numbers, as in the first case. The other shapes are no
  // error; they stay ordinary dictionaries, so data that happens to use the tag as a key is not
  // lost.
  const Case cases[] = {
      {R"({"__point__":[1,2.5]})", true},          {R"({"__point__":[1]})", false},
      {R"({"__point__":[1,2,3]})", false},         {R"({"__point__":["1",2]})", false},
      {R"({"__point__":[1,2],"other":0})", false}, {R"({"__point__":{"x":1}})", false},
  };
  for (const auto& c : cases) {
    const DecodeResult decoded = decode_value(c.text);
    ASSERT_TRUE(decoded.ok()) << c.text << ": " << decoded.error;
    EXPECT_EQ(decoded.value->is_point(), c.is_point) << c.text;
    EXPECT_EQ(decoded.value->is_dict(), !c.is_point) << c.text;
  }
  EXPECT_EQ(decode_value(R"({"__point__":[1,2.5]})").value->as_point(), (Point2{1.0, 2.5}));
}

TEST(Serializer, NonFiniteRealsAreWrittenAsNullSoTheFileStillReads) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  Value value;
  value["nan"] = nan;
  value["inf"] = -inf;
  // One infinite coordinate is enough to turn the whole point into null, although the other is a
  // plain 0.
  value["point"] = Point2{inf, 0};
  const std::string text = encode_value(value);
  EXPECT_EQ(text, R"({"nan":null,"inf":null,"point":null})");
  EXPECT_TRUE(decode_value(text).ok());
}

TEST(Serializer, InvalidUtf8InAStringIsReplacedNotThrown) {
  Value value;
  value["name"] = std::string("ok\xff");
  const DecodeResult decoded = decode_value(encode_value(value));
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  // The byte ff cannot occur in UTF-8; it comes back as U+FFFD, whose encoding is ef bf bd. The
  // valid text before it is kept.
  EXPECT_EQ(decoded.value->find("name")->as_string(), "ok\xef\xbf\xbd");
}

TEST(Serializer, AnyJsonValueDecodesAtTopLevel) {
  const Value expected[] = {
      Value(),      Value(true), Value("x"), Value(5), Value(Value::Array{Value(1), Value("a")}),
      Value::dict()};
  const char* texts[] = {"null", " true ", "\"x\"", "5", "[1,\"a\"]", "{}"};
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    const DecodeResult decoded = decode_value(texts[i]);
    ASSERT_TRUE(decoded.ok()) << texts[i] << ": " << decoded.error;
    EXPECT_EQ(*decoded.value, expected[i]) << texts[i];
  }
}

TEST(Serializer, InputAtTheLimitsDecodes) {
  EXPECT_TRUE(decode_value(nested_arrays(max_value_depth)).ok());
  // The two quotes count towards the limit, hence two letters fewer. The refused text in the next
  // test has one letter more and so is one byte over.
  const std::string largest = "\"" + std::string(max_save_bytes - 2, 'a') + "\"";
  ASSERT_EQ(largest.size(), max_save_bytes);
  EXPECT_TRUE(decode_value(largest).ok());
}

TEST(Serializer, MalformedInputIsRefusedWithAMessage) {
  const std::string too_large = "\"" + std::string(max_save_bytes - 1, 'a') + "\"";
  // Explicit lengths keep the zero bytes inside the binary cases. Integers one past either end of
  // the 64-bit range are refused rather than turned into reals, and 1e400 is refused rather than
  // read as infinity. A repeated key is an error, so neither value silently wins. The byte strings
  // cover a stray byte, an overlong form and an encoded surrogate.
  const std::string cases[] = {
      "",
      "   \n",
      "{\"player_bp\":1,\"options\":{\"bgm",
      "{\"a\":[1,2",
      "\"unterminated",
      "{} x",
      "1 2",
      std::string("\x00\x01\xfe\xff", 4),
      std::string("{\"a\":1}\0", 8),
      "NaN",
      "nan",
      "Infinity",
      "-Infinity",
      "[1e400]",
      "-1e400",
      "9223372036854775808",
      "-9223372036854775809",
      "123456789012345678901234567890",
      "\"\xff\"",
      "\"\xc0\xaf\"",
      "\"\xed\xa0\x80\"",
      "\"\\ud800\"",
      "{\"k\":1,\"k\":2}",
      "{'k':1}",
      "{k:1}",
      "[1,]",
      "// note\n{}",
      "01",
      nested_arrays(max_value_depth + 1),
      std::string(100000, '['),
      too_large,
  };
  for (const auto& text : cases) {
    const DecodeResult decoded = decode_value(text);
    EXPECT_FALSE(decoded.ok()) << "accepted: " << text.substr(0, 60);
    EXPECT_FALSE(decoded.error.empty()) << text.substr(0, 60);
  }
}

TEST(Serializer, EveryTruncationOfASaveIsRefused) {
  const std::string text = encode_value(sample_save());
  // This holds because the save is a dictionary, closed by its very last character. A bare number
  // would not do: "12" cut to "1" still decodes.
  for (std::size_t length = 0; length < text.size(); ++length) {
    ASSERT_FALSE(decode_value(std::string_view(text).substr(0, length)).ok()) << length;
  }
}

// Corrupted files must come back as an error or a value, never as a crash (the sanitizers
// watch this run).
TEST(Serializer, CorruptedBytesNeverCrashTheDecoder) {
  const std::string text = encode_value(sample_save());
  // The fixed seed makes every run corrupt the same bytes, so a failure can be repeated.
  std::mt19937 gen(7);
  for (int round = 0; round < 500; ++round) {
    std::string corrupted = text;
    // Between one and four bytes are overwritten; round 6, for example, changes up to 3. A draw
    // may hit the same place twice or write the byte already there, so some texts can stay valid.
    for (int flips = 1 + round % 4; flips > 0; --flips) {
      corrupted[gen() % corrupted.size()] = static_cast<char>(gen() % 256);
    }
    const DecodeResult decoded = decode_value(corrupted);
    // Exactly one of the two must hold: a value without a message, or a message without a value.
    EXPECT_NE(decoded.ok(), !decoded.error.empty());
  }
}

}  // namespace
}  // namespace rt
