/*
 * Tests the camera in two layers. First come the pure functions that follow a target on one axis,
 * smooth a movement and clamp a view to limits. Then a camera is hung under a moving node in a
 * scene tree, and each tree.step() lets it update from its settings. There, the view is 1536 x 864
 * world pixels at zoom 1, so half of it is 768 x 432.
 */
#include "runtime/render/camera2d.h"

#include <gtest/gtest.h>

#include "runtime/core/scene_tree.h"
#include "runtime/render/screen.h"

namespace rt {
namespace {

struct DragCase {
  const char* name;
  double centre, target;
  DragAxis drag;
  double expected;
};

class DragAxisMath : public ::testing::TestWithParam<DragCase> {};

TEST_P(DragAxisMath, MovesTheCentre) {
  const DragCase& c = GetParam();
  // Half extent 100: a margin of 0.2 is 20 pixels.
  EXPECT_DOUBLE_EQ(drag_axis(c.centre, c.target, 100, c.drag), c.expected);
}

// The braces hold the switch, the before margin, the after margin and the offset. While dragging,
// the centre moves just enough to put the target on the margin: 50 - 20 = 30, or -50 + 30 = -20.
// With dragging off, the offset scales one margin and is added to the target: 50 - 0.5 * 40 = 30
// and 50 + 1 * 20 = 70.
INSTANTIATE_TEST_SUITE_P(
    Cases, DragAxisMath,
    ::testing::Values(
        DragCase{"inside_margins_stays", 0, 15, {true, 0.2, 0.2, 0}, 0},
        DragCase{"past_after_margin_follows", 0, 50, {true, 0.2, 0.2, 0}, 30},
        DragCase{"past_before_margin_follows", 0, -50, {true, 0.3, 0.2, 0}, -20},
        DragCase{"zero_margins_lock_on", 0, 50, {true, 0, 0, 0}, 50},
        DragCase{"offset_ignored_while_dragging", 0, 10, {true, 0.2, 0.2, -1}, 0},
        DragCase{"off_centres_on_target", 0, 50, {false, 0.2, 0.2, 0}, 50},
        DragCase{"off_negative_offset_uses_after_margin", 0, 50, {false, 0.2, 0.4, -0.5}, 30},
        DragCase{"off_positive_offset_uses_before_margin", 0, 50, {false, 0.2, 0.4, 1}, 70}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return info.param.name; });

TEST(SmoothToward, IsFrameRateIndependentAndConverges) {
  Vec2 from{0, 0}, to{100, -50};
  // Two short steps must equal one long one. A plain blend by rate times time would not: two steps
  // of 0.5 reach 75, while one step of 1 reaches 100.
  Vec2 two_steps = smooth_toward(smooth_toward(from, to, 5, 0.1), to, 5, 0.1);
  Vec2 one_step = smooth_toward(from, to, 5, 0.2);
  EXPECT_NEAR(two_steps.x, one_step.x, 1e-9);
  EXPECT_NEAR(two_steps.y, one_step.y, 1e-9);
  EXPECT_EQ(smooth_toward(from, to, 5, 0), from);
  Vec2 late = smooth_toward(from, to, 5, 100);
  EXPECT_NEAR(late.x, 100, 1e-9);
  EXPECT_GT(one_step.x, 0);
  EXPECT_LT(one_step.x, 100);
}

TEST(ClampToLimits, KeepsTheViewInside) {
  Rect2 limits{{0, 0}, {1000, 500}};
  Vec2 half{100, 50};
  EXPECT_EQ(clamp_to_limits({500, 250}, half, limits), (Vec2{500, 250}));
  // The centre may range over 100..900 by 50..450, so 20 rises to 100 and 480 drops to 450.
  EXPECT_EQ(clamp_to_limits({20, 480}, half, limits), (Vec2{100, 450}));
  // A view larger than the limits sits in their middle.
  EXPECT_EQ(clamp_to_limits({20, 30}, {600, 50}, limits), (Vec2{500, 50}));
}

class CameraInTree : public ::testing::Test {
 protected:
  void SetUp() override {
    player = tree.root()->make_child<Node2D>("Player");
    player->position = {1000, 500};
    camera = player->make_child<Camera2D>("Camera");
  }
  Vec2 on_screen(Vec2 world) const { return camera->view_transform().apply(world); }

