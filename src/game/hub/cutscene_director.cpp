/*
 * Gives cutscene events their building blocks: taking control from the player, moving and turning
 * people, speech, screen tints, music, sounds, battles and rewards. The longer steps are
 * coroutines an event can await in turn; the plain ones start a tween or a sound and return at
 * once. Globals supplies the hub, player, menus and NPC data anew on each call, while start_up
 * keeps handles to the tint, sound player and camera. start() and end() bracket a scene. A node
 * can vanish during a wait, so code that uses one afterwards holds it in an rt::Ref and tests it
 * first.
 */
#include "game/hub/cutscene_director.h"

#include <optional>

#include "game/battle/battle_scene.h"
#include "game/game.h"
#include "game/hub/hub_level.h"
#include "game/hub/hub_player.h"
#include "game/hub/npc_actor.h"
#include "game/hub/trans_areas.h"
#include "game/menus/menus_node.h"
#include "game/opponents/npc_data.h"
#include "game/state/music_table.h"
#include "game/state/player_data.h"
#include "runtime/anim/animation_player.h"
#include "runtime/anim/tween.h"
#include "runtime/audio/audio_player.h"
#include "runtime/core/scene_tree.h"
#include "runtime/core/wait.h"
#include "runtime/input/input.h"
#include "runtime/render/camera2d.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/sprite.h"

