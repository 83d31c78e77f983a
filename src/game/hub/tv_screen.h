#pragma once
// The hall's TV on its cabinet (`Objects/TV Screen`): the set itself, the small screen the hub
// level's TV loop slides the card shop's creatures across, and the retro screen Corvan's
// challenge puts over it.
//   TV Screen
//     Set            the casing, drawn under the screen
//     Sprites        the screen's own space, its top-left corner at (0, 0), kTvScreenSize big:
//                    BG (the creature's muted shade), SpriteShadow (its light shade), Sprite1
//                    and Sprite2 (creature sheet frames that take turns), Bars/HP, Bars/Power,
//                    Bars/Speed (full at scale 1); nothing of it shows outside the screen
//     KQV            the retro new-game image over the screen, hidden until the challenge
#include "runtime/core/node2d.h"

namespace game {

inline constexpr rt::Vec2 kTvScreenSize{76, 44};

// Builds the TV under `objects` at `position` (the middle of the set) and returns it.
rt::Node2D* add_tv_screen(rt::Node& objects, rt::Vec2 position);

}  // namespace game
