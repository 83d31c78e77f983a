/*
 * Draws the tile atlas once from the project's styles file and checks it tile by tile, cutting
 * each one out by its number. The looks must have opaque floors and walls, and furniture must show
 * something in each of its parts. Which tiles block walking is checked on the numbers alone,
 * without drawing.
 */
#include "asset_gen/hub_tiles.h"

#include <gtest/gtest.h>

namespace asset_gen {
namespace {

namespace fs = std::filesystem;

const TileStyles& styles() {
  // Read on the first call and kept for the whole run, as is the atlas drawn from it.
  static const TileStyles read =
      read_tile_styles(fs::path(VESLING_ASSET_SOURCES) / "maps" / "hub_looks.txt");
  return read;
}

const Image& atlas() {
  static const Image drawn = draw_hub_tiles(styles());
  return drawn;
}

Image tile(int number) {
  return crop(atlas(), number % kAtlasColumns * kTilePixels, number / kAtlasColumns * kTilePixels,
              kTilePixels, kTilePixels);
}

bool fully_opaque(const Image& image) {
  for (const Rgba& p : image.pixels()) {
    if (p.a != 255) return false;
  }
  return true;
}

int opaque(const Image& image) {
  int n = 0;
  for (const Rgba& p : image.pixels()) n += p.a != 0;
  return n;
}

TEST(HubTiles, EveryLookHasWholeFloorsAndWallsOfItsOwn) {
  // The size is asserted first because the crops below count on a grid of whole tiles.
  ASSERT_EQ(atlas().width(), kAtlasColumns * kTilePixels);
  ASSERT_EQ(atlas().height(), atlas_rows() * kTilePixels);
  for (std::size_t i = 0; i < kLookNames.size(); ++i) {
    const Look look = static_cast<Look>(i);
    // Covers the columns from 0 through the eight wall tops, the last being kWallTopColumn + 7.
    for (int column = 0; column < kWallTopColumn + 8; ++column) {
      EXPECT_TRUE(fully_opaque(tile(look_tile(look, column)))) << kLookNames[i] << " " << column;
    }
    EXPECT_NE(tile(look_tile(look, kFloorColumn)), tile(look_tile(look, kFloorAltColumn)));
    EXPECT_NE(tile(look_tile(look, kWallTopColumn)), tile(look_tile(look, kWallTopColumn + 7)));
    // The first look is left out because the hall's floor would be compared with itself.
    if (i > 0) {
      EXPECT_NE(tile(look_tile(look, kFloorColumn)), tile(look_tile(Look::kHall, kFloorColumn)))
          << kLookNames[i] << " shares the hall's floor";
    }
  }
}

TEST(HubTiles, FloorsAndRugsAreWalkedOnWallsAndFurnitureAreSolid) {
  EXPECT_FALSE(tile_is_solid(look_tile(Look::kOffice, kFloorColumn)));
  EXPECT_FALSE(tile_is_solid(look_tile(Look::kOffice, kFloorAltColumn)));
  EXPECT_TRUE(tile_is_solid(look_tile(Look::kOffice, kWallFaceColumn)));
  EXPECT_TRUE(tile_is_solid(look_tile(Look::kOffice, kWallTopColumn + 3)));
  EXPECT_FALSE(tile_is_solid(rug_tile(Rug::kStairsUp, Span::kFirst, Span::kAlone)));
  EXPECT_TRUE(tile_is_solid(fixture_tile(Fixture::kCrate, Span::kAlone, Span::kAlone)));
}

TEST(HubTiles, EveryPieceOfFurnitureShowsSomethingInEveryPart) {
  for (std::size_t i = 0; i < kFixtureNames.size(); ++i) {
    // The indices 0 to 3 are cast to Span in both directions, giving 16 combinations for each
    // piece of furniture.
    for (int down = 0; down < 4; ++down) {
      for (int across = 0; across < 4; ++across) {
        const int number = fixture_tile(static_cast<Fixture>(i), static_cast<Span>(across),
                                        static_cast<Span>(down));
        EXPECT_GT(opaque(tile(number)), 100) << kFixtureNames[i] << " " << across << "," << down;
      }
    }
  }
}

}  // namespace
}  // namespace asset_gen
