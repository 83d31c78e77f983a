/*
 * Runs the walking player: each fixed update reads the input and starts move, a task that carries
 * the body across whole tiles and waits between small sub-steps. `moving` marks a step under way
 * so that no second one starts, while `state`, a running battle, an open menu or a cutscene can
 * hold input back. start_up settles the character before its sheet and HUD are chosen, and the
 * clone's sprite takes over a moment later. From then on `clone_shown_` decides which sprite and
 * animation player the walking code uses.
 */
#include "game/hub/hub_player.h"

#include <cmath>

#include "game/game.h"
#include "game/hub/character_parts.h"
#include "game/menus/menus_node.h"
#include "game/opponents/npc_placement.h"
#include "game/state/player_data.h"
#include "runtime/anim/animation_player.h"
#include "runtime/audio/audio_player.h"
#include "runtime/audio/clip_library.h"
#include "runtime/audio/mixer.h"
#include "runtime/core/scene_tree.h"
#include "runtime/core/wait.h"
#include "runtime/input/input.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/trigger_area.h"
#include "runtime/render/camera2d.h"
#include "runtime/render/sprite.h"

namespace game {

namespace {

constexpr double kSubStepSeconds = 0.01;
// Has to divide the tile size, as `speed` does: 48 / 8 = 6 sub-steps against 48 / 4 = 12 at the
// default walk, so a run takes half as many waits per tile.
constexpr int kRunStepPixels = 8;
constexpr double kRunAnimationSpeed = 2.5;
constexpr double kStopPollSeconds = 0.05;
constexpr double kCloneDelay = 0.01;
constexpr double kPi = 3.14159265358979323846;
constexpr double kCameraGlide = 6;
// Party slots the first two League Challenge starters take: front and back middle.
constexpr std::size_t kFirstStarterSlot = 1;
constexpr std::size_t kSecondStarterSlot = 4;

// The order is the priority when several directions are held.
constexpr std::pair<rt::Action, const char*> kInputs[] = {
    {rt::Action::right, "right"},
    {rt::Action::left, "left"},
    {rt::Action::up, "up"},
    {rt::Action::down, "down"},
};

// The fallback is not reached from move, which first returns on a name that is not a facing.
rt::Action action_of(const std::string& direction) {
  for (const auto& [action, name] : kInputs)
    if (direction == name) return action;
  return rt::Action::down;
}

// The probe points down at no turn; each facing turns it clockwise.
double probe_turn(Facing facing) {
  switch (facing) {
    case Facing::down:
      return 0;
    case Facing::left:
      return kPi / 2;
    case Facing::up:
      return kPi;
    case Facing::right:
      return 3 * kPi / 2;
  }
  return 0;
}

}  // namespace

HubPlayer::HubPlayer() : rt::GridBody("Player") {
  set_frame_callbacks(true);
  sprite = add_character_sprite(*this, "Sprite", name);
  anm_player = make_child<rt::AnimationPlayer>("AnimationPlayer");
  add_walk_animations(*anm_player, "Sprite", false);
  kalvoth_sprite = add_character_sprite(*this, "KalvothSprite", kKalvothKey);
  kalvoth_sprite->hide();
  kalvoth_player = make_child<rt::AnimationPlayer>("KalvothPlayer");
  add_walk_animations(*kalvoth_player, "KalvothSprite", true);
  npc_detect = make_child<rt::TriggerArea>("NPCDetect");
  const double half = tile_size / 2.0;
  // With a 48 px tile this spans x -24 to 24 and y 24 to 72, exactly the tile below a body
  // standing on its tile's centre; turning the probe swings it onto the other neighbours.
  npc_detect->shape = {{-half, half}, {double(tile_size), double(tile_size)}};
  // On no layer itself, the probe looks for interaction areas without being found by others.
  npc_detect->collision_layer = 0;
  npc_detect->collision_mask = kInteractionLayer;
  camera = make_child<rt::Camera2D>("Camera");
  camera->position_smoothing_enabled = true;
  camera->position_smoothing_speed = kCameraGlide;
  camera->drag_horizontal_enabled = true;
  camera->drag_vertical_enabled = true;
  speech_box_ = make_child<SpeechBox>(SpeechBoxKind::player, *this);
  gui_player = make_child<rt::AudioPlayer>("GUIPlayer");
}

Globals& HubPlayer::globals() const {
  return Game::of(*this).globals;
}

void HubPlayer::start_up() {
  Globals& g = globals();
  g.player = this;
  // Comes before the sheet and the HUD because it may replace `name`, which both are chosen by.
  setup_LC();
  // Steps move by whole tiles, so a start off the grid would stay off it.
  position = snap_to_tile(position);
  set_character_sheet(*sprite, name);
  if (MenusNode* menus = current_menus(g)) menus->setup_hud(name);
  show_standing_frame();
  set_npc_detect();
  rt::start(this, show_clone_after_start());
}

// Sets both sprites' visibility either way, so running start_up again also switches back from the
// clone. The standing frame is shown again because it depends on which sprite is in use.
rt::Task<> HubPlayer::show_clone_after_start() {
  co_await rt::wait(kCloneDelay);
  clone_shown_ = name == kKalvothKey;
  sprite->set_visible(!clone_shown_);
  kalvoth_sprite->set_visible(clone_shown_);
  show_standing_frame();
}

void HubPlayer::setup_LC() {
  Globals& g = globals();
  if (!g.LC_mode) return;
  if (g.kalvoth_mode) {
    name = kKalvothKey;
    return;
  }
  name = g.LC_character;
  PlayerData* run = g.player_data.get();
  const LcCharacterData* character = Game::of(*this).LC_pools.find(name);
  // A resumed run, or a character without an entry in the pools, still takes its name but gets no
  // starters.
  if (g.resuming_game || !run || !character) return;
  for (const LcStarter& starter : character->starters)
    run->player_box->push_back(g.generate_vesling(starter.species, starter.level));
  const auto& box = *run->player_box;
  // The size checks allow short lists: with a single vesling in the box, the second slot is left
  // as it was.
  if (!box.empty()) (*run->player_party)[kFirstStarterSlot] = box[0];
  if (box.size() > 1) (*run->player_party)[kSecondStarterSlot] = box[1];
}

rt::AnimationPlayer& HubPlayer::walk_player() const {
  return clone_shown_ ? *kalvoth_player : *anm_player;
}

void HubPlayer::show_standing_frame() {
  const auto facing = parse_facing(facing_direction);
  if (!facing) return;
  rt::Sprite& shown = clone_shown_ ? *kalvoth_sprite : *sprite;
  shown.frame = standing_frame(*facing, clone_shown_);
}

void HubPlayer::set_npc_detect() {
  if (const auto facing = parse_facing(facing_direction))
    npc_detect->rotation = probe_turn(*facing);
}

bool HubPlayer::battle_running() const {
  const Globals& g = Game::of(*this).globals;
  const rt::Node* battle = g.hotel ? g.hotel->find("Battle") : nullptr;
  return battle && battle->child_count() > 0;
}

bool HubPlayer::held(rt::Action action) const {
  const rt::Input* input = tree() ? tree()->service<rt::Input>() : nullptr;
  return input && input->is_action_pressed(action);
}

bool HubPlayer::just_pressed(rt::Action action) const {
  const rt::Input* input = tree() ? tree()->service<rt::Input>() : nullptr;
  return input && input->is_action_just_pressed(action);
}

void HubPlayer::fixed_update(double) {
  const Globals& g = globals();
  if (battle_running() || (g.ui && g.ui->state != UiState::off)) return;
  // `kqv` lets the player walk during a cutscene, but not while locked.
  if (state != PlayerState::free || (g.in_cutscene && !g.kqv)) return;
  if (!moving) {
    for (const auto& [action, direction] : kInputs) {
      if (!held(action)) continue;
      // Accept and Cancel are not read in the tick that starts a step; they are read again while
      // it is under way.
      rt::start(this, move(direction));
      return;
    }
    animate_stop_walk();
  }
  read_walk_input();
}

// Accept, Cancel and the gait, read whether or not a step is under way.
void HubPlayer::read_walk_input() {
  Globals& g = globals();
  if (just_pressed(rt::Action::Accept)) interact_in_front();
  if (just_pressed(rt::Action::Cancel) && g.ui && g.ui->state == UiState::off && !g.in_cutscene) {
    if (MenusNode* menus = current_menus(g)) menus->show_menu();
    animate_stop_walk();
  }
  const PlayerData* run = g.player_data.get();
  const bool endgame = run && run->event_flags.get("endgame");
  // Returns before the gait is touched, so the running state and animation speed stay as they
  // were.
  if (endgame || g.kqv) return;
  is_running = held(rt::Action::Info);
  anm_player->speed_scale = is_running ? kRunAnimationSpeed : 1.0;
  kalvoth_player->speed_scale = anm_player->speed_scale;
}

void HubPlayer::interact_in_front() {
  // The first overlapping area whose parent is Interactable answers and the rest are ignored, so
  // one press starts one conversation. The task is started on that parent, not on the player.
  for (rt::TriggerArea* area : npc_detect->overlapping_areas()) {
    auto* target = dynamic_cast<Interactable*>(area->parent());
    if (!target) continue;
    play_accept_SE();
    rt::start(area->parent(), target->interact());
    animate_stop_walk();
    return;
  }
}

rt::Task<> HubPlayer::move(std::string direction) {
  const auto facing = parse_facing(direction);
  if (!facing) co_return;
  const rt::Action key = action_of(direction);
  while (true) {
    const rt::Vec2 step = facing_step(*facing, tile_size);
    const rt::PhysicsWorld* physics = world();
    // Casts one tile ahead from the tile's centre, leaving this body out so it cannot block
    // itself. Without a physics world nothing blocks.
    const bool blocked = physics && physics->ray_hits(position, step, this);
    const std::string animation = "walk_" + direction;
    rt::AnimationPlayer& walker = walk_player();
    // An animation already playing is left alone, so chained tiles do not restart it at each
    // boundary.
    if (walker.current_animation() != animation) walker.play(animation);
    facing_direction = direction;
    set_npc_detect();
    // Facing and probe have already turned, so Accept reaches the thing that blocks the way.
    if (blocked) co_return;
    moving = true;
    // Fixed for the whole tile: changing gait halfway could otherwise overshoot, as 4 px followed
    // by steps of 8 would end at 52 instead of 48.
    const int pixels = is_running ? kRunStepPixels : speed;
    const rt::Vec2 unit = step / tile_size;
    for (int moved = 0; moved < tile_size; moved += pixels) {
      position += unit * pixels;
      co_await rt::wait(kSubStepSeconds);
    }
    moving = false;
    const Globals& g = globals();
    // Checked only between tiles, so releasing the key or a cutscene starting lets the current
    // tile finish and the body stays on the grid.
    if (!held(key) || g.in_cutscene || state != PlayerState::free) co_return;
  }
}

void HubPlayer::animate_stop_walk() {
  walk_player().stop();
  show_standing_frame();
}

// Checks again after each wait, since other code may have restarted the walk in the meantime.
rt::Task<> HubPlayer::force_stop_walk() {
  while (walk_player().is_playing()) {
    walk_player().stop();
    co_await rt::wait(kStopPollSeconds);
    show_standing_frame();
  }
}

void HubPlayer::process(double) {
  keep_camera_in_region();
}

// Where regions overlap, the first in the list wins.
void HubPlayer::keep_camera_in_region() {
  const rt::Vec2 at = global_position();
  for (const rt::Rect2& region : camera_regions) {
    if (!region.has_point(at)) continue;
    camera->limits = region;
    return;
  }
  camera->limits.reset();
}

void HubPlayer::set_player_free(bool free) {
  state = free ? PlayerState::free : PlayerState::locked;
}

// With a menu still open the state is left alone, so closing a dialogue does not release a player
// the menu holds.
rt::Task<> HubPlayer::dialogue_closed() {
  const Globals& g = globals();
  if (!g.ui || g.ui->state == UiState::off) state = PlayerState::free;
  co_return;
}

// Must be called while the player is in a scene tree. If the mixer or the clip library is absent,
// the stream is set but nothing plays.
void HubPlayer::play_sound(const char* resource) {
  gui_player->stop();
  gui_player->set_stream(resource);
  if (tree()->service<rt::Mixer>() && tree()->service<rt::ClipLibrary>()) gui_player->play();
}

void HubPlayer::play_cursor_SE() {
  play_sound("Files/SoundEffects/cursor.wav");
}
void HubPlayer::play_accept_SE() {
  play_sound("Files/SoundEffects/accept.wav");
}
void HubPlayer::play_cancel_SE() {
  play_sound("Files/SoundEffects/cancel.wav");
}
void HubPlayer::play_buzzer_SE() {
  play_sound("Files/SoundEffects/buzzer.wav");
}

}  // namespace game
