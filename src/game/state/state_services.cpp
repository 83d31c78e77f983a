/*
 * Finds the services registered on a node's scene tree, treating a missing tree and missing
 * services as the same error.
 */
#include "game/state/state_services.h"

#include <stdexcept>

#include "runtime/core/scene_tree.h"

namespace game {

StateServices& StateServices::of(const rt::Node& node) {
  StateServices* services = node.tree() ? node.tree()->service<StateServices>() : nullptr;
  if (!services) throw std::logic_error("node " + node.name() + " is not in a game's tree");
  return *services;
}

}  // namespace game
