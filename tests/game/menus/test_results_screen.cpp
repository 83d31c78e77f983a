/*
 * Checks the results shown at the end of a streak or a run: the text, the rows of units and
 * trainers, the payment and save, and the hold that closes the screen. A fake battle supplies the
 * result and the enemy team through globals.battle, and the run supplies the box, the party and
 * the battle counts. Tests start sv_victory() or sv_game_over() as a task, look at the screen
 * while the task waits, then hold a key to let it finish. The last test measures the drawn
 * rectangles to prove that a crowded screen still fits.
 */
#include "game/menus/results_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/battle/battle_scene.h"
#include "game/battle/unit_scene.h"
#include "game/menus/menus_fixture.h"
#include "game/state/character_sheet.h"
#include "game/state/player_data.h"
#include "game/state/save_format.h"
#include "game/state/shop_interface.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/sprite.h"
#include "support/screen_rects.h"
#include "support/temp_dir.h"

namespace game::test {
namespace {

// The streak's battle as the results read it, without its start-up; it pays BP as the streak
// does.
class FakeStreakBattle : public BattleScene, public StreakInterface {
 public:
  explicit FakeStreakBattle(Globals& g) : globals(g) {}
  // Replaces the battle's own start-up; all that is left is the registration through which the
  // results find this battle.
  void ready() override { globals.battle = this; }
  Unit sv_booster_pull(int) override { return nullptr; }
  rt::Task<> sv_hide_shop() override { co_return; }
  // Pays without suspending, so whatever awaits it sees the new balance as soon as it goes on.
  rt::Task<> sv_get_bp(int amount) override {
    globals.player_bp += amount;
    co_return;
  }
  Globals& globals;
};

class ResultsScreenTest : public MenusTest {
 protected:
  // The members are built before the constructor's body, so the temporary folder exists here, and
  // saving is pointed at it before SetUp builds a scene.
  ResultsScreenTest() { platform.set_data_dir(data.path()); }
  void SetUp() override {
    auto scene = run_scene("BattleSelvane");
    battle = scene->make_child<FakeStreakBattle>(globals);
    open_scene(std::move(scene));
  }
  // Clears the mode flags and the streak's box and party before the base clean-up, so that nothing
  // set by a test reaches it.
  void TearDown() override {
    globals.test_mode = true;
    globals.sv_mode = false;
    globals.normal_mode = false;
    globals.sv_box->clear();
    globals.sv_party->fill(nullptr);
    MenusTest::TearDown();
  }
  // Returns an empty string if there is no save file, so a search in it fails instead of the read.
  std::string save_text() const {
    std::ifstream in(data / save_file_name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  ResultsScreen& results() const { return *menus->results_screen(); }

  rt::testing::TempDir data;
  FakeStreakBattle* battle = nullptr;
};

TEST_F(ResultsScreenTest, AWonStreakAddsThreeBpSavesAndShowsVictoryUntilAcceptIsHeld) {
  globals.sv_mode = true;
  globals.player_bp = 4;
  // The save file the title left behind before the run began.
  game.save.save_data();
  run->battles_fought = 30;
  run->battles_won = 30;
  bool done = false;
  // The lambda captures nothing and takes its pointers as parameters: a coroutine keeps its
  // parameters in its own frame, while captures would live in the closure object. `done` must
  // outlive the task.
  auto watch = [](MenusNode* menus, bool* finished) -> rt::Task<> {
    co_await menus->sv_victory(false);
    *finished = true;
  };
  rt::start(menus, watch(menus, &done));
  // No time has passed yet, so the payment of 4 + 3 = 7 and the save must both come before the
  // screen's first wait.
  EXPECT_EQ(globals.player_bp, 7);
  EXPECT_EQ(battle->sv_result, "victory");
  // The comma closes the number, so a balance such as 70 would not match.
  EXPECT_NE(save_text().find("\"player_bp\":7,"), std::string::npos) << save_text();
  EXPECT_EQ(results().result_label()->text, "VICTORY");
  EXPECT_EQ(results().counters_label()->text, "Battles 30    Won 30    Lost 0");
  // The streak shows no trainers row.
  EXPECT_FALSE(results().trainers_row()->is_visible());
  run_for(2);
  // Two seconds without a key show that the screen does not close by itself.
  EXPECT_FALSE(done);
  input.press(rt::Action::Accept);
  run_for(0.5);
  input.release(rt::Action::Accept);
  EXPECT_TRUE(done);
}

TEST_F(ResultsScreenTest, ALostRunShowsDefeatAndOnlyTheBoxUnitsOutsideTheParty) {
  globals.normal_mode = true;
  battle->battle_result = "lose";
  for (const char* species : {"verdik", "kindlet", "brinnow", "fernox"})
    run->player_box->push_back(globals.generate_vesling(species, 3));
  (*run->player_party)[0] = (*run->player_box)[1];
  (*run->player_party)[4] = (*run->player_box)[3];
  run->defeated_trainers = {"Avel", "Kestin"};
  rt::start(menus, menus->sv_game_over(false));
  EXPECT_EQ(results().result_label()->text, "DEFEAT");
  // The party takes box units 1 and 3, so of the four only units 0 and 2 are left for this row.
  EXPECT_EQ(results().box_row()->child_count(), 2u);
  EXPECT_TRUE(results().party_sprite(0)->is_visible());
  // Only party entries 0 and 4 are filled; an empty entry keeps its sprite but hides it.
  EXPECT_FALSE(results().party_sprite(1)->is_visible());
  EXPECT_TRUE(results().defeated_by()->is_visible());
  EXPECT_EQ(results().trainers_row()->child_count(), 2u);
  // Cancel closes the screen as well as Accept, when it is held.
  input.press(rt::Action::Cancel);
  run_for(1.6);
  input.release(rt::Action::Cancel);
  EXPECT_FALSE(results().is_visible());
}

TEST_F(ResultsScreenTest, ANormalRunsClearMarksItsDeckAndTheRunGoesOn) {
  globals.normal_mode = true;
  globals.deck_selected = "kindlet";
  bool done = false;
  auto watch = [](MenusNode* menus, bool* finished) -> rt::Task<> {
    co_await menus->sv_victory(true);
    *finished = true;
  };
  rt::start(menus, watch(menus, &done));
  // The deck is marked as soon as the results start, without waiting for the key.
  EXPECT_TRUE(globals.decks_cleared.get("kindlet", false));
  EXPECT_EQ(results().result_label()->text, "VICTORY");
  EXPECT_FALSE(results().defeated_by()->is_visible());
  input.press(rt::Action::Accept);
  run_for(1.5);
  input.release(rt::Action::Accept);
  EXPECT_TRUE(done);
}

// Where a centred sprite whose cells are `cell` pixels is drawn on the screen.
rt::Rect2 sprite_on_screen(const rt::Sprite& sprite, rt::Vec2 cell) {
  // The cell is centred on the sprite's origin, so a 32-pixel cell runs from -16 to 16. Two
  // opposite corners give the whole rectangle as long as the transform only moves and scales.
  const rt::Transform2 xf = sprite.global_transform();
  const rt::Vec2 from = xf.apply(cell * -0.5);
  return {from, xf.apply(cell * 0.5) - from};
}

TEST_F(ResultsScreenTest, AFullBoxTheWinnersTeamAndManyBeatenTrainersStayApartInsideThePanel) {
  globals.normal_mode = true;
  battle->battle_result = "lose";
  for (int i = 0; i < 10; ++i) run->player_box->push_back(globals.generate_vesling("verdik", 3));
  (*run->player_party)[0] = (*run->player_box)[0];
  for (int slot = 0; slot < 6; ++slot) {
    // The battle owns the unit scenes as children, and the team table only points at them. All six
    // entries are filled to get the widest enemy row.
    auto* unit = battle->make_child<UnitScene>();
    unit->unit_dict = globals.generate_vesling("kindlet", 3);
    battle->enemy_team_copy[static_cast<std::size_t>(slot)] = unit;
  }
  run->defeated_trainers.assign(30, "Avel");
  rt::start(menus, menus->sv_game_over(false));
  run_for(0.3);
  // The sheets' cells: 32-pixel creatures, characters of their own frame size.
  const rt::Vec2 creature{32, 32};
  const rt::Vec2 character{kCharacterFrameWidth, kCharacterFrameHeight};
  std::vector<rt::Rect2> drawn;
  auto add_sprites = [&drawn](const rt::Node& row, rt::Vec2 cell) {
    for (std::size_t i = 0; i < row.child_count(); ++i) {
      const rt::Node* child = row.child(i);
      const auto* sprite = dynamic_cast<const rt::Sprite*>(child);
      // Some rows hold sprites directly, others wrap them in a node with a child named Portrait;
      // both kinds are measured. Hidden sprites are left out, so empty party slots add nothing.
      if (!sprite) sprite = child->find_as<rt::Sprite>("Portrait");
      if (sprite && sprite->is_visible_in_tree()) drawn.push_back(sprite_on_screen(*sprite, cell));
    }
  };
  add_sprites(*results().find("Party"), creature);
  add_sprites(*results().box_row(), creature);
  add_sprites(*results().defeated_by()->find("Slots"), creature);
  add_sprites(*results().defeated_by()->find("PortraitBox"), character);
  add_sprites(*results().trainers_row(), character);
  drawn.push_back(on_screen(*results().find_as<rt::ColorRect>("Button")));
  // One party unit, nine left in the box, six enemies, one portrait, thirty trainers and the
  // button make 48. Without this count, a sprite that was not drawn would pass the overlap check
  // unnoticed.
  ASSERT_EQ(drawn.size(), 1u + 9 + 6 + 1 + 30 + 1);
  const rt::Rect2 panel = on_screen(*results().find_as<rt::ColorRect>("Back"));
  for (std::size_t a = 0; a < drawn.size(); ++a) {
    SCOPED_TRACE(a);
    const rt::Rect2& r = drawn[a];
    EXPECT_GE(r.position.x, panel.position.x);
    EXPECT_GE(r.position.y, panel.position.y);
    EXPECT_LE(r.position.x + r.size.x, panel.position.x + panel.size.x);
    EXPECT_LE(r.position.y + r.size.y, panel.position.y + panel.size.y);
    // Starting at a + 1 compares each pair once and never a rectangle with itself.
    for (std::size_t b = a + 1; b < drawn.size(); ++b) EXPECT_FALSE(overlap(r, drawn[b])) << b;
  }
}

}  // namespace
}  // namespace game::test
