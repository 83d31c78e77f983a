#include <gtest/gtest.h>

#include "game/hub/level_fixture.h"
#include "game/hub/trans_areas.h"
#include "game/opponents/lc_pools.h"
#include "runtime/audio/audio_player.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"

namespace game::test {
namespace {

// The tile centres the sequences put people on: the opening's start, the tile three above it
// where the arrival and every new stage leave the player, and the professor's first place.
constexpr rt::Vec2 kOpeningStart{1608, 1080};
constexpr rt::Vec2 kLobby{1608, 936};
constexpr rt::Vec2 kProfessorStart{1608, 792};

class RunFlowTest : public LevelTest {
 protected:
  rt::AudioPlayer& music() const { return *level->find_as<rt::AudioPlayer>("BGMPlayer"); }
  rt::Label& banner() const { return *menus().tq_label(); }
};

TEST_F(RunFlowTest, ALeagueChallengeRunArrivesWithThirtyDollarsAndTheCharactersStarters) {
  std::string character;
  for (const auto& [key, data] : game.LC_pools)
    if (data.starters.size() == 3) {
      character = key;
      break;
    }
  ASSERT_FALSE(character.empty());
  open_league_level(character);
  EXPECT_EQ(run().money(), 30);
  EXPECT_EQ(player->position, kLobby);
  EXPECT_EQ(player->facing_direction, "down");
  EXPECT_TRUE(player_free());
  EXPECT_FALSE(globals.in_cutscene);
  EXPECT_EQ(menus().screen_tint()->color.a, 0);
  const auto& starters = game.LC_pools.at(character).starters;
  ASSERT_EQ(run().player_box->size(), starters.size());
  for (std::size_t i = 0; i < starters.size(); ++i)
    EXPECT_EQ((*run().player_box)[i]->species, starters[i].species);

  // A continued run's arrival keeps the money it brought.
  globals.resuming_game = true;
  director->LC_start();
  ASSERT_TRUE(run_until([&] { return player_free(); }, 2));
  EXPECT_EQ(run().money(), 30);
}

TEST_F(RunFlowTest, TheProfessorsOpeningWaitsForTheDeckPickThenStepsAside) {
  open_level();
  run_for(0.4);
  EXPECT_EQ(player->position, kOpeningStart);
  EXPECT_FALSE(player->is_visible());
  NpcActor& professor = actor("Telvin");
  EXPECT_EQ(professor.position, kProfessorStart);

  // He walks down to stand just above the player and starts talking.
  ASSERT_TRUE(run_until([&] { return !professor.dialogue_off(); }));
  EXPECT_TRUE(player->is_visible());
  EXPECT_EQ(player->position, kLobby);
  EXPECT_EQ(professor.position, (kLobby + rt::Vec2{0, -48}));
  EXPECT_EQ(professor.facing_direction, "down");
  ASSERT_TRUE(run_until([&] {
    if (professor.dialogue_off()) return true;
    tap(rt::Action::Accept);
    return false;
  }));

  // The deck screen holds the sequence for as long as nothing is picked.
  run_for(5);
  EXPECT_EQ(professor.position, (kLobby + rt::Vec2{0, -48}));
  EXPECT_FALSE(player_free());
  EXPECT_EQ(run().money(), 0);
  menus().state = UiState::off;  // the pick closes the screen
  ASSERT_TRUE(run_until([&] { return player_free(); }, 3));
  EXPECT_EQ(professor.position, (kLobby + rt::Vec2{2 * 48, -48}));
  EXPECT_EQ(professor.facing_direction, "left");
  EXPECT_FALSE(globals.in_cutscene);
  EXPECT_EQ(menus().state, UiState::off);
}

TEST_F(RunFlowTest, EachStageAdvanceShowsItsBannerThenPaysOneBpInTheNewStage) {
  struct Case {
    int ending;
    const char* banner;
  };
  open_league_level("Avel");
  // Each advance leads into the next case's stage.
  for (const Case& c : {Case{0, "QUARTER  FINALS"}, Case{1, "SEMI  FINALS"}}) {
    SCOPED_TRACE(c.banner);
    ASSERT_EQ(level->game_level(), c.ending);
    globals.player_bp = 0;
    CutsceneDirector::place_actor(*player, {200, 300});
    director->advance_time();
    ASSERT_TRUE(run_until([&] { return banner().is_visible(); }));
    EXPECT_EQ(banner().text, c.banner);
    EXPECT_EQ(level->game_level(), c.ending);
    EXPECT_FALSE(player_free());
    ASSERT_TRUE(run_until([&] { return player_free(); }));
    EXPECT_EQ(level->game_level(), c.ending + 1);
    EXPECT_FALSE(banner().is_visible());
    EXPECT_EQ(player->position, kLobby);
    EXPECT_EQ(globals.player_bp, 0);
    ASSERT_TRUE(run_until([&] { return globals.player_bp == 1; }, 3));
    EXPECT_GT(music().volume_linear(), 0);
  }
}

TEST_F(RunFlowTest, TheGrandFinalsLeaveThePlayerToTheCeremonyAndPayNothing) {
  open_league_level("Avel");
  // The hub level's own stage step brings the semi finals at once.
  for (int stage = 0; stage < 2; ++stage) rt::start(level, level->advance_time());
  run_for(0.1);
  ASSERT_EQ(level->game_level(), 2);
  director->advance_time();
  ASSERT_TRUE(run_until([&] { return banner().is_visible(); }));
  EXPECT_EQ(banner().text, "GRAND  FINALS");
  ASSERT_TRUE(run_until([&] { return level->game_level() == 3; }));
  run_for(4);
  EXPECT_EQ(globals.player_bp, 0);
  // The ceremony holds the player: the professor waits for Accept on his first page.
  EXPECT_FALSE(player_free());
  // A further call at the finals does nothing.
  director->advance_time();
  run_for(3);
  EXPECT_EQ(level->game_level(), 3);
  EXPECT_FALSE(banner().is_visible());
}

TEST_F(RunFlowTest, FadeWarpsLandOnTheirTilesAndKeepTheFacing) {
  open_league_level("Avel");
  struct Case {
    void (CutsceneDirector::*warp)();
    rt::Vec2 landing;
  };
  const Case cases[] = {
      {&CutsceneDirector::up_stairs, {7320, -216}},
      {&CutsceneDirector::down_stairs, {1128, -120}},
      {&CutsceneDirector::vexil_room, {7752, -120}},
  };
  for (const Case& c : cases) {
    CutsceneDirector::face_direction(*player, "left");
    (director->*c.warp)();
    ASSERT_TRUE(run_until([&] { return player_free(); }, 3));
    EXPECT_EQ(player->position, c.landing);
    EXPECT_EQ(player->facing_direction, "left");
  }
}

TEST_F(RunFlowTest, TheOfficeWarpKeepsTheMusicSilentThroughTheStaticThenRestoresItsLevel) {
  open_league_level("Avel");
  music().set_volume_db(-9);
  director->office_warp();
  EXPECT_EQ(music().volume_linear(), 0);
  ASSERT_TRUE(run_until([&] { return player_free(); }, 3));
  EXPECT_EQ(player->position, (rt::Vec2{1128, 360}));
  ASSERT_TRUE(run_until([&] { return music().volume_linear() > 0; }, 2));
  EXPECT_NEAR(music().volume_db(), -9, 1e-3);
  EXPECT_EQ(level->find_as<TransAreas>("TransAreas")->cur_area, TransAreas::main_hotel);
}

}  // namespace
}  // namespace game::test
