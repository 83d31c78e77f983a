/*
 * Checks the handheld mode laid over a league level: what switching it changes and restores, how
 * its pages are typed and dismissed, and how it holds the player. SetUp only opens the level, so
 * each test activates the mode before using its box or lock. The page sequences are coroutines
 * started on the director, and the tests advance time and press buttons beside them.
 */
#include "game/hub/retro_mode.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/hub/level_fixture.h"
#include "game/hub/retro_overlay.h"
#include "runtime/anim/animation_player.h"
#include "runtime/audio/audio_player.h"
#include "runtime/render/camera2d.h"
#include "runtime/render/label.h"
#include "runtime/render/sprite.h"

namespace game::test {
namespace {

// Turns a linear volume into decibels: 0.5 gives about -6.02. Zero would give minus infinity, so
// it is asked only once a track is audible.
float db_of(float linear) {
  return 20 * std::log10(linear);
}

class RetroModeTest : public LevelTest {
 protected:
  void SetUp() override { open_league_level("Avel"); }

  rt::AudioPlayer& music() const { return *level->find_as<rt::AudioPlayer>("BGMPlayer"); }
  rt::Node2D& kqv() const { return *kqv_overlay(&menus()); }
  rt::Label& box_text() const { return *kqv().find_as<rt::Label>(kqv_paths::box_text); }
  // Starts a sequence of the kit beside the test, owned by the director.
  void start(rt::Task<> task) { rt::start(director, std::move(task)); }
};

TEST_F(RetroModeTest, SwitchingOnAndOffChangesTheWalkTheCameraTheSpriteAndTheMusic) {
  // Half volume makes the option's effect visible: the retro track must ignore it, while the stage
  // music must come back scaled by it.
  globals.options.set("bgm_volume", 0.5);
  activate_kqv_mode(*director);
  EXPECT_TRUE(globals.kqv);
  EXPECT_EQ(player->speed, 2);
  EXPECT_EQ(player->camera->zoom, (rt::Vec2{2, 2}));
  EXPECT_FALSE(player->camera->drag_horizontal_enabled);
  EXPECT_FALSE(player->camera->drag_vertical_enabled);
  EXPECT_NE(player->sprite->texture.find(kRetroWalkSheet), std::string::npos);
  EXPECT_TRUE(kqv().is_visible());
  EXPECT_TRUE(player_free());
  EXPECT_EQ(music().volume_linear(), 0);

  // A retro track keeps the handheld's level whatever the option says.
  play_retro_track(*director, music::retro_surfing, 7);
  EXPECT_NEAR(db_of(music().volume_linear()), kRetroMusicDb, 0.01);

  // The task is not awaited, so the flag, speed, camera and overlay must be restored before its
  // first suspension. The music returns later and is waited for.
  start(deactivate_kqv_mode(*director));
  EXPECT_FALSE(globals.kqv);
  EXPECT_EQ(player->speed, 4);
  EXPECT_EQ(player->camera->zoom, (rt::Vec2{1, 1}));
  EXPECT_TRUE(player->camera->drag_horizontal_enabled);
  EXPECT_FALSE(kqv().is_visible());
  ASSERT_TRUE(run_until([&] { return music().volume_linear() > 0; }, 3));
  EXPECT_EQ(player->sprite->texture.find(kRetroWalkSheet), std::string::npos);
  EXPECT_NE(player->sprite->texture.find("Avel"), std::string::npos);
  EXPECT_EQ(music().stream(), music::hub.at(0).path);
  // The hub track resumes at position 12 or later instead of starting over from 0.
  EXPECT_GE(music().playback_position(), 12);
  // The stage's own music comes back at the player's own level, not the handheld's.
  EXPECT_NEAR(music().volume_linear(), 0.177 * 0.5, 1e-4);
}

TEST_F(RetroModeTest, TypingChargesEveryCharacterButSpacesAndCannotBeHurried) {
  activate_kqv_mode(*director);
  run_for(0.1);
  // Ten letters, two double spaces and a line break: eleven characters that cost a pause.
  const std::string page = "ABC  DEF\nGH  IJ";
  bool typed = false;
  // The director, text and flag are parameters, not captures, because a coroutine copies its
  // parameters into its own frame, while captures would stay in the lambda object.
  auto spell = [](CutsceneDirector* d, std::string text, bool* finished) -> rt::Task<> {
    co_await spell_kqv(*d, std::move(text));
    *finished = true;
  };
  start(spell(director, page, &typed));
  input.press(rt::Action::Accept);
  input.press(rt::Action::Cancel);
  // The checks place the end between 0.54 and 0.56 s, or about 0.05 s for each of the eleven
  // charged characters. At 0.45 s nine pauses are over and the tenth character has just appeared,
  // so only the final J is absent.
  run_for(0.45);
  EXPECT_EQ(box_text().text, page.substr(0, page.size() - 1));
  run_for(0.09);
  EXPECT_FALSE(typed);
  run_for(0.02);
  EXPECT_TRUE(typed);
}

TEST_F(RetroModeTest, HeldCancelRunsThroughPagesWhileAcceptMustBePressedForEach) {
  activate_kqv_mode(*director);
  bool done = false;
  auto three_pages = [](CutsceneDirector* d, bool* finished) -> rt::Task<> {
    co_await kqv_page(*d, "ONE");
    co_await kqv_page(*d, "TWO");
    co_await kqv_last_page(*d, "THREE");
    *finished = true;
  };
  start(three_pages(director, &done));
  input.press(rt::Action::Cancel);
  EXPECT_TRUE(run_until([&] { return done; }, 3));
  input.release(rt::Action::Cancel);

  done = false;
  start(three_pages(director, &done));
  // Accept stays down for the whole two seconds and the first page still waits: holding it does
  // not count as a new press.
  input.press(rt::Action::Accept);
  run_for(2);
  EXPECT_FALSE(done);
  EXPECT_EQ(box_text().text, "ONE");
  input.release(rt::Action::Accept);
  for (const std::string page : {"ONE", "TWO", "THREE"}) {
    ASSERT_TRUE(run_until([&] { return box_text().text == page; }, 2)) << page;
    // The text matches as soon as the last letter appears, but that letter's pause is still
    // running, so the tap waits for it to end.
    run_for(0.1);
    tap(rt::Action::Accept);
  }
  EXPECT_TRUE(run_until([&] { return done; }, 2));
}

TEST_F(RetroModeTest, TheLockLoopHoldsThePlayerUntilItIsCleared) {
  activate_kqv_mode(*director);
  start(kqv_lock_loop(*director));
  EXPECT_FALSE(player_free());
  player->state = PlayerState::free;  // a dialogue interpreter letting go
  run_for(0.02);
  EXPECT_FALSE(player_free());
  // Clearing the flag is all the test does; the loop itself must then free the player.
  retro_state(*director).kqv_locking = false;
  run_for(0.02);
  EXPECT_TRUE(player_free());
}

}  // namespace
}  // namespace game::test
