/*
 * Checks the Value type and the Dictionary it can hold: how indexing builds nested tables, how
 * types are told apart and compared, and how lookup, erasure and copying behave. Insertion order
 * is part of the content, since equality depends on it; keys_of reads it back by iterating. The
 * larger dictionary tests carry the key count across the point where lookup changes its method,
 * and the results must not differ.
 */
#include "runtime/io/value.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace rt {
namespace {

std::vector<std::string> keys_of(const Dictionary& dict) {
  std::vector<std::string> keys;
  for (const auto& entry : dict) keys.push_back(entry.key);
  return keys;
}

TEST(Value, BuildingNestsDictionariesAndArraysInInsertionOrder) {
  Value save;
  save["player_bp"] = 12;
  // Indexing creates the missing "options" entry and makes it a dictionary, so nested keys need no
  // setup.
  save["options"]["bgm_volume"] = 0.5;
  save["options"]["v-sync"] = 1;
  save["decks"].push_back("ember");
  save["decks"].push_back(true);

  ASSERT_TRUE(save.is_dict());
  EXPECT_EQ(keys_of(save.as_dict()), (std::vector<std::string>{"player_bp", "options", "decks"}));
  EXPECT_EQ(keys_of(save.find("options")->as_dict()),
            (std::vector<std::string>{"bgm_volume", "v-sync"}));
  EXPECT_EQ(save.find("player_bp")->as_int(), 12);
  EXPECT_EQ(save.find("decks")->size(), 2u);
  EXPECT_EQ(save.find("decks")->as_array()[0].as_string(), "ember");
}

TEST(Value, FindReportsMissingKeysAndNonDictionaries) {
  Value dict;
  dict["a"] = 1;
  EXPECT_EQ(dict.find("b"), nullptr);
  EXPECT_FALSE(dict.contains("b"));
  EXPECT_TRUE(dict.contains("a"));
  // The string and the array both contain "a", which shows that find matches dictionary keys and
  // not contents. It returns null for other types, so a caller need not check is_dict first.
  for (const Value& other : {Value(), Value(3), Value("a"), Value(Value::Array{Value("a")})}) {
    EXPECT_EQ(other.find("a"), nullptr);
    EXPECT_FALSE(other.contains("a"));
  }
}

TEST(Value, WholeNumbersAndRealsAreDistinct) {
  EXPECT_NE(Value(1), Value(1.0));
  EXPECT_TRUE(Value(1).is_int());
  EXPECT_TRUE(Value(1.0).is_real());
  EXPECT_TRUE(Value(std::int64_t{-7}).is_number());
  // as_number takes both kinds and widens an integer to a double, whereas as_int and as_real do
  // not convert and throw on the other kind.
  EXPECT_DOUBLE_EQ(Value(3).as_number(), 3.0);
  EXPECT_DOUBLE_EQ(Value(2.5).as_number(), 2.5);
  EXPECT_THROW(Value(1).as_real(), std::bad_variant_access);
  EXPECT_THROW(Value(1.0).as_int(), std::bad_variant_access);
  EXPECT_THROW(Value("x").as_number(), std::bad_variant_access);
}

TEST(Value, ScalarConstructorsPickTheIntendedType) {
  EXPECT_TRUE(Value(true).is_bool());
  // A string literal is a pointer, which C++ would rather convert to bool than to std::string, so
  // this case needs its own handling in the constructors.
  EXPECT_TRUE(Value("text").is_string());
  EXPECT_TRUE(Value(std::string("text")).is_string());
  EXPECT_TRUE(Value(nullptr).is_null());
  EXPECT_TRUE(Value(Point2{1, 2}).is_point());
  EXPECT_TRUE(Value(2.5f).is_real());
  EXPECT_TRUE(Value(7u).is_int());
  EXPECT_EQ(Value(true).size(), 0u);
}

TEST(Value, EqualityComparesContentAndKeyOrder) {
  Value a;
  a["x"] = Point2{1.5, -2};
  a["list"].push_back(1);
  Value b;
  b["x"] = Point2{1.5, -2};
  b["list"].push_back(1);
  EXPECT_EQ(a, b);

  // Replacing the integer 1 by the real 1.0 is enough to make the two unequal.
  b["list"].as_array()[0] = 1.0;
  EXPECT_NE(a, b);

  Value reordered;
  reordered["list"].push_back(1);
  reordered["x"] = Point2{1.5, -2};
  EXPECT_NE(a, reordered);
}

TEST(Dictionary, InsertKeepsExistingValues) {
  Dictionary dict;
  EXPECT_TRUE(dict.insert("hazen", false));
  // insert reports whether the key was new and leaves an existing value alone, whereas assigning
  // through operator[] overwrites it.
  EXPECT_FALSE(dict.insert("hazen", true));
  EXPECT_EQ(dict.size(), 1u);
  EXPECT_FALSE(dict.find("hazen")->as_bool());
}

// Past a handful of keys the map switches to its hash index; lookups, erasure and order must
// behave exactly as for a small map, across every growth step.
TEST(Dictionary, LargeMapsKeepOrderAndLookupsThroughGrowthAndErasure) {
  Dictionary dict;
  const int count = 1000;
  for (int i = 0; i < count; ++i) {
    dict["key" + std::to_string(i)] = i;
    // Looking up i / 2 rereads an older key after every insertion, so an entry lost during growth
    // shows up near the step that lost it.
    ASSERT_EQ(dict.find("key" + std::to_string(i / 2))->as_int(), i / 2);
  }
  // Erases keys 0, 3, 6 up to 999, which is 334 of them, and leaves 666.
  for (int i = 0; i < count; i += 3) ASSERT_TRUE(dict.erase("key" + std::to_string(i)));
  EXPECT_FALSE(dict.erase("key0"));

  std::size_t position = 0;
  for (int i = 0; i < count; ++i) {
    const std::string key = "key" + std::to_string(i);
    const Value* found = dict.find(key);
    if (i % 3 == 0) {
      EXPECT_EQ(found, nullptr) << key;
      continue;
    }
    ASSERT_NE(found, nullptr) << key;
    EXPECT_EQ(found->as_int(), i);
    // position moves on for surviving keys alone: key1 is at 0, key2 at 1 and key4 at 2, so
    // erasing must close the gaps without reordering.
    EXPECT_EQ(dict.key_at(position++), key);
  }
  EXPECT_EQ(position, dict.size());
}

TEST(Dictionary, ErasingBackBelowTheIndexThresholdStillFindsEveryKey) {
  Dictionary dict;
  for (int i = 0; i < 20; ++i) dict[std::to_string(i)] = i;
  // Three of twenty keys remain, all of them added last, so their positions have moved from 17, 18
  // and 19 to 0, 1 and 2.
  for (int i = 0; i < 17; ++i) dict.erase(std::to_string(i));
  EXPECT_EQ(keys_of(dict), (std::vector<std::string>{"17", "18", "19"}));
  EXPECT_EQ(dict.find("18")->as_int(), 18);
  EXPECT_EQ(dict.find("3"), nullptr);
}

TEST(Dictionary, CopiesAreIndependent) {
  Dictionary original;
  for (int i = 0; i < 30; ++i) original[std::to_string(i)] = i;
  Dictionary copy = original;
  copy["5"] = "changed";
  copy.erase("6");
  EXPECT_EQ(original.find("5")->as_int(), 5);
  EXPECT_NE(original.find("6"), nullptr);
  // "7" came right after the erased "6", so the copy's lookup must have followed the shift.
  EXPECT_EQ(copy.find("7")->as_int(), 7);
}

}  // namespace
}  // namespace rt
