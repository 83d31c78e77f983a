/*
 * Plays the last confrontation of the hub, from the question at the office computer to one of two
 * endings. Answering yes there starts the arrival, which moves the player to a distant void, hangs
 * the boss on the player as a child node and closes on a question with two answers. One answer
 * leads back to an emptied hall and ends the cutscene; the other starts a battle and leaves
 * through the victory or game-over screen. The sequences are coroutines that share the director,
 * the player and the boss, so they hold nodes in checked references and test them again after
 * waiting. Effects such as the glow, the ball's pulse and the hum run beside the main sequence and
 * are timed against its waits.
 */
#include "game/hub/story_kalvoth.h"

#include <functional>
#include <memory>

#include "game/battle/battle_scene.h"
#include "game/game.h"
#include "game/hub/character_parts.h"
#include "game/hub/cutscene_director.h"
#include "game/hub/hub_level.h"
#include "game/hub/hub_player.h"
#include "game/hub/npc_actor.h"
#include "game/menus/menus_node.h"
#include "game/opponents/npc_placement.h"
#include "game/state/core_scene.h"
#include "game/state/music_table.h"
#include "game/state/player_data.h"
#include "runtime/anim/animation.h"
#include "runtime/anim/animation_player.h"
#include "runtime/anim/tween.h"
#include "runtime/audio/audio_player.h"
#include "runtime/core/scene_tree.h"
#include "runtime/core/wait.h"
#include "runtime/render/camera2d.h"
#include "runtime/render/sprite.h"

