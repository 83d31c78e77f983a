/*
 * Turns a character's look into finished sprite sheets. A look comes either from a line of the
 * looks source or from random draws seeded by the character's key. Frames of people are painted at
 * half size in a fixed back-to-front order, ringed, flipped for the left view, doubled, and copied
 * into a grid by frame number. Body measurements are worked out first, and the later parts take
 * their positions from them. The clone and surfing sheets add painting of their own, and a
 * finished picture can be reduced to the four shades of a ramp.
 */
#include "people.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "palette.h"
#include "pixel_painter.h"
#include "rng.h"
#include "text_source.h"

namespace asset_gen {

namespace {

namespace fs = std::filesystem;

// People are drawn at half size and doubled, like the creatures and the tiles.
constexpr int kW = kPersonFrameWidth / 2;
// Half size gives a grid of 24 x 32. The fixed columns and rows below are written for it, with the
// middle of the body between columns 11 and 12.
constexpr int kH = kPersonFrameHeight / 2;
constexpr Rgba kOutline{27, 20, 36, 255};
// person_frame finds the floor shadow again by this exact colour, so no part of a figure may be
// painted in it.
constexpr Rgba kShadow{0, 0, 0, 64};
constexpr Rgba kEye{30, 22, 40, 255};
constexpr Rgba kGold{255, 212, 71, 255};
constexpr Rgba kLens{226, 240, 255, 255};

// In these tables a word's position is the value of its enum in people.h, so both must keep the
// same order: "bun" is fourth, giving 3, which is Hair::kBun.
constexpr std::array<std::string_view, 4> kBuildNames = {"slim", "broad", "stout", "child"};
constexpr std::array<std::string_view, 8> kHairNames = {"short", "long",     "spiky", "bun",
                                                        "bald",  "ponytail", "bob",   "mohawk"};
constexpr std::array<std::string_view, 5> kTopNames = {"shirt", "jacket", "coat", "dress", "robe"};
constexpr std::array<std::string_view, 3> kBottomNames = {"trousers", "shorts", "skirt"};
constexpr std::array<std::string_view, 12> kExtraNames = {
    "glasses",  "cap",   "hat",   "scarf", "cape", "backpack",
    "headband", "crown", "beard", "bow",   "hood", "mask"};

template <typename Enum, std::size_t N>
Enum parse_word(const std::array<std::string_view, N>& names, const std::string& word,
                const char* what, const fs::path& path, int line) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == word) return static_cast<Enum>(i);
  }
  fail_at(path, line, std::string("unknown ") + what + ": " + word);
}

enum class View { kUp, kDown, kSide };  // the side view faces right; left is its mirror

// Where the parts of a body sit in a half-size frame, feet on row 29.
struct Body {
  // Rows grow downwards, and torso_bottom is the last row of the torso, directly above leg_top.
  int head_top, torso_top, torso_bottom, leg_top;
  int torso_left, torso_right;  // inclusive
  int leg_width;
};

// Works upwards from the feet. An adult gets leg_top 28 - 6 = 22, torso_top 14 and head_top 6, a
// child 24, 18 and 10, so a child is shorter while the head keeps its size.
Body body_of(Build build, View view) {
  const bool child = build == Build::kChild;
  const int leg_len = child ? 4 : 6, torso_h = child ? 6 : 8;
  Body b;
  b.leg_top = 28 - leg_len;
  b.torso_top = b.leg_top - torso_h;
  b.torso_bottom = b.leg_top - 1;
  b.head_top = b.torso_top - 8;
  int width = build == Build::kBroad || build == Build::kStout ? 12 : 8;
  // The side view replaces the front width: slim and child bodies narrow from 8 to 6, and a stout
  // one gets 9, which gives columns 12 - 4 = 8 to 16.
  if (view == View::kSide) width = build == Build::kStout ? 9 : build == Build::kBroad ? 8 : 6;
  b.torso_left = 12 - width / 2;
  b.torso_right = b.torso_left + width - 1;
  b.leg_width = build == Build::kStout ? 4 : 3;
  return b;
}

// A part painted in its colour with the light from the top left: lit left column, shaded right
// column and bottom row.
void part(PixelPainter& p, int x0, int y0, int x1, int y1, Rgba colour) {
  // An empty span has to stop here: the fill would draw nothing, yet some of the edge lines would
  // still paint.
  if (x1 < x0 || y1 < y0) return;
  p.rect(x0, y0, x1 - x0 + 1, y1 - y0 + 1, colour);
  // The edges go over the fill. In a part two columns wide, such as an arm, they cover it whole,
  // and the bottom line has length 0 and draws nothing.
  p.vline(x0, y0, y1 - y0 + 1, shade(colour, 0.18));
  p.vline(x1, y0, y1 - y0 + 1, shade(colour, -0.22));
  p.hline(x0 + 1, y1, x1 - x0 - 1, shade(colour, -0.12));
}

