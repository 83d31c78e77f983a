/*
 * Turns a design into an inked canvas in two stages. First a grid records which part owns each
 * pixel: the mirrored body is rasterized on its left half, roughened, reflected and cleaned of
 * crumbs, then parts behind and in front are added. Then the canvas is inked from that grid:
 * shading, markings, face, decorations and finally the outline. One random stream runs through
 * roughening and then the face, so an extra or missing draw early on changes the eyes chosen
 * later.
 */
#include "creature_render.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace asset_gen {

namespace {

// Owners are indices into the design's parts, from 0 up, so -1 can stand for an empty pixel; the
// piece search also uses it for cells not yet visited.
constexpr int kNone = -1;

// Which part owns each pixel.
class OwnerGrid {
 public:
  explicit OwnerGrid(int size) : size_(size), owners_(size * size, kNone) {}

  int size() const { return size_; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < size_ && y < size_; }
  // Reading outside the grid gives kNone, which lets the neighbour scans below run over the border
  // without checks of their own. set() has no such guard, so its callers must stay inside.
  int at(int x, int y) const { return inside(x, y) ? owners_[y * size_ + x] : kNone; }
  void set(int x, int y, int owner) { owners_[y * size_ + x] = owner; }
  // The design coordinate of a pixel's centre.
  double design(int p) const { return (p + 0.5) * 32.0 / size_; }

 private:
  int size_;
  std::vector<int> owners_;
};

// Body pixels keep two pixels clear at the border: one for the outline, one left empty.
bool drawable(int size, int x, int y) {
  return x >= 2 && y >= 2 && x < size - 2 && y < size - 2;
}

// Calls fill for each hit pixel, part by part in rising depth. Only the first columns are visited,
// so a mirrored layer can be limited to the left half.
template <typename Fill>
void rasterize(const Anatomy& a, OwnerGrid& grid, Layer layer, int columns, Fill fill) {
  std::vector<int> order;
  for (int i = 0; i < static_cast<int>(a.parts.size()); ++i) {
    if (a.parts[i].layer == layer) order.push_back(i);
  }
  // A stable sort keeps parts of equal depth in list order, so with an overwriting fill the later
  // one ends on top.
  std::stable_sort(order.begin(), order.end(),
                   [&](int l, int r) { return a.parts[l].depth < a.parts[r].depth; });
  for (const int index : order) {
    for (int y = 0; y < grid.size(); ++y) {
      for (int x = 0; x < columns; ++x) {
        if (!drawable(grid.size(), x, y)) continue;
        const auto& shapes = a.parts[index].shapes;
        // Shapes are tested at pixel centres in 32-unit design space, so one design serves both
        // sizes: pixel 3 tests 3.5 on a 32 grid and 7.0 on a 16 grid.
        const bool hit = std::any_of(shapes.begin(), shapes.end(), [&](const Shape& s) {
          return s.contains(grid.design(x), grid.design(y));
        });
        if (hit) fill(x, y, index);
      }
    }
  }
}

// Counts the eight surrounding pixels, diagonals included but not the pixel itself, so the result
// runs from 0 to 8.
int filled_neighbours(const OwnerGrid& grid, int x, int y) {
  int count = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if ((dx != 0 || dy != 0) && grid.at(x + dx, y + dy) != kNone) ++count;
    }
  }
  return count;
}

