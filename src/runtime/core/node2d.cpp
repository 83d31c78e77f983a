#include "runtime/core/node2d.h"

namespace rt {

namespace {
const Node2D* parent_2d(const Node2D* n) {
  return n->parent() ? n->parent()->as_node2d() : nullptr;
}
}  // namespace

Transform2 Node2D::global_transform() const {
  const Node2D* up = parent_2d(this);
  return up ? up->global_transform() * transform() : transform();
}

void Node2D::set_global_position(Vec2 p) {
  const Node2D* up = parent_2d(this);
  if (!up) {
    position = p;
    return;
  }
  // Invert the parent's affine map for the point.
  Transform2 t = up->global_transform();
  Vec2 d = p - t.origin;
  double det = t.x.x * t.y.y - t.y.x * t.x.y;
  if (det == 0) return;
  position = {(d.x * t.y.y - d.y * t.y.x) / det, (t.x.x * d.y - t.x.y * d.x) / det};
}

void Node2D::set_visible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (parent()) parent()->children_changed();
}

bool Node2D::is_visible_in_tree() const {
  for (const Node* n = this; n; n = n->parent()) {
    if (auto* c = n->as_node2d()) {
      if (!c->is_visible()) return false;
    } else if (auto* layer = dynamic_cast<const CanvasLayer*>(n)) {
      return layer->is_visible();
    }
  }
  return true;
}

int Node2D::effective_z() const {
  const Node2D* up = parent_2d(this);
  return z_index + (up ? up->effective_z() : 0);
}

Color Node2D::inherited_modulate() const {
  const Node2D* up = parent_2d(this);
  return up ? up->inherited_modulate() * modulate : modulate;
}

}  // namespace rt
