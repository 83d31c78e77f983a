#pragma once
// The runtime's own small scene, shown until a game scene takes over: text, a rich-text colour
// tag, an animated sprite, a tween and a sound.
#include <memory>

#include "runtime/core/node2d.h"

namespace rt {

std::unique_ptr<Node> make_demo_scene();

}  // namespace rt
