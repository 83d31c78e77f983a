#pragma once
// Colour-changing abilities: effect functions of the ability table, each awaited with the owning
// battle unit. A colour taken here lasts for the battle only; the unit record keeps its own.
#include <string>

#include "game/moves/abilities/ability_rows.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"

namespace game {
class UnitScene;
}

namespace game::abilities {

// Before being attacked: the owner takes the colour that resists the incoming move (nothing when
// it has that colour already). conversion2 keeps its front card; color_change ends with its
// other move in front.
rt::Task<> conversion2(UnitScene& unit);
rt::Task<> color_change(UnitScene& unit);
// After attacking: the first target turns green, whatever became of it.
rt::Task<> forest_curse(UnitScene& unit);

// Battle start: the owner takes the look and colour of a random species and files the reveal
// that ends the disguise once it is a living target of a damaging action. dark_illusion also
// dodges the first hit while it stands at home, and its reveal strikes the attacker back.
rt::Task<> illusion(UnitScene& unit);
rt::Task<> break_illusion(UnitScene& unit);
rt::Task<> dark_illusion(UnitScene& unit);
rt::Task<> break_dark_illusion(UnitScene& unit);

// Battle start: files the three colour shifts of the all-colour species: to the colour that
// beats its target before it attacks (multitype_atk), to the colour that resists an attack on
// it (multitype_def), and back to white at its turn start and after its own attacks
// (reset_multitype).
rt::Task<> multitype(UnitScene& unit);
rt::Task<> multitype_def(UnitScene& unit);
rt::Task<> multitype_atk(UnitScene& unit);
rt::Task<> reset_multitype(UnitScene& unit);

// The colour icon over the unit's health bar shows `colour`.
void show_colour_icon(UnitScene& unit, Colour colour);
// The colour icon hides and shows 8 times, 0.02 s each way, as a unit's colour changes.
rt::Task<> conversion_blink(rt::Ref<UnitScene> unit);

}  // namespace game::abilities