// Straight neighbours are tried before diagonal ones, starting with the one below. Roughening
// calls this only where several neighbours are filled, so it finds an owner there.
int nearest_owner(const OwnerGrid& grid, int x, int y) {
  static constexpr int kSteps[][2] = {{0, 1}, {1, 0},  {0, -1}, {-1, 0},
                                      {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
  for (const auto& step : kSteps) {
    const int owner = grid.at(x + step[0], y + step[1]);
    if (owner != kNone) return owner;
  }
  return kNone;
}

// Grows and wears the edge of the left half at random, then drops lone spurs and fills pin
// holes, so that no two creatures share an outline.
void roughen(OwnerGrid& grid, double roughness, Rng& rng) {
  const int half = grid.size() / 2;
  // Decisions are read from a copy, so a pixel grown or worn in this pass does not affect its
  // neighbours' counts.
  const OwnerGrid before = grid;
  for (int y = 0; y < grid.size(); ++y) {
    for (int x = 0; x < half; ++x) {
      const int count = filled_neighbours(before, x, y);
      if (before.at(x, y) == kNone) {
        // An empty pixel beside a straight edge has three filled neighbours and may grow. The
        // chance comes last in the test, so random numbers are drawn only for pixels that qualify;
        // reordering it would shift the stream for everything after.
        if (count >= 3 && drawable(grid.size(), x, y) && rng.chance(roughness)) {
          grid.set(x, y, nearest_owner(before, x, y));
        }
      } else if (count <= 4 && rng.chance(roughness)) {
        grid.set(x, y, kNone);
      }
    }
  }
  const OwnerGrid worn = grid;
  for (int y = 0; y < grid.size(); ++y) {
    for (int x = 0; x < half; ++x) {
      const int count = filled_neighbours(worn, x, y);
      if (worn.at(x, y) != kNone && count <= 1) grid.set(x, y, kNone);
      // No border check is needed: a pixel with seven filled neighbours has filled ones on both
      // sides, so it lies within the drawable area itself.
      if (worn.at(x, y) == kNone && count >= 7) grid.set(x, y, nearest_owner(worn, x, y));
    }
  }
}

// Column 0 is copied to 31 and column 15 to 16 on a full frame, replacing whatever the right half
// held.
void mirror(OwnerGrid& grid) {
  const int size = grid.size();
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size / 2; ++x) grid.set(size - 1 - x, y, grid.at(x, y));
  }
}

// Keeps the largest connected piece (corners count), so worn edges leave no floating crumbs.
void keep_largest_piece(OwnerGrid& grid) {
  const int size = grid.size();
  // Each filled cell is labelled with the start cell of the flood fill that reached it, so a piece
  // is identified by its first cell in row order.
  std::vector<int> piece(size * size, kNone);
  int best = kNone;
  int best_count = 0;
  for (int start = 0; start < size * size; ++start) {
    if (piece[start] != kNone || grid.at(start % size, start / size) == kNone) continue;
    int count = 0;
    std::vector<int> stack{start};
    piece[start] = start;
    while (!stack.empty()) {
      const int cell = stack.back();
      stack.pop_back();
      ++count;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int x = cell % size + dx;
          const int y = cell / size + dy;
          // The grid test must come first: it is true for neighbours outside the grid, which stops
          // the piece lookup from being indexed out of range.
          if (grid.at(x, y) == kNone || piece[y * size + x] != kNone) continue;
          piece[y * size + x] = start;
          stack.push_back(y * size + x);
        }
      }
    }
    // Only a strictly larger piece replaces the best, so on a tie the one met first, from the top,
    // stays.
    if (count > best_count) {
      best = start;
      best_count = count;
    }
  }
  // On an empty grid best is still kNone and so is every label, so nothing changes.
  for (int cell = 0; cell < size * size; ++cell) {
    if (piece[cell] != best) grid.set(cell % size, cell / size, kNone);
  }
}

// Only the mirrored body is roughened, reflected and reduced to one piece. The other two layers
// come afterwards at full width, so they keep their exact shapes, may be lopsided and may stand
// apart from the body.
OwnerGrid silhouette(const Anatomy& a, int size, Rng& rng) {
  OwnerGrid grid(size);
  const auto overwrite = [&](int x, int y, int index) { grid.set(x, y, index); };
  rasterize(a, grid, Layer::kMirrored, size / 2, overwrite);
  if (a.roughness > 0.0) roughen(grid, a.roughness, rng);
  mirror(grid);
  keep_largest_piece(grid);
  const auto behind = [&](int x, int y, int index) {
    // Parts behind take only pixels still empty, so the body hides them.
    if (grid.at(x, y) == kNone) grid.set(x, y, index);
  };
  rasterize(a, grid, Layer::kBehind, size, behind);
  rasterize(a, grid, Layer::kFront, size, overwrite);
  return grid;
}

// The values serve as column numbers in the ink table of material_ink, so their order matters.
enum class Level { kShadow, kMid, kLit };

