/*
 * Moves units between the six slots of a side and takes turns away. The row steps go through
 * step_targets, which edits the side's array entry by entry. The whole-side moves first work out a
 * list of slots and hand it to reseat_other_side, which rebuilds the array; both paths end by
 * re-sorting the turn order. Effects that wait hold the user as a UnitRef and check it again
 * before using it, since it may be gone by then.
 */
#include "game/moves/row_turn_effects.h"

#include <numeric>
#include <vector>

#include "game/battle/battle_scene.h"
#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "game/moves/toolkit.h"
#include "runtime/anim/ease.h"
#include "runtime/anim/tween.h"
#include "runtime/core/wait.h"
#include "runtime/random/random.h"

namespace game::effects {
namespace {

// One row step of the shove (+3) or the pull (-3): a target in the row it leaves moves when
// the slot it heads for is free, it holds no dodge and it is not protected. The side's array
// is written in place.
struct RowStep {
  int offset;
  double seconds;
  bool needs_hp;  // the shove leaves a fallen target where it is; the pull does not ask
};

// Slots count from 1 and the array from 0, hence the -1: a shove from slot 2 looks at index 4,
// which is slot 5. The row test comes first because it keeps that index between 0 and 5.
bool may_step(const TeamSlots& side, const UnitScene& target, const RowStep& step) {
  const int slot = target.team_slot();
  const bool leaves_row = step.offset > 0 ? slot >= 1 && slot <= 3 : slot >= 4 && slot <= 6;
  if (!leaves_row || side[static_cast<std::size_t>(slot + step.offset - 1)]) return false;
  if (target.recorded_data.dodges >= 1 || unit_protected(target)) return false;
  return !step.needs_hp || target.cur_hp >= 1;
}

void step_targets(UnitScene& user, const RowStep& step) {
  BattleScene* battle = battle_of(user);
  if (!battle) return;
  TeamSlots& side = battle->target_team(user);
  for (std::size_t i = 0; i < battle->current_target_unit()->size(); ++i) {
    const UnitRef target = (*battle->current_target_unit())[i];
    if (!target || !may_step(side, *target, step)) continue;
    // The old entry is looked up before the move, because team_slot() names the new slot
    // afterwards. It is cleared only while it still holds this target, so another unit found there
    // stays in the side.
    UnitRef& old_place = side[static_cast<std::size_t>(target->team_slot() - 1)];
    if (old_place == target) old_place = UnitRef();
    move_to_slot(*target, target->team_slot() + step.offset, step.seconds);
    side[static_cast<std::size_t>(target->team_slot() - 1)] = target;
  }
  battle->sort_by_speed();
}

constexpr RowStep shove_step{3, 0.12, true};
constexpr RowStep pull_step{-3, 0.1, false};

// Gives every unit of the user's other side, in index order, the next slot of `slots`, then
// rebuilds that side and re-sorts the turn order.
void reseat_other_side(UnitScene& user, const std::vector<int>& slots, double seconds) {
  BattleScene* battle = battle_of(user);
  if (!battle) return;
  TeamSlots& side = battle->target_team(user);
  std::size_t next = 0;
  // Empty places use up no entry, so the second unit present gets slots[1] wherever it stands. The
  // list must hold at least as many slots as the side has units.
  for (const UnitRef& unit : side) {
    if (!unit) continue;
    move_to_slot(*unit, slots[next++], seconds, rt::Transition::elastic, rt::EaseType::out);
  }
  side = sort_team(side);
  battle->sort_by_speed();
}

}  // namespace

rt::Task<> shove(UnitScene& unit) {
  step_targets(unit, shove_step);
  co_return;
}

rt::Task<> pull(UnitScene& unit) {
  step_targets(unit, pull_step);
  co_return;
}

rt::Task<> vice_grip(UnitScene& unit) {
  const UnitRef self(&unit);
  BattleScene* battle = battle_of(unit);
  if (!battle || !check_if_targets_alive(*battle)) co_return;
  const UnitRef first = battle->current_target_unit()->front();
  if (!first || first->in_back_row()) co_return;
  const rt::Ref<rt::Node2D> sprite(first->sprite_holder());
  // Taken before the lift starts, so that the last tween brings the sprite back to exactly this
  // position.
  const rt::Vec2 rest = sprite->position;
  rt::create_tween(sprite.get())->tween_position(sprite.get(), rest + rt::Vec2{0, -65}, 0.05);
  co_await rt::wait(0.01);
  if (!self) co_return;
  step_targets(*self, shove_step);
  co_await rt::wait(0.08);
  if (sprite) rt::create_tween(sprite.get())->tween_position(sprite.get(), rest, 0.1);
}

rt::Task<> invert_rows(UnitScene& unit) {
  BattleScene* battle = battle_of(unit);
  if (!battle) co_return;
  // Filled in the same index order in which reseat_other_side walks the side, so each unit
  // receives its own partner slot.
  std::vector<int> slots;
  for (const UnitRef& other : battle->target_team(unit)) {
    if (other) slots.push_back(column_partner_slot(other->team_slot()));
  }
  reseat_other_side(unit, slots, 0.8);
}

rt::Task<> hurricane(UnitScene& unit) {
  BattleScene* battle = battle_of(unit);
  if (!battle || !check_if_targets_alive(*battle)) co_return;
  // Six distinct slots are enough for a full side. With four units the first four shuffled values
  // are used and the other two slots stay empty.
  std::vector<int> slots(6);
  std::iota(slots.begin(), slots.end(), 1);
  Game::of(unit).random().game.shuffle(slots);
  reseat_other_side(unit, slots, 1.4);
}

rt::Task<> parting_shot(UnitScene& unit) {
  if (BattleScene* battle = battle_of(unit))
    battle->effects_in_play.add(Phase::on_turn_end, &unit, parting_shot_fire);
  co_return;
}

rt::Task<> parting_shot_fire(UnitScene& unit) {
  const UnitRef self(&unit);
  co_await switch_with_unit_behind(self);
  // Looked up only after the switch, which may outlast the battle. The removal repeats the phase,
  // unit and function that parting_shot filed.
  BattleScene* battle = battle_of(self);
  if (battle) battle->effects_in_play.remove(Phase::on_turn_end, self.get(), parting_shot_fire);
}

rt::Task<> user_recharge(UnitScene& unit) {
  const UnitRef self(&unit);
  co_await rt::wait(0.8);
  if (!self) co_return;
  // Set before the animation, so the turn is lost even if the task stops during the wait below.
  self->skip_turn = true;
  show_name(*self, "Exhausted");
  self->play("ot_exhausted");
  // A missing end only cuts the pause short.
  [[maybe_unused]] const bool ended = co_await self->wait_animation_end();
  if (!self) co_return;
  hide_name(*self);
  co_await rt::wait(0.2);
}

rt::Task<> target_stun(UnitScene& unit) {
  const UnitRef self(&unit);
  co_await rt::wait(0.8);
  BattleScene* battle = battle_of(self);
  if (!battle) co_return;
  bool stunned = false;
  for (std::size_t i = 0; i < battle->current_target_unit()->size(); ++i) {
    const UnitRef target = (*battle->current_target_unit())[i];
    if (!target || unit_protected(*target) || target->cur_hp < 1) continue;
    target->skip_turn = true;
    show_name(*target, "Stunned");
    target->play("ot_stunned");
    stunned = true;
  }
  // With nobody stunned there is no banner to leave on screen, so the pause is skipped.
  if (!stunned) co_return;
  co_await rt::wait(1.2);
  battle = battle_of(self);
  if (!battle) co_return;
  hide_target_names(*battle);
  co_await rt::wait(0.2);
}

}  // namespace game::effects
