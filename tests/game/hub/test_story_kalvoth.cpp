/*
 * Plays the boss story that begins when the office computer is shut down, through both answers to
 * the boss's offer and both results of the fight, then checks a run started with the kKalvothRun
 * flags. The story tests queue menu answers, and a fight result where one is forced, then step the
 * scene tree until a condition holds. What was said is read back from a trace; the unlock is read
 * from the event flags, the save file and a second program start on the same folder. While
 * present, the boss is a child of the player, so its absence shows as a null lookup.
 */
#include "game/hub/story_kalvoth.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "game/hub/character_parts.h"
#include "game/hub/story_fixture.h"
#include "game/menus/results_screen.h"
#include "game/menus/run_flags.h"
#include "game/opponents/npc_placement.h"
#include "runtime/audio/audio_player.h"
#include "runtime/core/trace.h"
#include "runtime/platform/fake_file_dialog.h"
#include "runtime/render/camera2d.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/sprite.h"

namespace game::test {
namespace {

// These are compared through tile(), so a player standing a little off the point but on the same
// tile still passes.
constexpr rt::Vec2 kHallReturn{1589, 919};
constexpr rt::Vec2 kFarAway{-11797, -1917};
// Answers are row numbers counted from 0. This pair answers the shut-down question, the next pair
// the boss's offer, where row 1 refuses to go back and so starts the fight.
constexpr int kYes = 0, kNo = 1;
constexpr int kGoBack = 0, kNoWay = 1;

// What the title's fifth entry reads when the program starts again on that save folder.
std::string title_entry_on_restart(const std::string& data_dir) {
  // A separate tree, input, platform and Game are built here, so the only thing shared with the
  // running test is what lies in data_dir. That makes the title's entry proof of what was saved,
  // not of flags still in memory.
  rt::SceneTree tree;
  rt::SceneRegistry scenes;
  register_scenes(scenes);
  tree.set_service(&scenes);
  rt::Input input;
  input.install(tree);
  rt::Platform platform;
  platform.set_data_dir(data_dir);
  platform.set_touchscreen_override(false);
  rt::RandomService random{7};
  auto game = std::make_unique<Game>(tree, random, platform);
  boot(*game, scenes, std::make_unique<rt::FakeFileDialog>());
  test_support::run_for(tree, 0.6);
  const rt::Node* title = tree.root()->find("Core/Scenes")->child(0);
  const auto* label = title ? title->find_as<rt::Label>("Menu/Rows/Row5/Label") : nullptr;
  std::string entry = label ? label->text : "";
  // The scenes are taken off the root while the Game they were booted with still exists; only then
  // is the Game destroyed, ahead of the tree and services it was given.
  rt::Node* root = tree.root();
  while (root->child_count() > 0) root->remove_child(root->child(0));
  game.reset();
  return entry;
}

class StoryKalvothTest : public StoryTest {
 protected:
  // The trace is registered before the base SetUp, so whatever the base sets running is already
  // recorded.
  void SetUp() override {
    tap_in_fights = true;  // the boss fight and its results are tapped through too
    tree.set_service(&trace);
    // The title writes the save file first, so later writes hold the game's progress.
    game.save.save_data();
    StoryTest::SetUp();
    run().event_flags.set("endgame", true);
  }

  // Null until the arrival adds the boss under the player, and null again once the scene has
  // removed it. Its position is therefore relative to the player: (0, -68) is straight above them.
  NpcActor* boss() const { return player->find_as<NpcActor>(kKalvothKey); }
  rt::Node2D& object(const char* name) const { return *level->find_as<rt::Node2D>(name); }
  bool parked(const rt::Node2D& node) const { return node.position == kParkedPoint.vec(); }
  // Searches everything traced since the test began, so a page once said stays said. Waiting on a
  // page works only if its text has not appeared earlier.
  bool said(const std::string& page) const { return traced.str().find(page) != std::string::npos; }
  // Looks for the exact text, with no space after the colon. A file that cannot be opened reads as
  // no text and counts as not unlocked.
  bool saved_unlock() const {
    std::ifstream saved(game.save.save_location());
    const std::string file((std::istreambuf_iterator<char>(saved)), {});
    return file.find("\"kalvoth_unlocked\":true") != std::string::npos;
  }
  // Shuts the computer down and plays the arrival until the boss has made its offer.
  void call_up_the_boss(int ending) {
    // Both answers are queued up front, the shut-down first and the offer second. The wait ends as
    // soon as the boss exists, so a test that needs the offer's question on screen has to wait for
    // it separately.
    answers = {kYes, ending};
    director->office_pc();
    ASSERT_TRUE(answer_until([&] { return boss() != nullptr; }, 10));
  }

