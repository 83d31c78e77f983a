#include "game/moves/abilities/colour_abilities.h"

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "game/battle/battle_scene.h"
#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "game/moves/abilities/sprite_ghost.h"
#include "game/moves/toolkit.h"
#include "runtime/anim/animation_player.h"
#include "runtime/anim/tween.h"
#include "runtime/audio/audio_player.h"
#include "runtime/core/wait.h"
#include "runtime/random/random.h"
#include "runtime/render/sprite.h"

namespace game::abilities {
namespace {

// ---------------------------------------------------------------- colour rules

// The colour that beats `colour`: the first attack colour of its chart row that hits it weakly,
// which is also a colour that resists it. Nothing for none, which the chart has no row for.
std::optional<Colour> beating_colour(const ColourChart& chart, Colour colour) {
  if (colour == Colour::none) return std::nullopt;
  for (Colour attack : ColourChart::attack_colours())
    if (chart.affinity(colour, attack) == ColourChart::weak) return attack;
  return std::nullopt;
}

// The colour that resists the move of the unit acting now (a colourless move has its user's
// colour); nothing when no unit acts.
std::optional<Colour> resisting_colour(const BattleScene& battle) {
  const UnitScene* actor = get_acting_unit(battle);
  if (!actor) return std::nullopt;
  const Colour move_colour = selected_record(*actor).color;
  return beating_colour(Game::of(battle).vesl_types,
                        move_colour == Colour::none ? actor->color : move_colour);
}

// ---------------------------------------------------------------- colour displays

rt::Sprite* colour_icon(UnitScene& unit) {
  return unit.find_as<rt::Sprite>("UnitUI/ColorIcon");
}

// The icon takes the unit's new colour and blinks.
void show_new_colour(UnitScene& unit) {
  show_colour_icon(unit, unit.color);
  rt::start(&unit, conversion_blink(&unit));
}

enum class CardRefresh {
  swap_back,    // the cards trade places and trade back: front card and move stay
  switch_once,  // the other move ends in front and becomes the selected one
};

// Redraws both attack cards for the unit's colour, then switches them as asked.
rt::Task<> refresh_cards(UnitRef unit, CardRefresh how) {
  BattleScene* battle = battle_of(unit);
  if (!battle) co_return;
  battle->setup_attack_data(*unit, unit->atk1, 1);
  battle->setup_attack_data(*unit, unit->atk2, 2);
  co_await battle->switch_attack_ui(unit);
  if (how == CardRefresh::switch_once) co_return;
  battle = battle_of(unit);
  if (battle) rt::start(unit.get(), battle->switch_attack_ui(unit));
}

// ---------------------------------------------------------------- defensive changes

struct DefensiveChange {
  const char* key;
  int pp;
  CardRefresh cards;
};

rt::Task<> change_to_resist(UnitRef self, DefensiveChange change) {
  BattleScene* battle = battle_of(self);
  if (!battle || self->pp < change.pp) co_return;
  const std::optional<Colour> colour = resisting_colour(*battle);
  if (!colour || *colour == self->color) co_return;
  co_await show_effect_name(self, change.key);
  if (!self) co_return;
  self->color = *colour;
  co_await refresh_cards(self, change.cards);
  if (!self) co_return;
  co_await anm_atk(self, "ot_skill");
  if (!self) co_return;
  show_new_colour(*self);
  show_name(*self, "Color Changed");
  co_await rt::wait(0.65);
  if (!self) co_return;
  hide_name(*self);
}

// ---------------------------------------------------------------- disguises

constexpr const char* kIllusionSound = "Files/SoundEffects/transform.wav";

void play_illusion_sound(UnitScene& unit) {
  if (Game::of(unit).globals.test_mode) return;
  auto* player = unit.find_as<rt::AudioPlayer>("AuxPlayer2");
  player->set_stream(kIllusionSound);
  player->play();
}

// How a look passes from the unit's sprite to a ghost beside it: both sway through three skews
// in turn, mirrored, while the sprite fades out and the ghost fades in.
struct LookSwap {
  std::array<double, 3> sway_times;
  double fade_out;
  double fade_in;
};
constexpr LookSwap kDisguiseSwap{{0.8, 0.6, 0.3}, 1.0, 0.6};
constexpr LookSwap kRevealSwap{{0.4, 0.2, 0.1}, 0.4, 0.3};
constexpr std::array<double, 3> kSwaySkews{9, -4, 0};  // degrees, the ghost's mirrored

void sway(UnitScene& owner, rt::Node2D& node, const LookSwap& swap, double sign) {
  auto tween = rt::create_tween(&owner);
  tween->set_trans(rt::Transition::sine).set_ease(rt::EaseType::in_out);
  for (std::size_t i = 0; i < kSwaySkews.size(); ++i)
    tween->tween_skew(&node, sign * kSwaySkews[i] * M_PI / 180.0, swap.sway_times[i]);
}

void cross_fade(UnitScene& unit, rt::Sprite& ghost, const LookSwap& swap) {
  rt::Sprite& sprite = *unit.sprite_2d();
  sway(unit, sprite, swap, 1);
  sway(unit, ghost, swap, -1);
  rt::create_tween(&unit)->tween_modulate(&sprite, rt::Color(1, 1, 1, 0), swap.fade_out);
  rt::create_tween(&unit)->tween_modulate(&ghost, rt::Color(), swap.fade_in);
}

// The unit takes `colour` with its icon and blink, and its cards are drawn anew for it.
rt::Task<> take_colour(UnitRef unit, Colour colour) {
  unit->color = colour;
  show_new_colour(*unit);
  co_await refresh_cards(unit, CardRefresh::swap_back);
}

// The unit's own sprite shows `frame`, opaque again, and the ghost goes.
void settle_look(UnitScene& unit, const rt::Ref<rt::Sprite>& ghost, int frame) {
  unit.sprite_2d()->frame = frame;
  unit.sprite_2d()->modulate = rt::Color();
  if (ghost) ghost->queue_free();
}

struct Disguise {
  const char* key;
  Effect reveal;         // filed under "after_attacked"
  bool dodges;           // the disguise dodges the first hit taken at home
  double colour_after;   // seconds from the start of the swap to the colour change
  double restore_after;  // seconds from the card refresh to the settled look
};

rt::Task<> disguise(UnitRef self, Disguise kind) {
  BattleScene* battle = battle_of(self);
  if (!battle || self->pp < 3) co_return;
  if (kind.dodges) {
    self->recorded_data.dodges += 1;
    self->recorded_data.set("dark_illusion", true);
  }
  battle->effects_in_play.add(Phase::after_attacked, self.get(), kind.reveal);
  Game& game = Game::of(*self);
  const int colour_index = static_cast<int>(game.random().game.range(0, 5));
  const Unit pulled = booster_pull(game, colour_index);
  const int frame = pulled->rix.sprite;
  const Colour colour = pulled->rix.color;
  const rt::Ref<rt::Sprite> ghost(add_ghost_inside(*self, frame));
  co_await show_effect_name(self, kind.key);
  if (!self || !ghost) co_return;
  play_illusion_sound(*self);
  cross_fade(*self, *ghost, kDisguiseSwap);
  co_await rt::wait(kind.colour_after);
  if (!self) co_return;
  co_await take_colour(self, colour);
  if (!self) co_return;
  co_await rt::wait(kind.restore_after);
  if (!self) co_return;
  settle_look(*self, ghost, frame);
}

// A dark illusion's answer: the unit darts at the attacker, who takes a black strike of 20
// times its chart affinity, through any dodge, protection or defence.
void strike_back(BattleScene& battle, const UnitRef& striker) {
  const double affinity = Game::of(battle).vesl_types.affinity(striker->color, Colour::black);
  const DamageTriple damage{static_cast<int>(std::lround(20 * affinity)), Colour::black, affinity};
  rt::start(&battle, battle.suffer_damage(striker, damage));
  striker->play("ht_knocked");
}

// ---------------------------------------------------------------- multitype

// The all-colour species' sprite frame for each colour.
constexpr std::array<std::pair<Colour, int>, 6> kOmnivarColors = {{{Colour::white, 687},
                                                                   {Colour::green, 887},
                                                                   {Colour::red, 888},
                                                                   {Colour::blue, 889},
                                                                   {Colour::yellow, 890},
                                                                   {Colour::black, 891}}};

int omnivar_frame(Colour colour) {
  for (const auto& [each, frame] : kOmnivarColors)
    if (colour == each) return frame;
  return kOmnivarColors.front().second;
}

// The sprite takes the frame of the unit's colour while a ghost of the old frame fades away.
rt::Task<> omnivar_transform(UnitRef unit) {
  const rt::Ref<rt::Sprite> ghost(add_ghost_over(*unit, unit->sprite_2d()->frame));
  unit->sprite_2d()->frame = omnivar_frame(unit->color);
  fade_ghost_away(*unit, *ghost, 0.4);
  co_await rt::wait(0.4);
  if (ghost) ghost->queue_free();
}

// "Multitype" over the unit while it pays 1 PP, then the colour and its shape.
rt::Task<> shift_colour(UnitRef self, Colour colour) {
  BattleScene* battle = battle_of(self);
  if (!battle) co_return;
  show_name(*self, "Multitype");
  co_await battle->spend_point(self, PointKind::pp, 1);
  if (!self) co_return;
  self->color = colour;
  show_new_colour(*self);
  co_await omnivar_transform(self);
  if (!self) co_return;
  hide_name(*self);
}

}  // namespace

rt::Task<> conversion_blink(UnitRef unit) {
  for (int i = 0; i < 8; ++i) {
    if (!unit) co_return;
    colour_icon(*unit)->hide();
    co_await rt::wait(0.02);
    if (!unit) co_return;
    colour_icon(*unit)->show();
    co_await rt::wait(0.02);
  }
}

void show_colour_icon(UnitScene& unit, Colour colour) {
  colour_icon(unit)->texture = colour_icon_path(colour);
}

rt::Task<> conversion2(UnitScene& unit) {
  return change_to_resist(&unit, {"conversion2", 1, CardRefresh::swap_back});
}

rt::Task<> color_change(UnitScene& unit) {
  return change_to_resist(&unit, {"color_change", 2, CardRefresh::switch_once});
}

rt::Task<> forest_curse(UnitScene& unit) {
  const UnitRef self(&unit);
  BattleScene* battle = battle_of(self);
  if (!battle || unit.pp < 2) co_return;
  const UnitNodes& targets = *battle->current_target_unit();
  const UnitRef cursed = targets.empty() ? UnitRef() : targets.front();
  if (!cursed) co_return;
  co_await show_effect_name(self, "forest_curse");
  if (!self || !cursed) co_return;
  cursed->color = Colour::green;
  co_await refresh_cards(cursed, CardRefresh::switch_once);
  if (!self || !cursed) co_return;
  self->play("ot_charge");
  co_await rt::wait(0.4);
  if (!cursed) co_return;
  show_new_colour(*cursed);
  show_name(*cursed, "Color Changed");
  co_await rt::wait(0.9);
  if (!cursed) co_return;
  hide_name(*cursed);
}

rt::Task<> illusion(UnitScene& unit) {
  return disguise(&unit, {"illusion", break_illusion, false, 0.3, 1.0});
}

rt::Task<> dark_illusion(UnitScene& unit) {
  return disguise(&unit, {"dark_illusion", break_dark_illusion, true, 1.0, 0.4});
}

rt::Task<> break_illusion(UnitScene& unit) {
  const UnitRef self(&unit);
  BattleScene* battle = battle_of(self);
  if (!battle || !unit.unit_dict) co_return;
  battle->effects_in_play.remove(Phase::after_attacked, &unit, break_illusion);
  const int frame = unit.unit_dict->rix.sprite;
  const Colour colour = unit.unit_dict->rix.color;
  const rt::Ref<rt::Sprite> ghost(add_ghost_inside(unit, frame));
  play_illusion_sound(unit);
  cross_fade(unit, *ghost, kRevealSwap);
  co_await rt::wait(0.1);
  if (!self) co_return;
  co_await take_colour(self, colour);
  if (!self) co_return;
  co_await rt::wait(0.4);
  if (!self) co_return;
  settle_look(*self, ghost, frame);
}

rt::Task<> break_dark_illusion(UnitScene& unit) {
  const UnitRef self(&unit);
  BattleScene* battle = battle_of(self);
  if (!battle || !unit.unit_dict) co_return;
  battle->effects_in_play.remove(Phase::after_attacked, &unit, break_dark_illusion);
  battle->units_out_of_place.push_back(self);
  const UnitRef striker(get_acting_unit(*battle));
  const int frame = unit.unit_dict->rix.sprite;
  unit.color = unit.unit_dict->rix.color;
  show_new_colour(unit);
  unit.player()->speed_scale = 2.5;
  unit.signal_attack = false;
  unit.play_backwards("ot_fly_charge");
  // Toward the other side: the player's side stands on the right.
  const double forward = unit.team == 1 ? -80 : 80;
  slide_to(unit, unit.position + rt::Vec2{forward, 0}, 0.1);
  co_await rt::wait(0.23);
  if (!self) co_return;
  self->sprite_2d()->frame = frame;
  self->sprite_2d()->modulate = rt::Color();
  std::function<bool()> hit = [self] { return !self || self->signal_attack; };
  co_await rt::poll_until(hit, 0.01, UnitScene::animation_timeout);
  if (!self) co_return;
  self->player()->speed_scale = 1;
  battle = battle_of(self);
  if (battle && striker) strike_back(*battle, striker);
  co_await rt::wait(0.4);
  if (!self) co_return;
  slide_to(*self, self->position - rt::Vec2{forward / 2, 0}, 0.3);
  co_await refresh_cards(self, CardRefresh::swap_back);
}

rt::Task<> multitype(UnitScene& unit) {
  if (BattleScene* battle = battle_of(unit)) {
    battle->effects_in_play.add(Phase::before_attacking, &unit, multitype_atk);
    battle->effects_in_play.add(Phase::before_attacked, &unit, multitype_def);
    battle->effects_in_play.add(Phase::on_turn_start, &unit, reset_multitype);
  }
  co_return;
}

rt::Task<> multitype_def(UnitScene& unit) {
  const UnitRef self(&unit);
  BattleScene* battle = battle_of(self);
  if (!battle || unit.pp < 1) co_return;
  const std::optional<Colour> colour = resisting_colour(*battle);
  if (!colour || *colour == unit.color) co_return;
  co_await shift_colour(self, *colour);
}

rt::Task<> multitype_atk(UnitScene& unit) {
  const UnitRef self(&unit);
  BattleScene* battle = battle_of(self);
  if (!battle || unit.pp < 1) co_return;
  const UnitNodes& targets = *battle->current_target_unit();
  if (targets.empty() || !targets.front()) co_return;
  const std::optional<Colour> colour =
      beating_colour(Game::of(unit).vesl_types, targets.front()->color);
  // Against a black target the shift would be to white, the colour every turn resets to.
  if (!colour || *colour == Colour::white) co_return;
  battle->effects_in_play.add(Phase::on_turn_end, &unit, reset_multitype);
  co_await shift_colour(self, *colour);
}

rt::Task<> reset_multitype(UnitScene& unit) {
  const UnitRef self(&unit);
  if (unit.color == Colour::white) co_return;
  unit.color = Colour::white;
  show_colour_icon(unit, unit.color);
  rt::start(&unit, omnivar_transform(self));
  co_await conversion_blink(self);
  if (BattleScene* battle = battle_of(self))
    battle->effects_in_play.remove(Phase::on_turn_end, self.get(), reset_multitype);
}

AbilityRows colour_ability_rows() {
  return {
      {"conversion2", conversion2, 1,
       "Before being attacked: User changes to the color that resists the attack."},
      {"color_change", color_change, 2,
       "Before being attacked: User changes to the color that resists the attack and switches "
       "its moves."},
      {"forest_curse", forest_curse, 2, "After attacking: Target becomes GREEN."},
      {"illusion", illusion, 3,
       "Battle start: User disguises itself as a random vesling until it is attacked."},
      {"dark_illusion", dark_illusion, 3,
       "Battle start: User disguises itself, dodges the first attack and strikes back."},
      {"multitype", multitype, 1,
       "User changes color to beat its target when attacking and to resist when attacked."},
  };
}

}  // namespace game::abilities
