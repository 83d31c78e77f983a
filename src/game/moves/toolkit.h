#pragma once
// The operations every move and ability effect shares: reading the field (sides, rows,
// columns, neighbours), picking units, healing, moving units between slots, name banners and
// hit frames. They keep no state: each works on the battle the given unit stands in
// (battle_of) and on the units handed in. Coroutines among them hold units by UnitRef and
// return early when a unit is gone.
#include <string>
#include <vector>

#include "game/battle/battle_scene.h"
#include "game/moves/move_record.h"
#include "game/state/unit_record.h"
#include "runtime/anim/ease.h"
#include "runtime/core/math.h"
#include "runtime/core/task.h"

namespace game {

class Game;

// The battle the unit stands in; null for a null handle or when no battle runs. Effects look
// the battle up again through it after each wait.
BattleScene* battle_of(const UnitRef& unit);

// ---------------------------------------------------------------- sides and slots
// A side as a battle unit's `team` names it (1 player, 2 enemy): the battle's own array, so a
// write through it changes the side at once.
TeamSlots& side_of_team(BattleScene& battle, int team);
// Replaces a side's array with a rebuilt one (`player_team` for team 1, `enemy_team` else).
void replace_side(BattleScene& battle, int team, const TeamSlots& slots);

// True when slots 1-3 of the side are all empty.
bool check_if_front_row_empty(const TeamSlots& team);
// The slot numbers next to `team_slot` (above and below in its row, and its column partner),
// in the order 1: {2, 4}, 2: {1, 5, 3}, 3: {2, 6}, 4: {1, 5}, 5: {4, 2, 6}, 6: {5, 3}. Empty
// outside 1-6.
std::vector<int> adjacent_slots(int team_slot);
// The slot numbers next to the unit's own slot (adjacent_slots of its team_slot).
std::vector<int> get_adjacent_allies(const UnitScene& unit);
// The other member of a slot's column: 1 <-> 4, 2 <-> 5, 3 <-> 6; 0 outside 1-6.
int column_partner_slot(int team_slot);
// The unit of the unit's own side in its column partner's slot, or null (also with no battle).
UnitScene* get_ally_in_column(UnitScene& unit);

// The home point of a slot: BattleScene::battle_positions[team - 1][slot - 1].
rt::Vec2 home_point(int team, int team_slot);
// Gives the unit its new slot: team_slot, home_coords, and a slide there over `seconds`
// (the slide dies with the unit). The side's array is the caller's to update.
void move_to_slot(UnitScene& unit, int team_slot, double seconds,
                  rt::Transition transition = rt::Transition::linear,
                  rt::EaseType ease = rt::EaseType::in_out);
// Slides a node to `to` over `seconds` along `transition` and `ease`; does not wait. The
// slide dies with the node.
void slide_to(rt::Node2D& node, rt::Vec2 to, double seconds,
              rt::Transition transition = rt::Transition::linear,
              rt::EaseType ease = rt::EaseType::in_out);

// A new six-slot side: at index i the first unit of `team` (in index order) whose team_slot
// is i + 1; units naming a slot outside 1-6, or a slot already placed, are left out.
TeamSlots sort_team(const TeamSlots& team);

// ---------------------------------------------------------------- judging units
// A unit is alive while its cur_hp is above 0.
bool is_alive(const UnitScene& unit);
// The unit's `unit_immune` flag: it dodged or blocked a hit this turn.
bool unit_protected(const UnitScene& unit);
// Present, not protected and alive.
bool is_live_target(const UnitRef& unit);
// True when the battle's current_target_unit holds at least one live target.
bool check_if_targets_alive(const BattleScene& battle);
// The unit whose turn runs, else the unit striking out of turn; null when neither is set.
UnitScene* get_acting_unit(const BattleScene& battle);

// Lowest-HP pickers over a side in slot order, empty slots skipped; null for an empty side or
// when the unit stands in no battle. Ties keep the earlier slot.
// Own side, the unit included: the first unit is the pick whatever its HP; a later one
// replaces it only when its cur_hp is strictly lower and it is below its own max_hp.
UnitScene* get_lowest_hp_ally(UnitScene& unit);
// The same rule over the unit's own slot and its adjacent slots.
UnitScene* get_lowest_hp_adjacent_ally(UnitScene& unit);
// The other side: a later unit replaces the pick when its cur_hp is strictly lower.
UnitScene* get_lowest_hp_enemy(UnitScene& unit);

// ---------------------------------------------------------------- healing
// Adds `amount` limited to what the unit misses (a unit above max_hp drops back to it; a
// negative amount adds nothing), flashes "heal", waits 0.1 s, pops `amount` itself up as a
// heal and starts the health bar update.
rt::Task<> unit_heal(UnitRef unit, int amount);
// Adds `amount` rounded to a whole number, limited to 0..max_hp (so the unit may pass its
// max_hp), then the same flash, 0.1 s wait, popup and health bar update.
rt::Task<> heal_hp(UnitRef unit, double amount);
// Clears the burn and perma_burned, flashes "heal", shows "Burn Healed" and hides the burn
// badge. The caller hides the names of the units it treated.
void heal_burn(UnitScene& unit);

// ---------------------------------------------------------------- rows
// For a "row" move of the unit: appends every enemy front-row unit not yet in
// current_target_unit, in slot order. Nothing for any other target kind.
void update_row_targets(UnitScene& unit);
// Swaps a front-row unit with its column partner (moving alone into an empty slot behind it):
// each changes row and slides home over 0.3 s; 0.32 s later the side is rebuilt with
// sort_team. A back-row unit is left alone and the call returns at once. The turn order is
// not re-sorted.
rt::Task<> switch_with_unit_behind(UnitRef unit);
// The same swap for a unit in either row, always with its column partner.
rt::Task<> switch_with_unit_in_front(UnitRef unit);

// ---------------------------------------------------------------- banners and animations
// Starts the battle's name banner over the unit with `text`, and its hiding, without waiting
// (both die with the unit). No-ops outside a battle.
void show_name(UnitScene& unit, std::string text);
void hide_name(UnitScene& unit);
// Starts hiding the name of every unit of the current target list (a copy of it, so the list
// may change meanwhile).
void hide_target_names(BattleScene& battle);
// Shows the ability record `passive[key]`'s name over the unit while paying its PP cost
// (spend_point), then starts hiding the name. Tests neither the PP nor the unit's ability.
rt::Task<> show_effect_name(UnitRef unit, std::string key);
// Plays `animation` on the unit and waits for its hit frame (signal_attack); false when the
// unit went away or the hit frame never came.
rt::Task<bool> anm_atk(UnitRef unit, std::string animation);
// Waits 0.7 s, then starts hiding the names of the units without waiting. Start it, do not
// await it, so that the names stay up while the effect goes on.
rt::Task<> delayed_hide_action_name(UnitNodes units);

// The record of the unit's selected move (the ordinary hit reads it).
const MoveRecord& selected_record(const UnitScene& unit);

// ---------------------------------------------------------------- outside the field
// A random unit record of booster colour `color_index` (red, blue, green, yellow, white,
// black): rarity 1 at 50 %, 2 at 40 %, 3 at 9 %, 4 at 1 % (rarity 3 when the colour has no
// rarity 4), level 3 to 6. It enters no box and no side.
Unit booster_pull(Game& game, int color_index);
// Plays an effect sound ("Files/SoundEffects/<name>.wav") on the interface-sound player,
// cutting off the sound playing there; silent in test_mode.
void play_sound(UnitScene& unit, std::string name);

}  // namespace game
