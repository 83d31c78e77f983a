#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace asset_gen {

struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  friend bool operator==(const Rgba&, const Rgba&) = default;
};

// Blends from a towards b by t in [0, 1]; alpha is taken from a.
Rgba mix(Rgba a, Rgba b, double t);

// An RGBA picture, row by row from the top left.
class Image {
 public:
  Image() = default;
  Image(int width, int height) : width_(width), height_(height), pixels_(width * height) {}

  int width() const { return width_; }
  int height() const { return height_; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  Rgba& at(int x, int y) { return pixels_[y * width_ + x]; }
  const Rgba& at(int x, int y) const { return pixels_[y * width_ + x]; }
  const std::vector<Rgba>& pixels() const { return pixels_; }

  friend bool operator==(const Image&, const Image&) = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba> pixels_;
};

// Copies src into dst with its top left at (x, y).
void blit(const Image& src, Image& dst, int x, int y);
Image crop(const Image& src, int x, int y, int width, int height);
// Each pixel becomes a factor x factor block.
Image scale_up(const Image& src, int factor);

// Writes a PNG through SDL_image; throws std::runtime_error naming the file on failure.
void save_png(const Image& image, const std::filesystem::path& path);

}  // namespace asset_gen
