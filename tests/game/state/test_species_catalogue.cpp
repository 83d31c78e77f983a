/*
 * Pins the species table to fixed counts, ranges and cross-references, so that a changed record
 * shows up as a changed number. All the tests read one shared catalogue and leave it as it is, so
 * they can run in any order. Most of them walk the key and record pairs in table order, tally them
 * into maps and compare the whole map with the expected one. The totals hang together: 565
 * records, less the excluded ones, give the booster pools, and the versus pools follow from those.
 * Adding or removing a species therefore means changing several tests in step.
 */
#include "game/state/species_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/moves/move_catalogue.h"
#include "game/state/colour_chart.h"

namespace game {
namespace {

// Ability records that no species offers.
const std::set<std::string> kUnofferedAbilities = {"feather_dance", "attack_forme",
                                                   "defense_forme"};

// Keys that other parts of the game name: summons, branching species, starter decks, hidden
// events and bosses.
constexpr std::string_view kRequiredKeys[] = {
    "hexling", "flitten", "stingrel", "sparkit", "growlet",       "duskwing", "slinket",
    "tufkin",  "brakk",   "zappik",   "kalvoth", "pirra",         "omnivar",  "GLITCHEL.",
    "verdik",  "thornet", "vinnow",   "ZIBBIT",  "Pell mottlebug"};
// Shown names that rules test for.
constexpr std::string_view kRequiredNames[] = {"Hivara", "Morphel", "Trevane",  "Kalvoth",
                                               "Pirra",  "Daubet",  "GLITCHEL."};

// Frames that the battle uses for forms and effects; no species shows them as its own.
const std::set<int> kReservedFrames = {158, 200, 201, 202, 203, 204, 205, 206, 207,  208,  541,
                                       542, 762, 887, 888, 889, 890, 891, 979, 1019, 1245, 1246};

// Built on the first call and kept until the program ends, so references and pointers taken from
// it stay valid through all the tests.
const SpeciesCatalogue& vslg() {
  static const SpeciesCatalogue catalogue;
  return catalogue;
}

// Holds references, not copies. It relies on keys() and rix() handing out the catalogue's own
// objects; a list returned by value would leave key dangling once the loop in entries is over.
struct Entry {
  const std::string& key;
  const SpeciesRecord& record;
};

std::vector<Entry> entries() {
  std::vector<Entry> out;
  for (const std::string& key : vslg().keys()) out.push_back({key, vslg().rix(key)});
  return out;
}

// The cast to unsigned char is needed because std::tolower is undefined for a negative char other
// than EOF. The same holds for toupper and isupper below.
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The key must not be empty, since front() on an empty string is undefined.
bool is_variant(const std::string& key) {
  return key.front() == '*';
}

// Cuts off the leading star, so the argument must be a variant key. A variant without a base
// record ends in the out_of_range that rix throws.
const SpeciesRecord& base_of(const std::string& variant_key) {
  return vslg().rix(variant_key.substr(1));
}

// An unknown key gives false and does not throw, so key_form may pass in partner keys that it has
// merely put together.
bool same_name_as(const std::string& other_key, const SpeciesRecord& record) {
  const SpeciesRecord* other = vslg().find(other_key);
  return other != nullptr && other->name == record.name;
}

// Leaves out each letter of the lowercased name in turn and compares the rest with the key. For
// key "abd" and name "Abcd" the sizes are 3 and 4, and leaving out index 2 gives "ab" + "d", a
// match. The key itself is not lowercased, so a capital in it rules out a match.
bool drops_one_letter(const std::string& key, const std::string& name) {
  const std::string full = lower(name);
  if (full.size() != key.size() + 1) return false;
  for (std::size_t i = 0; i < full.size(); ++i) {
    if (full.substr(0, i) + full.substr(i + 1) == key) return true;
  }
  return false;
}

// The size test must come first, because the subtraction of unsigned sizes would wrap for a string
// shorter than the tail.
bool ends_with(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The form of a key, as the table's key rules name them.
std::string key_form(const std::string& key, const SpeciesRecord& record) {
  // The rules are tried from top to bottom and the first match decides, so moving one can shift
  // the counts in KeysFollowTheKeyForms. A result of "?" means that no rule explains the key, and
  // that test reports it.
  if (key == lower(record.name)) return "name";
  if (is_variant(key)) return same_name_as(key.substr(1), record) ? "variant" : "?";
  // The shown name is itself in capitals here, so the first rule, which compares with the
  // lowercased name, cannot match.
  if (key == "GLITCHEL." && record.name == key) return "glitch";
  // Takes "ZIBBIT", provided that "zibbit" has a record with the same shown name.
  if (key == upper(key) && same_name_as(lower(key), record)) return "upper";
  // Splits at the first space: for "Pell mottlebug" the capital P marks an owner, and "mottlebug"
  // must be a record with the same shown name. A key such as "training dummy" has already left as
  // "name".
  const auto space = key.find(' ');
  if (space != std::string::npos && std::isupper(static_cast<unsigned char>(key.front())) &&
      same_name_as(key.substr(space + 1), record)) {
    return "owned";
  }
  const char last = key.back();
  const std::string stem = key.substr(0, key.size() - 1);
  // Two numbered records share one name and the bare key has none. "abc1" passes if "abc" is
  // unknown and "abc2" has the same shown name.
  if ((last == '1' || last == '2') && !vslg().contains(stem) &&
      same_name_as(stem + (last == '1' ? '2' : '1'), record)) {
    return "colour form";
  }
  // The stem keeps its underscore, so "abc_m" gives "abc_" and then the partner "abc_f". One sex
  // without the other is reported as "?".
  if (ends_with(key, "_m") || ends_with(key, "_f")) {
    const std::string partner = stem + (last == 'm' ? 'f' : 'm');
    return same_name_as(partner, record) ? "sexed form" : "?";
  }
  if (ends_with(key, "_zappik")) return "zappik form";
  // Asks for a frame from 1250 to 1258, a "_" or "-" in the key and a "-" or "'" in the name;
  // find_first_of looks for any one of the characters. Nine species have these frames but 7 count
  // as guests, since an earlier rule takes the other two.
  if (record.sprite >= 1250 && record.sprite <= 1258 &&
      key.find_first_of("_-") != std::string::npos &&
      record.name.find_first_of("-'") != std::string::npos) {
    return "guest";
  }
  // Reached only by keys that no rule above has taken. The colour narrows a test that a simple
  // slip in typing a key could otherwise pass.
  if (drops_one_letter(key, record.name) && record.color == Colour::yellow) return "dropped letter";
  return "?";
}

TEST(SpeciesCatalogue, LooksUpEveryKeyOfTheTable) {
  const auto& keys = vslg().keys();
  ASSERT_EQ(keys.size(), 565u);
  // A set drops repeats, so equal sizes mean that no key occurs twice.
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
  for (const std::string& key : keys) {
    ASSERT_TRUE(vslg().contains(key)) << key;
    // Compares addresses: both look-ups must lead to the same stored record, not to equal copies.
    EXPECT_EQ(vslg().find(key), &vslg().rix(key)) << key;
  }
  EXPECT_EQ(keys.front(), "training dummy");
}

// A missing key can be asked about in two quiet ways, contains and find, while rix throws. The
// message must name the key, so that a fault in the data can be traced to it.
TEST(SpeciesCatalogue, UnknownKeyIsADataFault) {
  EXPECT_FALSE(vslg().contains("thornip"));
  EXPECT_EQ(vslg().find("thornip"), nullptr);
  try {
    vslg().rix("thornip");
    FAIL() << "rix accepted a key without a record";
  } catch (const std::out_of_range& fault) {
    EXPECT_NE(std::string(fault.what()).find("thornip"), std::string::npos);
  }
}

TEST(SpeciesCatalogue, KeysFollowTheKeyForms) {
  std::map<std::string, int> forms;
  for (const Entry& e : entries()) {
    const std::string form = key_form(e.key, e.record);
    EXPECT_NE(form, "?") << e.key;
    ++forms[form];
  }
  // The ten counts add up to 565, the number of keys, so each key falls under exactly one form.
  const std::map<std::string, int> expected = {
      {"name", 500},         {"variant", 45},    {"upper", 1},      {"glitch", 1},
      {"owned", 1},          {"colour form", 2}, {"sexed form", 2}, {"zappik form", 5},
      {"dropped letter", 1}, {"guest", 7}};
  EXPECT_EQ(forms, expected);

  const auto& keys = vslg().keys();
  // Looks just at keys that are the lowercased shown name. "Pell mottlebug" thus does not count as
  // the key with a space, nor "GLITCHEL." as the one with a full stop.
  const auto named = [&](const std::function<bool(const std::string&)>& test) {
    return std::any_of(keys.begin(), keys.end(), [&](const std::string& key) {
      return key == lower(vslg().rix(key).name) && test(key);
    });
  };
  EXPECT_TRUE(named([](const std::string& key) { return key.find(' ') != std::string::npos; }));
  EXPECT_TRUE(named([](const std::string& key) { return key.back() == '.'; }));
  for (const std::string& key : keys) {
    if (ends_with(key, "_zappik")) {
      const std::string& name = vslg().rix(key).name;
      const auto space = name.find(' ');
      // Must stop the test when there is no space: npos + 1 wraps to 0, and the check below would
      // then look at the first letter twice.
      ASSERT_NE(space, std::string::npos) << key;
      EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0])) &&
                  std::isupper(static_cast<unsigned char>(name[space + 1])))
          << name;
    }
  }
}

