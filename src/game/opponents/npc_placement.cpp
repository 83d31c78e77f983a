/*
 * Picks the slot an NPC stands at from its dialogue code and snaps hub points to tile centres;
 * standing_slot returns its point unsnapped.
 */
#include "game/opponents/npc_placement.h"

#include <cmath>

namespace game {
namespace {

double snap_coordinate(double c) {
  constexpr double tile = kHubTileSize;
  constexpr double half = tile / 2;
  // Without this test a centre would move on by a tile: 72 / 48 + 0.5 floors to 2, which gives
  // 120. Off centre, 100 also gives 2 * 48 + 24 = 120.
  if (std::fmod(c - half, tile) == 0) return c;
  return std::floor(c / tile + 0.5) * tile + half;
}

}  // namespace

rt::Vec2 snap_to_tile(rt::Vec2 point) {
  return {snap_coordinate(point.x), snap_coordinate(point.y)};
}

std::size_t position_index(std::string_view code, std::size_t slot_count) {
  std::size_t index = 0;
  if (!code.empty() && code.front() >= '0' && code.front() <= '9')
    index = std::size_t(code.front() - '0');
  const std::size_t last = slot_count == 0 ? 0 : slot_count - 1;
  if (index > last) index = last < 1 ? last : 1;
  return index;
}

std::optional<PositionSlot> standing_slot(const ProgressionEntry& entry, std::string_view npc_key,
                                          std::string_view player_name) {
  if (entry.dialogue == "-1" || npc_key == player_name) return std::nullopt;
  return entry.positions.at(position_index(entry.dialogue, entry.positions.size()));
}

}  // namespace game
