/*
 * Designs creatures from a seed as lists of shaded parts on the 32 x 32 grid. A body plan sets the
 * torso and head first, because the toppers, wings, tails and other extras are placed relative to
 * those two ellipses. Mostly just the left half is described, since parts are mirrored unless
 * their layer says otherwise. At the end fit() scales the whole design into the frame. The random
 * choices within a design share one Rng, so adding, dropping or moving a draw changes the draws
 * after it for the same seed. Shields and blooms are added to an existing Anatomy by separate
 * calls.
 */
#include "body_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace asset_gen {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Design units kept clear at the frame's edges: two pixels of a full frame, one of a chunky one
// (each a border pixel and an outline pixel).
constexpr double kFullMargin = 2.5;
constexpr double kChunkyMargin = 5.0;

// Back to front.
enum Depth : int {
  // Toppers are placed at head_depth - 1. That is kHeadBack for a separate head and kLegs for a
  // body that is its own head, so the value below kHead and the one below kTorso must both stay
  // behind them.
  kWings = 0,
  kLegs = 1,
  kTorso = 2,
  kBelly = 3,
  kArms = 4,
  kHeadBack = 5,
  kHead = 6,
  kFace = 7,
  kGuard = 9,
};

double radians(double degrees) {
  return degrees * kPi / 180.0;
}

// The point of an outline `degrees` round from its top, on the left side.
Point on_outline(const Ellipse& e, double degrees, double inset = 0.0) {
  // 0 degrees is the top, 90 the leftmost point and 180 the bottom; negative angles go round the
  // right side. A positive inset moves the point inside the outline so that an attached part
  // overlaps the body without a gap, and a negative one moves it outside.
  return {e.cx - (e.rx - inset) * std::sin(radians(degrees)),
          e.cy - (e.ry - inset) * std::cos(radians(degrees))};
}

// A unit step `degrees` away from straight up, leaning left.
Point heading(double degrees) {
  // y grows downwards, so straight up is (0, -1). 90 degrees points left and -90 points right.
  return {-std::sin(radians(degrees)), -std::cos(radians(degrees))};
}

Point along(Point p, Point direction, double length) {
  return {p.x + direction.x * length, p.y + direction.y * length};
}

// Reflects across the axis at 16: x = 10 becomes 22.
Point mirrored(Point p) {
  return {2.0 * kAxis - p.x, p.y};
}

void add_part(Anatomy& a, Material material, int depth, std::vector<Shape> shapes,
              Layer layer = Layer::kMirrored) {
  a.parts.push_back({std::move(shapes), material, depth, layer});
}

double top_of(const Ellipse& e) {
  return e.cy - e.ry;
}

// Reads a.head, so the plan must have set it before this call.
void add_head(Anatomy& a) {
  add_part(a, Material::kBody, kHead, {ellipse(a.head)});
  a.head_depth = kHead;
}

// For plans whose body is their head.
void add_head_body(Anatomy& a) {
  // The head becomes a copy of the torso, so the face and toppers land on the body itself. The
  // torso must be final by now, because later changes to it would not reach the head.
  a.head = a.torso;
  a.head_depth = kTorso;
  add_part(a, Material::kBody, kTorso, {ellipse(a.torso)});
}

// Body plans: each sets the torso and head and adds their parts.

void plan_blob(Anatomy& a, Rng& rng) {
  const double rx = rng.uniform(7.0, 11.0);
  const double ry = rx * rng.uniform(0.78, 1.0);
  // Centring the body one ry above the ground makes it touch the ground: with ry = 8 the centre is
  // at 21.5 and the bottom at 29.5.
  a.torso = {kAxis, kGround - ry, rx, ry};
  add_head_body(a);
  if (rng.chance(0.6)) {
    add_part(a, Material::kLimb, kArms, {ellipse(kAxis - rx * 0.5, kGround - 1.2, 2.6, 1.6)});
  }
}