// The position in each array is the rarity, 0 to 5. Red has 1 + 36 + 22 + 12 + 7 + 10 = 88
// records, and the six colours together make 565.
TEST(SpeciesCatalogue, CountsByColourAndRarity) {
  const std::map<Colour, std::array<int, 6>> expected = {
      {Colour::red, {1, 36, 22, 12, 7, 10}},   {Colour::blue, {0, 46, 24, 15, 6, 11}},
      {Colour::green, {1, 50, 34, 14, 7, 12}}, {Colour::yellow, {0, 30, 19, 14, 5, 10}},
      {Colour::white, {0, 44, 31, 8, 10, 14}}, {Colour::black, {0, 32, 17, 10, 3, 10}}};
  std::map<Colour, std::array<int, 6>> counts;
  for (const Entry& e : entries()) {
    ASSERT_TRUE(expected.count(e.record.color)) << e.key;
    // The rarity is used as an index into an array of six, so a value outside 0 to 5 has to end
    // the test before the count.
    ASSERT_GE(e.record.rarity, 0) << e.key;
    ASSERT_LE(e.record.rarity, 5) << e.key;
    ++counts[e.record.color][e.record.rarity];
  }
  EXPECT_EQ(counts, expected);
}

// One row checks one stat within one rarity. The pointer to member lets a single loop read any of
// the five stats, and the mean is kept as a whole number of tenths, so 322 stands for 32.2.
struct StatCase {
  int rarity;
  int SpeciesRecord::*stat;
  const char* stat_name;
  int min, max;
  int mean_tenths;  // -1 when no mean is fixed
};

