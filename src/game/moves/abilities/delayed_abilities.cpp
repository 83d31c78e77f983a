#include "game/moves/abilities/delayed_abilities.h"

#include <algorithm>
#include <memory>
#include <string>

#include "game/battle/battle_scene.h"
#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "game/moves/toolkit.h"
#include "game/state/player_data.h"
#include "runtime/anim/tween.h"
#include "runtime/core/wait.h"
#include "runtime/render/sprite.h"

namespace game::abilities {
namespace {

// Both marks store their damage under this one key, so the mark made last decides what every
// pending strike on that unit deals.
constexpr const char* kStoredDamage = "future_sight_damage";
// The bloomed form of the geomancy species on the creature sheet.
constexpr int kBloomedFrame = 1019;
const rt::Color kBloomFade(0.93, 0.502, 0.288, 0);

// ------------------------------------------------------------------ delayed strikes

struct DelayedStrike {
  const char* key;     // the ability record shown and paid when marking
  PartialMove hit;     // what the stored damage is figured from
  Effect strike;       // filed under the marked unit's turn start
  const char* banner;  // shown over the marked unit as the strike lands
};

const DelayedStrike kFutureSight{
    "future_sight", {40, Colour::none}, future_sight_damage, "Future Sight"};
const DelayedStrike kDoomDesire{
    "doom_desire", {60, Colour::yellow}, doom_desire_damage, "Doom Desire"};

rt::Task<> mark(UnitRef self, const DelayedStrike* how) {
  if (self->pp < 3) co_return;
  const UnitRef target(get_lowest_hp_enemy(*self));
  if (!target || target->cur_hp < 1) co_return;
  co_await show_effect_name(self, how->key);
  BattleScene* battle = battle_of(self);
  if (!battle || !target) co_return;
  target->recorded_data.set(kStoredDamage, battle->calculate_damage(how->hit, *self, *target));
  battle->effects_in_play.add(Phase::on_turn_start, target.get(), how->strike);
  self->play("mt_shudder");
  co_await rt::wait(0.8);
  if (!target) co_return;
  show_name(*target, "Shuddered...");
  co_await rt::wait(0.8);
  if (target) hide_name(*target);
}

rt::Task<> strike(UnitRef self, const DelayedStrike* how) {
  BattleScene* battle = battle_of(self);
  if (!battle) co_return;
  const DamageTriple* stored = self->recorded_data.get<DamageTriple>(kStoredDamage);
  // Set up anew since it was marked (a transform): the mark is void.
  if (!stored) {
    battle->effects_in_play.remove(Phase::on_turn_start, self.get(), how->strike);
    co_return;
  }
  const DamageTriple damage = *stored;
  show_name(*self, how->banner);
  co_await rt::wait(0.8);
  if (!self) co_return;
  hide_name(*self);
  self->flash("hurt");
  self->play("ht_knocked");
  battle = battle_of(self);
  if (!battle) co_return;
  co_await battle->suffer_damage(self, damage);
  battle = battle_of(self);
  if (!battle) co_return;
  battle->effects_in_play.remove(Phase::on_turn_start, self.get(), how->strike);
  co_await rt::wait(1.0);
}

// ------------------------------------------------------------------ geomancy

// A copy of the owner's creature as it stands now, attached to the owner over its sprite.
rt::Sprite* add_afterimage(UnitScene& unit) {
  std::unique_ptr<rt::Node> node = unit.sprite_2d()->duplicate();
  auto* image = static_cast<rt::Sprite*>(unit.add_child(std::move(node)));
  image->set_name("Afterimage");
  image->position = unit.sprite_holder()->position;
  // The holder mirrors the creature on the enemy side; the copy sits outside it.
  image->flip_h = unit.team == 2;
  return image;
}

rt::Task<> geomancy_charge(UnitRef self) {
  if (self->pp < 1) co_return;
  self->recorded_data.set("geomancy", true);
  co_await show_effect_name(self, "geomancy");
  if (!self) co_return;
  co_await rt::wait(0.3);
  if (!self) co_return;
  show_name(*self, "Charging...");
  self->play("ot_charge");
  self->skip_turn = true;
  co_await rt::wait(1.2);
  if (self) hide_name(*self);
}

rt::Task<> geomancy_bloom(UnitRef self) {
  self->recorded_data.set("geomancy", false);
  show_name(*self, "Geomancy");
  const rt::Ref<rt::Sprite> image(add_afterimage(*self));
  self->sprite_2d()->frame = kBloomedFrame;
  rt::create_tween(self.get())->tween_property(image.get(), &rt::Node2D::modulate, kBloomFade, 0.4);
  show_name(*self, "Power Blooms");
  co_await rt::wait(0.6);
  if (image) image->queue_free();
  if (!self) co_return;
  hide_name(*self);
  self->set_power(self->power() + 40);
}

// ------------------------------------------------------------------ permadeath

// The unit is gone for the rest of the run: out of the team as the battle set it up and, in a
// run, out of the box and the party. A unit summoned in battle is found in none of them.
void forget_for_the_run(BattleScene& battle, UnitScene& unit) {
  TeamSlots& copy = battle.player_team_copy;
  std::replace(copy.begin(), copy.end(), UnitRef(&unit), UnitRef());
  const Globals& globals = Game::of(unit).globals;
  if (globals.test_mode || !globals.player_data || !unit.unit_dict) return;
  std::vector<Unit>& box = *globals.player_data->player_box;
  if (auto found = find_unit(box.begin(), box.end(), unit.unit_dict); found != box.end())
    box.erase(found);
  Party& party = *globals.player_data->player_party;
  if (auto found = find_unit(party.begin(), party.end(), unit.unit_dict); found != party.end())
    found->reset();
}

}  // namespace

rt::Task<> future_sight(UnitScene& unit) {
  return mark(&unit, &kFutureSight);
}
rt::Task<> doom_desire(UnitScene& unit) {
  return mark(&unit, &kDoomDesire);
}
rt::Task<> future_sight_damage(UnitScene& unit) {
  return strike(&unit, &kFutureSight);
}
rt::Task<> doom_desire_damage(UnitScene& unit) {
  return strike(&unit, &kDoomDesire);
}

rt::Task<> baton_pass(UnitScene& unit) {
  const UnitRef self(&unit);
  if (unit.pp < 3) co_return;
  const UnitRef partner(get_ally_in_column(unit));
  if (!partner || partner->played_turn || partner->waiting) co_return;
  BattleScene* battle = battle_of(self);
  if (!battle) co_return;
  // Replaces whatever temporary speed the partner had; it lasts until the partner's turn ends.
  partner->temp_speed = unit.speed + unit.temp_speed + 1;
  battle->sort_by_speed();
  co_await show_effect_name(self, "baton_pass");
  co_await anm_atk(self, "ot_sing");
  if (!partner) co_return;
  show_name(*partner, "Early Turn");
  partner->play("ot_skill");
  co_await rt::wait(0.8);
  if (partner) hide_name(*partner);
}

rt::Task<> trick_room(UnitScene& unit) {
  const UnitRef self(&unit);
  BattleScene* battle = battle_of(self);
  if (!battle || battle->trick_room || unit.pp < 3) co_return;
  co_await show_effect_name(self, "trick_room");
  battle = battle_of(self);
  if (!battle) co_return;
  battle->trick_room = true;
  battle->sort_by_speed();
  self->play("ot_charge");
  co_await rt::wait(0.5);
  if (!self) co_return;
  show_name(*self, "Slow becomes fast!");
  co_await rt::wait(1.5);
  if (self) hide_name(*self);
}

rt::Task<> truant(UnitScene& unit) {
  const UnitRef self(&unit);
  if (unit.pp < 1) co_return;
  // 1 after a turn taken, -1 after a turn skipped; absent before the first turn.
  if (unit.recorded_data.number("truant") != 1) {
    unit.recorded_data.set("truant", 1.0);
    co_return;
  }
  unit.recorded_data.set("truant", -1.0);
  co_await show_effect_name(self, "truant");
  co_await anm_atk(self, "ot_rest");
  if (!self) co_return;
  self->skip_turn = true;
  show_name(*self, "Lazy...");
  co_await rt::wait(0.8);
  if (!self) co_return;
  hide_name(*self);
  co_await rt::wait(0.3);
}

rt::Task<> slow_start(UnitScene& unit) {
  const UnitRef self(&unit);
  if (unit.pp < 1 || unit.recorded_data.has("slow_start")) co_return;
  unit.recorded_data.set("slow_start", -1.0);
  co_await show_effect_name(self, "slow_start");
  if (!self) co_return;
  self->play("ot_charge");
  self->skip_turn = true;
  co_await rt::wait(1.2);
}

rt::Task<> geomancy(UnitScene& unit) {
  const UnitRef self(&unit);
  // Absent before the charge, true while charged, false once bloomed.
  const bool* charged = unit.recorded_data.get<bool>("geomancy");
  if (!charged)
    co_await geomancy_charge(self);
  else if (*charged)
    co_await geomancy_bloom(self);
}

rt::Task<> permadeath(UnitScene& unit) {
  const UnitRef self(&unit);
  if (unit.pp < 1) co_return;
  co_await rt::wait(1.2);
  if (!self) co_return;
  co_await show_effect_name(self, "permadeath");
  if (!self) co_return;
  co_await rt::wait(0.4);
  BattleScene* battle = battle_of(self);
  if (!battle) co_return;
  DialogueScript lines = {"I believe...", "This is all happening for a reason."};
  co_await battle->speak(self, std::move(lines));
  battle = battle_of(self);
  if (battle && self->team == 1) forget_for_the_run(*battle, *self);
}

AbilityRows delayed_ability_rows() {
  return {
      {"future_sight", future_sight, 3,
       "On turn start: The weakest enemy takes 40 POWER damage at its next turn start."},
      {"doom_desire", doom_desire, 3,
       "On turn start: The weakest enemy takes 60 POWER yellow damage at its next turn start."},
      {"baton_pass", baton_pass, 3, "On turn end: The ally in the same column acts next."},
      {"trick_room", trick_room, 3,
       "On turn start: Slower units act first for the rest of the battle."},
      {"truant", truant, 1, "On turn start: User skips every second turn."},
      {"slow_start", slow_start, 1, "On turn start: User skips its first turn."},
      {"geomancy", geomancy, 4,
       "On turn start: User skips a turn to charge, then gains 40 ATTACK."},
      {"permadeath", permadeath, 1, "On unit death: User leaves the party for good."},
  };
}

}  // namespace game::abilities
