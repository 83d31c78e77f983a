#pragma once
// Internal to the render module: our float colours as SDL's bytes.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "runtime/core/math.h"

namespace rt {

inline Uint8 color_channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

inline SDL_Color to_sdl_color(Color c) {
  return {color_channel(c.r), color_channel(c.g), color_channel(c.b), color_channel(c.a)};
}

}  // namespace rt
