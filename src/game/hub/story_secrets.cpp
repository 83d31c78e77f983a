/*
 * Runs the hub's hidden events as coroutines on the CutsceneDirector: a keyboard door into two
 * retro outings, a locked room with a candle ritual and a boss battle, an encounter brought on by
 * pacing in one area, and a professor's last challenge. secret_events() publishes them by name,
 * and some hand on to another by starting that name beside themselves. Progress lives in the run's
 * event flags, from which varkul_battle_result() works out how the ritual went. Scenes hold many
 * of their nodes in rt::Ref and test them again after a wait, since a node may be gone by then.
 * add_other_world_decor() builds the candles, stars and glow that the ritual later finds by path,
 * so node names and child order must agree between the two.
 */
#include "game/hub/story_secrets.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "game/game.h"
#include "game/hub/character_parts.h"
#include "game/hub/cutscene_director.h"
#include "game/hub/hub_level.h"
#include "game/hub/hub_map.h"
#include "game/hub/hub_player.h"
#include "game/hub/npc_actor.h"
#include "game/hub/retro_mode.h"
#include "game/hub/retro_overlay.h"
#include "game/menus/code_words.h"
#include "game/menus/hud.h"
#include "game/menus/keyboard_screen.h"
#include "game/menus/menus_node.h"
#include "game/opponents/npc_data.h"
#include "game/state/music_table.h"
#include "game/state/player_data.h"
#include "game/state/save_load.h"
#include "runtime/anim/animation.h"
#include "runtime/anim/animation_player.h"
#include "runtime/anim/tween.h"
#include "runtime/audio/audio_player.h"
#include "runtime/core/scene_tree.h"
#include "runtime/core/wait.h"
#include "runtime/input/input.h"
#include "runtime/physics/trigger_area.h"
#include "runtime/render/camera2d.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/particles.h"
#include "runtime/render/sprite.h"

