#pragma once
// Stat-changing abilities: effect functions of the ability table, each awaited with the owning
// battle unit. They raise or lower attack, speed, defence or health of the owner, its side or
// the other side for the rest of the battle (or, for the per-turn bonuses, for the action under
// way). Each tests its PP and its condition first and, when either fails, does nothing at all.
#include "game/moves/abilities/ability_rows.h"
#include "runtime/core/task.h"

namespace game {
class UnitScene;
}

namespace game::abilities {

// The owner changes one stat, shows no stat text and waits 0.65 s (0.3 s for Amnesia and Acid
// Armor).
rt::Task<> focus_energy(UnitScene& unit);   // turn start: power +10
rt::Task<> nasty_plot(UnitScene& unit);     // turn start: power +25
rt::Task<> swords_dance(UnitScene& unit);   // turn start: power +25
rt::Task<> concentrate(UnitScene& unit);    // turn start: temp_power +15
rt::Task<> iron_fist(UnitScene& unit);      // battle start: power +15
rt::Task<> light_ball(UnitScene& unit);     // battle start: power x2
rt::Task<> huge_power(UnitScene& unit);     // battle start: power x2
rt::Task<> solar_power(UnitScene& unit);    // turn start: power +10 per green or red neighbour
rt::Task<> pride(UnitScene& unit);          // before attacking a rarity 3+: temp_power +20
rt::Task<> god_slayer(UnitScene& unit);     // before attacking a rarity 4+: temp_power +200
rt::Task<> speed_boost(UnitScene& unit);    // turn start: speed +15, no re-sort
rt::Task<> agility(UnitScene& unit);        // battle start: speed +30, re-sorted
rt::Task<> swift_swim(UnitScene& unit);     // battle start: speed +15 per blue neighbour
rt::Task<> chlorophyll(UnitScene& unit);    // battle start: speed +15 per green or red neighbour
rt::Task<> rock_head(UnitScene& unit);      // battle start: defense +0.15
rt::Task<> shell_armor(UnitScene& unit);    // battle start: defense +0.15
rt::Task<> amnesia(UnitScene& unit);        // battle start: defense +0.15
rt::Task<> acid_armor(UnitScene& unit);     // battle start: defense +0.2
rt::Task<> iron_defense(UnitScene& unit);   // battle start: defense +0.2
rt::Task<> cotton_guard(UnitScene& unit);   // turn start: defense +0.3
rt::Task<> psychic_guard(UnitScene& unit);  // attacked by a rarity 3+: temp_defense +0.5
rt::Task<> multiscale(UnitScene& unit);     // attacked at full health: temp_defense +0.5

// The owner changes its stats with a stat text over it, each with its own animation and waits.
rt::Task<> charge(UnitScene& unit);         // turn start: power +15 per yellow neighbour
rt::Task<> growth(UnitScene& unit);         // turn start: power +15, the sprite swells
rt::Task<> overgrowth(UnitScene& unit);     // turn start at 30 % health or less: power +30
rt::Task<> blaze(UnitScene& unit);          // as Overgrowth
rt::Task<> torrent(UnitScene& unit);        // as Overgrowth
rt::Task<> anger_point(UnitScene& unit);    // turn start at a third of health or less: +80
rt::Task<> conqueror(UnitScene& unit);      // an enemy felled in the owner's turn: power +20
rt::Task<> guts(UnitScene& unit);           // turn start while burned: attack counts double
rt::Task<> dragon_dance(UnitScene& unit);   // turn start: power and speed +10, re-sorted
rt::Task<> quiver_dance(UnitScene& unit);   // as Dragon Dance; needs 3 PP, pays 2
rt::Task<> bulk_up(UnitScene& unit);        // battle start: defense +0.2
rt::Task<> ancient_power(UnitScene& unit);  // turn start: power +10, defense +0.1
rt::Task<> cosmic_power(UnitScene& unit);   // as Ancient Power
rt::Task<> coil(UnitScene& unit);           // as Ancient Power
rt::Task<> calm_mind(UnitScene& unit);      // round end: power +15, defense +0.15
rt::Task<> solid_rock(UnitScene& unit);     // attacked by a strong colour: temp_defense +0.25

// Stat changes with steps of their own.
// Turn start, power below original_power: power back to original_power.
rt::Task<> hyper_cutter(UnitScene& unit);
// Battle start: power +20, and files reckless_recoil under "after_attacking".
rt::Task<> reckless(UnitScene& unit);
// Battle start, once, at half health or more: power x2 for half the maximum health.
rt::Task<> belly_drum(UnitScene& unit);
// Battle start: power +30, max_hp -60 (at least 5), back to full health.
rt::Task<> shell_smash(UnitScene& unit);
// Battle start: max_hp 20 (cur_hp at most 20), power +70.
rt::Task<> power_trick(UnitScene& unit);
// Turn start at half health or less, once per battle: power x0.25.
rt::Task<> defeatist(UnitScene& unit);
// Attacked: the attacker's temp_power -20.
rt::Task<> attract(UnitScene& unit);
// Filed by Reckless: after each damaging action the owner loses 15 % of its max_hp. No PP.
rt::Task<> reckless_recoil(UnitScene& unit);

// Several units change one stat, each with a stat text over it.
rt::Task<> smokescreen(UnitScene& unit);    // battle start: enemies' speed -10
rt::Task<> spider_web(UnitScene& unit);     // battle start: enemies' speed -15
rt::Task<> tailwind(UnitScene& unit);       // battle start: own side's speed +10
rt::Task<> illuminate(UnitScene& unit);     // battle start: own side's speed +10
rt::Task<> feather_dance(UnitScene& unit);  // battle start: enemies' power -10
rt::Task<> drizzle(UnitScene& unit);        // battle start: blue units of the side power +15
rt::Task<> drought(UnitScene& unit);        // battle start: red units of the side power +15
rt::Task<> sunny_day(UnitScene& unit);      // turn start: red or green owner, neighbours +10
rt::Task<> rain_dance(UnitScene& unit);     // turn start: blue or yellow owner, neighbours +10
rt::Task<> intimidate(UnitScene& unit);     // turn start: the other side's power -10 %
rt::Task<> soak(UnitScene& unit);           // after attacking: targets' speed -20
rt::Task<> thunder_wave(UnitScene& unit);   // after attacking: targets' speed -30
rt::Task<> cotton_spore(UnitScene& unit);   // after attacking: targets' speed -40
rt::Task<> sand_attack(UnitScene& unit);    // after attacking: targets' power -10
rt::Task<> bark(UnitScene& unit);           // after attacking: targets' power -10
rt::Task<> tickle(UnitScene& unit);         // before attacking: targets' defense -0.15
rt::Task<> screech(UnitScene& unit);        // before attacking: targets' defense -0.25

}  // namespace game::abilities
