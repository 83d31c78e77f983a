/*
 * Steps a tree frame by frame and watches the count of living particles fill up, drain, refill and
 * freeze.
 */
#include "runtime/render/particles.h"

#include <gtest/gtest.h>

#include "runtime/core/scene_tree.h"

namespace rt {
namespace {

TEST(Particles, KeepsAmountAliveThenDrainsWhenSwitchedOff) {
  SceneTree tree;
  auto* p = tree.root()->make_child<Particles>("Flame");
  p->amount = 6;
  p->lifetime = 0.5;
  tree.step_frames(120);
  EXPECT_EQ(p->alive(), 6u);
  p->emitting = false;
  // 29 and 31 frames sit either side of one lifetime, so the last particle must die in between.
  tree.step_frames(29);
  EXPECT_GT(p->alive(), 0u);
  tree.step_frames(2);
  EXPECT_EQ(p->alive(), 0u);
  p->emitting = true;
  tree.step_frames(30);
  EXPECT_EQ(p->alive(), 6u);
}

TEST(Particles, FrozenEmitterStandsStill) {
  SceneTree tree;
  auto* p = tree.root()->make_child<Particles>("Flame");
  tree.step_frames(10);
  // amount keeps its default here, so the count is remembered instead of written out.
  size_t alive = p->alive();
  p->set_process_mode(ProcessMode::disabled);
  tree.step_frames(600);
  EXPECT_EQ(p->alive(), alive);
}

}  // namespace
}  // namespace rt