bool has(const PersonLook& look, Extra extra) {
  return std::find(look.extras.begin(), look.extras.end(), extra) != look.extras.end();
}

Rgba shoe_colour(const PersonLook& look) {
  return shade(look.bottom, -0.6);
}

void draw_legs(PixelPainter& p, const PersonLook& look, const Body& b, View view, int step) {
  const auto leg = [&](int x, int lift) {
    // Lifting shortens the leg from below while the hip stays put: unlifted it ends on row 27 with
    // the shoe on 28 and 29, lifted by 1 it all ends a row higher.
    const int bottom = 27 - lift;
    const bool bare = look.top_style == Top::kDress || look.bottom_style != Bottom::kTrousers;
    const Rgba colour = bare ? look.skin : look.bottom;
    part(p, x, b.leg_top, x + b.leg_width - 1, bottom, colour);
    if (look.bottom_style == Bottom::kShorts && look.top_style != Top::kDress) {
      part(p, x, b.leg_top, x + b.leg_width - 1, b.leg_top + 1, look.bottom);
    }
    // In the side view the shoe is a column longer on the right, the way the figure faces.
    p.rect(x, bottom + 1, b.leg_width + (view == View::kSide ? 1 : 0), 2, shoe_colour(look));
  };
  if (view == View::kSide) {
    // Both steps spread the legs alike, the far one from column 9 and the near one from 12; they
    // differ in which foot is lifted. The near leg comes second so that it covers the far one
    // where they overlap.
    const int stride = step == 0 ? 0 : 2;
    leg(11 - stride, step == 2 ? 1 : 0);  // the far leg
    leg(11 + stride - 1, step == 1 ? 1 : 0);
    return;
  }
  // The left leg ends at column 10 and the right begins at 13 for any leg width, so the two-column
  // gap stays in the middle.
  leg(11 - b.leg_width, step == 1 ? 1 : 0);
  leg(13, step == 2 ? 1 : 0);
}

// Runs after draw_legs to cover the upper legs, and before draw_torso so that the arms hang in
// front of the cloth.
void draw_lower_clothes(PixelPainter& p, const PersonLook& look, const Body& b) {
  const int l = b.torso_left - 1, r = b.torso_right + 1;
  switch (look.top_style) {
    case Top::kCoat:
      part(p, b.torso_left, b.leg_top, b.torso_right, b.leg_top + 3, look.top);
      break;
    case Top::kDress:
      part(p, l, b.leg_top, r, b.leg_top + 3, look.top);
      break;
    case Top::kRobe:
      part(p, l, b.leg_top, r, 27, look.top);
      break;
    default:
      // A skirt shows only with a shirt or jacket; the longer tops above take its place.
      if (look.bottom_style == Bottom::kSkirt) part(p, l, b.leg_top, r, b.leg_top + 2, look.bottom);
      break;
  }
}

// The hand sits on the row below bottom, so an arm reaches one row further than its range. Short
// sleeves are three rows painted over a skin-coloured arm.
void draw_arm(PixelPainter& p, const PersonLook& look, int x, int top, int bottom, bool far) {
  const bool short_sleeve = look.top_style == Top::kShirt || look.top_style == Top::kDress;
  const Rgba sleeve = far ? shade(look.top, -0.2) : look.top;
  const Rgba skin = far ? shade(look.skin, -0.2) : look.skin;
  part(p, x, top, x + 1, bottom, short_sleeve ? skin : sleeve);
  if (short_sleeve) part(p, x, top, x + 1, top + 2, sleeve);
  p.rect(x, bottom + 1, 2, 1, skin);  // the hand
}

