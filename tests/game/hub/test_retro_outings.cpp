/*
 * Plays the handheld's outdoor events from start to finish: pushing the truck and meeting the
 * creature behind it, then talking to the residents and trying the gym door. SetUp puts the level
 * into the state an outing starts from, and enter_outing() does so again after each truck case,
 * because the outing ends by giving control back. The tests follow progress by waiting for exact
 * script pages in the box, so the order of pages is checked along with the effects on the truck,
 * the unit box and the player.
 */
#include "game/hub/retro_outings.h"

#include <gtest/gtest.h>

#include "game/hub/level_fixture.h"
#include "game/hub/retro_mode.h"
#include "game/hub/retro_overlay.h"
#include "game/hub/retro_script.h"
#include "runtime/anim/animation_player.h"
#include "runtime/render/label.h"

namespace game::test {
namespace {

// The truck is set back here for each case, since every push leaves it 48 to one side.
constexpr rt::Vec2 kTruckStand{7588, -1854};

class RetroOutingsTest : public LevelTest {
 protected:
  void SetUp() override {
    open_league_level("Avel");
    enter_outing();
  }
  // As the keyboard door leaves it: its cutscene on, the keyboard closed, the handheld on.
  void enter_outing() {
    director->start();
    menus().state = UiState::off;
    activate_kqv_mode(*director);
    run_for(0.1);
  }

  rt::Node2D& kqv() const { return *kqv_overlay(&menus()); }
  std::string box_text() const { return kqv().find_as<rt::Label>(kqv_paths::box_text)->text; }
  rt::Node2D& node(const char* path) const { return *kqv().find_as<rt::Node2D>(path); }
  rt::Node2D& truck() const { return *level->find_as<rt::Node2D>("Objects/Truck"); }
  bool typed(const std::string& page) {
    return run_until([&] { return box_text() == page; }, 15);
  }
  // Answers the page on the box once its typing has finished.
  void answer() {
    run_for(0.1);
    tap(rt::Action::Accept);
  }
  // This also holds before an animation has begun, so the truck test asks only after the wild
  // creature's page has appeared.
  bool intro_over() const { return !kqv_animation(&menus())->is_playing(); }
};

TEST_F(RetroOutingsTest, TheTruckGivesWayAndTheCreatureIsCaughtOrLeftBehind) {
  const RetroScript& script = retro_script();
  const struct {
    const char* facing;
    bool empty_box;
    bool throw_ball;
    double shift;
  } cases[] = {{"right", false, true, 48}, {"left", true, true, -48}, {"right", false, false, 48}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.facing) + (c.empty_box ? " empty box" : " box") +
                 (c.throw_ball ? " BALL" : " RUN"));
    CutsceneDirector::place_actor(truck(), kTruckStand);
    CutsceneDirector::face_direction(*player, c.facing);
    // Emptying the box drops the previous case's catch, so the counts below start from a known
    // size.
    run().player_box->clear();
    if (!c.empty_box) {
      run().add_vesling_to_box("brinnow", 4);
      run().add_vesling_to_box("kindlet", 3);
    }
    // This copies the handles, not the units, so the comparison at the end shows that the same
    // records are still there in the same order.
    const std::vector<Unit> box_before = *run().player_box;
    const rt::Vec2 truck_before = truck().position;

    // The truck answers to Accept from either end of its length.
    const bool from_right = std::string(c.facing) == "left";
    // Facing left, the player stands at x 7588 + 48 = 7636; facing right, at 7588 - 96 = 7492. The
    // offsets differ because the truck's position is not the middle of its length.
    CutsceneDirector::place_actor(*player,
                                  truck().position + rt::Vec2{from_right ? 48.0 : -96.0, 0});
    run_for(0.05);
    tap(rt::Action::Accept);
    std::string push = script.truck_push_unnamed;
    // The push page names the first unit in the box, in capitals; an empty box has nobody to name
    // and uses the unnamed page.
    if (!c.empty_box) {
      std::string name = box_before.front()->rix.name;
      for (char& letter : name) letter = static_cast<char>(std::toupper(letter));
      push = name + "\nused  STRENGTH!";
    }
    ASSERT_TRUE(typed(push));
    EXPECT_FALSE(player_free());
    // No button is pressed after the push page, so it must give way to this one by itself.
    ASSERT_TRUE(typed(script.wild_appears));
    EXPECT_EQ(truck().position, (truck_before + rt::Vec2{c.shift, 0}));
    EXPECT_EQ(kqv().find_as<rt::Label>(kqv_paths::enemy_name)->text, "PIRRA");
    EXPECT_EQ(kqv().find_as<rt::Label>(kqv_paths::enemy_level)->text, "5");
    ASSERT_TRUE(run_until([&] { return intro_over(); }, 2));

