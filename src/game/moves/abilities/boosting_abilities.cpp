/*
 * Plays timed ability effects and, partway through them, changes the modifier, power or colour
 * that a strike is worked out from. The ability functions hand their unit as a UnitRef to a
 * coroutine, which tests its conditions before the first wait and, after a wait, checks the unit
 * or fetches the battle again before using it, since either may be gone by then. Both assists
 * share one body and the battle's helping_hand flag, so one blocks the other. Drive Switch alone
 * files a second effect, which undoes its colour change after the attack.
 */
#include "game/moves/abilities/boosting_abilities.h"

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/battle/battle_scene.h"
#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "game/moves/abilities/colour_abilities.h"
#include "game/moves/toolkit.h"
#include "runtime/anim/tween.h"
#include "runtime/core/wait.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/sprite.h"

namespace game::abilities {
namespace {

constexpr int kSecondForm = 158;  // the creature sheet frame Parental Bond turns its owner into
constexpr double kCreatureScale = 4;

rt::ColorRect* flash_overlay(rt::Node2D& sprite) {
  return sprite.find_as<rt::ColorRect>("BlinkTexture");
}

// A copy of the owner's creature sprite, flash overlay included, attached to the owner.
rt::Sprite* add_sprite_copy(UnitScene& owner, const char* name) {
  // The duplicate starts with whatever rotation and tint the running animation gave the original,
  // so both are reset here. The copy stays a child of the owner until someone calls queue_free on
  // it.
  auto* copy = static_cast<rt::Sprite*>(owner.add_child(owner.sprite_2d()->duplicate()));
  copy->set_name(name);
  copy->rotation = 0;
  copy->self_modulate = rt::Color();
  return copy;
}

// A null overlay adds no step, so callers can pass the result of flash_overlay unchecked.
void tween_overlay(rt::Tween& tween, rt::ColorRect* overlay, rt::Color to, double seconds) {
  if (overlay) tween.tween_property(overlay, &rt::ColorRect::color, to, seconds);
}

// The colour that hits `colour` hardest: the first of its chart row at the weak factor.
Colour weakness_of(const ColourChart& chart, Colour colour) {
  // If several colours hit at the weak factor, the order of colours() decides. Without a match the
  // input colour comes back, so the caller always has a colour to use.
  for (Colour attack : ColourChart::colours())
    if (chart.affinity(colour, attack) == ColourChart::weak) return attack;
  return colour;
}

// ---------------------------------------------------------------- assists
struct Assist {
  const char* key;
  int pp;
  double boost;                  // added to the battle's damage_mod
  std::optional<Colour> colour;  // the attacker's colour it needs, or nothing for any
};

constexpr Assist kHelpingHand{"helping_hand", 2, 0.3, std::nullopt};
constexpr Assist kDarkSutra{"dark_sutra", 3, 0.5, Colour::black};

// Where the assisting unit stands: 100 px behind the attacker, on the attacker's own side.
rt::Vec2 behind(const UnitScene& attacker) {
  // An attacker at x = 400 gets its helper at x = 300 on team 2 and at x = 500 otherwise.
  return attacker.position + rt::Vec2{attacker.team == 2 ? -100.0 : 100.0, 0};
}

// `how` is a plain pointer held across waits, so it must point to something that outlives the
// coroutine, as the two constants above do.
rt::Task<> assist(UnitRef self, const Assist* how) {
  BattleScene* battle = battle_of(self);
  if (!battle || self->pp < how->pp || battle->helping_hand) co_return;
  const UnitRef attacker(get_acting_unit(*battle));
  if (!attacker) co_return;
  // A colour miss leaves the flag clear, so a later assist of the side may still act.
  if (how->colour && attacker->color != *how->colour) co_return;
  // Set before the first wait, so another assist that begins while this one is still playing sees
  // the flag and stops.
  battle->helping_hand = true;
  co_await show_effect_name(self, how->key);
  battle = battle_of(self);
  if (!battle || !attacker) co_return;
  battle->units_out_of_place.push_back(self);
  slide_to(*self, behind(*attacker), 0.4, rt::Transition::quad, rt::EaseType::out);
  co_await rt::wait(0.6);
  // The result is ignored: the boost below is given even if the animation never reports its hit.
  [[maybe_unused]] const bool hit = co_await anm_atk(self, "ot_skill");
  battle = battle_of(self);
  if (!battle) co_return;
  // Boosts add up rather than multiply: Helping Hand and Overclock on the same attack give 0.3 +
  // 0.5 = 0.8. Only the flash needs the attacker to be still there.
  battle->damage_mod += how->boost;
  if (attacker) attacker->flash("mod_atk");
  co_await rt::wait(0.65);
}

// ---------------------------------------------------------------- the owner's own attack
// The ghost of the first target: above everything, mirrored both ways at double size,
// translucent, 90 px over the owner.
rt::Sprite* add_download_ghost(UnitScene& owner, int frame) {
  rt::Sprite* ghost = add_sprite_copy(owner, "DownloadGhost");
  ghost->z_index = 100;
  ghost->position = owner.sprite_holder()->position + rt::Vec2{0, -90};
  ghost->scale = {-2 * kCreatureScale, -2 * kCreatureScale};
  ghost->modulate = rt::Color(1, 1, 1, 0.5f);
  ghost->frame = frame;
  return ghost;
}

rt::Task<> download_owner(UnitRef self) {
  BattleScene* battle = battle_of(self);
  if (!battle || self->pp < 2 || battle->current_target_unit()->empty()) co_return;
  const UnitRef first = battle->current_target_unit()->front();
  if (!first) co_return;
  // Read before the first wait, so the effect no longer depends on the target once it is under
  // way.
  const int frame = first->sprite_2d()->frame;
  co_await show_effect_name(self, "download");
  if (!self) co_return;
  const rt::Ref<rt::Sprite> ghost(add_download_ghost(*self, frame));
  // Runs beside the descent instead of being awaited. The blink takes 2.2 s and this coroutine
  // only about 2.1 s from here, so the ghost is left to remove itself.
  rt::start(self.get(), download_blink(ghost));
  rt::create_tween(self.get())
      ->tween_position(ghost.get(), self->sprite_holder()->position + rt::Vec2{0, -28}, 1.2);
  self->play("ot_charge");
  co_await rt::wait(1.2);
  if (!self) co_return;
  // Raised only once the ghost has come down, 1.2 s after it appeared.
  self->temp_power += 20;
  self->flash("mod_atk");
  co_await rt::wait(0.9);
}

rt::Task<> overclock_owner(UnitRef self) {
  BattleScene* battle = battle_of(self);
  if (!battle || self->pp < 3) co_return;
  co_await show_effect_name(self, "overclock");
  battle = battle_of(self);
  if (!battle) co_return;
  // The boost is in place before the HP price is charged further down; both come after the name
  // display.
  battle->damage_mod += 0.5;
  self->play("ot_overclock");
  co_await rt::wait(0.4);
  if (!self) co_return;
  show_name(*self, "Attack Up");
  co_await rt::wait(0.2);
  if (!self) co_return;
  rt::start(self.get(), delayed_hide_action_name({self}));
  co_await rt::wait(1.0);
  battle = battle_of(self);
  if (!battle) co_return;
  // The battle stops the attack after the before-phases when the owner falls from this.
  const DamageTriple cost{static_cast<int>(std::lround(self->max_hp() * 0.3)), Colour::none, 1};
  // For 120 max HP the cost is 36, colourless and at factor 1, so no colour matchup alters it. The
  // damage is started on the battle and runs while the loop below waits for the animation.
  rt::start(battle, battle->suffer_damage(self, cost));
  // A vanished unit counts as finished, so the poll doesn't touch a dead reference. The timeout
  // ends the wait if the animation never stops.
  std::function<bool()> ended = [self] { return !self || !self->is_playing("ot_overclock"); };
  [[maybe_unused]] const bool done =
      co_await rt::poll_until(ended, 0.01, UnitScene::animation_timeout);
}

// The second form, a white copy in frame 158 attached to the owner, still transparent.
rt::Sprite* add_second_form(UnitScene& owner) {
  // The overlay is opaque white while the whole copy has alpha 0, so fading in modulate brings up
  // a white silhouette, and clearing the overlay later reveals the creature.
  rt::Sprite* form = add_sprite_copy(owner, "SecondForm");
  form->position = owner.sprite_holder()->position;
  form->scale = {kCreatureScale, kCreatureScale};
  form->modulate = rt::Color(1, 1, 1, 0);
  form->frame = kSecondForm;
  form->flip_h = owner.team == 2;
  if (rt::ColorRect* overlay = flash_overlay(*form)) overlay->color = rt::Color(1, 1, 1, 1);
  return form;
}

// The owner's own sprite takes the second form's frame and is shown plainly again.
void settle_in_second_form(UnitScene& owner) {
  // By now the owner's sprite has been whitened and faded to alpha 0. The lines below undo both,
  // or the owner would be invisible once the copy is removed.
  owner.play("RESET");
  rt::Sprite* own = owner.sprite_2d();
  own->frame = kSecondForm;
  own->modulate = rt::Color();
  own->self_modulate = rt::Color();
  own->scale = {kCreatureScale, kCreatureScale};
  if (rt::ColorRect* overlay = flash_overlay(*own)) overlay->color = rt::Color(1, 1, 1, 0);
}

rt::Task<> parental_bond_owner(UnitRef self) {
  // The sprite frame doubles as the mark that the ability was used: settle_in_second_form leaves
  // it at 158, so a later call stops here.
  if (!battle_of(self) || self->pp < 3 || self->sprite_2d()->frame == kSecondForm) co_return;
  co_await show_effect_name(self, "parental_bond");
  if (!self) co_return;
  const rt::Ref<rt::Sprite> form(add_second_form(*self));
  const rt::Ref<rt::Sprite> own(self->sprite_2d());
  tween_overlay(*rt::create_tween(self.get()), flash_overlay(*own), rt::Color(1, 1, 1, 1), 0.4);
  co_await rt::wait(0.4);
  if (!self || !form || !own) co_return;
  // Steps of one tween run in turn: the copy fades in over 0.4 s, then the owner's sprite fades
  // out over 0.2 s. The white copy therefore covers the white original before that one disappears.
  auto fade = rt::create_tween(self.get());
  fade->tween_modulate(form.get(), rt::Color(), 0.4);
  fade->tween_modulate(own.get(), rt::Color(1, 1, 1, 0), 0.2);
  co_await rt::wait(0.4);
  if (!self || !form) co_return;
  tween_overlay(*rt::create_tween(self.get()), flash_overlay(*form), rt::Color(1, 1, 1, 0), 0.3);
  // Goes into power itself, unlike Download, which uses temp_power.
  self->set_power(self->power() + 20);
  // The fade above still has 0.2 s to run when this phase begins. This wait outlasts it and the
  // 0.3 s overlay tween, so neither can overwrite the values settle_in_second_form sets.
  co_await rt::wait(0.51);
  if (!self) co_return;
  // The real sprite takes over before the copy is freed, so the owner doesn't vanish in between.
  settle_in_second_form(*self);
  if (form) form->queue_free();
}

rt::Task<> drive_switch_owner(UnitRef self) {
  BattleScene* battle = battle_of(self);
  if (!battle || self->pp < 2 || self->selected_attack != "techno_blast") co_return;
  if (battle->current_target_unit()->empty() || !battle->current_target_unit()->front()) co_return;
  // Chosen before any wait, from the first target's colour at this moment; a later change of that
  // colour has no effect on the choice.
  const Colour colour =
      weakness_of(Game::of(*self).vesl_types, battle->current_target_unit()->front()->color);
  // The reset passes this same phase, unit and function to remove, so a change to one call must be
  // made in the other.
  battle->effects_in_play.add(Phase::after_attacking, self.get(), reset_drive_switch);
  show_name(*self, "Drive Switch");
  co_await battle->spend_point(self, PointKind::pp, 2);
  if (!self) co_return;
  self->color = colour;
  co_await rt::wait(0.3);
  if (!self) co_return;
  show_name(*self, "Weakness Detected");
  co_await rt::wait(0.3);
  if (!self) co_return;
  show_colour_icon(*self, colour);
  // The blink lasts 8 * 0.04 = 0.32 s and ends well within the 1 s during which the name stays up.
  rt::start(self.get(), conversion_blink(self));
  co_await rt::wait(1.0);
  if (self) hide_name(*self);
}

rt::Task<> reset_drive_switch_owner(UnitRef self) {
  // The icon turns green first, while the unit keeps its borrowed colour until the blink is over.
  // The former colour isn't stored: the result is green whatever the owner was before.
  show_colour_icon(*self, Colour::green);
  co_await conversion_blink(self);
  BattleScene* battle = battle_of(self);
  if (!battle) co_return;
  battle->effects_in_play.remove(Phase::after_attacking, self.get(), reset_drive_switch);
  self->color = Colour::green;
  co_await rt::wait(0.2);
}

}  // namespace

// Not a coroutine itself: the reference becomes a UnitRef here, and the coroutine keeps that
// across its waits instead of a bare reference.
rt::Task<> helping_hand(UnitScene& unit) {
  return assist(&unit, &kHelpingHand);
}

rt::Task<> dark_sutra(UnitScene& unit) {
  return assist(&unit, &kDarkSutra);
}

rt::Task<> download(UnitScene& unit) {
  return download_owner(&unit);
}

rt::Task<> download_blink(rt::Ref<rt::Sprite> sprite) {
  if (!sprite) co_return;
  auto tween = rt::create_tween(sprite.get());
  rt::ColorRect* overlay = flash_overlay(*sprite);
  // Three flashes of 0.4 s fill the 1.2 s of the ghost's descent. Whitening and fading then take
  // 0.4 s each, 2.0 s in all, so the 2.2 s wait below frees the sprite only after the fade is
  // done.
  for (int i = 0; i < 3; ++i) {
    tween_overlay(*tween, overlay, rt::Color(1, 1, 1, 0.7f), 0.2);
    tween_overlay(*tween, overlay, rt::Color(1, 1, 1, 0), 0.2);
  }
  tween_overlay(*tween, overlay, rt::Color(1, 1, 1, 1), 0.4);
  tween->tween_modulate(sprite.get(), rt::Color(1, 1, 1, 0), 0.4);
  co_await rt::wait(3 * 0.4 + 1.0);
  if (sprite) sprite->queue_free();
}

rt::Task<> overclock(UnitScene& unit) {
  return overclock_owner(&unit);
}

rt::Task<> parental_bond(UnitScene& unit) {
  return parental_bond_owner(&unit);
}

rt::Task<> drive_switch(UnitScene& unit) {
  return drive_switch_owner(&unit);
}

rt::Task<> reset_drive_switch(UnitScene& unit) {
  return reset_drive_switch_owner(&unit);
}

// The costs repeat the PP thresholds tested in the functions above, and the percentages and ATTACK
// figures repeat their constants. Change both places together, or the status screen and the effect
// will disagree.
AbilityRows boosting_ability_rows() {
  return {
      {"helping_hand", helping_hand, 2,
       "Before an ally attacks: The attack deals 30% more damage."},
      {"dark_sutra", dark_sutra, 3,
       "Before a BLACK ally attacks: The attack deals 50% more damage."},
      {"download", download, 2, "Before attacking: User gains 20 ATTACK for this attack."},
      {"overclock", overclock, 3,
       "Before attacking: The attack deals 50% more damage. User loses 30% MAX HP."},
      {"parental_bond", parental_bond, 3,
       "Before attacking: User changes form and gains 20 ATTACK. Once per battle."},
      {"drive_switch", drive_switch, 2,
       "Before using Techno Blast: User takes the color the target is weak to."},
  };
}

}  // namespace game::abilities
