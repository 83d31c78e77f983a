/*
 * Checks lookups in a full MoveCatalogue and in small RecordTable objects made on the spot. The
 * catalogue tests cover unknown keys and two fixed records; the table tests cover order, reverse
 * lookup, stable addresses and duplicate keys. A last test ties is_damaging to the content of the
 * effect list.
 */
#include "game/moves/move_catalogue.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/moves/basic_effects.h"

namespace game {
namespace {

// Leaves the other fields at their defaults, so two records made with the same name compare equal.
MoveRecord named(const std::string& name) {
  MoveRecord record;
  record.name = name;
  return record;
}

TEST(MoveCatalogue, AnUnknownKeyIsNamedInTheFault) {
  const MoveCatalogue moves;
  try {
    moves.active.at("no_such_move");
    FAIL() << "no fault";
  } catch (const std::out_of_range& fault) {
    EXPECT_NE(std::string(fault.what()).find("no_such_move"), std::string::npos);
  }
  // Unlike std::map, operator[] throws here instead of inserting; find and contains report a
  // missing key without throwing.
  EXPECT_THROW(moves.passive["no_such_ability"], std::out_of_range);
  EXPECT_EQ(moves.active.find("no_such_move"), nullptr);
  EXPECT_FALSE(moves.active.contains("no_such_move"));
}

TEST(MoveCatalogue, TheEngineRecordsAreThere) {
  const MoveCatalogue moves;
  const MoveRecord& struggle = moves.active.at("struggle");
  EXPECT_EQ(struggle.name, "Struggle");
  EXPECT_EQ(struggle.color, Colour::none);
  EXPECT_EQ(struggle.power, 25);
  EXPECT_EQ(struggle.cost, 1);
  EXPECT_EQ(struggle.effect, std::vector<Effect>{effects::deal_damage});
  EXPECT_EQ(key_of(struggle.target), "single");
  EXPECT_EQ(key_of(struggle.approach), "run");
  EXPECT_EQ(struggle.motion, Motion::mt_punch);
  EXPECT_EQ(struggle.dmg_motion, Motion::ht_knocked);
  EXPECT_EQ(key_of(struggle.retreat), "run");
  EXPECT_FALSE(struggle.ranged);
  EXPECT_FALSE(struggle.hide_name);
  EXPECT_TRUE(struggle.is_damaging());
  const AbilityRecord& none = moves.passive.at("none");
  EXPECT_EQ(none.name, "None");
  EXPECT_EQ(none.trigger, Phase::on_turn_start);
  EXPECT_EQ(none.effect, effects::none);
}

TEST(RecordTable, KeepsTableOrderAndItsRecordsInPlace) {
  RecordTable<MoveRecord> table({{"b", named("B")}, {"a", named("A")}, {"c", named("B")}});
  EXPECT_EQ(table.keys(), (std::vector<std::string>{"b", "a", "c"}));
  // B is stored under both b and c; the first in table order wins.
  EXPECT_EQ(table.key_of(named("B")), "b");
  EXPECT_EQ(table.key_of(named("Z")), "");
  const MoveRecord* a = &table.at("a");
  // Grows the table from 3 to 103 records. The pointer must still lead to its record, and
  // replacing an existing key adds none.
  for (int i = 0; i < 100; ++i) table.set("k" + std::to_string(i), named("K"));
  table.set("a", named("A2"));
  EXPECT_EQ(&table.at("a"), a);
  EXPECT_EQ(a->name, "A2");
  EXPECT_EQ(table.size(), 103u);
  EXPECT_EQ(table.key_at(3), "k0");
}

TEST(RecordTable, AKeyListedTwiceIsAFault) {
  EXPECT_THROW(RecordTable<MoveRecord>({{"a", named("A")}, {"a", named("B")}}),
               std::invalid_argument);
}

TEST(MoveRecord, TheOrdinaryHitMarksADamagingMove) {
  MoveRecord record;
  record.effect = {effects::add_burn_20};
  EXPECT_FALSE(record.is_damaging());
  EXPECT_TRUE(record.has_effect(effects::add_burn_20));
  record.effect.push_back(effects::deal_damage);
  EXPECT_TRUE(record.is_damaging());
}

}  // namespace
}  // namespace game
