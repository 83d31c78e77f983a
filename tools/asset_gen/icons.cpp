/*
 * Paints small pictures from named templates, each in one palette, and lays some of them out in
 * sheets. Both sheet functions draw a picture by itself and then copy it into its cell; cells
 * without a picture are never written.
 */
#include "icons.h"

#include "ink_canvas.h"

namespace asset_gen {

namespace {

// The canvas takes the template's own size, so the picture does too. Nothing trims it later: one
// larger than its sheet cell would spill into the next.
Image draw_template(const ArtSources& art, const std::string& name, const Palette& palette) {
  const PixelTemplate& art_template = template_named(art.templates, name);
  InkCanvas canvas(art_template.width(), art_template.height());
  stamp(canvas, art_template, 0, 0, false, [](int, int) { return true; });
  return canvas.to_image(palette);
}

Image draw_template(const ArtSources& art, const std::string& name, const std::string& colour) {
  return draw_template(art, name, colour_palette(art.palettes, colour));
}

}  // namespace

Image draw_colour_icon(const ArtSources& art, const std::string& colour) {
  return draw_template(art, "gem", colour);
}

Image draw_badge_sheet(const ArtSources& art) {
  Image sheet(kBadgeColumns * kBadgeSize, kBadgeRows * kBadgeSize);
  for (int row = 0; row < kBadgeRows; ++row)
    for (int column = 0; column < kBadgeColumns; ++column) {
      // Skipping this cell means the round badge has no red version.
      if (row == 0 && column == 0) continue;
      const Image badge =
          draw_template(art, std::string("badge_") + kBadgeShapes[column], kBadgeColours[row]);
      blit(badge, sheet, column * kBadgeSize, row * kBadgeSize);
    }
  return sheet;
}

Image draw_decoy(const ArtSources& art) {
  // Straw in the yellow shades, its stitches in yellow's red accent.
  return draw_template(art, "decoy", "yellow");
}

Image draw_kalvoth_projectile(const ArtSources& art) {
  return draw_template(art, "kalvoth_projectile", "black");
}

Image draw_pirra_ball(const ArtSources& art) {
  return draw_template(art, "pirra_ball", "white");
}

Image draw_item_sheet(const ArtSources& art) {
  Image sheet(kItemColumns * kItemSize, kItemRows * kItemSize);
  for (const ItemIcon& icon : kItemIcons) {
    const Image picture = draw_template(art, std::string("item_") + icon.shape,
                                        item_palette(art.palettes, icon.palette));
    // % and * bind equally and run left to right: frame 13 gives column 5, row 1, so its corner is
    // at pixel 160, 32.
    blit(picture, sheet, icon.frame % kItemColumns * kItemSize,
         icon.frame / kItemColumns * kItemSize);
  }
  return sheet;
}

}  // namespace asset_gen
