/*
 * Drives the options screen with simulated taps and checks that three things agree: the value in
 * globals.options, what the screen draws, and the audio player or platform that obeys it.
 * OptionsTest builds a level with a music player, and its open() and go_to() bring the cursor to a
 * row before a test acts on it. Opening moves menus->state to options, adjusting a volume holds it
 * at locked, and closing restores the state from before. Two more fixtures build their scene
 * differently, one from preset saved switches and one under a CoreScene that owns a fake file
 * dialog.
 */
#include "game/menus/options_screen.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <stdexcept>
#include <vector>

#include "game/menus/menus_fixture.h"
#include "game/state/core_scene.h"
#include "runtime/platform/fake_file_dialog.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/renderer.h"
#include "support/temp_dir.h"

namespace game::test {
namespace {

class OptionsTest : public MenusTest {
 protected:
  // The player's pointer is taken while the level is still in hand. Moving the unique_ptr into
  // open_scene() hands over ownership but leaves the node where it is, so `music` stays valid.
  void SetUp() override {
    auto level = std::make_unique<rt::Node>("Level");
    music = level->make_child<rt::AudioPlayer>("BGMPlayer");
    open_scene(std::move(level));
    screen = menus->options_screen();
  }

  // Opens the screen from `from` and waits until it takes input.
  void open(UiState from = UiState::off) {
    // The state is written before show_options() runs, because it is the state that closing the
    // screen must bring back.
    menus->state = from;
    rt::start(menus, menus->show_options());
    run_for(0.15);
    ASSERT_EQ(menus->state, UiState::options);
  }
  // The cursor keeps its row between openings, so the starting row is not assumed. Down wraps
  // round to reach rows above it. Nothing else ends the loop, so `row` must be a row the cursor
  // can stop on.
  void go_to(int row) {
    while (screen->option_index() != row) tap(rt::Action::down);
  }

