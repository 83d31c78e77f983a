/*
 * Turns the parts of a suspended run into `rt::Value` trees and back, and decides when such a
 * record may be stored or resumed. Each writer has a reader that looks up the same keys, so a key
 * renamed on one side makes the other refuse the record. Readers build a local result and return
 * it only at the end, so one bad field yields null and no half-filled table or level.
 * `suspend_game` stores the hub's record, and `resumable` later runs the readers over it purely as
 * a test.
 */
#include "game/menus/suspended_run.h"

#include <array>
#include <string_view>

#include "game/game.h"
#include "game/state/player_data.h"
#include "game/state/species_catalogue.h"
#include "runtime/core/wait.h"

namespace game {
namespace {

// The index of a name is cast to and from `Facing`, so this order has to follow the enumerators'
// values.
constexpr std::array<std::string_view, 4> kFacingNames = {"up", "down", "left", "right"};
// Used as an inclusive bound: a cursor of 25 passes, 26 is refused.
constexpr int kEventCount = 25;

std::optional<Facing> facing_named(const rt::Value& value) {
  if (!value.is_string()) return std::nullopt;
  for (std::size_t i = 0; i < kFacingNames.size(); ++i)
    if (value.as_string() == kFacingNames[i]) return static_cast<Facing>(i);
  return std::nullopt;
}

// Takes a pointer so that callers can pass the result of `find` directly: an absent key fails like
// a wrong type. Both bounds are inclusive, and they are tested before the cast, so a stored number
// too large for `int` is refused and never narrowed.
std::optional<int> int_in(const rt::Value* value, int low, int high) {
  if (!value || !value->is_int() || value->as_int() < low || value->as_int() > high)
    return std::nullopt;
  return static_cast<int>(value->as_int());
}

rt::Value entry_to_value(const ProgressionEntry& entry) {
  rt::Value v = rt::Value::dict();
  v["dialogue"] = entry.dialogue;
  rt::Value stages = rt::Value::array();
  for (int stage : entry.battle) stages.push_back(stage);
  v["battle"] = std::move(stages);
  v["battle_results"]["win"] = entry.battle_results.win;
  v["battle_results"]["lose"] = entry.battle_results.lose;
  rt::Value positions = rt::Value::array();
  // Each place becomes a pair of point and facing name: x 120, y -40 and the facing with value 0
  // give [[120, -40], "up"].
  for (const PositionSlot& slot : entry.positions) {
    rt::Value point = rt::Value::array();
    point.push_back(slot.point.x);
    point.push_back(slot.point.y);
    rt::Value pair = rt::Value::array();
    pair.push_back(std::move(point));
    pair.push_back(std::string(kFacingNames[static_cast<std::size_t>(slot.facing)]));
    positions.push_back(std::move(pair));
  }
  v["positions"] = std::move(positions);
  return v;
}

std::optional<PositionSlot> slot_from_value(const rt::Value& value) {
  // The size is settled first because both elements are then read by index.
  if (!value.is_array() || value.size() != 2) return std::nullopt;
  const rt::Value& point = value.as_array()[0];
  const std::optional<Facing> facing = facing_named(value.as_array()[1]);
  if (!facing || !point.is_array() || point.size() != 2) return std::nullopt;
  const std::optional<int> x = int_in(&point.as_array()[0], -20000, 20000);
  const std::optional<int> y = int_in(&point.as_array()[1], -20000, 20000);
  if (!x || !y) return std::nullopt;
  return PositionSlot{{*x, *y}, *facing};
}

std::optional<ProgressionEntry> entry_from_value(const rt::Value& value) {
  const rt::Value* dialogue = value.find("dialogue");
  const rt::Value* battle = value.find("battle");
  const rt::Value* results = value.find("battle_results");
  const rt::Value* positions = value.find("positions");
  // Everything dereferenced below is checked for presence here. The `battle` list may be empty,
  // whereas `positions` needs at least one place.
  if (!dialogue || !dialogue->is_string() || !battle || !battle->is_array() || !results ||
      !positions || !positions->is_array() || positions->size() < 1 || positions->size() > 3)
    return std::nullopt;
  ProgressionEntry entry;
  entry.dialogue = dialogue->as_string();
  for (const rt::Value& stage : battle->as_array()) {
    const std::optional<int> s = int_in(&stage, 0, 3);
    if (!s) return std::nullopt;
    entry.battle.push_back(*s);
  }
  // The ceiling of 1073741824 still fits in a 32-bit `int`.
  const std::optional<int> win = int_in(results->find("win"), 0, 1 << 30);
  const std::optional<int> lose = int_in(results->find("lose"), 0, 1 << 30);
  if (!win || !lose) return std::nullopt;
  entry.battle_results = {*win, *lose};
  for (const rt::Value& slot : positions->as_array()) {
    const std::optional<PositionSlot> place = slot_from_value(slot);
    if (!place) return std::nullopt;
    entry.positions.push_back(*place);
  }
  return entry;
}

}  // namespace

rt::Value progression_to_value(const ProgressionTable& table) {
  rt::Value v = rt::Value::dict();
  for (const auto& [key, entry] : table) v[key] = entry_to_value(entry);
  return v;
}

std::optional<ProgressionTable> progression_from_value(const rt::Value& value) {
  if (!value.is_dict()) return std::nullopt;
  // Serves only as the set of permitted keys; no starting entry is copied into the result.
  const ProgressionTable known = initial_progression();
  ProgressionTable table;
  for (const auto& stored : value.as_dict()) {
    if (!known.contains(stored.key)) return std::nullopt;
    std::optional<ProgressionEntry> entry = entry_from_value(stored.value);
    if (!entry) return std::nullopt;
    table.set(stored.key, std::move(*entry));
  }
  return table;
}

rt::Value level_to_value(const LevelRecord& level) {
  rt::Value v = rt::Value::dict();
  v["game_level"] = level.game_level;
  rt::Value stock = rt::Value::array();
  // Every card in stock must be non-null, since it is dereferenced to be written.
  for (const Unit& card : level.card_shop_stock) stock.push_back(unit_to_value(*card));
  v["card_shop_stock"] = std::move(stock);
  v["event_index"] = level.event_index;
  v["loop_index"] = level.loop_index;
  return v;
}

std::optional<LevelRecord> level_from_value(const rt::Value& value, const SpeciesCatalogue& vslg) {
  const std::optional<int> stage = int_in(value.find("game_level"), 0, 3);
  const std::optional<int> events = int_in(value.find("event_index"), 0, kEventCount);
  const std::optional<int> tv = int_in(value.find("loop_index"), 0, 5);
  const rt::Value* stock = value.find("card_shop_stock");
  if (!stage || !events || !tv || !stock || !stock->is_array()) return std::nullopt;
  // Filled by position, so the order must match the members of `LevelRecord`; the stock starts
  // empty and is appended below.
  LevelRecord level{*stage, {}, *events, *tv};
  for (const rt::Value& stored : stock->as_array()) {
    Unit card = unit_from_value(stored, vslg);
    if (!card) return std::nullopt;
    level.card_shop_stock.push_back(std::move(card));
  }
  return level;
}

// Without a hotel or a run it finishes at once and silently; the refusal also skips the wait.
rt::Task<> suspend_game(rt::Node& node) {
  Globals& globals = Game::of(node).globals;
  const PlayerData* run = globals.player_data.get();
  if (!globals.hotel || !run) co_return;
  if (run->event_flags.get("endgame", false)) {
    if (globals.ui) globals.ui->play_buzzer_SE();
    co_return;
  }
  // Stored before the wait, so the record is already in place during that second.
  globals.suspended_game = globals.hotel->suspend_record();
  co_await rt::wait(1.0);
}

bool resumable(const rt::Value& record, const Game& game) {
  const rt::Value* name = record.find("player_name");
  const rt::Value* data = record.find("global_data");
  const rt::Value* progression = record.find("npc_progression");
  const rt::Value* level = record.find("level");
  // Only the name is type-checked here; the other parts need just be present, as the calls below
  // examine their contents.
  if (!name || !name->is_string() || !data || !progression || !level) return false;
  // The flags are checked on a copy, so the game's own stay as they are.
  Globals probe = game.globals;
  // The first failing check ends the chain, and the parsed table and level are discarded.
  return probe.restore_global_data(*data) && progression_from_value(*progression) &&
         level_from_value(*level, game.vslg) &&
         PlayerData::can_restore(record, game.vslg, game.item);
}

}  // namespace game
