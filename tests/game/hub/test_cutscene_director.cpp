/*
 * Runs the cutscene director inside a real League Challenge level and checks what it does to the
 * player, the menus and the actors. The tests start its coroutines with rt::start, step the
 * headless tree by hand and read values that small wrapper tasks write once a director call has
 * returned. Three guards matter throughout: the cutscene flag, the menu state and the player's
 * state. A sequence takes them at its start and has to give them back at its end.
 */
#include "game/hub/cutscene_director.h"

#include <gtest/gtest.h>

#include "game/hub/level_fixture.h"
#include "runtime/anim/animation_player.h"
#include "runtime/render/sprite.h"

namespace game::test {
namespace {

class CutsceneDirectorTest : public LevelTest {
 protected:
  void SetUp() override { open_league_level("Avel"); }

  // The three guards have to be off together; a sequence that gives back two of them still leaves
  // the hub stuck.
  bool all_released() const {
    return !globals.in_cutscene && menus().state == UiState::off && player_free();
  }
};

// Started without waiting, as a sequence would; records what the director held once speak
// returned.
rt::Task<> speak_then_read(CutsceneDirector* director, rt::Node2D* speaker, DialogueScript script,
                           int* answer) {
  // The director may be freed while speak is suspended, so it is held through a Ref and tested
  // again before it is read.
  rt::Ref<CutsceneDirector> held(director);
  co_await CutsceneDirector::speak(speaker, std::move(script));
  if (held) *answer = held->marlock_decision_index;
}

// The direction comes by value so that the coroutine's frame owns it; a reference to the caller's
// temporary string would dangle after the first suspension.
rt::Task<> walk_then_mark(rt::Node2D* node, std::string direction, int steps, double speed,
                          bool* done) {
  co_await CutsceneDirector::move_actor(node, std::move(direction), steps, speed);
  *done = true;
}

rt::Task<> wait_battle_then_mark(CutsceneDirector* director, bool* done) {
  co_await director->wait_battle_end();
  *done = true;
}

TEST_F(CutsceneDirectorTest, TheFirstEndReleasesEverythingWhateverStartedBefore) {
  ASSERT_TRUE(all_released());
  director->start();
  EXPECT_TRUE(globals.in_cutscene);
  EXPECT_EQ(menus().state, UiState::locked);
  EXPECT_FALSE(player_free());
  // A second sequence inside the first sets the same guards again; one end frees them all.
  director->start();
  // Two starts against one end: the guards are set, not counted.
  director->end();
  EXPECT_TRUE(all_released());
  director->end();
  EXPECT_TRUE(all_released());
}

TEST_F(CutsceneDirectorTest, PlacingSnapsToTileCentresAndLeavesCentresWhereTheyAre) {
  struct Case {
    rt::Vec2 rough, centre;
  };
  // Tiles are 48 wide with centres 24 past a multiple of 48. For x = -143 the tile is floor(-143 /
  // 48) = -3 and the centre -3 * 48 + 24 = -120; rounding toward zero would pick tile -2 and give
  // -72.
  const Case cases[] = {
      {{100, 70}, {120, 72}},
      {{-143, 50}, {-120, 72}},
      // Both coordinates already stand on a centre: a second placement never walks a tile.
      {{120, -24}, {120, -24}},
      {{1590, 772}, {1608, 792}},
  };
  for (const Case& c : cases) {
    CutsceneDirector::place_actor(*player, c.rough);
    EXPECT_EQ(player->position, c.centre) << c.rough.x << ", " << c.rough.y;
  }
}

TEST_F(CutsceneDirectorTest, AWalkPassesThroughEverythingAndStandsOnItsTileFacingTheWay) {
  NpcActor& walker = actor("Telvin");
  CutsceneDirector::place_actor(walker, {1590, 772});
  const rt::Vec2 from = walker.position;
  bool done = false;
  rt::start(director, walk_then_mark(&walker, "right", 3, 0.5, &done));
  // Checked before the tree has stepped: the task runs up to its first wait inside rt::start, so
  // the walk animation is already on.
  EXPECT_EQ(walker.anm_player->current_animation(), "walk_right");
  run_for(1.5);
  EXPECT_FALSE(done) << "three tiles at half speed take longer than 1.5 s";
  ASSERT_TRUE(run_until([&] { return done; }, 1.0));
  // Placing put the walker at x = 1608, so 3 * 48 = 144 further is 1752.
  EXPECT_EQ(walker.position, (from + rt::Vec2{3 * 48, 0}));
  EXPECT_FALSE(walker.anm_player->is_playing());
  EXPECT_EQ(walker.facing_direction, "right");
  EXPECT_EQ(walker.sprite->frame, facing_frames(Facing::right).stand);
}

TEST_F(CutsceneDirectorTest, FacingAWordThatIsNoDirectionKeepsTheFrame) {
  CutsceneDirector::face_direction(*player, "left");
  const int frame = player->sprite->frame;
  EXPECT_EQ(frame, facing_frames(Facing::left).stand);
  CutsceneDirector::face_direction(*player, "sideways");
  // The word is stored as given even though it has no frame, so facing_direction can hold
  // something that is no direction.
  EXPECT_EQ(player->facing_direction, "sideways");
  EXPECT_EQ(player->sprite->frame, frame);
}

TEST_F(CutsceneDirectorTest, AChoicesAnswerIsStoredByTheTimeSpeakReturns) {
  NpcActor& speaker = actor("Telvin");
  CutsceneDirector::place_actor(speaker, player->position + rt::Vec2{0, -48});
  // Two different markers: -1 read back from the director would mean speak returned before the
  // choice was stored, while -2 left in answer means speak has not returned yet.
  director->marlock_decision_index = -1;
  const DialogueScript script = {
      "Will you carry the letter up to the landing for me?",
      std::vector<DialogueChoice>{
          {"Yes", {director->deferred(&CutsceneDirector::marlock_decision, 0)}},
          {"Not yet",
           {"Take your time.", director->deferred(&CutsceneDirector::marlock_decision, 1)}},
      }};
  int answer = -2;
  rt::start(director, speak_then_read(director, &speaker, script, &answer));
  rt::Node* choices = speaker.speech_box().choice_list();
  ASSERT_TRUE(run_until([&] {
    if (choices->child_count() > 0) return true;
    tap(rt::Action::Accept);
    return false;
  }));
  // The list takes no input while it settles; without this pause the step down could be lost and
  // row 0 answered instead of row 1.
  run_for(0.3);
  tap(rt::Action::down);
  tap(rt::Action::Accept);
  ASSERT_TRUE(run_until([&] {
    if (answer != -2) return true;
    tap(rt::Action::Accept);
    return false;
  }));
  EXPECT_EQ(answer, 1);
  EXPECT_TRUE(speaker.dialogue_off());
}

TEST_F(CutsceneDirectorTest, TheMessageBoxIgnoresACancelHeldBeforeItOpened) {
  bool closed = false;
  // Cancel goes down one step before the box opens, so the box meets it as a held key and not as a
  // new press.
  input.press(rt::Action::Cancel);
  tree.step();
  // The director and the flag are passed as parameters because the coroutine's frame keeps those;
  // captures would live in the temporary closure, which is gone after this statement.
  rt::start(director, [](CutsceneDirector* d, bool* out) -> rt::Task<> {
    co_await d->show_message("You lost [color=eeca52]$20[/color].");
    *out = true;
  }(director, &closed));
  run_for(1.0);
  EXPECT_FALSE(closed);
  EXPECT_TRUE(menus().message_box()->is_visible());
  // The release gets a step of its own, so that the tap after it counts as a fresh press.
  input.release(rt::Action::Cancel);
  tree.step();
  tap(rt::Action::Cancel);
  EXPECT_TRUE(run_until([&] { return closed; }, 1.0));
}

TEST_F(CutsceneDirectorTest, BlinkingLeavesTheNodeHidden) {
  auto* blinker = level->make_child<rt::Node2D>("Blinker");
  rt::start(director, director->blink_node(blinker));
  EXPECT_FALSE(blinker->is_visible());
  run_for(0.05);
  EXPECT_TRUE(blinker->is_visible());
  run_for(1.0);
  EXPECT_FALSE(blinker->is_visible());
}

TEST_F(CutsceneDirectorTest, WaitingForABattleEndsAtOnceWithoutOne) {
  bool done = false;
  rt::start(director, wait_battle_then_mark(director, &done));
  // No step has run since the start, so the wait must have finished without suspending.
  EXPECT_TRUE(done);
}

TEST_F(CutsceneDirectorTest, AnEventNotPlayableYetIsLoggedOnceAndFreesThePlayer) {
  const std::string event = "CorvanDravic";
  // The test needs a name the director cannot play; once this event becomes playable, another has
  // to take its place.
  ASSERT_FALSE(CutsceneDirector::playable(event));
  director->start();
  director->play_event(event);
  director->play_event(event);
  run_for(0.1);
  EXPECT_TRUE(all_released());
  EXPECT_EQ(director->missing_events(), std::set<std::string>{event});
}

TEST_F(CutsceneDirectorTest, ThePauseMenusQuestionsCloseTheMenuAndGiveTheWalkBack) {
  for (auto question :
       {&CutsceneDirector::suspend_game_event, &CutsceneDirector::quit_game_event}) {
    menus().show_menu();
    run_for(0.5);
    ASSERT_NE(menus().state, UiState::off);
    (director->*question)();
    // The player asks in its own box once the menu has gone; Cancel answers "No".
    ASSERT_TRUE(run_until([&] { return !player->speech_box().is_off(); }, 2));
    EXPECT_FALSE(menus().regular_menu());
    ASSERT_TRUE(run_until(
        [&] {
          tap(rt::Action::Cancel);
          return all_released();
        },
        3));
    EXPECT_FALSE(menus().regular_menu());
  }
}

// A script's call starts a story event by its name; a name the dialogue may not start, or the
// champion's events before the finals, never reach the director and leave the player free.
TEST_F(CutsceneDirectorTest, TheDialoguesStoryEventsReachTheDirectorOnlyByTheirListedNames) {
  player->state = PlayerState::free;
  for (const char* refused : {"no_such_event", "champion_beaten"}) {
    npc().play_cutscene(refused);
    run_for(0.1);
    EXPECT_TRUE(all_released()) << refused;
  }
  // play_event records a name it cannot play, so an empty set here shows that the refused names
  // were stopped before it.
  EXPECT_TRUE(director->missing_events().empty());
  npc().play_cutscene("caelin_event");
  run_for(0.1);
  EXPECT_TRUE(globals.in_cutscene);
  EXPECT_FALSE(player_free());
  EXPECT_TRUE(director->missing_events().empty());
}

}  // namespace
}  // namespace game::test
