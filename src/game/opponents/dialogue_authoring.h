#pragma once
// Shorthands the dialogue table's source files write their scripts with. An action written
// without an NPC key (to, reset, battle) is the speaking NPC's own; dialogue_table() fills in
// the key when it assembles the groups.
#include <string>
#include <utility>
#include <vector>

#include "game/opponents/dialogue_table.h"

namespace game::dialogue_authoring {

// One NPC's scripts, keyed by code in written order.
struct NpcLines {
  std::string npc;
  NpcDialogue scripts;
};

inline NpcAction act(NpcOp op, std::string key = {}, std::string code = {}, int level = 0) {
  return {op, std::move(key), std::move(code), level};
}
inline NpcAction to(std::string code) {
  return act(NpcOp::update_dialogue_progression, "", std::move(code));
}
inline NpcAction set_code(std::string npc, std::string code) {
  return act(NpcOp::update_dialogue_progression, std::move(npc), std::move(code));
}
inline NpcAction reset() {
  return act(NpcOp::reset_npc_facing);
}
inline NpcAction battle() {
  return act(NpcOp::start_battle);
}
inline NpcAction booster(std::string colour_word) {
  return act(NpcOp::get_booster, std::move(colour_word));
}
inline NpcAction cutscene(std::string event) {
  return act(NpcOp::play_cutscene, std::move(event));
}
inline NpcAction card(std::string species, int level) {
  return act(NpcOp::get_card, std::move(species), "", level);
}
inline NpcAction item(std::string key) {
  return act(NpcOp::get_item, std::move(key));
}
inline NpcAction trade_status() {
  return act(NpcOp::show_trade_status);
}
inline NpcAction trade() {
  return act(NpcOp::trade_vesling);
}
inline NpcAction card_shop() {
  return act(NpcOp::show_card_shop);
}
inline NpcAction item_shop() {
  return act(NpcOp::show_item_shop);
}
inline NpcAction hazen_flag() {
  return act(NpcOp::toggle_hazen);
}
inline NpcAction mordane_flag() {
  return act(NpcOp::toggle_mordane);
}

inline NpcScriptItem choose(std::vector<NpcChoice> options) {
  return NpcScriptItem(std::move(options));
}

// The groups, one source file each.
std::vector<NpcLines> hall_regular_lines();     // dialogue_hall_regulars.cpp
std::vector<NpcLines> gym_leader_lines();       // dialogue_gym_leaders.cpp
std::vector<NpcLines> rival_lines();            // dialogue_rivals.cpp
std::vector<NpcLines> distant_leader_lines();   // dialogue_distant_leaders.cpp
std::vector<NpcLines> frontier_leader_lines();  // dialogue_frontier_leaders.cpp
std::vector<NpcLines> late_arrival_lines();     // dialogue_late_arrivals.cpp
std::vector<NpcLines> champion_lines();         // dialogue_champions.cpp
std::vector<NpcLines> staff_lines();            // dialogue_staff.cpp

}  // namespace game::dialogue_authoring
