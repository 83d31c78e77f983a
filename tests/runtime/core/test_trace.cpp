// The event trace: its line form, its clock, and silence where no trace is wanted.
#include "runtime/core/trace.h"

#include <gtest/gtest.h>

#include <sstream>

#include "runtime/core/scene_tree.h"

using namespace rt;

namespace {

TEST(Trace, OneStampedLinePerEvent) {
  SceneTree tree;
  std::ostringstream out;
  Trace trace_service(tree, out);
  tree.set_service(&trace_service);
  trace(&tree, "scene", "Files/Title/title_scene");
  // The clock counts stepped frames: 90 frames at 60 per second give the stamp 1.500.
  tree.step_frames(90);
  // A line break in the detail would split one event over two lines, so the carriage return and
  // the newline each become a space.
  trace(&tree, "notification", "You got\nthree\r\nlines");
  // Empty detail also drops the separating space, so the line ends right after the kind.
  trace(&tree, "close", "");
  EXPECT_EQ(out.str(),
            "0.000 scene Files/Title/title_scene\n"
            "1.500 notification You got three  lines\n"
            "1.500 close\n");
}

TEST(Trace, WritesNothingWithoutATrace) {
  SceneTree tree;
  EXPECT_FALSE(tracing(&tree));
  EXPECT_FALSE(tracing(nullptr));
  trace(&tree, "scene", "x");
  trace(nullptr, "scene", "x");
}

TEST(Trace, AFileThatCannotBeMadeIsRefusedWithItsReason) {
  SceneTree tree;
  std::string error;
  EXPECT_EQ(Trace::to_file(tree, "/nonexistent-folder/run.trace", &error), nullptr);
  EXPECT_NE(error.find("/nonexistent-folder/run.trace"), std::string::npos);
}

}  // namespace
