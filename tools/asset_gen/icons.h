#pragma once

#include <string>

#include "creature_sheet.h"

namespace asset_gen {

// The 16 x 16 gem that stands for a colour, from the "gem" template in that colour's palette.
Image draw_colour_icon(const ArtSources& art, const std::string& colour);
// The 32 x 32 straw decoy of the battle's Substitute, from the "decoy" template.
Image draw_decoy(const ArtSources& art);

}  // namespace asset_gen
