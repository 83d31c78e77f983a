#include "icons.h"

#include "ink_canvas.h"

namespace asset_gen {

namespace {

Image draw_template(const ArtSources& art, const std::string& name, const std::string& colour) {
  const PixelTemplate& art_template = template_named(art.templates, name);
  InkCanvas canvas(art_template.width(), art_template.height());
  stamp(canvas, art_template, 0, 0, false, [](int, int) { return true; });
  return canvas.to_image(colour_palette(art.palettes, colour));
}

}  // namespace

Image draw_colour_icon(const ArtSources& art, const std::string& colour) {
  return draw_template(art, "gem", colour);
}

Image draw_decoy(const ArtSources& art) {
  // Straw in the yellow shades, its stitches in yellow's red accent.
  return draw_template(art, "decoy", "yellow");
}

}  // namespace asset_gen