void draw_torso(PixelPainter& p, const PersonLook& look, const Body& b, View view, int step) {
  const int top = b.torso_top + 1, bottom = b.torso_bottom - 1;
  if (view == View::kSide) {
    // The arms swing against each other: step 1 puts the far arm at column 13 and the near one at
    // 9, step 2 the reverse. The torso is painted between the two, so it hides part of the far arm
    // only.
    const int swing = step == 0 ? 0 : (step == 1 ? -2 : 2);
    draw_arm(p, look, 11 - swing, top, bottom, true);
    part(p, b.torso_left, b.torso_top, b.torso_right, b.torso_bottom, look.top);
    // A stout body rounds out in front.
    if (look.build == Build::kStout) p.rect(b.torso_right + 1, b.torso_top + 3, 1, 3, look.top);
    draw_arm(p, look, 11 + swing, top, bottom, false);
    return;
  }
  // A negative lift moves up: step 1 raises the left arm by a row and lowers the right by one,
  // step 2 the reverse.
  const int lift_left = step == 1 ? -1 : step == 2 ? 1 : 0;
  draw_arm(p, look, b.torso_left - 2, top + lift_left, bottom + lift_left, false);
  draw_arm(p, look, b.torso_right + 1, top - lift_left, bottom - lift_left, false);
  part(p, b.torso_left, b.torso_top, b.torso_right, b.torso_bottom, look.top);
  if (view == View::kDown && (look.top_style == Top::kJacket || look.top_style == Top::kCoat)) {
    p.rect(11, b.torso_top, 2, b.torso_bottom - b.torso_top, look.accent);  // the shirt beneath
    p.pixel(10, b.torso_top, shade(look.top, 0.3));
    p.pixel(13, b.torso_top, shade(look.top, 0.3));
  }
  // The waistband takes the row above the torso's shaded bottom row. It is painted after the open
  // jacket so that it also crosses the shirt.
  if (view == View::kDown)
    p.hline(b.torso_left + 1, b.torso_bottom - 1, b.torso_right - b.torso_left - 1,
            shade(look.bottom, -0.1));
}

// Hair is painted over the head box (10 x 9 from (7, head_top)) by rows relative to its top.
void hair_rows(PixelPainter& p, Rgba colour, int top, int from, int to, int x0, int x1) {
  // Both ranges include their ends and may leave the head box: x0 = -1 is column 6, and from = -4
  // is four rows above the head.
  for (int r = from; r <= to; ++r) p.hline(7 + x0, top + r, x1 - x0 + 1, colour);
}

void draw_hair(PixelPainter& p, const PersonLook& look, const Body& b, View view) {
  // A hood is drawn as long hair in the accent colour, whatever the look's own style, so even a
  // bald person gets the full shape.
  const Rgba c = has(look, Extra::kHood) ? look.accent : look.hair;
  const Rgba light = shade(c, 0.25), dark = shade(c, -0.25);
  const int t = b.head_top;
  const Hair style = has(look, Extra::kHood) ? Hair::kLong : look.hair_style;
  if (style == Hair::kBald) return;
  if (style == Hair::kMohawk) {
    // Columns 4 and 5 of the box are 11 and 12, the middle of the frame. Returning early keeps the
    // crown and the highlights below off the bare scalp.
    hair_rows(p, c, t, -3, 1, 4, 5);
    if (view == View::kUp) hair_rows(p, c, t, 2, 6, 4, 5);
    return;
  }
  // The crown every other style starts from.
  hair_rows(p, c, t, -1, -1, 1, 8);
  if (view == View::kDown) {
    hair_rows(p, c, t, 0, 2, 0, 9);
    hair_rows(p, c, t, 3, 3, 0, 0);
    hair_rows(p, c, t, 3, 3, 9, 9);
    p.pixel(7 + 3, t + 3, c);  // a fringe over one brow
  } else if (view == View::kUp) {
    hair_rows(p, c, t, 0, 6, 0, 9);
    hair_rows(p, c, t, 7, 7, 1, 8);
  } else {
    // Facing right, the back of the head is on the left, so below row 2 the hair covers columns 0
    // to 4 and leaves the face free.
    hair_rows(p, c, t, 0, 2, 0, 8);
    hair_rows(p, c, t, 3, 6, 0, 4);
  }
  const bool side = view == View::kSide;
  switch (style) {
    case Hair::kLong:
      if (view == View::kDown) {
        // Row 12 is four rows below the top of the torso, so the hair falls over the shoulders;
        // that needs the torso to be painted already.
        hair_rows(p, c, t, 3, 12, 0, 1);
        hair_rows(p, c, t, 3, 12, 8, 9);
      } else if (view == View::kUp) {
        hair_rows(p, c, t, 7, 12, 0, 9);
      } else {
        hair_rows(p, c, t, 3, 12, 0, 3);
      }
      break;
    case Hair::kBob:
      if (view == View::kDown) {
        hair_rows(p, c, t, 3, 7, 0, 1);
        hair_rows(p, c, t, 3, 7, 8, 9);
      } else {
        hair_rows(p, c, t, 3, 8, 0, side ? 4 : 9);
      }
      break;
    case Hair::kSpiky:
      for (int x = 0; x < 10; x += 2) hair_rows(p, c, t, -2, -2, x, x);
      hair_rows(p, c, t, -3, -3, 2, 2);
      hair_rows(p, c, t, -3, -3, 6, 6);
      break;
    case Hair::kBun:
      hair_rows(p, c, t, -4, -2, 3, 6);
      break;
    case Hair::kPonytail:
      if (view == View::kUp) hair_rows(p, c, t, 7, 12, 4, 5);
      if (side) hair_rows(p, c, t, 3, 10, -1, 0);
      if (view == View::kDown) hair_rows(p, c, t, 4, 7, -1, -1);
      break;
    default:
      break;
  }
  // Light on the crown, shade along the far edge.
  p.hline(7 + 2, t - 1, 3, light);
  p.pixel(7 + 1, t, light);
  // In the side view column 16 belongs to the face, not the hair, so no shade goes there.
  if (!side) p.vline(7 + 9, t, 3, dark);
}

