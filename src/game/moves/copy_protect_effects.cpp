/*
 * Effects that copy something from the first current target or act on the user. Those that go on
 * after a wait hold units as UnitRef and test them again, because a unit can be gone by then.
 * Sketch and canvas are linked by the recorded "sketched" entry: sketch stores the target's
 * ability key there, and canvas later uses it up. Destiny bond files two functions with the
 * battle, one for the user's death and one for its next turn start, and the latter takes both out
 * again.
 */
#include "game/moves/copy_protect_effects.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "game/battle/battle_scene.h"
#include "game/battle/computer_player.h"
#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "game/moves/toolkit.h"
#include "runtime/anim/tween.h"
#include "runtime/core/wait.h"
#include "runtime/random/random.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/sprite.h"

namespace game::effects {
namespace {

const rt::Color kTransformTint = rt::Color::hex("#ea94ff");

// Empty when there are no targets; the front entry can be empty too, so callers test the result.
UnitRef first_target(const BattleScene& battle) {
  const UnitNodes& targets = *battle.current_target_unit();
  return targets.empty() ? UnitRef() : targets.front();
}

// ------------------------------------------------------------------ transform

rt::ColorRect* flash_overlay(rt::Node2D& sprite) {
  // Callers test for null, since a sprite may have no such child.
  return sprite.find_as<rt::ColorRect>("BlinkTexture");
}

// A white copy of the user's creature in the target's frame, starting at scale 0 over it.
rt::Sprite* add_afterimage(UnitScene& user, int frame) {
  // The unique_ptr owns the copy until add_child() takes it over; the pointer returned at the end
  // is only borrowed from the user's node, and move_transform() frees the image through
  // queue_free().
  std::unique_ptr<rt::Node> node = user.sprite_2d()->duplicate();
  auto* image = static_cast<rt::Sprite*>(user.add_child(std::move(node)));
  image->set_name("Afterimage");
  image->position = user.sprite_holder()->position;
  image->rotation = 0;
  image->scale = {0, 0};
  image->self_modulate = rt::Color();
  image->frame = frame;
  image->flip_h = user.team == 2;
  // The overlay starts opaque here, and burst() later fades its alpha to 0.
  if (rt::ColorRect* overlay = flash_overlay(*image)) overlay->color = rt::Color(1, 1, 1, 1);
  return image;
}

// The steps run one after another: 0.4 + 0.4 + 0.2 + 0.2 = 1.2 s, which is the wait
// move_transform() makes after this call. Change both together.
void stretch(UnitScene& user, rt::Sprite& image) {
  auto tween = rt::create_tween(&user);
  tween->tween_scale(&image, {3, 5}, 0.4);
  tween->tween_scale(&image, {5, 3}, 0.4);
  tween->tween_scale(&image, {3, 5}, 0.2);
  tween->tween_scale(&image, {5, 3}, 0.2);
}

// Both steps run at once, so the longer one, the 0.6 s fade, sets the length; move_transform()
// waits 0.61 s for it.
void burst(UnitScene& user, rt::Sprite& image) {
  auto tween = rt::create_tween(&user);
  tween->set_parallel();
  tween->tween_scale(&image, {4, 4}, 0.3);
  if (rt::ColorRect* overlay = flash_overlay(image))
    tween->tween_property(overlay, &rt::ColorRect::color, rt::Color(1, 1, 1, 0), 0.6);
}

// The user takes everything the battle derives from a copy of the target's record, but keeps
// its own health, id and record, so experience and sketches still reach the user's own.
void become_copy_of(BattleScene& battle, UnitScene& user, const UnitScene& target) {
  if (target.unit_name == "Morphel" || !target.unit_dict) return;
  // Saved before the two set-up calls and put back after both, so that whatever these write to the
  // four values does not last.
  const double max_hp = user.max_hp();
  const double cur_hp = user.cur_hp;
  const auto id = user.unit_id;
  const Unit own = user.unit_dict;
  // A new record rather than the target's own pointer, so that writes through the user during the
  // set-up cannot reach the target's record.
  battle.setup_unit(user, std::make_shared<UnitRecord>(*target.unit_dict));
  battle.unit_post_setup(user);
  user.set_max_hp(max_hp);
  user.cur_hp = cur_hp;
  user.unit_id = id;
  user.unit_dict = own;
  // Called after set_max_hp(), so that it works with the user's own maximum and not the copied
  // one.
  battle.setup_hp_dividers(user);
  user.show();
}

// ------------------------------------------------------------------ sketch and canvas

// The ability a record has in use; a switched-off slot has none.
std::string ability_in_use(const Unit& record) {
  // Only 0 and 1 pick an option; a null record is treated as selection 2 and so also gives "none".
  const int pick = record ? record->slot2_selected : 2;
  return pick == 0 || pick == 1 ? record->rix.slot2[pick] : "none";
}

// Writes `key` into the option of the record's slot list that the record has in use.
void write_option(const Unit& record, std::array<std::string, 2> SpeciesRecord::*slot,
                  int UnitRecord::*selection, const std::string& key) {
  if (!record) return;
  // The list and its selection come as member pointers, so one function serves all three slots:
  // for slot1 with slot1_selected at 1, the key goes into rix.slot1[1]. Any selection other than 0
  // or 1 writes nothing.
  const int pick = (*record).*selection;
  if (pick == 0 || pick == 1) (record->rix.*slot)[pick] = key;
}

// The first of the user's move slots that holds "sketch" becomes `move`, for good.
void learn_move(UnitScene& unit, const std::string& move) {
  // The unit's own field and its record are both written, the record so that the move outlasts the
  // battle. When both slots hold "sketch" only the first changes; when neither does, nothing
  // happens.
  if (unit.atk1 == "sketch") {
    unit.atk1 = move;
    write_option(unit.unit_dict, &SpeciesRecord::slot1, &UnitRecord::slot1_selected, move);
    unit.selected_attack = move;
  } else if (unit.atk2 == "sketch") {
    // The second move is kept in slot3 of the record, because slot2 holds the ability.
    unit.atk2 = move;
    write_option(unit.unit_dict, &SpeciesRecord::slot3, &UnitRecord::slot3_selected, move);
    unit.selected_attack = move;
  }
}

void redraw_cards(BattleScene& battle, UnitScene& unit) {
  battle.setup_attack_data(unit, unit.atk1, 1);
  battle.setup_attack_data(unit, unit.atk2, 2);
  for (rt::Node2D* card : {unit.box1(), unit.box2()}) {
    if (card) card->modulate = rt::Color();
  }
}

// "Copied <name>" over the unit at the hit frame of its skill pose, for 1 s.
rt::Task<> show_copied(UnitRef self, std::string name) {
  co_await anm_atk(self, "ot_skill");
  if (!self) co_return;
  show_name(*self, "Copied " + name);
  co_await rt::wait(1.0);
  if (!self) co_return;
  hide_name(*self);
}

// Makes `key` the unit's ability for good and files it under its own trigger. Only a former
// ability filed under "after_attacking" is taken out.
void take_ability(BattleScene& battle, UnitScene& unit, const std::string& key,
                  const AbilityRecord& copied) {
  const MoveCatalogue& moves = Game::of(unit).moves;
  // Has to come before unit.passive is overwritten, since the former effect is found through the
  // old key.
  if (const AbilityRecord* former = moves.passive.find(unit.passive))
    battle.effects_in_play.remove(Phase::after_attacking, &unit, former->effect);
  unit.passive = key;
  write_option(unit.unit_dict, &SpeciesRecord::slot2, &UnitRecord::slot2_selected, key);
  battle.effects_in_play.add(copied.trigger, &unit, copied.effect);
}

// ------------------------------------------------------------------ destiny bond

// Fells the striker outright: health 0, the bar, then its whole death.
rt::Task<> fell(UnitRef striker) {
  BattleScene* battle = battle_of(striker);
  if (!battle) co_return;
  striker->cur_hp = 0;
  co_await battle->healthbar_damage(striker);
  // Looked up again, because the striker may have left the battle while the health bar ran.
  battle = battle_of(striker);
  if (!battle) co_return;
  co_await battle->unit_death(striker);
}

}  // namespace

// Follows a fixed timeline: the pose for 1.5 s, the tinted stretch for 1.2 s, then the actual
// copying, the burst for 0.61 s and the clean-up. The waits have to match the tween lengths in
// stretch() and burst().
rt::Task<> move_transform(UnitScene& unit) {
  UnitRef self(&unit);
  BattleScene* battle = battle_of(unit);
  if (!battle) co_return;
  const UnitRef target = first_target(*battle);
  if (!target) co_return;
  const rt::Ref<rt::Sprite> image(add_afterimage(unit, target->sprite));
  unit.play("ot_transform");
  co_await rt::wait(1.5);
  if (!self || !image) co_return;
  self->sprite_2d()->self_modulate = kTransformTint;
  image->modulate = kTransformTint;
  stretch(*self, *image);
  co_await rt::wait(1.2);
  if (!self || !image) co_return;
  battle = battle_of(*self);
  // If the battle or the target is gone by now, only the copying is skipped; the animation still
  // plays to its end.
  if (battle && target) become_copy_of(*battle, *self, *target);
  burst(*self, *image);
  co_await rt::wait(0.61);
  if (!self) co_return;
  self->play("RESET");
  co_await rt::wait(0.05);
  if (image) image->queue_free();
}

rt::Task<> metronome(UnitScene& unit) {
  UnitRef self(&unit);
  unit.play("ot_sing");
  co_await unit.wait_animation_end();
  if (!self) co_return;
  BattleScene* battle = battle_of(*self);
  Game& game = Game::of(*self);
  std::vector<std::string>& draws = game.move_state.metronome_draws;
  if (!battle || draws.empty()) co_return;
  // Shuffles the shared list in place, so the new order stays for the next draw.
  game.random().game.shuffle(draws);
  const std::string drawn = draws.front();
  const MoveRecord* record = game.moves.active.find(drawn);
  if (!record) co_return;
  // The selection is swapped for the drawn move during the extra action and put back afterwards,
  // provided the user still exists.
  const std::string kept = self->selected_attack;
  // The drawn move is aimed as the computer player would, for the player's units too.
  battle->computer().reset_memory();
  battle->computer().AI_test_atk_slot(*self, *record);
  self->selected_attack = drawn;
  co_await battle->unit_action(self, battle->current_target_unit(), true, true);
  if (!self) co_return;
  self->selected_attack = kept;
}

rt::Task<> sketch(UnitScene& unit) {
  UnitRef self(&unit);
  BattleScene* battle = battle_of(unit);
  if (!battle) co_return;
  const UnitRef target = first_target(*battle);
  if (!target) co_return;
  const std::string move = target->selected_attack;
  // Stored even when it is "none"; canvas() takes that as nothing to copy.
  unit.recorded_data.set("sketched", ability_in_use(target->unit_dict));
  learn_move(unit, move);
  redraw_cards(*battle, unit);
  const MoveRecord* learned = Game::of(unit).moves.active.find(move);
  // A move without a catalogue record is announced by its key.
  co_await show_copied(self, learned ? learned->name : move);
}

rt::Task<> canvas(UnitScene& unit) {
  UnitRef self(&unit);
  const std::string* sketched = unit.recorded_data.get<std::string>("sketched");
  if (!sketched || *sketched == "none") co_return;
  // Copied, because `sketched` points into recorded_data and that entry is erased before the key
  // is used for the last time.
  const std::string key = *sketched;
  const AbilityRecord* copied = Game::of(unit).moves.passive.find(key);
  if (!copied || !battle_of(unit)) co_return;
  co_await rt::wait(0.3);
  if (!self) co_return;
  show_name(*self, "Canvas");
  co_await rt::wait(0.8);
  if (!self) co_return;
  hide_name(*self);
  BattleScene* battle = battle_of(*self);
  if (!battle) co_return;
  // Canvas stays filed at turn end, since take_ability() takes out only "after_attacking" entries.
  // With the entry gone, the next call returns at its first test instead of adding the ability
  // again.
  self->recorded_data.erase("sketched");
  take_ability(*battle, *self, key, *copied);
  co_await show_copied(self, copied->name);
}

// A counter, not a flag: two uses add 2.
rt::Task<> protect(UnitScene& unit) {
  unit.recorded_data.protect += 1;
  unit.recorded_data.AI_protected = true;
  unit.play("ot_charge");
  co_return;
}

rt::Task<> splash(UnitScene&) {
  co_return;
}

rt::Task<> destiny_bond(UnitScene& unit) {
  BattleScene* battle = battle_of(unit);
  if (!battle) co_return;
  battle->effects_in_play.add(Phase::on_death, &unit, destiny_bond_fire);
  battle->effects_in_play.add(Phase::on_turn_start, &unit, destiny_bond_timeout);
  unit.play("ot_charge");
  co_await rt::wait(0.4);
}

// Removal names the same phase, unit and function as the two additions in destiny_bond(), so the
// pairs have to be kept in step.
rt::Task<> destiny_bond_timeout(UnitScene& unit) {
  if (BattleScene* battle = battle_of(unit)) {
    battle->effects_in_play.remove(Phase::on_death, &unit, destiny_bond_fire);
    battle->effects_in_play.remove(Phase::on_turn_start, &unit, destiny_bond_timeout);
  }
  co_return;
}

rt::Task<> destiny_bond_fire(UnitScene& unit) {
  UnitRef self(&unit);
  BattleScene* battle = battle_of(unit);
  if (!battle) co_return;
  const UnitRef striker(get_acting_unit(*battle));
  // The striker's own bond must not answer the death this bond causes.
  if (striker) battle->effects_in_play.remove(Phase::on_death, striker.get(), destiny_bond_fire);
  // Nothing follows when no unit is acting, when the user felled itself, or when the striker is
  // already down, with health below 1.
  if (!striker || striker == self || striker->cur_hp < 1) co_return;
  co_await rt::wait(1.0);
  if (!self || !striker) co_return;
  show_name(*striker, "The bell tolls...");
  co_await rt::wait(1.2);
  if (!self || !striker) co_return;
  // Started rather than awaited, so the name goes away while the striker falls.
  rt::start(striker.get(), delayed_hide_action_name({striker}));
  co_await fell(striker);
}

}  // namespace game::effects
