/*
 * Drives the fake file dialog the way a game and a test would together: popup opens it and logs
 * the request, then choose or cancel closes it and fires the matching signal. The second test
 * checks that the fake can take the real dialog's place in a scene tree.
 */
#include "runtime/platform/fake_file_dialog.h"

#include <gtest/gtest.h>

#include "runtime/core/scene_tree.h"

namespace {

TEST(FakeFileDialog, RecordsPopupsAndReportsTheChoice) {
  rt::FakeFileDialog dialog;
  std::vector<std::string> picked;
  int cancels = 0;
  dialog.file_selected.connect([&](std::string path) { picked.push_back(path); });
  dialog.canceled.connect([&] { ++cancels; });

  dialog.popup(rt::FileDialogMode::save_file, "/home/p/Desktop", "vesling_tarnwick.save",
               {"*.save"});
  EXPECT_TRUE(dialog.is_open());
  ASSERT_EQ(dialog.popups().size(), 1u);
  const auto& shown = dialog.popups()[0];
  EXPECT_EQ(shown.mode, rt::FileDialogMode::save_file);
  EXPECT_EQ(shown.start_dir, "/home/p/Desktop");
  EXPECT_EQ(shown.file_name, "vesling_tarnwick.save");
  EXPECT_EQ(shown.filters, std::vector<std::string>{"*.save"});

  dialog.choose("/home/p/Desktop/vesling_tarnwick.save");
  EXPECT_FALSE(dialog.is_open());
  EXPECT_EQ(picked, std::vector<std::string>{"/home/p/Desktop/vesling_tarnwick.save"});

  dialog.popup(rt::FileDialogMode::open_file, "/home/p", "", {});
  dialog.cancel();
  EXPECT_FALSE(dialog.is_open());
  EXPECT_EQ(cancels, 1);
  // Still one entry: cancelling closes the dialog without firing file_selected.
  EXPECT_EQ(picked.size(), 1u);
  EXPECT_EQ(dialog.popups().back().mode, rt::FileDialogMode::open_file);
}

TEST(FakeFileDialog, StandsInTheTreeAsTheFileDialogNode) {
  rt::SceneTree tree;
  auto* dialog = tree.root()->make_child<rt::FakeFileDialog>();
  // make_child got no name, so the fake must call itself "FileDialog" for this lookup to find it.
  EXPECT_EQ(tree.root()->find_as<rt::FileDialog>("FileDialog"), dialog);
  auto copy = dialog->duplicate();
  // The cast fails if duplicate() builds a plain FileDialog instead of the derived type.
  EXPECT_NE(dynamic_cast<rt::FakeFileDialog*>(copy.get()), nullptr);
}

}  // namespace