void draw_face(PixelPainter& p, const PersonLook& look, const Body& b, View view, bool asleep) {
  // Open eyes fill rows 5 and 6 of the head. draw_extras_front puts the glasses on row 5, so the
  // two must move together.
  const int eye = b.head_top + 5;
  if (view == View::kUp) return;
  const auto eye_at = [&](int x) {
    if (asleep) {
      p.pixel(x, eye + 1, kEye);
      p.pixel(x + (view == View::kSide ? 0 : 1) - (x > 12 ? 1 : 0), eye + 1, kEye);
    } else {
      p.vline(x, eye, 2, kEye);
    }
  };
  if (view == View::kDown) {
    eye_at(9);
    eye_at(14);
    p.pixel(8, eye + 2, mix(look.skin, Rgba{230, 110, 110, 255}, 0.35));  // a little colour
    p.pixel(15, eye + 2, mix(look.skin, Rgba{230, 110, 110, 255}, 0.35));
  } else {
    eye_at(14);
    p.pixel(17, eye + 1, shade(look.skin, -0.1));  // the nose
  }
}

void draw_head(PixelPainter& p, const PersonLook& look, const Body& b, View view) {
  const int t = b.head_top;
  // The head is 9 rows high but starts 8 above the torso, so its last row covers the torso's
  // first; it has to come after draw_torso.
  part(p, 7, t, 16, t + 8, look.skin);
  p.hline(8, t, 8, shade(look.skin, 0.1));
  if (view == View::kSide) p.pixel(17, t + 6, look.skin);
}

// Holds what the body must cover. Seen from behind, cape and backpack lie over the back instead,
// and draw_extras_front paints them.
void draw_extras_behind(PixelPainter& p, const PersonLook& look, const Body& b, View view) {
  if (has(look, Extra::kCape)) {
    const Rgba c = look.accent;
    if (view == View::kDown) {
      // The arms take the two columns beside the torso, so the cape's edge shows in the third.
      p.rect(b.torso_left - 3, b.torso_top + 1, 1, b.leg_top + 4 - b.torso_top, shade(c, -0.2));
      p.rect(b.torso_right + 3, b.torso_top + 1, 1, b.leg_top + 4 - b.torso_top, shade(c, -0.2));
    } else if (view == View::kSide) {
      part(p, b.torso_left - 2, b.torso_top, b.torso_left, b.leg_top + 4, c);
    }
  }
  if (has(look, Extra::kBackpack) && view == View::kSide) {
    part(p, b.torso_left - 3, b.torso_top + 1, b.torso_left - 1, b.torso_top + 6, look.accent);
  }
}

