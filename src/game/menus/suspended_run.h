#pragma once
// The suspended-run record's own parts, beside the run state's and the globals': the NPC
// progression table and the hub level's four members, each written as values and read back
// with every field checked, so that a record that went through a file (or was edited there)
// either comes back whole or is refused whole.
#include <optional>
#include <vector>

#include "game/opponents/npc_progression.h"
#include "game/state/unit_record.h"
#include "runtime/core/node.h"
#include "runtime/core/task.h"
#include "runtime/io/value.h"

namespace game {

class Game;
class SpeciesCatalogue;

rt::Value progression_to_value(const ProgressionTable& table);
// Null unless every entry names an NPC of the hub and is well formed: a code, stages 0 to 3, a
// tally of two counts, and one to three standing places with a facing each.
std::optional<ProgressionTable> progression_from_value(const rt::Value& value);

// The hub level's members a suspended run keeps.
struct LevelRecord {
  int game_level = 0;
  std::vector<Unit> card_shop_stock;
  int event_index = 0;
  int loop_index = 0;
};

rt::Value level_to_value(const LevelRecord& level);
// Null unless the stage is 0 to 3, the TV's card 0 to 5, the event cursor 0 to 25 and every
// shop card a valid unit record.
std::optional<LevelRecord> level_from_value(const rt::Value& value, const SpeciesCatalogue& vslg);

// Whether a suspended-run record can be continued: every part present and well formed (a known
// species for every unit, levels in range, the right type for every field). Continue asks this
// before it writes anything back, and a record that fails is left as it is.
bool resumable(const rt::Value& record, const Game& game);

// Suspends the hub run `node` stands in: stores its record in `globals.suspended_game` (replacing
// an earlier one) and completes 1 s later. A run whose endgame has begun is refused with the
// refusal sound and nothing is stored.
rt::Task<> suspend_game(rt::Node& node);

}  // namespace game