TEST(SpeciesCatalogue, StatRangesAndMeansByRarity) {
  using R = SpeciesRecord;
  const StatCase cases[] = {{0, &R::ap, "ap", 0, 0, -1},
                            {0, &R::pp, "pp", 1, 1, -1},
                            {0, &R::health, "health", 1, 1, -1},
                            {0, &R::power, "power", 10, 10, -1},
                            {0, &R::speed, "speed", 10, 10, -1},
                            {1, &R::ap, "ap", 1, 5, -1},
                            {1, &R::pp, "pp", 0, 5, -1},
                            {1, &R::health, "health", 4, 178, 322},
                            {1, &R::power, "power", 0, 136, 323},
                            {1, &R::speed, "speed", 0, 75, 268},
                            {2, &R::ap, "ap", 0, 6, -1},
                            {2, &R::pp, "pp", 0, 8, -1},
                            {2, &R::health, "health", 1, 80, 440},
                            {2, &R::power, "power", 5, 75, 466},
                            {2, &R::speed, "speed", 0, 90, 359},
                            {3, &R::ap, "ap", 4, 7, -1},
                            {3, &R::pp, "pp", 2, 6, -1},
                            {3, &R::health, "health", 30, 90, 543},
                            {3, &R::power, "power", 5, 90, 571},
                            {3, &R::speed, "speed", 10, 75, 375},
                            {4, &R::ap, "ap", 6, 9, -1},
                            {4, &R::pp, "pp", 3, 6, -1},
                            {4, &R::health, "health", 30, 100, 582},
                            {4, &R::power, "power", 35, 100, 661},
                            {4, &R::speed, "speed", 5, 100, 449},
                            {5, &R::ap, "ap", 0, 10, -1},
                            {5, &R::pp, "pp", 3, 10, -1},
                            {5, &R::health, "health", 25, 200, 713},
                            {5, &R::power, "power", 35, 160, 806},
                            {5, &R::speed, "speed", 0, 150, 454}};
  for (const StatCase& c : cases) {
    std::vector<int> values;
    for (const Entry& e : entries()) {
      // The training dummy's 5500 health would swamp the range. Without it rarity 0 comes down to
      // hexling, which is why the minimum and maximum of those rows are equal.
      if (e.record.rarity == c.rarity && e.key != "training dummy") {
        values.push_back(e.record.*c.stat);
      }
    }
    // On an empty list minmax_element returns the end, which must not be dereferenced below.
    ASSERT_FALSE(values.empty());
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    EXPECT_EQ(*lo, c.min) << "rarity " << c.rarity << " " << c.stat_name;
    EXPECT_EQ(*hi, c.max) << "rarity " << c.rarity << " " << c.stat_name;
    if (c.mean_tenths >= 0) {
      double sum = 0;
      for (int v : values) sum += v;
      // Working with 10.0 keeps the division in floating point; whole numbers would cut off the
      // fraction before lround could round it.
      EXPECT_EQ(std::lround(10.0 * sum / values.size()), c.mean_tenths)
          << "rarity " << c.rarity << " " << c.stat_name;
    }
  }
}

