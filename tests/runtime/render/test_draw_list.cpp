/*
 * Builds small scene trees in memory and checks what build_draw_list() makes of them: passes in
 * drawing order, each with a view transform and a sorted list of items. names() and all_names()
 * boil the passes down to node names, so one nested list states both grouping and order. The last
 * test holds items against the values their nodes compute for themselves. Items point at nodes, so
 * a tree has to outlive the list built from it.
 */
#include "runtime/render/draw_list.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/core/scene_tree.h"
#include "runtime/render/camera2d.h"
#include "runtime/render/screen.h"

namespace rt {
namespace {

std::vector<std::string> names(const DrawPass& pass) {
  std::vector<std::string> out;
  for (const DrawItem& item : pass.items) out.push_back(item.node->name());
  return out;
}

std::vector<std::vector<std::string>> all_names(const std::vector<DrawPass>& passes) {
  std::vector<std::vector<std::string>> out;
  for (const DrawPass& pass : passes) out.push_back(names(pass));
  return out;
}

using Names = std::vector<std::vector<std::string>>;

// Effective z is the node's own plus what it inherits: A2 and C get -1, A, A1 and B1 get 0, B gets
// 2. Ties keep tree order, so the sort must be stable; B1 draws before its own parent B.
TEST(DrawList, SortsByInheritedZStablyInTreeOrder) {
  SceneTree tree;
  Node* root = tree.root();
  auto* a = root->make_child<Node2D>("A");
  a->make_child<Node2D>("A1");
  a->make_child<Node2D>("A2")->z_index = -1;  // -1 under A
  auto* b = root->make_child<Node2D>("B");
  b->z_index = 2;
  b->make_child<Node2D>("B1")->z_index = -2;  // 0: ties with A, after it in tree order
  root->make_child<Node2D>("C")->z_index = -1;
  EXPECT_EQ(all_names(build_draw_list(*root)), (Names{{"A2", "C", "A", "A1", "B1", "B"}}));
}

TEST(DrawList, HiddenNodesHideTheirSubtrees) {
  SceneTree tree;
  Node* root = tree.root();
  auto* shown = root->make_child<Node2D>("Shown");
  auto* hidden = shown->make_child<Node2D>("Hidden");
  hidden->set_visible(false);
  hidden->make_child<Node2D>("UnderHidden");
  // A plain node passes nothing down, but it cannot show what a Node2D above it hid.
  hidden->make_child<Node>("Plain")->make_child<Node2D>("UnderPlain");
  auto* layer = root->make_child<CanvasLayer>("HiddenLayer");
  layer->set_visible(false);
  layer->make_child<Node2D>("InHiddenLayer");
  EXPECT_EQ(all_names(build_draw_list(*root)), (Names{{"Shown"}}));
}

// The layer number decides first and z only sorts inside a pass, so World at z 100 still draws
// under MenuItem. Same shares number 0 with the world and comes after it.
TEST(DrawList, LayersDrawInLayerOrderAroundTheWorld) {
  SceneTree tree;
  Node* root = tree.root();
  auto* hud = root->make_child<CanvasLayer>("Hud", 2);
  hud->offset = {5, 6};
  hud->make_child<Node2D>("HudItem")->z_index = 10;
  root->make_child<CanvasLayer>("Back", -1)->make_child<Node2D>("BackItem");
  root->make_child<Node2D>("World")->z_index = 100;
  root->make_child<CanvasLayer>("Same", 0)->make_child<Node2D>("SameItem");
  root->make_child<CanvasLayer>("Menu", 1)->make_child<Node2D>("MenuItem");
  std::vector<DrawPass> passes = build_draw_list(*root);
  EXPECT_EQ(all_names(passes),
            (Names{{"BackItem"}, {"World"}, {"SameItem"}, {"MenuItem"}, {"HudItem"}}));
  // Hud has the highest number, so its pass is the last; the layer's offset becomes the origin of
  // that pass's view.
  EXPECT_EQ(passes.back().view.origin, (Vec2{5, 6}));
}

// The search passes over LayerCamera, which sits under a layer, and Off, which is disabled,
// although both come earlier in the tree.
TEST(DrawList, WorldDrawsThroughTheFirstEnabledCameraLayersDoNot) {
  SceneTree tree;
  Node* root = tree.root();
  auto* layer = root->make_child<CanvasLayer>("Ui");
  layer->make_child<Camera2D>("LayerCamera")->position = {-5000, 0};
  auto* off = root->make_child<Camera2D>("Off");
  off->enabled = false;
  auto* holder = root->make_child<Node2D>("Holder");
  holder->set_visible(false);  // a hidden camera still counts
  auto* camera = holder->make_child<Camera2D>("Camera");
  camera->position = {100, 50};
  layer->make_child<Node2D>("UiItem");
  EXPECT_EQ(current_camera(*root), camera);
  std::vector<DrawPass> passes = build_draw_list(*root);
  ASSERT_EQ(passes.size(), 2u);
  // In the world pass the camera's position lands in the middle of the screen, while the layer's
  // view leaves the same point where it was.
  EXPECT_EQ(passes[0].view.apply({100, 50}), screen_center);
  EXPECT_EQ(passes[1].view.apply({100, 50}), (Vec2{100, 50}));
}

TEST(DrawList, ItemsCarryTheCoreTransformColourAndZ) {
  SceneTree tree;
  Node* root = tree.root();
  auto* a = root->make_child<Node2D>("A");
  a->position = {10, 20};
  a->rotation = 0.5;
  a->scale = {2, 3};
  a->modulate = Color{1, 0.5f, 0.5f, 1};
  a->self_modulate = Color{0, 0, 1, 1};
  a->z_index = 3;
  auto* b = a->make_child<Node2D>("B");
  b->position = {4, -2};
  b->skew = 0.2;
  b->modulate = Color{0.5f, 1, 1, 0.5f};
  b->z_index = -1;
  auto* plain = b->make_child<Node>("Plain");
  auto* c = plain->make_child<Node2D>("C");
  c->position = {7, 7};
  c->z_index = 1;
  auto* layer = root->make_child<CanvasLayer>("Layer");
  auto* d = layer->make_child<Node2D>("D");
  d->position = {1, 1};
  d->make_child<Node2D>("E")->position = {2, 2};
  size_t seen = 0;
  for (const DrawPass& pass : build_draw_list(*root)) {
    for (const DrawItem& item : pass.items) {
      SCOPED_TRACE(item.node->name());
      Transform2 t = item.node->global_transform();
      EXPECT_NEAR(item.transform.x.x, t.x.x, 1e-12);
      EXPECT_NEAR(item.transform.x.y, t.x.y, 1e-12);
      EXPECT_NEAR(item.transform.y.x, t.y.x, 1e-12);
      EXPECT_NEAR(item.transform.y.y, t.y.y, 1e-12);
      EXPECT_NEAR(item.transform.origin.x, t.origin.x, 1e-12);
      EXPECT_NEAR(item.transform.origin.y, t.origin.y, 1e-12);
      EXPECT_EQ(item.color, item.node->draw_color());
      EXPECT_EQ(item.z, item.node->effective_z());
      ++seen;
    }
  }
  // A, B, C, D and E; Plain has no item. Without this count an empty draw list would pass, as the
  // loops would check nothing.
  EXPECT_EQ(seen, 5u);
}

}  // namespace
}  // namespace rt
