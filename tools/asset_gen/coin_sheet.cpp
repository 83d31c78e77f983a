/*
 * Draws the coin sheet in greys, pixel by pixel. One shared face gives each coin its rim and
 * shaded middle; the blank coin adds a ring to it, the others a shrunken creature frame raised as
 * a relief with a shadow. build_coin_sheet puts the blank coin in cell 0, then walks the coin
 * table, drawing each creature frame and blitting its coin. The table is checked while it is read,
 * because building uses its keys directly as cell numbers.
 */
#include "coin_sheet.h"

#include <cmath>
#include <string>

#include "text_source.h"

namespace asset_gen {

namespace {

constexpr int kSize = 32;
// Midway between pixels 0 and 31, so the disc is symmetrical; with a radius of 15 it covers pixels
// 1 to 30 and leaves the outermost ones clear.
constexpr double kCentre = 15.5;
constexpr double kRadius = 15;
constexpr double kFaceRadius = 12.5;
// The creature stands 22 px tall on the face, sampled from its 32 px frame.
constexpr int kReliefSize = 22;
// (32 - 22) / 2 = 5. draw_coin adds one more, so the relief covers pixels 6 to 27 and its shadow
// reaches 28 at most.
constexpr int kReliefOrigin = (kSize - kReliefSize) / 2;

Rgba grey(int level) {
  const auto v = static_cast<std::uint8_t>(level);
  return {v, v, v, 255};
}

// Light falls from the top left: -1 on that side, +1 on the far side.
double light_side(int x, int y) {
  return ((x - kCentre) + (y - kCentre)) / (2 * kRadius);
}

Image coin_blank_face() {
  Image coin(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const double d = std::hypot(x - kCentre, y - kCentre);
      if (d > kRadius) continue;
      const double side = light_side(x, y);
      if (d > kRadius - 1) {
        coin.at(x, y) = grey(56);
      } else if (d > kFaceRadius) {
        coin.at(x, y) = grey(static_cast<int>(236 - 70 * (side + 1) / 2));
      } else if (d > kFaceRadius - 1) {
        // This ramp runs against the rim's, darkest towards the light, so the face looks sunk
        // below the rim.
        coin.at(x, y) = grey(static_cast<int>(120 + 60 * (side + 1) / 2));
      } else {
        coin.at(x, y) = grey(static_cast<int>(214 - 30 * (side + 1) / 2));
      }
    }
  }
  return coin;
}

// Pixels outside the image count as empty, so a creature touching the relief's border still gets a
// dark edge and a shadow there.
bool solid(const Image& image, int x, int y) {
  return image.contains(x, y) && image.at(x, y).a > 0;
}

}  // namespace

CoinSource read_coin_source(const std::filesystem::path& path) {
  CoinSource coins;
  for (const auto& line : read_source(path)) {
    const auto words = split_words(line.text);
    if (words.size() != 2) fail_at(path, line.number, "expected: coin creature");
    const int coin = static_cast<int>(parse_number(words[0], path, line.number));
    const int creature = static_cast<int>(parse_number(words[1], path, line.number));
    if (coin < 1 || coin >= kCoinFrames) fail_at(path, line.number, "no such coin");
    if (!coins.emplace(coin, creature).second) fail_at(path, line.number, "coin named twice");
  }
  // The keys are unique and within 1 to 48 by now, so a count of 48 proves that none is missing.
  if (static_cast<int>(coins.size()) != kCoinFrames - 1)
    fail_at(path, 0, "every coin from 1 to " + std::to_string(kCoinFrames - 1) + " needs a line");
  return coins;
}

Image draw_blank_coin() {
  Image coin = coin_blank_face();
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const double d = std::hypot(x - kCentre, y - kCentre);
      if (d > 6 && d <= 7.5) coin.at(x, y) = grey(light_side(x, y) < 0 ? 150 : 244);
    }
  }
  return coin;
}

// The creature's shape, sampled down to the face: its body raised in light greys by its own
// brightness, its edge dark, and a shadow cast one pixel down and right.
Image draw_coin(const Image& creature) {
  Image coin = coin_blank_face();
  Image relief(kReliefSize, kReliefSize);
  // Nearest sampling: relief column 3 reads 3 * 32 / 22 = 4, skipping 3, and column 21 reads 30,
  // inside a 32 px frame.
  for (int y = 0; y < kReliefSize; ++y)
    for (int x = 0; x < kReliefSize; ++x)
      relief.at(x, y) = creature.at(x * kSize / kReliefSize, y * kSize / kReliefSize);
  for (int y = 0; y < kReliefSize; ++y) {
    for (int x = 0; x < kReliefSize; ++x) {
      const int cx = x + kReliefOrigin + 1;
      const int cy = y + kReliefOrigin + 1;
      // The shaded pixel is where relief pixel (x + 1, y + 1) would land. That one is empty, so
      // the body pass below never paints over the shadow.
      if (solid(relief, x, y) && !solid(relief, x + 1, y + 1)) coin.at(cx + 1, cy + 1) = grey(132);
    }
  }
  for (int y = 0; y < kReliefSize; ++y) {
    for (int x = 0; x < kReliefSize; ++x) {
      if (!solid(relief, x, y)) continue;
      const Rgba p = relief.at(x, y);
      const bool edge = !solid(relief, x - 1, y) || !solid(relief, x + 1, y) ||
                        !solid(relief, x, y - 1) || !solid(relief, x, y + 1);
      // The weights add up to 10, so brightness stays within 0 to 255 and the body's level within
      // 196 to 254, well above the edge's 96.
      const int brightness = (p.r * 3 + p.g * 6 + p.b) / 10;
      const int level = edge ? 96 : 196 + brightness * 58 / 255;
      coin.at(x + kReliefOrigin + 1, y + kReliefOrigin + 1) = grey(level);
    }
  }
  return coin;
}

Image build_coin_sheet(const ArtSources& art, const FrameColours& colours,
                       const CoinSource& coins) {
  Image sheet(kSize * kCoinColumns, kSize * kCoinColumns);
  blit(draw_blank_coin(), sheet, 0, 0);
  for (const auto& [coin, frame] : coins) {
    // Coin 10 lands in column 3, row 1, at pixel (96, 32).
    blit(draw_coin(draw_frame(frame, art, colours)), sheet, (coin % kCoinColumns) * kSize,
         (coin / kCoinColumns) * kSize);
  }
  return sheet;
}

}  // namespace asset_gen
