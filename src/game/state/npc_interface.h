#pragma once
// What the battle asks of the NPC data of a hub run (`globals.npc`), which the opponents
// subsystem implements.
#include <string>

#include "runtime/core/node.h"

namespace game {

class NpcDataInterface : public rt::Node {
 public:
  using rt::Node::Node;

  // Sets the progression code (`dialogue`) of the NPC's progression entry.
  virtual void set_dialogue(const std::string& npc_name, std::string code) = 0;
  // Adds 1 to the entry's `battle_results[key]`, counted from the NPC's side: "win" or "lose".
  virtual void add_battle_result(const std::string& npc_name, const std::string& key) = 0;
  // Shows the prize notice, adds the run's prize_money to its money and zeroes it; returns at
  // once.
  virtual void get_money() = 0;
  // Takes the run health a lost battle costs, stored before it returns, then flashes the HUD's
  // run-health bar.
  virtual void player_lose_hp() = 0;
};

}  // namespace game
