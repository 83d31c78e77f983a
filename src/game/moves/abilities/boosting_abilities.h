#pragma once
// Damage-boosting abilities: effect functions of the ability table, each awaited with the owning
// battle unit. Two assist a teammate's attack (filed under before_ally_attacking), four raise
// their owner's own attack (before_attacking); all of them reach the hit through what the damage
// figure reads: the battle's damage_mod, the attacker's temp_power and power, and its colour.
#include "game/moves/abilities/ability_rows.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"

namespace rt {
class Sprite;
}

namespace game {
class UnitScene;
}

namespace game::abilities {

// The first assist of a turn (either kind, either side): the owner steps up behind the acting
// unit and the battle's damage_mod rises by 0.3. Dark Sutra does the same for a black attacker
// only, with 0.5.
rt::Task<> helping_hand(UnitScene& unit);
rt::Task<> dark_sutra(UnitScene& unit);

// A ghost of the first target comes down onto the owner, whose temp_power rises by 20.
rt::Task<> download(UnitScene& unit);
// The ghost's white flashes and fade; it removes the ghost at its end. Started, not awaited.
rt::Task<> download_blink(rt::Ref<rt::Sprite> sprite);

// damage_mod +0.5 at the price of 30 % of the owner's max HP, which may knock it out.
rt::Task<> overclock(UnitScene& unit);

// Once per battle: the owner takes its second form (frame 158) and keeps 20 more power.
rt::Task<> parental_bond(UnitScene& unit);

// Before a Techno Blast: the owner takes the colour its first target is weak to, and files
// reset_drive_switch, which turns it green right after its strike.
rt::Task<> drive_switch(UnitScene& unit);
rt::Task<> reset_drive_switch(UnitScene& unit);

}  // namespace game::abilities
