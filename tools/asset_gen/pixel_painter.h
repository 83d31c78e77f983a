#pragma once
// Flat-colour drawing on an Image for the hand-placed pixel art of the hub: rectangles, lines,
// single pixels and a light-from-the-top-left bevel. Everything outside the image is skipped.
#include "image.h"

namespace asset_gen {

class PixelPainter {
 public:
  explicit PixelPainter(Image& image) : image_(image) {}

  void pixel(int x, int y, Rgba colour);
  void rect(int x, int y, int width, int height, Rgba colour);
  void hline(int x, int y, int length, Rgba colour) { rect(x, y, length, 1, colour); }
  void vline(int x, int y, int length, Rgba colour) { rect(x, y, 1, length, colour); }
  // A rectangle with a lit top and left edge and a shaded bottom and right edge.
  void bevel(int x, int y, int width, int height, Rgba fill, Rgba light, Rgba shade);
  // A filled ellipse inside the given box.
  void ellipse(int x, int y, int width, int height, Rgba colour);
  // Rings every opaque pixel's clear side neighbours (not corners) with `colour`.
  void outline(Rgba colour);

 private:
  Image& image_;
};

// Lighter (t > 0, towards white) or darker (t < 0, towards black) by |t| in [0, 1].
Rgba shade(Rgba colour, double t);

}  // namespace asset_gen
