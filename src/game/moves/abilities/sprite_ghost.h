#pragma once
// Ghost copies of a unit's creature sprite: the shape and disguise changes cross-fade the unit's
// own sprite with one. Callers hold the ghost by rt::Ref across their waits and free it when the
// change is done.
#include "runtime/core/math.h"

namespace rt {
class Sprite;
}

namespace game {
class UnitScene;
}

namespace game::abilities {

// The tint a fading ghost ends on: a transparent orange.
inline constexpr rt::Color ghost_fade_tint{0.93f, 0.502f, 0.288f, 0};

// A copy of the creature sprite showing `frame`, added to the unit itself over the sprite holder;
// mirrored for a side-2 unit, whose holder the copy no longer stands in.
rt::Sprite* add_ghost_over(UnitScene& unit, int frame);
// A copy of the creature sprite showing `frame`, fully transparent, beside the sprite in the
// sprite holder (which mirrors it with the sprite).
rt::Sprite* add_ghost_inside(UnitScene& unit, int frame);
// Fades the ghost's own tint to ghost_fade_tint over `seconds`, easing in; does not wait.
void fade_ghost_away(UnitScene& owner, rt::Sprite& ghost, double seconds);

}  // namespace game::abilities
