/*
 * Gathers the authored line groups into one table and looks scripts up in it. On the way in,
 * assemble passes each script through with_speaker, so a script read from the table already names
 * its speaker where the author left the key out.
 */
#include "game/opponents/dialogue_table.h"

#include <utility>

#include "game/opponents/dialogue_authoring.h"

namespace game {

namespace {

using namespace dialogue_authoring;

bool speaks_for_self(const NpcAction& action) {
  // A key the author wrote is kept, so a script can act on another NPC or team, and operations
  // outside these three keep their empty key.
  return action.key.empty() &&
         (action.op == NpcOp::update_dialogue_progression || action.op == NpcOp::reset_npc_facing ||
          action.op == NpcOp::start_battle);
}

// Writes the speaking NPC's key into the actions authored without one.
NpcScript with_speaker(NpcScript script, const std::string& npc) {
  for (NpcScriptItem& item : script) {
    if (auto* action = std::get_if<NpcAction>(&item.value)) {
      if (speaks_for_self(*action)) action->key = npc;
    } else if (auto* options = std::get_if<std::vector<NpcChoice>>(&item.value)) {
      // A branch is itself a script, so the fill recurses and reaches choice lists nested at any
      // depth.
      for (NpcChoice& option : *options) option.branch = with_speaker(option.branch, npc);
    }
  }
  return script;
}

DialogueTable assemble() {
  DialogueTable table;
  for (auto group : {hall_regular_lines, gym_leader_lines, rival_lines, distant_leader_lines,
                     frontier_leader_lines, late_arrival_lines, champion_lines, staff_lines}) {
    for (const NpcLines& lines : group()) {
      NpcDialogue scripts;
      for (const auto& [code, script] : lines.scripts)
        scripts.set(code, with_speaker(script, lines.npc));
      table.set(lines.npc, std::move(scripts));
    }
  }
  return table;
}

}  // namespace

const DialogueTable& dialogue_table() {
  static const DialogueTable table = assemble();
  return table;
}

const NpcScript* find_script(const DialogueTable& table, const std::string& npc,
                             const std::string& code) {
  const NpcDialogue* scripts = table.find(npc);
  // Tested before the lookup, so "-1" gives null even if a script were stored under it.
  if (!scripts || code == "-1") return nullptr;
  if (const NpcScript* script = scripts->find(code)) return script;
  return scripts->find("0");
}

}  // namespace game
