#pragma once
// One game: the global singletons, reached by every node through its scene tree, so a process
// can hold several games at once (tests do).
#include "game/moves/move_catalogue.h"
#include "game/moves/move_state.h"
#include "game/opponents/lc_pools.h"
#include "game/state/colour_chart.h"
#include "game/state/globals.h"
#include "game/state/item_catalogue.h"
#include "game/state/save_load.h"
#include "game/state/species_catalogue.h"
#include "game/state/state_services.h"

namespace rt {
class Node;
class Platform;
class SceneTree;
struct RandomService;
}  // namespace rt

namespace game {

class Game {
 public:
  // Registers itself as a service of `tree` until it is destroyed. The move catalogue is the
  // one built from the tables, or a copy a test put records of its own into.
  Game(rt::SceneTree& tree, rt::RandomService& random, rt::Platform& platform,
       MoveCatalogue catalogue = MoveCatalogue());
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
  ~Game();

  // The game of the tree a node stands in. Throws std::logic_error for a node outside a tree
  // that has a game.
  static Game& of(const rt::Node& node);

  rt::SceneTree& tree() const { return tree_; }
  rt::RandomService& random() const { return random_; }
  rt::Platform& platform() const { return platform_; }

  const SpeciesCatalogue vslg;
  const ColourChart vesl_types;
  const ItemCatalogue item;
  const MoveCatalogue moves;
  MoveState move_state{moves};  // what changes in play beside the catalogue
  const LcPools LC_pools;
  Globals globals;
  SaveLoad save;

 private:
  rt::SceneTree& tree_;
  rt::RandomService& random_;
  rt::Platform& platform_;
  StateServices state_;
};

}  // namespace game
