/*
 * Checks the queries of the physics world: rays that report the nearest thing ahead, solid tiles
 * and rectangles, other grid sizes, and teardown in either order. The RayTest fixture builds one
 * small map, and what() turns a hit into a name, so failures read clearly. Rays use the bodies'
 * present positions, so moving a body needs no step before the next query.
 */
#include "runtime/physics/physics_world.h"

#include <memory>
#include <string>

#include "runtime/physics/physics_fixture.h"

namespace rt {
namespace {

// The map used by the ray cases (tile coordinates):
//   player at (2,2); an NPC at (3,2); a wall at (2,0); a truck two tiles wide at (5,4)-(6,4);
//   a wall at (4,3) behind a free (3,3).
struct RayTest : PhysicsFixture {
  // These members are initialised after the PhysicsFixture base, so the world is already installed
  // when body_on adds the bodies.
  GridBody* player = body_on({2, 2}, "Player");
  GridBody* npc = body_on({3, 2}, "Npc");
  GridBody* truck = body_on({5, 4}, "Truck");
  RayTest() {
    truck->extent = {2, 1};
    world.add_solid_tile({2, 0});
    world.add_solid_tile({4, 3});
  }
  std::string what(GridBody* hit) const {
    if (!hit) return "nothing";
    // All solid tiles are reported as the one body walls(), so a wall is recognised by its
    // pointer, not by its name.
    return hit == world.walls() ? "wall" : hit->name();
  }
};

TEST_F(RayTest, OneTileRayTellsWhatStandsAhead) {
  struct Case {
    Tile from;
    Vec2 direction;
    const char* hit;
  };
  // Directions are in pixels, so 48 from a tile's centre ends at the next centre. The ray of -96
  // from (2,2) crosses the free tile (2,1) and meets the wall at (2,0). The ray of 96 from (1,2)
  // passes over both bodies and must report the nearer Player, not Npc. A ray of zero length hits
  // nothing.
  const Case cases[] = {
      {{2, 2}, {48, 0}, "Npc"},    {{2, 2}, {-48, 0}, "nothing"}, {{2, 2}, {0, 48}, "nothing"},
      {{2, 1}, {0, -48}, "wall"},  {{3, 3}, {48, 0}, "wall"},     {{7, 4}, {-48, 0}, "Truck"},
      {{6, 3}, {0, 48}, "Truck"},  {{4, 4}, {48, 0}, "Truck"},    {{2, 3}, {0, -48}, "Player"},
      {{2, 2}, {0, 0}, "nothing"}, {{2, 2}, {0, -96}, "wall"},    {{1, 2}, {96, 0}, "Player"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from.x) + "," + std::to_string(c.from.y) + " by " +
                 std::to_string(c.direction.x) + "," + std::to_string(c.direction.y));
    EXPECT_EQ(what(world.ray_hits(centre(c.from), c.direction)), c.hit);
  }
}

TEST_F(RayTest, TheCasterIsExcludedAndItsOwnTileNeverCounts) {
  EXPECT_EQ(what(world.ray_hits(centre({2, 2}), {48, 0}, player)), "Npc");
  // Here the Npc stands in the starting tile and the Player, in the next one, is excluded, so
  // nothing is left to hit.
  EXPECT_EQ(what(world.ray_hits(centre({3, 2}), {-48, 0}, player)), "nothing");
  // A body sharing the caster's tile is behind the ray, not ahead of it.
  GridBody* overlapping = body_on({2, 2}, "Ghost");
  EXPECT_EQ(what(world.ray_hits(centre({2, 2}), {0, 48}, player)), "nothing");
  // Started one tile higher, the same body is ahead of the ray; the excluded player in that tile
  // does not hide it.
  EXPECT_EQ(what(world.ray_hits(centre({2, 1}), {0, 48}, player)), "Ghost");
  overlapping->queue_free();
}

TEST_F(RayTest, BodiesAreSeenWhereTheyAreNowAndNotAfterLeaving) {
  npc->position = centre({2, 3});  // moved straight there, no frame in between
  EXPECT_EQ(what(world.ray_hits(centre({2, 2}), {48, 0}, player)), "nothing");
  EXPECT_EQ(what(world.ray_hits(centre({2, 2}), {0, 48}, player)), "Npc");
  npc->queue_free();
  // The queued removal is carried out during a step, so the query has to come after it.
  tree.step();
  EXPECT_EQ(what(world.ray_hits(centre({2, 2}), {0, 48}, player)), "nothing");
}

TEST_F(PhysicsFixture, SolidRectCoversTheTilesItOverlapsAndNotThoseItTouches) {
  // The rectangle ends at x 144 and y 144, which are the first pixels of column 3 and row 3, so
  // those tiles stay free.
  world.add_solid_rect({{48, 96}, {96, 48}});   // exactly tiles (1,2) and (2,2)
  // It spans x from -10 to 10 but y from -10 to -9 only, so it reaches columns -1 and 0 in row -1
  // and leaves row 0 free.
  world.add_solid_rect({{-10, -10}, {20, 1}});  // a sliver across four tiles' corner
  const Tile solid[] = {{1, 2}, {2, 2}, {-1, -1}, {0, -1}};
  const Tile free[] = {{0, 2}, {3, 2}, {1, 1}, {1, 3}, {-1, 0}, {0, 0}};
  for (Tile t : solid) EXPECT_TRUE(world.is_solid_tile(t)) << t.x << "," << t.y;
  for (Tile t : free) EXPECT_FALSE(world.is_solid_tile(t)) << t.x << "," << t.y;
}

TEST_F(PhysicsFixture, SolidTilesCanBeRemovedAndCleared) {
  // The two tiles mirror each other, so a lookup that confused x and y would remove the wrong one.
  world.add_solid_tile({-3, 7});
  world.add_solid_tile({7, -3});
  world.remove_solid_tile({-3, 7});
  EXPECT_FALSE(world.is_solid_tile({-3, 7}));
  EXPECT_TRUE(world.is_solid_tile({7, -3}));
  world.clear_solid_tiles();
  EXPECT_FALSE(world.is_solid_tile({7, -3}));
  EXPECT_EQ(world.ray_hits(centre({6, -3}), {48, 0}), nullptr);
}

TEST(PhysicsWorldTileSize, AnotherGridSizeScalesEveryQuery) {
  SceneTree tree;
  PhysicsWorld world(16);
  world.install(tree);
  auto* b = tree.root()->make_child<GridBody>();
  b->position = {40, 8};
  // 40 / 16 is 2.5, so column 2; with tiles of 48 pixels it would be column 0.
  EXPECT_EQ(b->tile(), (Tile{2, 0}));
  EXPECT_EQ(world.ray_hits({8, 8}, {32, 0}), b);
  world.add_solid_rect({{0, 16}, {16, 16}});
  EXPECT_TRUE(world.is_solid_tile({0, 1}));
  EXPECT_FALSE(world.is_solid_tile({1, 1}));
}

// Either may go first in an app's teardown; neither may touch the other once gone.
TEST(PhysicsWorldLifetime, WorldAndTreeMayDieInEitherOrder) {
  {
    auto world = std::make_unique<PhysicsWorld>();
    auto tree = std::make_unique<SceneTree>();
    world->install(*tree);
    tree->root()->make_child<GridBody>();
    tree->root()->make_child<TriggerArea>();
    world.reset();
    // Taking the body out must not reach back to the world that is already destroyed.
    std::unique_ptr<Node> gone = tree->root()->remove_child(tree->root()->child(0));
  }
  {
    auto world = std::make_unique<PhysicsWorld>();
    auto tree = std::make_unique<SceneTree>();
    world->install(*tree);
    tree->root()->make_child<GridBody>();
    tree->root()->make_child<TriggerArea>();
    tree.reset();
    // The nodes must have left the world's lists as the tree died, or the world would keep
    // pointers to freed bodies and areas.
    EXPECT_TRUE(world->bodies().empty());
    EXPECT_TRUE(world->areas().empty());
  }
}

}  // namespace
}  // namespace rt
