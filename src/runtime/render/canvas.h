#pragma once
// What a node's draw() paints with: textured and flat quads under any affine transform (so
// rotation and skew come for free), rectangle outlines and lines of text.
#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/math.h"
#include "runtime/render/texture_cache.h"

namespace rt {

class DrawRecorder;
class TextRenderer;

struct TextStyle {
  int size = 16;
  Color color;
  int outline_size = 0;
  Color outline_color{0, 0, 0, 1};
};

class Canvas {
 public:
  Canvas(SDL_Renderer* renderer, TextureCache& textures, TextRenderer& text);

  // Maps the canvas being drawn (the world through its camera, or a canvas layer) to the screen.
  void set_view(const Transform2& view) { view_ = view; }
  const Transform2& view() const { return view_; }

  // The node being drawn: its global transform and colour, set by the renderer's walk.
  void begin_item(const Transform2& transform, Color color) {
    item_transform_ = transform;
    item_color_ = color;
  }
  const Transform2& item_transform() const { return item_transform_; }
  Color item_color() const { return item_color_; }

  const Texture* texture(const std::string& resource_path) { return textures_.get(resource_path); }
  const Texture* silhouette(const std::string& resource_path) {
    return textures_.silhouette(resource_path);
  }

  // `source` in texture pixels; `dest`, like every shape here, in the space `xf` maps from.
  void draw_texture(const Texture& texture, const Rect2& source, const Rect2& dest,
                    const Transform2& xf, Color color, bool flip_h = false, bool flip_v = false);
  void fill_rect(const Rect2& rect, const Transform2& xf, Color color);
  // A border `width` thick, inside the rectangle.
  void stroke_rect(const Rect2& rect, const Transform2& xf, Color color, double width);
  // One line of text whose line box starts at `top_left`; the outline is drawn under the fill.
  void draw_text(const std::string& text, const TextStyle& style, Vec2 top_left,
                 const Transform2& xf);
  double text_width(std::string_view text, int size);
  double line_height(int size);

  // Limits drawing to a rectangle of the screen; nullopt lifts the limit.
  void set_clip(const std::optional<Rect2>& screen_rect);

  // Non-null: the draws go to the recorder and nothing reaches SDL's renderer.
  void record_into(DrawRecorder* recorder) { recorder_ = recorder; }

 private:
  struct Source {
    SDL_Texture* texture = nullptr;  // null: a flat colour
    Rect2 rect;                      // in texture pixels
    Vec2 texture_size;
    bool flip_h = false, flip_v = false;
  };
  void quad(const Source& source, const Rect2& dest, const Transform2& xf, Color color);
  void blit(Source source, const Rect2& dest, const Transform2& m, Color color);
  void triangles(const Source& source, const Rect2& dest, const Transform2& m, Color color);

  SDL_Renderer* renderer_;
  TextureCache& textures_;
  TextRenderer& text_;
  Transform2 view_;
  Transform2 item_transform_;
  Color item_color_;
  DrawRecorder* recorder_ = nullptr;
};

}  // namespace rt
