// The clone boss's battle: the opening with its volley, the mirror of the player's team or
// Pirra's rescue, and the scenes after each result, the second phase among them.
#include "game/battle/clone_boss_battle.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "game/battle/clone_boss_lines.h"
#include "game/battle/turn_loop.h"
#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "game/moves/abilities/form_abilities.h"
#include "game/state/hub_interface.h"
#include "game/state/player_data.h"
#include "runtime/anim/tween.h"
#include "runtime/core/wait.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/particles.h"
#include "runtime/render/sprite.h"

namespace game {
namespace {

// Matched exactly against `unit_name` on team 2 in get_kalvoth, so a boss unit under any other
// name makes the whole opening return early.
constexpr const char* kBossName = "Kalvoth";
// Compared with the `species` of stored records, while kPirraName is compared with the `unit_name`
// of units on the field. The two are not interchangeable.
constexpr const char* kPirraSpecies = "pirra";
constexpr const char* kPirraName = "Pirra";
// Our own art for the boss's projectile and Pirra's shield.
constexpr const char* kProjectileImage = "Files/Sprites/kalvoth_projectile.png";
constexpr const char* kBallImage = "Files/Sprites/pirra_ball.png";
// Also the resting scale of Pirra's sprite: the squash to {5, 3} and the stretch to {3, 5} in
// pirra_shield go round it and end on it again.
constexpr double kPixelScale = 4;
constexpr int kBossOnTop = 80;
constexpr int kProjectileLayer = 21;
constexpr int kPirraLayer = 20;
constexpr rt::Vec2 kPirraStage{860, 470};
constexpr rt::Vec2 kPirraRaised{0, -80};
constexpr rt::Vec2 kAboveBoss{0, -260};
constexpr rt::Vec2 kAboveTarget{0, -50};
constexpr rt::Vec2 kOnPirra{0, -18};
constexpr rt::Vec2 kCardHome{0, 14};
constexpr double kSlide = 320;
// Where the volley breaks on Pirra's shield, from Pirra's position.
constexpr std::array<rt::Vec2, 3> kShieldPoints = {{{-95, -200}, {-120, -140}, {-95, -80}}};
constexpr std::array<double, 3> kThrownSpread = {-300, 0, 300};

const rt::Color kWhite = rt::Color();
const rt::Color kClear = rt::Color(1, 1, 1, 0);
const rt::Color kCloneTint = rt::Color::hex("#ea94ff");

double deg(double d) {
  return d * M_PI / 180.0;
}

Globals& globals_of(const rt::Node& node) {
  return Game::of(node).globals;
}

rt::Color shade_of(const rt::Node& node, Colour colour, Shade shade) {
  return rt::Color::hex(Game::of(node).vesl_types.color(colour, shade).c_str());
}

// Starts the tween and returns at once, as do the other helpers below, so callers pace themselves
// with rt::wait. A null node is ignored, which lets a lookup result be passed straight in.
void move_to(rt::Node2D* node, rt::Vec2 to, double seconds) {
  if (node) rt::create_tween(node)->tween_position(node, to, seconds);
}

// The destination is fixed from the position at the moment of the call. A second call during a
// running move starts from wherever the node is then, so the two distances do not add up.
void move_by(rt::Node2D* node, rt::Vec2 by, double seconds) {
  if (node) move_to(node, node->position + by, seconds);
}

void tilt_to(rt::Node2D* node, double degrees, double seconds) {
  if (node) rt::create_tween(node)->tween_rotation(node, deg(degrees), seconds);
}

void scale_to(rt::Node2D* node, rt::Vec2 to, double seconds) {
  if (node) rt::create_tween(node)->tween_scale(node, to, seconds);
}

// A gentle drift, slowing at either end.
void drift_to(rt::Node2D* node, rt::Vec2 to, double seconds) {
  if (node)
    rt::create_tween(node)->tween_position(node, to, seconds).set_trans(rt::Transition::sine);
}

void fade_to(rt::Node2D* node, rt::Color to, double seconds) {
  if (node) rt::create_tween(node)->tween_modulate(node, to, seconds);
}

// Empty entries are skipped, so the records may contain null units.
bool holds_pirra(const std::vector<Unit>& records) {
  return std::any_of(records.begin(), records.end(),
                     [](const Unit& u) { return u && u->species == kPirraSpecies; });
}

// The player's units in slot order.
UnitNodes team_in_slot_order(const TeamSlots& team) {
  // Empty slots are dropped, so an index here is not a slot index: with units at indices 0 and 4
  // of the team, entry 1 is the unit from index 4. The list is the caller's own and stays as it is
  // when the team changes.
  UnitNodes units;
  for (const UnitRef& unit : team)
    if (unit) units.push_back(unit);
  return units;
}

// One projectile (`Files/Scenes/Battle/kalvoth_projectile`): the dark orb with its `Particle`
// trail.
std::unique_ptr<rt::Node2D> make_projectile() {
  auto projectile = std::make_unique<rt::Node2D>("Projectile");
  projectile->make_child<rt::Sprite>("Sprite", kProjectileImage)->scale = {kPixelScale / 2,
                                                                           kPixelScale / 2};
  auto* trail = projectile->make_child<rt::Particles>("Particle");
  // The trail stays off until kalvoth_shoot has put the shot above the boss.
  trail->emitting = false;
  trail->amount = 14;
  trail->lifetime = 0.5;
  trail->speed = 40;
  trail->spread = 3.1;
  trail->emission_extents = {10, 10};
  trail->particle_size = {4, 4};
  trail->color = rt::Color::hex("#ff4d6a");
  return projectile;
}

// Pirra's shield (`Files/Scenes/Battle/pirra_ball`): a pale bubble round the creature.
std::unique_ptr<rt::Node2D> make_pirra_ball() {
  auto ball = std::make_unique<rt::Node2D>("PirraBall");
  ball->make_child<rt::Sprite>("Sprite", kBallImage)->scale = {kPixelScale, kPixelScale};
  return ball;
}

rt::Particles* trail_of(rt::Node& projectile) {
  return projectile.find_as<rt::Particles>("Particle");
}

std::vector<rt::Node2D*> projectiles_in(const rt::Ref<rt::Node2D>& group) {
  std::vector<rt::Node2D*> found;
  // An empty reference gives an empty list, so callers can loop over the result without a check.
  if (!group) return found;
  // The cast is unchecked, so the group may hold nothing but Node2D children. kalvoth_shoot keeps
  // to this by adding only what make_projectile returns.
  for (std::size_t i = 0; i < group->child_count(); ++i)
    found.push_back(static_cast<rt::Node2D*>(group->child(i)));
  return found;
}

}  // namespace

// ------------------------------------------------------------------ the opening

void CloneBossBattle::get_kalvoth() {
  const auto boss =
      std::find_if(battle_.units_in_play.begin(), battle_.units_in_play.end(),
                   [](const UnitRef& u) { return u && u->team == 2 && u->unit_name == kBossName; });
  // Without a match the reference is empty; kalvoth_event then stops after its first wait and
  // say() stays silent.
  battle_.kalvoth = boss == battle_.units_in_play.end() ? UnitRef() : *boss;
}

// Runs the opening in a fixed order: find the boss, speak, rise, fire, then branch into the clones
// or the rescue. The boss reference is tested again after waits because the unit may be gone by
// the time the sequence resumes.
rt::Task<> CloneBossBattle::kalvoth_event() {
  get_kalvoth();
  co_await rt::wait(1.0);
  const UnitRef boss = battle_.kalvoth;
  if (!boss) co_return;
  boss->z_index = kBossOnTop;
  boss->unit_ui()->hide();
  if (battle_.side_wiped(1)) {
    // Remembered so that kalvoth_lost_pre_battle leaves out its own speech after this one.
    player_forfeit_ = true;
    co_await say("forfeit");
    if (boss) boss->unit_ui()->modulate = kWhite;
    co_return;
  }
  co_await say("praise");
  const PlayerData* run = globals_of(battle_).player_data.get();
  // Ownership is read from the box alone. kalvoth_shoot looks at the party later, just to tell a
  // fielded Pirra from one left behind.
  pirra_present_ = run && holds_pirra(*run->player_box);
  if (pirra_present_) {
    co_await rt::wait(0.2);
    co_await say("surprise");
  }
  co_await rt::wait(0.2);
  co_await say("lead_in");
  if (!boss) co_return;
  boss->play("kalvoth_hover");
  [[maybe_unused]] const bool risen = co_await boss->wait_animation_end();
  if (!boss) co_return;
  // Started rather than awaited: the sway loops until its flag is cleared, so waiting for it here
  // would hold up the speeches and the volley.
  rt::start(&battle_, kalvoth_sway(boss));
  co_await rt::wait(1.0);
  co_await say("hover");
  co_await say("attack");
  co_await kalvoth_shoot();
  if (pirra_present_) {
    co_await settle_rescue();
  } else {
    co_await make_clones();
  }
  // The shots have to last until here, since make_clones still sends them to the clones and fades
  // them.
  if (projectiles_) projectiles_->queue_free();
}

// Swaps the boss for copies of the player's party. The boss has to leave the enemy side before
// setup_team fills it, and the shots can be aimed only once the clones have their positions.
rt::Task<> CloneBossBattle::make_clones() {
  const UnitRef boss = battle_.kalvoth;
  PlayerData* run = globals_of(battle_).player_data.get();
  if (!boss || !run) co_return;
  move_by(boss.get(), {-10, 0}, 0.2);
  co_await rt::wait(0.3);
  if (!boss) co_return;
  // The boss is out of the fight for the clone phase, but its node is still used to move, sound
  // and speak. kalvoth_won_pre_battle puts it back among the units in play.
  battle_.remove_unit(*boss);
  battle_.enemy_team = TeamSlots();
  // A new array holding the player's own records: the opponent's team table stays as it was.
  run->enemy_party = std::make_shared<Party>(*run->player_party);
  battle_.setup_team(team_spec_of(*run->enemy_party), 1);
  const UnitNodes clones = team_in_slot_order(battle_.enemy_team);
  const std::vector<rt::Node2D*> shots = projectiles_in(projectiles_);
  // Shot i goes to clone i, and the shorter list ends the loop, so a differing number of shots and
  // clones is harmless.
  for (std::size_t i = 0; i < shots.size() && i < clones.size(); ++i)
    move_to(shots[i], clones[i]->position + kAboveTarget, 0.3);
  move_by(boss.get(), {-kSlide, 0}, 1.0);
  co_await rt::wait(0.8);
  if (!boss) co_return;
  boss->play_sound("transform");
  for (const UnitRef& clone : clones) {
    if (!clone) continue;
    // Made transparent before show(), so the clone does not appear at full strength first. The
    // fade runs on the unit while the tint sits on its sprite, so the tint is still there when the
    // fade has ended.
    clone->modulate = kClear;
    clone->sprite_2d()->modulate = kCloneTint;
    clone->card_sprite()->position = kCardHome;
    clone->show();
    fade_to(clone.get(), kWhite, 0.6);
  }
  for (rt::Node2D* shot : projectiles_in(projectiles_)) fade_to(shot, kClear, 0.6);
  co_await rt::wait(1.4);
  co_await say("clones_ready");
}

rt::Task<> CloneBossBattle::settle_rescue() {
  // There is no clone phase after a rescue. With this set, play_result treats a win as the end and
  // a loss as the boss's triumph.
  battle_.final_battle = true;
  co_await rt::wait(1.0);
  co_await say("rescue_shock");
  co_await rt::wait(0.3);
  co_await say("rescue_resolve");
  // Both running sways, the boss's and Pirra's, watch this one flag. Each checks it once a second,
  // so the wait that follows gives them time to stop before the boss lands.
  kalvoth_swaying_ = false;
  co_await rt::wait(1.0);
  const UnitRef boss = battle_.kalvoth;
  if (!boss) co_return;
  boss->play_backwards("kalvoth_hover");
  [[maybe_unused]] const bool landed = co_await boss->wait_animation_end();
  co_await say("rescue_fight");
  co_await battle_.return_units_out_of_place();
  const UnitRef pirra = pirra_node_;
  if (pirra) {
    // Undoes the raise and the tilt of the sprite from bring_pirra_forward, which are separate
    // from the position of the unit itself.
    move_to(pirra->sprite_2d(), {}, 0.3);
    tilt_to(pirra->sprite_2d(), 0, 0.3);
    // The spawn animation played in reverse serves as the exit, and leave_field frees the node
    // when it ends.
    if (pirra_state_ == PirraState::box) pirra->play_backwards("ot_spawn");
  }
  co_await rt::wait(0.2);
  if (pirra && pirra_state_ == PirraState::box) {
    // The stand-alone Pirra came for the scene only: it leaves once its exit has played.
    rt::start(&battle_, leave_field(pirra));
  } else if (pirra) {
    pirra->unit_ui()->show();
    pirra->z_index = 0;
  }
  if (!battle_.kalvoth) co_return;
  file_kalvoth_death();
  battle_.kalvoth->unit_ui()->show();
}

rt::Task<> CloneBossBattle::leave_field(UnitRef unit) {
  if (!unit) co_return;
  [[maybe_unused]] const bool gone = co_await unit->wait_animation_end();
  if (unit) unit->queue_free();
}

// Called once the boss fights in person, from settle_rescue or kalvoth_won_pre_battle, so during
// the clone phase no death effect of the boss is filed by this class.
void CloneBossBattle::file_kalvoth_death() {
  battle_.effects_in_play.add(Phase::on_death, battle_.kalvoth.get(), abilities::kalvoth_death);
}

// Moves the sprite holder, not the unit or its sprite, so it can run alongside the tweens that
// move and tilt those. Starting a sway sets the shared flag again, and clearing the flag ends
// every sway.
rt::Task<> CloneBossBattle::kalvoth_sway(UnitRef node) {
  kalvoth_swaying_ = true;
  while (node && kalvoth_swaying_) {
    drift_to(node->sprite_holder(), {4, 0}, 1.0);
    co_await rt::wait(1.0);
    // Checked in mid-swing as well, so a stop takes effect within one second rather than two.
    if (!node || !kalvoth_swaying_) co_return;
    drift_to(node->sprite_holder(), {-4, 0}, 1.0);
    co_await rt::wait(1.0);
  }
}

// ------------------------------------------------------------------ the volley

rt::Task<> CloneBossBattle::kalvoth_shoot() {
  const PlayerData* run = globals_of(battle_).player_data.get();
  if (pirra_present_ && run) {
    // A Pirra in the party counts as `party` even if it has no unit on the field. In that case
    // pirra_node_ stays empty, and bring_pirra_forward and pirra_shield return without doing
    // anything.
    pirra_state_ = holds_pirra({run->player_party->begin(), run->player_party->end()})
                       ? PirraState::party
                       : PirraState::box;
    const auto placed =
        std::find_if(battle_.player_team.begin(), battle_.player_team.end(),
                     [](const UnitRef& u) { return u && u->unit_name == kPirraName; });
    if (placed != battle_.player_team.end()) pirra_node_ = *placed;
  }
  co_await rt::wait(0.3);
  const UnitRef boss = battle_.kalvoth;
  if (!boss) co_return;
  auto* group = battle_.make_child<rt::Node2D>("KalvothProjectile");
  group->z_index = kProjectileLayer;
  // With the group at the unit field's position, a unit's position can be used unchanged as the
  // position of a shot.
  group->position = battle_.unit_field()->position;
  projectiles_ = group;
  boss->play_sound("spawn");
  // Every unit on the player's side counts, Pirra included: three units placed give three shots.
  const std::size_t volley = team_in_slot_order(battle_.player_team).size();
  for (std::size_t i = 0; i < volley; ++i) {
    rt::Node2D* shot = group->add_child(make_projectile());
    shot->position = boss->position + kAboveBoss;
    shot->modulate = kClear;
    fade_to(shot, kWhite, 0.2);
    trail_of(*shot)->emitting = true;
  }
  co_await rt::wait(0.3);
  if (!boss) co_return;
  // Has to come before the sway and the shield below, because a Pirra from the box gets its node,
  // and pirra_node_ its value, here.
  bring_pirra_forward();
  tilt_to(boss->sprite_2d(), -22, 0.3);
  co_await rt::wait(0.8);
  if (!boss) co_return;
  tilt_to(boss->sprite_2d(), 20, 0.2);
  co_await rt::wait(0.2);
  if (!boss) co_return;
  boss->play_sound("projectile");
  if (pirra_node_) rt::start(&battle_, kalvoth_sway(pirra_node_));
  // The steps run one after another. The first two take 0.05 seconds each, so after the 0.1 second
  // wait the boss has swung through to -50 degrees and the shots leave while it settles back to
  // -10.
  auto swing = rt::create_tween(boss->sprite_2d());
  swing->tween_rotation(boss->sprite_2d(), deg(40), 0.05);
  swing->tween_rotation(boss->sprite_2d(), deg(-50), 0.05);
  swing->tween_rotation(boss->sprite_2d(), deg(-10), 0.5);
  co_await rt::wait(0.1);
  if (pirra_present_) {
    co_await pirra_shield();
  } else {
    co_await strike_team();
  }
}

void CloneBossBattle::bring_pirra_forward() {
  if (!pirra_present_) return;
  if (pirra_state_ == PirraState::box) return make_standalone_pirra();
  UnitScene* pirra = pirra_node_.get();
  if (!pirra) return;
  // Listed here so that return_units_out_of_place in settle_rescue can bring the unit back from
  // the stage.
  battle_.units_out_of_place.push_back(pirra_node_);
  pirra->z_index = kPirraLayer;
  pirra->unit_ui()->hide();
  move_to(pirra, kPirraStage, 0.2);
  move_to(pirra->sprite_2d(), kPirraRaised, 0.2);
  tilt_to(pirra->sprite_2d(), -14, 0.2);
}

void CloneBossBattle::make_standalone_pirra() {
  const PlayerData* run = globals_of(battle_).player_data.get();
  // The record is used below without a check for the end. That holds because this runs only in the
  // `box` state, which needs a run and a Pirra already found in the same box.
  const auto record = std::find_if(run->player_box->begin(), run->player_box->end(),
                                   [](const Unit& u) { return u && u->species == kPirraSpecies; });
  auto owned = UnitScene::make();
  UnitScene& pirra = *owned;
  pirra.position = kPirraStage;
  pirra.z_index = kPirraLayer;
  pirra.unit_name = kPirraName;
  pirra.unit_ui()->hide();
  pirra.sprite_2d()->frame = (*record)->rix.sprite;
  // Starts flat, with no height, and grows to full size under a white flash that fades over the
  // same 0.2 seconds.
  pirra.sprite_2d()->scale = {2, 0};
  pirra.card_sprite()->position = kCardHome;
  pirra.card_sprite()->modulate = shade_of(battle_, (*record)->rix.color, Shade::muted);
  rt::ColorRect* flash = pirra.sprite_2d()->find_as<rt::ColorRect>("BlinkTexture");
  flash->color = kWhite;
  // The field takes ownership. `pirra` stays valid because only the pointer is moved, not the
  // node. The node joins neither the player's team nor the units in play.
  battle_.unit_field()->add_child(std::move(owned));
  pirra_node_ = &pirra;
  scale_to(pirra.sprite_2d(), {kPixelScale, kPixelScale}, 0.2);
  rt::create_tween(flash)->tween_property(flash, &rt::ColorRect::color, kClear, 0.2);
}

// The shots stay in their group after the hit, because make_clones carries them over to the enemy
// side.
rt::Task<> CloneBossBattle::strike_team() {
  const UnitNodes targets = team_in_slot_order(battle_.player_team);
  const std::vector<rt::Node2D*> shots = projectiles_in(projectiles_);
  for (std::size_t i = 0; i < shots.size() && i < targets.size(); ++i)
    move_to(shots[i], targets[i]->position + kAboveTarget, 0.2);
  co_await rt::wait(0.2);
  for (const UnitRef& unit : targets) {
    if (!unit) continue;
    unit->play("ht_flinched");
    unit->flash("hurt");
    unit->play_sound("hit");
  }
  // Read afresh after the wait instead of reusing the raw pointers collected before it.
  const std::vector<rt::Node2D*> landed = projectiles_in(projectiles_);
  for (std::size_t i = 0; i < landed.size() && i < targets.size(); ++i) {
    if (!targets[i]) continue;
    rt::Particles* trail = trail_of(*landed[i]);
    // The trail turns from white to the light shade of the struck unit's own colour, so each shot
    // then carries the colour of its target.
    trail->color = kWhite;
    rt::create_tween(trail)->tween_property(
        trail, &rt::Particles::color, shade_of(battle_, targets[i]->color, Shade::light), 0.3);
  }
  co_await rt::wait(1.0);
}

rt::Task<> CloneBossBattle::pirra_shield() {
  const UnitRef pirra = pirra_node_;
  if (!pirra) co_return;
  const std::vector<rt::Node2D*> shots = projectiles_in(projectiles_);
  // Shot 0 flies to {860 - 95, 470 - 200}, which is {765, 270}. With more than three shots the
  // points repeat, so shot 3 shares that spot.
  for (std::size_t i = 0; i < shots.size(); ++i)
    move_to(shots[i], kPirraStage + kShieldPoints[i % kShieldPoints.size()], 0.2);
  co_await rt::wait(0.2);
  if (!pirra) co_return;
  pirra->play_sound("block");
  // As a child of the sprite holder the bubble sways with Pirra. For a fielded Pirra, whose sprite
  // is raised to {0, -80}, it is placed at {0, -98}.
  rt::Node2D* ball = pirra->sprite_holder()->add_child(make_pirra_ball());
  ball->position = pirra->sprite_2d()->position + kOnPirra;
  ball_ = ball;
  rt::start(&battle_, shake_ball(ball_));
  co_await rt::wait(2.0);
  if (!pirra || !ball_) co_return;
  pirra->play_sound("hit_weak");
  scale_to(ball_.get(), {0.8, 0.8}, 0.1);
  // Both end positions are worked out now, before the tween has moved anything, so the second step
  // leads back to the start after a push of 12 to the right.
  auto recoil = rt::create_tween(pirra->sprite_2d());
  recoil->tween_property(pirra->sprite_2d(), &rt::Node2D::position,
                         pirra->sprite_2d()->position + rt::Vec2{12, 0}, 0.1);
  recoil->tween_property(pirra->sprite_2d(), &rt::Node2D::position, pirra->sprite_2d()->position,
                         0.2);
  for (rt::Node2D* shot : projectiles_in(projectiles_)) move_by(shot, {-20, 0}, 0.1);
  co_await rt::wait(1.2);
  if (!pirra) co_return;
  // Pirra squashes wide and low, then stretches tall for the throw, and returns to its normal
  // scale as the shots fly.
  scale_to(pirra->sprite_2d(), {5, 3}, 0.3);
  co_await rt::wait(1.0);
  if (!pirra) co_return;
  scale_to(pirra->sprite_2d(), {3, 5}, 0.1);
  co_await rt::wait(0.1);
  if (!pirra) co_return;
  pirra->play_sound("scratch");
  if (ball_) {
    scale_to(ball_.get(), {2, 2}, 0.6);
    fade_to(ball_.get(), kClear, 0.6);
  }
  scale_to(pirra->sprite_2d(), {kPixelScale, kPixelScale}, 0.1);
  const std::vector<rt::Node2D*> thrown = projectiles_in(projectiles_);
  // The shots fan out to the left: the first rises by 300, the second flies level, the third drops
  // by 300, and a fourth repeats the first.
  for (std::size_t i = 0; i < thrown.size(); ++i)
    move_by(thrown[i], {-1000, kThrownSpread[i % kThrownSpread.size()]}, 0.4);
  // The flight takes 0.4 seconds, so the boss is hit while the shots are still passing.
  co_await rt::wait(0.1);
  const UnitRef boss = battle_.kalvoth;
  if (!boss) co_return;
  boss->flash("hurt");
  boss->play_sound("hit_strong");
  tilt_to(boss->sprite_2d(), -30, 0.1);
  move_by(boss.get(), {-80, 0}, 0.1);
  co_await rt::wait(0.2);
  if (!boss) co_return;
  tilt_to(boss->sprite_2d(), 0, 0.2);
  co_await rt::wait(0.1);
  // Freeing the bubble also ends shake_ball, which loops for as long as its reference holds.
  if (ball_) ball_->queue_free();
}

rt::Task<> CloneBossBattle::shake_ball(rt::Ref<rt::Node2D> ball) {
  while (ball) {
    // Each pass takes off 0.02 and puts the same amount back, so the tremble adds no lasting
    // change of size. One pass lasts 0.08 seconds.
    ball->scale = ball->scale - rt::Vec2{0.02, 0.02};
    co_await rt::wait(0.04);
    if (!ball) co_return;
    ball->scale = ball->scale + rt::Vec2{0.02, 0.02};
    co_await rt::wait(0.04);
  }
}

// ------------------------------------------------------------------ the results

rt::Task<bool> CloneBossBattle::play_result(bool won) {
  // Beating the clones is the one case that returns true. The scene is started, not awaited, so
  // the caller gets its answer at once while the second phase is still being set up.
  if (won && !battle_.final_battle) {
    rt::start(&battle_, kalvoth_won_pre_battle());
    co_return true;
  }
  // At most one of these two scenes runs, as the first leaves final_battle unchanged. A win in the
  // final battle plays nothing here.
  if (!won && !battle_.final_battle) co_await kalvoth_lost_pre_battle();
  if (!won && battle_.final_battle) co_await kalvoth_won();
  co_return false;
}

rt::Task<> CloneBossBattle::kalvoth_won_pre_battle() {
  const UnitRef boss = battle_.kalvoth;
  if (!boss) co_return;
  battle_.enemy_hp = boss->max_hp();
  battle_.final_battle = true;
  reopen_result();
  co_await say("phase_two");
  // The loop runs over a list of its own, so remove_unit can empty slots of the enemy team
  // meanwhile.
  for (const UnitRef& clone : team_in_slot_order(battle_.enemy_team)) {
    clone->play_backwards("ot_spawn");
    battle_.remove_unit(*clone);
  }
  if (!boss) co_return;
  // Brings the boss back by the same distance it slid away in make_clones.
  move_by(boss.get(), {kSlide, 0}, 1.0);
  kalvoth_swaying_ = false;
  co_await rt::wait(1.0);
  if (!boss) co_return;
  boss->play_backwards("kalvoth_hover");
  [[maybe_unused]] const bool landed = co_await boss->wait_animation_end();
  co_await say("phase_two_fight");
  if (!boss) co_return;
  battle_.units_in_play.push_back(boss);
  battle_.enemy_team = TeamSlots();
  // Slots are numbered from 1 and the array from 0, so index 1 and slot 2 are the same place.
  battle_.enemy_team[1] = boss;
  boss->set_team_slot(2);
  // The result of the second phase counts the boss's own health, not the beaten clones'.
  battle_.enemy_team_copy = battle_.enemy_team;
  file_kalvoth_death();
  boss->unit_ui()->show();
  // Comes last: the units in play, the enemy team, its copy and the death effect must all be in
  // place before turns run again.
  battle_.turns().continue_battle();
}

void CloneBossBattle::reopen_result() {
  battle_.battle_result.clear();
  Globals& globals = globals_of(battle_);
  PlayerData* run = globals.player_data.get();
  const auto* opponent = dynamic_cast<const NpcActorInterface*>(globals.enemy.get());
  if (!run || !opponent || run->defeated_trainers.empty()) return;
  // Only the newest entry is looked at, and it goes only if it names this opponent. If the list
  // ends with another trainer, it stays as it is.
  if (run->defeated_trainers.back() == opponent->npc_name()) run->defeated_trainers.pop_back();
}

rt::Task<> CloneBossBattle::kalvoth_lost_pre_battle() {
  if (!player_forfeit_) co_await say("regret");
  co_await kalvoth_fly_away();
}

rt::Task<> CloneBossBattle::kalvoth_won() {
  co_await rt::wait(0.6);
  if (battle_.kalvoth) battle_.kalvoth->unit_ui()->hide();
  co_await say("triumph");
  co_await kalvoth_fly_away();
}

rt::Task<> CloneBossBattle::kalvoth_fly_away() {
  const UnitRef boss = battle_.kalvoth;
  if (!boss) co_return;
  rt::Node2D* sprite = boss->sprite_2d();
  tilt_to(sprite, 0, 0.2);
  move_by(sprite, {0, 10}, 0.2);
  // Longer than the 0.2 second dip, because the next move_by starts from the sprite's current
  // position: 10 down, then 500 up, ends 490 above the start.
  co_await rt::wait(0.35);
  if (!boss) co_return;
  // The shadow hangs below the sprite in the node tree and would rise along with it, so it is
  // faded out as the boss leaves.
  fade_to(boss->find_as<rt::Node2D>("Sprite/Shadow"), kClear, 0.1);
  move_by(boss->sprite_2d(), {0, -500}, 0.1);
  co_await rt::wait(0.1);
}

// ------------------------------------------------------------------ speech

rt::Task<> CloneBossBattle::say(std::string key) {
  const UnitRef boss = battle_.kalvoth;
  if (!boss) co_return;
  // An unknown key throws out of here. With the boss gone the key is not even looked up.
  DialogueScript script = clone_boss_script(key, champion());
  co_await battle_.speak(boss, std::move(script));
}

std::string CloneBossBattle::champion() const {
  const HubInterface* hub = globals_of(battle_).hotel.get();
  // Without a hub, or with an empty name from it, the speech falls back to a general title.
  const std::string name = hub ? hub->champion() : std::string();
  return name.empty() ? "the champion" : name;
}

}  // namespace game
