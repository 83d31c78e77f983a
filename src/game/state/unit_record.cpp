/*
 * Converts unit records to and from the save file's values, and compares units by content. Reading
 * goes through small field readers that return false on a bad field, chained with && so that the
 * first failure ends the work. unit_from_value fills a local record and hands it out only when the
 * whole chain succeeded. A key added on the writing side needs its reader in the matching chain,
 * or its value is lost on loading.
 */
#include "game/state/unit_record.h"

#include <cmath>
#include <optional>

#include "game/state/colour.h"
#include "game/state/species_catalogue.h"

namespace game {

SharedParty make_party() {
  return std::make_shared<Party>();
}

UnitList make_unit_list() {
  return std::make_shared<std::vector<Unit>>();
}

// Two null slots are equal, and a null never equals a record. Otherwise the whole records are
// compared, id and species copy included, not the pointers, so separate objects with the same
// content match.
bool same_unit(const Unit& a, const Unit& b) {
  if (!a || !b) return !a && !b;
  return *a == *b;
}

namespace {

rt::Value pair_value(const std::array<std::string, 2>& options) {
  return rt::Value::Array{options[0], options[1]};
}

rt::Value species_to_value(const SpeciesRecord& s) {
  rt::Value v = rt::Value::dict();
  v["name"] = s.name;
  v["sprite"] = s.sprite;
  v["color"] = std::string(key_of(s.color));
  v["rarity"] = s.rarity;
  v["ap"] = s.ap;
  v["pp"] = s.pp;
  v["health"] = s.health;
  v["power"] = s.power;
  v["speed"] = s.speed;
  v["slot1"] = pair_value(s.slot1);
  v["slot2"] = pair_value(s.slot2);
  v["slot3"] = pair_value(s.slot3);
  // A species without an evolution gets no "evolve" key at all; read_evolve takes the missing key
  // as no evolution.
  if (s.evolve) v["evolve"] = rt::Value::Array{s.evolve->target, s.evolve->level};
  return v;
}

// Field readers for stored records: each fails (false) on a missing key or a wrong type, and
// writes nothing then.
bool read_int(const rt::Value& v, const char* key, int& out, int lo, int hi) {
  const rt::Value* f = v.find(key);
  // The bounds are inclusive and tested before the cast, so an oversized number is refused rather
  // than cut down to an int.
  if (!f || !f->is_int() || f->as_int() < lo || f->as_int() > hi) return false;
  out = static_cast<int>(f->as_int());
  return true;
}

bool read_int(const rt::Value& v, const char* key, int& out) {
  // One billion either way fits a 32-bit int.
  return read_int(v, key, out, -1'000'000'000, 1'000'000'000);
}

bool read_number(const rt::Value& v, const char* key, double& out) {
  const rt::Value* f = v.find(key);
  // NaN and infinity are refused. A NaN would make a record unequal even to itself, and same_unit
  // could then never match it.
  if (!f || !f->is_number() || !std::isfinite(f->as_number())) return false;
  out = f->as_number();
  return true;
}

bool read_string(const rt::Value& v, const char* key, std::string& out) {
  const rt::Value* f = v.find(key);
  if (!f || !f->is_string()) return false;
  out = f->as_string();
  return true;
}

bool read_pair(const rt::Value& v, const char* key, std::array<std::string, 2>& out) {
  const rt::Value* f = v.find(key);
  if (!f || !f->is_array() || f->size() != 2) return false;
  const auto& a = f->as_array();
  if (!a[0].is_string() || !a[1].is_string()) return false;
  out = {a[0].as_string(), a[1].as_string()};
  return true;
}

bool read_evolve(const rt::Value& v, std::optional<Evolve>& out, const SpeciesCatalogue& vslg) {
  const rt::Value* f = v.find("evolve");
  // An absent or null entry succeeds and leaves `out` as the caller made it, which is unset for a
  // fresh record.
  if (!f || f->is_null()) return true;
  if (!f->is_array() || f->size() != 2) return false;
  const auto& a = f->as_array();
  // The target must be a known species, so a loaded unit does not evolve into a key without a
  // record.
  if (!a[0].is_string() || !vslg.contains(a[0].as_string()) || !a[1].is_int()) return false;
  out = Evolve{a[0].as_string(), static_cast<int>(a[1].as_int())};
  return true;
}

// One of the six colours; a stored record never holds none.
bool read_colour(const rt::Value& v, const char* key, Colour& out) {
  std::string written;
  if (!read_string(v, key, written)) return false;
  const std::optional<Colour> colour = parse_colour(written);
  if (!colour || *colour == Colour::none) return false;
  out = *colour;
  return true;
}

bool species_from_value(const rt::Value& v, SpeciesRecord& s, const SpeciesCatalogue& vslg) {
  return v.is_dict() && read_string(v, "name", s.name) && read_int(v, "sprite", s.sprite) &&
         read_colour(v, "color", s.color) && read_int(v, "rarity", s.rarity, 0, 5) &&
         read_int(v, "ap", s.ap) && read_int(v, "pp", s.pp) && read_int(v, "health", s.health) &&
         read_int(v, "power", s.power) && read_int(v, "speed", s.speed) &&
         read_pair(v, "slot1", s.slot1) && read_pair(v, "slot2", s.slot2) &&
         read_pair(v, "slot3", s.slot3) && read_evolve(v, s.evolve, vslg);
}

bool read_id(const rt::Value& v, std::int64_t& out) {
  const rt::Value* f = v.find("id");
  // The upper half of this range, 0x80000000 to 0xFFFFFFFF, would not fit a 32-bit signed int,
  // hence the 64-bit id.
  if (!f || !f->is_int() || f->as_int() < 0 || f->as_int() > 0xFFFFFFFFll) return false;
  out = f->as_int();
  return true;
}

}  // namespace

rt::Value unit_to_value(const UnitRecord& u) {
  rt::Value v = rt::Value::dict();
  v["species"] = u.species;
  v["rix"] = species_to_value(u.rix);
  v["lv"] = u.lv;
  v["exp"] = u.exp;
  v["max_exp"] = u.max_exp;
  v["id"] = u.id;
  v["bonus_ap"] = u.bonus_ap;
  v["bonus_pp"] = u.bonus_pp;
  v["bonus_health"] = u.bonus_health;
  v["bonus_power"] = u.bonus_power;
  v["bonus_speed"] = u.bonus_speed;
  v["slot1_selected"] = u.slot1_selected;
  v["slot2_selected"] = u.slot2_selected;
  v["slot3_selected"] = u.slot3_selected;
  v["cost"] = u.cost;
  return v;
}

Unit unit_from_value(const rt::Value& v, const SpeciesCatalogue& vslg) {
  UnitRecord u;
  const rt::Value* rix = v.find("rix");
  // `rix` is tested before it is dereferenced, so that order must stay. A failure partway leaves u
  // partly filled, but u is then dropped and null returned.
  const bool ok =
      v.is_dict() && read_string(v, "species", u.species) && vslg.contains(u.species) && rix &&
      species_from_value(*rix, u.rix, vslg) && read_int(v, "lv", u.lv, 1, 10) &&
      read_number(v, "exp", u.exp) && read_number(v, "max_exp", u.max_exp) && read_id(v, u.id) &&
      read_int(v, "bonus_ap", u.bonus_ap) && read_int(v, "bonus_pp", u.bonus_pp) &&
      read_int(v, "bonus_health", u.bonus_health) && read_int(v, "bonus_power", u.bonus_power) &&
      read_int(v, "bonus_speed", u.bonus_speed) &&
      read_int(v, "slot1_selected", u.slot1_selected, 0, 2) &&
      read_int(v, "slot2_selected", u.slot2_selected, 0, 2) &&
      read_int(v, "slot3_selected", u.slot3_selected, 0, 2) && read_int(v, "cost", u.cost);
  return ok ? std::make_shared<UnitRecord>(std::move(u)) : nullptr;
}

}  // namespace game
