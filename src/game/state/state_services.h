#pragma once
// What a node of the game state reaches through its scene tree: the run-wide values, the save
// and the catalogues of this layer. The game registers it beside itself, so the state layer
// never needs the whole game (and through it the layers above).
#include "game/state/globals.h"
#include "game/state/item_catalogue.h"
#include "game/state/save_load.h"
#include "game/state/species_catalogue.h"

namespace rt {
class Node;
class Platform;
}  // namespace rt

namespace game {

struct StateServices {
  Globals& globals;
  SaveLoad& save;
  const SpeciesCatalogue& vslg;
  const ItemCatalogue& item;
  rt::Platform& platform;

  // The services of the tree a node stands in. Throws std::logic_error for a node outside a
  // tree that has a game.
  static StateServices& of(const rt::Node& node);
};

}  // namespace game