namespace game {
namespace {

constexpr double kSecondsPerTile = 0.3;
constexpr double kFadeSeconds = 0.4;
constexpr double kMusicFadeSeconds = 1.0;
constexpr double kSpeechPollSeconds = 0.1;
constexpr double kBattlePollSeconds = 0.5;
constexpr double kBlinkSeconds = 0.02;
constexpr double kMusicVolume = 0.177;
constexpr int kBlinks = 8;
// The retro handheld's music level, which a cry's end leaves the hub music at.
constexpr float kCryMusicDb = -15;
constexpr const char* kDark = "#181818";
constexpr const char* kDarkClear = "#18181800";
constexpr rt::Vec2 kMessageClosed{0, 2};
constexpr rt::Vec2 kMessageOpen{2, 2};

// One tile's direction, y growing downwards; a word outside the four gives none, on which
// move_actor does nothing.
std::optional<rt::Vec2> unit_step(const std::string& direction) {
  if (direction == "up") return rt::Vec2{0, -1};
  if (direction == "down") return rt::Vec2{0, 1};
  if (direction == "left") return rt::Vec2{-1, 0};
  if (direction == "right") return rt::Vec2{1, 0};
  return std::nullopt;
}

// The walk cycles a person plays: the player's current ones (the clone creature's while it is
// shown), an actor's own (which for the actor "Kalvoth" are the clone's).
rt::AnimationPlayer* walk_animations(rt::Node2D& node) {
  if (auto* player = dynamic_cast<HubPlayer*>(&node)) return &player->walk_player();
  if (auto* actor = dynamic_cast<NpcActor*>(&node))
    return actor->kalvoth_player ? actor->kalvoth_player : actor->anm_player;
  return nullptr;
}

bool pressed_now(const rt::SceneTree* tree) {
  const rt::Input* input = tree ? tree->service<rt::Input>() : nullptr;
  return input && (input->is_action_just_pressed(rt::Action::Accept) ||
                   input->is_action_just_pressed(rt::Action::Cancel));
}

}  // namespace

CutsceneDirector::CutsceneDirector() : CutscenesInterface("Cutscenes") {}

void CutsceneDirector::ready() {
  globals().cutscenes = this;
  rt::start(this, start_up());
}

rt::Task<> CutsceneDirector::start_up() {
  // The menus and player are read from Globals after this pause, not in ready(), when they may not
  // have entered themselves yet. One still absent leaves its handles empty, and play_sound, the
  // tints or reset_camera then do nothing.
  co_await rt::wait(0.01);
  if (MenusNode* ui = menus()) {
    cuts_player_ = ui->cuts_player();
    screen_tint_ = ui->screen_tint();
  }
  if (auto* walker = dynamic_cast<HubPlayer*>(player())) camera_ = walker->camera;
  rt::Node* layer = menus() ? menus()->parent() : nullptr;
  if (layer && !static_noise_) {
    static_noise_ = layer->make_child<rt::ColorRect>("Static", rt::Vec2{1536, 864},
                                                     rt::Color::hex("#8c8c8cb4"));
    static_noise_->hide();
  }
}

Globals& CutsceneDirector::globals() const {
  return Game::of(*this).globals;
}

MenusNode* CutsceneDirector::menus() const {
  return current_menus(globals());
}

NpcData* CutsceneDirector::npc() const {
  return dynamic_cast<NpcData*>(globals().npc.get());
}

HubLevel* CutsceneDirector::level() const {
  return dynamic_cast<HubLevel*>(globals().hotel.get());
}

rt::Node2D* CutsceneDirector::player() const {
  return dynamic_cast<rt::Node2D*>(globals().player.get());
}

rt::AudioPlayer* CutsceneDirector::bgm_player() const {
  HubInterface* hub = globals().hotel.get();
  return hub ? hub->find_as<rt::AudioPlayer>("BGMPlayer") : nullptr;
}

rt::ColorRect* CutsceneDirector::static_noise() const {
  return static_noise_.get();
}

rt::Node* CutsceneDirector::battle_holder() const {
  HubInterface* hub = globals().hotel.get();
  return hub ? hub->find("Battle") : nullptr;
}

// ------------------------------------------------------------------ control

void CutsceneDirector::start() {
  Globals& g = globals();
  g.in_cutscene = true;
  if (auto* walker = dynamic_cast<HubPlayer*>(player())) {
    // The stop runs as a task of its own and is not awaited, so start() goes straight on to lock
    // the walker.
    rt::start(walker, walker->force_stop_walk());
    walker->state = PlayerState::locked;
  }
  if (MenusNode* ui = menus()) {
    ui->hide_hud();
    ui->state = UiState::locked;
  }
}

// Undoes start(). The flag and states are plain values, not counters, so one end() releases the
// player even after two starts.
void CutsceneDirector::end() {
  Globals& g = globals();
  g.in_cutscene = false;
  if (MenusNode* ui = menus()) {
    ui->show_hud();
    ui->state = UiState::off;
  }
  if (auto* walker = dynamic_cast<HubPlayer*>(player())) walker->state = PlayerState::free;
}

// ------------------------------------------------------------------ people

NpcActor* CutsceneDirector::get_npc_node(const std::string& key) const {
  HubInterface* hub = globals().hotel.get();
  rt::Node* actors = hub ? hub->find("Actors") : nullptr;
  for (std::size_t i = 0; actors && i < actors->child_count(); ++i)
    if (auto* actor = dynamic_cast<NpcActor*>(actors->child(i)); actor && actor->npc_name() == key)
      return actor;
  return nullptr;
}

void CutsceneDirector::place_actor(rt::Node2D& node, rt::Vec2 point) {
  // The qualifier is needed: inside the class the bare name finds this method, which would call
  // itself without end.
  game::place_actor(node, point);
}

void CutsceneDirector::face_direction(rt::Node2D& node, const std::string& direction) {
  if (auto* walker = dynamic_cast<HubPlayer*>(&node)) {
    walker->facing_direction = direction;
    walker->show_standing_frame();
    walker->set_npc_detect();
  } else if (auto* actor = dynamic_cast<NpcActor*>(&node)) {
    actor->facing_direction = direction;
    actor->face_facing_direction();
  }
}

// Walks in a straight line by tween; position is written directly, so the caller picks a clear
// path. Time is 0.3 s per tile over speed_mod: 3 steps at 1.5 take 0.3 / 1.5 * 3 = 0.6 s.
rt::Task<> CutsceneDirector::move_actor(rt::Node2D* node, std::string direction, int steps,
                                        double speed_mod) {
  const std::optional<rt::Vec2> step = unit_step(direction);
  if (!node || !step || steps <= 0 || speed_mod <= 0) co_return;
  rt::Ref<rt::Node2D> walker(node);
  rt::AnimationPlayer* walk = walk_animations(*node);
  rt::Ref<rt::AnimationPlayer> animation(walk);
  if (walk) walk->play("walk_" + direction);
  const double seconds = kSecondsPerTile / speed_mod * steps;
  auto tween = rt::create_tween(node);
  tween->tween_position(node, node->position + *step * double(tile_size * steps), seconds);
  // Waits as long as the tween runs. Either node may be freed meanwhile, so the Refs, not the raw
  // pointers, are used from here on.
  co_await rt::wait(seconds);
  if (!walker) co_return;
  // Stopping comes first, or the cycle could overwrite the standing frame that face_direction
  // sets.
  if (animation) animation->stop();
  face_direction(*walker, direction);
}

rt::Task<> CutsceneDirector::speak(rt::Node2D* node, DialogueScript script) {
  auto* speaker = dynamic_cast<Speaker*>(node);
  if (!speaker) co_return;
  rt::Ref<SpeechBox> box(&speaker->speech_box());
  co_await box->speak(std::move(script), kSpeechPollSeconds);
}

// ------------------------------------------------------------------ the screen and the music

void CutsceneDirector::tween_tint(const char* from, const char* to, double seconds) {
  if (!screen_tint_) return;
  // Jumps to `from` first, so the fade does not depend on the tint an earlier step left.
  screen_tint_->color = rt::Color::hex(from);
  auto tween = rt::create_tween(this);
  tween->tween_property(screen_tint_.get(), &rt::ColorRect::color, rt::Color::hex(to), seconds);
}

// Unlike tween_tint, starts from the colour now shown; zero or negative seconds set the new one at
// once.
void CutsceneDirector::tint_screen(const char* colour, double seconds) {
  if (!screen_tint_) return;
  if (seconds <= 0) {
    screen_tint_->color = rt::Color::hex(colour);
    return;
  }
  auto tween = rt::create_tween(this);
  tween->tween_property(screen_tint_.get(), &rt::ColorRect::color, rt::Color::hex(colour), seconds);
}

rt::Task<> CutsceneDirector::show_message(std::string text) {
  MenusNode* ui = menus();
  rt::Ref<rt::Node2D> box(ui ? ui->message_box() : nullptr);
  if (!box) co_return;
  if (auto* label = box->find_as<rt::Label>("Dialogue")) label->text = std::move(text);
  box->scale = kMessageClosed;
  box->show();
  tween_tint("#20202000", "#20202064", 0.3);
  auto open = rt::create_tween(this);
  open->tween_scale(box.get(), kMessageOpen, 0.15);
  // Keys are read after this wait, so a press made while the box opens does not answer it.
  co_await rt::wait(0.3);
  rt::SceneTree* scene = tree();
  std::function<bool()> answered = [scene] { return pressed_now(scene); };
  [[maybe_unused]] const bool done = co_await rt::poll_until(answered, 0.01, -1);
  if (!box) co_return;
  tween_tint("#20202064", "#00000000", 0.3);
  auto close = rt::create_tween(this);
  close->tween_scale(box.get(), kMessageClosed, 0.1);
  // The box has shut after 0.1 s; the wait covers the 0.3 s tint fade. The box is not hidden, just
  // scaled to zero width.
  co_await rt::wait(0.3);
}

// The two colours differ in alpha alone, so the shade stays the same while fading. The dark tint
// remains for fade_in to lift. With no tint node the wait still runs, keeping the event's timing.
rt::Task<> CutsceneDirector::fade_out() {
  tween_tint(kDarkClear, kDark, kFadeSeconds);
  co_await rt::wait(kFadeSeconds);
}

rt::Task<> CutsceneDirector::fade_in() {
  tween_tint(kDark, kDarkClear, kFadeSeconds);
  co_await rt::wait(kFadeSeconds);
}

void CutsceneDirector::fade_bgm_to(double volume) {
  rt::Ref<rt::AudioPlayer> music(bgm_player());
  if (!music) return;
  auto tween = rt::create_tween(this);
  // The lambdas keep a Ref, since the music player can go during the second the fade lasts; the
  // getter then reads 0 and the setter does nothing.
  tween->tween_property<double>([music] { return music ? music->volume_linear() : 0.0; },
                                [music](double v) {
                                  if (music) music->set_volume_linear(float(v));
                                },
                                volume, kMusicFadeSeconds);
}

void CutsceneDirector::fade_out_bgm() {
  fade_bgm_to(0);
}

void CutsceneDirector::fade_in_bgm() {
  // The player's option scales the normal level: an option of 0.5 gives 0.177 * 0.5 = 0.0885.
  fade_bgm_to(kMusicVolume * globals().options.get("bgm_volume", 1.0));
}

rt::Task<> CutsceneDirector::reset_camera() {
  rt::Ref<rt::Camera2D> camera = camera_;
  if (!camera) co_return;
  camera->drag_horizontal_enabled = false;
  camera->drag_vertical_enabled = false;
  co_await rt::wait(0.01);
  if (!camera) co_return;
  camera->drag_horizontal_enabled = true;
  camera->drag_vertical_enabled = true;
}

void CutsceneDirector::play_sound(const std::string& stream) {
  if (!cuts_player_) return;
  cuts_player_->stop();
  cuts_player_->set_stream(stream);
  cuts_player_->play();
}

// Eight rounds of 0.02 s hidden and 0.02 s shown, 0.32 s in all, after which the node is left
// hidden. Null skips the loop.
rt::Task<> CutsceneDirector::blink_node(rt::Node2D* node) {
  rt::Ref<rt::Node2D> blinking(node);
  for (int i = 0; i < kBlinks && blinking; ++i) {
    blinking->hide();
    co_await rt::wait(kBlinkSeconds);
    if (!blinking) co_return;
    blinking->show();
    co_await rt::wait(kBlinkSeconds);
  }
  if (blinking) blinking->hide();
}

// A hit: the sound, a squash and stretch, and a black-white-red flash on the actor's sheet that
// fades out red.
rt::Task<> CutsceneDirector::node_hurt(rt::Node2D* node) {
  if (!node) co_return;
  // The sound comes from the player's gui_player whoever is hit, and wait_cry watches that same
  // audio player.
  if (auto* walker = dynamic_cast<HubPlayer*>(player()); walker && walker->gui_player) {
    walker->gui_player->set_stream(sounds::normal_hit);
    walker->gui_player->play();
  }
  auto squash = rt::create_tween(node);
  // The first squash gives way to the stretch once the flash has turned red.
  squash->tween_scale(node, {1.1, 0.9}, 0.09);
  squash->tween_scale(node, {0.9, 1.1}, 0.05);
  squash->tween_scale(node, {1.1, 0.9}, 0.1);
  squash->tween_scale(node, {1, 1}, 0.15);
  if (auto* sheet = node->find_as<rt::Sprite>("Sprite")) {
    auto flash = rt::create_tween(sheet);
    for (const char* colour : {"#000000", "#ffffff", "#e60000"}) {
      flash->tween_callback([sheet, colour] { sheet->self_modulate = rt::Color::hex(colour); });
      flash->tween_interval(0.03);
    }
    flash->tween_property(sheet, &rt::Node2D::self_modulate, rt::Color::hex("#ffffff"), 0.2);
  }
  // Matches the squash: 0.09 + 0.05 + 0.1 + 0.15 = 0.39 s. The flash is over sooner, after 3 *
  // 0.03 + 0.2 = 0.29 s.
  co_await rt::wait(0.39);
}

rt::Task<> CutsceneDirector::character_spin(rt::Node2D* node, int reps, double speed) {
  rt::Ref<rt::Node2D> spinner(node);
  static constexpr const char* kTurn[] = {"up", "left", "down", "right"};
  for (int rep = 0; rep < reps; ++rep)
    for (const char* facing : kTurn) {
      if (!spinner) co_return;
      face_direction(*spinner, facing);
      co_await rt::wait(speed);
    }
  // A slower last turn of up, left, down with no wait after the last, so the spin ends facing
  // down. For reps 2 and speed 0.1: 8 * 0.1 + 2 * 0.2 = 1.2 s.
  for (int i = 0; i < 3; ++i) {
    if (!spinner) co_return;
    face_direction(*spinner, kTurn[i]);
    if (i < 2) co_await rt::wait(2 * speed);
  }
}

rt::Task<> CutsceneDirector::reset_trans() {
  HubInterface* hub = globals().hotel.get();
  rt::Ref<TransAreas> areas(hub ? hub->find_as<TransAreas>("TransAreas") : nullptr);
  if (areas) areas->cur_area = TransAreas::main_hotel;
  co_await rt::wait(0.2);
  if (areas) areas->transition();
}

rt::Task<> CutsceneDirector::wait_cry() {
  auto* walker = dynamic_cast<HubPlayer*>(player());
  rt::Ref<rt::AudioPlayer> cry(walker ? walker->gui_player : nullptr);
  // An absent player counts as quiet, so the wait ends instead of hanging.
  std::function<bool()> quiet = [cry] { return !cry || !cry->is_playing(); };
  [[maybe_unused]] const bool done = co_await rt::poll_until(quiet, 0.01, -1);
  if (rt::AudioPlayer* music = bgm_player()) music->set_volume_db(kCryMusicDb);
}

// ------------------------------------------------------------------ battles and rewards

void CutsceneDirector::start_battle(const std::string& team_key) {
  if (NpcData* data = npc()) data->start_battle(team_key);
}

rt::Task<> CutsceneDirector::wait_battle_end() {
  rt::Ref<rt::Node> holder(battle_holder());
  // Ends when the holder is empty or gone, or the running battle reports battle_over. This is
  // tested before the first wait, so the battle must already be in the holder or the step returns
  // at once; the end is noticed up to about 0.5 s late.
  while (holder && holder->child_count() > 0) {
    const auto* running = dynamic_cast<const BattleScene*>(globals().battle.get());
    if (running && running->battle_over) co_return;
    co_await rt::wait(kBattlePollSeconds);
  }
}

// The action may be run after the director has gone, and the deferred call later still, so each
// stage tests the Ref. `step` is a plain function pointer: it can capture nothing and gets the
// director as its argument.
DialogueAction CutsceneDirector::deferred(void (*step)(CutsceneDirector&)) {
  rt::Ref<CutsceneDirector> self(this);
  return [self, step] {
    if (!self || !self->tree()) return;
    self->tree()->defer(self.get(), [self, step] {
      if (self) step(*self.get());
    });
  };
}

void CutsceneDirector::get_item(const std::string& item_key) {
  if (NpcData* data = npc()) data->get_item(item_key);
}

void CutsceneDirector::get_bp(int amount) {
  if (NpcData* data = npc()) data->get_bp(amount);
}

// ------------------------------------------------------------------ story events by name

// The bag waits for the whole question before it looks at its items again.
rt::Task<> CutsceneDirector::opening_letter() {
  co_await run_event("opening_letter");
}

// The pause menu's questions close the menu before they ask.
rt::Task<> CutsceneDirector::from_pause_menu(std::string event) {
  // `event` is taken by value because the coroutine reads it after awaiting close_menu, when a
  // caller's string may be gone. Without a menu the event plays straight away.
  rt::Ref<MenusNode> ui(menus());
  if (ui) co_await ui->close_menu();
  play_event(event);
}

void CutsceneDirector::suspend_game_event() {
  rt::start(this, from_pause_menu("suspend_game_event"));
}

void CutsceneDirector::quit_game_event() {
  rt::start(this, from_pause_menu("quit_game_event"));
}

}  // namespace game
