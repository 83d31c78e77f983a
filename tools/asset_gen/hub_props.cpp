/*
 * Draws a set of named pictures from code and returns them in a map from name to Image.
 * draw_hub_props fills that map by calling one painter after another. Most painters hand a lambda
 * to half_picture, which owns the small canvas, the optional outline and the doubling, so the
 * coordinates in those lambdas are half those of the finished picture. Within a painter the order
 * of strokes matters: shadows and large shapes come first and details are laid over them. The
 * painters here keep no state between calls.
 */
#include "hub_props.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "people.h"
#include "pixel_painter.h"
#include "retro_props.h"

namespace asset_gen {

namespace {

constexpr Rgba kInk{27, 20, 36, 255};
constexpr Rgba kWhite{248, 244, 234, 255};
// Black at 64 of 255, about a quarter opaque.
constexpr Rgba kShadow{0, 0, 0, 64};

// Props are drawn at half size and doubled, then ringed like the people.
Image half_picture(int width, int height, const std::function<void(PixelPainter&)>& paint,
                   bool outlined = true) {
  // Width and height are those of the finished picture and should be even: 76 by 44 is painted on
  // 38 by 22.
  Image half(width / 2, height / 2);
  PixelPainter p(half);
  paint(p);
  // The outline follows the whole drawing, so that it rings the finished shape, and precedes the
  // doubling, so that its line grows as chunky as the rest.
  if (outlined) p.outline(kInk);
  return scale_up(half, 2);
}

Rgba main_of(const PaletteSet& set, const char* colour) {
  return ink_colour(colour_palette(set, colour), Ink::kMain);
}

Image capture_ball(Rgba top, Rgba band) {
  return half_picture(48, 48, [&](PixelPainter& p) {
    p.ellipse(6, 18, 12, 4, kShadow);
    // A ball of radius 5 around (12, 14): coloured above its band, white below.
    for (int y = 9; y < 19; ++y) {
      for (int x = 7; x < 17; ++x) {
        // Measures from the middle of each pixel, which makes the ball symmetrical. Pixel (7, 13)
        // is 4.5 and 0.5 away, 20.5 when squared and summed, and stays within 25; pixel (7, 9)
        // gives 40.5 and is left out.
        const double dx = x + 0.5 - 12, dy = y + 0.5 - 14;
        if (dx * dx + dy * dy > 25) continue;
        // Rows 9 to 12 take the top colour, row 13 the band and rows 14 to 18 white.
        p.pixel(x, y, y < 13 ? top : y == 13 ? band : kWhite);
      }
    }
    // The button covers rows 12 to 14, so it has to come after the band that it sits on.
    p.bevel(11, 12, 3, 3, kWhite, kWhite, band);
    p.pixel(9, 10, shade(top, 0.5));
  });
}

Image letter() {
  return half_picture(48, 48, [](PixelPainter& p) {
    p.rect(5, 17, 14, 2, kShadow);
    p.bevel(5, 9, 14, 9, Rgba{236, 228, 206, 255}, kWhite, Rgba{190, 176, 150, 255});
    // The two edges of the flap run inwards from x = 6 and x = 17, falling one row every two
    // pixels, and meet at x = 11 and 12 in row 12, where the seal covers the join.
    for (int i = 0; i < 6; ++i) {
      p.pixel(6 + i, 10 + i / 2, Rgba{170, 156, 130, 255});
      p.pixel(17 - i, 10 + i / 2, Rgba{170, 156, 130, 255});
    }
    p.rect(11, 12, 2, 2, Rgba{190, 40, 50, 255});  // the wax seal
  });
}

Image office_pc() {
  return half_picture(48, 64, [](PixelPainter& p) {
    p.rect(1, 29, 22, 3, kShadow);
    p.bevel(1, 16, 22, 13, Rgba{106, 74, 50, 255}, Rgba{154, 116, 80, 255}, Rgba{54, 36, 26, 255});
    p.bevel(10, 6, 11, 10, Rgba{200, 200, 192, 255}, kWhite, Rgba{120, 120, 116, 255});
    p.rect(11, 7, 2, 8, Rgba{40, 60, 90, 255});  // the screen, turned to the left
    p.rect(14, 14, 4, 2, Rgba{150, 150, 146, 255});
    p.bevel(3, 13, 8, 3, Rgba{220, 220, 212, 255}, kWhite, Rgba{140, 140, 136, 255});
  });
}

// Shares the canvas size of office_pc, and its bright bar is the same rectangle as the screen
// there, so the two line up when laid over each other. Move one and the other must follow.
Image pc_glow() {
  return half_picture(
      48, 64,
      [](PixelPainter& p) {
        // Goes without an outline, as a ring of ink would turn the soft halo into a solid object.
        p.ellipse(4, 4, 14, 14, Rgba{110, 190, 255, 60});
        p.rect(11, 7, 2, 8, Rgba{150, 220, 255, 200});
      },
      false);
}

Image door(Rgba wood, Rgba trim, const std::function<void(PixelPainter&)>& detail) {
  return half_picture(48, 64, [&](PixelPainter& p) {
    // Frame, leaf and two sunken panels are laid one over the other, each lit and shaded from its
    // own base colour, so a new door needs just two colours.
    p.bevel(2, 4, 20, 28, trim, shade(trim, 0.25), shade(trim, -0.35));
    p.bevel(4, 6, 16, 26, wood, shade(wood, 0.2), shade(wood, -0.3));
    p.bevel(6, 8, 12, 9, shade(wood, -0.08), shade(wood, 0.12), shade(wood, -0.35));
    p.bevel(6, 19, 12, 11, shade(wood, -0.08), shade(wood, 0.12), shade(wood, -0.35));
    p.rect(16, 18, 2, 2, Rgba{230, 196, 90, 255});
    // Runs last, so that a lock or chain lies over the panels and the handle, yet still before the
    // outline and the doubling.
    detail(p);
  });
}

Image menorah() {
  return half_picture(48, 64, [](PixelPainter& p) {
    const Rgba gold{214, 172, 64, 255}, dark{130, 96, 30, 255};
    p.ellipse(5, 28, 14, 4, kShadow);
    p.bevel(8, 27, 8, 3, gold, Rgba{255, 226, 140, 255}, dark);
    p.rect(11, 14, 2, 13, gold);
    p.hline(4, 14, 16, gold);
    // x takes the values 4, 9, 14 and 19, so the outer candles stand on the very ends of the bar,
    // which covers 4 to 19.
    for (int x = 4; x <= 19; x += 5) {
      p.rect(x, 9, 1, 6, gold);
      p.rect(x, 5, 1, 4, Rgba{236, 226, 214, 255});  // an unlit candle
    }
  });
}

// A line of single pixels from (x0, y0) to (x1, y1).
void line(PixelPainter& p, int x0, int y0, int x1, int y1, Rgba colour) {
  // Takes as many steps as the longer of the two distances, so that neighbouring points are at
  // most one pixel apart and the line has no gaps. From (0, 0) to (4, 2) the rows are 0, 1, 1, 2,
  // 2.
  const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  for (int i = 0; i <= steps; ++i) {
    // When both ends are the same point there are no steps to divide by, and a single pixel is
    // drawn.
    const double t = steps == 0 ? 0 : double(i) / steps;
    p.pixel(static_cast<int>(std::lround(x0 + (x1 - x0) * t)),
            static_cast<int>(std::lround(y0 + (y1 - y0) * t)), colour);
  }
}

// The ritual's star in its ring, in white so that the room can tint it: a faint smudge at
// first, blood red once the menorah burns.
Image pentagram() {
  return half_picture(
      192, 192,
      [](PixelPainter& p) {
        constexpr double kPi = 3.14159265358979323846;
        constexpr int kCentre = 48, kRing = 44, kPoints = 5;
        const Rgba chalk{255, 255, 255, 230};
        // At radius 44 one degree is about 0.77 of a pixel, so the rings close without holes.
        for (int degree = 0; degree < 360; ++degree) {
          const double a = degree * kPi / 180;
          for (int r : {kRing, kRing - 3})
            p.pixel(kCentre + static_cast<int>(std::lround(r * std::cos(a))),
                    kCentre + static_cast<int>(std::lround(r * std::sin(a))), chalk);
        }
        // Every second point joined round the ring draws the star in one stroke.
        auto point = [&](int i, char axis) {
          // Starts a quarter turn back, which is straight up because y grows downwards: point 0 is
          // at (48, 7). The points lie on the inner of the two rings.
          const double a = -kPi / 2 + i * 2 * kPi / kPoints;
          return kCentre + static_cast<int>(std::lround((kRing - 3) *
                                                        (axis == 'x' ? std::cos(a) : std::sin(a))));
        };
        for (int i = 0; i < kPoints; ++i) {
          // The strokes run 0, 2, 4, 1, 3 and back to 0. This reaches every point because five is
          // odd.
          const int j = (i + 2) % kPoints;
          line(p, point(i, 'x'), point(i, 'y'), point(j, 'x'), point(j, 'y'), chalk);
        }
      },
      false);
}

Image tv_set() {
  return half_picture(96, 80, [](PixelPainter& p) {
    const Rgba casing{58, 54, 64, 255};
    p.bevel(2, 2, 44, 30, casing, Rgba{100, 96, 110, 255}, Rgba{24, 22, 30, 255});
    // The screen measures 38 by 22, the same as the canvas retro_title_screen paints on, so the
    // two sizes belong together.
    p.rect(5, 4, 38, 22, Rgba{12, 14, 22, 255});  // the screen, where the cards are shown
    p.hline(5, 4, 38, Rgba{40, 44, 60, 255});
    p.rect(36, 27, 2, 2, Rgba{90, 220, 120, 255});
    p.rect(40, 27, 2, 2, Rgba{120, 116, 130, 255});
    p.rect(20, 32, 8, 4, casing);
  });
}

// The pool of light a creature stands in on the TV: white, for the TV to tint by the creature's
// colour; brighter at its heart.
Image tv_glow() {
  // Painted at its final size, without doubling or outline. All three ellipses share the centre
  // (20, 6), and each smaller one is more opaque.
  Image picture(40, 12);
  PixelPainter p(picture);
  p.ellipse(0, 0, 40, 12, Rgba{255, 255, 255, 90});
  p.ellipse(6, 2, 28, 8, Rgba{255, 255, 255, 170});
  p.ellipse(12, 4, 16, 4, Rgba{255, 255, 255, 255});
  return picture;
}

Image retro_title_screen(const Palette& ramp) {
  // The ramp is applied to the finished picture, so the colours below are not looked up in it one
  // by one.
  return to_ramp(half_picture(
                     76, 44,
                     [](PixelPainter& p) {
                       p.rect(0, 0, 38, 22, Rgba{200, 220, 150, 255});
                       p.rect(4, 3, 30, 6, Rgba{60, 110, 60, 255});
                       p.ellipse(13, 11, 10, 9, Rgba{120, 160, 80, 255});
                       p.hline(9, 19, 20, Rgba{60, 110, 60, 255});
                     },
                     false),
                 ramp);
}

Image truck(const Palette& ramp) {
  // The outline is drawn inside half_picture, so its ink passes through to_ramp together with the
  // body.
  return to_ramp(
      half_picture(
          96, 64,
          [](PixelPainter& p) {
            const Rgba body{150, 180, 110, 255};
            p.rect(4, 29, 42, 3, kShadow);
            p.bevel(4, 10, 28, 17, body, Rgba{210, 230, 170, 255}, Rgba{60, 100, 60, 255});
            p.bevel(32, 15, 13, 12, body, Rgba{210, 230, 170, 255}, Rgba{60, 100, 60, 255});
            p.rect(35, 17, 7, 4, Rgba{220, 240, 200, 255});
            // The wheels reach from row 24 to 31 and come after the body, whose last row is 26, so
            // that they overlap its lower edge.
            p.ellipse(8, 24, 8, 8, Rgba{30, 40, 30, 255});
            p.ellipse(34, 24, 8, 8, Rgba{30, 40, 30, 255});
          }),
      ramp);
}

Image room_cover() {
  Image tile(48, 48);
  PixelPainter p(tile);
  p.rect(0, 0, 48, 48, Rgba{12, 10, 16, 255});
  // Six faint specks, one every eight columns: (3, 0), (11, 40), (19, 32), (27, 24), (35, 16) and
  // (43, 8). They are single pixels, since this tile is not doubled.
  for (int i = 0; i < 48; i += 8) p.pixel(i + 3, (i * 5) % 48, Rgba{20, 18, 26, 255});
  return tile;
}

// The emote drawn inside the bubble; `beat` 1 is the second frame of the pair.
void emote(PixelPainter& p, int which, int beat) {
  const Rgba red{214, 52, 60, 255}, blue{60, 110, 210, 255}, pink{240, 110, 170, 255};
  // The second frame sits one pixel higher, two once doubled, which makes the emote hop.
  const int y = 4 - beat;
  // The numbers follow the order of the pairs in the sheet. A number without a case would leave
  // the bubble empty.
  switch (which) {
    case 0:  // !
      p.rect(7, y, 2, 5, red);
      p.rect(7, y + 6, 2, 2, red);
      break;
    case 1:  // ?
      p.hline(6, y, 4, blue);
      p.pixel(10, y + 1, blue);
      p.pixel(10, y + 2, blue);
      p.hline(8, y + 3, 2, blue);
      p.pixel(8, y + 4, blue);
      p.pixel(8, y + 6, blue);
      break;
    case 2:  // angry: a throbbing cross of veins
      // Four short arms run in from the corners and stop before the centre, which is filled on the
      // second beat alone.
      for (int i = 0; i < 3; ++i) {
        p.pixel(5 + i, y + i, red);
        p.pixel(11 - i, y + i, red);
        p.pixel(5 + i, y + 6 - i, red);
        p.pixel(11 - i, y + 6 - i, red);
      }
      if (beat) p.rect(7, y + 2, 3, 3, red);
      break;
    case 3:  // smile
    case 4:  // happy
      p.pixel(6, y + 2, kInk);
      p.pixel(10, y + 2, kInk);
      p.hline(6, y + 5, 5, kInk);
      // The mouth's corners lie one row above its line for a smile; the sad face puts them one row
      // below.
      p.pixel(5, y + 4, kInk);
      p.pixel(11, y + 4, kInk);
      if (which == 4) p.rect(7, y + 6, 3, 1, red);
      break;
    case 5:  // sad
      p.pixel(6, y + 2, kInk);
      p.pixel(10, y + 2, kInk);
      p.hline(6, y + 5, 5, kInk);
      p.pixel(5, y + 6, kInk);
      p.pixel(11, y + 6, kInk);
      // Adding beat cancels the hop in y, so the tear stays in row 7 while the face moves up.
      p.pixel(6, y + 3 + beat, blue);
      break;
    case 6:  // grumpy
      p.hline(5, y + 2, 3, kInk);
      p.hline(9, y + 2, 3, kInk);
      p.hline(6, y + 5, 5, kInk);
      break;
    case 7:  // ...
      // Two dots in the first frame and three in the second, in a fixed row so that they do not
      // hop.
      for (int i = 0; i <= beat + 1; ++i) p.rect(4 + i * 3, 7, 2, 2, kInk);
      break;
    case 8:  // music
      p.rect(9, y, 1, 6, kInk);
      p.rect(10, y, 2, 1, kInk);
      p.rect(7, y + 5, 3, 2, kInk);
      break;
    case 9:  // heart
      p.rect(5, y + 1, 3, 2, pink);
      p.rect(9, y + 1, 3, 2, pink);
      p.rect(5, y + 3, 7, 2, pink);
      p.rect(6, y + 5, 5, 1, pink);
      p.rect(7, y + 6, 3, 1, pink);
      if (beat) p.pixel(6, y + 1, kWhite);
      break;
  }
}

Image balloon_sheet() {
  // The row count is rounded up: (21 + 7 - 1) / 7 = 3, so the sheet is 224 by 96 pixels.
  Image sheet(kBalloonColumns * kBalloonFrame,
              (kBalloonFrames + kBalloonColumns - 1) / kBalloonColumns * kBalloonFrame);
  // Frame 0 is skipped, which leaves it as the blank one.
  for (int frame = 1; frame < kBalloonFrames; ++frame) {
    const Image picture = half_picture(kBalloonFrame, kBalloonFrame, [&](PixelPainter& p) {
      // Two crossed rectangles leave out the corner pixels and so round the bubble.
      p.rect(2, 1, 12, 11, kWhite);
      p.rect(1, 2, 14, 9, kWhite);
      p.rect(6, 12, 3, 1, kWhite);  // the tail towards the speaker
      p.pixel(7, 13, kWhite);
      // Frames 1 and 2 are beats 0 and 1 of emote 0, and frame 20 is beat 1 of emote 9.
      emote(p, (frame - 1) / 2, (frame - 1) % 2);
    });
    // Frame 8 goes to column 1 of row 1, at pixel (32, 32).
    blit(picture, sheet, frame % kBalloonColumns * kBalloonFrame,
         frame / kBalloonColumns * kBalloonFrame);
  }
  return sheet;
}

}  // namespace

// The clone's ball of light: a thin bright rim round a faint pink glow, a checker of sparks in
// its lower half and a gleam on its upper left. Mostly see-through, so the clone shows inside.
Image kalvoth_ball() {
  return half_picture(
      144, 144,
      [](PixelPainter& p) {
        const Rgba rim{255, 158, 231, 210}, glow{255, 158, 231, 56}, haze{255, 196, 242, 96};
        const Rgba gleam{255, 250, 255, 220};
        // The three discs share the centre (36, 36), with radii 36, 34 and 31.
        p.ellipse(0, 0, 72, 72, rim);
        p.ellipse(2, 2, 68, 68, haze);
        p.ellipse(5, 5, 62, 62, glow);
        // Sparks stand four apart in every second row, and their start switches between x = 10 and
        // 11 to make the checker.
        for (int y = 40; y < 66; y += 2)
          for (int x = 10 + (y / 2) % 2; x < 62; x += 4) {
            const double dx = x + 0.5 - 36, dy = y + 0.5 - 36;
            // Radius 29 keeps the sparks inside the glow, whose own radius is 31.
            if (dx * dx + dy * dy < 29 * 29) p.pixel(x, y, haze);
          }
        // Climbs from (14, 16) to (23, 11), with one extra row from the eighth pixel on, so that
        // the gleam follows the curve.
        for (int i = 0; i < 10; ++i) p.pixel(14 + i, 16 - i / 2 - (i > 6 ? 1 : 0), gleam);
        p.rect(12, 18, 2, 3, gleam);
      },
      false);
}

// The ball's heart, which pulses: a white-hot centre in two rings of pink.
Image kalvoth_ball_core() {
  return half_picture(
      48, 48,
      [](PixelPainter& p) {
        // Each smaller disc is more opaque, 90, then 170, then 235, so the light gathers in the
        // middle.
        p.ellipse(0, 0, 24, 24, Rgba{255, 158, 231, 90});
        p.ellipse(4, 4, 16, 16, Rgba{255, 190, 240, 170});
        p.ellipse(8, 8, 8, 8, Rgba{255, 246, 252, 235});
      },
      false);
}

// The keys become file names, so renaming one renames the picture that other parts look for.
std::map<std::string, Image> draw_hub_props(const PaletteSet& palettes) {
  const Palette& handheld = ramp_palette(palettes, "handheld");
  std::map<std::string, Image> props;
  props["room_cover"] = room_cover();
  // Both balls share one painter: the first has a band of ink, the second is black with a red
  // band.
  props["zorath_veslball"] = capture_ball(main_of(palettes, "red"), kInk);
  props["vexil_veslball"] = capture_ball(main_of(palettes, "black"), main_of(palettes, "red"));
  props["letter"] = letter();
  props["office_pc"] = office_pc();
  props["pc_glow"] = pc_glow();
  props["door_korv"] = door(Rgba{120, 84, 56, 255}, Rgba{70, 46, 32, 255}, [](PixelPainter& p) {
    p.bevel(17, 12, 4, 5, Rgba{60, 64, 74, 255}, Rgba{120, 126, 140, 255}, kInk);  // the keypad
    p.pixel(18, 13, Rgba{110, 230, 140, 255});
  });
  props["door_tzr"] = door(Rgba{52, 40, 70, 255}, Rgba{28, 20, 38, 255}, [](PixelPainter& p) {
    p.hline(4, 17, 16, Rgba{90, 86, 96, 255});  // the chain across it
    p.bevel(10, 15, 4, 5, Rgba{150, 90, 200, 255}, Rgba{210, 160, 255, 255}, kInk);
  });
  // This door has no extra detail, but the painter calls its detail without a test, so an empty
  // lambda is passed.
  props["door_emberlyn"] = to_ramp(
      door(Rgba{140, 170, 90, 255}, Rgba{60, 100, 60, 255}, [](PixelPainter&) {}), handheld);
  props["menorah"] = menorah();
  props["pentagram"] = pentagram();
  props["truck"] = truck(handheld);
  props["tv"] = tv_set();
  props["tv_glow"] = tv_glow();
  props["tv_kqv"] = retro_title_screen(handheld);
  props["balloon"] = balloon_sheet();
  // Is handed the same map, so the names used there and here share one space and must not clash.
  add_retro_props(props, handheld);
  props["kalvoth_ball"] = kalvoth_ball();
  props["kalvoth_ball_core"] = kalvoth_ball_core();
  return props;
}

}  // namespace asset_gen
