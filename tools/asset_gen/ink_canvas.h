#pragma once

#include <vector>

#include "image.h"
#include "palette.h"
#include "pixel_template.h"

namespace asset_gen {

// A drawing in inks; a palette turns it into colours at the end, so one drawing serves every
// colour and the limited-shade styles.
class InkCanvas {
 public:
  InkCanvas(int width, int height) : width_(width), height_(height), inks_(width * height) {}

  int width() const { return width_; }
  int height() const { return height_; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  Ink at(int x, int y) const { return inks_[y * width_ + x]; }
  void set(int x, int y, Ink ink) { inks_[y * width_ + x] = ink; }
  bool filled(int x, int y) const { return contains(x, y) && at(x, y) != Ink::kClear; }

  Image to_image(const Palette& palette) const;

 private:
  int width_;
  int height_;
  std::vector<Ink> inks_;
};

// Template glyphs: o outline, d dark, m main, l light, a accent, A dark accent, w eye white,
// p pupil, s shine; '.' leaves the pixel as it is.
bool glyph_ink(char glyph, Ink& ink);

// Paints a template with its top left at (x, y), read right to left when mirrored. Pixels for
// which `allowed` says no are left alone.
template <typename Allowed>
void stamp(InkCanvas& canvas, const PixelTemplate& picture, int x, int y, bool mirrored,
           Allowed allowed) {
  for (int ty = 0; ty < picture.height(); ++ty) {
    for (int tx = 0; tx < picture.width(); ++tx) {
      const char glyph = picture.at(mirrored ? picture.width() - 1 - tx : tx, ty);
      Ink ink{};
      if (glyph_ink(glyph, ink) && canvas.contains(x + tx, y + ty) && allowed(x + tx, y + ty)) {
        canvas.set(x + tx, y + ty, ink);
      }
    }
  }
}

// Rings every filled area with `ink` on the clear pixels beside it (sides, not corners).
void add_outline(InkCanvas& canvas, Ink ink);

}  // namespace asset_gen
