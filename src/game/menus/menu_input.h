#pragma once
// The input the front-end screens read once per drawn frame; a node outside a tree with input
// reads nothing pressed.
#include "runtime/core/node.h"
#include "runtime/core/scene_tree.h"
#include "runtime/input/input.h"

namespace game {

inline bool just_pressed(const rt::Node& node, rt::Action action) {
  const rt::Input* input = node.tree() ? node.tree()->service<rt::Input>() : nullptr;
  return input && input->is_action_just_pressed(action);
}

inline bool held(const rt::Node& node, rt::Action action) {
  const rt::Input* input = node.tree() ? node.tree()->service<rt::Input>() : nullptr;
  return input && input->is_action_pressed(action);
}

}  // namespace game
