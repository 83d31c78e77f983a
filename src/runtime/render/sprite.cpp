/*
 * Works out which cell of a sheet a sprite shows and draws it, then lays a tinted silhouette over
 * it if the overlay has any alpha.
 */
#include "runtime/render/sprite.h"

#include "runtime/render/canvas.h"

namespace rt {

std::optional<SpriteQuad> sprite_quad(const Sprite& sprite, Vec2 texture_size) {
  // Also keeps the divisions below from dividing by zero.
  if (sprite.hframes <= 0 || sprite.vframes <= 0) return std::nullopt;
  if (sprite.frame < 0 || sprite.frame >= sprite.frame_count()) return std::nullopt;
  Rect2 sheet = sprite.region.value_or(Rect2{{0, 0}, texture_size});
  Vec2 cell{sheet.size.x / sprite.hframes, sheet.size.y / sprite.vframes};
  // With 4 columns of 16 x 16 cells, frame 6 is column 2, row 1, so its corner is (32, 16).
  Vec2 corner{static_cast<double>(sprite.frame % sprite.hframes) * cell.x,
              static_cast<double>(sprite.frame / sprite.hframes) * cell.y};
  Vec2 top_left = sprite.centered ? sprite.offset - cell / 2 : sprite.offset;
  return SpriteQuad{{sheet.position + corner, cell}, {top_left, cell}};
}

void Sprite::draw(Canvas& canvas) const {
  if (texture.empty()) return;
  const Texture* tex = canvas.texture(texture);
  if (!tex) return;
  auto quad =
      sprite_quad(*this, {static_cast<double>(tex->width), static_cast<double>(tex->height)});
  if (!quad) return;
  const Color color = canvas.item_color();
  canvas.draw_texture(*tex, quad->source, quad->dest, canvas.item_transform(), color, flip_h,
                      flip_v);
  if (overlay.a <= 0) return;
  if (const Texture* shape = canvas.silhouette(texture)) {
    // Multiplied by the item's colour, so the overlay fades along with the sprite.
    canvas.draw_texture(*shape, quad->source, quad->dest, canvas.item_transform(), overlay * color,
                        flip_h, flip_v);
  }
}

}  // namespace rt