// Compares where the part ends around a pixel with light falling from the top left. Parts in
// front only hide a part, they do not end it; but the head casts a shadow just below its chin.
// Chunky frames are too small for that: they light the silhouette as one.
Level light_level(const Anatomy& a, const OwnerGrid& grid, int x, int y) {
  const bool chunky = grid.size() < 32;
  const int depth = a.parts[grid.at(x, y)].depth;
  const auto ends_here = [&](int px, int py) {
    const int other = grid.at(px, py);
    return other == kNone || (!chunky && a.parts[other].depth < depth);
  };
  const int above = grid.at(x, y - 1);
  // Tests the pixel directly above: if it belongs to the head's depth and this part lies deeper,
  // the pixel is shaded whatever its own edges say.
  if (!chunky && above != kNone && a.parts[above].depth == a.head_depth && depth < a.head_depth) {
    return Level::kShadow;
  }
  // Two pixels around on a full frame, one on a chunky one.
  const int reach = grid.size() / 16;
  // Adding up the offsets of the places where the part ends gives a vector pointing out of the
  // part, towards its nearest edge.
  int nx = 0;
  int ny = 0;
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      if (ends_here(x + dx, y + dy)) {
        nx += dx;
        ny += dy;
      }
    }
  }
  // Deep inside a part, or where opposite edges cancel out, there is no direction; returning here
  // also avoids dividing by a zero length.
  if (nx == 0 && ny == 0) return Level::kMid;
  // The cosine between the outward direction and the light at (-0.6, -0.8). A flat top edge gives
  // 0.8 and a left edge 0.6, both lit; a right edge gives -0.6, shadow; a top right corner gives
  // about 0.14, mid.
  const double facing = (-0.6 * nx - 0.8 * ny) / std::hypot(nx, ny);
  if (facing > 0.35) return Level::kLit;
  if (facing < -0.3) return Level::kShadow;
  return Level::kMid;
}

Ink material_ink(Material material, Level level) {
  static constexpr Ink kInks[][3] = {
      {Ink::kDark, Ink::kMain, Ink::kLight},           // body
      {Ink::kMain, Ink::kLight, Ink::kLight},          // pale
      {Ink::kDark, Ink::kMain, Ink::kMain},            // limb
      {Ink::kAccentDark, Ink::kAccent, Ink::kAccent},  // accent
      {Ink::kAccentDark, Ink::kAccent, Ink::kShine},   // shield
  };
  // Rows are picked by the material's numeric value, so a new material needs a row at the matching
  // place.
  return kInks[static_cast<int>(material)][static_cast<int>(level)];
}

bool on_part_edge(const OwnerGrid& grid, int x, int y) {
  const int owner = grid.at(x, y);
  return grid.at(x - 1, y) != owner || grid.at(x + 1, y) != owner || grid.at(x, y - 1) != owner ||
         grid.at(x, y + 1) != owner;
}

Ink shade_pixel(const Anatomy& a, const OwnerGrid& grid, int x, int y) {
  const Part& part = a.parts[grid.at(x, y)];
  if (part.material == Material::kShield) {
    if (on_part_edge(grid, x, y)) return Ink::kDark;
    // Doubling avoids halves: on a 32 grid columns 15 and 16 give -1 and 1 while 14 gives -3, so
    // the stripe is exactly the two middle columns.
    if (std::abs(2 * x + 1 - grid.size()) <= 2) return Ink::kLight;
  }
  return material_ink(part.material, light_level(a, grid, x, y));
}

// Each point is also tried reflected across the axis, so a marking given on one side shows on
// both.
bool inside_any(const std::vector<Shape>& shapes, double x, double y) {
  return std::any_of(shapes.begin(), shapes.end(), [&](const Shape& s) {
    return s.contains(x, y) || s.contains(2.0 * kAxis - x, y);
  });
}

void paint_markings(const Anatomy& a, const OwnerGrid& grid, InkCanvas& canvas) {
  for (int y = 0; y < grid.size(); ++y) {
    for (int x = 0; x < grid.size(); ++x) {
      const int owner = grid.at(x, y);
      if (owner == kNone || a.parts[owner].material != Material::kBody) continue;
      const Ink ink = canvas.at(x, y);
      // Body pixels in shadow are inked kDark and skipped, so the shading stays visible across a
      // marking.
      if ((ink == Ink::kMain || ink == Ink::kLight) &&
          inside_any(a.markings, grid.design(x), grid.design(y))) {
        canvas.set(x, y, a.marking_ink);
      }
    }
  }
}

// The head in pixels.
struct PixelHead {
  double cx, cy, rx, ry;
};

