/*
 * Checks that a unit's content survives the trip into an rt::Value and back, and that a spoiled
 * record gives no unit. Units come from generate_vesling on the fixture's globals, unit_to_value
 * writes them and unit_from_value reads them against the fixture's catalogue. A table of small
 * edits drives the refusals, with each edit applied to the same good record.
 */
#include "game/state/unit_record.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/state/species_catalogue.h"
#include "state_fixture.h"

namespace game {
namespace {

using UnitRecordTest = test::GameTest;

TEST_F(UnitRecordTest, ContentEqualityNotIdentity) {
  Unit a = globals.generate_vesling("verdling", 3);
  // A second record at another address, so equality can only come from the content.
  Unit copy = std::make_shared<UnitRecord>(*a);
  EXPECT_TRUE(same_unit(a, copy));
  copy->rix.slot1[0] = "tackle";  // a unit's own species copy is part of its content
  EXPECT_FALSE(same_unit(a, copy));
  EXPECT_TRUE(same_unit(nullptr, nullptr));
  EXPECT_FALSE(same_unit(a, nullptr));
}

TEST_F(UnitRecordTest, StoredRecordReadsBackEqual) {
  // Negative, fractional and non-default values, so a reader that dropped one and kept its default
  // would fail the final comparison.
  Unit unit = globals.generate_vesling("verdling", 4, {.slot2 = 2, .bonus_ap = -1, .exp = 12.5});
  unit->rix.slot3[1] = "sketch";  // changed by a move effect in battle
  // The largest id that fits in 32 bits; the table below has the next one up, and -1, refused.
  unit->id = 0xFFFFFFFFll;
  rt::Value stored = unit_to_value(*unit);
  // The colour is stored as the word the species table writes.
  const auto rows = species_rows();
  const auto verdling = std::find_if(rows.begin(), rows.end(),
                                     [](const SpeciesRow& row) { return row.key == "verdling"; });
  ASSERT_NE(verdling, rows.end());
  EXPECT_EQ(stored["rix"]["color"].as_string(), verdling->color);
  // A key the reader does not know must be ignored, not refused.
  stored["a_key_of_no_use"] = 3;
  Unit back = unit_from_value(stored, game.vslg);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, *unit);

  // One species with an evolve target and one without, so both states of the optional are read
  // back.
  Unit plain = globals.generate_vesling("tufkin", 1);
  ASSERT_FALSE(plain->rix.evolve->target.empty());
  Unit final_stage = globals.generate_vesling("verdikaiser", 9);
  ASSERT_FALSE(final_stage->rix.evolve);
  for (const Unit& u : {plain, final_stage}) {
    Unit read = unit_from_value(unit_to_value(*u), game.vslg);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, *u);
  }
}

struct BadRecord {
  const char* what;
  // Edits the record in place; a plain function pointer is enough because the lambdas capture
  // nothing.
  void (*spoil)(rt::Value&);
};

const BadRecord kBadRecords[] = {
    {"not a dictionary", [](rt::Value& v) { v = rt::Value::array(); }},
    {"unknown species", [](rt::Value& v) { v["species"] = "nobody"; }},
    {"species missing", [](rt::Value& v) { v.as_dict().erase("species"); }},
    {"level 0", [](rt::Value& v) { v["lv"] = 0; }},
    {"level 11", [](rt::Value& v) { v["lv"] = 11; }},
    {"level as a real", [](rt::Value& v) { v["lv"] = 3.0; }},
    {"slot choice 3", [](rt::Value& v) { v["slot2_selected"] = 3; }},
    {"slot choice -1", [](rt::Value& v) { v["slot1_selected"] = -1; }},
    {"exp as text", [](rt::Value& v) { v["exp"] = "12"; }},
    {"max_exp missing", [](rt::Value& v) { v.as_dict().erase("max_exp"); }},
    {"negative id", [](rt::Value& v) { v["id"] = -1; }},
    {"id past 32 bits", [](rt::Value& v) { v["id"] = 0x100000000ll; }},
    {"bonus as a real", [](rt::Value& v) { v["bonus_power"] = 1.5; }},
    {"cost missing", [](rt::Value& v) { v.as_dict().erase("cost"); }},
    {"species copy missing", [](rt::Value& v) { v.as_dict().erase("rix"); }},
    {"unknown colour", [](rt::Value& v) { v["rix"]["color"] = "purple"; }},
    {"no colour", [](rt::Value& v) { v["rix"]["color"] = "none"; }},
    {"rarity 6", [](rt::Value& v) { v["rix"]["rarity"] = 6; }},
    {"one move option", [](rt::Value& v) { v["rix"]["slot1"] = rt::Value::Array{"tackle"}; }},
    {"evolve target unknown",
     [](rt::Value& v) {
       // Only the target is wrong here; the level is an integer, so the refusal must come from the
       // species name.
       v["rix"]["evolve"] = rt::Value::Array{"nobody", 3};
     }},
    {"evolve level as text",
     [](rt::Value& v) {
       // Here only the level's type is wrong.
       v["rix"]["evolve"] = rt::Value::Array{"verdik", "3"};
     }},
};

TEST_F(UnitRecordTest, BadRecordsAreRefusedWhole) {
  const rt::Value good = unit_to_value(*globals.generate_vesling("verdling", 2));
  // Without this check, a reader that refused everything would pass the loop below.
  ASSERT_TRUE(unit_from_value(good, game.vslg));
  for (const BadRecord& bad : kBadRecords) {
    // Start again from the good record, so that one edit cannot be the reason a later case is
    // refused.
    rt::Value v = good;
    bad.spoil(v);
    EXPECT_FALSE(unit_from_value(v, game.vslg)) << bad.what;
  }
}

}  // namespace
}  // namespace game
