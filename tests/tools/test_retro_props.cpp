/*
 * Checks the pictures that add_retro_props() puts into a map under fixed names. drawn() builds
 * that map once from the art sources, and both tests read the same copy. One test holds the opaque
 * pixels to the four ramp shades, the other cuts two sheets into frames and compares them.
 */
#include "asset_gen/retro_props.h"

#include <gtest/gtest.h>

#include <set>

#include "asset_gen/creature_sheet.h"
#include "asset_gen/people.h"

namespace asset_gen {
namespace {

struct Drawn {
  Palette handheld;
  std::map<std::string, Image> props;
};

const Drawn& drawn() {
  // A function-local static is built on the first call and reused after that, so the art sources
  // are loaded once and the tests share the result read-only.
  static const Drawn made = [] {
    Drawn d{ramp_palette(load_art_sources(VESLING_ASSET_SOURCES).palettes, "handheld"), {}};
    add_retro_props(d.props, d.handheld);
    return d;
  }();
  return made;
}

std::vector<Image> frames_of(const Image& sheet, int count) {
  std::vector<Image> frames;
  // Frames sit side by side at equal width; the division drops any remainder, so leftover columns
  // on the right belong to no frame.
  const int width = sheet.width() / count;
  for (int i = 0; i < count; ++i)
    frames.push_back(crop(sheet, i * width, 0, width, sheet.height()));
  return frames;
}

int opaque(const Image& image) {
  int n = 0;
  for (const Rgba& p : image.pixels()) n += p.a != 0;
  return n;
}

TEST(RetroProps, EveryPictureIsInTheHandheldsFourShadesAndShowsSomething) {
  std::set<std::tuple<int, int, int>> shades;
  for (Ink ink : {Ink::kOutline, Ink::kDark, Ink::kMain, Ink::kLight}) {
    const Rgba c = ink_colour(drawn().handheld, ink);
    shades.insert({c.r, c.g, c.b});
  }
  for (const char* name : {"kqv_box", "kqv_enemies", "kqv_trainer", "kqv_ball", "kqv_pointer",
                           "kqv_backdrop", "dust"}) {
    ASSERT_TRUE(drawn().props.count(name)) << name;
    const Image& picture = drawn().props.at(name);
    EXPECT_GT(opaque(picture), 10) << name;
    for (const Rgba& p : picture.pixels()) {
      // Transparent pixels may hold any colour. The assertion stops the test at the first stray
      // pixel.
      if (p.a != 0) {
        ASSERT_TRUE(shades.count({p.r, p.g, p.b})) << name << " leaves the ramp";
      }
    }
  }
}

TEST(RetroProps, TheSheetsHoldDistinctFrames) {
  const struct {
    const char* name;
    int frames;
  } sheets[] = {{"kqv_box", 2}, {"kqv_enemies", 3}};
  for (const auto& sheet : sheets) {
    const std::vector<Image> frames = frames_of(drawn().props.at(sheet.name), sheet.frames);
    for (std::size_t i = 0; i < frames.size(); ++i) {
      EXPECT_GT(opaque(frames[i]), 50) << sheet.name << " frame " << i;
      // Keeping j below i compares each pair once: 1-0, 2-0 and 2-1 for three frames.
      for (std::size_t j = 0; j < i; ++j)
        EXPECT_NE(frames[i], frames[j]) << sheet.name << " frames " << i << " and " << j;
    }
  }
}

}  // namespace
}  // namespace asset_gen