// Adds one leg on the left; mirroring supplies the other. The foot is level with or further out
// than the hip. A radius of 2.0 carries the stroke's end to 28.3 + 1.8 = 30.1, slightly below
// kGround, which fit() evens out by standing the lowest point on the bottom edge.
void add_legs(Anatomy& a, Rng& rng, double hip_y, double spread, double radius) {
  const Point hip{kAxis - spread, hip_y};
  const Point foot{hip.x - rng.uniform(0.0, 1.5), kGround - 1.2};
  add_part(
      a, Material::kLimb, kLegs,
      {stroke(hip, foot, radius, radius * 0.9), ellipse(foot.x - 0.5, foot.y, radius + 0.4, 1.3)});
}

void add_arms(Anatomy& a, Rng& rng) {
  // The shoulder sits one unit inside the outline so that the arm stays joined to the torso, and
  // the hand ends further out and lower.
  const Point shoulder = on_outline(a.torso, rng.uniform(55.0, 75.0), 1.0);
  const Point hand{shoulder.x - rng.uniform(1.5, 4.0), shoulder.y + rng.uniform(2.0, 5.5)};
  add_part(a, Material::kLimb, kArms,
           {stroke(shoulder, hand, 1.8, 1.4), ellipse(hand.x, hand.y, 1.7, 1.7)});
}

void plan_biped(Anatomy& a, Rng& rng) {
  const double leg_length = rng.uniform(2.5, 5.0);
  const double rx = rng.uniform(4.5, 7.5);
  const double ry = rng.uniform(4.5, 6.5);
  // Lifting the torso by the leg length plus only 0.8 of ry sinks it a little over the legs. With
  // a leg length of 3 and ry = 5 the centre is 22.5, the torso's bottom 27.5 and the hips 25.
  a.torso = {kAxis, kGround - leg_length - ry * 0.8, rx, ry};
  const double head_ry = rng.uniform(4.0, 6.5);
  // The head overlaps the torso by 0.25 of ry plus 0.3 of head_ry, so there is no gap at the neck.
  // With both at 5 the head reaches down to 20.25 while the torso starts at 17.5.
  a.head = {kAxis, a.torso.cy - ry * 0.75 - head_ry * 0.7, rng.uniform(4.5, 8.0), head_ry};
  add_part(a, Material::kBody, kTorso, {ellipse(a.torso)});
  add_head(a);
  add_legs(a, rng, a.torso.cy + ry * 0.5, rx * 0.45, 2.0);
  if (rng.chance(0.85)) add_arms(a, rng);
}

void plan_quadruped(Anatomy& a, Rng& rng) {
  const double rx = rng.uniform(8.0, 11.0);
  const double ry = rng.uniform(4.5, 6.5);
  a.torso = {kAxis, kGround - rng.uniform(2.5, 4.0) - ry, rx, ry};
  const double head_rx = rng.uniform(4.5, 6.5);
  // Seen from the front, the head lies over the torso, its centre only about half of ry above the
  // torso's.
  a.head = {kAxis, a.torso.cy - ry * 0.55, head_rx, rng.uniform(4.0, 5.5)};
  add_part(a, Material::kBody, kTorso, {ellipse(a.torso)});
  add_head(a);
  // Two calls give an outer and an inner leg, four after mirroring. The spreads are fractions of
  // rx, so the pairs stay apart on narrow bodies too.
  add_legs(a, rng, a.torso.cy, rx * 0.72, 2.2);
  add_legs(a, rng, a.torso.cy, rx * 0.3, 1.9);
  if (rng.chance(0.5)) {
    add_part(a, Material::kPale, kFace,
             {ellipse(kAxis, a.head.cy + a.head.ry * 0.45, head_rx * 0.55, a.head.ry * 0.4)});
  }
}

void plan_floater(Anatomy& a, Rng& rng) {
  const double rx = rng.uniform(6.5, 10.0);
  const double ry = rng.uniform(5.5, 8.0);
  a.torso = {kAxis, rng.uniform(10.0, 13.0), rx, ry};
  add_head_body(a);
  // The lowest point of the limbs or the tapering body, 5 to 9 units under the torso. The plan
  // ignores kGround; fit() later brings the lowest part to the bottom edge.
  const double hang = a.torso.cy + ry + rng.uniform(5.0, 9.0);
  if (rng.chance(0.5)) {
    const int count = rng.range(1, 3);
    std::vector<Shape> tentacles;
    for (int i = 0; i < count; ++i) {
      // Spreads the tentacles evenly over the left half, each in the middle of its share. With rx
      // = 8.5 and three tentacles, x is 13.8, 11.8 and 9.8.
      const double x = kAxis - 1.2 - (rx - 2.5) * (i + 0.5) / count;
      const Point root{x, a.torso.cy + ry * 0.5};
      tentacles.push_back(stroke(root, {x - rng.uniform(-1.0, 1.0), hang}, 1.6, 0.8));
    }
    add_part(a, Material::kLimb, kLegs, tentacles);
  } else {
    add_part(a, Material::kBody, kLegs,
             {stroke({kAxis, a.torso.cy}, {kAxis, hang}, rx * 0.75, 1.0)});
  }
}