// The dummy is compared as a whole record, so any changed field fails. The other two are checked
// field by field, and GLITCHEL.'s health of 178 and power of 136 are also the rarity 1 maxima in
// the stat table above.
TEST(SpeciesCatalogue, FixedSpecialRecords) {
  const std::array<std::string, 2> tackle = {"tackle", "tackle"};
  const std::array<std::string, 2> none = {"none", "none"};
  const SpeciesRecord dummy{.name = "Training Dummy",
                            .sprite = 1,
                            .color = Colour::red,
                            .rarity = 0,
                            .ap = 0,
                            .pp = 2,
                            .health = 5500,
                            .power = 30,
                            .speed = 0,
                            .slot1 = tackle,
                            .slot2 = none,
                            .slot3 = tackle,
                            .evolve = std::nullopt};
  EXPECT_EQ(vslg().rix("training dummy"), dummy);

  const SpeciesRecord& hexling = vslg().rix("hexling");
  EXPECT_EQ(hexling.color, Colour::green);
  EXPECT_EQ(hexling.rarity, 0);
  EXPECT_EQ(
      (std::array<int, 5>{hexling.ap, hexling.pp, hexling.health, hexling.power, hexling.speed}),
      (std::array<int, 5>{0, 1, 1, 10, 10}));
  EXPECT_EQ(hexling.slot1, tackle);
  EXPECT_EQ(hexling.slot3, tackle);
  EXPECT_EQ(hexling.slot2, (std::array<std::string, 2>{"defend_order", "attack_order"}));

  const SpeciesRecord& glitch = vslg().rix("GLITCHEL.");
  EXPECT_EQ(glitch.name, "GLITCHEL.");
  EXPECT_EQ(glitch.rarity, 1);
  EXPECT_EQ(glitch.color, Colour::white);
  EXPECT_EQ((std::array<int, 5>{glitch.ap, glitch.pp, glitch.health, glitch.power, glitch.speed}),
            (std::array<int, 5>{4, 0, 178, 136, 0}));
  EXPECT_EQ(glitch.slot2, none);
}

TEST(SpeciesCatalogue, BranchingSpeciesAndTopSpecies) {
  const std::pair<const char*, std::size_t> branching[] = {
      {"tufkin", 6}, {"brakk", 3}, {"zappik", 5}};
  for (const auto& [key, count] : branching) {
    const SpeciesRecord& record = vslg().rix(key);
    // Branches are looked up by the shown name, not by the key, which is why "Zappik" has a
    // capital further down.
    const auto* branches = vslg().branches(record.name);
    ASSERT_NE(branches, nullptr) << key;
    EXPECT_EQ(branches->size(), count) << key;
    EXPECT_EQ(record.rarity, 1) << key;
    ASSERT_TRUE(record.evolve) << key;
    EXPECT_EQ(record.evolve->level, 4) << key;
    // A record has room for one evolve target, so for a branching species that target must be one
    // of its branches.
    EXPECT_NE(std::find(branches->begin(), branches->end(), record.evolve->target), branches->end())
        << key;
    for (const std::string& branch : *branches) EXPECT_EQ(vslg().rix(branch).rarity, 2) << branch;
  }
  for (const std::string& form : *vslg().branches("Zappik")) {
    EXPECT_TRUE(ends_with(form, "_zappik")) << form;
  }
  EXPECT_EQ(vslg().branches(vslg().rix("cloudtuft").name), nullptr);

  int single_top = 0;
  // Adds a bool, so each match counts 1. The colour table has 67 records of rarity 5, and without
  // the 45 star variants 22 remain.
  for (const Entry& e : entries()) single_top += e.record.rarity == 5 && !is_variant(e.key);
  EXPECT_EQ(single_top, 22);
  for (const char* key : {"kalvoth", "pirra", "omnivar"}) EXPECT_EQ(vslg().rix(key).rarity, 5);
}

// Guests are on the booster exclusion list and are not brought back for versus, so neither kind of
// pool holds them. Comparing the sorted frames with the full list shows that each of the nine is
// used exactly once.
TEST(SpeciesCatalogue, GuestCreatures) {
  std::vector<int> frames;
  for (const Entry& e : entries()) {
    if (e.record.sprite < 1250 || e.record.sprite > 1258) continue;
    frames.push_back(e.record.sprite);
    EXPECT_TRUE(vslg().is_booster_excluded(e.key)) << e.key;
    const auto& included = vslg().versus_included();
    EXPECT_EQ(std::find(included.begin(), included.end(), e.key), included.end()) << e.key;
  }
  std::sort(frames.begin(), frames.end());
  EXPECT_EQ(frames, (std::vector<int>{1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258}));
}

