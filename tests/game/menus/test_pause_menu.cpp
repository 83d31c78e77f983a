#include "game/menus/pause_menu.h"

#include <gtest/gtest.h>

#include "game/menus/menus_fixture.h"
#include "game/state/player_data.h"
#include "support/hub_stubs.h"

namespace game::test {
namespace {

class FakeEvents : public StubCutscenes, public PauseMenuEvents {
 public:
  void suspend_game_event() override { ++suspends; }
  void quit_game_event() override { ++quits; }
  int suspends = 0;
  int quits = 0;
};

class FakeWalker : public rt::Node, public PauseMenuPlayer {
 public:
  FakeWalker() : rt::Node("Player") {}
  // Registers itself as the global player when it enters the tree, so calls made through
  // globals.player end in `free`.
  void ready() override { Game::of(*this).globals.player = this; }
  void set_player_free(bool f) override { free = f; }
  bool free = true;
};

class PauseMenuTest : public MenusTest {
 protected:
  void SetUp() override {
    auto level = run_scene();
    stage = level->make_child<StubHub>("Hub");
    events = level->make_child<FakeEvents>();
    walker = level->make_child<FakeWalker>();
    open_scene(std::move(level));
  }

  void open_menu() {
    menus->show_menu();
    run_for(0.1);
    ASSERT_EQ(menus->state, UiState::menu);
  }
  // Moves the cursor to an entry from the top.
  void pick(int entry) {
    // The entry's number is also the count of Down taps, which holds only with the cursor on entry
    // 0, where each opening puts it.
    for (int i = 0; i < entry; ++i) tap(rt::Action::down);
    tap(rt::Action::Accept);
  }

  StubHub* stage = nullptr;
  FakeEvents* events = nullptr;
  FakeWalker* walker = nullptr;
};

TEST_F(PauseMenuTest, CursorWrapsBothWaysAndEveryOpeningStartsOnParty) {
  open_menu();
  EXPECT_EQ(menus->selector_index(), 0);
  EXPECT_TRUE(menus->regular_menu());
  EXPECT_FALSE(walker->free);
  tap(rt::Action::up);
  EXPECT_EQ(menus->selector_index(), PauseMenu::quit);
  EXPECT_EQ(last_sound(), kCursorSound);
  tap(rt::Action::down);
  EXPECT_EQ(menus->selector_index(), PauseMenu::party);
  tap(rt::Action::down);
  tap(rt::Action::down);

  // Closed from the third entry, so the check at the end shows a reset and not a cursor that never
  // moved.
  tap(rt::Action::Cancel);
  EXPECT_EQ(last_sound(), kCancelSound);
  EXPECT_EQ(menus->state, UiState::locked);
  EXPECT_FALSE(menus->regular_menu());
  run_for(0.3);
  EXPECT_EQ(menus->state, UiState::off);
  // The player stays held through the slide; freedom returns together with the off state.
  EXPECT_TRUE(walker->free);

  open_menu();
  EXPECT_EQ(menus->selector_index(), 0);
}

// With an empty box the Party entry still gives the accept sound, but the menu stays where it is.
TEST_F(PauseMenuTest, PartyAndItemsAnswerByWhatTheRunHolds) {
  struct Case {
    const char* what;
    int entry;
    bool box_holds_a_unit;
    const char* sound;
    UiState opens;
  };
  for (const Case& c :
       {Case{"party, empty box", PauseMenu::party, false, kAcceptSound, UiState::menu},
        Case{"party, a unit in the box", PauseMenu::party, true, kAcceptSound, UiState::party},
        Case{"items", PauseMenu::items, false, kAcceptSound, UiState::items}}) {
    SCOPED_TRACE(c.what);
    // The cases share one scene, so the box is emptied or the second case's unit would remain in
    // the third.
    run->player_box->clear();
    if (c.box_holds_a_unit) run->player_box->push_back(globals.generate_vesling("verdik", 3));
    open_menu();
    pick(c.entry);
    EXPECT_EQ(last_sound(), c.sound);
    run_for(0.6);
    EXPECT_EQ(menus->state, c.opens);
    // A screen opened from the menu needs a Cancel of its own; the one after this block closes the
    // menu itself.
    if (c.opens != UiState::menu) {
      tap(rt::Action::Cancel);
      run_for(0.5);
      EXPECT_EQ(menus->state, UiState::menu);
    }
    tap(rt::Action::Cancel);
    run_for(0.4);
  }
}

TEST_F(PauseMenuTest, SuspendIsRefusedAtTheLastStageOnly) {
  for (int level : {0, 2, 3}) {
    SCOPED_TRACE(level);
    stage->stage = level;
    // The counter runs on over the three levels, so only its growth counts: 1 at levels 0 and 2,
    // and 0 at level 3.
    const int before = events->suspends;
    open_menu();
    pick(PauseMenu::suspend);
    EXPECT_EQ(events->suspends - before, level > 2 ? 0 : 1);
    EXPECT_EQ(last_sound(), level > 2 ? kBuzzerSound : kAcceptSound);
    tap(rt::Action::Cancel);
    run_for(0.4);
  }
  // The stage is still 3 here, so this also shows that quitting is allowed where suspending is
  // refused.
  open_menu();
  pick(PauseMenu::quit);
  EXPECT_EQ(events->quits, 1);
}

TEST_F(PauseMenuTest, CloseMenuTakesNoInputAndFreesThePlayerAfterItsSlide) {
  open_menu();
  rt::start(menus, menus->close_menu());
  EXPECT_EQ(menus->state, UiState::locked);
  tap(rt::Action::down);
  tap(rt::Action::Cancel);
  EXPECT_EQ(menus->selector_index(), 0);
  run_for(0.6);
  EXPECT_EQ(menus->state, UiState::locked);
  // This close takes longer than the one by Cancel: after 0.6 seconds the player is still held,
  // and 0.1 later it is free.
  EXPECT_FALSE(walker->free);
  run_for(0.1);
  EXPECT_EQ(menus->state, UiState::off);
  EXPECT_TRUE(walker->free);
}

TEST_F(PauseMenuTest, DimmingDrawsTheEntriesHalfSeen) {
  open_menu();
  auto* entries = menus->find_as<rt::Node2D>("PauseMenu/Entries");
  menus->disable_menu();
  // The alpha 0x82 is 130 of 255, about 0.51, hence the tolerance.
  EXPECT_NEAR(entries->modulate.a, 0x82 / 255.0, 1e-3);
  menus->enable_menu();
  EXPECT_EQ(entries->modulate.a, 1);
}

}  // namespace
}  // namespace game::test
