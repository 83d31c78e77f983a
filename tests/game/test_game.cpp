/*
 * Checks that Game::of finds the game of a node's own tree, with two trees side by side, and
 * throws for a node that has none.
 */
#include "game/game.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/core/scene_tree.h"
#include "runtime/platform/platform.h"
#include "runtime/random/random.h"

namespace game {
namespace {

TEST(Game, NodesReachTheGameOfTheirOwnTree) {
  rt::Platform platform;
  rt::SceneTree tree_a, tree_b;
  rt::RandomService random_a(1), random_b(2);
  Game a(tree_a, random_a, platform);
  Game b(tree_b, random_b, platform);
  auto* in_a = tree_a.root()->make_child<rt::Node>("A");
  auto* in_b = tree_b.root()->make_child<rt::Node>("B");
  EXPECT_EQ(&Game::of(*in_a), &a);
  EXPECT_EQ(&Game::of(*in_b), &b);
  // Written through one game and read through the other, to show that globals are not shared.
  Game::of(*in_a).globals.player_bp = 7;
  EXPECT_EQ(b.globals.player_bp, 0);

  rt::Node loose("Loose");
  EXPECT_THROW(Game::of(loose), std::logic_error);
}

TEST(Game, LeavesItsTreeWhenDestroyed) {
  rt::Platform platform;
  rt::SceneTree tree;
  rt::RandomService random(1);
  auto* node = tree.root()->make_child<rt::Node>("N");
  { Game game(tree, random, platform); }
  // The tree and its node outlive the game, so the lookup must find nothing rather than a stale
  // pointer.
  EXPECT_EQ(tree.service<Game>(), nullptr);
  EXPECT_THROW(Game::of(*node), std::logic_error);
}

}  // namespace
}  // namespace game
