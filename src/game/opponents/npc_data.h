#pragma once
// The NPC data of a hub run (`globals.npc`, a child of the hub level, new with every level): the
// progression table, the trainer team table and the dialogue table, and the operations the
// battle and the dialogue scripts call on them.
#include <memory>
#include <string>
#include <string_view>

#include "game/opponents/dialogue_table.h"
#include "game/opponents/npc_progression.h"
#include "game/opponents/npc_teams.h"
#include "game/state/npc_interface.h"
#include "runtime/core/task.h"

namespace game {

class NpcData : public NpcDataInterface {
 public:
  explicit NpcData(std::string name = "NpcData") : NpcDataInterface(std::move(name)) {}

  // Both exist from creation; the ready step fills the teams.
  ProgressionTable progression = initial_progression();
  TrainerTeams teams = declared_teams();
  // Empty until the ready step assigns it, a moment after the teams are built. A run's own copy
  // of the table: only the traders' trade pages change during a run. find_script picks the
  // script of a code, and bind_script makes it playable for a speech box.
  DialogueTable dialogue;

  // Registers as `globals.npc`, builds the teams at once, and the dialogue table 0.001 s later.
  void ready() override;

  // Moves an NPC to a new code; it plays that code's script at its next talk and stands where
  // the code says at its next placement. An unknown key is a data fault (std::out_of_range).
  void update_dialogue_progression(const std::string& npc_key, const std::string& code);
  void set_dialogue(const std::string& npc_name, std::string code) override {
    update_dialogue_progression(npc_name, code);
  }
  // `result` is "win" or "lose", counted from the NPC's side.
  void add_battle_result(const std::string& npc_name, const std::string& result) override;

  // Pays the waiting prize into the run's money and clears it.
  void get_money() override;
  // A lost battle costs 20 run health, 120 at the final stage; never below 0.
  void player_lose_hp() override;

  // The party a battle against `team_key` at `stage` fields, or null (refused and logged) when
  // the key has none there.
  SharedParty battle_party(std::string_view team_key, int stage) const {
    return game::battle_party(teams, team_key, stage);
  }

 protected:
  std::unique_ptr<rt::Node> clone() const override { return std::make_unique<NpcData>(*this); }

 private:
  rt::Task<> build_dialogue();
  ProgressionEntry& entry(std::string_view npc_key);
};

}  // namespace game
