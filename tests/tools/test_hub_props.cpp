/*
 * Draws the hub's props once from the project's palettes and checks that the named pictures exist,
 * hold enough visible pixels and differ where they must. The balloon sheet is cut into frames, so
 * that each emote can be compared with its own second frame and with the emotes before it.
 */
#include "asset_gen/hub_props.h"

#include <gtest/gtest.h>

#include "asset_gen/creature_sheet.h"

namespace asset_gen {
namespace {

const std::map<std::string, Image>& props() {
  static const std::map<std::string, Image> drawn =
      draw_hub_props(load_art_sources(VESLING_ASSET_SOURCES).palettes);
  return drawn;
}

int opaque(const Image& image) {
  int n = 0;
  for (const Rgba& p : image.pixels()) n += p.a != 0;
  return n;
}

Image balloon(int frame) {
  // Frames are numbered row by row: the remainder picks the column and the quotient the row, each
  // scaled to pixels.
  return crop(props().at("balloon"), frame % kBalloonColumns * kBalloonFrame,
              frame / kBalloonColumns * kBalloonFrame, kBalloonFrame, kBalloonFrame);
}

TEST(HubProps, EveryMapObjectKindHasItsPicture) {
  for (const char* kind :
       {"zorath_veslball", "vexil_veslball", "letter", "door_korv", "door_tzr", "menorah", "truck",
        "office_pc", "door_emberlyn", "tv", "tv_kqv", "tv_glow", "pc_glow", "room_cover",
        "pentagram", "kalvoth_ball", "kalvoth_ball_core"}) {
    ASSERT_TRUE(props().count(kind)) << kind;
    EXPECT_GT(opaque(props().at(kind)), 50) << kind;
  }
  EXPECT_NE(props().at("zorath_veslball"), props().at("vexil_veslball"));
}

TEST(HubProps, TheBalloonSheetHasABlankAndTenAnimatedEmotes) {
  EXPECT_EQ(opaque(balloon(0)), 0);
  for (int emote = 0; emote < 10; ++emote) {
    // Frame 0 is the blank, so emote 0 uses frames 1 and 2, and emote 9 uses 19 and 20.
    const Image first = balloon(1 + emote * 2), second = balloon(2 + emote * 2);
    EXPECT_GT(opaque(first), 100) << emote;
    EXPECT_NE(first, second) << "emote " << emote << " does not move";
    for (int other = 0; other < emote; ++other) {
      EXPECT_NE(first, balloon(1 + other * 2)) << emote << " looks like " << other;
    }
  }
}

}  // namespace
}  // namespace asset_gen