// Declared early because plan_bird and plan_bug call them, while their definitions stand with the
// toppers and extras below.
void add_wings(Anatomy& a, Rng& rng);
void add_antennae(Anatomy& a, Rng& rng);

void plan_bird(Anatomy& a, Rng& rng) {
  const double ry = rng.uniform(6.0, 8.0);
  a.torso = {kAxis, kGround - 2.5 - ry, rng.uniform(5.5, 7.5), ry};
  const double head_ry = rng.uniform(3.5, 5.0);
  a.head = {kAxis, a.torso.cy - ry * 0.8 - head_ry * 0.5, rng.uniform(4.0, 5.5), head_ry};
  add_part(a, Material::kBody, kTorso, {ellipse(a.torso)});
  add_head(a);
  const Point hip{kAxis - 2.0, a.torso.cy + ry * 0.8};
  const Point foot{kAxis - 2.5, kGround - 1.0};
  add_part(a, Material::kLimb, kLegs,
           {stroke(hip, foot, 0.8, 0.8), stroke(foot, {foot.x - 2.0, foot.y}, 0.7, 0.6)});
  const double beak_y = a.head.cy + a.head.ry * 0.2;
  add_part(a, Material::kAccent, kFace,
           {stroke({kAxis, beak_y}, {kAxis, beak_y + rng.uniform(2.0, 3.5)}, 1.6, 0.4)});
  // The beak replaces the mouth. This overrides the choice made by add_face(), which therefore has
  // to run before the plan.
  a.mouth = Mouth::kNone;
  add_wings(a, rng);
}

void plan_bug(Anatomy& a, Rng& rng) {
  const double ry = rng.uniform(5.0, 7.5);
  a.torso = {kAxis, kGround - 2.0 - ry, rng.uniform(5.5, 8.0), ry};
  // The thorax is centred 1.2 above the abdomen's top and is at least 2.5 high from its centre, so
  // the two overlap. The head in turn dips 0.4 of head_ry into the thorax.
  const Ellipse thorax{kAxis, top_of(a.torso) - 1.2, a.torso.rx * 0.6, rng.uniform(2.5, 3.5)};
  const double head_ry = rng.uniform(3.0, 4.5);
  a.head = {kAxis, top_of(thorax) - head_ry * 0.6, rng.uniform(3.5, 5.5), head_ry};
  add_part(a, Material::kBody, kTorso, {ellipse(a.torso), ellipse(thorax)});
  add_head(a);
  std::vector<Shape> legs;
  for (int i = 0; i < 3; ++i) {
    const Point root{kAxis - thorax.rx * 0.6, thorax.cy + i * 1.5};
    // Both the root and the knee term add 1.5 per leg, so knees move down by 3 from leg to leg and
    // the legs fan out: the first knee is above its root, the third below it.
    const Point knee{root.x - rng.uniform(3.0, 5.0), root.y - rng.uniform(0.5, 2.0) + i * 1.5};
    legs.push_back(stroke(root, knee, 0.9, 0.8));
    legs.push_back(stroke(knee, {knee.x - 1.0, knee.y + rng.uniform(3.0, 5.0)}, 0.8, 0.6));
  }
  add_part(a, Material::kLimb, kLegs, legs);
  add_antennae(a, rng);
}

