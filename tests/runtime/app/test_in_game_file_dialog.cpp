/*
 * Drives the in-game file chooser with simulated actions, as a player without a mouse would. The
 * fixture installs the input on a scene tree, adds the dialog under the root and records what its
 * two signals report. Tests open it with popup, tap actions and look at the picked paths.
 */
#include <gtest/gtest.h>

#include "runtime/app/in_game_file_dialog.h"
#include "runtime/core/scene_tree.h"
#include "runtime/input/input.h"
#include "support/temp_dir.h"

using namespace rt;

namespace {

struct InGameFileDialogTest : ::testing::Test {
  rt::testing::TempDir dir;
  SceneTree tree;
  Input input;
  InGameFileDialog* dialog = nullptr;
  std::vector<std::string> picked;
  int canceled = 0;

  void SetUp() override {
    input.install(tree);
    dialog = tree.root()->make_child<InGameFileDialog>();
    dialog->file_selected.connect([this](std::string p) { picked.push_back(p); });
    dialog->canceled.connect([this] { ++canceled; });
  }
  // Takes two frames, one with the action down and one with it up, so that the next tap counts as
  // a new press.
  void tap(Action a) {
    input.press(a);
    tree.step();
    input.release(a);
    tree.step();
  }
};

TEST_F(InGameFileDialogTest, OpensAFileWithTheGameActions) {
  dir.make_file("a.save");
  dir.make_file("b.save");
  dialog->popup(FileDialogMode::open_file, dir.path(), "", {"*.save"});
  EXPECT_TRUE(dialog->is_open());
  tap(Action::down);  // from ".." to a.save, then b.save
  tap(Action::down);
  tap(Action::Accept);
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_EQ(picked[0], dir / "b.save");
  EXPECT_FALSE(dialog->is_open());
}

TEST_F(InGameFileDialogTest, SavesHereUnderTheGivenNameAndCancelCloses) {
  dialog->popup(FileDialogMode::save_file, dir.path(), "vesling_tarnwick.save", {});
  // No movement is needed: when saving, the row selected at first confirms the folder with the
  // suggested name.
  tap(Action::Accept);
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_EQ(picked[0], dir / "vesling_tarnwick.save");
  dialog->popup(FileDialogMode::save_file, dir.path(), "x.save", {});
  tap(Action::Cancel);
  EXPECT_EQ(canceled, 1);
  // The same dialog is opened a second time, and canceling it adds no path to the one picked
  // before.
  EXPECT_EQ(picked.size(), 1u);
}

TEST_F(InGameFileDialogTest, ThePressThatOpenedItPicksNothing) {
  // An options screen earlier in the tree opens the chooser on the frame Accept is pressed.
  struct Opener : Node {
    InGameFileDialog* dialog;
    Input* input;
    std::string dir;
    Opener(InGameFileDialog* d, Input* i, std::string p)
        : Node("Opener"), dialog(d), input(i), dir(p) {
      set_frame_callbacks(true);
    }
    void fixed_update(double) override {
      if (input->is_action_just_pressed(Action::Accept) && !dialog->is_open())
        dialog->popup(FileDialogMode::save_file, dir, "x.save", {});
    }
  };
  auto* opener = tree.root()->make_child<Opener>(dialog, &input, dir.path());
  // Placed first so that the opener updates before the dialog. The dialog then becomes open within
  // the frame in which Accept still counts as just pressed, and it must ignore that press.
  tree.root()->move_child(opener, 0);
  tap(Action::Accept);
  EXPECT_TRUE(picked.empty());
  EXPECT_TRUE(dialog->is_open());
}

}  // namespace
