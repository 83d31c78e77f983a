#pragma once
#include <string>

#include "runtime/render/texture_cache.h"

namespace rt {

// The file of the game's font: the pixel-style DotGothic16, else DejaVu Sans, looked up through
// fontconfig; builds without fontconfig (the browser) use the bundled copy of DotGothic16.
// Empty when there is none.
std::string find_font_file(const ResourceResolver& resolver);

}  // namespace rt