void plan_serpent(Anatomy& a, Rng& rng) {
  // This lower coil spans y 23.3 to 29.7 and the torso, the upper coil, 19 to 25, so they overlap.
  // The lower one is drawn behind.
  const Ellipse lower{kAxis, kGround - 3.0, rng.uniform(9.0, 11.5), 3.2};
  a.torso = {kAxis, kGround - 7.5, rng.uniform(7.0, 9.0), 3.0};
  const double head_ry = rng.uniform(3.5, 4.5);
  a.head = {kAxis, kGround - 15.0 - head_ry, rng.uniform(4.5, 6.0), head_ry};
  add_part(a, Material::kBody, kLegs, {ellipse(lower)});
  add_part(a, Material::kBody, kTorso, {ellipse(a.torso)});
  // The neck runs from inside the upper coil to the middle of the head. At kArms it covers the
  // coil but stays behind the head, and the optional hood at kHeadBack fits between neck and head.
  add_part(a, Material::kBody, kArms,
           {stroke({kAxis, kGround - 9.0}, {kAxis, a.head.cy}, 3.0, 2.5)});
  add_head(a);
  if (rng.chance(0.4)) {
    add_part(a, Material::kPale, kHeadBack,
             {ellipse(kAxis, a.head.cy + 1.5, a.head.rx * 1.8, a.head.ry * 1.5)});
  }
}

// Head toppers: at most one of these crowns a creature.

void add_horns(Anatomy& a, Rng& rng) {
  const double length = rng.uniform(3.0, 7.0);
  // One horn in four designs of this kind stands on the axis, where its mirrored copy coincides
  // with it and gives a single horn. Its root is 1.5 inside the head.
  if (rng.chance(0.25)) {
    const double top = top_of(a.head);
    add_part(a, Material::kAccent, a.head_depth - 1,
             {stroke({kAxis, top + 1.5}, {kAxis, top - length}, 2.0, 0.5)});
    return;
  }
  const double angle = rng.uniform(15.0, 55.0);
  const Point base = on_outline(a.head, angle, 1.0);
  const double lean = angle + rng.uniform(-25.0, 20.0);
  // The horn has two segments sharing mid, with equal radii of 1.2 there, so it bends without a
  // step. 0.55 and 0.45 of the length add up to the whole.
  const Point mid = along(base, heading(lean), length * 0.55);
  const Point tip = along(mid, heading(lean + rng.uniform(-35.0, 35.0)), length * 0.45);
  add_part(a, Material::kAccent, a.head_depth - 1,
           {stroke(base, mid, 1.8, 1.2), stroke(mid, tip, 1.2, 0.4)});
}

void add_ears(Anatomy& a, Rng& rng) {
  const double angle = rng.uniform(30.0, 70.0);
  const Point base = on_outline(a.head, angle, 1.0);
  const Point direction = heading(angle + rng.uniform(-10.0, 15.0));
  const double length = rng.uniform(3.5, 7.0);
  const double width = rng.uniform(2.2, 3.2);
  const Point tip = along(base, direction, length);
  add_part(a, Material::kBody, a.head_depth - 1, {stroke(base, tip, width, rng.uniform(0.5, 1.2))});
  // The inner ear is inset 1.5 at the base and 1.2 at the tip, leaving length - 2.7. An ear of 4.5
  // keeps 1.8 of it; shorter ears go without.
  if (length >= 4.5) {
    add_part(a, Material::kAccent, a.head_depth - 1,
             {stroke(along(base, direction, 1.5), along(tip, direction, -1.2), width * 0.45, 0.4)});
  }
}

void add_antennae(Anatomy& a, Rng& rng) {
  const double angle = rng.uniform(10.0, 35.0);
  const Point base = on_outline(a.head, angle, 1.0);
  const Point tip = along(base, heading(angle + rng.uniform(-5.0, 20.0)), rng.uniform(4.0, 7.0));
  add_part(a, Material::kLimb, a.head_depth - 1, {stroke(base, tip, 0.7, 0.6)});
  // The knob is drawn at kFace, in front of the head, although the stem is behind it.
  add_part(a, Material::kAccent, kFace, {ellipse(tip.x, tip.y, 1.3, 1.3)});
}

void add_crest(Anatomy& a, Rng& rng) {
  const double top = top_of(a.head);
  add_part(a, Material::kPale, a.head_depth - 1,
           {stroke({kAxis, top + 1.5}, {kAxis, top - rng.uniform(3.0, 6.0)}, rng.uniform(2.0, 3.0),
                   0.5)});
}

