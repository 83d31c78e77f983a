#include "retro_props.h"

#include "people.h"
#include "pixel_painter.h"

namespace asset_gen {

namespace {

// The four greys the ramp turns into the handheld's shades, darkest first.
constexpr Rgba kInk{10, 10, 10, 255};
constexpr Rgba kDark{90, 90, 90, 255};
constexpr Rgba kLight{150, 150, 150, 255};
constexpr Rgba kPaper{240, 240, 240, 255};

constexpr int kBoxWidth = 160;
constexpr int kBoxHeight = 34;
constexpr int kFoe = 40;

// A box with a double rim and notched corners, as the handheld drew its windows.
void window(PixelPainter& p, int x, int y, int width, int height) {
  p.rect(x + 1, y, width - 2, height, kInk);
  p.rect(x, y + 1, width, height - 2, kInk);
  p.rect(x + 2, y + 2, width - 4, height - 4, kPaper);
  p.rect(x + 3, y + 3, width - 6, height - 6, kLight);
  p.rect(x + 4, y + 4, width - 8, height - 8, kPaper);
}

Image message_box() {
  Image sheet(2 * kBoxWidth, kBoxHeight);
  PixelPainter p(sheet);
  // Closed: the window folded to a bar across its middle.
  window(p, 0, kBoxHeight / 2 - 3, kBoxWidth, 6);
  window(p, kBoxWidth, 0, kBoxWidth, kBoxHeight);
  // The arrow at the corner that says there is more to read.
  p.rect(kBoxWidth + kBoxWidth - 12, kBoxHeight - 9, 5, 1, kInk);
  p.rect(kBoxWidth + kBoxWidth - 11, kBoxHeight - 8, 3, 1, kInk);
  p.pixel(kBoxWidth + kBoxWidth - 10, kBoxHeight - 7, kInk);
  return sheet;
}

// The moon creature: a round pale body under two crescent ears, wide eyes and little wings.
void moon_creature(PixelPainter& p, int x) {
  p.ellipse(x + 4, 34, 32, 5, kDark);
  p.ellipse(x + 3, 14, 8, 12, kLight);  // wings
  p.ellipse(x + 29, 14, 8, 12, kLight);
  p.ellipse(x + 9, 10, 22, 24, kPaper);
  p.ellipse(x + 8, 2, 7, 11, kPaper);  // ears
  p.ellipse(x + 25, 2, 7, 11, kPaper);
  p.rect(x + 10, 4, 2, 5, kLight);
  p.rect(x + 28, 4, 2, 5, kLight);
  p.rect(x + 14, 18, 3, 4, kInk);  // eyes
  p.rect(x + 23, 18, 3, 4, kInk);
  p.pixel(x + 14, 18, kPaper);
  p.pixel(x + 23, 18, kPaper);
  p.hline(x + 18, 25, 4, kDark);
  p.ellipse(x + 17, 28, 6, 3, kLight);  // the crescent on its chest
  p.outline(kInk);
}

// The glitch species: a body read back wrong, rows slid aside and blocks of noise over it.
void glitch_creature(PixelPainter& p, int x) {
  p.ellipse(x + 8, 8, 24, 26, kDark);
  p.rect(x + 12, 16, 4, 4, kPaper);
  p.rect(x + 24, 14, 4, 6, kPaper);
  p.rect(x + 4, 12, 10, 3, kLight);  // slid rows
  p.rect(x + 26, 22, 11, 2, kLight);
  p.rect(x + 2, 27, 8, 2, kDark);
  for (int i = 0; i < 6; ++i) p.rect(x + 6 + i * 5, 4 + (i * 7) % 28, 3, 2, i % 2 ? kInk : kPaper);
  p.outline(kInk);
}

// The old champion facing the player: spiky hair, a grin and his jacket.
void old_champion(PixelPainter& p, int x) {
  p.rect(x + 10, 24, 20, 14, kDark);   // jacket
  p.rect(x + 18, 24, 4, 14, kPaper);   // shirt
  p.rect(x + 13, 10, 14, 14, kPaper);  // face
  for (int spike = 0; spike < 5; ++spike)
    p.rect(x + 11 + spike * 4, 3 + spike % 2 * 2, 4, 8, kLight);
  p.rect(x + 12, 8, 16, 4, kLight);
  p.rect(x + 16, 15, 2, 3, kInk);  // eyes
  p.rect(x + 23, 15, 2, 3, kInk);
  p.hline(x + 17, 20, 6, kDark);  // the grin
  p.pixel(x + 22, 19, kDark);
  p.outline(kInk);
}

Image foes() {
  Image sheet(3 * kFoe, kFoe);
  {
    Image one(kFoe, kFoe);
    PixelPainter p(one);
    moon_creature(p, 0);
    blit(one, sheet, 0, 0);
  }
  {
    Image one(kFoe, kFoe);
    PixelPainter p(one);
    glitch_creature(p, 0);
    blit(one, sheet, kFoe, 0);
  }
  {
    Image one(kFoe, kFoe);
    PixelPainter p(one);
    old_champion(p, 0);
    blit(one, sheet, 2 * kFoe, 0);
  }
  return sheet;
}

// The player from behind, cap and backpack, as the handheld showed its own side.
Image trainer_back() {
  Image picture(kFoe, kFoe);
  PixelPainter p(picture);
  p.rect(8, 22, 24, 18, kDark);    // shoulders
  p.rect(13, 24, 14, 14, kLight);  // backpack
  p.hline(13, 30, 14, kDark);
  p.ellipse(11, 6, 18, 18, kLight);  // head under the cap
  p.rect(10, 6, 20, 7, kInk);        // cap
  p.rect(26, 11, 8, 2, kInk);        // its peak, to the side
  p.outline(kInk);
  return picture;
}

Image ball() {
  Image picture(10, 10);
  PixelPainter p(picture);
  p.ellipse(0, 0, 10, 10, kPaper);
  p.rect(1, 0, 8, 4, kDark);
  p.rect(0, 2, 10, 2, kDark);
  p.hline(0, 4, 10, kInk);
  p.rect(4, 3, 2, 3, kPaper);
  p.pixel(4, 4, kInk);
  p.outline(kInk);
  return picture;
}

Image pointer() {
  Image picture(6, 8);
  PixelPainter p(picture);
  for (int column = 0; column < 4; ++column) p.vline(column, column, 8 - 2 * column, kInk);
  return picture;
}

// The champion's field: a pale sky over a dotted ground, a raised mound for each side.
Image backdrop() {
  Image picture(256, 144);
  PixelPainter p(picture);
  p.rect(0, 0, 256, 144, kPaper);
  p.rect(0, 52, 256, 92, kLight);
  for (int y = 56; y < 144; y += 6)
    for (int x = (y / 6) % 2 * 6; x < 256; x += 12) p.pixel(x, y, kDark);
  p.ellipse(150, 54, 84, 18, kDark);  // the champion's mound
  p.ellipse(152, 54, 80, 14, kPaper);
  p.ellipse(20, 112, 96, 20, kDark);  // the player's
  p.ellipse(22, 112, 92, 16, kPaper);
  p.hline(0, 52, 256, kInk);
  return scale_up(picture, 6);
}

Image dust() {
  Image puff(12, 8);
  PixelPainter p(puff);
  p.ellipse(0, 3, 6, 5, kLight);
  p.ellipse(4, 1, 7, 6, kPaper);
  p.ellipse(8, 4, 4, 4, kLight);
  p.outline(kDark);
  return scale_up(puff, 2);
}

}  // namespace

void add_retro_props(std::map<std::string, Image>& props, const Palette& handheld) {
  props["kqv_box"] = to_ramp(message_box(), handheld);
  props["kqv_enemies"] = to_ramp(foes(), handheld);
  props["kqv_trainer"] = to_ramp(trainer_back(), handheld);
  props["kqv_ball"] = to_ramp(ball(), handheld);
  props["kqv_pointer"] = to_ramp(pointer(), handheld);
  props["kqv_backdrop"] = to_ramp(backdrop(), handheld);
  props["dust"] = to_ramp(dust(), handheld);
}

}  // namespace asset_gen
