#pragma once

#include <filesystem>
#include <map>

#include "creature_sheet.h"

namespace asset_gen {

constexpr int kCoinColumns = 7;
constexpr int kCoinFrames = kCoinColumns * kCoinColumns;

// Coin frame to the creature frame embossed on it, from "coin creature" lines; every coin from 1
// to kCoinFrames - 1 must be named once, and coin 0 (the blank coin) never.
using CoinSource = std::map<int, int>;
CoinSource read_coin_source(const std::filesystem::path& path);

// One 32 x 32 coin in grey shades, so that a tint gives it its colour: a shaded rim round a face
// with the creature raised on it, lit from the top left; the blank coin's face holds a ring.
Image draw_coin(const Image& creature);
Image draw_blank_coin();

// kCoinColumns x kCoinColumns coins; frame n at column n % kCoinColumns, row n / kCoinColumns.
Image build_coin_sheet(const ArtSources& art, const FrameColours& colours, const CoinSource& coins);

}  // namespace asset_gen