void add_spikes(Anatomy& a, Rng& rng) {
  std::vector<Shape> spikes;
  const int count = rng.range(2, 3);
  for (int i = 0; i < count; ++i) {
    // The first spike is at 12 degrees, the second at 30 to 36 and the third at 48 to 60. These
    // ranges do not meet, so spikes keep their order even though each draws its own spacing.
    const double angle = 12.0 + i * rng.uniform(18.0, 24.0);
    const Point base = on_outline(a.head, angle, 0.8);
    spikes.push_back(stroke(base, along(base, heading(angle), rng.uniform(2.0, 3.2)), 1.3, 0.3));
  }
  add_part(a, Material::kAccent, a.head_depth - 1, spikes);
}

void add_head_topper(Anatomy& a, Rng& rng) {
  using Topper = void (*)(Anatomy&, Rng&);
  static constexpr Topper kToppers[] = {add_horns, add_ears, add_antennae, add_crest, add_spikes};
  // The numbers past the five table entries mean no topper, leaving some heads bare. A new topper
  // needs both the range and the comparison below checked.
  const int pick = rng.range(0, 7);
  if (pick < 5) kToppers[pick](a, rng);
}

// Extras on the body.

void add_wings(Anatomy& a, Rng& rng) {
  // Three strokes fan out from one shoulder 1.5 inside the torso. At kWings, the lowest depth, the
  // body hides where they join.
  const Point shoulder = on_outline(a.torso, rng.uniform(35.0, 60.0), 1.5);
  const Point tip{shoulder.x - rng.uniform(6.0, 9.0), shoulder.y - rng.uniform(3.0, 7.0)};
  const Point lower{tip.x + 1.0, tip.y + rng.uniform(4.0, 6.0)};
  add_part(a, Material::kPale, kWings,
           {stroke(shoulder, tip, 2.8, 1.6), stroke(shoulder, lower, 2.4, 1.2),
            stroke(shoulder, {lower.x + 2.0, lower.y + 2.5}, 2.0, 1.0)});
}

void add_fins(Anatomy& a, Rng& rng) {
  const Point base = on_outline(a.torso, rng.uniform(70.0, 110.0), 1.0);
  const Point tip{base.x - rng.uniform(3.0, 5.0), base.y + rng.uniform(-1.0, 2.0)};
  add_part(a, Material::kPale, kWings, {stroke(base, tip, 2.2, 0.5)});
}

// The tail curls up on the right side only, behind the body.
void add_tail(Anatomy& a, Rng& rng) {
  // The start is taken on the lower left of the outline and reflected to the right. kBehind keeps
  // the tail from being mirrored into a second one.
  Point p = mirrored(on_outline(a.torso, rng.uniform(110.0, 140.0), 1.0));
  double direction = -rng.uniform(80.0, 100.0);  // pointing right
  const double turn = rng.uniform(25.0, 45.0);
  double radius = rng.uniform(1.8, 2.4);
  std::vector<Shape> segments;
  for (int i = 0; i < 3; ++i) {
    const Point next = along(p, heading(direction), rng.uniform(2.5, 4.0));
    // Each segment ends at the radius with which the next begins, so the joints are smooth: 2.0,
    // 1.5, 1.125, about 0.84. Adding the turn swings the heading from right towards up, for
    // example -90, -55, -20.
    segments.push_back(stroke(p, next, radius, radius * 0.75));
    p = next;
    radius *= 0.75;
    direction += turn;
  }
  add_part(a, Material::kBody, kWings, segments, Layer::kBehind);
  if (rng.chance(0.5))
    add_part(a, Material::kAccent, kWings, {ellipse(p.x, p.y, 1.9, 1.9)}, Layer::kBehind);
}

void add_belly(Anatomy& a, Rng& rng) {
  const Ellipse& t = a.torso;
  add_part(a, Material::kPale, kBelly,
           {ellipse(kAxis, t.cy + t.ry * 0.25, t.rx * rng.uniform(0.45, 0.65),
                    t.ry * rng.uniform(0.45, 0.65))});
}

