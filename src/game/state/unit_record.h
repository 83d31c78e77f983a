#pragma once
// The unit record: one owned or fielded vesling. Records are shared, never copied, by the box,
// the party slots, the shop stock, the team tables and the battle, and found again by content.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/state/species_record.h"
#include "runtime/io/value.h"

namespace game {

class SpeciesCatalogue;

struct UnitRecord {
  std::string species;  // key of the species catalogue
  SpeciesRecord rix;    // the unit's own copy of its species record
  int lv = 1;
  double exp = 0;       // experience towards the next level
  double max_exp = 0;   // experience the next level needs
  std::int64_t id = 0;  // random 32-bit identity, new on every creation
  int bonus_ap = 0, bonus_pp = 0, bonus_health = 0, bonus_power = 0, bonus_speed = 0;
  // Which option of each slot list is in use: 0 or 1; 2 switches the slot off.
  int slot1_selected = 0, slot2_selected = 0, slot3_selected = 0;
  int cost = 0;  // shop price; may be negative for the weakest species

  bool operator==(const UnitRecord&) const = default;
};

using Unit = std::shared_ptr<UnitRecord>;

// Six slots, empty slots null: 0 to 2 the front row, 3 to 5 the back row. Arrays that several
// holders share by identity (the box and party of a streak run) are held as shared objects.
using Party = std::array<Unit, 6>;
using SharedParty = std::shared_ptr<Party>;
using UnitList = std::shared_ptr<std::vector<Unit>>;

SharedParty make_party();
UnitList make_unit_list();

// Equal content, also for two empty slots; the box and party are searched this way.
bool same_unit(const Unit& a, const Unit& b);

// The first non-empty entry of a box or party whose content equals `unit`, or `end`.
template <class It>
It find_unit(It begin, It end, const Unit& unit) {
  return std::find_if(begin, end, [&unit](const Unit& u) { return u && same_unit(u, unit); });
}

// Options of the unit factory; missing ones are 0.
struct UnitParams {
  int slot1 = 0, slot2 = 0, slot3 = 0;
  int bonus_ap = 0, bonus_pp = 0, bonus_health = 0, bonus_power = 0, bonus_speed = 0;
  double exp = 0;
};

// The record as the save file keeps it, keys in record order.
rt::Value unit_to_value(const UnitRecord& unit);
// Reads a stored record back. Null unless every key is present with the right type and range:
// a known species, level 1 to 10, slot choices 0 to 2, a 32-bit id and a well-formed species
// copy. A bad record is refused whole.
Unit unit_from_value(const rt::Value& value, const SpeciesCatalogue& vslg);

}  // namespace game
