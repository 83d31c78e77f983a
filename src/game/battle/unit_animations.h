#pragma once
// The battle unit's animations as keyframed data: attack motions (each with a hit-frame key
// that sets signal_attack), hit reactions, dodges, entries and exits, and the flashes of the
// blink player. Built once and shared by every unit.
namespace rt {
class AnimationPlayer;
}

namespace game {

// Gives `main` the unit's motions and "RESET", and `blink` the flashes: two libraries that
// every unit's players share.
void add_unit_animations(rt::AnimationPlayer& main, rt::AnimationPlayer& blink);

}  // namespace game
