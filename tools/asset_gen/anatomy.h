#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "palette.h"

namespace asset_gen {

// Creatures are designed on a 32 x 32 grid of real coordinates, facing the viewer, with the
// mirror axis at x = 16 and the feet on kGround.
constexpr double kAxis = 16.0;
constexpr double kGround = 29.5;

struct Ellipse {
  double cx = kAxis;
  double cy = 0.0;
  double rx = 0.0;
  double ry = 0.0;
};

struct Point {
  double x = 0.0;
  double y = 0.0;
};

// Moves and scales a design: a point at `from` lands on `to`, distances scale by `factor`.
struct Refit {
  Point from;
  Point to;
  double factor = 1.0;

  Point apply(Point p) const {
    return {to.x + (p.x - from.x) * factor, to.y + (p.y - from.y) * factor};
  }
  Ellipse apply(const Ellipse& e) const;
};

// An ellipse, or a stroke from a to b whose radius runs from ra to rb.
struct Shape {
  bool stroke = false;
  Ellipse ellipse;
  Point a, b;
  double ra = 0.0;
  double rb = 0.0;

  bool contains(double x, double y) const;
  void refit(const Refit& refit);
  // The smallest box holding the shape: left, top, right, bottom.
  void extend_bounds(double& left, double& top, double& right, double& bottom) const;
};

Shape ellipse(double cx, double cy, double rx, double ry);
Shape ellipse(const Ellipse& e);
Shape stroke(Point a, Point b, double ra, double rb);

// How a part is shaded: which ink its shadowed, middle and lit pixels take.
enum class Material : std::uint8_t { kBody, kPale, kLimb, kAccent, kShield };

enum class Layer : std::uint8_t {
  kMirrored,  // defined on the left half and mirrored; shapes the silhouette
  kBehind,    // drawn once, only where nothing else is (a tail on one side)
  kFront,     // drawn once over everything, after the silhouette is settled
};

struct Part {
  std::vector<Shape> shapes;
  Material material = Material::kBody;
  int depth = 0;  // larger is nearer the viewer
  Layer layer = Layer::kMirrored;
};

// A template stamped at a design position (its centre); mirrored ones come in pairs.
struct Decoration {
  std::string name;
  Point at;
  bool pair = false;
};

enum class Mouth : std::uint8_t { kNone, kLine, kSmile, kFangs, kOpen };

struct Anatomy {
  std::vector<Part> parts;
  Ellipse head;        // where the eyes and mouth go
  Ellipse torso;       // where the markings go
  int head_depth = 0;  // the depth of the part the head is; toppers sit just behind it
  std::vector<Shape> markings;
  Ink marking_ink = Ink::kDark;
  std::vector<Decoration> decorations;
  // Eye templates are chosen among those whose names start with this.
  std::string eye_prefix = "eye_";
  double roughness = 0.0;  // chance that an edge pixel grows or wears away
  bool shine = false;      // a highlight on the head
  Mouth mouth = Mouth::kNone;
  bool cheeks = false;
};

}  // namespace asset_gen
