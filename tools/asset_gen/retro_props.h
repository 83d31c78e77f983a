#pragma once
// The old handheld's pictures (`Files/Sprites/Hub/<name>.png`), drawn in four greys and put in
// the handheld's ramp: the message box (closed and open), the battle panel's three foes (the
// mythical creature, the glitch species, the old champion), the player's back, the ball, the
// choice pointer, the old champion's battle backdrop and the truck's dust.
#include <map>
#include <string>

#include "image.h"
#include "palette.h"

namespace asset_gen {

void add_retro_props(std::map<std::string, Image>& props, const Palette& handheld);

}  // namespace asset_gen
