// Linked into every test program: SDL uses its dummy video and audio drivers, so tests never
// need a display or a sound card (a developer's own setting wins).
#include <cstdlib>

namespace {
const bool headless_sdl = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();
}  // namespace
