#pragma once

#include <array>
#include <optional>
#include <string>

#include "game/state/colour.h"

namespace game {

// The species a species evolves into, and the level at which it does.
struct Evolve {
  std::string target;
  int level = 0;
  bool operator==(const Evolve&) const = default;
};

// A species' base values. The catalogue holds one per species key; every unit carries its own
// copy, so changes to a unit's copy never reach the catalogue.
struct SpeciesRecord {
  std::string name;             // shown name; a few rules recognise a species by it
  int sprite = 0;               // frame of the shared creature sheet
  Colour color = Colour::none;  // one of the six in every stored record
  int rarity = 0;               // 0 never drawn, 1 to 5 the pool classes
  int ap = 0, pp = 0, health = 0, power = 0, speed = 0;
  // trait is always null: not stored
  std::array<std::string, 2> slot1, slot2, slot3;  // move, ability ("none" allowed), move options
  std::optional<Evolve> evolve;
  bool operator==(const SpeciesRecord&) const = default;  // content equality
};

}  // namespace game