// Compares each starred record with the one whose key lacks the star. A variant has the same name
// but another colour, is of rarity 5 and does not evolve. The tallies record how many of the 45
// keep a given stat or slot: ap is equal in 25, so it differs in 20.
TEST(SpeciesCatalogue, StarVariants) {
  const auto& keys = vslg().keys();
  std::map<std::string, int> equal;
  std::map<std::ptrdiff_t, int> distance;
  int in_range = 0, reused = 0, variants = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (!is_variant(keys[i])) continue;
    ++variants;
    const SpeciesRecord& v = vslg().rix(keys[i]);
    const SpeciesRecord& base = base_of(keys[i]);
    EXPECT_EQ(v.rarity, 5) << keys[i];
    EXPECT_NE(v.color, base.color) << keys[i];
    EXPECT_EQ(v.name, base.name) << keys[i];
    EXPECT_FALSE(v.evolve) << keys[i];
    const auto base_at = std::find(keys.begin(), keys.end(), keys[i].substr(1));
    // Counts how far a variant stands behind its base in the table: 1 means directly after it,
    // which holds for 44 of them, and one stands two places behind.
    ++distance[static_cast<std::ptrdiff_t>(i) - (base_at - keys.begin())];
    equal["ap"] += v.ap == base.ap;
    equal["pp"] += v.pp == base.pp;
    equal["health"] += v.health == base.health;
    equal["power"] += v.power == base.power;
    equal["speed"] += v.speed == base.speed;
    equal["slot1"] += v.slot1 == base.slot1;
    equal["slot2"] += v.slot2 == base.slot2;
    equal["slot3"] += v.slot3 == base.slot3;
    in_range += v.sprite >= 1155 && v.sprite <= 1199;
    // These two variants share their base's frame and appear again as variant_pairs in
    // SpriteFrames.
    reused += v.sprite == base.sprite;
  }
  EXPECT_EQ(variants, 45);
  EXPECT_EQ(distance, (std::map<std::ptrdiff_t, int>{{1, 44}, {2, 1}}));
  EXPECT_EQ(equal, (std::map<std::string, int>{{"ap", 25},
                                               {"pp", 35},
                                               {"health", 27},
                                               {"power", 28},
                                               {"speed", 37},
                                               {"slot1", 4},
                                               {"slot2", 30},
                                               {"slot3", 12}}));
  EXPECT_EQ(in_range, 43);
  EXPECT_EQ(reused, 2);
}

TEST(SpeciesCatalogue, SpriteFrames) {
  std::map<int, std::vector<std::string>> by_frame;
  for (const Entry& e : entries()) {
    EXPECT_GE(e.record.sprite, 1) << e.key;
    EXPECT_LE(e.record.sprite, 1258) << e.key;
    EXPECT_EQ(kReservedFrames.count(e.record.sprite), 0u) << e.key;
    by_frame[e.record.sprite].push_back(e.key);
  }
  // 565 records on 561 frames leave 4 over, and they are the four shared frames below, each used
  // by exactly two keys.
  EXPECT_EQ(by_frame.size(), 561u);
  std::vector<std::vector<std::string>> shared;
  for (const auto& [frame, keys] : by_frame) {
    if (keys.size() > 1) shared.push_back(keys);
  }
  ASSERT_EQ(shared.size(), 4u);
  int dummy_pairs = 0, owned_pairs = 0, variant_pairs = 0;
  for (const auto& keys : shared) {
    ASSERT_EQ(keys.size(), 2u);
    const std::set<std::string> pair(keys.begin(), keys.end());
    const auto& included = vslg().versus_included();
    if (pair.count("training dummy")) {
      // The set has two keys in sorted order, so begin and rbegin are the pair, and this picks the
      // one that is not the dummy.
      const std::string& other = *pair.begin() == "training dummy" ? *pair.rbegin() : *pair.begin();
      dummy_pairs += std::find(included.begin(), included.end(), other) != included.end();
    } else if (pair.count("Pell mottlebug")) {
      owned_pairs += pair.count("mottlebug");
    } else {
      // Tries the star in front of either key, so the test does not depend on which of the two
      // sorts first.
      variant_pairs += pair.count("*" + *pair.begin()) || pair.count("*" + *pair.rbegin());
    }
  }
  EXPECT_EQ(dummy_pairs, 1);  // with a middle-stage starter that leads a deck
  EXPECT_EQ(owned_pairs, 1);
  EXPECT_EQ(variant_pairs, 2);
}

bool offers_ability(const SpeciesRecord& record, const std::string& ability) {
  return record.slot2[0] == ability || record.slot2[1] == ability;
}