void add_markings(Anatomy& a, Rng& rng) {
  const Ellipse& t = a.torso;
  a.marking_ink = rng.chance(0.5) ? Ink::kDark : Ink::kAccent;
  const int count = rng.range(2, 3);
  const bool stripes = rng.chance(0.4);
  for (int i = 0; i < count; ++i) {
    if (stripes) {
      // Stripes sit at -0.5, -0.05 and 0.4 of ry from the centre and are 1.1 times as wide as the
      // torso, so they reach past both of its sides.
      a.markings.push_back(ellipse(kAxis, t.cy - t.ry * 0.5 + i * t.ry * 0.45, t.rx * 1.1, 0.55));
    } else {
      a.markings.push_back(ellipse(kAxis - t.rx * rng.uniform(0.25, 0.65),
                                   t.cy + t.ry * rng.uniform(-0.5, 0.4), rng.uniform(0.9, 1.5),
                                   rng.uniform(0.9, 1.5)));
    }
  }
}

void add_face(Anatomy& a, Rng& rng) {
  a.roughness = rng.chance(0.3) ? 0.0 : rng.uniform(0.08, 0.3);
  a.shine = rng.chance(0.6);
  // The range covers the Mouth enumerators from kNone to kOpen, so it must change along with that
  // enum.
  a.mouth = static_cast<Mouth>(rng.range(0, 4));
  a.cheeks = rng.chance(0.2);
}

void refit_all(Anatomy& a, const Refit& refit) {
  for (auto& part : a.parts) {
    for (auto& shape : part.shapes) shape.refit(refit);
  }
  for (auto& shape : a.markings) shape.refit(refit);
  // Head and torso move with the parts, because add_shield() and add_bloom() measure from them
  // afterwards. Decorations are not moved here; neither design function adds any before fitting.
  a.head = refit.apply(a.head);
  a.torso = refit.apply(a.torso);
}

// Scales the design about its bottom middle so that it fills the box without leaving it, growing
// by `largest` at most, and stands it on the bottom edge.
void fit(Anatomy& a, double margin, double largest) {
  double left = std::numeric_limits<double>::max();
  double top = left;
  double right = std::numeric_limits<double>::lowest();
  double bottom = right;
  // Only parts count towards the bounds. Markings are scaled with the design but cannot make it
  // smaller.
  for (const auto& part : a.parts) {
    for (const auto& shape : part.shapes) shape.extend_bounds(left, top, right, bottom);
  }
  // The farther side decides, since a mirrored part reaches as far right as it does left, while a
  // tail exists on the right alone.
  const double half_width = std::max(kAxis - left, right - kAxis);
  const double room = kAxis - margin;
  // The tightest limit wins. With a margin of 2.5 the room is 13.5, so a design 12 wide from the
  // axis and 20 high gets min(1.125, 1.35, 1.2) = 1.125.
  const double factor = std::min({room / half_width, 2.0 * room / (bottom - top), largest});
  refit_all(a, {{kAxis, bottom}, {kAxis, 2.0 * kAxis - margin}, factor});
}

}  // namespace

Anatomy design_creature(std::uint64_t seed, Detail detail) {
  using Plan = void (*)(Anatomy&, Rng&);
  // plan_biped holds two of the eight slots, which makes it likelier than any other single plan.
  static constexpr Plan kPlans[] = {plan_blob,    plan_biped, plan_biped, plan_quadruped,
                                    plan_floater, plan_bird,  plan_bug,   plan_serpent};
  const bool chunky = detail == Detail::kChunky;
  Rng rng(seed);
  Anatomy a;
  add_face(a, rng);
  const auto plan = kPlans[rng.range(0, std::size(kPlans) - 1)];
  plan(a, rng);
  // Bugs already have antennae and birds already have wings from their plans, so those extras are
  // skipped, along with their draws.
  if (plan != plan_bug) add_head_topper(a, rng);
  if (plan != plan_bird && rng.chance(0.18)) add_wings(a, rng);
  if (rng.chance(0.15)) add_fins(a, rng);
  if (rng.chance(0.35)) add_tail(a, rng);
  if (plan != plan_blob && rng.chance(0.5)) add_belly(a, rng);
  // Markings come last, so that leaving them off a chunky creature changes nothing else.
  if (rng.chance(0.3) && !chunky) add_markings(a, rng);
  // The values are overwritten after the draws rather than skipped, so one seed gives the same
  // body parts at both levels of detail before fitting.
  if (chunky) {
    a.roughness = 0.0;
    a.mouth = Mouth::kNone;
    a.cheeks = false;
    a.eye_prefix = "retro_eye_";
  }
  fit(a, chunky ? kChunkyMargin : kFullMargin, chunky ? 1.4 : 1.2);
  return a;
}

