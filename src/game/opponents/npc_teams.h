#pragma once
// The trainer team table (`teams`): for every team key, the party it fields at each tournament
// stage. A team key is an NPC key, a pair key joining two NPC keys ("CorvanDravic"), or
// "OldCorvan". The table is built afresh with every hub level, so each run fights fresh records,
// and a battle that changes a record leaves the change in the table for the rest of the run.
#include <array>
#include <map>
#include <span>
#include <string_view>

#include "game/state/keyed_table.h"
#include "game/state/unit_record.h"

namespace game {

class Globals;

// Stage (the hub's `game_level`, 0 to 3) to the party fielded there; a stage that was never
// filled does not exist.
using StageParties = std::map<int, SharedParty>;
using TrainerTeams = KeyedTable<StageParties>;

// One written slot of a party: no species is an empty slot.
struct TeamSlotRow {
  std::string_view species;
  int level = 0;
  UnitParams params = {};
};

struct TeamRow {
  std::string_view key;
  int stage = 0;
  std::array<TeamSlotRow, 6> slots;  // 0 to 2 the front row
};

// The written parties in the order they are filled, key by key and stage by stage
// (npc_team_table.cpp).
std::span<const TeamRow> team_rows();

// Every team key with only its stage 0, a party of six empty slots.
TrainerTeams declared_teams();

// Fills the written parties into `teams`, replacing the stage-0 placeholder where a key has a
// stage-0 party. Every unit comes from the unit factory, which draws its own random numbers;
// nothing else is drawn.
void setup_npc_teams(TrainerTeams& teams, Globals& globals);

// The party a key fields at a stage for a battle, the table's own array. A key or stage without
// one, or a party of empty slots only, is refused: it is named on standard error and the result
// is null, so the caller starts no battle and changes nothing.
SharedParty battle_party(const TrainerTeams& teams, std::string_view key, int stage);

}  // namespace game
