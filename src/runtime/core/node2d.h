#pragma once
// Nodes that draw: a 2D transform, visibility, draw order and colours, inherited down the tree.
#include "runtime/core/math.h"
#include "runtime/core/node.h"

namespace rt {

class Canvas;

class Node2D : public Node {
 public:
  explicit Node2D(std::string name = "Node2D") : Node(std::move(name)) {}
  Node2D* as_node2d() override { return this; }

  Vec2 position;
  double rotation = 0;  // radians
  Vec2 scale{1, 1};
  double skew = 0;      // radians
  int z_index = 0;      // added to the parent's; higher draws later
  Color modulate;       // tints this node and its children
  Color self_modulate;  // tints this node only

  Transform2 transform() const { return Transform2::make(position, rotation, scale, skew); }
  // Up to the nearest ancestor that is not a Node2D (a canvas layer, a plain node).
  Transform2 global_transform() const;
  Vec2 global_position() const { return global_transform().origin; }
  void set_global_position(Vec2 p);
  bool is_visible_in_tree() const;
  int effective_z() const;
  // modulate of every Node2D ancestor and of this node.
  Color inherited_modulate() const;
  Color draw_color() const { return inherited_modulate() * self_modulate; }

  bool is_visible() const { return visible_; }
  // Tells the parent when it changes, as layouts of shown children need.
  void set_visible(bool visible);
  void show() { set_visible(true); }
  void hide() { set_visible(false); }

  // Draws this node alone (children are drawn by the renderer's walk), in global coordinates.
  virtual void draw(Canvas& /*canvas*/) const {}

 protected:
  std::unique_ptr<Node> clone() const override { return std::make_unique<Node2D>(*this); }

 private:
  bool visible_ = true;
};

// Starts a canvas of its own above the world: its Node2D children are drawn in screen space,
// ignoring the camera, ordered by `layer`.
class CanvasLayer : public Node {
 public:
  explicit CanvasLayer(std::string name = "CanvasLayer", int layer_ = 1)
      : Node(std::move(name)), layer(layer_) {}
  int layer = 1;
  Vec2 offset;

  bool is_visible() const { return visible_; }
  void set_visible(bool visible) { visible_ = visible; }

 protected:
  std::unique_ptr<Node> clone() const override { return std::make_unique<CanvasLayer>(*this); }

 private:
  bool visible_ = true;
};

}  // namespace rt
