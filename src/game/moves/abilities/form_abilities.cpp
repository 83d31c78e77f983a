#include "game/moves/abilities/form_abilities.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "game/battle/battle_scene.h"
#include "game/battle/dialogue_script.h"
#include "game/battle/unit_scene.h"
#include "game/moves/abilities/sprite_ghost.h"
#include "game/moves/toolkit.h"
#include "runtime/anim/animation_player.h"
#include "runtime/anim/tween.h"
#include "runtime/core/wait.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/sprite.h"

namespace game::abilities {
namespace {

// A watch on one turn still open after this long is reported on standard error.
constexpr double kTurnReport = 120;

// Frames of the shared creature sheet.
constexpr int kZenFrame = 762;
constexpr int kTrevaneFrame = 543;  // the shape-shifter's normal shape, its species sprite
constexpr int kAttackFrame = 541;
constexpr int kDefenseFrame = 542;

constexpr rt::Color kOpaque{1, 1, 1, 1};
constexpr rt::Color kClear{1, 1, 1, 0};

rt::ColorRect* white_overlay(rt::Sprite& sprite) {
  return sprite.find_as<rt::ColorRect>("BlinkTexture");
}

void fade_overlay(UnitScene& owner, rt::Sprite& sprite, rt::Color to, double seconds) {
  rt::create_tween(&owner)->tween_property(white_overlay(sprite), &rt::ColorRect::color, to,
                                           seconds);
}

// ---------------------------------------------------------------- zen form

// The zen form's stats: 30 % of the power, 35 more maximum health and 50 more health, 25 less
// speed; the turn order and the health bar follow.
void take_zen_stats(BattleScene& battle, UnitScene& unit) {
  unit.set_power(unit.power() * 0.3);
  unit.set_max_hp(unit.max_hp() + 35);
  unit.cur_hp = std::min(unit.cur_hp + 50, unit.max_hp());
  unit.speed -= 25;
  battle.setup_hp_dividers(unit);
  battle.sort_by_speed();
  rt::start(&unit, battle.healthbar_damage(&unit));
}

// ---------------------------------------------------------------- the shape-shifter

// The sprite fades in from transparent while the ghost of the old shape fades away; the ghost
// goes once both are done.
rt::Task<> trevane_transform(UnitRef unit, rt::Ref<rt::Sprite> ghost) {
  rt::create_tween(unit.get())
      ->tween_modulate(unit->sprite_2d(), kOpaque, 0.1)
      .from(kClear)
      .set_trans(rt::Transition::quad)
      .set_ease(rt::EaseType::in);
  if (ghost) fade_ghost_away(*unit, *ghost, 0.2);
  co_await rt::wait(0.2);
  if (ghost) ghost->queue_free();
}

// Shows `frame` through a transform from a ghost of `from_frame`; does not wait.
rt::Sprite* change_shape(UnitScene& unit, int from_frame, int frame) {
  rt::Sprite* ghost = add_ghost_over(unit, from_frame);
  unit.sprite_2d()->frame = frame;
  unit.sprite_2d()->modulate = kClear;
  return ghost;
}

void trevane_revert(UnitScene& unit) {
  rt::Sprite* ghost = change_shape(unit, unit.sprite_2d()->frame, kTrevaneFrame);
  rt::start(&unit, trevane_transform(&unit, ghost));
}

// Waits until `cur_actor` is no longer the unit acting (in its turn, or out of turn when no
// turn ran as the watch began), then brings the normal shape back.
rt::Task<> monitor_trevane_revert(UnitRef unit, UnitRef cur_actor) {
  BattleScene* battle = battle_of(unit);
  if (!battle) co_return;
  const rt::Ref<BattleScene> field(battle);
  const bool in_turn = static_cast<bool>(battle->current_act_unit);
  std::function<bool()> moved_on = [field, cur_actor, in_turn] {
    if (!field) return true;
    return (in_turn ? field->current_act_unit : field->current_delayed_actor) != cur_actor;
  };
  co_await rt::poll_watched(moved_on, 0.05, kTurnReport, "the transformed unit's turn to end");
  if (unit) trevane_revert(*unit);
}

struct Forme {
  const char* key;
  int frame;
  double UnitScene::*bonus_stat;  // a per-turn bonus the battle clears at every turn change
  double bonus;
  bool watch_attacker;  // the watched actor is taken first (the attacker), else at the end
};

rt::Task<> take_forme(UnitRef self, Forme forme) {
  BattleScene* battle = battle_of(self);
  if (!battle) co_return;
  UnitRef watched(forme.watch_attacker ? get_acting_unit(*battle) : nullptr);
  if (self->pp < 2) co_return;
  const rt::Ref<rt::Sprite> ghost(change_shape(*self, kTrevaneFrame, forme.frame));
  co_await show_effect_name(self, forme.key);
  if (!self) co_return;
  co_await trevane_transform(self, ghost);
  if (!self) co_return;
  co_await rt::wait(0.3);
  if (!self) co_return;
  (*self).*forme.bonus_stat += forme.bonus;
  battle = battle_of(self);
  if (!battle) co_return;
  if (!forme.watch_attacker) watched = get_acting_unit(*battle);
  rt::start(self.get(), monitor_trevane_revert(self, watched));
}

// ---------------------------------------------------------------- the clone boss

// Red tints the fallen boss flickers between until its next animation starts.
constexpr std::array<const char*, 2> kFlashTints = {"#ff8080", "#ff9c9c"};

rt::Task<> kalvoth_flash(UnitRef unit) {
  for (std::size_t i = 0; unit && !unit->player()->is_playing(); ++i) {
    unit->sprite_2d()->modulate = rt::Color::hex(kFlashTints[i % kFlashTints.size()]);
    co_await rt::wait(0.04);
  }
}

DialogueScript kalvoth_concession() {
  return {"...So this is what losing feels like.", "Keep your win. I will remember it."};
}

}  // namespace

rt::Task<> zen_mode(UnitScene& unit) {
  const UnitRef self(&unit);
  if (unit.pp < 2 || unit.sprite_2d()->frame == kZenFrame || !battle_of(self)) co_return;
  co_await rt::wait(0.5);
  if (!self) co_return;
  co_await show_effect_name(self, "zen_mode");
  if (!self) co_return;
  const rt::Ref<rt::Sprite> ghost(add_ghost_over(*self, kZenFrame));
  white_overlay(*ghost)->color = kOpaque;
  ghost->modulate = kClear;
  fade_overlay(*self, *self->sprite_2d(), kOpaque, 0.3);
  co_await rt::wait(0.3);
  if (!self || !ghost) co_return;
  const auto fades = rt::create_tween(self.get());
  fades->tween_modulate(ghost.get(), kOpaque, 0.3);
  fades->tween_modulate(self->sprite_2d(), kClear, 0.2);
  co_await rt::wait(0.3);
  BattleScene* battle = battle_of(self);
  if (!battle || !ghost) co_return;
  fade_overlay(*self, *ghost, kClear, 0.2);
  take_zen_stats(*battle, *self);
  co_await rt::wait(0.3);
  if (!self) co_return;
  self->play("RESET");
  rt::Sprite& sprite = *self->sprite_2d();
  sprite.frame = kZenFrame;
  sprite.modulate = kOpaque;
  white_overlay(sprite)->color = kClear;
  sprite.scale = {4, 4};
  if (ghost) ghost->queue_free();
}

rt::Task<> mutation(UnitScene& unit) {
  if (BattleScene* battle = battle_of(unit)) {
    battle->effects_in_play.add(Phase::before_attacking, &unit, attack_forme);
    battle->effects_in_play.add(Phase::before_attacked, &unit, defense_forme);
  }
  co_return;
}

rt::Task<> attack_forme(UnitScene& unit) {
  return take_forme(&unit, {"attack_forme", kAttackFrame, &UnitScene::temp_power, 25, false});
}

rt::Task<> defense_forme(UnitScene& unit) {
  return take_forme(&unit, {"defense_forme", kDefenseFrame, &UnitScene::temp_defense, 1, true});
}

rt::Task<> kalvoth_death(UnitScene& unit) {
  const UnitRef self(&unit);
  unit.play("kalvoth_defeat");
  co_await unit.wait_animation_end();
  if (!self) co_return;
  rt::start(self.get(), kalvoth_flash(self));
  co_await rt::wait(1.0);
  BattleScene* battle = battle_of(self);
  if (!battle) co_return;
  DialogueScript lines = kalvoth_concession();
  co_await battle->speak(self, std::move(lines));
}

AbilityRows form_ability_rows() {
  return {
      {"zen_mode", zen_mode, 2,
       "After being attacked: User takes its Zen form, with less POWER and SPEED and more HP."},
      {"mutation", mutation, 2, "User changes forms based on circunstance."},
      {"attack_forme", attack_forme, 2, "Before attacking: User gains 40 ATTACK."},
      {"defense_forme", defense_forme, 2, "Before being attacked: User gains 1 DEFENSE."},
  };
}

}  // namespace game::abilities