  rt::AudioPlayer* music = nullptr;
  OptionsScreen* screen = nullptr;
};

// Needs both volumes to start at 1.0. Ten taps of 0.1 cover the range and the eleventh, in each
// direction, proves that the value stops at the end instead of passing it.
TEST_F(OptionsTest, AVolumeStepsThroughElevenLevelsAndStopsAtBothEnds) {
  struct Case {
    OptionsScreen::Row row;
    const char* key;
    // A callable and not a number, so that the volume is read after the taps and not when the
    // table is built.
    std::function<float()> player_volume;
  };
  const std::vector<Case> cases = {
      {OptionsScreen::music, "bgm_volume", [this] { return music->volume_linear(); }},
      {OptionsScreen::sound, "se_volume", [this] { return menus->gui_player()->volume_linear(); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    open();
    go_to(c.row);
    tap(rt::Action::Accept);
    // While a volume is being adjusted the state is locked; the second Accept, after the steps,
    // gives it back to options.
    EXPECT_EQ(menus->state, UiState::locked);
    run_for(0.05);
    rt::ColorRect* bar = screen->volume_bar(c.row);
    for (int step = 1; step <= 11; ++step) {
      tap(rt::Action::left);
      // Step 3 expects 1.0 - 0.3 = 0.7, step 10 expects 0 and step 11 still 0. The comparison
      // needs a tolerance because 0.1 has no exact binary form and the error adds up over the
      // steps.
      const double expected = step <= 10 ? 1.0 - 0.1 * step : 0.0;
      EXPECT_NEAR(globals.options.get(c.key), expected, 1e-9) << "step down " << step;
      EXPECT_NEAR(bar->scale.x, expected, 1e-9);
    }
    EXPECT_NEAR(c.player_volume(), 0, 1e-9);
    // The tap against the lower end brings no refusal sound: the cursor sound is still the last
    // one heard.
    EXPECT_EQ(last_sound(), kCursorSound);
    for (int step = 1; step <= 11; ++step) {
      tap(rt::Action::right);
      const double expected = step <= 10 ? 0.1 * step : 1.0;
      EXPECT_NEAR(globals.options.get(c.key), expected, 1e-9) << "step up " << step;
    }
    // The player's volume is not the option's number: an option of 1.0 plays at 0.177 linear,
    // while 0 is silent in both.
    EXPECT_NEAR(c.player_volume(), 0.177, 1e-6);
    tap(rt::Action::Accept);
    EXPECT_EQ(menus->state, UiState::options);
    tap(rt::Action::Cancel);
    // Gives the screen time to close, so that the next case opens it afresh.
    run_for(0.2);
  }
}

// The option changes after the scene is built, so the bar is right only if opening reads the
// options again. The sound volume is left alone and shows its starting 1.0.
TEST_F(OptionsTest, OpeningShowsTheBarsAtTheirVolumes) {
  globals.options.set("bgm_volume", 0.3);
  open();
  EXPECT_NEAR(screen->volume_bar(OptionsScreen::music)->scale.x, 0.3, 1e-9);
  EXPECT_NEAR(screen->volume_bar(OptionsScreen::sound)->scale.x, 1.0, 1e-9);
}

// SDL's dummy video driver gives a real window without a display, so the switch is seen in the
// window's own flags; where even that cannot open, the platform's record stands in for it.
std::unique_ptr<rt::Renderer> dummy_window() {
  // SDL picks its video driver when the video subsystem starts, so the hint has to be set before
  // the window is made.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  try {
    return rt::Renderer::windowed(rt::WindowOptions{"options", false, true},
                                  [](const std::string&) { return std::string(); });
  } catch (const std::exception&) {
    return nullptr;
  }
}

TEST_F(OptionsTest, SwitchingTwiceReturnsTheWindowAndTheLabel) {
  // This local window is destroyed at the end of the test, before the fixture's platform. It is
  // therefore detached on the last line, or the platform would keep a pointer to a dead window.
  std::unique_ptr<rt::Renderer> window = dummy_window();
  if (window) platform.attach_window(window->window());
  struct Case {
    OptionsScreen::Row row;
    const char* key;
    const char* name;
    std::function<bool()> window_on;
  };
  const std::vector<Case> cases = {
      {OptionsScreen::fullscreen, "fullscreen", "Fullscreen",
       [this] { return platform.is_fullscreen(); }},
      {OptionsScreen::vsync, "v-sync", "V-Sync", [this] { return platform.vsync(); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The starting value is read because the two switches need not start alike. A switch that
    // starts on expects off after the first Accept and on after the second.
    const bool was_on = c.window_on();
    open();
    go_to(c.row);
    for (bool on : {!was_on, was_on}) {
      tap(rt::Action::Accept);
      EXPECT_EQ(c.window_on(), on);
      // Options hold numbers, so a switch is saved as 1 or 0.
      EXPECT_EQ(globals.options.get(c.key), on ? 1 : 0);
      EXPECT_EQ(screen->row_label(c.row)->text, std::string(c.name) + (on ? ": ON" : ": OFF"));
    }
    tap(rt::Action::Cancel);
    run_for(0.2);
  }
  platform.attach_window(nullptr);
}

TEST_F(OptionsTest, ReturnsToTheStateItWasOpenedIn) {
  for (UiState from : {UiState::off, UiState::menu}) {
    open(from);
    const int before = screen->option_index();
    tap(rt::Action::up);
    // Up from row 0 lands on options_amount itself, so that constant is the index of the last row,
    // and the rows run from 0 to options_amount inclusive.
    EXPECT_EQ(screen->option_index(), before == 0 ? OptionsScreen::options_amount : before - 1);
    tap(rt::Action::Cancel);
    // Cancel does not change the state at once; the old state comes back during the 0.1 seconds
    // that follow.
    EXPECT_EQ(menus->state, UiState::options);
    run_for(0.1);
    EXPECT_EQ(menus->state, from);
  }
  // The cursor stays where it was between openings.
  open();
  // From row 0 the first pass went up to options_amount and the second to options_amount - 1,
  // where this third opening finds it.
  EXPECT_EQ(screen->option_index(), OptionsScreen::options_amount - 1);
}

// The saved window settings at start: missing keys take their defaults, and the window and the
// labels follow what is saved.
class OptionsStartTest : public MenusTest {};

TEST_F(OptionsStartTest, TheWindowFollowsTheSavedSwitchesFromTheStart) {
  struct Case {
    std::vector<std::pair<const char*, double>> saved;
    bool fullscreen;
    bool vsync;
  };
  for (const Case& c :
       {Case{{}, false, true}, Case{{{"fullscreen", 1}, {"v-sync", 0}}, true, false}}) {
    SCOPED_TRACE(c.fullscreen);
    // Assigning the whole table drops both switch keys, so the first case really starts without
    // them. It must happen before open_scene(), where the saved settings are applied.
    globals.options = {{"bgm_volume", 1.0}, {"se_volume", 1.0}};
    for (const auto& [key, value] : c.saved) globals.options.set(key, value);
    open_scene();
    // The fallback of -1 tells a missing key from a saved 0, so this also proves that defaults are
    // written into the options.
    EXPECT_EQ(globals.options.get("fullscreen", -1), c.fullscreen ? 1 : 0);
    EXPECT_EQ(globals.options.get("v-sync", -1), c.vsync ? 1 : 0);
    EXPECT_EQ(platform.is_fullscreen(), c.fullscreen);
    EXPECT_EQ(platform.vsync(), c.vsync);
    EXPECT_EQ(menus->options_screen()->row_label(OptionsScreen::fullscreen)->text,
              c.fullscreen ? "Fullscreen: ON" : "Fullscreen: OFF");
    // queue_free() only marks the scene for removal; the step carries it out before the next case
    // opens its own.
    content->queue_free();
    tree.step();
  }
}

// Export and import go through the root's file chooser and close the screen at once.
class OptionsFileTest : public MenusTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform.set_data_dir(data.path()));
    auto dialog = std::make_unique<rt::FakeFileDialog>();
    // CoreScene takes ownership of the dialog, so the test keeps a plain pointer to look into it
    // afterwards.
    chooser = dialog.get();
    auto level = std::make_unique<rt::Node>("Level");
    rt::Node* level_node = level.get();
    tree.root()->add_child(std::make_unique<CoreScene>(std::move(dialog), std::move(level)));
    content = level_node;
    menus = add_menus(*content);
    run_for(0.05);
  }

  rt::testing::TempDir data;
  rt::FakeFileDialog* chooser = nullptr;
};

TEST_F(OptionsFileTest, ExportAndImportOpenTheChooserAndCloseTheScreen) {
  for (auto [row, mode] : {std::pair{OptionsScreen::export_file, rt::FileDialogMode::save_file},
                           std::pair{OptionsScreen::import_file, rt::FileDialogMode::open_file}}) {
    SCOPED_TRACE(row);
    menus->state = UiState::menu;
    rt::start(menus, menus->show_options());
    run_for(0.15);
    while (menus->options_screen()->option_index() != row) tap(rt::Action::down);
    // The list of popups keeps growing over both rows: export expects one entry, import two.
    const size_t before = chooser->popups().size();
    tap(rt::Action::Accept);
    ASSERT_EQ(chooser->popups().size(), before + 1);
    EXPECT_EQ(chooser->popups().back().mode, mode);
    EXPECT_TRUE(chooser->is_open());
    run_for(0.1);
    EXPECT_EQ(menus->state, UiState::menu);
    // Closes the chooser, which is still open although the menu is already back, before the next
    // row is tried.
    chooser->cancel();
  }
}

}  // namespace
}  // namespace game::test
