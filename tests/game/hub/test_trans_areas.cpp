/*
 * Walks the player through the hub and calls the area handler directly to check what each area
 * sets off. The first two tests read the outcome from colours: a room's cover in opaque white
 * hides it and in transparent white shows it, and the shadow border goes along with the room the
 * player is in. The last test does without movement and compares the list of events noted by the
 * director, first for another person entering and then for the player.
 */
#include "game/hub/trans_areas.h"

#include <gtest/gtest.h>

#include "game/hub/hub_fixture.h"
#include "runtime/render/draw_list.h"
#include "runtime/render/sprite.h"

namespace game::test {
namespace {

const rt::Color kOpaque = rt::Color::hex("#ffffff");
const rt::Color kClear = rt::Color::hex("#ffffff00");

class TransAreasTest : public HubTest {
 protected:
  rt::Color cover(const char* name) const {
    return hub->find_as<rt::Node2D>(std::string("Covers/") + name)->modulate;
  }
  rt::Color border() const { return menus->shadow_border()->modulate; }
  // A tile of the hall beside the arch into the left wing, from the map's areas.
  rt::Vec2 beside_left_wing() const {
    // The name alone does not tell which arch is meant, so the x limit picks one in the left part
    // of the map. The offset is one whole tile plus half a tile across and half a tile down: an
    // area at (480, 96) gives (552, 120), the centre of the second tile in its top row.
    for (const HubMapRect& area : hub_map().areas)
      if (area.name == "enter_main_hotel" && area.rect.position.x < 1000)
        return area.rect.position + rt::Vec2{48 + 24, 24};
    return {};
  }
};

TEST_F(TransAreasTest, WalkingIntoAnotherRoomUncoversItAndCoversTheHall) {
  open_hub(beside_left_wing());
  EXPECT_EQ(cover("MainHotel"), kClear);
  for (const char* room : {"LeftSide", "RightSide", "RightRoom", "Storage", "Office"})
    EXPECT_EQ(cover(room), kOpaque) << room;

  // The half second after the walk gives the covers and the border time to settle, since the
  // checks compare exact colours.
  hold(rt::Action::left, 0.7);
  run_for(0.5);
  EXPECT_EQ(trans->cur_area, "LeftSide");
  EXPECT_EQ(cover("LeftSide"), kClear);
  EXPECT_EQ(cover("MainHotel"), kOpaque);
  EXPECT_EQ(border(), rt::Color::hex("#000000"));
  EXPECT_EQ(cover("RightSideAux"), kOpaque);

  // Stepping out of the entry and back in changes nothing.
  const rt::Color before = border();
  hold(rt::Action::left, 0.05);
  run_for(0.3);
  hold(rt::Action::right, 0.05);
  run_for(0.5);
  EXPECT_EQ(trans->cur_area, "LeftSide");
  EXPECT_EQ(border(), before);
  EXPECT_EQ(cover("LeftSide"), kClear);

  // Shorter than the 0.7 seconds walked in, but enough to cross back through the arch.
  hold(rt::Action::right, 0.5);
  run_for(0.5);
  EXPECT_EQ(trans->cur_area, "MainHotel");
  EXPECT_EQ(cover("MainHotel"), kClear);
  EXPECT_EQ(cover("LeftSide"), kOpaque);
  EXPECT_EQ(border(), kClear);
}

// A person's emote balloon rides above the people around it, but a room's cover hides it with the
// rest of the room.
TEST_F(TransAreasTest, ACoveredRoomHidesTheBalloonsOfItsPeople) {
  open_hub(beside_left_wing(), {"Telvin"});
  NpcActor* professor = actor("Telvin");
  // Tile (46, 10) has its centre at (2232, 504).
  professor->position = centre({46, 10});  // in the east wing, under its cover
  professor->balloon()->show();
  run_for(0.1);
  ASSERT_EQ(cover("RightSide"), kOpaque);
  const rt::Node* east_wing = hub->find("Covers/RightSide");
  // Minus one means not found. The assert rules that out for the balloon, and a missing cover then
  // fails the comparison, because -1 is not above an index of 0 or more.
  int balloon_at = -1, cover_at = -1;
  const std::vector<rt::DrawItem> world = rt::build_draw_list(*tree.root()).front().items;
  for (std::size_t i = 0; i < world.size(); ++i) {
    if (world[i].node == professor->balloon()) balloon_at = static_cast<int>(i);
    if (world[i].node == east_wing) cover_at = static_cast<int>(i);
  }
  ASSERT_GE(balloon_at, 0);
  EXPECT_GT(cover_at, balloon_at);
}

TEST_F(TransAreasTest, RegionsAnswerOnlyToThePlayerAndTheirConditions) {
  open_hub(beside_left_wing(), {"Marlock"});
  struct Case {
    const char* name;
    const char* area;
    std::function<void()> set_up;
    std::vector<std::string> started;
  };
  const Case cases[] = {
      {"front door, free", "front_door", [] {}, {"cant_leave"}},
      {"front door, locked", "front_door", [&] { player->state = PlayerState::locked; }, {}},
      {"front door, after the ceremony",
       "front_door",
       [&] { run->event_flags.set("endgame", true); },
       {"end_game"}},
      {"office warp after the ceremony",
       "office_warp",
       [&] { run->event_flags.set("endgame", true); },
       {}},
      {"the boss's spot, armed",
       "marlock_event",
       [&] { npc->progression.find("Marlock")->dialogue = "2"; },
       {"marlock_event"}},
      {"the boss's spot, done",
       "marlock_event",
       [&] { npc->progression.find("Marlock")->dialogue = "0"; },
       {}},
      {"the loaned-team spot after the ceremony",
       "quellan_event",
       [&] {
         run->event_flags.set("endgame", true);
         npc->progression.find("Quellan")->dialogue = "2";
       },
       {"anything_stupid", "quellan_event"}},
  };
  // The cases share one hub, so the player's state and the endgame flag are put back before each
  // set_up. Dialogue values are not, so a case that depends on one has to set it itself.
  for (const Case& c : cases) {
    player->state = PlayerState::free;
    run->event_flags.set("endgame", false);
    c.set_up();
    director->started.clear();
    // The conditions are already met when the other person enters, so an empty list shows that it
    // was the visitor who made the difference. The player's call then has to give the expected
    // events in the same order.
    trans->body_entered(c.area, actor("Marlock"));
    EXPECT_TRUE(director->started.empty()) << c.name << ": a person walking in";
    trans->body_entered(c.area, player);
    EXPECT_EQ(director->started, c.started) << c.name;
  }
}

}  // namespace
}  // namespace game::test
