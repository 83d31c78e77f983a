/*
 * Checks how a body's pixel position becomes a tile, which tiles its extent covers, and when it
 * belongs to a physics world. Tiles are 48 pixels wide here. The tile is worked out from the
 * global position whenever it is asked for, so these tests never step the tree.
 */
#include "runtime/physics/grid_body.h"

#include "runtime/physics/physics_fixture.h"

namespace rt {
namespace {

using GridBodyTest = PhysicsFixture;

TEST_F(GridBodyTest, TileIsTheGlobalPositionSnappedDown) {
  struct Case {
    Vec2 position;
    Tile tile;
  };
  // Division rounds down, not towards zero: -1 is in tile -1 and -49 in tile -2. 9999 / 48 is
  // about 208.3, which gives 208, and its negative gives -209.
  const Case cases[] = {
      {{24, 24}, {0, 0}},           {{47.9, 0}, {0, 0}},    {{48, 48}, {1, 1}},
      {{-1, -47}, {-1, -1}},        {{-48, -49}, {-1, -2}}, {{9999, 9999}, {208, 208}},
      {{-9999, 9999}, {-209, 208}},
  };
  GridBody* b = body_on({0, 0});
  for (const Case& c : cases) {
    b->position = c.position;
    EXPECT_EQ(b->tile(), c.tile) << c.position.x << "," << c.position.y;
  }
}

TEST_F(GridBodyTest, TileFollowsTheParentsTransform) {
  auto* actors = tree.root()->make_child<Node2D>("Actors");
  actors->position = {480, -96};
  auto* b = actors->make_child<GridBody>();
  b->position = {24, 24};
  // The global position is (504, -72); divided by 48 that is 10.5 and -1.5, which rounds down to
  // 10 and -2.
  EXPECT_EQ(b->tile(), (Tile{10, -2}));
}

TEST_F(GridBodyTest, ExtentCoversABlockOfTilesFromItsTile) {
  GridBody* truck = body_on({4, 6});
  truck->extent = {2, 1};
  EXPECT_TRUE(truck->occupies({4, 6}));
  EXPECT_TRUE(truck->occupies({5, 6}));
  EXPECT_FALSE(truck->occupies({3, 6}));
  EXPECT_FALSE(truck->occupies({6, 6}));
  EXPECT_FALSE(truck->occupies({4, 7}));
  Rect2 r = truck->rect();
  // The rectangle starts at the tile's corner, 4 * 48 and 6 * 48, not at the body's centred
  // position.
  EXPECT_EQ(r.position, (Vec2{192, 288}));
  EXPECT_EQ(r.size, (Vec2{96, 48}));
}

TEST_F(GridBodyTest, RegistersWhileInTheTreeAndCopiesBelongToNoWorld) {
  GridBody* b = body_on({1, 1});
  b->extent = {1, 3};
  EXPECT_EQ(b->world(), &world);
  std::unique_ptr<Node> copy = b->duplicate();
  auto* twin = dynamic_cast<GridBody*>(copy.get());
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(twin->world(), nullptr);
  EXPECT_EQ(twin->extent, (Tile{1, 3}));
  EXPECT_EQ(world.bodies(), (std::vector<GridBody*>{b}));

  // remove_child hands over ownership; holding the node in out keeps b valid for the check below.
  std::unique_ptr<Node> out = tree.root()->remove_child(b);
  EXPECT_EQ(b->world(), nullptr);
  EXPECT_TRUE(world.bodies().empty());
}

TEST(GridBodyWithoutWorld, TreeWithoutPhysicsLeavesBodiesUnregistered) {
  SceneTree tree;
  auto* b = tree.root()->make_child<GridBody>();
  EXPECT_EQ(b->world(), nullptr);
  b->position = {100, 100};
  EXPECT_EQ(b->tile(), (Tile{2, 2}));
}

}  // namespace
}  // namespace rt