TEST(SpeciesCatalogue, FramesThatRulesTieToSpecies) {
  EXPECT_EQ(vslg().rix("pirra").sprite, 199);
  EXPECT_EQ(vslg().rix("omnivar").sprite, 687);
  EXPECT_EQ(vslg().rix("trevane").sprite, 543);
  EXPECT_EQ(vslg().rix("trevane").name, "Trevane");
  EXPECT_TRUE(offers_ability(vslg().rix("trevane"), "mutation"));
  EXPECT_TRUE(offers_ability(vslg().rix("omnivar"), "multitype"));
  EXPECT_TRUE(offers_ability(vslg().rix("hivara"), "hive"));
  // King's Shield puts its owner back on frame 978, so only a species of that frame offers it.
  for (const Entry& e : entries()) {
    // Checks one direction only: a species on frame 978 need not offer the ability.
    if (offers_ability(e.record, "king's_shield")) {
      EXPECT_EQ(e.record.sprite, 978) << e.key;
    }
  }
}

// Tallies each evolution by level, by target and by the rarities on both sides. The level counts
// and the rarity steps both add up to the 169 evolving records. A branching species counts once,
// by the target in its own record.
TEST(SpeciesCatalogue, EvolutionLines) {
  std::map<int, int> levels;
  std::map<std::pair<int, int>, int> steps;
  std::map<std::string, int> targeted;
  int evolving = 0, colour_changes = 0;
  for (const Entry& e : entries()) {
    if (!e.record.evolve) continue;
    ++evolving;
    ++levels[e.record.evolve->level];
    ++targeted[e.record.evolve->target];
    const SpeciesRecord* target = vslg().find(e.record.evolve->target);
    ASSERT_NE(target, nullptr) << e.key;
    EXPECT_FALSE(is_variant(e.record.evolve->target)) << e.key;
    ++steps[{e.record.rarity, target->rarity}];
    colour_changes += target->color != e.record.color;
  }
  EXPECT_EQ(evolving, 169);
  EXPECT_EQ(levels,
            (std::map<int, int>{{2, 1}, {3, 19}, {4, 60}, {5, 17}, {6, 54}, {7, 7}, {8, 11}}));
  // No two species evolve into the same target, so lines do not merge. The walk below needs this:
  // from a species that nothing evolves into, it could enter a loop only through a target reached
  // twice.
  for (const auto& [target, count] : targeted) EXPECT_EQ(count, 1) << target;
  EXPECT_EQ(steps, (std::map<std::pair<int, int>, int>{{{1, 1}, 18},
                                                       {{1, 2}, 76},
                                                       {{1, 3}, 57},
                                                       {{1, 4}, 13},
                                                       {{2, 2}, 1},
                                                       {{2, 3}, 3},
                                                       {{2, 4}, 1}}));
  EXPECT_EQ(colour_changes, 4);

  // Lines start at a species that nothing evolves into; count them by their length.
  std::map<int, int> chains;
  for (const Entry& e : entries()) {
    if (!e.record.evolve || targeted.count(e.key)) continue;
    int length = 0;
    for (const SpeciesRecord* r = &e.record; r->evolve; r = &vslg().rix(r->evolve->target)) {
      ++length;
    }
    ++chains[length];
  }
  // The length is the number of evolutions, not of species. 147 lines of one step and 11 of two
  // give 147 + 22 = 169, so every evolution lies on a counted line and none is hidden in a closed
  // loop.
  EXPECT_EQ(chains, (std::map<int, int>{{1, 147}, {2, 11}}));
}

// Slots 1 and 3 offer moves and slot 2 offers abilities, two options each, and each option must
// exist in the move catalogue. This covers "none" too, which therefore has to be a key of the
// ability table.
TEST(SpeciesCatalogue, SlotOptions) {
  const MoveCatalogue catalogue;
  const std::vector<std::string> move_keys = catalogue.active.keys();
  const std::vector<std::string> ability_keys = catalogue.passive.keys();
  const std::set<std::string> moves(move_keys.begin(), move_keys.end());
  const std::set<std::string> abilities(ability_keys.begin(), ability_keys.end());
  std::set<std::string> offered_moves, offered_abilities;
  int none_twice = 0, none_once = 0, same_first = 0, same_second = 0;
  for (const Entry& e : entries()) {
    for (const auto* slot : {&e.record.slot1, &e.record.slot3}) {
      for (const std::string& move : *slot) {
        EXPECT_TRUE(moves.count(move)) << e.key << " offers " << move;
        offered_moves.insert(move);
      }
    }
    for (const std::string& ability : e.record.slot2) {
      EXPECT_TRUE(abilities.count(ability)) << e.key << " offers " << ability;
      offered_abilities.insert(ability);
    }
    const auto nones = std::count(e.record.slot2.begin(), e.record.slot2.end(), "none");
    none_twice += nones == 2;
    none_once += nones == 1;
    // Both options of a slot may be the same, as with the dummy's tackle; these counts fix how
    // often that happens in slot 1 and in slot 3.
    same_first += e.record.slot1[0] == e.record.slot1[1];
    same_second += e.record.slot3[0] == e.record.slot3[1];
  }
  EXPECT_EQ(none_twice, 26);
  EXPECT_EQ(none_once, 81);
  EXPECT_EQ(same_first, 11);
  EXPECT_EQ(same_second, 34);
  // Every move of the table is offered by some species but "struggle" and the hidden strikes
  // (which ones, the move table's own test says); so is every ability a species may have.
  EXPECT_EQ(offered_moves.count("struggle"), 0u);
  EXPECT_EQ(offered_moves.size(), 345u);
  std::set<std::string> offerable;
  for (const std::string& a : abilities) {
    if (!kUnofferedAbilities.count(a)) offerable.insert(a);
  }
  // Comparing whole sets works both ways: an ability that no species offers fails just like an
  // offered one that is listed as unoffered.
  EXPECT_EQ(offered_abilities, offerable);
}