// Painted last, over hair and face. The order inside counts too where extras share rows: the mask
// covers the mouth in the beard, and a cap hides a headband.
void draw_extras_front(PixelPainter& p, const PersonLook& look, const Body& b, View view) {
  const Rgba a = look.accent;
  const int t = b.head_top;
  const bool side = view == View::kSide;
  if (has(look, Extra::kCape) && view == View::kUp) {
    part(p, b.torso_left - 2, b.torso_top, b.torso_right + 2, b.leg_top + 4, a);
  }
  if (has(look, Extra::kBackpack)) {
    if (view == View::kUp)
      part(p, b.torso_left + 1, b.torso_top + 1, b.torso_right - 1, b.torso_top + 6, a);
    if (view == View::kDown) {
      p.vline(b.torso_left + 1, b.torso_top, 4, shade(a, -0.2));
      p.vline(b.torso_right - 1, b.torso_top, 4, shade(a, -0.2));
    }
  }
  if (has(look, Extra::kScarf)) {
    part(p, b.torso_left - 1, b.torso_top, b.torso_right + 1, b.torso_top + 1, a);
    if (view == View::kDown)
      part(p, b.torso_right - 2, b.torso_top + 2, b.torso_right - 1, b.torso_top + 4, a);
  }
  if (has(look, Extra::kBeard) && view != View::kUp) {
    if (side) {
      hair_rows(p, look.hair, t, 6, 9, 4, 9);
    } else {
      hair_rows(p, look.hair, t, 6, 9, 1, 8);
      p.hline(10, t + 7, 4, shade(look.skin, -0.3));  // the mouth within it
    }
  }
  if (has(look, Extra::kMask) && view != View::kUp)
    hair_rows(p, shade(a, -0.2), t, 6, 7, side ? 5 : 1, side ? 10 : 8);
  if (has(look, Extra::kGlasses) && view != View::kUp) {
    // The frame covers only the upper row of the eyes, so their lower pixels, or the closed lids,
    // still show beneath the lenses.
    const int row = t + 5;
    if (side) {
      p.hline(13, row, 3, a);
      p.pixel(14, row, kLens);
    } else {
      p.hline(8, row, 3, a);
      p.hline(13, row, 3, a);
      p.hline(11, row, 2, shade(a, -0.2));
      p.pixel(9, row, kLens);
      p.pixel(14, row, kLens);
    }
  }
  if (has(look, Extra::kHeadband)) hair_rows(p, a, t, 1, 1, 0, 9);
  if (has(look, Extra::kCap)) {
    hair_rows(p, a, t, -2, 1, 0, 9);
    hair_rows(p, shade(a, 0.25), t, -2, -2, 2, 5);
    if (view == View::kDown) hair_rows(p, shade(a, -0.25), t, 2, 2, -1, 10);
    if (side) hair_rows(p, shade(a, -0.25), t, 2, 2, 6, 12);
  }
  if (has(look, Extra::kHat)) {
    hair_rows(p, a, t, -4, 0, 1, 8);
    hair_rows(p, shade(a, -0.3), t, -1, -1, 1, 8);  // the band
    // The brim spans columns 4 to 19, well past the ten-column head but inside the 24-column
    // frame.
    hair_rows(p, shade(a, -0.15), t, 1, 1, -3, 12);
  }
  if (has(look, Extra::kCrown)) {
    hair_rows(p, kGold, t, -2, -1, 1, 8);
    // The points stand at x = 1, 4 and 7, and the jewel sits below the middle one.
    for (int x = 1; x <= 8; x += 3) hair_rows(p, kGold, t, -4, -3, x, x);
    p.pixel(7 + 4, t - 2, Rgba{224, 68, 58, 255});
  }
  if (has(look, Extra::kBow)) {
    hair_rows(p, a, t, -3, -1, 6, 9);
    p.pixel(7 + 7, t - 2, shade(a, -0.3));
  }
}

// Later parts overwrite earlier pixels instead of blending with them. The shadow goes first, so it
// remains only where nothing of the figure covers it.
void draw_person(PixelPainter& p, const PersonLook& look, View view, int step, bool asleep) {
  const Body b = body_of(look.build, view);
  p.ellipse(6, 28, 12, 4, kShadow);
  draw_extras_behind(p, look, b, view);
  draw_legs(p, look, b, view, step);
  draw_lower_clothes(p, look, b);
  draw_torso(p, look, b, view, step);
  draw_head(p, look, b, view);
  draw_hair(p, look, b, view);
  draw_face(p, look, b, view, asleep);
  draw_extras_front(p, look, b, view);
}

// The figure, ringed in the outline colour; the floor shadow stays outside the ring.
Image person_frame(const PersonLook& look, View view, int step, bool mirrored, bool asleep) {
  Image figure(kW, kH);
  PixelPainter painter(figure);
  draw_person(painter, look, view, step, asleep);
  // Lift the shadow out before outlining, then put it back under the figure.
  Image shadow(kW, kH);
  // outline() counts any pixel with alpha above 0 as part of the figure, so a shadow left in place
  // would get a ring of its own and block the one around the feet.
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      if (figure.at(x, y) == kShadow) {
        shadow.at(x, y) = kShadow;
        figure.at(x, y) = {};
      }
    }
  }
  painter.outline(kOutline);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      // Only pixels that are still clear take the shadow back, which keeps figure and ring on top.
      if (figure.at(x, y).a == 0) figure.at(x, y) = shadow.at(x, y);
    }
  }
  // Flipping the finished frame moves column 0 to 23 and carries the shading along: a left-facing
  // person is lit from the right.
  if (mirrored) {
    Image flipped(kW, kH);
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) flipped.at(kW - 1 - x, y) = figure.at(x, y);
    }
    figure = flipped;
  }
  return scale_up(figure, 2);
}

