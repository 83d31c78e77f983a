/*
 * Drives the hub's player through simulated key presses and checks where it ends up, which way it
 * faces, and what opens or sounds. Each test opens the hub first, then presses keys and lets game
 * time run, since a press has no effect until time passes. Waits after a release let a step in
 * progress finish before the position is compared. The last test sets the mode's globals before
 * opening the hub, because the starting team is decided then.
 */
#include "game/hub/hub_player.h"

#include <gtest/gtest.h>

#include "game/hub/hub_fixture.h"
#include "game/opponents/lc_pools.h"
#include "runtime/audio/audio_player.h"
#include "runtime/render/sprite.h"

namespace game::test {
namespace {

class HubPlayerTest : public HubTest {
 protected:
  rt::Vec2 start() const { return hub_map().point("stage_start_player")->position; }
  // An exact comparison: a player stopped between two tiles fails it.
  bool on_tile_centre() const { return player->position == centre(player_tile()); }
};

TEST_F(HubPlayerTest, HoldingADirectionWalksTileByTileUpToTheWall) {
  open_hub(start());
  // The last floor tile before the wall on the left, read from the map.
  const rt::Tile first = player_tile();
  // Moves left while the next tile is floor, so the expected stop follows the map if the room is
  // rebuilt. The assertion after it makes sure there is at least one tile to walk.
  rt::Tile last = first;
  while (hub_map().walkable({last.x - 1, last.y})) --last.x;
  ASSERT_LT(last.x, first.x);
  input.press(rt::Action::left);
  ASSERT_TRUE(run_until([&] { return player_tile() == last && !player->moving; }, 30));
  // The key stays down for another half second against the wall, which would show a player
  // creeping into it.
  run_for(0.5);
  input.release(rt::Action::left);
  run_for(0.1);
  EXPECT_EQ(player_tile(), last);
  EXPECT_TRUE(on_tile_centre());
  EXPECT_EQ(player->facing_direction, "left");
  EXPECT_EQ(player->sprite->frame, 6);
}

TEST_F(HubPlayerTest, APersonOrAMapObjectInTheWayOnlyTurnsThePlayer) {
  open_hub(start(), {"Dravic"});
  // Both convert to the common node type, so one loop can test a person and an object alike.
  rt::Node2D* blockers[] = {actor("Dravic"), object("Letter")};
  for (rt::Node2D* blocker : blockers) {
    const rt::Vec2 was = player->position;
    blocker->position = centre({player_tile().x + 1, player_tile().y});
    hold(rt::Action::right, 0.5);
    EXPECT_EQ(player->position, was) << blocker->name();
    EXPECT_EQ(player->facing_direction, "right");
    run_for(0.1);
    EXPECT_EQ(player->sprite->frame, 1) << "the standing frame once the key is let go";
    // Clears the tile for the next blocker. The player has not moved, so both are tried on the
    // same spot.
    blocker->position = kParkedPoint.vec();
  }
}

TEST_F(HubPlayerTest, RunningCoversTwiceTheGroundAndRightWinsOverTheOtherDirections) {
  open_hub(start());
  const rt::Vec2 from = player->position;
  // Up is pressed first and held throughout, so the unchanged y below shows that right took over.
  input.press(rt::Action::up);
  hold(rt::Action::right, 0.4);
  input.release(rt::Action::up);
  run_for(0.3);
  const double walked = player->position.x - from.x;
  EXPECT_EQ(player->position.y, from.y);
  EXPECT_GT(walked, 0);

  // Info is read once a step is under way: held from the start, every tile runs.
  player->position = from;
  input.press(rt::Action::Info);
  run_for(0.05);
  hold(rt::Action::left, 0.4);
  run_for(0.3);
  input.release(rt::Action::Info);
  EXPECT_TRUE(player->is_running);
  // Same key time as the walk, but to the left, hence the swapped subtraction: if the walk covered
  // 96 pixels, the run must cover 192.
  EXPECT_EQ(from.x - player->position.x, 2 * walked);
  EXPECT_TRUE(on_tile_centre());
}

TEST_F(HubPlayerTest, CancelOpensThePauseMenuAndAcceptWithNothingInFrontIsSilent) {
  open_hub(start());
  tap(rt::Action::Accept);
  EXPECT_TRUE(player->gui_player->stream().empty());
  tap(rt::Action::Cancel);
  run_for(0.2);
  EXPECT_EQ(menus->state, UiState::menu);
  EXPECT_FALSE(player->is_free());
  const rt::Vec2 was = player->position;
  // With the menu open, a direction key must not reach the player.
  hold(rt::Action::down, 0.3);
  EXPECT_EQ(player->position, was);
}

TEST_F(HubPlayerTest, NothingMovesDuringACutsceneExceptInTheRetroMode) {
  open_hub(start());
  globals.in_cutscene = true;
  const rt::Vec2 was = player->position;
  hold(rt::Action::up, 0.3);
  tap(rt::Action::Cancel);
  EXPECT_EQ(player->position, was);
  EXPECT_EQ(menus->state, UiState::off);
  // The cutscene flag stays set: this mode gives back walking, but Cancel still opens no menu.
  globals.kqv = true;
  hold(rt::Action::up, 0.3);
  run_for(0.3);
  EXPECT_LT(player->position.y, was.y);
  tap(rt::Action::Cancel);
  EXPECT_EQ(menus->state, UiState::off);
}

TEST_F(HubPlayerTest, ALeagueChallengeRunStartsWithTheCharactersStarters) {
  // The first character of the grid with three starters, read from the pools.
  std::string character;
  for (const auto& [key, data] : game.LC_pools) {
    if (data.starters.size() != 3) continue;
    character = key;
    break;
  }
  ASSERT_FALSE(character.empty());
  const auto& starters = game.LC_pools.at(character).starters;
  // `box_size` is the number of units expected in the box: a new run gets the three starters, a
  // resumed one is given none here.
  struct Case {
    bool resuming;
    std::size_t box_size;
  };
  for (const Case& c : {Case{false, 3}, Case{true, 0}}) {
    globals.LC_mode = true;
    globals.LC_character = character;
    globals.resuming_game = c.resuming;
    open_hub(start());
    EXPECT_EQ(player->player_name(), character);
    ASSERT_EQ(run->player_box->size(), c.box_size);
    if (c.box_size == 0) continue;
    for (std::size_t i = 0; i < starters.size(); ++i)
      EXPECT_EQ((*run->player_box)[i]->species, starters[i].species);
    const Party& party = *run->player_party;
    // The first two starters go to slots 1 and 4; the third stays in the box and the other slots
    // are empty.
    EXPECT_EQ(party[1], (*run->player_box)[0]);
    EXPECT_EQ(party[4], (*run->player_box)[1]);
    for (std::size_t slot : {0u, 2u, 3u, 5u}) EXPECT_FALSE(party[slot]);
    // The removal is queued, so a little time has to pass before the next case opens a hub of its
    // own.
    hub->queue_free();
    run_for(0.05);
  }
}

}  // namespace
}  // namespace game::test
