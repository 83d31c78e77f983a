/*
 * Rectangles, outlines, textures and text lines all end up in quad(), which puts the view on top
 * of the caller's transform and picks between SDL's rectangle calls and a pair of triangles. Both
 * routes work out the final screen geometry first, then hand it to the recorder if one is set, or
 * else to SDL. The view and the recorder stay in force until replaced, so the view has to be set
 * before the draws that depend on it.
 */
#include "runtime/render/canvas.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "runtime/render/draw_recorder.h"
#include "runtime/render/sdl_color.h"
#include "runtime/render/text_renderer.h"

namespace rt {

namespace {

// Starts from the first corner and not from zero, so a quad lying wholly at negative or large
// coordinates still gets a tight box.
SDL_FRect bounds(const SDL_Vertex (&corners)[4]) {
  float x0 = corners[0].position.x, y0 = corners[0].position.y, x1 = x0, y1 = y0;
  for (const SDL_Vertex& v : corners) {
    x0 = std::min(x0, v.position.x);
    y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x);
    y1 = std::max(y1, v.position.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

Canvas::Canvas(SDL_Renderer* renderer, TextureCache& textures, TextRenderer& text)
    : renderer_(renderer), textures_(textures), text_(text) {}

void Canvas::quad(const Source& source, const Rect2& dest, const Transform2& xf, Color color) {
  // Fully transparent draws stop here, so they do not show up in a recording either.
  if (color.a <= 0) return;
  // xf applies first, then the view. The test below is exact: a quarter turn, or a tiny rounding
  // residue off the diagonal, takes the triangle route.
  Transform2 m = view_ * xf;
  if (m.x.y == 0 && m.y.x == 0) {
    blit(source, dest, m, color);
  } else {
    triangles(source, dest, m, color);
  }
}

// Unrotated and unskewed: SDL's rectangle paths are much faster than triangles on the software
// renderer the headless runs use.
void Canvas::blit(Source source, const Rect2& dest, const Transform2& m, Color color) {
  Vec2 a = m.apply(dest.position), b = m.apply(dest.position + dest.size);
  // A mirroring transform swaps the corners, while SDL wants a positive size. Scaling x by -1
  // turns 0..10 into 0..-10, which becomes -10..0 with the flip toggled; a source that was already
  // flipped comes out unflipped. `source` is a copy, so the caller's flags stay as they were.
  if (a.x > b.x) {
    std::swap(a.x, b.x);
    source.flip_h = !source.flip_h;
  }
  if (a.y > b.y) {
    std::swap(a.y, b.y);
    source.flip_v = !source.flip_v;
  }
  SDL_FRect to{static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(b.x - a.x),
               static_cast<float>(b.y - a.y)};
  SDL_Color c = to_sdl_color(color);
  if (!source.texture) {
    if (recorder_) {
      recorder_->add({DrawCall::Kind::fill, nullptr, to, c, {}, 0});
      return;
    }
    // Opaque fills skip blending, which the software renderer does pixel by pixel.
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &to);
    return;
  }
  const Rect2& r = source.rect;
  // SDL copies from whole texels here, so a fractional source rectangle is rounded; triangles()
  // keeps the fraction.
  SDL_Rect from{static_cast<int>(std::lround(r.position.x)),
                static_cast<int>(std::lround(r.position.y)),
                static_cast<int>(std::lround(r.size.x)), static_cast<int>(std::lround(r.size.y))};
  int flip = (source.flip_h ? SDL_FLIP_HORIZONTAL : 0) | (source.flip_v ? SDL_FLIP_VERTICAL : 0);
  if (recorder_) {
    recorder_->add({DrawCall::Kind::copy, source.texture, to, c, from, flip});
    return;
  }
  // These mods stay on the texture between draws, so they are set before each copy; otherwise the
  // tint of an earlier draw would carry over.
  SDL_SetTextureColorMod(source.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(source.texture, c.a);
  SDL_RenderCopyExF(renderer_, source.texture, &from, &to, 0, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
}

void Canvas::triangles(const Source& source, const Rect2& dest, const Transform2& m, Color color) {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  if (source.texture) {
    const Rect2& r = source.rect;
    // Geometry takes texture coordinates as fractions of the whole texture: pixel 16 of a 64 pixel
    // wide one is 0.25. A flat quad leaves them all at 0.
    u0 = static_cast<float>(r.position.x / source.texture_size.x);
    v0 = static_cast<float>(r.position.y / source.texture_size.y);
    u1 = static_cast<float>((r.position.x + r.size.x) / source.texture_size.x);
    v1 = static_cast<float>((r.position.y + r.size.y) / source.texture_size.y);
    if (source.flip_h) std::swap(u0, u1);
    if (source.flip_v) std::swap(v0, v1);
  }
  const Vec2 p = dest.position, s = dest.size;
  // Corners go round the rectangle from its origin, and uv lists the same order, so index i must
  // mean the same corner in both. The indices further down split the quad along the diagonal from
  // corner 0 to corner 2.
  const Vec2 corners[4] = {p, p + Vec2{s.x, 0}, p + s, p + Vec2{0, s.y}};
  const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  SDL_Color c = to_sdl_color(color);
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    Vec2 q = m.apply(corners[i]);
    v[i] = SDL_Vertex{{static_cast<float>(q.x), static_cast<float>(q.y)}, c, uv[i]};
  }
  if (recorder_) {
    recorder_->add({DrawCall::Kind::geometry, source.texture, bounds(v), c, {}, 0});
    return;
  }
  // Untextured geometry uses the renderer's draw blend mode, which an opaque fill in blit() may
  // have left at none.
  if (!source.texture) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  static const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, source.texture, v, 4, indices, 6);
}

void Canvas::draw_texture(const Texture& texture, const Rect2& source, const Rect2& dest,
                          const Transform2& xf, Color color, bool flip_h, bool flip_v) {
  // Also keeps triangles() from dividing by a zero texture size.
  if (texture.width <= 0 || texture.height <= 0) return;
  Vec2 size{static_cast<double>(texture.width), static_cast<double>(texture.height)};
  quad(Source{texture.handle, source, size, flip_h, flip_v}, dest, xf, color);
}

void Canvas::fill_rect(const Rect2& rect, const Transform2& xf, Color color) {
  // A default Source has no texture, which both routes read as a flat colour.
  quad(Source{}, rect, xf, color);
}

void Canvas::stroke_rect(const Rect2& rect, const Transform2& xf, Color color, double width) {
  const Vec2 p = rect.position, s = rect.size;
  // The strips can meet but not cross: a 10 by 4 rectangle with width 3 gets 2, and its sides then
  // have no height. As no strips overlap, a translucent border is blended once throughout.
  double w = std::min({width, s.x / 2, s.y / 2});
  if (w <= 0) return;
  // Top and bottom span the full width; the sides fill the gap between them.
  fill_rect({p, {s.x, w}}, xf, color);
  fill_rect({{p.x, p.y + s.y - w}, {s.x, w}}, xf, color);
  fill_rect({{p.x, p.y + w}, {w, s.y - 2 * w}}, xf, color);
  fill_rect({{p.x + s.x - w, p.y + w}, {w, s.y - 2 * w}}, xf, color);
}

void Canvas::draw_text(const std::string& text, const TextStyle& style, Vec2 top_left,
                       const Transform2& xf) {
  const TextImage* image = text_.image(text, style.size, style.outline_size);
  if (!image) return;
  // Wraps a complete texture as a source, with the rectangle and the texture size equal.
  auto whole = [](SDL_Texture* texture, int w, int h) {
    Vec2 size{static_cast<double>(w), static_cast<double>(h)};
    return Source{texture, {{0, 0}, size}, size};
  };
  if (image->outline) {
    // SDL_ttf grows an outlined line by the outline on every side.
    Source outline = whole(image->outline, image->outline_width, image->outline_height);
    // With an outline of 2 and top_left at (10, 10), the outline image starts at (8, 8), which
    // lines its glyphs up with the fill. The shift happens before xf, so it scales and rotates
    // with the text.
    Vec2 grow{static_cast<double>(style.outline_size), static_cast<double>(style.outline_size)};
    quad(outline, {top_left - grow, outline.rect.size}, xf, style.outline_color);
  }
  if (image->fill) {
    Source fill = whole(image->fill, image->width, image->height);
    quad(fill, {top_left, fill.rect.size}, xf, style.color);
  }
}

// Measured before any transform; the outline is not passed on, so callers that need it must add
// it.
double Canvas::text_width(std::string_view text, int size) {
  return text_.width(text, size);
}

double Canvas::line_height(int size) {
  return text_.line_height(size);
}

// The rectangle is in screen coordinates: neither the view nor an item transform is applied. SDL
// keeps it for later draws until the next call.
void Canvas::set_clip(const std::optional<Rect2>& screen_rect) {
  if (!screen_rect) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect r{static_cast<int>(std::floor(screen_rect->position.x)),
             static_cast<int>(std::floor(screen_rect->position.y)),
             static_cast<int>(std::ceil(screen_rect->size.x)),
             static_cast<int>(std::ceil(screen_rect->size.y))};
  SDL_RenderSetClipRect(renderer_, &r);
}

}  // namespace rt
