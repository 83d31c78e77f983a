/*
 * Checks the HUD by calling the menus node and then reading the labels, sprites and positions of
 * the HUD's parts. The fixture opens a scene before each test, since hud() and part() dereference
 * what they look up and so need the parts to exist. Slides take time, so the clock runs on before
 * a position is read, while hint and portrait are read right after the call.
 */
#include "game/menus/hud.h"

#include <gtest/gtest.h>

#include "game/menus/menus_fixture.h"
#include "game/state/character_sheet.h"
#include "runtime/render/label.h"
#include "runtime/render/rich_text_label.h"
#include "runtime/render/screen.h"
#include "runtime/render/sprite.h"

namespace game::test {
namespace {

class HudTest : public MenusTest {
 protected:
  void SetUp() override { open_scene(); }
  Hud& hud() const { return *menus->hud(); }
  rt::Node2D& part(const char* name) const { return *hud().find_as<rt::Node2D>(name); }
};

TEST_F(HudTest, TheHintSwitchesBetweenTheHubsAndTheBattles) {
  struct Case {
    const char* before;
    const char* after;
  };
  // The hub hint leads to the battle hint; the other texts tried here, the empty one included,
  // lead to the hub hint.
  for (const Case& c :
       {Case{Hud::hub_hint, Hud::battle_hint}, Case{Hud::battle_hint, Hud::hub_hint},
        Case{"", Hud::hub_hint}, Case{"anything else", Hud::hub_hint}}) {
    hud().hint_label()->text = c.before;
    menus->toggle_hint();
    EXPECT_EQ(hud().hint_label()->text, c.after) << c.before;
  }
  hud().hint_label()->text = Hud::battle_hint;
  menus->toggle_hint();
  menus->toggle_hint();
  EXPECT_EQ(hud().hint_label()->text, Hud::battle_hint);
}

TEST_F(HudTest, HidingSlidesOffTheEdgesAndShowingBringsItBack) {
  // Copies, because part() gives the live node, whose position changes during the slide.
  const rt::Vec2 money = part("Money").position;
  const rt::Vec2 hint = part("InputHint").position;
  const rt::Vec2 player = part("Player").position;
  menus->hide_hud();
  run_for(0.15);
  EXPECT_GE(part("Money").position.y, rt::screen_height);
  EXPECT_GE(part("InputHint").position.y, rt::screen_height);
  // The portrait leaves over the top, so its y turns negative, while money and hint leave at the
  // bottom.
  EXPECT_LT(part("Player").position.y, -64);
  EXPECT_EQ(part("Money").position.x, money.x);
  EXPECT_EQ(part("Player").position.x, player.x);
  menus->show_hud();
  run_for(0.15);
  EXPECT_EQ(part("Money").position, money);
  EXPECT_EQ(part("InputHint").position, hint);
  EXPECT_EQ(part("Player").position, player);
}

TEST_F(HudTest, ThePortraitIsThePlayedCharactersSheet) {
  EXPECT_FALSE(part("Player").is_visible());
  menus->setup_hud("Avel");
  EXPECT_TRUE(part("Player").is_visible());
  EXPECT_EQ(hud().avatar()->texture, character_sheet_path("Avel"));
  EXPECT_EQ(hud().find_as<rt::Label>("Player/Label")->text, "Avel");
  EXPECT_EQ(hud().avatar()->frame, facing_frames(Facing::down).stand);

  // The same HUD is set up a second time, so these values must replace those left by Avel.
  globals.kalvoth_mode = true;
  menus->setup_hud("Kalvoth");
  EXPECT_EQ(hud().avatar()->hframes, 2);
  EXPECT_EQ(hud().avatar()->frame, 6);
  EXPECT_EQ(hud().avatar()->position, (rt::Vec2{4, 18}));
}

}  // namespace
}  // namespace game::test
