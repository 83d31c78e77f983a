#include "game/opponents/npc_data.h"

#include <algorithm>
#include <stdexcept>

#include "game/game.h"
#include "game/state/player_data.h"
#include "runtime/core/wait.h"

namespace game {

void NpcData::ready() {
  Globals& globals = Game::of(*this).globals;
  globals.npc = this;
  setup_npc_teams(teams, globals);
  rt::start(this, build_dialogue());
}

// Nothing reads the dialogue before the actors are placed, which waits longer than this.
rt::Task<> NpcData::build_dialogue() {
  co_await rt::wait(0.001);
  dialogue = dialogue_table();
}

ProgressionEntry& NpcData::entry(std::string_view npc_key) {
  ProgressionEntry* found = progression.find(npc_key);
  if (!found) throw std::out_of_range("no progression entry for " + std::string(npc_key));
  return *found;
}

void NpcData::update_dialogue_progression(const std::string& npc_key, const std::string& code) {
  entry(npc_key).dialogue = code;
}

void NpcData::add_battle_result(const std::string& npc_name, const std::string& result) {
  BattleResults& results = entry(npc_name).battle_results;
  if (result == "win")
    ++results.win;
  else if (result == "lose")
    ++results.lose;
  else
    throw std::invalid_argument("a battle result is \"win\" or \"lose\", not " + result);
}

void NpcData::get_money() {
  PlayerData* run = Game::of(*this).globals.player_data.get();
  if (!run) return;
  run->set_money(run->money() + static_cast<int>(run->prize_money));
  run->prize_money = 0;
}

void NpcData::player_lose_hp() {
  Globals& globals = Game::of(*this).globals;
  PlayerData* run = globals.player_data.get();
  if (!run) return;
  const bool final_stage = globals.hotel && globals.hotel->game_level() > 2;
  run->player_hp = std::max(0.0, run->player_hp - (final_stage ? 120 : 20));
}

}  // namespace game
