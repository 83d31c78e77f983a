/*
 * Holds the ink drawing steps that come before colour. Template letters become inks through
 * glyph_ink as stamp paints them, add_outline rings the result, and to_image looks each ink up in
 * a palette last.
 */
#include "ink_canvas.h"

namespace asset_gen {

Image InkCanvas::to_image(const Palette& palette) const {
  Image image(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // Clear pixels keep the default Rgba with alpha 0, so they stay transparent.
      if (at(x, y) != Ink::kClear) image.at(x, y) = ink_colour(palette, at(x, y));
    }
  }
  return image;
}

bool glyph_ink(char glyph, Ink& ink) {
  switch (glyph) {
    case 'o':
      ink = Ink::kOutline;
      return true;
    case 'd':
      ink = Ink::kDark;
      return true;
    case 'm':
      ink = Ink::kMain;
      return true;
    case 'l':
      ink = Ink::kLight;
      return true;
    case 'a':
      ink = Ink::kAccent;
      return true;
    case 'A':
      ink = Ink::kAccentDark;
      return true;
    case 'w':
      ink = Ink::kEye;
      return true;
    case 'p':
      ink = Ink::kPupil;
      return true;
    case 's':
      ink = Ink::kShine;
      return true;
    default:
      return false;
  }
}

void add_outline(InkCanvas& canvas, Ink ink) {
  // Neighbours are read from a copy: a ring pixel set in the canvas itself would count as filled
  // for the next pixel and spread onwards.
  const InkCanvas before = canvas;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (before.filled(x, y)) continue;
      if (before.filled(x - 1, y) || before.filled(x + 1, y) || before.filled(x, y - 1) ||
          before.filled(x, y + 1)) {
        canvas.set(x, y, ink);
      }
    }
  }
}

}  // namespace asset_gen