    // Up and down toggle the two rows; left and right stay put.
    rt::Node2D& pointer = node(kqv_paths::pointer);
    run_for(0.05);
    EXPECT_EQ(pointer.position, kKqvPointerCells[0]);
    const struct {
      rt::Action press;
      int row;
    } moves[] = {{rt::Action::down, 1}, {rt::Action::right, 1}, {rt::Action::up, 0},
                 {rt::Action::left, 0}, {rt::Action::up, 1},    {rt::Action::Cancel, 1},
                 {rt::Action::down, 0}};
    // The pointer starts on row 0. Up from row 0 wraps to row 1 and down from row 1 wraps back,
    // while sideways moves and Cancel change nothing. The list ends on row 0, which the choice
    // below relies on.
    for (const auto& move : moves) {
      tap(move.press);
      run_for(0.02);
      EXPECT_EQ(pointer.position, kKqvPointerCells[move.row]);
    }
    // Row 0 is the throw, so running away needs one step down.
    if (!c.throw_ball) tap(rt::Action::down);
    run_for(0.02);
    tap(rt::Action::Accept);
    EXPECT_TRUE(typed(c.throw_ball ? script.caught : script.got_away));
    // The outing ends with the ship warp, which gives control back.
    ASSERT_TRUE(run_until([&] { return !globals.in_cutscene; }, 5));

    const UnitList& box = run().player_box;
    // A catch adds one at the back: 2 becomes 3 and an empty box becomes 1. Running leaves 2.
    ASSERT_EQ(box->size(), box_before.size() + (c.throw_ball ? 1 : 0));
    for (std::size_t i = 0; i < box_before.size(); ++i) EXPECT_EQ((*box)[i], box_before[i]);
    if (c.throw_ball) {
      EXPECT_EQ(box->back()->species, "pirra");
      EXPECT_EQ(box->back()->lv, 5);
    }
    enter_outing();
  }
}

TEST_F(RetroOutingsTest, TheResidentsLinesFollowTheirTalksAndTheGymDoor) {
  const RetroScript& script = retro_script();
  // The order matters, as state carries over from one talk to the next. The old man gives his
  // second line only after the locked door has been tried, and only once before returning to the
  // first. The old lady moves to her second line after one talk and stays there.
  const struct {
    const char* event;
    std::string line;
  } talks[] = {
      {"old_man_event", script.old_man_first},    {"old_man_event", script.old_man_first},
      {"door_emberlyn", script.gym_locked},       {"old_man_event", script.old_man_second},
      {"old_man_event", script.old_man_first},    {"old_lady_event", script.old_lady_first},
      {"old_lady_event", script.old_lady_second}, {"old_lady_event", script.old_lady_second},
  };
  NpcActor& old_man = actor("Old Man");
  const rt::Vec2 old_man_home = old_man.position;
  for (std::size_t i = 0; i < std::size(talks); ++i) {
    SCOPED_TRACE(std::to_string(i) + " " + talks[i].event);
    // The residents are talked to; the door is walked into.
    const bool door = std::string(talks[i].event) == "door_emberlyn";
    if (!door) {
      NpcActor& resident =
          actor(talks[i].event == std::string("old_man_event") ? "Old Man" : "Old Lady");
      CutsceneDirector::place_actor(*player, resident.position + rt::Vec2{-48, 0});
      CutsceneDirector::face_direction(*player, "right");
      run_for(0.05);
    }
    // Taken before the event, because the locked door sends the player 48 along y while a talk
    // leaves the position alone.
    const rt::Vec2 standing = player->position;
    if (door)
      director->play_event(talks[i].event);
    else
      tap(rt::Action::Accept);
    ASSERT_TRUE(typed(talks[i].line));
    // Whatever lets go of the player meanwhile, the talk holds it.
    player->state = PlayerState::free;
    run_for(0.05);
    EXPECT_FALSE(player_free());
    answer();
    ASSERT_TRUE(run_until([&] { return player_free(); }, 3));
    EXPECT_EQ(player->position, (standing + rt::Vec2{0, door ? 48.0 : 0.0}));
    EXPECT_EQ(old_man.position, old_man_home);
    EXPECT_EQ(old_man.facing_direction, "left");
  }
}

}  // namespace
}  // namespace game::test
