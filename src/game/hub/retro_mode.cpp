/*
 * Switches the hub into and out of the handheld look and types the text of its message box.
 * Activation makes its changes in one go, while deactivation is a coroutine that spreads them over
 * the static. The box helpers build on each other: a page is typed, answered, then cleared or
 * closed, and opening the box beforehand is left to the caller. Flags that outlast a call sit in a
 * RetroState child of the director. Nodes needed after a wait are held in rt::Ref and tested
 * again, or looked up anew.
 */
#include "game/hub/retro_mode.h"

#include <functional>

#include "game/game.h"
#include "game/hub/character_parts.h"
#include "game/hub/cutscene_director.h"
#include "game/hub/hub_level.h"
#include "game/hub/hub_player.h"
#include "game/hub/retro_overlay.h"
#include "game/menus/menus_node.h"
#include "runtime/anim/animation_player.h"
#include "runtime/audio/audio_player.h"
#include "runtime/core/scene_tree.h"
#include "runtime/core/wait.h"
#include "runtime/input/input.h"
#include "runtime/render/camera2d.h"
#include "runtime/render/label.h"
#include "runtime/render/sprite.h"

namespace game {
namespace {

constexpr int kRetroSpeed = 2;
constexpr int kNormalSpeed = 4;
constexpr double kLetterSeconds = 0.05;
constexpr double kPollSeconds = 0.01;
constexpr double kBoxStepSeconds = 0.3;
// The stage's track comes back this far in, as if the handheld had been played over it.
constexpr double kHubMusicResume = 12;
// The hub music's level at the music option 1.0.
constexpr double kMusicBase = 0.177;

HubPlayer* walker_of(CutsceneDirector& director) {
  return dynamic_cast<HubPlayer*>(director.player());
}

rt::Node2D* kqv_of(CutsceneDirector& director) {
  return kqv_overlay(director.menus());
}

rt::Label* box_text(CutsceneDirector& director) {
  rt::Node2D* kqv = kqv_of(director);
  return kqv ? kqv->find_as<rt::Label>(kqv_paths::box_text) : nullptr;
}

void set_box_frame(rt::Node2D& box, int frame) {
  if (auto* sprite = box.find_as<rt::Sprite>("Frame")) sprite->frame = frame;
}

void play_static(CutsceneDirector& director) {
  if (rt::AnimationPlayer* noise = kqv_static(director.menus())) noise->play("static_kqv");
}

// The camera close on the player (zoom 2, no drag) or back to the hub's own view.
void set_close_camera(HubPlayer& walker, bool close) {
  if (!walker.camera) return;
  walker.camera->zoom = close ? rt::Vec2{2, 2} : rt::Vec2{1, 1};
  walker.camera->drag_horizontal_enabled = !close;
  walker.camera->drag_vertical_enabled = !close;
}

// Without a tree or an input service this is false at each poll, so the wait built on it goes on
// instead of skipping the page.
bool page_answered(const rt::SceneTree* tree) {
  const rt::Input* input = tree ? tree->service<rt::Input>() : nullptr;
  return input && (input->is_action_just_pressed(rt::Action::Accept) ||
                   input->is_action_pressed(rt::Action::Cancel));
}

}  // namespace

// The constructor gives the node the same name this lookup uses. If the two differed, each call
// would make a fresh state and the flags would be lost.
RetroState& retro_state(CutsceneDirector& director) {
  if (auto* state = director.find_as<RetroState>("RetroState")) return *state;
  return *director.make_child<RetroState>();
}

void play_retro_track(CutsceneDirector& director, const MusicTrack& track, double from_seconds) {
  rt::AudioPlayer* music = director.bgm_player();
  if (!music) return;
  play_track(*music, track, from_seconds);
  // Set after the track has started, this also lifts the silence that activate_kqv_mode puts on
  // the player.
  music->set_volume_db(kRetroMusicDb);
}

// ------------------------------------------------------------------ switching

void activate_kqv_mode(CutsceneDirector& director) {
  director.globals().kqv = true;
  HubPlayer* walker = walker_of(director);
  if (walker) walker->speed = kRetroSpeed;
  if (rt::AudioPlayer* music = director.bgm_player()) music->set_volume_linear(0);
  play_static(director);
  // RESET puts away the battle panel and the box and shows again what run_away and the choice menu
  // hid, so no trace of an earlier encounter comes up with the overlay.
  if (rt::AnimationPlayer* overlay = kqv_animation(director.menus())) overlay->play("RESET");
  if (rt::Node2D* kqv = kqv_of(director)) kqv->show();
  if (!walker) return;
  set_character_sheet(*walker->sprite, kRetroWalkSheet);
  set_close_camera(*walker, true);
  walker->state = PlayerState::free;
}

rt::Task<> deactivate_kqv_mode(CutsceneDirector& director) {
  director.globals().kqv = false;
  if (HubPlayer* walker = walker_of(director)) {
    walker->speed = kNormalSpeed;
    set_close_camera(*walker, false);
  }
  if (rt::AudioPlayer* music = director.bgm_player()) music->set_volume_linear(0);
  play_static(director);
  if (rt::Node2D* kqv = kqv_of(director)) kqv->hide();
  // The static flickers for 0.6 s, so at 0.5 s the sheet is still swapped under it.
  co_await rt::wait(0.5);
  if (HubPlayer* walker = walker_of(director))
    set_character_sheet(*walker->sprite, walker->player_name());
  if (MenusNode* ui = director.menus()) ui->hide_hud();
  if (HubLevel* hub = director.level()) hub->set_bgm();
  co_await rt::wait(0.01);
  if (rt::AudioPlayer* music = director.bgm_player()) music->play(kHubMusicResume);
  // The final level waits for the static to end. With the option at 0.5 it is 0.177 * 0.5 =
  // 0.0885; at 1.0 it nearly equals the mode's own level, as -15 dB is about 0.178 linear.
  co_await kqv_static_done(director);
  // Back at the player's own music level: the handheld's fixed level was only for its tracks.
  if (rt::AudioPlayer* music = director.bgm_player())
    music->set_volume_linear(
        static_cast<float>(kMusicBase * director.globals().options.get("bgm_volume", 1.0)));
}

rt::Task<> kqv_static_done(CutsceneDirector& director) {
  rt::Ref<rt::AnimationPlayer> noise(kqv_static(director.menus()));
  std::function<bool()> done = [noise] { return !noise || !noise->is_playing(); };
  [[maybe_unused]] const bool finished = co_await rt::poll_until(done, kPollSeconds, -1);
}

// ------------------------------------------------------------------ the message box

rt::Task<> kqv_show_messagebox(CutsceneDirector& director) {
  rt::Node2D* kqv = kqv_of(director);
  rt::Ref<rt::Node2D> box(kqv ? kqv->find_as<rt::Node2D>(kqv_paths::box) : nullptr);
  if (!box) co_return;
  // Opening takes two pictures of 0.3 s each, so a caller that waits for this starts typing 0.6 s
  // later on the full frame.
  set_box_frame(*box, 0);
  box->show();
  co_await rt::wait(kBoxStepSeconds);
  if (!box) co_return;
  set_box_frame(*box, 1);
  co_await rt::wait(kBoxStepSeconds);
}

rt::Task<> kqv_hide_messagebox(CutsceneDirector& director) {
  rt::Node2D* kqv = kqv_of(director);
  rt::Ref<rt::Node2D> box(kqv ? kqv->find_as<rt::Node2D>(kqv_paths::box) : nullptr);
  if (!box) co_return;
  // kqv_show_messagebox does not clear the label, so text left here would be seen while the box
  // opens the next time.
  if (rt::Label* text = box_text(director)) text->text.clear();
  set_box_frame(*box, 0);
  co_await rt::wait(0.2);
  if (box) box->hide();
}

rt::Task<> kqv_reset_messagebox(CutsceneDirector& director) {
  if (rt::Label* text = box_text(director)) text->text.clear();
  co_await rt::wait(0.1);
}

rt::Task<> kqv_message_input(CutsceneDirector& director) {
  rt::SceneTree* tree = director.tree();
  std::function<bool()> answered = [tree] { return page_answered(tree); };
  [[maybe_unused]] const bool done = co_await rt::poll_until(answered, kPollSeconds, -1);
}

rt::Task<> spell_kqv(CutsceneDirector& director, std::string text) {
  rt::Ref<rt::Label> label(box_text(director));
  if (!label) co_return;
  label->text.clear();
  // The box may go away during a wait, hence the test for each letter. "A BALL" takes 5 * 0.05 =
  // 0.25 s, as the space adds no wait.
  for (const char letter : text) {
    if (!label) co_return;
    label->text.push_back(letter);
    if (letter != ' ') co_await rt::wait(kLetterSeconds);
  }
}

rt::Task<> kqv_page(CutsceneDirector& director, std::string text) {
  co_await spell_kqv(director, std::move(text));
  co_await kqv_message_input(director);
  co_await kqv_reset_messagebox(director);
}

rt::Task<> kqv_last_page(CutsceneDirector& director, std::string text) {
  co_await spell_kqv(director, std::move(text));
  co_await kqv_message_input(director);
  co_await kqv_hide_messagebox(director);
}

rt::Task<> kqv_lock_loop(CutsceneDirector& director) {
  rt::Ref<RetroState> state(&retro_state(director));
  state->kqv_locking = true;
  while (state && state->kqv_locking) {
    if (HubPlayer* walker = walker_of(director)) walker->state = PlayerState::locked;
    co_await rt::wait(kPollSeconds);
  }
  // An event frees the player by clearing the flag. Writing the state itself while the loop runs
  // would be overwritten on the next round, at most about 0.01 s later.
  if (HubPlayer* walker = walker_of(director)) walker->state = PlayerState::free;
}

}  // namespace game