struct SheetFacing {
  View view;
  bool mirrored;
  int frames[3];  // standing, first step, second step
};
// Together the rows name each frame from 0 to 11 once, so a sheet filled from them has no gap and
// no frame written twice.
constexpr SheetFacing kFacings[] = {
    {View::kUp, false, {0, 3, 4}},
    {View::kSide, false, {1, 2, 7}},
    {View::kDown, false, {5, 8, 11}},
    {View::kSide, true, {6, 9, 10}},
};

// Frames are numbered row by row: with 3 columns, frame 7 is column 1 of row 2, at pixel (48,
// 128).
void put_frame(Image& sheet, int columns, int frame, const Image& picture) {
  blit(picture, sheet, frame % columns * kPersonFrameWidth, frame / columns * kPersonFrameHeight);
}

std::uint64_t key_seed(const std::string& key) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a, so the look never changes between builds
  // Reading the bytes as unsigned matters: where char is signed, a byte above 127 would turn
  // negative and give another hash. The product wraps at 64 bits, which is well defined for
  // unsigned numbers.
  for (const unsigned char c : key) h = (h ^ c) * 1099511628211ull;
  return mix64(h);
}

std::vector<Rgba> read_pool(const std::vector<std::string>& words, const fs::path& path, int line) {
  std::vector<Rgba> pool;
  for (std::size_t i = 1; i < words.size(); ++i)
    pool.push_back(parse_hex_colour(words[i], path, line));
  if (pool.empty()) fail_at(path, line, "a pool needs colours");
  return pool;
}

PersonLook read_look(const std::vector<std::string>& w, const fs::path& path, int n) {
  // Words 0 to 10 are required, which makes the fixed indexes below valid; whatever follows from
  // 11 on is an extra.
  if (w.size() < 11) {
    fail_at(path, n,
            "expected: look <key> <build> <skin> <hair> <hair colour> <top> "
            "<top colour> <bottom> <bottom colour> <accent> [extras]");
  }
  PersonLook look;
  look.build = parse_word<Build>(kBuildNames, w[2], "build", path, n);
  look.skin = parse_hex_colour(w[3], path, n);
  look.hair_style = parse_word<Hair>(kHairNames, w[4], "hair", path, n);
  look.hair = parse_hex_colour(w[5], path, n);
  look.top_style = parse_word<Top>(kTopNames, w[6], "top", path, n);
  look.top = parse_hex_colour(w[7], path, n);
  look.bottom_style = parse_word<Bottom>(kBottomNames, w[8], "bottom", path, n);
  look.bottom = parse_hex_colour(w[9], path, n);
  look.accent = parse_hex_colour(w[10], path, n);
  for (std::size_t i = 11; i < w.size(); ++i) {
    look.extras.push_back(parse_word<Extra>(kExtraNames, w[i], "extra", path, n));
  }
  return look;
}

// The pool must hold something, as an empty one would ask for range(0, -1); read_people refuses
// empty pools.
template <typename T>
const T& pick(const std::vector<T>& pool, Rng& rng) {
  return pool[static_cast<std::size_t>(rng.range(0, static_cast<int>(pool.size()) - 1))];
}

}  // namespace

// Lines may come in any order. A repeated look key or pool line replaces the earlier one, while
// retro lines add up.
PeopleSource read_people(const fs::path& path) {
  PeopleSource source;
  for (const auto& line : read_source(path)) {
    const auto split = split_quoted_words(line.text);
    if (!split) fail_at(path, line.number, "a quote is left open");
    const auto& words = *split;
    if (words[0] == "look") {
      // The right side of the assignment is evaluated first, so read_look rejects a line that is
      // too short before words[1] is read.
      source.looks[words[1]] = read_look(words, path, line.number);
    } else if (words[0] == "retro") {
      source.retro.insert(words.begin() + 1, words.end());
    } else if (words[0] == "skins") {
      source.skins = read_pool(words, path, line.number);
    } else if (words[0] == "hairs") {
      source.hairs = read_pool(words, path, line.number);
    } else if (words[0] == "clothes") {
      source.clothes = read_pool(words, path, line.number);
    } else {
      fail_at(path, line.number, "unknown line: " + words[0]);
    }
  }
  // Checked after the last line, since the pools may stand anywhere. The minimum of three is what
  // look_for takes out of its copy of the clothes.
  if (source.skins.empty() || source.hairs.empty() || source.clothes.size() < 3) {
    fail_at(path, 0, "the skins, hairs and clothes pools are needed (clothes: three at least)");
  }
  return source;
}

