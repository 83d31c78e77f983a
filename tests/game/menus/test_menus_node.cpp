/*
 * Covers what the menus node offers to the rest of the game: its registration in globals, the
 * handler it runs for each UI state, its sound players and the nodes that others find by path. A
 * test sets globals first and then opens the scene, and the clock moves only through run_for() or
 * tree.step().
 */
#include "game/menus/menus_node.h"

#include <gtest/gtest.h>

#include "game/menus/menus_fixture.h"
#include "runtime/render/label.h"

namespace game::test {
namespace {

using MenusNodeTest = MenusTest;

TEST_F(MenusNodeTest, RegistersAndReadsNullOnceItsSceneIsFreed) {
  open_scene();
  EXPECT_EQ(globals.ui.get(), menus);
  EXPECT_EQ(current_menus(globals), menus);
  // queue_free() only marks the scene; the step after it does the freeing, and the handle in
  // globals must then read null.
  content->queue_free();
  tree.step();
  EXPECT_EQ(globals.ui.get(), nullptr);
  EXPECT_EQ(current_menus(globals), nullptr);
}

TEST_F(MenusNodeTest, RunsTheHandlerOfTheCurrentStateOnEveryTick) {
  open_scene();
  int party_ticks = 0;
  menus->add_screen(UiState::party, [&party_ticks] { ++party_ticks; });
  run_for(0.1);
  EXPECT_EQ(party_ticks, 0);
  menus->state = UiState::party;
  run_for(0.1);
  // Sixty ticks a second make 6 in 0.1 seconds. In the locked state the count then stays at 6.
  EXPECT_EQ(party_ticks, 6);
  menus->state = UiState::locked;
  run_for(0.1);
  EXPECT_EQ(party_ticks, 6);
}

TEST_F(MenusNodeTest, FindsTheRoomCoversOnlyInTheHubLevel) {
  for (bool test_mode : {true, false}) {
    SCOPED_TRACE(test_mode);
    globals.test_mode = test_mode;
    auto level = std::make_unique<rt::Node>("Level");
    // The node exists in both passes, so a null result can come only from the test_mode flag.
    rt::Node* covers = level->make_child<rt::Node>("TransAreas");
    open_scene(std::move(level));
    EXPECT_EQ(menus->trans_areas(), test_mode ? nullptr : covers);
    content->queue_free();
    tree.step();
  }
}

TEST_F(MenusNodeTest, OneSoundAtATimeAtTheSoundVolume) {
  globals.options.set("se_volume", 0.5);
  open_scene();
  // The option scales a base volume: 0.177 * 0.5 = 0.0885.
  EXPECT_FLOAT_EQ(menus->gui_player()->volume_linear(), 0.177f * 0.5f);
  EXPECT_FLOAT_EQ(menus->cuts_player()->volume_linear(), 0.177f * 0.5f);
  menus->play_cursor_SE();
  menus->play_buzzer_SE();
  EXPECT_EQ(last_sound(), kBuzzerSound);
  globals.options.set("se_volume", 0.0);
  // Applies the changed option to both players while the scene is open.
  menus->adjust_ui_se_volume();
  EXPECT_EQ(menus->gui_player()->volume_linear(), 0);
  EXPECT_EQ(menus->cuts_player()->volume_linear(), 0);
}

TEST_F(MenusNodeTest, PutsTheHandlesWhereOthersLookForThem) {
  open_scene();
  // The paths start at the parent of the menus node, not at the node itself.
  rt::Node* layer = menus->parent();
  for (const char* path :
       {"HUD/Money", "HUD/InputHint/Label", "HUD/Player/Avatar", "HUD/Player/Bar",
        "HUD/Player/Shadow", "HUD/Player/Label", "ScreenTint", "Message/SpeechBox/Dialogue",
        "TQ/Label", "ShadowBorder", "KQV", "Options/ImportBrowserHint/Label", "Notifications",
        "GUIPlayer", "CutscenePlayer", "Menu/PauseMenu", "Menu/Collection"})
    EXPECT_NE(layer->find(path), nullptr) << path;
  EXPECT_EQ(static_cast<rt::Node*>(menus->money_label()), layer->find("HUD/Money"));
  EXPECT_EQ(menus->content_scene(), content);
}

}  // namespace
}  // namespace game::test