PixelHead pixel_head(const Anatomy& a, int size) {
  const double k = size / 32.0;
  return {a.head.cx * k, a.head.cy * k, a.head.rx * k, a.head.ry * k};
}

const PixelTemplate& choose_eye(const Anatomy& a, const TemplateSet& templates,
                                const PixelHead& head, Rng& rng) {
  // Limits for one eye, at least a pixel each way: a head with radii 10 and 9 allows eyes up to 5
  // wide and 7 high.
  const int max_width = std::max(1, static_cast<int>(head.rx * 0.55));
  const int max_height = std::max(1, static_cast<int>(head.ry * 0.8));
  std::vector<const PixelTemplate*> fitting;
  const PixelTemplate* smallest = nullptr;
  // Names are sorted, so those sharing the prefix stand together; the walk starts at the first and
  // stops at the first that differs.
  for (auto it = templates.lower_bound(a.eye_prefix);
       it != templates.end() && it->first.rfind(a.eye_prefix, 0) == 0; ++it) {
    const PixelTemplate& t = it->second;
    if (t.width() <= max_width && t.height() <= max_height) fitting.push_back(&t);
    if (smallest == nullptr || t.width() * t.height() < smallest->width() * smallest->height())
      smallest = &t;
  }
  if (smallest == nullptr) throw std::out_of_range("no eye templates named " + a.eye_prefix + "*");
  if (fitting.empty()) return *smallest;
  // The pick depends on how many templates fit and on their name order, so adding one under this
  // prefix can change the eyes of existing creatures. The fallback to the smallest draws no random
  // number.
  return *fitting[rng.range(0, static_cast<int>(fitting.size()) - 1)];
}

// Paints both halves of a face feature where the creature's own body is (not over a shield).
class FacePainter {
 public:
  FacePainter(const Anatomy& a, const OwnerGrid& grid, InkCanvas& canvas)
      : a_(a), grid_(grid), canvas_(canvas) {}

  bool allowed(int x, int y) const {
    const int owner = grid_.at(x, y);
    return owner != kNone && a_.parts[owner].layer != Layer::kFront;
  }
  void pair(int x, int y, Ink ink) {
    for (const int px : {x, grid_.size() - 1 - x}) {
      if (allowed(px, y)) canvas_.set(px, y, ink);
    }
  }
  void pair_stamp(const PixelTemplate& t, int x, int y) {
    const auto ok = [this](int px, int py) { return allowed(px, py); };
    stamp(canvas_, t, x, y, false, ok);
    // The right copy starts where the left one's mirror image does: an eye 4 wide at column 8 of
    // 32 covers 8 to 11, its twin 20 to 23.
    stamp(canvas_, t, grid_.size() - x - t.width(), y, true, ok);
  }

 private:
  const Anatomy& a_;
  const OwnerGrid& grid_;
  InkCanvas& canvas_;
};

void paint_mouth(const Anatomy& a, const PixelHead& head, int mouth_y, FacePainter& face,
                 int size) {
  // A mouth that would fall in the lowest part of the head is left out, which happens when the
  // eyes sit low or are tall.
  if (a.mouth == Mouth::kNone || mouth_y > head.cy + head.ry * 0.75) return;
  // The mouth is 4 pixels wide on a head with a radius above 6, else 2; row() paints the left half
  // and pair() mirrors it.
  const int left = size / 2 - (head.rx > 6.0 ? 2 : 1);
  const auto row = [&](int y, Ink ink) {
    for (int x = left; x < size / 2; ++x) face.pair(x, y, ink);
  };
  row(mouth_y, Ink::kOutline);
  switch (a.mouth) {
    case Mouth::kSmile:
      face.pair(left - 1, mouth_y - 1, Ink::kOutline);
      break;
    case Mouth::kFangs:
      face.pair(left, mouth_y + 1, Ink::kEye);
      break;
    case Mouth::kOpen:
      row(mouth_y + 1, Ink::kAccentDark);
      face.pair(left - 1, mouth_y + 1, Ink::kOutline);
      row(mouth_y + 2, Ink::kOutline);
      break;
    default:
      break;
  }
}

struct EyePlace {
  int x = 0;  // the left eye's top left
  int y = 0;
};