namespace game {
namespace {

// Radians in one degree, for the skew tweens: 9 * kDegree is about 0.157.
constexpr double kDegree = 3.14159265358979323846 / 180;
constexpr double kTile = CutsceneDirector::tile_size;
constexpr rt::Vec2 kTileDown{0, kTile};
constexpr rt::Vec2 kTileUp{0, -kTile};
// The outings' tracks come in past their openings.
constexpr double kRetroTrackStart = 7.0;
// Full linear volume for the ritual's track, multiplied by the player's bgm_volume option: an
// option of 0.5 gives 0.0885.
constexpr double kMusicLevel = 0.177;
// An animation the events wait for ends within this, or is waited for no longer.
constexpr double kAnimationTimeout = 10;

// The two whites differ in alpha alone, so a modulate moving between them fades a node without
// shifting its hue.
constexpr const char* kOpaqueWhite = "#ffffff";
constexpr const char* kClearWhite = "#ffffff00";

// ------------------------------------------------------------------ small helpers

HubPlayer* walker_of(const CutsceneDirector& d) {
  // Null both when there is no player and when the player is some other kind of node, so callers
  // test the one pointer.
  return dynamic_cast<HubPlayer*>(d.player());
}

// Without a run each flag reads as unset, which callers take as "has not happened yet".
bool run_flag(const CutsceneDirector& d, const char* flag) {
  const PlayerData* run = d.globals().player_data.get();
  return run && run->event_flags.get(flag, false);
}

// Without a run the flag is dropped silently and run_flag goes on answering false.
void set_run_flag(const CutsceneDirector& d, const char* flag) {
  if (PlayerData* run = d.globals().player_data.get()) run->event_flags.set(flag, true);
}

rt::Node* hub_node(const CutsceneDirector& d, const char* path) {
  HubInterface* hub = d.globals().hotel.get();
  return hub ? hub->find(path) : nullptr;
}

// A node of another type gives null just as a missing hub does; callers skip the step in either
// case.
template <class T>
T* hub_node_as(const CutsceneDirector& d, const char* path) {
  return dynamic_cast<T*>(hub_node(d, path));
}

rt::Node* kqv_node(const CutsceneDirector& d, const char* path) {
  rt::Node* overlay = kqv_overlay(d.menus());
  return overlay ? overlay->find(path) : nullptr;
}

// Waits while the animation player plays, never longer than kAnimationTimeout.
rt::Task<> finish_of(rt::AnimationPlayer* player) {
  // The Ref lets the wait end if the player is freed meanwhile. A null player counts as finished
  // at once, so callers may pass a failed lookup. The poll's result is dropped: after this
  // returns, the animation may have ended or merely run out of time.
  rt::Ref<rt::AnimationPlayer> playing(player);
  std::function<bool()> done = [playing] { return !playing || !playing->is_playing(); };
  [[maybe_unused]] const bool ended = co_await rt::poll_until(done, 0.01, kAnimationTimeout);
}

void set_label(const CutsceneDirector& d, const char* path, const char* text) {
  if (auto* label = dynamic_cast<rt::Label*>(kqv_node(d, path))) label->text = text;
}

enum class Glide { steady, easing_out };

// A glide of `by` over `seconds`, awaited.
rt::Task<> glide(rt::Node2D* node, rt::Vec2 by, double seconds, Glide how) {
  // A null node returns without spending `seconds`, so the caller's next step follows immediately.
  if (!node) co_return;
  auto tween = rt::create_tween(node);
  if (how == Glide::easing_out) tween->set_trans(rt::Transition::quad).set_ease(rt::EaseType::out);
  // The target is fixed from the position at this moment. The wait below goes by the clock and
  // does not touch the node again, so the node may vanish during the glide.
  tween->tween_position(node, node->position + by, seconds);
  co_await rt::wait(seconds);
}

// Returns as soon as the tween is set up. A caller that needs the colour reached must wait the
// same number of seconds itself, as varkul_won_over does.
void tint_to(CutsceneDirector& d, rt::ColorRect* tint, const char* colour, double seconds) {
  if (!tint) return;
  rt::create_tween(&d)->tween_property(tint, &rt::ColorRect::color, rt::Color::hex(colour),
                                       seconds);
}

// A script action that runs `call` on the director at the end of the frame, as the dialogue's
// own actions do.
DialogueAction deferred_call(CutsceneDirector& d, std::function<void(CutsceneDirector&)> call) {
  // The director is checked twice, once when the script reaches the action and again when the
  // deferred call runs, because it can go away in between. Code that depends on `call` having
  // happened has to let the frame end first.
  rt::Ref<CutsceneDirector> self(&d);
  return [self, call] {
    if (!self || !self->tree()) return;
    self->tree()->defer(self.get(), [self, call] {
      if (self) call(*self.get());
    });
  };
}

// ------------------------------------------------------------------ the keyboard door

constexpr const char* kDoorQuestion = "ENTER KEY:";
constexpr const char* kBlistering = "The handle is blistering!";
constexpr double kPushSeconds = 0.1;
constexpr rt::Vec2 kTruckStand{7588, -1854};

// The two outings the door opens, each once a run.
struct Outing {
  CodeWords::Match word;
  // Set when the outing opens; from then on the same word counts as spent for this run.
  const char* run_flag;
  const char* sheet;  // the player's retro look on arrival
  rt::Vec2 arrival;
  bool truck;  // the ship's truck is put in place
  const MusicTrack* music;
};

// clang-format off
const Outing kOutings[] = {
    // word                     flag              sheet      arrival            truck  music
    {CodeWords::Match::first,  "pirra_event",    "SurfKQV", {6768, -1506}, true,  &music::retro_surfing},
    {CodeWords::Match::second, "glitchel_event", "AvelKQV", {8920, -1823}, false, &music::retro_volcanic_town},
};
// clang-format on

const Outing* outing_of(CodeWords::Match word) {
  // Null means the word belongs to no outing, which interact_korv treats as a wrong word.
  for (const Outing& outing : kOutings)
    if (outing.word == word) return &outing;
  return nullptr;
}

// Into the retro mode and the outing; the door's cutscene stays on until the ship warp ends it.
rt::Task<> open_outing(CutsceneDirector& d, const Outing* outing) {
  // Marked before anything is shown, so the word is spent even if the outing gets no further than
  // this.
  set_run_flag(d, outing->run_flag);
  activate_kqv_mode(d);
  co_await rt::wait(0.01);
  // Looked up after the wait rather than before it, so the pointer is current when the sheet and
  // position are set.
  rt::Ref<HubPlayer> walker(walker_of(d));
  if (!walker) co_return;
  set_character_sheet(*walker->sprite, outing->sheet);
  if (outing->truck)
    if (auto* truck = hub_node_as<rt::Node2D>(d, "Objects/Truck"))
      CutsceneDirector::place_actor(*truck, kTruckStand);
  CutsceneDirector::place_actor(*walker, outing->arrival);
  CutsceneDirector::face_direction(*walker, "down");
  // The player has already been given the new look and place by now; the track is held back until
  // this wait is over.
  co_await kqv_static_done(d);
  play_retro_track(d, *outing->music, kRetroTrackStart);
}

// The handle burns the hand and the player staggers back a tile; a spent code word says so.
rt::Task<> refuse_at_door(CutsceneDirector& d, bool spent_word) {
  rt::Ref<rt::Node2D> walker(d.player());
  if (!walker) co_return;
  // Started but not awaited, so the hurt effect plays during the push instead of before it.
  rt::start(&d, d.node_hurt(walker.get()));
  co_await glide(walker.get(), kTileDown, kPushSeconds, Glide::steady);
  co_await rt::wait(0.2);
  // A wrong word ends with the push alone; the line about the handle is kept for a word that was
  // right but already used.
  if (!spent_word || !walker) co_return;
  DialogueScript burnt = {kBlistering};
  co_await CutsceneDirector::speak(walker.get(), std::move(burnt));
}

rt::Task<> interact_korv(CutsceneDirector& d) {
  d.start();
  rt::Ref<MenusNode> ui(d.menus());
  // An empty optional means no word was given, and the event then just ends. Otherwise there are
  // three ways on: a fresh word opens its outing, a used one is refused with the spoken line, and
  // an unknown one is refused in silence. Typing the first word twice in one run thus gives the
  // outing, then the burn.
  const std::optional<std::string> typed = co_await ask_for_word(ui, kDoorQuestion);
  if (typed) {
    const CodeWords words = read_code_words(Game::of(d).platform());
    const CodeWords::Match word = words.match(*typed);
    const Outing* outing = outing_of(word);
    if (outing && !run_flag(d, outing->run_flag)) {
      co_await open_outing(d, outing);
      co_return;
    }
    co_await refuse_at_door(d, outing != nullptr);
  }
  d.end();
}

// ------------------------------------------------------------------ the ship warp

constexpr rt::Vec2 kShipReturn{6607, -149};

rt::Task<> meridane_warp(CutsceneDirector& d) {
  d.start();
  // Runs alongside the steps below: 0.4 s into the switch back the player is moved to the return
  // spot, and the camera is reset after that because it has to settle on the new position.
  rt::start(&d, deactivate_kqv_mode(d));
  co_await rt::wait(0.4);
  if (rt::Node2D* walker = d.player()) {
    // This spot serves each way into the warp, whether the player comes from an outing or from the
    // glitch encounter.
    CutsceneDirector::place_actor(*walker, kShipReturn);
    CutsceneDirector::face_direction(*walker, "down");
  }
  co_await d.reset_camera();
  co_await rt::wait(0.25);
  d.end();
}

// ------------------------------------------------------------------ the cursed-key room

constexpr const char* kFennick = "Fennick";
constexpr const char* kVarkul = "Varkul";
constexpr const char* kKey = "cursed_key";
// Once set, the door opens without a key for the rest of the run.
constexpr const char* kKeySpent = "used_cursed_key";
// This run's ritual and its outcome, in the run's flags so that a continued run keeps them.
constexpr const char* kRitualLit = "varkul_ritual";
constexpr const char* kVarkulBeaten = "varkul_beaten";
constexpr rt::Vec2 kVarkulStand{3958, 804};
constexpr rt::Vec2 kRoomArrival{4000, -312};
constexpr rt::Vec2 kRoomReturn{3996, -453};
constexpr rt::Vec2 kRoomExit{7022, -134};
constexpr rt::Vec2 kArenaArrival{3938, 1423};
// Walking speed inside the room, half the normal step; tzr_warp_in sets it and tzr_warp_out
// restores the other.
constexpr int kSlowStep = 2;
constexpr int kNormalStep = 4;

rt::Camera2D* camera_of(const CutsceneDirector& d) {
  HubPlayer* walker = walker_of(d);
  return walker ? walker->camera : nullptr;
}

void set_zoom(const CutsceneDirector& d, double zoom) {
  if (rt::Camera2D* camera = camera_of(d)) camera->zoom = {zoom, zoom};
}

void set_step(const CutsceneDirector& d, int speed) {
  if (HubPlayer* walker = walker_of(d)) walker->speed = speed;
}

// Shown and hidden through alpha, so the node's own visibility is left untouched.
void show_shadow_border(const CutsceneDirector& d, bool shown) {
  MenusNode* ui = d.menus();
  if (rt::Node2D* border = ui ? ui->shadow_border() : nullptr)
    border->modulate = rt::Color::hex(shown ? kOpaqueWhite : kClearWhite);
}

// The parent holds flames and nothing else, in the order add_other_world_decor made them, so child
// 0 is Flame1. Adding another kind of child here would shift the indices used by light_candle.
rt::Node* candles(const CutsceneDirector& d) {
  return hub_node(d, "Tiles/TZR/Fire");
}

// The burning sound plays even if the index is past the last flame or the flame is missing.
void light_candle(CutsceneDirector& d, std::size_t index) {
  rt::Node* fire = candles(d);
  if (fire && index < fire->child_count())
    if (auto* flame = dynamic_cast<rt::Particles*>(fire->child(index))) flame->emitting = true;
  d.play_sound(sounds::burn);
}

void put_out_candles(const CutsceneDirector& d) {
  rt::Node* fire = candles(d);
  // Testing `fire` in the loop condition covers a missing parent: the body then does not run.
  for (std::size_t i = 0; fire && i < fire->child_count(); ++i)
    if (auto* flame = dynamic_cast<rt::Particles*>(fire->child(i))) flame->emitting = false;
}

// Null when the map had no "Arena" region, since add_arena_glow then builds no player; callers
// skip the loop in that case.
rt::AnimationPlayer* cavern(const CutsceneDirector& d) {
  return hub_node_as<rt::AnimationPlayer>(d, "Tiles/TZR/Cavern");
}

DialogueScript fennick_hand_over(CutsceneDirector& d) {
  // Placed after the line in the script, so the key is handed over once the words are done, and
  // deferred to the end of that frame.
  DialogueAction give_key = deferred_call(d, [](CutsceneDirector& c) { c.get_item(kKey); });
  return {"It hums when the lights go out. Upstairs, there's a door that hums back.", give_key};
}

rt::Task<> tzr(CutsceneDirector& d) {
  d.start();
  co_await rt::wait(0.3);
  rt::Ref<NpcActor> fennick(d.get_npc_node(kFennick));
  if (!fennick) {
    d.end();
    co_return;
  }
  DialogueScript hello = {"...Don't look at me like that. I'm not here to battle."};
  co_await CutsceneDirector::speak(fennick.get(), std::move(hello));
  co_await rt::wait(0.6);
  if (!fennick) co_return;
  DialogueScript found = {"Somebody slipped this key into my gym bag. It's been cold ever since."};
  co_await CutsceneDirector::speak(fennick.get(), std::move(found));
  co_await rt::wait(0.3);
  if (!fennick) co_return;
  fennick->face_player();
  co_await rt::wait(0.3);
  if (!fennick) co_return;
  co_await CutsceneDirector::speak(fennick.get(), fennick_hand_over(d));
  co_await rt::wait(0.75);
  if (!fennick) co_return;
  CutsceneDirector::face_direction(*fennick, "down");
  // Moves his dialogue on to the entry for after the gift.
  if (NpcData* data = d.npc()) data->update_dialogue_progression(kFennick, "tzr_end");
  fennick->direction_locked = false;
  d.end();
}

// Serves as an event of its own and as the last part of tzr_door, where its d.end() closes the
// door's cutscene too.
rt::Task<> tzr_warp_in(CutsceneDirector& d) {
  d.start();
  if (NpcActor* varkul = d.get_npc_node(kVarkul))
    CutsceneDirector::place_actor(*varkul, kVarkulStand);
  // Not awaited, so the music fades together with the screen. The move, the zoom and the slower
  // step then all happen while the picture is dark.
  d.fade_out_bgm();
  co_await d.fade_out();
  if (rt::Node2D* walker = d.player()) CutsceneDirector::place_actor(*walker, kRoomArrival);
  if (rt::Camera2D* camera = camera_of(d)) {
    camera->zoom = {3, 3};
    camera->drag_horizontal_enabled = false;
    camera->drag_vertical_enabled = false;
    camera->drag_vertical_offset = -0.5;
  }
  set_step(d, kSlowStep);
  // Both "none" and "lose" show the border; a run that has beaten him enters without it.
  if (varkul_battle_result(d) != "win") show_shadow_border(d, true);
  co_await d.fade_in();
  d.end();
}

rt::Task<> tzr_warp_out(CutsceneDirector& d) {
  d.start();
  co_await d.fade_out();
  // What tzr_warp_in set up is undone between the two fades, so the player does not see the zoom
  // and step change.
  show_shadow_border(d, false);
  if (rt::Node2D* walker = d.player()) CutsceneDirector::place_actor(*walker, kRoomExit);
  co_await d.reset_camera();
  if (rt::Camera2D* camera = camera_of(d)) {
    camera->drag_vertical_offset = 0;
    camera->zoom = {1, 1};
  }
  set_step(d, kNormalStep);
  d.fade_in_bgm();
  co_await d.fade_in();
  d.end();
}

rt::Task<> tzr_door(CutsceneDirector& d) {
  d.start();
  rt::Ref<rt::Node2D> walker(d.player());
  // Tested before the bag, so a second visit costs no key. With one key, the first visit takes the
  // count from 1 to 0 and sets the flag; later visits come through here.
  if (run_flag(d, kKeySpent)) {
    co_await tzr_warp_in(d);
    co_return;
  }
  PlayerData* run = d.globals().player_data.get();
  if (run && run->item_bag.get(kKey, 0) > 0) {
    // Takes one key off the count instead of clearing it, so any others stay in the bag.
    run->item_bag.set(kKey, run->item_bag.get(kKey, 0) - 1);
    set_run_flag(d, kKeySpent);
    DialogueScript used = {"Used the CURSED KEY."};
    co_await CutsceneDirector::speak(walker.get(), std::move(used));
    co_await tzr_warp_in(d);
    co_return;
  }
  DialogueScript locked = {"The door is locked.", "...Somehow, that's a relief."};
  co_await CutsceneDirector::speak(walker.get(), std::move(locked));
  d.end();
}

rt::Task<> menorah(CutsceneDirector& d) {
  d.start();
  rt::Ref<rt::Node2D> walker(d.player());
  const std::string result = varkul_battle_result(d);
  // The choice is offered while the ritual has not been lit this run. Afterwards there is just a
  // one-line answer, so it cannot be lit twice.
  if (result == "none") {
    rt::Ref<CutsceneDirector> self(&d);
    // This branch returns without ending the cutscene, so each choice must see to it: Leave ends
    // it here, and lighting hands over to light_menorah, which calls end() at its own close.
    DialogueAction leave = [self] {
      if (self) self->end();
    };
    DialogueAction light = [self] {
      if (self) self->start_beside("light_menorah");
    };
    // Cancel takes the last entry, as on every list: it lights the menorah.
    std::vector<DialogueChoice> choices = {{"Leave", {leave}}, {"Light the menorah", {light}}};
    DialogueScript presence = {"You feel a terrifying presence.", std::move(choices)};
    co_await CutsceneDirector::speak(walker.get(), std::move(presence));
    co_return;
  }
  DialogueScript answer = {result == "win" ? "You prevailed." : "It rejects you."};
  co_await CutsceneDirector::speak(walker.get(), std::move(answer));
  d.end();
}

rt::Sprite* pentagram(const CutsceneDirector& d, const char* name) {
  rt::Node* tzr_layer = hub_node(d, "Tiles/TZR");
  return tzr_layer ? tzr_layer->find_as<rt::Sprite>(name) : nullptr;
}

// Runs beside light_menorah in two stages. From 0 to 4.5 s the inner star appears as a faint
// shadow (alpha 1e, about 0.12) and shrinks to 0.9; after a 1 s pause both stars turn red and grow
// for 12 s, until 17.5 s.
rt::Task<> pentagram_rise(CutsceneDirector& d) {
  rt::Ref<rt::Sprite> inner(pentagram(d, "Pentagram1"));
  rt::Ref<rt::Sprite> outer(pentagram(d, "Pentagram2"));
  if (!inner || !outer) co_return;
  auto gather = rt::create_tween(&d);
  // Makes colour and scale change together; one after the other they would take 9 s and overrun
  // the wait below.
  gather->set_parallel();
  gather->tween_modulate(inner.get(), rt::Color::hex("#0000001e"), 4.5);
  gather->tween_scale(inner.get(), {0.9, 0.9}, 4.5);
  co_await rt::wait(4.5);
  co_await rt::wait(1.0);
  if (!inner || !outer) co_return;
  auto redden = rt::create_tween(&d);
  redden->set_parallel();
  redden->tween_modulate(inner.get(), rt::Color::hex("#ff0000"), 12);
  redden->tween_modulate(outer.get(), rt::Color::hex("#ff0000"), 12);
  redden->tween_scale(inner.get(), {1.1, 1.1}, 12);
  redden->tween_scale(outer.get(), {1.2, 1.2}, 12);
}

rt::Task<> light_menorah(CutsceneDirector& d) {
  co_await rt::wait(0.1);
  d.start();
  co_await rt::wait(1.0);
  // Varkul is revealed for good the moment the menorah is lit, whatever the battle brings, so
  // the flag goes to the save file at once.
  Game& game = Game::of(d);
  game.globals.event_flags.set("varkul", true);
  game.save.save_data();
  // From here until kVarkulBeaten is set, varkul_battle_result answers "lose", so a ritual broken
  // off midway counts as lost.
  set_run_flag(d, kRitualLit);
  // Not awaited: the stars develop while the candles are lit, and are hidden near the end whatever
  // stage they have reached. With seven candles that comes after 6 * 2.0 + 4.9 = 16.9 s, shortly
  // before their last tween would finish.
  rt::start(&d, pentagram_rise(d));
  const rt::Node* fire = candles(d);
  const std::size_t count = fire ? fire->child_count() : 0;
  // Lights every candle but the last, two seconds apart. Writing i + 1 < count instead of i <
  // count - 1 matters for an empty list, where the unsigned subtraction would wrap round to a huge
  // number.
  for (std::size_t i = 0; i + 1 < count; ++i) {
    light_candle(d, i);
    co_await rt::wait(2.0);
  }
  co_await rt::wait(0.8);
  rt::Ref<rt::ColorRect> tint(d.menus() ? d.menus()->screen_tint() : nullptr);
  // Set directly, not tweened, so the screen goes black at a stroke. The last candle is lit behind
  // it, and the move to the arena stays hidden.
  if (tint) tint->color = rt::Color::hex("#000000");
  co_await rt::wait(1.5);
  // The guard keeps count - 1 from wrapping when there are no candles.
  if (count > 0) light_candle(d, count - 1);
  co_await rt::wait(1.5);
  if (rt::Node2D* walker = d.player()) {
    CutsceneDirector::place_actor(*walker, kArenaArrival);
    CutsceneDirector::face_direction(*walker, "up");
  }
  if (rt::AnimationPlayer* loop = cavern(d)) loop->play("cavern_loop");
  set_zoom(d, 2);
  co_await rt::wait(0.1);
  if (rt::AudioPlayer* music = d.bgm_player()) {
    // tzr_warp_in faded the hub's music out, so the new track is given its level explicitly; an
    // unset option counts as full volume.
    play_track(*music, music::otherworld_talk);
    music->set_volume_linear(
        static_cast<float>(kMusicLevel * d.globals().options.get("bgm_volume", 1.0)));
  }
  co_await rt::wait(1.0);
  // Fades the black to fully transparent over 6 s without waiting, so the cutscene ends while the
  // arena is still coming into view.
  tint_to(d, tint.get(), "#18181800", 6);
  for (const char* name : {"Pentagram1", "Pentagram2"})
    if (rt::Sprite* star = pentagram(d, name)) star->hide();
  d.end();
}

// The beaten boss flickers red for as long as he stands in the hub.
rt::Task<> varkul_death_flash(NpcActor* actor) {
  rt::Ref<NpcActor> varkul(actor);
  while (varkul && varkul->sprite) {
    varkul->sprite->modulate = rt::Color::hex("#ff8080");
    co_await rt::wait(0.04);
    // Both the actor and his sprite are tested again after the wait; losing either is what ends
    // this otherwise endless loop.
    if (!varkul || !varkul->sprite) co_return;
    varkul->sprite->modulate = rt::Color::hex("#ff9c9c");
    co_await rt::wait(0.04);
  }
}

rt::Task<> varkul_won_over(CutsceneDirector& d, NpcActor* actor) {
  rt::Ref<NpcActor> varkul(actor);
  // Recorded before the scene plays, so the win stands even if he is gone and the function returns
  // early.
  set_run_flag(d, kVarkulBeaten);
  rt::start(&d, d.node_hurt(varkul.get()));
  co_await glide(varkul.get(), kTileUp, 0.2, Glide::easing_out);
  co_await rt::wait(0.1);
  if (!varkul) co_return;
  // Started on him and not awaited, because it has no end of its own: awaiting it would hold up
  // the scene for as long as he exists.
  rt::start(varkul.get(), varkul_death_flash(varkul.get()));
  co_await rt::wait(0.6);
  DialogueScript beaten = {
      "Hah... so the candles chose well this time.",
      "Walk on, little flame. The dark is patient. It will keep your seat warm."};
  co_await CutsceneDirector::speak(varkul.get(), std::move(beaten));
  co_await rt::wait(0.3);
  rt::Ref<rt::ColorRect> tint(d.menus() ? d.menus()->screen_tint() : nullptr);
  // A flash to near white, then down to an opaque dark grey. It leaves the screen covered, as the
  // fade-out does after a defeat, so varkul_event can move the player unseen in both cases.
  tint_to(d, tint.get(), "#f8f8f8", 0.8);
  co_await rt::wait(0.8);
  tint_to(d, tint.get(), "#202020", 0.8);
  co_await rt::wait(0.8);
}

rt::Task<> varkul_turned_away(CutsceneDirector& d, NpcActor* actor) {
  rt::Ref<NpcActor> varkul(actor);
  // The candles go out on a defeat alone; after a victory they keep burning.
  put_out_candles(d);
  rt::Ref<rt::Node2D> walker(d.player());
  rt::start(&d, d.node_hurt(walker.get()));
  co_await glide(walker.get(), kTileDown, 0.2, Glide::easing_out);
  co_await rt::wait(0.6);
  DialogueScript scorn = {"Too weak. The flames were wasted on you.",
                          "Crawl back to your bright little hotel and its bright little cups.",
                          "And never light what you cannot keep burning."};
  co_await CutsceneDirector::speak(varkul.get(), std::move(scorn));
  co_await rt::wait(0.3);
  co_await d.fade_out();
}

rt::Task<> varkul_event(CutsceneDirector& d) {
  d.start();
  co_await rt::wait(3.0);
  rt::Ref<NpcActor> varkul(d.get_npc_node(kVarkul));
  const PlayerData* run = d.globals().player_data.get();
  if (!varkul || !run) {
    d.end();
    co_return;
  }
  // The battle hands back no result here, so the win count is noted first and compared afterwards:
  // 4 before and 5 after is a win, still 4 is a defeat.
  const int won_before = run->battles_won;
  // Set before start_battle, so the battle finds its opponent already in place.
  d.globals().enemy = varkul.get();
  CutsceneDirector::face_direction(*varkul, "right");
  co_await rt::wait(0.6);
  if (!varkul) co_return;
  CutsceneDirector::face_direction(*varkul, "down");
  co_await rt::wait(2.0);
  co_await CutsceneDirector::move_actor(varkul.get(), "down", 3, 0.8);
  co_await rt::wait(0.1);
  d.start_battle(kVarkul);
  co_await rt::wait(1.0);
  co_await d.wait_battle_end();
  // Fetched again because the run's data may have been replaced or dropped during the battle. If
  // there is none, the outcome counts as a defeat.
  const PlayerData* after = d.globals().player_data.get();
  if (after && after->battles_won > won_before)
    co_await varkul_won_over(d, varkul.get());
  else
    co_await varkul_turned_away(d, varkul.get());
  // Hidden after either outcome; following a defeat, tzr_warp_in shows it again on the next visit.
  show_shadow_border(d, false);
  if (rt::Node2D* walker = d.player()) CutsceneDirector::place_actor(*walker, kRoomReturn);
  // Back from the arena's zoom of 2 to the 3 that tzr_warp_in uses for the room.
  set_zoom(d, 3);
  co_await rt::wait(1.6);
  co_await d.fade_in();
  if (rt::AnimationPlayer* loop = cavern(d)) loop->stop();
  if (HubLevel* hub = d.level()) hub->set_bgm();
  d.end();
}

// ------------------------------------------------------------------ the glitch area

constexpr const char* kGlitchArea = "TransAreas/glitch_area";
// The encounter comes on the count after this many.
constexpr int kGlitchCounts = 16;
// The name is stored with its full stop, while the overlay's label is written without one.
constexpr const char* kGlitchSpecies = "GLITCHEL.";
constexpr int kGlitchLevel = 9;
constexpr int kCandies = 9;
constexpr int kMoneyGift = 500;
constexpr double kHealthBarSeconds = 12;

// Tests for a held key, not a fresh press, so holding one direction is enough to count.
bool pacing(const CutsceneDirector& d) {
  const rt::Input* input = d.tree() ? d.tree()->service<rt::Input>() : nullptr;
  return input &&
         (input->is_action_pressed(rt::Action::up) || input->is_action_pressed(rt::Action::down));
}

// Counts the polls in which up or down is held while the player stands in the area; left and
// right never count, and leaving the area drops the count.
rt::Task<> glitchel_area(CutsceneDirector& d) {
  rt::Ref<rt::TriggerArea> area(hub_node_as<rt::TriggerArea>(d, kGlitchArea));
  rt::Ref<rt::Node2D> walker(d.player());
  int count = 0;
  // The count is local and dies with this loop, so leaving the area starts it afresh. There is no
  // d.start() here because the player has to stay free to walk.
  while (area && walker && area->overlaps(dynamic_cast<rt::GridBody*>(walker.get()))) {
    if (pacing(d)) {
      // Each counted poll costs 0.3 + 0.01 s. Sixteen of them pass and the seventeenth starts the
      // encounter, after about 4.96 s of holding; letting go pauses the count without clearing it.
      if (++count > kGlitchCounts) {
        d.start_beside("glitchel_encounter");
        co_return;
      }
      co_await rt::wait(0.3);
    }
    co_await rt::wait(0.01);
  }
}

// Speed 0 freezes the overlay's animation on its current frame while text is shown, and 1 lets it
// go on from there.
void set_overlay_speed(const CutsceneDirector& d, double speed) {
  if (rt::AnimationPlayer* overlay = kqv_animation(d.menus())) overlay->speed_scale = speed;
}

// The four answers on the 2 x 2 grid, in the order of the input box's cells: index 0 and 1
// down the left column, 2 and 3 down the right.
enum class GlitchGift { candies, money, health, itself };

// The grid cursor: up and down swap the row, left and right the column; Accept, in a poll
// without a sideways press, picks. Cancel does nothing.
rt::Task<GlitchGift> pick_glitch_gift(CutsceneDirector& d) {
  int index = 0;
  while (true) {
    const rt::Input* input = d.tree() ? d.tree()->service<rt::Input>() : nullptr;
    if (input) {
      const bool sideways = input->is_action_just_pressed(rt::Action::left) ||
                            input->is_action_just_pressed(rt::Action::right);
      // Flipping the lowest bit swaps the row within a column: 0 with 1, 2 with 3.
      if (input->is_action_just_pressed(rt::Action::up) ||
          input->is_action_just_pressed(rt::Action::down))
        index ^= 1;
      // Moves by two to change the column and keep the row: 0 goes to 2, 3 goes to 1. From the
      // start, right and then down leads 0, 2, 3, which is `itself`.
      if (sideways) index = index < 2 ? index + 2 : index - 2;
      if (auto* pointer = dynamic_cast<rt::Node2D*>(kqv_node(d, kqv_paths::pointer)))
        pointer->position = kKqvPointerCells[static_cast<std::size_t>(index)];
      if (!sideways && input->is_action_just_pressed(rt::Action::Accept)) break;
    }
    co_await rt::wait(0.01);
  }
  // Plays the button sound that glitchel_encounter loaded beforehand; no stream is chosen here.
  if (MenusNode* ui = d.menus(); ui && ui->gui_player()) ui->gui_player()->play();
  if (auto* input_box = dynamic_cast<rt::Node2D*>(kqv_node(d, kqv_paths::input_box)))
    input_box->hide();
  // The cast relies on GlitchGift listing its values in cell order, and the index stays within 0
  // to 3.
  co_return static_cast<GlitchGift>(index);
}

// The HUD's run-health bar fills to its whole width, slowly.
void grow_health_bar(CutsceneDirector& d) {
  MenusNode* ui = d.menus();
  Hud* hud = ui ? ui->hud() : nullptr;
  auto* bar = hud ? hud->find_as<rt::Node2D>("Player/Bar") : nullptr;
  // Only x is stretched to 1; y keeps its present scale so the bar's height does not change.
  if (bar) rt::create_tween(bar)->tween_scale(bar, {1, bar->scale.y}, kHealthBarSeconds);
}

void give_glitch_gift(CutsceneDirector& d, GlitchGift gift) {
  PlayerData* run = d.globals().player_data.get();
  if (!run) return;
  switch (gift) {
    case GlitchGift::candies:
      for (int i = 0; i < kCandies; ++i) d.get_item("rare_candy");
      break;
    case GlitchGift::money:
      run->set_money(run->money() + kMoneyGift);
      break;
    case GlitchGift::health:
      // The health itself is full at once; the bar catches up over twelve seconds.
      run->player_hp = 100.0;
      grow_health_bar(d);
      break;
    // The encounter sends this choice to catch_glitchel, so nothing is given here.
    case GlitchGift::itself:
      break;
  }
}

rt::Task<> catch_glitchel(CutsceneDirector& d, std::shared_ptr<rt::Tween> glide_down) {
  co_await rt::wait(0.2);
  co_await spell_kqv(d, "AVEL  threw  a\nVESLBALL!");
  co_await rt::wait(0.2);
  rt::AnimationPlayer* overlay = kqv_animation(d.menus());
  if (overlay) overlay->play("kqv_veslball");
  co_await finish_of(overlay);
  co_await rt::wait(0.6);
  // The pitch tween runs for 32 s and could still be going; left alive, it would pull the pitch
  // down again right after the reset.
  glide_down->kill();
  if (rt::AudioPlayer* music = d.bgm_player()) music->set_pitch_scale(1);
  play_retro_track(d, music::retro_capture);
  co_await spell_kqv(d, "All  right!\nGLITCHEL  was  caught!");
  co_await rt::wait(2.0);
  co_await kqv_reset_messagebox(d);
  co_await rt::wait(4.0);
  co_await spell_kqv(d, "GLITCHEL:  I  SEE\nYOU  NOW.");
  co_await rt::wait(1.0);
  // The run is looked up at the end of the long scene, not held across its waits.
  if (PlayerData* run = d.globals().player_data.get())
    run->add_vesling_to_box(kGlitchSpecies, kGlitchLevel);
}

rt::Task<> glitchel_encounter(CutsceneDirector& d) {
  if (HubPlayer* walker = walker_of(d)) {
    rt::start(walker, walker->force_stop_walk());
    // This event has no d.start() of its own, so the player is held by the state set here until
    // the last line frees him.
    walker->state = PlayerState::locked;
  }
  co_await rt::wait(0.4);
  set_label(d, kqv_paths::enemy_name, "GLITCHEL");
  set_label(d, kqv_paths::enemy_level, "146");
  if (auto* enemy = dynamic_cast<rt::Sprite*>(kqv_node(d, kqv_paths::enemy))) enemy->frame = 1;
  rt::Ref<rt::AudioPlayer> music(d.bgm_player());
  play_retro_track(d, music::retro_wild_battle);
  if (rt::AnimationPlayer* overlay = kqv_animation(d.menus())) overlay->play("kqv_battle");
  HubPlayer* walker = walker_of(d);
  rt::Ref<rt::AudioPlayer> gui(walker ? walker->gui_player : nullptr);
  // Loaded about four seconds early, so that play() alone is needed at the moment of the cry.
  if (gui) gui->set_stream(sounds::glitch_cry);
  co_await rt::wait(4.05);
  if (music) music->set_volume_linear(0);
  if (gui) gui->play();
  co_await rt::wait(0.02);
  co_await d.wait_cry();

  // The track slows and deepens while the creature looms.
  auto glide_down = rt::create_tween(&d);
  // Goes to half pitch over 32 s. The getter and setter hold the Ref, so the tween copes if the
  // music player disappears, reading 1.0 and writing nothing.
  if (music)
    glide_down->tween_property<double>(
        [music] { return music ? double(music->pitch_scale()) : 1.0; },
        [music](double pitch) {
          if (music) music->set_pitch_scale(float(pitch));
        },
        0.5, 32);

  co_await rt::wait(3.0);
  set_overlay_speed(d, 0);
  co_await rt::wait(0.2);
  co_await kqv_page(d, "A  wild  GLITCHEL\nappeared!");
  co_await rt::wait(2.0);
  co_await kqv_page(d, "GLITCHEL:  WHAT\nDO  YOU  WANT?");
  co_await rt::wait(0.1);
  set_overlay_speed(d, 1);

  // The order must match both kKqvChoices and GlitchGift, because the index picked on the grid is
  // what selects the gift.
  const char* answers[] = {"EXP", "$", "HP", "YOU"};
  for (std::size_t i = 0; i < std::size(kKqvChoices); ++i)
    set_label(d, (std::string(kqv_paths::input_box) + "/" + kKqvChoices[i]).c_str(), answers[i]);
  if (MenusNode* ui = d.menus(); ui && ui->gui_player())
    ui->gui_player()->set_stream(sounds::retro_button);
  const GlitchGift gift = co_await pick_glitch_gift(d);

  if (gift == GlitchGift::itself) {
    co_await catch_glitchel(d, glide_down);
  } else {
    co_await rt::wait(0.8);
    co_await spell_kqv(d, "GLITCHEL  guides\nyour  hand...");
    co_await rt::wait(1.0);
    give_glitch_gift(d, gift);
  }
  d.start_beside("meridane_warp");
  // After a gift the pitch tween may still be running, so it has to stop before the pitch goes
  // back to 1. After a catch this is a second kill of the same tween.
  glide_down->kill();
  if (music) music->set_pitch_scale(1);
  // The warp's own cutscene still holds the player: with the retro mode off, walking waits for
  // the cutscene to be over.
  if (HubPlayer* after = walker_of(d)) after->state = PlayerState::free;
}

// ------------------------------------------------------------------ the professor

constexpr const char* kProfessor = "Telvin";
// Snapped to its tile: the one directly above the player.
constexpr rt::Vec2 kAbovePlayer{0, -70};
// Far outside the map: the beaten professor is moved away rather than freed.
constexpr rt::Vec2 kGone{9999, 9999};

rt::Task<> anything_stupid(CutsceneDirector& d) {
  d.start();
  co_await rt::wait(0.3);
  rt::Ref<NpcActor> professor(d.get_npc_node(kProfessor));
  if (professor) {
    CutsceneDirector::face_direction(*professor, "left");
    DialogueScript warning = {
        "Champion! Promise me you won't do anything stupid. That office is shut."};
    co_await CutsceneDirector::speak(professor.get(), std::move(warning));
    co_await rt::wait(0.3);
    if (professor) CutsceneDirector::face_direction(*professor, "down");
  }
  // Set even if the professor was not found, so the event still counts as done.
  set_run_flag(d, "anything_stupid");
  d.end();
}

// He leans in and out of the world: a wobble of his skew while his tint turns to `tint` over
// the 2 s this waits.
rt::Task<> professor_wobble(CutsceneDirector& d, NpcActor* actor, const char* tint) {
  rt::Ref<NpcActor> professor(actor);
  if (!professor) co_return;
  // The three skew steps follow one another, 0.8 + 0.6 + 0.3 = 1.7 s, and end upright. The tint
  // has its own tween so that it runs alongside for 2 s, and the wait covers both.
  auto wobble = rt::create_tween(professor.get());
  wobble->set_trans(rt::Transition::sine).set_ease(rt::EaseType::in_out);
  wobble->tween_skew(professor.get(), 9 * kDegree, 0.8);
  wobble->tween_skew(professor.get(), -4 * kDegree, 0.6);
  wobble->tween_skew(professor.get(), 0, 0.3);
  rt::create_tween(&d)->tween_modulate(professor.get(), rt::Color::hex(tint), 2);
  co_await rt::wait(2.0);
}

DialogueScript professor_challenge(CutsceneDirector& d) {
  DialogueAction battle = deferred_call(d, [](CutsceneDirector& c) { c.start_battle(kProfessor); });
  return {"You came back. I hoped you wouldn't.",
          "Every week a new champion, and every week the same walk past this office.",
          "I built this tournament. Nobody asked if I could still win it.",
          "No crowd. No prize money. Just you and me. Show me, champion.", battle};
}

rt::Task<> telvin_event(CutsceneDirector& d) {
  d.start();
  if (HubLevel* hub = d.level()) hub->skip_to_final_stage();
  const PlayerData* run = d.globals().player_data.get();
  // With no run this is 0, and the missing run afterwards leads to the farewell instead of the
  // victory scene.
  const int won_before = run ? run->battles_won : 0;
  set_run_flag(d, "telvin_event");
  rt::Ref<NpcActor> professor(d.get_npc_node(kProfessor));
  rt::Ref<rt::Node2D> walker(d.player());
  if (!professor || !walker) {
    d.end();
    co_return;
  }
  d.globals().enemy = professor.get();
  // Made transparent before he is placed, so he does not pop into view; the wobble then fades him
  // in.
  professor->modulate = rt::Color::hex("#ffffff00");
  CutsceneDirector::place_actor(*professor, walker->position + kAbovePlayer);
  CutsceneDirector::face_direction(*professor, "down");
  co_await professor_wobble(d, professor.get(), kOpaqueWhite);
  if (!professor || !walker) co_return;
  CutsceneDirector::face_direction(*walker, "up");
  co_await CutsceneDirector::speak(professor.get(), professor_challenge(d));
  // The challenge's last script entry starts the battle through a deferred call, so this pause
  // gives it its turn before the wait for the battle's end.
  co_await rt::wait(0.1);
  co_await d.wait_battle_end();
  // Moved on whatever the outcome, before the win count is compared.
  if (NpcData* data = d.npc()) data->update_dialogue_progression(kProfessor, "-1");
  const PlayerData* after = d.globals().player_data.get();
  if (after && after->battles_won > won_before) {
    co_await professor_wobble(d, professor.get(), kClearWhite);
    if (professor) professor->position = kGone;
  } else {
    DialogueScript farewell = {"Not this week, then.",
                               "Rest up, champion. The hall opens again next week, and so will I."};
    co_await CutsceneDirector::speak(professor.get(), std::move(farewell));
  }
  d.end();
}

// ------------------------------------------------------------------ the table

// clang-format off
constexpr StoryEvent kSecretEvents[] = {
    {"interact_korv",      interact_korv},
    {"meridane_warp",      meridane_warp},
    {"tzr",                tzr},
    {"tzr_door",           tzr_door},
    {"tzr_warp_in",        tzr_warp_in},
    {"tzr_warp_out",       tzr_warp_out},
    {"menorah",            menorah},
    {"light_menorah",      light_menorah},
    {"varkul_event",       varkul_event},
    {"glitchel_area",      glitchel_area},
    {"glitchel_encounter", glitchel_encounter},
    {"anything_stupid",    anything_stupid},
    {"telvin_event",       telvin_event},
};
// clang-format on

// ------------------------------------------------------------------ the other-world decor

constexpr const char* kPentagramSheet = "Files/Sprites/Hub/pentagram.png";
constexpr rt::Vec2 kPentagramCentre{4008, -456};
constexpr rt::Vec2 kCandleSize{6, 14};
constexpr double kCavernSeconds = 4;

// Flame and stick go under separate parents, so that a flame's child index equals its candle's
// position in the row.
void add_candle(rt::Node& fire, rt::Node& wax, rt::Vec2 at, int number) {
  auto* stick = wax.make_child<rt::ColorRect>("Candle" + std::to_string(number), kCandleSize,
                                              rt::Color::hex("#e8dcc4"));
  // `at` is the point of the wick: the stick is centred below it and the flame sits on it. For a
  // point at (100, 50) the stick starts at (97, 50) and is 6 wide and 14 high.
  stick->position = at - rt::Vec2{kCandleSize.x / 2, 0};
  auto* flame = fire.make_child<rt::Particles>("Flame" + std::to_string(number));
  flame->position = at;
  // Unlit until light_candle reaches it.
  flame->emitting = false;
  flame->amount = 6;
  flame->lifetime = 0.6;
  flame->speed = 18;
  flame->spread = 0.3;
  flame->emission_extents = {1.5, 0};
  flame->particle_size = {3, 3};
  flame->color = rt::Color::hex("#ff9a3c");
}

void add_arena_glow(rt::Node& tzr_layer, const HubMap& map) {
  const HubMapRect* arena = nullptr;
  // There is no break, so if several regions bear this name the last one is used.
  for (const HubMapRect& region : map.camera_limits)
    if (region.name == "Arena") arena = &region;
  if (!arena) return;
  auto* glow = tzr_layer.make_child<rt::ColorRect>("ArenaGlow", arena->rect.size,
                                                   rt::Color::hex("#6a0a1a00"));
  glow->position = arena->rect.position;
  auto* loop = tzr_layer.make_child<rt::AnimationPlayer>("Cavern");
  // Four seconds, looping. The glow rises from alpha 0 to 38 (about 0.22) at 2 s and falls back to
  // 0; the first and last keys are equal, so the loop has no visible seam.
  rt::Animation pulse(kCavernSeconds, true);
  pulse.track("ArenaGlow", &rt::ColorRect::color,
              {{0, rt::Color::hex("#6a0a1a00")},
               {kCavernSeconds / 2, rt::Color::hex("#6a0a1a38")},
               {kCavernSeconds, rt::Color::hex("#6a0a1a00")}});
  loop->add_animation("cavern_loop", std::move(pulse));
}

}  // namespace

// The array has static storage, so the span stays valid. Its names are also used as plain strings
// in start_beside calls, so renaming "light_menorah", "glitchel_encounter" or "meridane_warp"
// means changing those too.
std::span<const StoryEvent> secret_events() {
  return kSecretEvents;
}

std::string varkul_battle_result(const CutsceneDirector& director) {
  // The win is tested first because both flags are set after a victory; the other way round, a win
  // would read as "lose".
  if (run_flag(director, kVarkulBeaten)) return "win";
  if (run_flag(director, kRitualLit)) return "lose";
  return "none";
}

void add_other_world_decor(rt::Node& tzr_layer, const HubMap& map) {
  auto* wax = tzr_layer.make_child<rt::Node2D>("Candles");
  auto* fire = tzr_layer.make_child<rt::Node2D>("Fire");
  // Points are numbered from 1 without gaps: if candle_4 is missing, the loop stops there and a
  // candle_5 is not built.
  for (int number = 1;; ++number) {
    const HubMapPoint* place = map.point("candle_" + std::to_string(number));
    if (!place) break;
    add_candle(*fire, *wax, place->position, number);
  }
  for (const char* name : {"Pentagram1", "Pentagram2"}) {
    auto* star = tzr_layer.make_child<rt::Sprite>(name, kPentagramSheet);
    star->position = kPentagramCentre;
    // Transparent from the start; pentagram_rise is what brings the stars into view.
    star->modulate = rt::Color::hex(kClearWhite);
  }
  add_arena_glow(tzr_layer, map);
}

}  // namespace game
