/*
 * Draws flat shapes into a borrowed image; all but the outline end in pixel(), which drops points
 * outside the image and overwrites instead of blending.
 */
#include "pixel_painter.h"

#include <vector>

namespace asset_gen {

void PixelPainter::pixel(int x, int y, Rgba colour) {
  if (image_.contains(x, y)) image_.at(x, y) = colour;
}

void PixelPainter::rect(int x, int y, int width, int height, Rgba colour) {
  for (int py = y; py < y + height; ++py) {
    for (int px = x; px < x + width; ++px) pixel(px, py, colour);
  }
}

void PixelPainter::bevel(int x, int y, int width, int height, Rgba fill, Rgba light, Rgba dark) {
  rect(x, y, width, height, fill);
  hline(x, y, width, light);
  vline(x, y, height, light);
  hline(x, y + height - 1, width, dark);
  vline(x + width - 1, y, height, dark);
}

void PixelPainter::ellipse(int x, int y, int width, int height, Rgba colour) {
  const double rx = width / 2.0, ry = height / 2.0;
  for (int py = 0; py < height; ++py) {
    for (int px = 0; px < width; ++px) {
      // Pixels are tested at their centres: in a box 4 wide, px = 0 gives dx = (0.5 - 2) / 2 =
      // -0.75.
      const double dx = (px + 0.5 - rx) / rx, dy = (py + 0.5 - ry) / ry;
      if (dx * dx + dy * dy <= 1.0) pixel(x + px, y + py, colour);
    }
  }
}

void PixelPainter::outline(Rgba colour) {
  // The ring is collected first and painted after the scan. Painted at once, its pixels would
  // count as opaque neighbours and the ring would spread to the right and downwards.
  std::vector<std::pair<int, int>> ring;
  for (int y = 0; y < image_.height(); ++y) {
    for (int x = 0; x < image_.width(); ++x) {
      if (image_.at(x, y).a != 0) continue;
      const auto opaque = [&](int nx, int ny) {
        return image_.contains(nx, ny) && image_.at(nx, ny).a != 0;
      };
      if (opaque(x - 1, y) || opaque(x + 1, y) || opaque(x, y - 1) || opaque(x, y + 1)) {
        ring.emplace_back(x, y);
      }
    }
  }
  for (const auto& [x, y] : ring) image_.at(x, y) = colour;
}

Rgba shade(Rgba colour, double t) {
  return t >= 0 ? mix(colour, Rgba{255, 255, 255, colour.a}, t)
                : mix(colour, Rgba{0, 0, 0, colour.a}, -t);
}

}  // namespace asset_gen
