#pragma once
#include <gtest/gtest.h>

#include "runtime/core/scene_tree.h"
#include "runtime/physics/physics_world.h"

namespace rt {

// A tree with its physics world installed, and helpers to put bodies on tile centres.
struct PhysicsFixture : ::testing::Test {
  SceneTree tree;
  PhysicsWorld world;
  PhysicsFixture() { world.install(tree); }

  static Vec2 centre(Tile t) { return {t.x * 48.0 + 24, t.y * 48.0 + 24}; }
  GridBody* body_on(Tile t, const char* name = "Body") {
    auto* b = tree.root()->make_child<GridBody>(name);
    b->position = centre(t);
    return b;
  }
};

}  // namespace rt
