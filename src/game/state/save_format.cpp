/*
 * Builds the save dictionary from defaults or from Globals, checks one that was read, and copies
 * it back into Globals. check_save is the gate between the last two: apply_save looks keys up and
 * converts values without testing them, so it relies on every rule checked here. A new key
 * therefore has to be added to the defaults, the writer, the check and the reader together.
 * Nothing here touches a file.
 */
#include "game/state/save_format.h"

#include <cmath>

#include "game/state/globals.h"
#include "game/state/progress_keys.h"

namespace game {

namespace {

// Bounds for tables read from a file, well above what the game itself writes.
constexpr size_t max_table_keys = 512;
// Measured in bytes, and the limit itself is allowed: a key of 64 passes, one of 65 is refused.
constexpr size_t max_key_length = 64;

// Both bounds are inclusive. `whole` marks an option that must have no fractional part.
struct OptionRange {
  const char* key;
  double low, high;
  bool whole;
};
// An option without a row here is refused as unknown, and the whole save with it, so each option
// the game stores needs one.
constexpr OptionRange option_ranges[] = {
    {"bgm_volume", 0, 1, false},
    {"se_volume", 0, 1, false},
    {"v-sync", 0, 1, true},
    {"fullscreen", 0, 1, true},
};

rt::Value bool_table(const KeyedTable<bool>& table) {
  rt::Value out = rt::Value::dict();
  for (const auto& [key, value] : table) out[key] = value;
  return out;
}

// Options live in memory as doubles, but the two switches are written as integers, 1.0 becoming 1,
// the same form the default save gives v-sync.
rt::Value options_dict(const KeyedTable<double>& options) {
  rt::Value out = rt::Value::dict();
  for (const auto& [key, value] : options) {
    bool whole = key == "v-sync" || key == "fullscreen";
    out[key] = whole ? rt::Value(static_cast<int64_t>(value)) : rt::Value(value);
  }
  return out;
}

KeyedTable<bool> read_bool_table(const rt::Value& dict) {
  KeyedTable<bool> out;
  for (const auto& [key, value] : dict.as_dict()) out.set(key, value.as_bool());
  return out;
}

// Returns false so that a check can report and leave in one statement; `reason` may be null when
// the caller does not want the text.
bool fail(std::string* reason, std::string why) {
  if (reason) *reason = std::move(why);
  return false;
}

// `table` must not be null; check_save makes sure that the key exists before it calls this.
bool check_bool_table(const rt::Value* table, const char* name, std::string* reason) {
  if (!table->is_dict()) return fail(reason, std::string(name) + " is not a dictionary");
  if (table->size() > max_table_keys) return fail(reason, std::string(name) + " is too large");
  for (const auto& [key, value] : table->as_dict()) {
    if (key.size() > max_key_length) return fail(reason, std::string(name) + " has a long key");
    if (!value.is_bool()) return fail(reason, std::string(name) + "." + key + " is not a boolean");
  }
  return true;
}

const OptionRange* option_range(const std::string& key) {
  for (const OptionRange& r : option_ranges)
    if (key == r.key) return &r;
  return nullptr;
}

bool check_options(const rt::Value* options, std::string* reason) {
  if (!options->is_dict()) return fail(reason, "options is not a dictionary");
  for (const auto& [key, value] : options->as_dict()) {
    const OptionRange* range = option_range(key);
    if (!range) return fail(reason, "options has an unknown key " + key);
    if (!value.is_number()) return fail(reason, "options." + key + " is not a number");
    double v = value.as_number();
    // The range test is written as a negation so that NaN, which fails both comparisons, is
    // refused too. A v-sync of 0.5 lies in range but differs from its floor of 0 and is refused,
    // while a volume of 0.5 passes.
    if (!(v >= range->low && v <= range->high) || (range->whole && v != std::floor(v)))
      return fail(reason, "options." + key + " is out of range");
  }
  return true;
}

// Each name here must also be in check_save's list of required keys, since the result of find() is
// used without a null test.
const char* const table_keys[] = {"decks", "decks_cleared", "LC", "LC_cleared", "event_flags"};

}  // namespace

rt::Value default_save_dict() {
  rt::Value save = rt::Value::dict();
  save["player_bp"] = 0;
  rt::Value options = rt::Value::dict();
  options["bgm_volume"] = 1.0;
  options["se_volume"] = 1.0;
  options["v-sync"] = 1;
  save["options"] = options;
  rt::Value decks = rt::Value::dict(), decks_cleared = rt::Value::dict();
  for (size_t i = 0; i < deck_keys().size(); ++i) {
    // Indexes 0, 1 and 2 give true, so which decks start unlocked depends on the order of
    // deck_keys().
    decks[deck_keys()[i]] = i < 3;
    decks_cleared[deck_keys()[i]] = false;
  }
  save["decks"] = decks;
  save["decks_cleared"] = decks_cleared;
  rt::Value lc = rt::Value::dict(), lc_cleared = rt::Value::dict();
  for (size_t i = 0; i < lc_character_keys().size(); ++i) {
    lc[lc_character_keys()[i]] = i == 0;
    lc_cleared[lc_character_keys()[i]] = false;
  }
  save["LC"] = lc;
  save["LC_cleared"] = lc_cleared;
  rt::Value flags = rt::Value::dict();
  for (const char* flag : {"hazen", "mordane", "varkul", "kalvoth_unlocked", "kalvoth_cleared"})
    flags[flag] = false;
  save["event_flags"] = flags;
  save["suspended_game"] = rt::Value::dict();
  return save;
}

rt::Value save_dict_from(const Globals& g) {
  rt::Value save = rt::Value::dict();
  save["player_bp"] = g.player_bp;
  save["options"] = options_dict(g.options);
  save["decks"] = bool_table(g.decks_unlocked);
  save["decks_cleared"] = bool_table(g.decks_cleared);
  save["LC"] = bool_table(g.LC_unlocked);
  save["LC_cleared"] = bool_table(g.LC_cleared);
  save["event_flags"] = bool_table(g.event_flags);
  save["suspended_game"] = g.suspended_game;
  return save;
}

// Presence of all eight keys is settled first, which lets the later steps dereference find()
// directly. Extra keys are not refused. The contents of suspended_game are not looked into here,
// only that it is a dictionary.
bool check_save(const rt::Value& save, std::string* reason) {
  if (!save.is_dict()) return fail(reason, "not a dictionary");
  for (const char* key : {"player_bp", "options", "decks", "decks_cleared", "LC", "LC_cleared",
                          "event_flags", "suspended_game"})
    if (!save.contains(key)) return fail(reason, std::string("no ") + key);
  const rt::Value* bp = save.find("player_bp");
  // Keeps the cast to int in apply_save within range: 2147483647 passes, 2147483648 does not, and
  // NaN or infinity fails the negated comparison. A fraction is let through and loses its decimals
  // there, 12.7 becoming 12.
  if (!bp->is_number() || !(std::fabs(bp->as_number()) < 2147483648.0))
    return fail(reason, "player_bp is not a number in range");
  if (!check_options(save.find("options"), reason)) return false;
  for (const char* key : table_keys)
    if (!check_bool_table(save.find(key), key, reason)) return false;
  if (!save.find("suspended_game")->is_dict())
    return fail(reason, "suspended_game is not a dictionary");
  return true;
}

void apply_save(const rt::Value& save, Globals& g) {
  g.player_bp = static_cast<int>(save.find("player_bp")->as_number());
  KeyedTable<double> options;
  for (const auto& [key, value] : save.find("options")->as_dict())
    options.set(key, value.as_number());
  g.options = options;
  g.decks_unlocked = read_bool_table(*save.find("decks"));
  g.decks_cleared = read_bool_table(*save.find("decks_cleared"));
  g.LC_unlocked = read_bool_table(*save.find("LC"));
  g.LC_cleared = read_bool_table(*save.find("LC_cleared"));
  g.event_flags = read_bool_table(*save.find("event_flags"));
  g.suspended_game = *save.find("suspended_game");
}

}  // namespace game
