#pragma once
// What the hub's people say and do, as typed data: a script is a list of pages, actions and
// choice lists, an action names one operation of the NPC data node with its arguments, and the
// dialogue table maps every NPC key and dialogue code to a script. The speech boxes never play
// this form directly: bind_script (dialogue_binding.h) turns it into a DialogueScript.
#include <string>
#include <variant>
#include <vector>

#include "game/state/keyed_table.h"

namespace game {

// The operations of the NPC data node that a script can call.
enum class NpcOp {
  update_dialogue_progression,  // key: NPC, code: its new dialogue code
  reset_npc_facing,             // key: NPC
  start_battle,                 // key: team
  get_booster,                  // key: colour word or "random"
  play_cutscene,                // key: story event name
  get_card,                     // key: species, level
  show_trade_status,
  trade_vesling,
  show_card_shop,
  show_item_shop,
  get_item,  // key: item
  toggle_hazen,
  toggle_mordane,
};

struct NpcAction {
  NpcOp op;
  std::string key;   // the first argument; empty for operations that take none
  std::string code;  // update_dialogue_progression's code
  int level = 0;     // get_card's level
  bool operator==(const NpcAction&) const = default;
};

struct NpcChoice;

struct NpcScriptItem {
  std::variant<std::string, NpcAction, std::vector<NpcChoice>> value;

  NpcScriptItem(std::string page) : value(std::move(page)) {}
  NpcScriptItem(const char* page) : value(std::string(page)) {}
  NpcScriptItem(NpcAction action) : value(std::move(action)) {}
  NpcScriptItem(std::vector<NpcChoice> choices) : value(std::move(choices)) {}

  const std::string* page() const { return std::get_if<std::string>(&value); }
  const NpcAction* action() const { return std::get_if<NpcAction>(&value); }
  const std::vector<NpcChoice>* choices() const {
    return std::get_if<std::vector<NpcChoice>>(&value);
  }
  bool operator==(const NpcScriptItem&) const = default;
};

using NpcScript = std::vector<NpcScriptItem>;

// One option of a choice list; Cancel plays the last option's branch.
struct NpcChoice {
  std::string label;
  NpcScript branch;
  bool operator==(const NpcChoice&) const = default;
};

// Dialogue code to script, in written order, for one NPC.
using NpcDialogue = KeyedTable<NpcScript>;
// NPC key to that NPC's scripts.
using DialogueTable = KeyedTable<NpcDialogue>;

// The whole table, built once and constant afterwards. Every scripted action carries its
// arguments in full (the speaking NPC's own key included).
const DialogueTable& dialogue_table();

// The script an NPC plays for a code. A code the NPC has no script for (the thief hiding
// between her two scenes, a grunt or the other-world boss holding a battle result) plays the
// NPC's idle "0" script, so a talk never finds nothing and never leaves the player locked.
// Returns null only for a key the table lacks, or for "-1", which has no talk at all.
const NpcScript* find_script(const DialogueTable& table, const std::string& npc,
                             const std::string& code);

}  // namespace game
