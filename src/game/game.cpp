/*
 * Builds a game's singletons and publishes them on the scene tree as two services, Game and
 * StateServices; of() finds the Game there. The tree must outlive the Game, whose destructor still
 * uses it.
 */
#include "game/game.h"

#include <stdexcept>
#include <utility>

#include "runtime/core/scene_tree.h"

namespace game {

Game::Game(rt::SceneTree& tree, rt::RandomService& random, rt::Platform& platform,
           MoveCatalogue catalogue)
    : moves(std::move(catalogue)),
      globals(vslg, random),
      save(globals, platform, tree),
      tree_(tree),
      random_(random),
      platform_(platform),
      state_{globals, save, vslg, item, platform} {
  tree_.set_service<Game>(this);
  tree_.set_service<StateServices>(&state_);
}

Game::~Game() {
  // Clears a slot that still points here, so a newer Game on the same tree keeps its entries.
  if (tree_.service<Game>() == this) tree_.set_service<Game>(nullptr);
  if (tree_.service<StateServices>() == &state_) tree_.set_service<StateServices>(nullptr);
}

Game& Game::of(const rt::Node& node) {
  Game* game = node.tree() ? node.tree()->service<Game>() : nullptr;
  if (!game) throw std::logic_error("node " + node.name() + " is not in a game's tree");
  return *game;
}

}  // namespace game
