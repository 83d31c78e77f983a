#pragma once

#include <string>

#include "creature_sheet.h"

namespace asset_gen {

// The 16 x 16 gem that stands for a colour, from the "gem" template in that colour's palette.
Image draw_colour_icon(const ArtSources& art, const std::string& colour);

}  // namespace asset_gen
