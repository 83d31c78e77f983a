/*
 * Plays a scripted opening in which a copy of a hub actor lands on the field, strikes one player
 * unit and hurls it away. varkul_battle() checks the conditions, places the copy, picks the target
 * and then awaits the four steps in turn, since each starts from the position the one before left.
 * The steps share the copy through varkul_node_. Tweens run on beside the coroutines, so the waits
 * are matched to the tween lengths, and the copy's nodes are looked up again after a wait.
 */
#include "game/battle/other_world_boss.h"

#include <array>

#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "game/state/colour.h"
#include "game/state/colour_chart.h"
#include "runtime/anim/animation_player.h"
#include "runtime/anim/tween.h"
#include "runtime/core/wait.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/sprite.h"

namespace game {
namespace {

// Rotations are given in radians: 60 * kDegree is about 1.047.
constexpr double kDegree = 3.14159265358979323846 / 180;

// Where the copy waits above the field, where it lands, and where it stands to strike.
constexpr rt::Vec2 kPerch{650, -200};
constexpr rt::Vec2 kLanding{700, 450};
// Added to the target's position: the copy halts 104 to the left of it and 14 higher.
constexpr rt::Vec2 kBesideTarget{-104, -14};
constexpr rt::Vec2 kCopyScale{1.5, 1.5};
constexpr rt::Vec2 kLandingSquash{2, 1};
constexpr rt::Vec2 kStrikeScale{2, 2};
constexpr double kStrikeReach = 50;
constexpr double kKnockBack = 60;
constexpr double kShakeReach = 6;
constexpr int kShakes = 6;
constexpr rt::Vec2 kThrownTo{2000, -1300};
constexpr double kThrownSpin = 2960;
constexpr double kWalkOff = 80;
constexpr rt::Vec2 kJump{-220, -650};
constexpr int kThrownDamage = 9999;

// Frames of the character sheet: standing right, standing left, jumping.
constexpr int kFacingRight = 1;
constexpr int kFacingLeft = 6;
constexpr int kJumping = 9;

constexpr const char* kWeakHitSound = "Files/SoundEffects/hit_weak.wav";
constexpr const char* kJumpSound = "Files/SoundEffects/jump.wav";

const rt::Color kStruckRed = rt::Color::hex("#ff00008c");
const rt::Color kClear = rt::Color(1, 1, 1, 0);

// The unit of the lowest rarity in slots [first, last) of `side`, the first in slot order among
// equals.
UnitRef weakest(const TeamSlots& side, std::size_t first, std::size_t last) {
  UnitRef found;
  // Only a strictly lower rarity replaces the find, so rarities 2, 1, 1 give the second slot.
  for (std::size_t i = first; i < last; ++i)
    if (side[i] && (!found || side[i]->rarity < found->rarity)) found = side[i];
  return found;
}

}  // namespace

UnitRef OtherWorldBoss::throw_target(const TeamSlots& side) {
  std::size_t filled = 0;
  for (const UnitRef& unit : side)
    if (unit) ++filled;
  if (filled < 2) return UnitRef();
  // Slots 0 to 2 are the front row. With rarities 3 and 2 in front and 1 behind, the 2 is taken;
  // the back row counts only when this search finds nobody.
  const UnitRef front = weakest(side, 0, 3);
  return front ? front : weakest(side, 3, side.size());
}

rt::Task<> OtherWorldBoss::varkul_battle() {
  if (!fights_here()) co_return;
  const CutscenesInterface* hub = Game::of(battle_).globals.cutscenes.get();
  const rt::Node2D* actor = hub ? hub->get_npc_node(kOtherWorldBoss) : nullptr;
  if (!actor) co_return;
  // The copy is placed before the target is known, so with a lone unit it stays on its perch and
  // varkul_node() is set although no step plays.
  place_copy(*actor);
  const UnitRef target = throw_target(battle_.player_team);
  if (!target) co_return;
  co_await rt::wait(1.0);
  co_await drop_in();
  co_await strike(target);
  co_await throw_out(target);
  co_await jump_away();
}

bool OtherWorldBoss::fights_here() const {
  const Globals& globals = Game::of(battle_).globals;
  // Test mode rules the opening out even when one of the two run modes is set.
  if (globals.test_mode || !(globals.normal_mode || globals.LC_mode)) return false;
  // The cast gives null for a missing enemy as well as for one that is no NPC actor; both mean no
  // opening.
  const auto* opponent = dynamic_cast<const NpcActorInterface*>(globals.enemy.get());
  return opponent && opponent->npc_name() == kOtherWorldBoss;
}

void OtherWorldBoss::place_copy(const rt::Node2D& actor) {
  auto copy = std::make_unique<rt::Node2D>(kOtherWorldBoss);
  // Only what the scene plays: the actor's body, talk and trigger area stay in the hub.
  for (const char* part : {"Sprite", "AnimationPlayer"})
    if (const rt::Node* found = actor.find(part)) copy->add_child(found->duplicate());
  copy->position = kPerch;
  copy->scale = kCopyScale;
  // The unit field takes ownership; varkul_node_ only refers to the copy, which is why the steps
  // test it again after waiting.
  varkul_node_ = battle_.unit_field()->add_child(std::move(copy));
}

rt::Sprite* OtherWorldBoss::copy_sprite() const {
  return varkul_node_ ? varkul_node_->find_as<rt::Sprite>("Sprite") : nullptr;
}

rt::AnimationPlayer* OtherWorldBoss::copy_walker() const {
  return varkul_node_ ? varkul_node_->find_as<rt::AnimationPlayer>("AnimationPlayer") : nullptr;
}

void OtherWorldBoss::play_hub_sound(const char* resource) const {
  if (CutscenesInterface* hub = Game::of(battle_).globals.cutscenes.get())
    hub->play_sound(resource);
}

rt::Task<> OtherWorldBoss::drop_in() {
  rt::Node2D* copy = varkul_node_.get();
  if (!copy) co_return;
  // These tween steps run one after another: 0.1 falling, 0.08 squashing, the sound, 0.1 springing
  // back. That is 0.28 seconds, well inside the 0.6 waited below.
  auto fall = rt::create_tween(copy);
  fall->tween_position(copy, kLanding, 0.1);
  fall->tween_scale(copy, kLandingSquash, 0.08);
  fall->tween_callback([this] { play_hub_sound(kWeakHitSound); });
  fall->tween_scale(copy, kCopyScale, 0.1);
  // The fall, then half a second standing where it landed.
  co_await rt::wait(0.1 + 0.5);
}

rt::Task<> OtherWorldBoss::strike(UnitRef target) {
  rt::Node2D* copy = varkul_node_.get();
  if (!copy || !target) co_return;
  if (rt::AnimationPlayer* walker = copy_walker()) walker->play("walk_right");
  rt::create_tween(copy)->tween_position(copy, target->position + kBesideTarget, 1.2);
  co_await rt::wait(1.2);
  if (!varkul_node_) co_return;
  // Stopped before the frame is set, as a running walk cycle could overwrite it.
  if (rt::AnimationPlayer* walker = copy_walker()) walker->stop();
  rt::Sprite* sprite = copy_sprite();
  if (sprite) sprite->frame = kFacingRight;
  co_await rt::wait(0.1);
  sprite = copy_sprite();
  if (!sprite) co_return;
  sprite->rotation = 12 * kDegree;
  rt::create_tween(sprite)->tween_rotation(sprite, -28 * kDegree, 0.3);
  // 0.3 seconds of drawing back, then 0.4 of holding the pose before the blow.
  co_await rt::wait(0.7);
  sprite = copy_sprite();
  if (!sprite) co_return;
  // copy_sprite() finds a sprite only while the copy exists, so the copy needs no test of its own
  // here.
  copy = varkul_node_.get();
  auto blow = rt::create_tween(copy);
  blow->set_parallel();
  blow->tween_rotation(sprite, 60 * kDegree, 0.1);
  blow->tween_position(copy, copy->position + rt::Vec2{kStrikeReach, 0}, 0.1);
  blow->tween_scale(copy, kStrikeScale, 0.1);
  co_await rt::wait(0.1);
}

rt::Task<> OtherWorldBoss::throw_out(UnitRef target) {
  if (!target) co_return;
  rt::Node2D* holder = target->sprite_holder();
  auto struck = rt::create_tween(target.get());
  // The knock-back moves the whole unit, while the tilt and the squash act on its sprite holder
  // alone.
  struck->set_parallel();
  struck->tween_position(target.get(), target->position + rt::Vec2{kKnockBack, 0}, 0.1);
  struck->tween_rotation(holder, -20 * kDegree, 0.1);
  struck->tween_scale(holder, {1.3, 0.8}, 0.1);
  target->play_sound("hit_strong");
  auto* flash = target->sprite_2d()->find_as<rt::ColorRect>("BlinkTexture");
  flash->color = kStruckRed;
  rt::create_tween(flash)->tween_property(flash, &rt::ColorRect::color, kClear, 0.4);
  rt::start(target.get(), target->popup_damage(kThrownDamage, Colour::none, ColourChart::weak));
  // Health goes straight to zero here; kThrownDamage is only the figure shown in the popup.
  target->cur_hp = 0;
  co_await battle_.healthbar_damage(target);
  // x alternates between 6 and -6 and ends on -6 after the sixth pass, hence the reset to 0 below.
  // The target is tested on each pass because it may vanish during a wait.
  for (int i = 0; i < kShakes && target; ++i) {
    target->sprite_holder()->position.x = i % 2 == 0 ? kShakeReach : -kShakeReach;
    co_await rt::wait(0.04);
  }
  if (!target) co_return;
  holder = target->sprite_holder();
  holder->position.x = 0;

  target->unit_ui()->hide();
  target->find_as<rt::Node2D>("Sprite/Shadow")->hide();
  battle_.remove_unit(*target);
  // The flight moves the sprite holder and leaves the unit's own position alone; 2960 degrees make
  // a little over eight turns within the second.
  auto flight = rt::create_tween(holder);
  flight->set_parallel();
  flight->tween_position(holder, kThrownTo, 1.0);
  flight->tween_rotation(holder, holder->rotation + kThrownSpin * kDegree, 1.0);
  // Meanwhile the copy returns from the strike's 60-degree tilt and double size to upright and
  // 1.5.
  if (rt::Sprite* sprite = copy_sprite()) {
    auto settle = rt::create_tween(varkul_node_.get());
    settle->set_parallel();
    settle->tween_rotation(sprite, 0, 0.4);
    settle->tween_scale(varkul_node_.get(), kCopyScale, 0.4);
  }
  co_await rt::wait(1.0);
  if (!target) co_return;
  target->hide();
  target->play("RESET");
  target->modulate = kClear;
}

rt::Task<> OtherWorldBoss::jump_away() {
  co_await rt::wait(0.3);
  rt::Node2D* copy = varkul_node_.get();
  if (!copy) co_return;
  if (rt::AnimationPlayer* walker = copy_walker()) walker->play("walk_left");
  // Walks back from where the strike ended, its reach of 50 included, not from kLanding.
  rt::create_tween(copy)->tween_position(copy, copy->position - rt::Vec2{kWalkOff, 0}, 1.0);
  co_await rt::wait(1.0);
  if (!varkul_node_) co_return;
  if (rt::AnimationPlayer* walker = copy_walker()) walker->stop();
  if (rt::Sprite* sprite = copy_sprite()) sprite->frame = kFacingLeft;
  co_await rt::wait(0.3);
  copy = varkul_node_.get();
  if (!copy) co_return;
  if (rt::Sprite* sprite = copy_sprite()) sprite->frame = kJumping;
  play_hub_sound(kJumpSound);
  // The copy is not freed after the jump: it stays in the unit field, and varkul_node() goes on
  // returning it.
  rt::create_tween(copy)->tween_position(copy, copy->position + kJump, 0.4);
  co_await rt::wait(0.4);
}

}  // namespace game