// The versus list is a subset of the booster exclusions: it names the 29 keys that versus play
// takes back in.
TEST(SpeciesCatalogue, ExclusionLists) {
  const auto& excluded = vslg().booster_excluded();
  const auto& included = vslg().versus_included();
  EXPECT_EQ(excluded.size(), 67u);
  EXPECT_EQ(std::set<std::string>(excluded.begin(), excluded.end()).size(), 67u);
  EXPECT_EQ(included.size(), 29u);
  EXPECT_EQ(std::set<std::string>(included.begin(), included.end()).size(), 29u);
  for (const std::string& key : included) EXPECT_TRUE(vslg().is_booster_excluded(key)) << key;

  std::map<int, int> excluded_by_rarity, included_by_rarity;
  int without_record = 0;
  for (const std::string& key : excluded) {
    const SpeciesRecord* record = vslg().find(key);
    // The exclusion list may name keys that have no record, so find is used here and not rix,
    // which would throw. With these 5 the rarity counts 45 + 9 + 3 + 2 + 3 make up the 67.
    if (record == nullptr) {
      ++without_record;
      continue;
    }
    ++excluded_by_rarity[record->rarity];
  }
  for (const std::string& key : included) ++included_by_rarity[vslg().rix(key).rarity];
  EXPECT_EQ(without_record, 5);
  EXPECT_EQ(excluded_by_rarity, (std::map<int, int>{{1, 45}, {2, 9}, {3, 3}, {4, 2}, {5, 3}}));
  EXPECT_EQ(included_by_rarity, (std::map<int, int>{{1, 20}, {2, 5}, {3, 1}, {5, 3}}));
  for (const char* key :
       {"ZIBBIT", "Pell mottlebug", "kalvoth", "pirra", "omnivar", "GLITCHEL.", "verdik"}) {
    EXPECT_TRUE(vslg().is_booster_excluded(key)) << key;
  }
  for (const std::string& form : *vslg().branches("Zappik")) {
    EXPECT_NE(std::find(included.begin(), included.end(), form), included.end()) << form;
  }
  EXPECT_FALSE(vslg().is_booster_excluded("hexling"));  // rarity 0 keeps it out of every pool
}

TEST(SpeciesCatalogue, BoosterPools) {
  // Position r stands for rarity r + 1, as pools start at rarity 1. Red has 36 records of rarity 1
  // and a pool of 24, so 12 of them are excluded.
  const std::map<Colour, std::array<std::size_t, 5>> sizes = {
      {Colour::red, {24, 21, 12, 7, 10}},   {Colour::blue, {36, 22, 15, 6, 11}},
      {Colour::green, {37, 32, 14, 7, 12}}, {Colour::yellow, {27, 18, 12, 5, 10}},
      {Colour::white, {38, 30, 8, 8, 12}},  {Colour::black, {31, 15, 9, 3, 9}}};
  // These add up to 45, so every star variant can come out of a booster.
  const std::map<Colour, int> variants = {{Colour::red, 6},    {Colour::blue, 7},
                                          {Colour::green, 9},  {Colour::yellow, 7},
                                          {Colour::white, 10}, {Colour::black, 6}};
  const auto& keys = vslg().keys();
  for (int c = 0; c < 6; ++c) {
    const Colour color = ColourChart::colours()[c];
    const auto pools = vslg().booster_pools(c);
    for (std::size_t r = 0; r < pools.size(); ++r) {
      const auto& pool = pools[r];
      EXPECT_EQ(pool.size(), sizes.at(color)[r]) << key_of(color) << " rarity " << r + 1;
      std::ptrdiff_t last = -1;
      for (const std::string& key : pool) {
        const SpeciesRecord& record = vslg().rix(key);
        EXPECT_EQ(record.color, color) << key;
        EXPECT_EQ(record.rarity, static_cast<int>(r) + 1) << key;
        EXPECT_FALSE(vslg().is_booster_excluded(key)) << key;
        const auto at = std::find(keys.begin(), keys.end(), key) - keys.begin();
        // Each key must stand later in the table than the one before it, which also rules out a
        // key that occurs twice in a pool.
        EXPECT_GT(at, last) << key << " out of table order";
        last = at;
      }
    }
    EXPECT_EQ(std::count_if(pools[4].begin(), pools[4].end(), is_variant), variants.at(color))
        << key_of(color);
  }
  EXPECT_EQ(vslg().booster_pools(5)[3].size(), 3u);  // black, rarity 4
  // Colour numbers run from 0 to 5, and a number just outside either end must throw.
  EXPECT_THROW(vslg().booster_pools(6), std::out_of_range);
  EXPECT_THROW(vslg().booster_pools(-1), std::out_of_range);
}

