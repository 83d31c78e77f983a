#pragma once
// The hub's single pictures (`Files/Sprites/Hub/<name>.png`): the room cover, one picture for
// each kind of map object, the TV with its retro screen and the light its creatures stand in, the
// office computer's glow, the ball of light round the hidden boss with its pulsing core, and the
// emote balloon sheet (21 frames of 32 x 32 in rows of 7: 0 blank, then a pair of frames for each
// emote: "!", "?", "angry", "smile", "happy", "sad", "grumpy", "...", "music", "heart").
#include <map>
#include <string>

#include "image.h"
#include "palette.h"

namespace asset_gen {

constexpr int kBalloonFrame = 32;
constexpr int kBalloonColumns = 7;
constexpr int kBalloonFrames = 21;

// By file name without ".png".
std::map<std::string, Image> draw_hub_props(const PaletteSet& palettes);

}  // namespace asset_gen
