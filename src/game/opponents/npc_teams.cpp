/*
 * Builds the trainer team table in two passes and reads it back when a battle starts.
 * declared_teams registers each key with an empty stage-0 party, and setup_npc_teams must run
 * after it because it only fills keys that already exist. battle_party hands out the stored array
 * itself, and each refusal goes through refuse, which writes the reason before null is returned.
 */
#include "game/opponents/npc_teams.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <string>

#include "game/opponents/npc_progression.h"
#include "game/state/globals.h"

namespace game {
namespace {

// People of the hub who never fight under their own key.
constexpr std::string_view kNoTeam[] = {"Nelloc", "Quenna", "Albrin",     "Stannard", "VexilM",
                                        "Waylen", "Ruvo",   "Old Corvan", "Old Man",  "Old Lady"};

// Team keys that name no NPC: the pairs who challenge together, and the retro former champion.
constexpr std::string_view kJoinedKeys[] = {
    "GarrowCaelin",  "VantorLunette", "CorvanDravic", "VessaRhosyn",    "OrianeDessa",
    "PalmiroNorvia", "OrsikGribble",  "TobinIvo",     "BelisseDunmore", "OldCorvan"};

bool has_team(std::string_view npc_key) {
  return std::find(std::begin(kNoTeam), std::end(kNoTeam), npc_key) == std::end(kNoTeam);
}

SharedParty build_party(const TeamRow& row, Globals& globals) {
  SharedParty party = make_party();
  // A unit keeps the index of its written slot, so an empty species leaves a gap and later units
  // don't move up.
  for (std::size_t i = 0; i < row.slots.size(); ++i) {
    const TeamSlotRow& slot = row.slots[i];
    if (!slot.species.empty())
      (*party)[i] = globals.generate_vesling(std::string(slot.species), slot.level, slot.params);
  }
  return party;
}

void refuse(std::string_view key, int stage, const char* why) {
  std::cerr << "No battle with " << key << " at stage " << stage << ": " << why << '\n';
}

}  // namespace

TrainerTeams declared_teams() {
  TrainerTeams teams;
  for (const std::string& key : initial_progression().keys())
    if (has_team(key)) teams.set(key, {{0, make_party()}});
  for (std::string_view key : kJoinedKeys) teams.set(key, {{0, make_party()}});
  return teams;
}

void setup_npc_teams(TrainerTeams& teams, Globals& globals) {
  for (const TeamRow& row : team_rows()) {
    StageParties* stages = teams.find(row.key);
    // A row can add a stage to a declared key but never a new key; a throw here leaves the rows
    // before it already written.
    if (!stages) throw std::out_of_range("no team key " + std::string(row.key));
    (*stages)[row.stage] = build_party(row, globals);
  }
}

SharedParty battle_party(const TrainerTeams& teams, std::string_view key, int stage) {
  const StageParties* stages = teams.find(key);
  if (!stages) {
    refuse(key, stage, "no such team");
    return nullptr;
  }
  const auto it = stages->find(stage);
  if (it == stages->end()) {
    refuse(key, stage, "no party for the stage");
    return nullptr;
  }
  const Party& party = *it->second;
  // One occupied slot is enough to fight. A stage 0 that was declared but never filled ends here,
  // as its slots are all null.
  if (std::all_of(party.begin(), party.end(), [](const Unit& unit) { return !unit; })) {
    refuse(key, stage, "the party is empty");
    return nullptr;
  }
  return it->second;
}

}  // namespace game
