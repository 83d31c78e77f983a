#pragma once
// What a frame draws and in which order, worked out from the tree without touching pixels.
// The world draws through the current camera, sorted stably by effective z (so tree order breaks
// ties); each canvas layer is a pass of its own in screen space, ordered by `layer`: below 0
// under the world, otherwise over it. A hidden node or layer hides its whole subtree.
#include <vector>

#include "runtime/core/node2d.h"

namespace rt {

class Camera2D;

struct DrawItem {
  const Node2D* node = nullptr;
  Transform2 transform;  // equals node->global_transform()
  Color color;           // equals node->draw_color()
  int z = 0;             // equals node->effective_z()
};

struct DrawPass {
  int layer = 0;    // 0 for the world
  Transform2 view;  // the pass's canvas to the screen
  std::vector<DrawItem> items;
};

// Covers `root` and everything under it; passes come in drawing order.
std::vector<DrawPass> build_draw_list(const Node& root);
// The first enabled camera outside canvas layers, in tree order; hidden ones count too.
const Camera2D* current_camera(const Node& root);

}  // namespace rt
