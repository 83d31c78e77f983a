#include "icons.h"

#include "ink_canvas.h"

namespace asset_gen {

Image draw_colour_icon(const ArtSources& art, const std::string& colour) {
  const PixelTemplate& gem = template_named(art.templates, "gem");
  InkCanvas canvas(gem.width(), gem.height());
  stamp(canvas, gem, 0, 0, false, [](int, int) { return true; });
  return canvas.to_image(colour_palette(art.palettes, colour));
}

}  // namespace asset_gen
