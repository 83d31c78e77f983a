/*
 * Checks trigger areas from two sides: entry and exit events, which come when the tree steps, and
 * overlap queries, which read the geometry at the moment of the call. Logging handlers append to
 * one shared list, and take() empties it, so a check sees just what happened since the previous
 * take(). Areas are served one after another in a step, in the order they were made, so what one
 * area's handler changes is visible to the areas after it.
 */
#include "runtime/physics/trigger_area.h"

#include <algorithm>
#include <numbers>
#include <string>
#include <vector>

#include "runtime/physics/physics_fixture.h"

namespace rt {
namespace {

struct TriggerAreaTest : PhysicsFixture {
  std::vector<std::string> events;

  // An area over a block of tiles, logging "+Body Area" and "-Body Area".
  TriggerArea* area_over(Tile from, Tile size, const char* name = "Area") {
    auto* a = tree.root()->make_child<TriggerArea>(name);
    // The area sits at the block's corner and its shape starts at zero, whereas body_on places
    // bodies at tile centres.
    a->position = {from.x * 48.0, from.y * 48.0};
    a->shape = {{0, 0}, {size.x * 48.0, size.y * 48.0}};
    log(a);
    return a;
  }
  void log(TriggerArea* a) {
    // The lambdas hold their own copy of the name, so logging does not need to reach back to the
    // area.
    std::string name = a->name();
    a->body_entered.connect(
        [this, name](GridBody* b) { events.push_back("+" + b->name() + " " + name); });
    a->body_exited.connect(
        [this, name](GridBody* b) { events.push_back("-" + b->name() + " " + name); });
  }
  // exchange returns the old events and leaves an empty list in one go, so no event is counted in
  // two checks.
  std::vector<std::string> take() { return std::exchange(events, {}); }
  using Log = std::vector<std::string>;
};

TEST_F(TriggerAreaTest, WalkingThroughReportsEntryAndExitOnTheNextFixedUpdate) {
  area_over({5, 0}, {1, 1}, "Door");
  GridBody* player = body_on({3, 0}, "Player");
  tree.step();
  EXPECT_EQ(take(), Log{});
  // Four pixels a frame to the right: the tile changes when the position crosses a tile edge.
  std::vector<int> entered_at, exited_at;
  // The player starts at x = 3 * 48 + 24 = 168. After 18 frames x is 168 + 72 = 240, and after 30
  // frames 168 + 120 = 288; 36 frames go past both edges.
  for (int frame = 1; frame <= 36; ++frame) {
    player->position.x += 4;
    tree.step();
    for (const std::string& e : take()) (e[0] == '+' ? entered_at : exited_at).push_back(frame);
  }
  EXPECT_EQ(entered_at, std::vector<int>{18});  // x reaches 240, the door's left edge
  EXPECT_EQ(exited_at, std::vector<int>{30});   // x reaches 288, past its right edge
}

TEST_F(TriggerAreaTest, TeleportsAreNoticedOnTheNextFixedUpdate) {
  area_over({10, 10}, {2, 2}, "Warp");
  GridBody* player = body_on({0, 0}, "Player");
  tree.step();
  player->position = centre({11, 11});
  // Assigning a position reports nothing by itself; the areas compare when the tree steps.
  EXPECT_EQ(take(), Log{});
  tree.step();
  EXPECT_EQ(take(), Log{"+Player Warp"});
  player->position = centre({10, 11});  // still inside
  tree.step();
  EXPECT_EQ(take(), Log{});
  player->position = {9999, 9999};
  tree.step();
  EXPECT_EQ(take(), Log{"-Player Warp"});
  // Out and back in between two fixed updates is no visit at all.
  player->position = centre({10, 10});
  // The second assignment replaces the first before a step runs, so the warp never finds the
  // player inside.
  player->position = {9999, 9999};
  tree.step();
  EXPECT_EQ(take(), Log{});
}

TEST_F(TriggerAreaTest, AMoveFromOneAreaToAnotherReportsBothInAreaOrder) {
  area_over({0, 0}, {1, 1}, "Hall");
  area_over({1, 0}, {1, 1}, "Office");
  GridBody* player = body_on({1, 0}, "Player");
  GridBody* npc = body_on({0, 0}, "Npc");
  tree.step();
  // Hall comes first because it was made first, even though Player was made before Npc.
  EXPECT_EQ(take(), (Log{"+Npc Hall", "+Player Office"}));
  player->position = centre({0, 0});
  npc->position = centre({1, 0});
  tree.step();
  // Within an area, exits come before entries.
  EXPECT_EQ(take(), (Log{"-Npc Hall", "+Player Hall", "-Player Office", "+Npc Office"}));
}

TEST_F(TriggerAreaTest, OverlapQueriesReadTheGeometryNow) {
  TriggerArea* room = area_over({0, 0}, {3, 3}, "Room");
  GridBody* inside = body_on({2, 2}, "Inside");
  GridBody* beside = body_on({3, 0}, "Beside");  // shares only an edge
  EXPECT_TRUE(room->overlaps(inside));
  EXPECT_FALSE(room->overlaps(beside));
  EXPECT_FALSE(room->overlaps(static_cast<const GridBody*>(nullptr)));
  // x goes from 168 to 120, which is in tile 2, the last column of the room.
  beside->position.x -= 48;
  EXPECT_TRUE(room->overlaps(beside));  // before any fixed update has reported it
  EXPECT_EQ(room->overlapping_bodies(), (std::vector<GridBody*>{inside, beside}));
}

TEST_F(TriggerAreaTest, BodyFreedInsideIsDroppedWithoutAnExit) {
  TriggerArea* room = area_over({0, 0}, {2, 2}, "Room");
  GridBody* npc = body_on({1, 1}, "Npc");
  GridBody* player = body_on({0, 0}, "Player");
  tree.step();
  take();
  npc->queue_free();
  // Two steps are run, so an exit reported late would also be caught.
  tree.step();
  tree.step();
  EXPECT_EQ(take(), Log{});
  EXPECT_EQ(room->overlapping_bodies(), std::vector<GridBody*>{player});
  player->position = {9999, 9999};
  tree.step();
  // The remaining body still gets its exit, so dropping the freed one left the rest of the area's
  // record intact.
  EXPECT_EQ(take(), Log{"-Player Room"});
}

TEST_F(TriggerAreaTest, BodyOutOfTheTreeForAFrameEntersAgainButAReparentIsNoVisit) {
  area_over({0, 0}, {1, 1}, "Room");
  GridBody* npc = body_on({0, 0}, "Npc");
  auto* actors = tree.root()->make_child<Node2D>("Actors");
  tree.step();
  EXPECT_EQ(take(), Log{"+Npc Room"});
  // The body leaves and rejoins the tree between two steps, so at the next comparison it is inside
  // as before and nothing is reported.
  actors->add_child(tree.root()->remove_child(npc));
  tree.step();
  EXPECT_EQ(take(), Log{});
  std::unique_ptr<Node> held = actors->remove_child(npc);
  // A step passes while the body is out of the tree. The area forgets it without an exit event,
  // which is why its return counts as a new entry below.
  tree.step();
  EXPECT_EQ(take(), Log{});
  tree.root()->add_child(std::move(held));
  tree.step();
  EXPECT_EQ(take(), Log{"+Npc Room"});
}

TEST_F(TriggerAreaTest, HandlersMayTakeTheAreaOutAndMoveBodiesAway) {
  TriggerArea* trap = area_over({0, 0}, {1, 1}, "Trap");
  area_over({0, 0}, {1, 1}, "After");
  GridBody* player = body_on({0, 0}, "Player");
  body_on({0, 0}, "Npc");
  // The first report takes the area out of the tree and pushes the player out of the tile.
  std::unique_ptr<Node> taken;
  trap->body_entered.connect([&](GridBody*) {
    player->position = {9999, 9999};
    // Moving the node into taken keeps the area alive while its own signal is still being
    // delivered; dropping it here would destroy the area inside its handler.
    taken = tree.root()->remove_child(trap);
  });
  tree.step();
  // The trap's later report was dropped; the next area already saw the player gone.
  EXPECT_EQ(take(), (Log{"+Player Trap", "+Npc After"}));
  tree.step();
  EXPECT_EQ(take(), Log{});
}

TEST_F(TriggerAreaTest, LaterAreasSeeBodiesAHandlerMovedInOrBroughtInTheSameUpdate) {
  TriggerArea* bell = area_over({0, 0}, {1, 1}, "Bell");
  area_over({4, 0}, {1, 1}, "Stage");
  area_over({8, 0}, {1, 1}, "Quiet");
  GridBody* player = body_on({0, 0}, "Player");
  body_on({8, 0}, "Sleeper");
  // Ringing the bell sends the player to the stage and brings a guard onto it.
  bell->body_entered.connect([&](GridBody*) {
    // Bell has already found the player inside in this step, so its exit comes one step later,
    // while Stage, which is served next, reports the entry at once.
    player->position = centre({4, 0});
    // The guard is created in the middle of the step and must still be seen by the areas that
    // follow.
    body_on({4, 0}, "Guard");
  });
  tree.step();
  EXPECT_EQ(take(), (Log{"+Player Bell", "+Player Stage", "+Guard Stage", "+Sleeper Quiet"}));
  tree.step();
  EXPECT_EQ(take(), Log{"-Player Bell"});
}

TEST_F(TriggerAreaTest, AreasInAFrozenSubtreeWaitUntilTheyThaw) {
  auto* level = tree.root()->make_child<Node2D>("Level");
  // No shape is set, so the test relies on the default one reaching tile (0,0).
  auto* room = level->make_child<TriggerArea>("Room");
  log(room);
  GridBody* player = body_on({0, 0}, "Player");
  level->set_process_mode(ProcessMode::disabled);
  // Freezing the level stops the reports but not the direct query below. The player stands outside
  // the level and is not frozen.
  tree.step_frames(3);
  EXPECT_EQ(take(), Log{});
  EXPECT_TRUE(room->overlaps(player));
  level->set_process_mode(ProcessMode::inherit);
  tree.step();
  EXPECT_EQ(take(), Log{"+Player Room"});
}

// The player's probe: a child area one tile long pointing down at rotation 0, turned to face.
struct ProbeTest : TriggerAreaTest {
  GridBody* player = body_on({5, 5}, "Player");
  // As a child of the player, the probe turns about the centre of the player's tile, where its
  // shape begins.
  TriggerArea* probe = player->make_child<TriggerArea>("NPCDetect");
  std::vector<TriggerArea*> npc_areas;
  ProbeTest() {
    // The shape reaches 48 pixels from the player's centre, which is the middle of the next tile.
    // It is 40 wide in a tile of 48, so 4 pixels are left on both sides and it does not touch the
    // areas beside the player.
    probe->shape = {{-20, 0}, {40, 48}};
    // Mask and layers are compared as bits: the probe sees areas whose layer has the bit 2 set.
    probe->collision_mask = 2;
    // The order is down, left, up, right; the next test picks the expected area by this index.
    for (Tile t : {Tile{5, 6}, Tile{4, 5}, Tile{5, 4}, Tile{6, 5}}) {
      auto* npc = body_on(t, "Npc");
      auto* area = npc->make_child<TriggerArea>("NPCArea");
      // Centred on the NPC, this covers its tile exactly.
      area->shape = {{-24, -24}, {48, 48}};
      area->collision_layer = 2;
      npc_areas.push_back(area);
    }
    // A room region under everything, on the default layer, which the probe must not see.
    area_over({0, 0}, {10, 10}, "Room");
  }
};

TEST_F(ProbeTest, ProbeSeesOnlyTheInteractionAreaInTheFacedTile) {
  const double quarter = std::numbers::pi / 2;
  struct Case {
    double rotation;
    size_t npc;
  };
  // down 0, left a quarter turn, up a half, right three quarters.
  const Case cases[] = {{0, 0}, {quarter, 1}, {2 * quarter, 2}, {3 * quarter, 3}};
  // Since y points down, a positive quarter turn carries the probe's tip from (0, 48) to (-48, 0),
  // which is to the left.
  for (const Case& c : cases) {
    probe->rotation = c.rotation;
    EXPECT_EQ(probe->overlapping_areas(), std::vector<TriggerArea*>{npc_areas[c.npc]})
        << "rotation " << c.rotation;
  }
}

TEST_F(ProbeTest, AreaOverlapNeedsTheLayerInTheMask) {
  TriggerArea* room = tree.root()->find_as<TriggerArea>("Room");
  EXPECT_FALSE(probe->overlaps(room));
  // 3 has the bits 1 and 2 set, and 3 & 2 is not zero, so the room now matches the mask.
  room->collision_layer = 3;
  EXPECT_TRUE(probe->overlaps(room));
  EXPECT_FALSE(probe->overlaps(probe));
}

TEST_F(ProbeTest, AnAreaThatDoesNotMonitorReportsNobodyYetTheProbeSeesIt) {
  TriggerArea* below = npc_areas[0];
  below->monitoring = false;
  below->body_entered.connect([this](GridBody*) { events.push_back("reported"); });
  body_on({5, 6}, "Walker");
  tree.step();
  const Log seen = take();
  // Entries are counted instead of comparing the whole log, because Room also reports the player
  // and the NPCs in this step.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "reported"), 0);
  // Room's report of the same walker proves that the step did process it, so the silence of the
  // other area is due to monitoring.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "+Walker Room"), 1);
  EXPECT_EQ(probe->overlapping_areas(), std::vector<TriggerArea*>{below});
}

TEST_F(TriggerAreaTest, TurnedAndScaledShapesAreBoundedExactly) {
  auto* a = tree.root()->make_child<TriggerArea>();
  a->position = {100, 200};
  a->shape = {{-28.5, 2}, {93, 44}};
  Rect2 r = a->global_rect();
  // Without a turn the corner is simply added: 100 - 28.5 and 200 + 2.
  EXPECT_EQ(r.position, (Vec2{71.5, 202}));
  EXPECT_EQ(r.size, (Vec2{93, 44}));
  a->rotation = std::numbers::pi / 2;
  a->scale = {2, 1};
  r = a->global_rect();
  // Scale applies before rotation. Locally x runs from -57 to 129 and y from 2 to 46. The quarter
  // turn maps (x, y) to (-y, x), giving x from -46 to -2 and y from -57 to 129. Adding (100, 200)
  // puts the corner at (54, 143) with size 44 by 186.
  EXPECT_EQ(r.position, (Vec2{54, 143}));
  EXPECT_EQ(r.size, (Vec2{44, 186}));
}

TEST_F(TriggerAreaTest, CopiesKeepTheShapeButNoConnectionsOrContents) {
  TriggerArea* door = area_over({0, 0}, {1, 2}, "Door");
  door->collision_layer = 4;
  body_on({0, 0}, "Player");
  tree.step();
  take();
  auto* copy = tree.root()->add_child(
      std::unique_ptr<TriggerArea>(static_cast<TriggerArea*>(door->duplicate().release())));
  EXPECT_EQ(copy->shape.size, (Vec2{48, 96}));
  EXPECT_EQ(copy->collision_layer, 4u);
  EXPECT_FALSE(copy->body_entered.has_connections());
  int seen = 0;
  copy->body_entered.connect([&](GridBody*) { ++seen; });
  tree.step();
  // The copy starts with no record of who is inside, so it reports the player as a new entry.
  EXPECT_EQ(seen, 1);
  // The original already knows the player and stays silent, and the copy has no logging handler.
  EXPECT_EQ(take(), Log{});
}

}  // namespace
}  // namespace rt
