/*
 * Draws character sheets from the project's looks file and checks their size, frames and colours.
 * Looks come from look_for by key, whether hand-tuned or derived from the key itself, and people()
 * reads the source once for all tests. Frames are cut out of a sheet by number so that poses can
 * be compared, and the retro sheets are checked pixel by pixel against a four-shade palette.
 */
#include "asset_gen/people.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "asset_gen/creature_sheet.h"
#include "game/state/progress_keys.h"

namespace asset_gen {
namespace {

namespace fs = std::filesystem;

const fs::path kSources = VESLING_ASSET_SOURCES;

const PeopleSource& people() {
  static const PeopleSource source = read_people(kSources / "characters" / "looks.txt");
  return source;
}

Image frame_of(const Image& sheet, int columns, int frame) {
  // The column count is a parameter because the character sheet has three columns and the clone
  // sheet two. In three columns, frame 7 is column 1 of row 2.
  return crop(sheet, frame % columns * kPersonFrameWidth, frame / columns * kPersonFrameHeight,
              kPersonFrameWidth, kPersonFrameHeight);
}

Image mirrored(const Image& image) {
  Image out(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y) {
    // Column x lands at width - 1 - x, so the first and last columns swap and rows stay put.
    for (int x = 0; x < image.width(); ++x) out.at(image.width() - 1 - x, y) = image.at(x, y);
  }
  return out;
}

std::uint32_t packed(Rgba c) {
  // Red goes in the high byte, then green, then blue: 0x12, 0x34, 0x56 become 0x123456. Alpha is
  // dropped, so callers must deal with transparent pixels themselves.
  return std::uint32_t{c.r} << 16 | c.g << 8 | c.b;
}

int solid_pixels(const Image& image) {
  int count = 0;
  // Counts only full opacity, so partly transparent pixels do not help a frame reach its
  // threshold.
  for (const Rgba& p : image.pixels()) count += p.a == 255;
  return count;
}

// Every League Challenge character and every hand-tuned look.
std::set<std::string> every_key() {
  // A set, so a character that also has a hand-tuned look is drawn once and not reported as its
  // own double.
  std::set<std::string> keys;
  for (const auto key : game::lc_character_keys()) keys.emplace(key);
  for (const auto& [key, look] : people().looks) keys.insert(key);
  return keys;
}

TEST(People, EveryPersonLooksDifferentFromEveryOther) {
  std::map<std::string, std::string> seen;  // a sheet's bytes, its key
  for (const auto& key : every_key()) {
    const Image sheet = draw_character_sheet(look_for(people(), key));
    const auto& pixels = sheet.pixels();
    std::string bytes(reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof(Rgba));
    // When the same bytes are already present, emplace inserts nothing and returns the earlier
    // entry, so the message can name both people.
    const auto [at, fresh] = seen.emplace(std::move(bytes), key);
    EXPECT_TRUE(fresh) << key << " looks exactly like " << at->second;
  }
}

TEST(People, ALookDerivedFromAKeyIsTheSameOnEveryBuildAndWearsThreeColours) {
  for (const auto key : game::lc_character_keys()) {
    const std::string name(key);
    // Hand-tuned looks are skipped, since this test is about those worked out from the key.
    if (people().looks.count(name)) continue;
    const PersonLook look = look_for(people(), name);
    EXPECT_EQ(draw_character_sheet(look), draw_character_sheet(look_for(people(), name))) << name;
    EXPECT_FALSE(look.top == look.bottom || look.top == look.accent) << name;
  }
}

TEST(People, ASheetHoldsTwelveFramesWithEachFacingWalking) {
  const Image sheet = draw_character_sheet(look_for(people(), "Avel"));
  ASSERT_EQ(sheet.width(), 3 * kPersonFrameWidth);
  ASSERT_EQ(sheet.height(), 4 * kPersonFrameHeight);
  for (int frame = 0; frame < 12; ++frame) {
    EXPECT_GT(solid_pixels(frame_of(sheet, 3, frame)), 300) << "frame " << frame;
  }
  // Standing frame and its two steps, for up, right, down and left.
  const int cycles[4][3] = {{0, 3, 4}, {1, 2, 7}, {5, 8, 11}, {6, 9, 10}};
  for (const auto& cycle : cycles) {
    const Image stand = frame_of(sheet, 3, cycle[0]);
    EXPECT_NE(stand, frame_of(sheet, 3, cycle[1])) << "frame " << cycle[1];
    EXPECT_NE(stand, frame_of(sheet, 3, cycle[2])) << "frame " << cycle[2];
  }
  // Frame 1 stands facing right and frame 6 facing left, so one must be the exact mirror image of
  // the other.
  EXPECT_EQ(frame_of(sheet, 3, 6), mirrored(frame_of(sheet, 3, 1)));
  EXPECT_NE(frame_of(sheet, 3, 0), frame_of(sheet, 3, 5));  // the back is not the face
}

TEST(People, TheCloneCreatureHasItsTwoColumnSheetWithAPortrait) {
  const Image sheet = draw_clone_sheet(look_for(people(), "Kalvoth"));
  ASSERT_EQ(sheet.width(), 2 * kPersonFrameWidth);
  ASSERT_EQ(sheet.height(), 4 * kPersonFrameHeight);
  for (int frame = 0; frame < 8; ++frame) {
    EXPECT_GT(solid_pixels(frame_of(sheet, 2, frame)), 200) << "frame " << frame;
  }
  EXPECT_NE(frame_of(sheet, 2, 4), frame_of(sheet, 2, 6));
}

TEST(People, RetroSheetsKeepToTheHandheldsFourShades) {
  const ArtSources art = load_art_sources(kSources);
  const Palette& ramp = ramp_palette(art.palettes, "handheld");
  std::set<std::uint32_t> shades;
  for (const Ink ink : {Ink::kOutline, Ink::kDark, Ink::kMain, Ink::kLight}) {
    shades.insert(packed(ink_colour(ramp, ink)));
  }
  const PersonLook player = look_for(people(), "Avel");
  for (const Image& sheet :
       {to_ramp(draw_character_sheet(player), ramp), to_ramp(draw_surfing_sheet(player), ramp)}) {
    for (const Rgba& p : sheet.pixels()) {
      // Fully transparent pixels are background and have no shade to check; packed would otherwise
      // report whatever colour they still carry.
      if (p.a) {
        EXPECT_TRUE(shades.count(packed(p)));
      }
    }
  }
}

}  // namespace
}  // namespace asset_gen