TEST(SpeciesCatalogue, VersusPools) {
  const auto pools = vslg().versus_pools();
  // Each size is the booster total of that rarity plus the keys taken back in: 193 + 20 = 213 for
  // rarity 1. For rarity 5 the star variants drop out, so 64 - 45 + 3 = 22.
  const std::array<std::size_t, 5> sizes = {213, 143, 71, 36, 22};
  const auto& included = vslg().versus_included();
  for (std::size_t r = 0; r < pools.size(); ++r) {
    EXPECT_EQ(pools[r].size(), sizes[r]) << "rarity " << r + 1;
    int last_frame = 0;
    for (const std::string& key : pools[r]) {
      const SpeciesRecord& record = vslg().rix(key);
      EXPECT_EQ(record.rarity, static_cast<int>(r) + 1) << key;
      EXPECT_FALSE(is_variant(key)) << key;
      EXPECT_TRUE(!vslg().is_booster_excluded(key) ||
                  std::find(included.begin(), included.end(), key) != included.end())
          << key;
      // Strictly rising frames mean that a pool is sorted by frame and that no two of its species
      // look alike.
      EXPECT_GT(record.sprite, last_frame) << key << " breaks the frame order or shares a frame";
      last_frame = record.sprite;
    }
  }
  for (const char* key : {"ZIBBIT", "kalvoth", "verdik", "ember_zappik"}) {
    const int r = vslg().rix(key).rarity - 1;
    EXPECT_NE(std::find(pools[r].begin(), pools[r].end(), key), pools[r].end()) << key;
  }
}

// Gathers the booster pools of all six colours and the versus pools into one list. The dummy and
// hexling stay out through rarity 0, while GLITCHEL. and "Pell mottlebug" are on the exclusion
// list and are not taken back for versus.
TEST(SpeciesCatalogue, NoPoolDrawsTheSpecialSpecies) {
  std::vector<std::string> pooled;
  for (int c = 0; c < 6; ++c) {
    for (const auto& pool : vslg().booster_pools(c)) {
      EXPECT_FALSE(pool.empty());
      pooled.insert(pooled.end(), pool.begin(), pool.end());
    }
  }
  for (const auto& pool : vslg().versus_pools())
    pooled.insert(pooled.end(), pool.begin(), pool.end());
  for (const char* key :
       {"training dummy", "hexling", "GLITCHEL.", "Pell mottlebug", "cinder_imp"}) {
    EXPECT_EQ(std::find(pooled.begin(), pooled.end(), key), pooled.end()) << key;
  }
}

TEST(SpeciesCatalogue, RequiredSpeciesHaveRecords) {
  for (std::string_view key : kRequiredKeys) EXPECT_TRUE(vslg().contains(std::string(key))) << key;
  for (std::string_view name : kRequiredNames) {
    const auto& keys = vslg().keys();
    // The catalogue is looked up by key, so a shown name has to be searched for over all the
    // records.
    EXPECT_TRUE(std::any_of(keys.begin(), keys.end(), [&](const std::string& key) {
      return vslg().rix(key).name == name;
    })) << name;
  }
}

// A copied record must own its slots and its evolution. Changing a move or a level in the copy may
// not show in the catalogue, which all later look-ups share.
TEST(SpeciesCatalogue, UnitCopiesNeverReachTheCatalogue) {
  SpeciesRecord copy = vslg().rix("verdik");
  EXPECT_EQ(copy, vslg().rix("verdik"));
  copy.slot1[0] = "sketch";
  EXPECT_NE(copy, vslg().rix("verdik"));
  EXPECT_NE(vslg().rix("verdik").slot1[0], "sketch");
  // The evolution is optional and has to be present before its level can be changed.
  ASSERT_TRUE(copy.evolve);
  copy.evolve->level = 9;
  EXPECT_NE(vslg().rix("verdik").evolve->level, 9);
}

}  // namespace
}  // namespace game
