#pragma once
#include "runtime/core/math.h"

namespace rt {

// The logical screen every scene is laid out on; the window scales it to fit.
constexpr int screen_width = 1536;
constexpr int screen_height = 864;
constexpr Vec2 screen_size{screen_width, screen_height};
constexpr Vec2 screen_center{screen_width / 2.0, screen_height / 2.0};

}  // namespace rt
