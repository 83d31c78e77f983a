#include "runtime/render/draw_list.h"

#include <algorithm>

#include "runtime/render/camera2d.h"

namespace rt {

namespace {

// What a Node2D passes down to its Node2D children; other nodes pass nothing down.
struct Inherited {
  bool from_2d = false;
  Transform2 transform;
  Color modulate;
  int z = 0;
};

void visit(const Node& node, const Inherited& up, size_t pass, std::vector<DrawPass>& passes);

void visit_children(const Node& node, const Inherited& up, size_t pass,
                    std::vector<DrawPass>& passes) {
  for (size_t i = 0; i < node.child_count(); ++i) visit(*node.child(i), up, pass, passes);
}

void visit_2d(const Node2D& item, const Inherited& up, size_t pass, std::vector<DrawPass>& passes) {
  if (!item.is_visible()) return;
  Inherited own;
  own.from_2d = true;
  own.transform = up.from_2d ? up.transform * item.transform() : item.transform();
  own.modulate = up.from_2d ? up.modulate * item.modulate : item.modulate;
  own.z = item.z_index + up.z;
  passes[pass].items.push_back(
      DrawItem{&item, own.transform, own.modulate * item.self_modulate, own.z});
  visit_children(item, own, pass, passes);
}

// Canvas layers and cameras are looked for among the nodes that can be them (a canvas layer is
// never a Node2D, a camera always is), which spares most nodes a dynamic cast every frame.
void visit(const Node& node, const Inherited& up, size_t pass, std::vector<DrawPass>& passes) {
  if (const Node2D* item = node.as_node2d()) {
    visit_2d(*item, up, pass, passes);
    return;
  }
  if (auto* layer = dynamic_cast<const CanvasLayer*>(&node)) {
    if (!layer->is_visible()) return;
    Transform2 view;
    view.origin = layer->offset;
    passes.push_back(DrawPass{layer->layer, view, {}});
    visit_children(node, Inherited{}, passes.size() - 1, passes);
    return;
  }
  visit_children(node, Inherited{}, pass, passes);
}

const Camera2D* find_camera(const Node& node) {
  if (!node.as_node2d()) {
    if (dynamic_cast<const CanvasLayer*>(&node)) return nullptr;
  } else if (auto* camera = dynamic_cast<const Camera2D*>(&node); camera && camera->enabled) {
    return camera;
  }
  for (size_t i = 0; i < node.child_count(); ++i) {
    if (const Camera2D* found = find_camera(*node.child(i))) return found;
  }
  return nullptr;
}

}  // namespace

const Camera2D* current_camera(const Node& root) {
  return find_camera(root);
}

std::vector<DrawPass> build_draw_list(const Node& root) {
  std::vector<DrawPass> passes(1);
  if (const Camera2D* camera = current_camera(root)) passes[0].view = camera->view_transform();
  visit(root, Inherited{}, 0, passes);
  auto by_z = [](const DrawItem& a, const DrawItem& b) { return a.z < b.z; };
  for (DrawPass& pass : passes) std::stable_sort(pass.items.begin(), pass.items.end(), by_z);
  // The world was first in, so layers numbered 0 keep drawing over it.
  auto by_layer = [](const DrawPass& a, const DrawPass& b) { return a.layer < b.layer; };
  std::stable_sort(passes.begin(), passes.end(), by_layer);
  return passes;
}

}  // namespace rt