Anatomy design_guest(std::uint64_t seed) {
  Rng rng(seed);
  Anatomy a;
  const double rx = rng.uniform(8.0, 9.5);
  const double ry = rx * rng.uniform(0.86, 0.96);
  // The body stops 1.5 above the ground, at y = 28, while the feet reach 29.9, so their lower edge
  // shows beneath it.
  a.torso = {kAxis, kGround - 1.5 - ry, rx, ry};
  add_head_body(a);
  // Feet and paws peep out from behind the round body.
  add_part(a, Material::kLimb, kLegs, {ellipse(kAxis - rx * 0.45, kGround - 1.2, 2.6, 1.6)});
  if (rng.chance(0.6)) {
    add_part(a, Material::kLimb, kLegs,
             {ellipse(kAxis - rx * 0.98, a.torso.cy + ry * 0.3, 1.8, 2.2)});
  }
  // A single draw picks the topper: below 0.4 ears, below 0.7 a sprig that mirroring turns into a
  // V, otherwise antennae.
  const double topper = rng.uniform(0.0, 1.0);
  if (topper < 0.4) {
    const Point base = on_outline(a.torso, rng.uniform(30.0, 45.0), 1.5);
    add_part(a, Material::kBody, kLegs,
             {stroke(base, along(base, heading(30.0), rng.uniform(3.5, 5.0)), 2.6, 1.0)});
  } else if (topper < 0.7) {
    const Point stem{kAxis, top_of(a.torso) + 1.0};
    add_part(a, Material::kPale, kLegs, {stroke(stem, {kAxis - 3.5, stem.y - 4.0}, 1.8, 0.6)});
  } else {
    add_antennae(a, rng);
  }
  a.eye_prefix = "guest_eye_";
  a.shine = true;
  a.cheeks = true;
  a.mouth = rng.chance(0.5) ? Mouth::kLine : Mouth::kSmile;
  // A limit of 1.0 means a guest may shrink to fit but is not enlarged.
  fit(a, kFullMargin, 1.0);
  return a;
}

void add_shield(Anatomy& a, Rng& rng) {
  // Held low enough that the eyes look over it.
  const double half = std::clamp(a.torso.rx * 0.8, 5.5, 8.0);
  // y grows downwards, so max() takes the lower of the two lines. With a torso at 22.5 and a head
  // at 15.25, both with ry = 5, they are 20.5 and 17.5, and the shield starts at 20.5.
  const double top = std::max(a.torso.cy - a.torso.ry * 0.4, a.head.cy + a.head.ry * 0.45);
  const double bottom = std::min(kGround - 0.5, top + half * 2.2);
  add_part(a, Material::kShield, kGuard,
           {ellipse(kAxis, top + half * 0.55, half, half * 0.6),
            stroke({kAxis, top + half * 0.5}, {kAxis, bottom}, half, rng.uniform(0.8, 1.6))},
           Layer::kFront);
}

void add_bloom(Anatomy& a, Rng& rng) {
  std::vector<Shape> petals;
  const int count = rng.range(4, 5);
  for (int i = 0; i < count; ++i) {
    // Spreads the petals from -80 to 80 degrees, on both sides of the head, so the layer must not
    // be mirrored. Five petals stand at -80, -40, 0, 40 and 80. The count is at least 4, which
    // keeps the divisor above zero.
    const double angle = -80.0 + 160.0 * i / (count - 1);
    const Point at = on_outline(a.head, angle, -1.0);
    petals.push_back(ellipse(at.x, at.y, 3.0, 3.0));
  }
  add_part(a, Material::kPale, kHeadBack, petals, Layer::kBehind);
  // The flower on top lies on the axis and is stamped once; the other two are given on the left
  // and marked as pairs.
  a.decorations.push_back({"flower", on_outline(a.head, 0.0, 1.5), false});
  a.decorations.push_back({"flower", on_outline(a.head, 50.0, 1.5), true});
  a.decorations.push_back({"flower", on_outline(a.torso, 100.0, 1.5), true});
}

}  // namespace asset_gen