namespace game {
namespace {

constexpr const char* kBallTexture = "Files/Sprites/Hub/kalvoth_ball.png";
constexpr const char* kCoreTexture = "Files/Sprites/Hub/kalvoth_ball_core.png";
// The far-off void where the boss shows up, and the hall the peaceful ending brings the player
// back to.
constexpr rt::Vec2 kFarAway{-11797, -1917};
constexpr rt::Vec2 kHallReturn{1589, 919};
// The heights are offsets over the player, whose child the boss is: it starts at 500, sinks to
// 360, jumps to 116 for the close-up and glides down to 68.
constexpr double kArrivalHeight = 500;
constexpr double kDescentHeight = 360;
constexpr double kCloseUpHeight = 116;
constexpr double kHoverHeight = 68;
// Added to the boss's present height when the fight begins: from 68 it climbs to 116.
constexpr double kRise = 48;
constexpr double kPulse = 0.06;
constexpr double kFlicker = 0.04;
constexpr double kPoll = 0.01;
// "ball" turns the clone on the spot, each facing this long at speed 1.
constexpr double kBallTurnSeconds = 0.15;
// Twelve turns are three full rounds of the four facings.
constexpr int kBallTurns = 12;
constexpr double kAnimationTimeout = 20;
// The hum's own level, which the arrival plays it at and leaves it at.
constexpr float kHumDb = -8;

const rt::Color kSilhouette = rt::Color::hex("#050505");
const rt::Color kGlimmer = rt::Color::hex("#454545");
const rt::Color kShine = rt::Color::hex("#ffffff50");
const rt::Color kShineDim = rt::Color::hex("#ffffff46");
const rt::Color kOpaqueWhite = rt::Color::hex("#ffffff");
// The loops' steps, one wait after each (named arrays: a loop that waits never walks a braced
// list).
constexpr double kPulseSteps[] = {-kPulse, kPulse};
const rt::Color kGlintSteps[] = {kGlimmer, kSilhouette, kGlimmer, kSilhouette};
const rt::Color kShineSteps[] = {kShineDim, kShine};
const rt::Color kDeathSteps[] = {rt::Color::hex("#ff8080"), rt::Color::hex("#ff9c9c")};
const rt::Color kStruckSteps[] = {rt::Color::hex("#000000"), rt::Color::hex("#ffffff"),
                                  rt::Color::hex("#ff0000")};

// The y axis points down, so a height becomes a negative y.
rt::Vec2 above(double height) {
  return {0, -height};
}

// ------------------------------------------------------------------ the boss actor

rt::Animation ball_animation() {
  // Down, left, up, right, round and round, ending where it began: facing the player.
  static constexpr Facing kTurn[] = {Facing::down, Facing::left, Facing::up, Facing::right};
  std::vector<rt::Keyframe<int>> keys;
  // The loop includes kBallTurns itself, giving 13 keys: the last, at 1.8 s, has index 12, and 12
  // % 4 is 0, which is facing down again.
  for (int i = 0; i <= kBallTurns; ++i)
    keys.push_back({i * kBallTurnSeconds, standing_frame(kTurn[i % 4], true)});
  rt::Animation ball(kBallTurns * kBallTurnSeconds, false);
  ball.track("Sprite", &rt::Sprite::frame, std::move(keys));
  return ball;
}

// Null when the ball or its core is missing; shake_ball takes that as its sign to stop.
rt::Sprite* ball_core(const NpcActor& boss) {
  rt::Sprite* ball = kalvoth_ball(boss);
  return ball ? ball->find_as<rt::Sprite>("Core") : nullptr;
}

// Does nothing without a boss or its sprite, so a caller may pass a reference that has emptied
// meanwhile.
void set_overlay(NpcActor* boss, rt::Color colour) {
  if (boss && boss->kalvoth_sprite) boss->kalvoth_sprite->overlay = colour;
}

void overlay_to(NpcActor* boss, rt::Color colour, double seconds) {
  if (!boss || !boss->kalvoth_sprite) return;
  rt::create_tween(boss)->tween_property(boss->kalvoth_sprite, &rt::Sprite::overlay, colour,
                                         seconds);
}

// The glide of the ball's scale, for a caller that may cut it short.
std::shared_ptr<rt::Tween> ball_to(NpcActor* boss, double scale, double seconds) {
  // Null comes back when there is no ball, so a caller that wants to stop the glide has to test
  // the result first, as kalvoth_fight does. The other callers drop it and let the glide run out.
  rt::Sprite* ball = boss ? kalvoth_ball(*boss) : nullptr;
  if (!ball) return nullptr;
  auto tween = rt::create_tween(boss);
  tween->tween_scale(ball, {scale, scale}, seconds);
  return tween;
}

void play_hum(NpcActor* boss, float db) {
  rt::AudioPlayer* hum = boss ? kalvoth_hum(*boss) : nullptr;
  if (!hum) return;
  // The level is set after the track has started, so the one asked for is the one that stands.
  // Starting at silence and then calling hum_to makes the hum swell up from nothing.
  play_track(*hum, sounds::hum);
  hum->set_volume_db(db);
}

void hum_to(NpcActor* boss, float db, double seconds) {
  rt::AudioPlayer* hum = boss ? kalvoth_hum(*boss) : nullptr;
  if (!hum) return;
  // The tween's callback runs on later frames, so it holds a checked reference and falls silent if
  // the player goes before the fade is over. The fade starts from the volume at the moment of the
  // call, so play_hum has to come first.
  rt::Ref<rt::AudioPlayer> held(hum);
  rt::create_tween(boss)->tween_method<double>(
      [held](double v) {
        if (held) held->set_volume_db(static_cast<float>(v));
      },
      hum->volume_db(), db, seconds);
}

// Waits while the boss's sprite plays, never longer than kAnimationTimeout.
rt::Task<> animation_end(NpcActor* boss) {
  // Holding the animation player by reference lets the wait end at once when the boss goes, or
  // when there was none.
  rt::Ref<rt::AnimationPlayer> playing(boss ? boss->kalvoth_player : nullptr);
  std::function<bool()> done = [playing] { return !playing || !playing->is_playing(); };
  [[maybe_unused]] const bool ended = co_await rt::poll_until(done, kPoll, kAnimationTimeout);
}

// ------------------------------------------------------------------ the boss's effects

// The ball's core breathes in and out until the boss is gone.
rt::Task<> shake_ball(NpcActor* actor) {
  rt::Ref<NpcActor> boss(actor);
  while (true) {
    for (const double by : kPulseSteps) {
      rt::Sprite* core = boss ? ball_core(*boss) : nullptr;
      if (!core) co_return;
      // The two steps cancel out: a scale of 1 goes to 0.94 and back to 1, so the core doesn't
      // drift however long this runs. The core is looked up anew for each step because it may
      // vanish during the wait.
      core->scale = core->scale + rt::Vec2{by, by};
      co_await rt::wait(kFlicker);
    }
  }
}

// The dark shape glints five times, then goes black.
rt::Task<> kalvoth_flash(CutsceneDirector& d, NpcActor* actor) {
  // Each glint takes 1 s and four steps of 0.04 s, so the five last about 5.8 s; with the 2 s of
  // black the close-up comes after about 7.8 s.
  rt::Ref<NpcActor> boss(actor);
  // Runs beside this sequence and goes on through the later scenes, until it finds the core gone.
  rt::start(actor, shake_ball(actor));
  for (int glint = 0; glint < 5; ++glint) {
    co_await rt::wait(1.0);
    for (const rt::Color colour : kGlintSteps) {
      if (!boss) co_return;
      set_overlay(boss.get(), colour);
      co_await rt::wait(kFlicker);
    }
  }
  if (!boss) co_return;
  set_overlay(boss.get(), rt::Color::hex("#000000"));
  co_await rt::wait(2.0);
  rt::Ref<HubPlayer> walker(dynamic_cast<HubPlayer*>(d.player()));
  if (!boss || !walker) co_return;
  // The jump from far off to close up happens while the shape is black, together with the camera's
  // zoom. The zoom and the player's quickened animation are both put back by arrive.
  boss->position = above(kCloseUpHeight);
  walker->camera->zoom = {2, 2};
  walker->anm_player->speed_scale = 4;
  boss->kalvoth_player->play("ball");
  play_hum(boss.get(), kHumDb);
  co_await rt::wait(1.0);
  if (!boss) co_return;
  rt::create_tween(boss.get())->tween_position(boss.get(), above(kHoverHeight), 6.0);
  co_await rt::wait(2.0);
  hum_to(boss.get(), -14, 3.0);
  // The turning takes 1.8 s at normal speed, but the boss arrives with speed 0.3, so it lasts 6 s.
  // About 3 s of that have passed here.
  co_await animation_end(boss.get());
}

// While the boss's own tint is plain white, its glow shimmers; it ends with the boss.
rt::Task<> kalvoth_shine(NpcActor* actor) {
  rt::Ref<NpcActor> boss(actor);
  // Outlasts the 0.7 s glide to kShine that kalvoth_fight starts at the same moment; otherwise
  // both would write the overlay at once.
  co_await rt::wait(0.8);
  // kalvoth_death_flash changes this tint, and that is what ends the shimmer. The overlay is then
  // free for the struck colours in boss_beaten.
  while (boss && boss->kalvoth_sprite->self_modulate == kOpaqueWhite) {
    for (const rt::Color colour : kShineSteps) {
      if (!boss) co_return;
      set_overlay(boss.get(), colour);
      co_await rt::wait(kFlicker);
    }
  }
}

// The beaten boss flickers red until the hub is left.
rt::Task<> kalvoth_death_flash(NpcActor* actor) {
  // Writes the sprite's own tint, not the overlay or the node's modulate, so it can run while
  // boss_beaten flashes the one and fades the other.
  rt::Ref<NpcActor> boss(actor);
  while (true) {
    for (const rt::Color colour : kDeathSteps) {
      if (!boss) co_return;
      boss->kalvoth_sprite->self_modulate = colour;
      co_await rt::wait(kFlicker);
    }
  }
}

// ------------------------------------------------------------------ the speeches

DialogueScript pages(std::string_view name) {
  // Looks in this story's own table of speeches, not in the one shared by the character events.
  return speech_pages(kalvoth_speeches(), name);
}

// Null when there is no player or it is not a HubPlayer; the callers need that type for its camera
// and animation player.
HubPlayer* walker_of(const CutsceneDirector& d) {
  return dynamic_cast<HubPlayer*>(d.player());
}

PlayerData* run_of(const CutsceneDirector& d) {
  return d.globals().player_data.get();
}

// The boss rides along with the player, as its child.
NpcActor* boss_of(const CutsceneDirector& d) {
  // Finds the boss only once run_kalvoth_event has added it to the player; before that, and after
  // it is freed, the result is null.
  HubPlayer* walker = walker_of(d);
  return walker ? walker->find_as<NpcActor>(kKalvothKey) : nullptr;
}

// ------------------------------------------------------------------ the peaceful ending

// Everyone leaves the hall; the player wakes alone in it.
void empty_the_hall(CutsceneDirector& d, NpcActor* boss) {
  // The boss must not be null here; kalvoth_leave tests it just before the call. The people are
  // moved to the parking point and not removed, so the child count holds still during the loop.
  HubInterface* hub = d.globals().hotel.get();
  rt::Node* actors = hub ? hub->find("Actors") : nullptr;
  for (std::size_t i = 0; actors && i < actors->child_count(); ++i)
    if (auto* person = dynamic_cast<rt::Node2D*>(actors->child(i)))
      person->position = kParkedPoint.vec();
  // Comes after the loop, so the player ends up in the hall even if it is one of the actors just
  // parked.
  if (HubPlayer* walker = walker_of(d)) {
    CutsceneDirector::place_actor(*walker, kHallReturn);
    CutsceneDirector::face_direction(*walker, "down");
  }
  boss->queue_free();
}

rt::Task<> kalvoth_leave(CutsceneDirector& d, NpcActor* actor) {
  rt::Ref<NpcActor> boss(actor);
  co_await rt::wait(0.3);
  co_await CutsceneDirector::speak(boss.get(), pages("kalvoth_agrees"));
  d.get_bp(3);
  co_await rt::wait(0.8);
  co_await CutsceneDirector::move_actor(boss.get(), "up", 2);
  co_await rt::wait(0.1);
  if (!boss) co_return;
  CutsceneDirector::face_direction(*boss, "down");
  co_await rt::wait(1.2);
  if (!boss) co_return;
  // Starts silent, so that the fade to -20 two lines on is heard as a swell.
  play_hum(boss.get(), rt::AudioPlayer::kSilenceDb);
  ball_to(boss.get(), 1, 2.0);
  hum_to(boss.get(), -20, 1.0);
  rt::Ref<rt::Sprite> ball(kalvoth_ball(*boss));
  co_await CutsceneDirector::speak(boss.get(), pages("kalvoth_farewell"));
  // The ball needs 2 s to reach full size, but the speech may be over sooner. Waiting for the
  // scale keeps that glide from fighting the later one to 6; a missing ball counts as grown, and
  // the wait gives up after 2 s.
  std::function<bool()> grown = [ball] { return !ball || ball->scale.x >= 1; };
  [[maybe_unused]] const bool settled = co_await rt::poll_until(grown, kPoll, 2.0);
  if (!boss) co_return;
  d.play_sound(sounds::warp_out);
  // Puts the tint at clear white at once, so the next call fades to white from there and not from
  // whatever tint was left.
  d.tint_screen("#ffffff00", 0);
  d.tint_screen("#ffffff", 1.0);
  overlay_to(boss.get(), kOpaqueWhite, 0.5);
  ball_to(boss.get(), 6, 1.2);
  // Longer than the 1 s whitening and the 1.2 s growth of the ball, so the screen is fully covered
  // before the people and the player are moved.
  co_await rt::wait(1.4);
  if (!boss) co_return;
  empty_the_hall(d, boss.get());
  rt::start(&d, d.reset_trans());
  d.tint_screen("#ffffff00", 0.6);
  hum_to(boss.get(), rt::AudioPlayer::kSilenceDb, 1.0);
  co_await rt::wait(1.0);
  if (auto* letter =
          dynamic_cast<rt::Node2D*>(d.level() ? d.level()->find("Objects/Letter") : nullptr))
    letter->position = kParkedPoint.vec();
  // The peaceful ending is the branch that closes the cutscene run_kalvoth_event opened; the fight
  // leaves it open.
  d.end();
}

// ------------------------------------------------------------------ the fight

BattleScene* running_battle(const CutsceneDirector& d) {
  // Null when no battle is up or the node is of another type.
  return dynamic_cast<BattleScene*>(d.globals().battle.get());
}

// Polls until the battle has marked itself over and has its result; gone counts as over.
rt::Task<> battle_result_of(CutsceneDirector& d) {
  // The lambdas look the battle up again on each poll instead of keeping a pointer, since the
  // scene may be taken down between two polls. There are two waits because the battle may be
  // marked over before its result is filled in.
  CutsceneDirector* director = &d;
  std::function<bool()> over = [director] {
    const BattleScene* battle = running_battle(*director);
    return !battle || battle->battle_over;
  };
  [[maybe_unused]] const bool ended = co_await rt::poll_until(over, kPoll, -1);
  std::function<bool()> decided = [director] {
    const BattleScene* battle = running_battle(*director);
    return !battle || !battle->battle_result.empty();
  };
  [[maybe_unused]] const bool known = co_await rt::poll_until(decided, kPoll, -1);
}

void change_to_title(CutsceneDirector& d) {
  if (auto* core = dynamic_cast<CoreScene*>(d.globals().core.get()))
    core->change_scene(title_scene_path);
}

rt::Task<> boss_beaten(CutsceneDirector& d, NpcActor* actor) {
  rt::Ref<NpcActor> boss(actor);
  co_await rt::wait(1.0);
  co_await CutsceneDirector::speak(boss.get(), pages("kalvoth_beaten"));
  co_await rt::wait(1.0);
  // The reference is tested after each wait because the remaining steps write to the boss itself.
  if (!boss) co_return;
  d.play_sound(sounds::super_effective_hit);
  for (const rt::Color colour : kStruckSteps) {
    if (!boss) co_return;
    set_overlay(boss.get(), colour);
    co_await rt::wait(0.08);
  }
  if (!boss) co_return;
  rt::create_tween(boss.get())->tween_modulate(boss.get(), rt::Color::hex("#ff000000"), 0.5);
  co_await rt::wait(2.0);
  Globals& g = d.globals();
  // Set on the globals' flags, not the run's, and before sv_victory, whose save has to contain it.
  g.event_flags.set("kalvoth_unlocked", true);
  co_await d.show_message(std::string(kKalvothUnlockText));
  // Records the clear and writes the save, unlock included, before the results show.
  if (MenusInterface* ui = g.ui.get()) co_await ui->sv_victory(true);
  co_await rt::wait(1.0);
  co_await d.fade_out();
  co_await rt::wait(0.6);
  change_to_title(d);
}

rt::Task<> boss_wins(CutsceneDirector& d, NpcActor* actor) {
  // Reached whenever the run's count of wins has not risen, so also when there is no run to count
  // in.
  rt::Ref<NpcActor> boss(actor);
  hum_to(boss.get(), -18, 2.0);
  co_await rt::wait(1.0);
  co_await CutsceneDirector::speak(boss.get(), pages("kalvoth_victorious"));
  if (MenusInterface* ui = d.globals().ui.get()) co_await ui->sv_game_over(false);
}

// Never ends the cutscene and never frees the player: the battle's own payout waits for a free
// player, so either outcome leaves the run through the results screen.
rt::Task<> kalvoth_fight(CutsceneDirector& d, NpcActor* actor) {
  rt::Ref<NpcActor> boss(actor);
  co_await rt::wait(1.0);
  if (!boss) co_return;
  // The shimmer is started together with the overlay's glide below; its own opening wait lets that
  // glide finish first.
  rt::start(boss.get(), kalvoth_shine(boss.get()));
  play_hum(boss.get(), rt::AudioPlayer::kSilenceDb);
  rt::create_tween(boss.get())->tween_position(boss.get(), boss->position + above(kRise), 2.0);
  overlay_to(boss.get(), kShine, 0.7);
  ball_to(boss.get(), 1, 1.2);
  hum_to(boss.get(), -18, 0.7);
  co_await rt::wait(2.0);
  co_await rt::wait(1.0);
  co_await CutsceneDirector::speak(boss.get(), pages("kalvoth_challenge"));
  // The ball draws in to 0.7 before it bursts out to 6, and the battle starts during the burst:
  // the 0.2 s wait is half of its 0.4 s.
  ball_to(boss.get(), 0.7, 0.5);
  co_await rt::wait(0.8);
  d.play_sound(sounds::warp_out);
  ball_to(boss.get(), 6, 0.4);
  co_await rt::wait(0.2);
  if (!boss) co_return;
  Globals& g = d.globals();
  // Both globals are set before start_battle, so the battle finds them in place as it is set up.
  // The flag is lowered again once the outcome has been played.
  g.versus_kalvoth = true;
  g.enemy = boss.get();
  d.start_battle(kKalvothKey);
  const PlayerData* run = run_of(d);
  // The count to compare with later: 4 here and 5 afterwards means the boss was beaten.
  const int won_before = run ? run->battles_won : 0;
  co_await rt::wait(1.0);
  const std::shared_ptr<rt::Tween> settling = ball_to(boss.get(), 1, 18.0);
  hum_to(boss.get(), rt::AudioPlayer::kSilenceDb, 8.0);
  co_await battle_result_of(d);
  // Fetched only after the wait, and tested, because the battle may be gone by then.
  const BattleScene* battle = running_battle(d);
  if (boss && battle && battle->battle_result == "win") {
    // The beaten boss's ball is gone at once, not still settling back round it.
    if (settling) settling->kill();
    if (rt::Sprite* ball = kalvoth_ball(*boss)) ball->scale = {0, 0};
    rt::start(boss.get(), kalvoth_death_flash(boss.get()));
  }
  // The run is fetched again since it may have been replaced or dropped during the battle. The
  // ending hangs on its count of wins, while the result text above only decides how the boss
  // looks.
  run = run_of(d);
  if (run && run->battles_won > won_before) {
    co_await boss_beaten(d, boss.get());
  } else {
    co_await boss_wins(d, boss.get());
  }
  g.versus_kalvoth = false;
}

void go_back_with_boss(CutsceneDirector& d) {
  // Started on the director and not on the boss, because kalvoth_leave frees the boss and still
  // has steps to play. Without a boss nothing starts.
  if (NpcActor* boss = boss_of(d)) rt::start(&d, kalvoth_leave(d, boss));
}

void fight_boss(CutsceneDirector& d) {
  if (NpcActor* boss = boss_of(d)) rt::start(&d, kalvoth_fight(d, boss));
}

DialogueScript offer(CutsceneDirector& d) {
  DialogueScript script = pages("kalvoth_offer");
  // The answers are plain functions that only start a sequence, so the dialogue box is not held up
  // by the long ending behind them.
  DialogueScript go_back = {d.deferred(&go_back_with_boss)};
  DialogueScript refuse = {d.deferred(&fight_boss)};
  // Cancel takes the last row: the fight.
  script.emplace_back(std::vector<DialogueChoice>{{"Let's go back.", std::move(go_back)},
                                                  {"No way!", std::move(refuse)}});
  return script;
}

// ------------------------------------------------------------------ the arrival

rt::Task<> arrive(CutsceneDirector& d, NpcActor* actor, HubPlayer* walker_node) {
  rt::Ref<NpcActor> boss(actor);
  rt::Ref<HubPlayer> walker(walker_node);
  boss->kalvoth_player->play("walk_down");
  rt::create_tween(boss.get())->tween_position(boss.get(), above(kDescentHeight), 3.0);
  // Started without waiting, so the steps, the sinking from 500 to 360 and the glints in
  // kalvoth_flash all run at once.
  rt::start(boss.get(), CutsceneDirector::move_actor(boss.get(), "down", 4, 0.2));
  co_await kalvoth_flash(d, boss.get());
  if (!boss || !walker) co_return;
  d.start();
  rt::create_tween(walker.get())
      ->tween_property(walker->camera, &rt::Camera2D::zoom, rt::Vec2{1, 1}, 0.3);
  ball_to(boss.get(), 0, 2.0);
  hum_to(boss.get(), rt::AudioPlayer::kSilenceDb, 4.0);
  co_await rt::wait(1.0);
  if (!boss || !walker) co_return;
  if (rt::AudioPlayer* hum = kalvoth_hum(*boss)) {
    hum->stop();
    hum->set_volume_db(kHumDb);
  }
  // Undoes the speed of 4 that kalvoth_flash gave the player and the 0.3 the boss arrived with,
  // before anyone speaks.
  walker->anm_player->speed_scale = 1;
  boss->kalvoth_player->speed_scale = 1;
  CutsceneDirector::face_direction(*walker, "up");
  co_await rt::wait(0.4);
  co_await CutsceneDirector::speak(boss.get(), pages("kalvoth_wakes"));
  co_await rt::wait(0.2);
  co_await CutsceneDirector::speak(boss.get(), pages("kalvoth_loop"));
  co_await rt::wait(0.2);
  // The offer's answers look the boss up again through the player, so there is no point in asking
  // once it is gone.
  if (!boss) co_return;
  co_await CutsceneDirector::speak(boss.get(), offer(d));
}

// The arrival ends on the boss's offer; the chosen ending takes over the cutscene.
rt::Task<> run_kalvoth_event(CutsceneDirector& d) {
  co_await rt::wait(0.3);
  d.start();
  rt::Ref<HubPlayer> walker(walker_of(d));
  if (!walker) co_return;
  if (rt::AudioPlayer* music = d.bgm_player()) music->set_volume_linear(0);
  if (HubLevel* level = d.level()) {
    level->skip_to_final_stage();
    if (auto* pc = level->find_as<rt::Node2D>("Objects/OfficePC"))
      pc->position = kParkedPoint.vec();
  }
  if (PlayerData* run = run_of(d)) run->event_flags.set("endgame", true);
  CutsceneDirector::place_actor(*walker, kFarAway);
  // With dragging off the camera keeps to the player without a margin, so the offsets over the
  // player are also offsets on the screen.
  walker->camera->drag_horizontal_enabled = false;
  walker->camera->drag_vertical_enabled = false;
  auto made = make_kalvoth_boss();
  // Taken before the pointer is moved into the player below, which then owns the boss. If the
  // player vanishes during the 5 s wait, the boss is still owned here and goes with this sequence.
  rt::Ref<NpcActor> boss(made.get());
  made->position = above(kArrivalHeight);
  co_await rt::wait(5.0);
  if (!walker) co_return;
  walker->add_child(std::move(made));
  set_overlay(boss.get(), kSilhouette);
  // Slows the walk and later the turning, whose 1.8 s become 6 s; arrive sets it back to 1.
  boss->kalvoth_player->speed_scale = 0.3;
  CutsceneDirector::place_actor(*walker, kFarAway);
  co_await arrive(d, boss.get(), walker.get());
}

// The boss is called up once the question has closed and the computer has given control back,
// so that giving it back can never cut into the boss's own cutscene.
rt::Task<> run_office_pc(CutsceneDirector& d) {
  d.start();
  co_await rt::wait(0.3);
  rt::Ref<rt::Node2D> walker(d.player());
  // Shared between this sequence and the answer's action, which lives inside the script handed to
  // speak. It stays false on "No", and cancelling takes that last row too.
  auto shut_down = std::make_shared<bool>(false);
  DialogueAction yes = [shut_down] { *shut_down = true; };
  DialogueScript question = {"Shut it down?",
                             std::vector<DialogueChoice>{{"Yes", {yes}}, {"No", {}}}};
  co_await CutsceneDirector::speak(walker.get(), std::move(question));
  d.end();
  if (*shut_down) d.start_beside("kalvoth_event");
}

// clang-format off
constexpr StoryEvent kKalvothEvents[] = {
    {"office_pc",     run_office_pc},
    {"kalvoth_event", run_kalvoth_event},
};
// clang-format on

}  // namespace

// The table is a constant with static lifetime, so the returned view stays valid.
std::span<const StoryEvent> kalvoth_events() {
  return kKalvothEvents;
}

std::unique_ptr<NpcActor> make_kalvoth_boss() {
  // The child names given here are the ones kalvoth_ball, kalvoth_hum and ball_core search for, so
  // they have to change together. The caller owns the boss until it is added to a parent.
  auto boss = std::make_unique<NpcActor>(kKalvothKey, "down");
  boss->kalvoth_player->add_animation("ball", ball_animation());
  boss->make_child<rt::AudioPlayer>("KalvothAudio")->set_volume_db(kHumDb);
  auto* ball = boss->make_child<rt::Sprite>("Ball", kBallTexture);
  // Draws the ball in front of the boss's own sprite.
  ball->z_index = 1;
  ball->make_child<rt::Sprite>("Core", kCoreTexture);
  return boss;
}

// Null when the boss has no such child, which the callers here test for.
rt::Sprite* kalvoth_ball(const NpcActor& boss) {
  return boss.find_as<rt::Sprite>("Ball");
}

rt::AudioPlayer* kalvoth_hum(const NpcActor& boss) {
  return boss.find_as<rt::AudioPlayer>("KalvothAudio");
}

}  // namespace game