// Eyes keep a pixel of head beside them, and a gap between them unless the head is too narrow.
EyePlace place_eyes(const PixelHead& head, const PixelTemplate& eye, int size, Rng& rng) {
  const double centre = size / 2.0 - head.rx * rng.uniform(0.3, 0.55);
  // Leaves one free column on each side of the middle: an eye 4 wide on a 32 canvas goes no
  // further in than column 11, so columns 15 and 16 stay open.
  const int innermost = size / 2 - 1 - eye.width();
  const int outermost = std::min(static_cast<int>(std::ceil(head.cx - head.rx + 1.0)), innermost);
  // std::clamp needs its lower bound not above its upper one, which the min above ensures. On a
  // head too narrow for the gap, the upper bound moves in until the eyes may touch.
  const int x = std::clamp(static_cast<int>(std::lround(centre - eye.width() / 2.0)), outermost,
                           outermost < innermost ? innermost : size / 2 - eye.width());
  const int y = static_cast<int>(
      std::lround(head.cy - head.ry * rng.uniform(0.0, 0.35) - eye.height() / 2.0));
  return {x, y};
}

// A glint of light high on the left of the head.
void paint_shine(const PixelHead& head, const FacePainter& face, InkCanvas& canvas) {
  const int sx = static_cast<int>(head.cx - head.rx * 0.5);
  const int sy = static_cast<int>(head.cy - head.ry * 0.6);
  for (const int x : {sx, sx + 1}) {
    if (face.allowed(x, sy) &&
        (canvas.at(x, sy) == Ink::kLight || canvas.at(x, sy) == Ink::kMain)) {
      canvas.set(x, sy, Ink::kShine);
    }
  }
}

void paint_face(const Anatomy& a, const OwnerGrid& grid, InkCanvas& canvas,
                const TemplateSet& templates, Rng& rng, RenderOptions options) {
  const int size = grid.size();
  const PixelHead head = pixel_head(a, size);
  // The eye and its place are drawn before the blink test, so from the same random state the open
  // and shut pictures agree on both.
  const PixelTemplate& eye = choose_eye(a, templates, head, rng);
  const EyePlace at = place_eyes(head, eye, size, rng);
  FacePainter face(a, grid, canvas);
  if (options.blink) {
    for (int x = at.x; x < at.x + eye.width(); ++x)
      face.pair(x, at.y + eye.height() / 2, Ink::kOutline);
  } else {
    face.pair_stamp(eye, at.x, at.y);
  }
  const int below = at.y + eye.height();
  if (a.cheeks) {
    face.pair(at.x - 1, below, Ink::kAccent);
    face.pair(at.x, below, Ink::kAccent);
  }
  // A full frame leaves a free row between eyes and mouth; a chunky one has no room for it.
  paint_mouth(a, head, below + (size >= 32 ? 1 : 0), face, size);
  if (a.shine) paint_shine(head, face, canvas);
}

void paint_decorations(const Anatomy& a, InkCanvas& canvas, const TemplateSet& templates) {
  const int size = canvas.width();
  const auto inside = [size](int x, int y) { return drawable(size, x, y); };
  for (const auto& decoration : a.decorations) {
    const PixelTemplate& t = template_named(templates, decoration.name);
    // Only the position is scaled to the canvas, the template keeps its pixel size. Centre 16 with
    // a width of 4 starts at column 14.
    const int x = static_cast<int>(std::lround(decoration.at.x * size / 32.0 - t.width() / 2.0));
    const int y = static_cast<int>(std::lround(decoration.at.y * size / 32.0 - t.height() / 2.0));
    stamp(canvas, t, x, y, false, inside);
    if (decoration.pair) stamp(canvas, t, size - x - t.width(), y, true, inside);
  }
}

}  // namespace

InkCanvas render_creature(const Anatomy& anatomy, int size, const TemplateSet& templates, Rng& rng,
                          RenderOptions options) {
  const OwnerGrid grid = silhouette(anatomy, size, rng);
  InkCanvas canvas(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (grid.at(x, y) != kNone) canvas.set(x, y, shade_pixel(anatomy, grid, x, y));
    }
  }
  paint_markings(anatomy, grid, canvas);
  paint_face(anatomy, grid, canvas, templates, rng, options);
  paint_decorations(anatomy, canvas, templates);
  // The outline comes last so that it also goes round the decorations; the two pixels kept clear
  // at the border leave room for it.
  add_outline(canvas, Ink::kOutline);
  return canvas;
}

}  // namespace asset_gen