  SceneTree tree;
  Node2D* player = nullptr;
  Camera2D* camera = nullptr;
};

TEST_F(CameraInTree, PutsItsParentAtTheScreenCentreWithZoom) {
  // No step has run yet, so the view must be right from the moment the camera joins the tree.
  EXPECT_EQ(on_screen(player->position), screen_center);
  camera->zoom = {2, 2};
  EXPECT_EQ(on_screen(player->position + Vec2{10, -5}), (screen_center + Vec2{20, -10}));
}

TEST_F(CameraInTree, DragMarginsScaleWithZoom) {
  camera->drag_horizontal_enabled = true;
  camera->drag_vertical_enabled = true;
  camera->zoom = {2, 2};
  tree.step();
  // Half view at zoom 2 is 384 x 216, so the right margin sits 76.8 world pixels out.
  player->position += Vec2{70, 0};
  tree.step();
  EXPECT_EQ(camera->screen_center(), (Vec2{1000, 500}));
  player->position += Vec2{30, 0};
  tree.step();
  // The player is now 100 pixels out, past the margin of 76.8, so the camera follows by the excess
  // and stops at 1023.2.
  EXPECT_NEAR(camera->screen_center().x, 1100 - 0.2 * 384, 1e-9);
}

TEST_F(CameraInTree, SwitchingDragOffForAFrameLandsOnTheParent) {
  camera->drag_horizontal_enabled = true;
  camera->drag_vertical_enabled = true;
  tree.step();
  player->position = {3000, 2000};
  tree.step();
  // Dragging leaves the camera short of the player by one margin on each axis: 3000 - 153.6 and
  // 2000 - 86.4.
  EXPECT_NE(camera->screen_center(), player->position);
  camera->drag_horizontal_enabled = false;
  camera->drag_vertical_enabled = false;
  tree.step();
  camera->drag_horizontal_enabled = true;
  camera->drag_vertical_enabled = true;
  tree.step();
  // With dragging back on, the player is at the centre and so inside the margins, which keeps the
  // camera where it landed.
  EXPECT_EQ(camera->screen_center(), player->position);
}

TEST_F(CameraInTree, VerticalOffsetShiftsTheViewWhileDragIsOff) {
  camera->drag_vertical_offset = -0.5;
  tree.step();
  // Half view 432, bottom margin 0.2: the camera rides 43.2 pixels above the player.
  EXPECT_NEAR(camera->screen_center().y, 500 - 43.2, 1e-9);
  EXPECT_DOUBLE_EQ(camera->screen_center().x, 1000);
}

TEST_F(CameraInTree, SmoothingGlidesUntilReset) {
  camera->position_smoothing_enabled = true;
  // Settles the camera at the start position, so that the glide below begins at 1000.
  tree.step();
  player->position = {1600, 500};
  tree.step();
  double x = camera->screen_center().x;
  EXPECT_GT(x, 1000);
  EXPECT_LT(x, 1600);
  camera->reset_smoothing();
  // No step in between: the reset itself must jump to the target.
  EXPECT_EQ(camera->screen_center(), (Vec2{1600, 500}));
}

TEST_F(CameraInTree, LimitsHoldTheViewInside) {
  camera->limits = Rect2{{0, 0}, {2000, 1000}};
  player->position = {100, 900};
  tree.step();
  // x is raised from 100 to the half width, and y is lowered from 900 to 568.
  EXPECT_EQ(camera->screen_center(), (Vec2{768, 1000 - 432}));
}

TEST_F(CameraInTree, FollowsItsTargetWhileItLives) {
  auto* other = tree.root()->make_child<Node2D>("Other");
  other->position = {-200, 40};
  camera->target = Ref<Node2D>(other);
  tree.step();
  EXPECT_EQ(camera->screen_center(), other->position);
  other->queue_free();
  tree.step();
  // The second step gives the camera an update after the node is gone, whichever of the two comes
  // first within a step. It then falls back to its parent.
  tree.step();
  EXPECT_EQ(camera->screen_center(), player->position);
}

}  // namespace
}  // namespace rt
