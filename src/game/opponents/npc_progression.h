#pragma once
// The progression table of a hub run: for every NPC of the hub, the dialogue code that picks
// the script it plays next and the place it stands at, the stages at which the stage roster may
// draw it as an opponent, its battle tally against the player and its one to three standing
// places. Each hub level starts from the initial table; only a suspended run carries its table
// over.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/character_sheet.h"
#include "game/state/keyed_table.h"
#include "runtime/core/math.h"

namespace game {

// A point of the hub level in whole pixels.
struct MapPoint {
  int x = 0;
  int y = 0;
  rt::Vec2 vec() const { return {double(x), double(y)}; }
  bool operator==(const MapPoint&) const = default;
};

// Places that keep a present NPC out of reach, and the place of an absent one.
inline constexpr MapPoint kParkedPoint{9999, 9999};
inline constexpr MapPoint kParkedNorthPoint{9999, -9999};
inline constexpr MapPoint kAbsentPoint{-9999, 9999};
// Where the final-stage champion waits for the player.
inline constexpr MapPoint kChampionPoint{674, 1053};

constexpr bool is_parking(MapPoint p) {
  return p == kParkedPoint || p == kParkedNorthPoint;
}

struct PositionSlot {
  MapPoint point;
  Facing facing = Facing::down;
  bool operator==(const PositionSlot&) const = default;
};

// An NPC's battles against the player, counted from its side: "lose" grows when the player
// beats it, "win" when it beats the player.
struct BattleTally {
  int win = 0;
  int lose = 0;
  bool operator==(const BattleTally&) const = default;
};

struct ProgressionEntry {
  std::string dialogue;     // the current dialogue code; "-1" is absent
  std::vector<int> battle;  // stages (0 to 3) at which the roster may draw the NPC
  BattleTally battle_results;
  // Slot 0 the idle place, slot 1 the battle place, slot 2 the event place.
  std::vector<PositionSlot> positions;
  bool operator==(const ProgressionEntry&) const = default;
};

using ProgressionTable = KeyedTable<ProgressionEntry>;

// The table every hub level starts from, in its written order (npc_progression_table.cpp).
ProgressionTable initial_progression();

// The hub's trainer list: the 79 NPCs the stage roster draws battle trainers and idle
// bystanders from, in the order the table writes them. The other NPCs keep their codes from
// stage to stage.
std::span<const std::string_view> hub_trainer_keys();

}  // namespace game
