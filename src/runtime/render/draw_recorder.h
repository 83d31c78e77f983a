#pragma once
// Keeps what a canvas would hand SDL to draw instead of drawing it. A frame drawn into one goes
// through the whole CPU side (the tree walk, every node's draw, text and texture look-ups, the
// transforms to the screen) and touches no pixel, so it measures a frame apart from the
// rasterizer's work.
#include <SDL2/SDL.h>

#include <vector>

namespace rt {

struct DrawCall {
  enum class Kind { fill, copy, geometry };
  Kind kind = Kind::fill;
  SDL_Texture* texture = nullptr;  // null for fills and untextured geometry
  SDL_FRect dest{};                // on the screen; the bounding box of a geometry call
  SDL_Color color{};
  SDL_Rect source{};  // a copy's texture pixels
  int flip = 0;       // a copy's SDL_RendererFlip bits
};

class DrawRecorder {
 public:
  void clear() { calls_.clear(); }
  void add(const DrawCall& call) { calls_.push_back(call); }
  // Since the last clear, in drawing order.
  const std::vector<DrawCall>& calls() const { return calls_; }

 private:
  std::vector<DrawCall> calls_;
};

}  // namespace rt
