/*
 * Mixes colours, copies, cuts and enlarges pixel images, and writes them as PNG through SDL.
 * Copying and cutting skip pixels that fall outside an image, so positions may be negative or run
 * past an edge.
 */
#include "image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace asset_gen {

namespace {

// b - a is an int, so falling channels work too; 10 to 20 at 0.25 gives 12.5, rounded to 13. t
// must stay within 0 to 1, or the result can leave the byte's range.
std::uint8_t lerp_channel(std::uint8_t a, std::uint8_t b, double t) {
  return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

}  // namespace

Rgba mix(Rgba a, Rgba b, double t) {
  return {lerp_channel(a.r, b.r, t), lerp_channel(a.g, b.g, t), lerp_channel(a.b, b.b, t), a.a};
}

void blit(const Image& src, Image& dst, int x, int y) {
  for (int sy = 0; sy < src.height(); ++sy) {
    for (int sx = 0; sx < src.width(); ++sx) {
      // Pixels are replaced, not blended, so clear ones in src erase what dst had there.
      if (dst.contains(x + sx, y + sy)) dst.at(x + sx, y + sy) = src.at(sx, sy);
    }
  }
}

Image crop(const Image& src, int x, int y, int width, int height) {
  Image out(width, height);
  for (int oy = 0; oy < height; ++oy) {
    for (int ox = 0; ox < width; ++ox) {
      if (src.contains(x + ox, y + oy)) out.at(ox, oy) = src.at(x + ox, y + oy);
    }
  }
  return out;
}

Image scale_up(const Image& src, int factor) {
  Image out(src.width() * factor, src.height() * factor);
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) out.at(x, y) = src.at(x / factor, y / factor);
  }
  return out;
}

void save_png(const Image& image, const std::filesystem::path& path) {
  using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, image.width(), image.height(), 32, SDL_PIXELFORMAT_RGBA32),
      &SDL_FreeSurface);
  if (!surface) throw std::runtime_error(path.string() + ": " + SDL_GetError());
  const auto row_bytes = static_cast<std::size_t>(image.width()) * sizeof(Rgba);
  for (int y = 0; y < image.height(); ++y) {
    // Rows are copied one by one because the surface's pitch can be wider than the pixels. RGBA32
    // means bytes in r, g, b, a order on any machine.
    auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
    std::memcpy(row, &image.at(0, y), row_bytes);
  }
  if (IMG_SavePNG(surface.get(), path.string().c_str()) != 0) {
    throw std::runtime_error(path.string() + ": cannot write PNG: " + IMG_GetError());
  }
}

}  // namespace asset_gen