// A hand-tuned look wins. Otherwise the draws run in a fixed order from the key's seed: adding,
// removing or moving one changes what is drawn after it for derived characters, and resizing a
// pool can change their looks too.
PersonLook look_for(const PeopleSource& source, const std::string& key) {
  if (const auto found = source.looks.find(key); found != source.looks.end()) return found->second;
  Rng rng(key_seed(key));
  PersonLook look;
  // Of the twenty values, 0 to 7 give slim, 8 to 13 broad, 14 to 16 stout and 17 to 19 child, so
  // 8, 6, 3 and 3 in 20.
  const int build = rng.range(0, 19);
  look.build = build < 8    ? Build::kSlim
               : build < 14 ? Build::kBroad
               : build < 17 ? Build::kStout
                            : Build::kChild;
  look.skin = pick(source.skins, rng);
  look.hair = pick(source.hairs, rng);
  look.hair_style = static_cast<Hair>(rng.range(0, static_cast<int>(kHairNames.size()) - 1));
  // Stopping at 3 leaves out Top::kRobe, which only a look line can give.
  look.top_style = static_cast<Top>(rng.range(0, 3));
  look.bottom_style = static_cast<Bottom>(rng.range(0, static_cast<int>(kBottomNames.size()) - 1));
  // Three different clothes colours, so top, bottom and accent never melt into one.
  std::vector<Rgba> clothes = source.clothes;
  // A drawn colour leaves the copy, so the next range shrinks: a pool of three gives 0 to 2, 0 to
  // 1, then 0 to 0. The source stays whole for the next key.
  for (Rgba* slot : {&look.top, &look.bottom, &look.accent}) {
    const int i = rng.range(0, static_cast<int>(clothes.size()) - 1);
    *slot = clothes[i];
    clothes.erase(clothes.begin() + i);
  }
  constexpr Extra kEveryday[] = {Extra::kGlasses,  Extra::kCap, Extra::kScarf,
                                 Extra::kHeadband, Extra::kBow, Extra::kBackpack};
  // At most one extra is added; the upper bound 5 must follow the length of kEveryday.
  if (rng.chance(0.6)) look.extras.push_back(kEveryday[rng.range(0, 5)]);
  return look;
}

Image draw_character_sheet(const PersonLook& look) {
  Image sheet(3 * kPersonFrameWidth, 4 * kPersonFrameHeight);
  for (const auto& facing : kFacings) {
    // step is both the pose to draw and the index of its frame number, with 0 for standing.
    for (int step = 0; step < 3; ++step) {
      put_frame(sheet, 3, facing.frames[step],
                person_frame(look, facing.view, step, facing.mirrored, false));
    }
  }
  return sheet;
}

// Draws one picture per facing and copies it to that facing's three frames, so a sleeper stays
// still whichever of them is shown.
Image draw_sleeping_sheet(const PersonLook& look) {
  Image sheet(3 * kPersonFrameWidth, 4 * kPersonFrameHeight);
  for (const auto& facing : kFacings) {
    Image frame = person_frame(look, facing.view, 0, facing.mirrored, true);
    // A small "z" drifting from the sleeper's head.
    PixelPainter p(frame);
    // The letter is painted after doubling and flipping: it is built from two-pixel blocks to
    // match the art, and it reads the right way round in the mirrored facing too.
    const Rgba z{236, 236, 255, 255};
    p.rect(34, 4, 6, 2, z);
    p.rect(36, 6, 2, 2, z);
    p.rect(34, 8, 6, 2, z);
    for (int frame_number : facing.frames) put_frame(sheet, 3, frame_number, frame);
  }
  return sheet;
}

