/*
 * Opens the collection screen in a plain scene, from the pause menu and over a title, and checks
 * which tiles show as cleared and who has control meanwhile. Clears are written to the globals
 * before the scene opens, and the screen is read afterwards. Deck tiles are found by their
 * position, which follows deck_keys, and league tiles by their key. Deck and league tiles turn
 * gold when cleared, while the separate Kalvoth tile turns to full white instead.
 */
#include "game/menus/collection_screen.h"

#include <gtest/gtest.h>

#include "game/menus/menus_fixture.h"
#include "game/state/progress_keys.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/renderer.h"

namespace game::test {
namespace {

class CollectionTest : public MenusTest {
 protected:
  CollectionScreen& screen() const { return *menus->find_as<CollectionScreen>("Collection"); }
  static bool gold(const rt::Node* tile) {
    // A null pointer or a node of another type gives false, so a tile that was not found also
    // reads as not gold.
    const auto* rect = dynamic_cast<const rt::ColorRect*>(tile);
    return rect && rect->color == rt::Color::hex(CollectionScreen::cleared_color);
  }
};

// An own-menu scene: the title locks its menu while the collection is over it.
class FakeTitle : public rt::Node, public OwnMenuScene {
 public:
  FakeTitle() : rt::Node("TitleScene") {}
  // Only records the call, so a test can tell whether the title's menu is held at that moment.
  void lock_own_menu() override { locked = true; }
  void unlock_own_menu() override { locked = false; }
  bool locked = false;
};

TEST_F(CollectionTest, AFreshSaveShowsNothingCleared) {
  open_scene();
  const rt::Node2D& decks = *screen().deck_grid();
  // Stops the test if tiles are missing; the loop below would pass on an empty grid.
  ASSERT_EQ(decks.child_count(), deck_keys().size());
  for (size_t i = 0; i < decks.child_count(); ++i) EXPECT_FALSE(gold(decks.child(i)));
  EXPECT_NE(screen().kalvoth_tile()->modulate, rt::Color::hex("#ffffff"));
}

TEST_F(CollectionTest, TheLeagueGridKeepsItsShapeWithInvisibleBlanks) {
  open_scene();
  const rt::Node2D& grid = *screen().lc_grid();
  size_t cells = 0, blanks = 0, characters = 0;
  for (const auto& [key, data] : game.LC_pools) {
    // Kalvoth has a pool but its tile is not part of this grid, which is why the cell count below
    // is the number of pools less one.
    if (key == LcPools::kKalvothKey) continue;
    const auto* tile = grid.find_as<rt::ColorRect>(key);
    ASSERT_NE(tile, nullptr) << key;
    ++cells;
    if (LcPools::is_blank(key)) {
      ++blanks;
      // A blank stays in the grid with alpha 0, so it keeps its cell without being seen.
      EXPECT_EQ(tile->modulate.a, 0) << key;
    } else {
      ++characters;
      EXPECT_NE(tile->find("Portrait"), nullptr) << key;
    }
  }
  EXPECT_EQ(cells, game.LC_pools.size() - 1);
  EXPECT_EQ(characters, lc_character_keys().size());
  EXPECT_EQ(blanks, cells - characters);
}

TEST_F(CollectionTest, ClearsTurnTheirTilesGold) {
  const std::string deck(deck_keys()[2]);
  const std::string character(lc_character_keys()[5]);
  globals.decks_cleared.set(deck, true);
  globals.LC_cleared.set(character, true);
  globals.event_flags.set("kalvoth_cleared", true);
  open_scene();
  // Only index 2 was cleared, so the loop also catches gold on a neighbouring deck.
  for (size_t i = 0; i < deck_keys().size(); ++i)
    EXPECT_EQ(gold(screen().deck_grid()->child(i)), i == 2) << deck_keys()[i];
  EXPECT_TRUE(gold(screen().lc_grid()->find(character)));
  EXPECT_FALSE(gold(screen().lc_grid()->find(std::string(lc_character_keys()[0]))));
  EXPECT_EQ(screen().kalvoth_tile()->modulate, rt::Color::hex("#ffffff"));
}

TEST_F(CollectionTest, FromThePauseMenuOnlyCancelLeavesAndTheMenuComesBack) {
  globals.test_mode = false;
  open_scene();
  menus->show_menu();
  run_for(0.1);
  tap(rt::Action::down);
  tap(rt::Action::down);
  tap(rt::Action::Accept);
  EXPECT_EQ(menus->state, UiState::locked);
  EXPECT_TRUE(screen().is_visible());
  run_for(0.2);
  // None of these may close the screen or give control back to the pause menu beneath it.
  for (rt::Action ignored : {rt::Action::Accept, rt::Action::left, rt::Action::down}) tap(ignored);
  EXPECT_TRUE(screen().is_visible());
  EXPECT_EQ(menus->state, UiState::locked);
  tap(rt::Action::Cancel);
  EXPECT_FALSE(screen().is_visible());
  EXPECT_EQ(last_sound(), kCancelSound);
  // The screen is hidden on the tap itself, but the menus get a few more frames to return from
  // locked to the pause menu.
  run_for(0.05);
  EXPECT_EQ(menus->state, UiState::menu);
  EXPECT_EQ(menus->find_as<rt::Node2D>("PauseMenu/Entries")->modulate.a, 1);
}

TEST_F(CollectionTest, OverTheTitleItLocksTheTitlesOwnMenu) {
  auto owned = std::make_unique<FakeTitle>();
  // Kept before ownership moves into the scene; it stays valid as long as the scene holds the
  // node.
  FakeTitle* title = owned.get();
  open_scene(std::move(owned));
  // The task lasts as long as the screen is up, so it is done only after Cancel. The title is
  // locked before any frame has run, and the menus' own state stays off because here the title's
  // menu is the one to hold back.
  rt::TaskRef shown = rt::start(menus, menus->show_trainer_menu());
  EXPECT_TRUE(title->locked);
  EXPECT_EQ(menus->state, UiState::off);
  run_for(0.2);
  tap(rt::Action::Cancel);
  EXPECT_TRUE(shown.done());
  EXPECT_FALSE(title->locked);
  EXPECT_FALSE(screen().is_visible());
}

TEST_F(CollectionTest, MissingPortraitsDrawNothing) {
  open_scene();
  rt::start(menus, menus->show_trainer_menu());
  run_for(0.2);
  auto renderer = rt::Renderer::headless([](const std::string&) { return std::string(); });
  // No pixels are compared: the test passes when drawing the whole tree returns normally.
  renderer->render_tree(tree);
  SUCCEED();
}

}  // namespace
}  // namespace game::test
