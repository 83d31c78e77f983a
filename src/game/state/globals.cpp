/*
 * Holds the starting state of the game, the saving and restoring of run flags, and the making and
 * replacing of units. Two tables of member pointers drive both global_data and
 * restore_global_data, so a field added to a table is written and read back without further code.
 * Evolution and removal both go through replace_in_run, which keeps box and party in step, and
 * each new unit comes from generate_vesling, whose random draws advance the shared game stream.
 */
#include "game/state/globals.h"

#include <cmath>
#include <utility>
#include <vector>

#include "game/state/player_data.h"
#include "game/state/progress_keys.h"
#include "game/state/species_catalogue.h"
#include "runtime/random/random.h"

namespace game {

namespace {

// Unlocks by position: with 3, the first three keys are true and the rest false, so the order of
// the key lists decides what a new player starts with.
KeyedTable<bool> key_table(std::span<const std::string_view> keys, std::size_t unlocked) {
  KeyedTable<bool> table;
  for (std::size_t i = 0; i < keys.size(); ++i) table.set(keys[i], i < unlocked);
  return table;
}

// Puts `replacement` in place of the first box entry and the first party slot equal to `old`
// (null empties the slot and drops the box entry).
void replace_in_run(PlayerData& run, const Unit& old, const Unit& replacement) {
  // A unit can stand in both lists, so both are searched. Removal shortens the box, while the
  // party keeps its length and gets a null slot.
  auto& box = *run.player_box;
  auto in_box = find_unit(box.begin(), box.end(), old);
  if (in_box != box.end()) {
    if (replacement)
      *in_box = replacement;
    else
      box.erase(in_box);
  }
  auto& party = *run.player_party;
  auto in_party = find_unit(party.begin(), party.end(), old);
  if (in_party != party.end()) *in_party = replacement;
}

// The flags and selections of a suspended run, by the names the record keeps them under.
constexpr std::pair<const char*, bool Globals::*> kRunFlags[] = {
    {"normal_mode", &Globals::normal_mode},
    {"test_mode", &Globals::test_mode},
    {"auto_battle", &Globals::auto_battle},
    {"pre_battle_formation", &Globals::pre_battle_formation},
    {"booster_due", &Globals::booster_due},
    {"kalvoth_mode", &Globals::kalvoth_mode},
    {"versus_mode", &Globals::versus_mode},
    {"sv_mode", &Globals::sv_mode},
    {"LC_mode", &Globals::LC_mode},
};
constexpr std::pair<const char*, std::string Globals::*> kSelections[] = {
    {"lc_selected", &Globals::lc_selected},
    {"deck_selected", &Globals::deck_selected},
    {"LC_character", &Globals::LC_character},
};

}  // namespace

// The default deck and character are the first of their lists, which key_table also unlocks, so
// the starting selection is one the player has.
Globals::Globals(const SpeciesCatalogue& vslg, rt::RandomService& random)
    : deck_selected(deck_keys().front()),
      lc_selected(lc_character_keys().front()),
      options{{"bgm_volume", 1.0}, {"se_volume", 1.0}, {"v-sync", 1.0}, {"fullscreen", 0.0}},
      decks_unlocked(key_table(deck_keys(), 3)),
      decks_cleared(key_table(deck_keys(), 0)),
      LC_unlocked(key_table(lc_character_keys(), 1)),
      LC_cleared(key_table(lc_character_keys(), 0)),
      event_flags{{"hazen", false},
                  {"mordane", false},
                  {"varkul", false},
                  {"kalvoth_unlocked", false},
                  {"kalvoth_cleared", false}},
      vslg_(vslg),
      random_(random) {}

rt::Value Globals::global_data() const {
  rt::Value data = rt::Value::dict();
  for (const auto& [key, flag] : kRunFlags) data[key] = this->*flag;
  for (const auto& [key, selection] : kSelections) data[key] = this->*selection;
  return data;
}

bool Globals::restore_global_data(const rt::Value& data) {
  if (!data.is_dict()) return false;
  // Every type is checked before the first write; joining the checking and writing loops could
  // leave a run half restored. An absent key passes and its field keeps the current value.
  for (const auto& [key, flag] : kRunFlags)
    if (const rt::Value* v = data.find(key); v && !v->is_bool()) return false;
  for (const auto& [key, selection] : kSelections)
    if (const rt::Value* v = data.find(key); v && !v->is_string()) return false;
  for (const auto& [key, flag] : kRunFlags)
    if (const rt::Value* v = data.find(key)) this->*flag = v->as_bool();
  for (const auto& [key, selection] : kSelections)
    if (const rt::Value* v = data.find(key)) this->*selection = v->as_string();
  return true;
}

Unit Globals::generate_vesling(const std::string& species, int level, UnitParams params) {
  const SpeciesRecord& rix = vslg_.rix(species);
  auto unit = std::make_shared<UnitRecord>();
  unit->species = species;
  unit->rix = rix;
  unit->lv = level;
  unit->max_exp = 100.0 * (rix.rarity / 10.0 + 1.0);
  // Each level multiplies the need by 1.5: rarity 5 starts at 150 and reaches 337.5 at level 2.
  for (int i = 0; i < level; ++i) unit->max_exp *= 1.5;
  // Level 9 starts with its experience full, whatever params.exp says.
  unit->exp = level == 9 ? unit->max_exp : params.exp;
  unit->bonus_ap = params.bonus_ap;
  unit->bonus_pp = params.bonus_pp;
  unit->bonus_health = params.bonus_health;
  unit->bonus_power = params.bonus_power;
  unit->bonus_speed = params.bonus_speed;
  unit->slot1_selected = params.slot1;
  unit->slot2_selected = params.slot2;
  unit->slot3_selected = params.slot3;
  const int price_offset = static_cast<int>(random_.game.range(-4, 4));
  // Rarity 3 at level 4 costs 150 + 20 - 20, so 150, moved by the offset to between 146 and 154.
  unit->cost = rix.rarity * 50 + level * 5 + price_offset - 20;
  unit->id = random_.game.next_u32();
  return unit;
}

int Globals::level_scale(int stat, int level) {
  // The whole half first, so an odd stat loses its half and level 9 lands exactly on the stat.
  const int half = stat / 2;
  // A stat of 45 has a half of 22: level 4 adds 11.25 and gives 33, while level 9 adds 22.5 and
  // 44.5 rounds up to 45.
  return static_cast<int>(std::round(half + stat * ((level + 1) / 10.0) / 2.0));
}

Unit Globals::get_evolution(const Unit& unit) {
  const UnitRecord old = *unit;
  Unit evolved;
  if (const std::vector<std::string>* branches = vslg_.branches(old.rix.name)) {
    // Branches take precedence over a single evolution target. The list is copied because
    // shuffling reorders it in place and the catalogue must stay unchanged.
    std::vector<std::string> draw = *branches;
    random_.game.shuffle(draw);
    // A branched evolution always comes out at level 4, while the single target below keeps the
    // old level.
    evolved = generate_vesling(draw.front(), 4);
  } else if (old.rix.evolve) {
    evolved = generate_vesling(old.rix.evolve->target, old.lv);
  } else {
    return unit;
  }
  // Earned bonuses and experience carry over, replacing what the factory set; price, id and
  // max_exp stay those of the new record.
  evolved->bonus_ap = old.bonus_ap;
  evolved->bonus_pp = old.bonus_pp;
  evolved->bonus_health = old.bonus_health;
  evolved->bonus_power = old.bonus_power;
  evolved->bonus_speed = old.bonus_speed;
  evolved->exp = old.exp;
  // Without a live run the evolved record is still returned, but no list changes.
  if (PlayerData* run = player_data.get()) replace_in_run(*run, unit, evolved);
  return evolved;
}

void Globals::remove_vesling(const Unit& unit) {
  if (PlayerData* run = player_data.get()) replace_in_run(*run, unit, nullptr);
}

}  // namespace game