  // Members are built in the order they are declared, so the stream must come before the trace
  // that is constructed with it.
  std::ostringstream traced;
  rt::Trace trace{tree, traced};
};

TEST_F(StoryKalvothTest, NoLeavesTheComputerOnForAnotherTime) {
  // Taken before the event, because a shut-down computer is moved to the parked point; an
  // unchanged position means it is still there.
  const rt::Vec2 pc = object("Objects/OfficePC").position;
  answers = {kNo};
  play("office_pc");
  run_for(1.0);
  EXPECT_TRUE(said("Shut it down?"));
  EXPECT_EQ(boss(), nullptr);
  EXPECT_EQ(object("Objects/OfficePC").position, pc);
  EXPECT_TRUE(player_free());
}

TEST_F(StoryKalvothTest, TheBossRisesFromTheDarkAndMakesItsOffer) {
  call_up_the_boss(kGoBack);
  NpcActor& kalvoth = *boss();
  EXPECT_EQ(tile_of(*player), tile(kFarAway));
  EXPECT_TRUE(parked(object("Objects/OfficePC")));
  EXPECT_EQ(level->game_level(), 3);
  EXPECT_EQ(level->find_as<rt::AudioPlayer>("BGMPlayer")->volume_linear(), 0);
  EXPECT_EQ(kalvoth.kalvoth_sprite->overlay, rt::Color::hex("#050505"));
  EXPECT_FALSE(player->camera->drag_horizontal_enabled || player->camera->drag_vertical_enabled);
  // Pages stand open while the offer is read; nothing of the close-up is left by then.
  ASSERT_TRUE(answer_until([&] { return said("Which will it be?"); }, 40));
  EXPECT_EQ(kalvoth.position, (rt::Vec2{0, -68}));
  EXPECT_EQ(player->camera->zoom, (rt::Vec2{1, 1}));
  EXPECT_EQ(player->facing_direction, "up");
  EXPECT_EQ(kalvoth_ball(kalvoth)->scale, (rt::Vec2{0, 0}));
  EXPECT_FALSE(kalvoth_hum(kalvoth)->is_playing());
}

TEST_F(StoryKalvothTest, GoingBackGivesThreeBattlePointsAndLeavesTheHallEmptyAndSilent) {
  const int bp = globals.player_bp;
  call_up_the_boss(kGoBack);
  ASSERT_TRUE(answer_until([&] { return !globals.in_cutscene && player_free(); }, 60));
  EXPECT_EQ(globals.player_bp, bp + 3);
  EXPECT_FALSE(globals.event_flags.get("kalvoth_unlocked", false));
  EXPECT_FALSE(globals.versus_kalvoth);
  EXPECT_TRUE(run().event_flags.get("endgame"));
  run_for(0.1);
  EXPECT_EQ(boss(), nullptr);
  EXPECT_EQ(tile_of(*player), tile(kHallReturn));
  EXPECT_EQ(player->facing_direction, "down");
  rt::Node& people = *level->find("Actors");
  // The scene clears the whole hall, so each actor except the player must stand at the parked
  // point. The name in the message tells which one was left behind.
  for (std::size_t i = 0; i < people.child_count(); ++i) {
    auto* person = static_cast<rt::Node2D*>(people.child(i));
    if (person == player) continue;
    EXPECT_TRUE(parked(*person)) << person->name();
  }
  EXPECT_TRUE(parked(object("Objects/Letter")));
  EXPECT_EQ(level->find_as<rt::AudioPlayer>("BGMPlayer")->volume_linear(), 0);
  EXPECT_EQ(menus().screen_tint()->color.a, 0);
}

// Cancel at the offer takes its last row, the fight. The unlock is on disk before the results
// screen opens, and the next start of the program offers Kalvoth Mode.
TEST_F(StoryKalvothTest, BeatingTheBossUnlocksKalvothModeAndSavesItBeforeTheResults) {
  // Noted at the moment the battle starts and checked afterwards, since the story goes on to
  // change these globals: versus_kalvoth is cleared once the results are done.
  bool fought_as_boss = false;
  on_battle = [&] {
    fought_as_boss = globals.versus_kalvoth && globals.enemy.get() == boss() &&
                     run().enemy_party == npc().battle_party(kKalvothKey, 3);
  };
  outcomes = {true};
  call_up_the_boss(kCancel);
  ResultsScreen& results = *menus().results_screen();
  ASSERT_TRUE(answer_until([&] { return results.is_visible(); }, 120));
  EXPECT_TRUE(fought_as_boss);
  EXPECT_TRUE(globals.event_flags.get("kalvoth_unlocked", false));
  EXPECT_TRUE(saved_unlock());
  EXPECT_TRUE(said("The copies fell."));
  // The beaten boss flickers red with its ball gone, faded out to clear red.
  NpcActor& kalvoth = *boss();
  EXPECT_EQ(kalvoth_ball(kalvoth)->scale, (rt::Vec2{0, 0}));
  // Equal green and blue mean a pure red tint at whatever point of the flicker the test happens to
  // look; the bound below 0.7 rules out plain white.
  EXPECT_EQ(kalvoth.kalvoth_sprite->self_modulate.g, kalvoth.kalvoth_sprite->self_modulate.b);
  EXPECT_LT(kalvoth.kalvoth_sprite->self_modulate.g, 0.7f);
  EXPECT_EQ(kalvoth.modulate, rt::Color::hex("#ff000000"));
  ASSERT_TRUE(answer_until([&] { return !globals.versus_kalvoth; }, 30));
  EXPECT_TRUE(globals.in_cutscene) << "the fight never hands control back";
  EXPECT_EQ(title_entry_on_restart(save_dir.path()), "Kalvoth Mode");
}

// The whole battle, as in a played run: the boss's own team against a lone young unit.
TEST_F(StoryKalvothTest, LosingToTheBossEndsTheRunOnTheResultsAndTakesNothing) {
  globals.test_mode = false;
  globals.pre_battle_formation = false;
  Party weak{};
  // The same unit goes into the box and into party slot 1, so the team is this one level 1 unit.
  weak[1] = globals.generate_vesling("kindlet", 1);
  run().player_box->assign({weak[1]});
  *run().player_party = weak;
  const double hp = run().player_hp;
  const int money = run().money();
  call_up_the_boss(kNoWay);
  rt::Node& battles = *level->find("Battle");
  ASSERT_TRUE(answer_until([&] { return battles.child_count() == 1; }, 60));
  EXPECT_TRUE(globals.versus_kalvoth);
  ResultsScreen& results = *menus().results_screen();
  ASSERT_TRUE(talk_until([&] { return results.is_visible(); }, 300));
  EXPECT_TRUE(said("The copies always win in the end."));
  EXPECT_NE(traced.str().find("battle.end lose"), std::string::npos);
  ASSERT_TRUE(talk_until([&] { return !globals.versus_kalvoth; }, 30));
  // Runs on past the end of the story, so that a late save, payment or return of control would
  // still be caught by the checks below.
  run_for(2.0);
  EXPECT_FALSE(globals.event_flags.get("kalvoth_unlocked", false));
  EXPECT_FALSE(saved_unlock());
  EXPECT_EQ(run().player_hp, hp);
  EXPECT_EQ(run().money(), money);
  EXPECT_FALSE(player_free());
}

// A Kalvoth Mode run: League Challenge rules, the player walks as the clone, the office
// computer is gone, and the shop keepers will not serve it.
class KalvothModeTest : public LevelTest {
 protected:
  // The flags must be set before the level opens, because the checks expect the opened level to
  // have the clone's sprite, the parked computer and the keepers' dialogue in place already.
  void SetUp() override {
    set_run_flags(globals, kKalvothRun);
    open_level();
    run_for(3.0);
  }
};

TEST_F(KalvothModeTest, TheCloneWalksTheHallWithNoComputerAndNoShops) {
  EXPECT_TRUE(globals.LC_mode);
  EXPECT_EQ(player->player_name(), kKalvothKey);
  EXPECT_TRUE(player->kalvoth_sprite->is_visible());
  EXPECT_FALSE(player->sprite->is_visible());
  EXPECT_EQ(level->find_as<rt::Node2D>("Objects/OfficePC")->position, kParkedPoint.vec());
  EXPECT_FALSE(level->find_as<rt::Node2D>("Objects/PCGlow")->is_visible());
  for (const char* keeper : {"Nelloc", "Quenna"}) {
    SCOPED_TRACE(keeper);
    EXPECT_EQ(npc().progression.find(keeper)->dialogue, kKalvothKey);
    // Starts the talk without waiting for it; the loop below steps the tree and taps Accept until
    // the keeper has finished and the player is free.
    rt::start(&actor(keeper), actor(keeper).interact());
    bool shop_opened = false;
    ASSERT_TRUE(run_until(
        [&] {
          // The flag is kept from step to step, because a shop that opened and was closed again by
          // a later tap would no longer show in the final state.
          shop_opened |= menus().state == UiState::card_shop || menus().state == UiState::item_shop;
          tap(rt::Action::Accept);
          return actor(keeper).dialogue_off() && player_free();
        },
        10));
    EXPECT_FALSE(shop_opened);
  }
}

}  // namespace
}  // namespace game::test
