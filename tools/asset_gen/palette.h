#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "image.h"

namespace asset_gen {

// What a pixel of a drawing is painted with, before a palette turns it into a colour.
enum class Ink : std::uint8_t {
  kClear,
  kOutline,
  kDark,
  kMain,
  kLight,
  kAccent,
  kAccentDark,
  kEye,
  kPupil,
  kShine,
};
constexpr int kInkCount = 10;

using Palette = std::array<Rgba, kInkCount>;

inline Rgba ink_colour(const Palette& palette, Ink ink) {
  return palette[static_cast<int>(ink)];
}

// The palettes source: colour rows (outline, dark, main, light and accent shades), one eyes row
// (eye white and pupil, shared by every colour) and ramp rows (four shades from darkest, for
// styles that allow no other colours). Item rows are shaded like colour rows but belong to one
// item icon each, so they stay out of the colours every creature and colour icon is drawn in.
struct PaletteSet {
  std::map<std::string, Palette> colours;
  std::map<std::string, Palette> ramps;
  std::map<std::string, Palette> items;
};

PaletteSet read_palettes(const std::filesystem::path& path);

// "#rrggbb", opaque; throws SourceError at path:line otherwise.
Rgba parse_hex_colour(const std::string& word, const std::filesystem::path& path, int line);

// Throws std::out_of_range naming the palette when it is missing.
const Palette& colour_palette(const PaletteSet& set, const std::string& name);
const Palette& ramp_palette(const PaletteSet& set, const std::string& name);
const Palette& item_palette(const PaletteSet& set, const std::string& name);

}  // namespace asset_gen