Image draw_clone_sheet(const PersonLook& look) {
  // A slender pale creature standing upright: long tail, large head, small arms.
  const auto creature = [&](View view, int step, bool mirrored, bool portrait) {
    Image half(kW, kH);
    PixelPainter p(half);
    // The look is read differently here: top colours the body, accent the tail and hair the eyes.
    // The other fields have no effect.
    const Rgba body = look.top, light = shade(look.top, 0.3), dark = shade(look.top, -0.3);
    const Rgba tail = look.accent;
    if (portrait) {
      p.ellipse(3, 6, 18, 18, body);
      p.ellipse(5, 7, 8, 6, light);
      p.rect(5, 3, 3, 5, body);
      p.rect(16, 3, 3, 5, body);
      p.rect(7, 14, 3, 3, look.hair);
      p.rect(14, 14, 3, 3, look.hair);
      p.pixel(8, 14, Rgba{255, 255, 255, 255});
      p.pixel(15, 14, Rgba{255, 255, 255, 255});
    } else {
      p.ellipse(6, 28, 12, 4, kShadow);
      const int lift = step == 0 ? 0 : 1;
      if (view != View::kDown) {
        // Eight overlapping blocks climb from row 24 to row 10, stepping a column right at every
        // second one, from 14 to 17. Body and head come later and cover the tail where they meet
        // it.
        for (int i = 0; i < 8; ++i) p.rect(14 + i / 2, 24 - i * 2, 2, 3, tail);
      } else {
        p.rect(17, 19, 2, 6, tail);
      }
      p.rect(9, 24, 2, 4 - (step == 1 ? lift : 0), dark);
      p.rect(13, 24, 2, 4 - (step == 2 ? lift : 0), dark);
      p.ellipse(8, 14, 8, 12, body);
      p.ellipse(9, 15, 3, 6, light);
      p.ellipse(6, 4, 12, 11, body);
      p.rect(7, 2, 2, 4, body);
      p.rect(15, 2, 2, 4, body);
      if (view == View::kDown) {
        p.rect(9, 9, 2, 2, look.hair);
        p.rect(14, 9, 2, 2, look.hair);
      } else if (view == View::kSide) {
        p.rect(15, 9, 2, 2, look.hair);
      }
      p.ellipse(8, 5, 4, 3, light);
    }
    PixelPainter(half).outline(kOutline);
    if (mirrored) {
      Image flipped(kW, kH);
      for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) flipped.at(kW - 1 - x, y) = half.at(x, y);
      }
      half = flipped;
    }
    return scale_up(half, 2);
  };
  // With two columns the numbering differs from kFacings: frame 5 is column 1 of row 2. Frames 1
  // and 2 face left and are the side view flipped; 3 and 5 use it as drawn.
  Image sheet(2 * kPersonFrameWidth, 4 * kPersonFrameHeight);
  put_frame(sheet, 2, 0, creature(View::kUp, 0, false, false));
  put_frame(sheet, 2, 1, creature(View::kSide, 0, true, false));
  put_frame(sheet, 2, 2, creature(View::kSide, 1, true, false));
  put_frame(sheet, 2, 3, creature(View::kSide, 1, false, false));
  put_frame(sheet, 2, 4, creature(View::kDown, 0, false, true));
  put_frame(sheet, 2, 5, creature(View::kSide, 0, false, false));
  put_frame(sheet, 2, 6, creature(View::kDown, 0, false, false));
  put_frame(sheet, 2, 7, creature(View::kDown, 1, false, false));
  return sheet;
}

Image draw_surfing_sheet(const PersonLook& look) {
  Image sheet(3 * kPersonFrameWidth, 4 * kPersonFrameHeight);
  for (const auto& facing : kFacings) {
    for (int step = 0; step < 3; ++step) {
      Image frame = person_frame(look, facing.view, 0, facing.mirrored, false);
      PixelPainter p(frame);
      const Rgba hide{50, 110, 200, 255}, belly{150, 200, 240, 255}, foam{240, 250, 255, 255};
      // Step 1 lowers the creature and foam by 2 pixels, one pixel of the half-size art, while the
      // rider keeps the standing pose and height.
      const int bob = step == 1 ? 2 : 0;
      // Painting with a clear colour erases, as the painter overwrites. Row 44 is half-size row
      // 22, where an adult's legs begin, so legs and floor shadow go before the creature takes
      // their place.
      p.rect(0, 44, kPersonFrameWidth, kPersonFrameHeight - 44, Rgba{});
      p.ellipse(4, 42 + bob, 40, 18, hide);
      p.ellipse(10, 45 + bob, 18, 7, belly);
      p.hline(2, 58 + bob, 10, foam);
      p.hline(36, 57 + bob, 10, foam);
      // The frame is already doubled, so this ring is one pixel wide, half as thick as the
      // figure's own.
      p.outline(kOutline);
      put_frame(sheet, 3, facing.frames[step], frame);
    }
  }
  return sheet;
}

Image to_ramp(const Image& picture, const Palette& ramp) {
  const Rgba shades[] = {ink_colour(ramp, Ink::kOutline), ink_colour(ramp, Ink::kDark),
                         ink_colour(ramp, Ink::kMain), ink_colour(ramp, Ink::kLight)};
  Image out = picture;
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) {
      Rgba& px = out.at(x, y);
      if (px.a == 0) continue;
      const double luma = 0.3 * px.r + 0.59 * px.g + 0.11 * px.b;
      // Faint pixels such as the floor shadow (alpha 64) take the darkest shade and keep their
      // alpha. Others go by brightness: 50, 110, 200 gives 15 + 64.9 + 22 = 101.9, so index 1, and
      // kGold gives about 209, so index 3.
      const int index = px.a < 128 ? 0 : luma < 55 ? 0 : luma < 115 ? 1 : luma < 180 ? 2 : 3;
      px = {shades[index].r, shades[index].g, shades[index].b, px.a};
    }
  }
  return out;
}

}  // namespace asset_gen
