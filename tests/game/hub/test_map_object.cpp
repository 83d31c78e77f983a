#include "game/hub/map_object.h"

#include <gtest/gtest.h>

#include "game/hub/hub_fixture.h"
#include "game/opponents/npc_progression.h"

namespace game::test {
namespace {

class MapObjectTest : public HubTest {
 protected:
  // Puts the object on the tile to the player's right; the player faces `facing`.
  MapObject& beside_player(const char* name, const char* facing) {
    MapObject& thing = *object(name);
    thing.position = centre({player_tile().x + 1, player_tile().y});
    player->facing_direction = facing;
    player->set_npc_detect();
    run_for(0.05);
    return thing;
  }
  void open() { open_hub(hub_map().point("stage_start_player")->position); }
};

TEST_F(MapObjectTest, TheGruntsBallIsPickedUpOnceAndLeavesTheMap) {
  open();
  player->facing_direction = "right";
  MapObject& ball = beside_player("VexilBall", "right");
  tap(rt::Action::Accept);
  run_for(0.1);
  EXPECT_EQ(npc->calls, std::vector<std::string>{"item front_half"});
  EXPECT_EQ(ball.position, kParkedPoint.vec());
  EXPECT_EQ(ball.dialogue_state, "on");
  // Even brought back in reach it stays inert.
  beside_player("VexilBall", "right");
  tap(rt::Action::Accept);
  EXPECT_EQ(npc->calls.size(), 1u);
}

TEST_F(MapObjectTest, EachKindStartsItsSequenceFromTheSidesItIsReachedFrom) {
  struct Case {
    const char* object;
    const char* facing;
    std::vector<std::string> started;
  };
  const Case cases[] = {
      {"Letter", "right", {"get_letter"}},
      {"DoorKorv", "right", {"interact_korv"}},
      {"Menorah", "right", {"menorah"}},
      {"OfficePC", "right", {"office_pc"}},
      {"OfficePC", "down", {}},
      {"OfficePC", "up", {}},
      {"OfficePC", "left", {}},
      {"Truck", "up", {}},
      {"Truck", "right", {"interact_truck"}},
  };
  open();
  for (const Case& c : cases) {
    // The probe points below the player for "down" and "up" alike: set the object where the
    // probe reaches.
    MapObject& thing = *object(c.object);
    const rt::Tile t = player_tile();
    const std::string facing = c.facing;
    const rt::Tile in_front = facing == "right"  ? rt::Tile{t.x + 1, t.y}
                              : facing == "left" ? rt::Tile{t.x - 1, t.y}
                              : facing == "down" ? rt::Tile{t.x, t.y + 1}
                                                 : rt::Tile{t.x, t.y - 1};
    thing.position = centre(in_front);
    player->facing_direction = c.facing;
    player->set_npc_detect();
    run_for(0.05);
    director->started.clear();
    tap(rt::Action::Accept);
    EXPECT_EQ(director->started, c.started) << c.object << " facing " << c.facing;
    thing.position = kParkedNorthPoint.vec();
  }
  // A one-time letter is gone; the doors and the rest react every time.
  EXPECT_EQ(object("Letter")->dialogue_state, "on");
  EXPECT_EQ(object("DoorKorv")->dialogue_state, "off");
}

}  // namespace
}  // namespace game::test
