/*
 * Runs the outings' scenes as coroutines over the director, the overlay and nodes of the map. The
 * truck event is one chain: message, roll, wild panel, intro, choice, then escape or catch, and
 * the warp. The two residents share one talk routine, told apart by a counter in RetroState, and
 * the door event sets the old man's counter for his next talk. Residents and door hold the player
 * by starting kqv_lock_loop and must clear its flag at the end, while the truck event writes the
 * locked state once itself.
 */
#include "game/hub/retro_outings.h"

#include <cctype>
#include <functional>
#include <string>

#include "game/game.h"
#include "game/hub/cutscene_director.h"
#include "game/hub/hub_player.h"
#include "game/hub/npc_actor.h"
#include "game/hub/retro_mode.h"
#include "game/hub/retro_overlay.h"
#include "game/hub/retro_script.h"
#include "game/menus/menus_node.h"
#include "game/state/music_table.h"
#include "game/state/player_data.h"
#include "runtime/anim/animation_player.h"
#include "runtime/anim/tween.h"
#include "runtime/audio/audio_player.h"
#include "runtime/core/scene_tree.h"
#include "runtime/core/wait.h"
#include "runtime/input/input.h"
#include "runtime/render/label.h"
#include "runtime/render/sprite.h"

namespace game {
namespace {

constexpr const char* kCreature = "pirra";
constexpr int kCreatureLevel = 5;
constexpr const char* kOldMan = "Old Man";
constexpr const char* kOldLady = "Old Lady";
constexpr rt::Vec2 kOldManHome{8890, -1754};
constexpr rt::Vec2 kOldManAtGym{8942, -2009};
constexpr double kPush = 48;
// The dust is a child of the truck, so these are x offsets from the truck's origin: left of it for
// a roll to the right, right of it for a roll to the left.
constexpr double kDustBehindRight = -41;
constexpr double kDustBehindLeft = 7;

HubPlayer* walker_of(CutsceneDirector& director) {
  return dynamic_cast<HubPlayer*>(director.player());
}

rt::Node2D* overlay_node(CutsceneDirector& director, const char* path) {
  rt::Node2D* kqv = kqv_overlay(director.menus());
  return kqv ? kqv->find_as<rt::Node2D>(path) : nullptr;
}

void set_text(CutsceneDirector& director, const char* path, std::string text) {
  if (auto* label = dynamic_cast<rt::Label*>(overlay_node(director, path)))
    label->text = std::move(text);
}

void play_on(rt::AudioPlayer* player, const char* sound) {
  if (!player) return;
  // The player is shared, so a sound still running on it is cut off before the stream changes.
  player->stop();
  player->set_stream(sound);
  player->play();
}

rt::AudioPlayer* ui_sounds(CutsceneDirector& director) {
  MenusNode* ui = director.menus();
  return ui ? ui->gui_player() : nullptr;
}

bool just_pressed(CutsceneDirector& director, rt::Action action) {
  const rt::SceneTree* tree = director.tree();
  const rt::Input* input = tree ? tree->service<rt::Input>() : nullptr;
  return input && input->is_action_just_pressed(action);
}

// Works byte by byte on its own copy. std::toupper needs a value in the range of unsigned char,
// which the inner cast ensures for bytes above 127.
std::string capitals(std::string text) {
  for (char& letter : text)
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  return text;
}

// The push page names the first unit of the box; a run without units (Kalvoth Mode) has the
// truck give way on its own.
std::string push_page(CutsceneDirector& director) {
  const RetroScript& script = retro_script();
  PlayerData* run = director.globals().player_data.get();
  if (!run || run->player_box->empty() || !run->player_box->front())
    return script.truck_push_unnamed;
  std::string page = script.truck_push;
  // The 6 is the length of "{NAME}". The script's page has to contain that mark: find would
  // otherwise give npos, and replace throws std::out_of_range for such a position.
  page.replace(page.find("{NAME}"), 6, capitals(run->player_box->front()->rix.name));
  return page;
}

rt::Node2D* dust_of(rt::Node2D& truck) {
  // Made at the first push and kept under the truck, so a later push reuses it. A new one starts
  // hidden because push_truck shows it after placing it on the right side.
  if (auto* dust = truck.find_as<rt::Node2D>("Dust")) return dust;
  auto* dust = truck.make_child<rt::Sprite>("Dust", "Files/Sprites/Hub/dust.png");
  dust->hide();
  return dust;
}

// The truck rolls a tile away from the player and its dust drifts back and blinks out.
rt::Task<> push_truck(CutsceneDirector& director) {
  HubInterface* hub = director.globals().hotel.get();
  rt::Ref<rt::Node2D> truck(hub ? hub->find_as<rt::Node2D>("Objects/Truck") : nullptr);
  HubPlayer* walker = walker_of(director);
  if (!truck) co_return;
  // Any facing other than "left", and a missing walker too, sends the truck to the right.
  const bool leftwards = walker && walker->facing_direction == "left";
  const double direction = leftwards ? -1 : 1;
  rt::Ref<rt::Node2D> dust(dust_of(*truck));
  dust->position = {leftwards ? kDustBehindLeft : kDustBehindRight, dust->position.y};
  dust->show();
  auto roll = rt::create_tween(truck.get());
  roll->tween_position(truck.get(), truck->position + rt::Vec2{kPush * direction, 0}, 0.8);
  co_await rt::wait(0.8);
  if (!dust) co_return;
  // During the roll the dust was carried along by its parent; now the truck rests and the dust
  // moves in its local space. After a push to the right it goes from -41 to -89 in 1.0 s. The
  // blink starts 0.4 s into that and is not awaited, so the waits still add up to the drift plus a
  // 0.1 s pause.
  auto drift = rt::create_tween(dust.get());
  drift->tween_position(dust.get(), dust->position - rt::Vec2{kPush * direction, 0}, 1.0);
  co_await rt::wait(0.4);
  if (!dust) co_return;
  rt::start(&director, director.blink_node(dust.get()));
  co_await rt::wait(0.6);  // the rest of the drift
  co_await rt::wait(0.1);
}

void set_up_wild_panel(CutsceneDirector& director) {
  if (auto* enemy = dynamic_cast<rt::Sprite*>(overlay_node(director, kqv_paths::enemy)))
    enemy->frame = 0;
  set_text(director, kqv_paths::enemy_name, capitals(kCreature));
  set_text(director, kqv_paths::enemy_level, std::to_string(kCreatureLevel));
  // Only the first column is offered: there is no fighting a creature out of the box.
  for (std::size_t i = 0; i < std::size(kKqvChoices); ++i) {
    // Each label is named after its choice, so the path needs the entry even where the text
    // becomes blank. Blanking is needed because build_battle_panel gives all labels their text.
    const std::string path = std::string(kqv_paths::input_box) + "/" + kKqvChoices[i];
    set_text(director, path.c_str(), i < 2 ? kKqvChoices[i] : "");
  }
}

// The intro with the creature's cry over the silenced music, and its announcement.
rt::Task<> wild_intro(CutsceneDirector& director) {
  play_retro_track(director, music::retro_wild_battle);
  rt::Ref<rt::AnimationPlayer> intro(kqv_animation(director.menus()));
  if (intro) intro->play("kqv_battle");
  HubPlayer* walker = walker_of(director);
  rt::Ref<rt::AudioPlayer> cry(walker ? walker->gui_player : nullptr);
  if (cry) cry->set_stream(sounds::pirra_cry);
  // These waits follow the keys of kqv_battle. At 4.05 s the trainer is sliding out (3.6 to 4.3
  // s), and the announcement begins at 4.05 + 0.02 + 0.45 = 4.52 s, before the choices come up at
  // 4.95 s. Moving those keys means adjusting the waits here.
  co_await rt::wait(4.05);
  if (rt::AudioPlayer* music = director.bgm_player()) music->set_volume_linear(0);
  if (cry) cry->play();
  co_await rt::wait(0.02);
  rt::start(&director, director.wait_cry());
  co_await rt::wait(0.45);
  co_await spell_kqv(director, retro_script().wild_appears);
  // Typing can end before the animation does. Waiting for both keeps Accept from picking a choice
  // that is not yet visible.
  std::function<bool()> done = [intro] { return !intro || !intro->is_playing(); };
  [[maybe_unused]] const bool finished = co_await rt::poll_until(done, 0.01, -1);
}

// Up and down move between BALL (0) and RUN (1); Accept picks.
rt::Task<int> choose_ball_or_run(CutsceneDirector& director) {
  if (rt::AudioPlayer* sounds = ui_sounds(director)) sounds->set_stream(sounds::retro_button);
  int index = 0;
  for (;;) {
    if (rt::Node2D* pointer = overlay_node(director, kqv_paths::pointer))
      pointer->position = kKqvPointerCells[index];
    // Yields before the keys are read in each round; without a wait the loop would never give
    // control back. With two entries up and down do the same, as 1 - index turns 0 into 1 and 1
    // into 0.
    co_await rt::wait(0.01);
    if (just_pressed(director, rt::Action::up) || just_pressed(director, rt::Action::down))
      index = 1 - index;
    if (just_pressed(director, rt::Action::Accept)) break;
  }
  if (rt::AudioPlayer* sounds = ui_sounds(director)) sounds->play();
  if (rt::Node2D* input_box = overlay_node(director, kqv_paths::input_box)) input_box->hide();
  co_return index;
}

rt::Task<> run_away(CutsceneDirector& director) {
  co_await rt::wait(0.2);
  play_on(ui_sounds(director), sounds::run_away);
  co_await spell_kqv(director, retro_script().got_away);
  co_await rt::wait(0.8);
  // The nodes stay in the overlay for the next encounter; the RESET animation makes them visible
  // again when the mode is next switched on.
  for (const char* path : {kqv_paths::enemy, kqv_paths::enemy_status})
    if (rt::Node2D* node = overlay_node(director, path)) node->hide();
  co_await rt::wait(0.1);
  if (rt::Node2D* trainer = overlay_node(director, kqv_paths::trainer)) trainer->hide();
  set_text(director, kqv_paths::box_text, "");
  co_await rt::wait(0.2);
}

rt::Task<> catch_creature(CutsceneDirector& director) {
  co_await spell_kqv(director, retro_script().ball_thrown);
  co_await rt::wait(0.2);
  rt::Ref<rt::AnimationPlayer> overlay(kqv_animation(director.menus()));
  if (overlay) overlay->play("kqv_veslball");
  std::function<bool()> thrown = [overlay] { return !overlay || !overlay->is_playing(); };
  [[maybe_unused]] const bool landed = co_await rt::poll_until(thrown, 0.01, -1);
  co_await rt::wait(0.6);
  // This sets the music level too, which wild_intro had turned down to 0 for the cry.
  play_retro_track(director, music::retro_capture);
  co_await spell_kqv(director, retro_script().caught);
  co_await rt::wait(1.0);
  if (PlayerData* run = director.globals().player_data.get())
    run->add_vesling_to_box(kCreature, kCreatureLevel);
}

// A resident's one line in the retro box, with the player held still for it.
rt::Task<> resident_talk(CutsceneDirector& director, std::string key, std::string first,
                         std::string second, int RetroState::*state, int state_after) {
  if (HubPlayer* walker = walker_of(director)) rt::start(walker, walker->force_stop_walk());
  rt::start(&director, kqv_lock_loop(director));
  rt::Ref<NpcActor> resident(director.get_npc_node(key));
  if (resident) resident->face_player();
  co_await kqv_show_messagebox(director);
  co_await rt::wait(0.2);
  RetroState& retro = retro_state(director);
  // Read before the counter is overwritten. The old man at 1 says his second line and drops to 0,
  // so the talk after that gives the first again. The old lady at 0 says her first line and goes
  // to 1, where she stays.
  const bool first_line = retro.*state == 0;
  retro.*state = state_after;
  std::string line = first_line ? std::move(first) : std::move(second);
  co_await spell_kqv(director, std::move(line));
  co_await kqv_message_input(director);
  co_await kqv_reset_messagebox(director);
  co_await rt::wait(0.2);
  co_await kqv_hide_messagebox(director);
  if (resident) resident->face_facing_direction();
  // Cleared last, once the box is closed and the resident has turned back. A return added above
  // this line would leave the lock loop running and the player held.
  retro_state(director).kqv_locking = false;
}

}  // namespace

rt::Task<> run_interact_truck(CutsceneDirector& director) {
  if (HubPlayer* walker = walker_of(director)) walker->state = PlayerState::locked;
  co_await kqv_show_messagebox(director);
  // No answer is asked for here: the box closes on its own 0.8 s after the last letter.
  co_await spell_kqv(director, push_page(director));
  co_await rt::wait(0.8);
  co_await kqv_hide_messagebox(director);
  play_on(ui_sounds(director), sounds::boulder_push);
  co_await push_truck(director);
  // Filled in before the intro, whose first key already makes the panel visible.
  set_up_wild_panel(director);
  co_await wild_intro(director);
  const int choice = co_await choose_ball_or_run(director);
  if (choice == 1)
    co_await run_away(director);
  else
    co_await catch_creature(director);
  director.meridane_warp();
}

rt::Task<> run_old_man_event(CutsceneDirector& director) {
  const RetroScript& script = retro_script();
  // His second line comes once after the gym door was tried; then he is back to his first.
  co_await resident_talk(director, kOldMan, script.old_man_first, script.old_man_second,
                         &RetroState::old_man_state, 0);
}

rt::Task<> run_old_lady_event(CutsceneDirector& director) {
  const RetroScript& script = retro_script();
  co_await resident_talk(director, kOldLady, script.old_lady_first, script.old_lady_second,
                         &RetroState::old_lady_state, 1);
}

rt::Task<> run_door_emberlyn(CutsceneDirector& director) {
  if (HubPlayer* walker = walker_of(director)) rt::start(walker, walker->force_stop_walk());
  rt::start(&director, kqv_lock_loop(director));
  co_await rt::wait(0.4);
  rt::Ref<rt::Node2D> walker(director.player());
  if (walker) CutsceneDirector::face_direction(*walker, "up");
  // Sets the counter instead of raising it, so several tries at the door still give the second
  // line once, after which resident_talk puts it back to 0.
  retro_state(director).old_man_state = 1;
  rt::Ref<NpcActor> old_man(director.get_npc_node(kOldMan));
  if (old_man) {
    CutsceneDirector::place_actor(*old_man, kOldManAtGym);
    CutsceneDirector::face_direction(*old_man, "down");
  }
  co_await kqv_show_messagebox(director);
  co_await rt::wait(0.2);
  co_await spell_kqv(director, retro_script().gym_locked);
  co_await kqv_message_input(director);
  co_await kqv_reset_messagebox(director);
  co_await rt::wait(0.2);
  co_await kqv_hide_messagebox(director);
  // The step back from the door runs while the lock still holds, so the player cannot steer during
  // it.
  co_await CutsceneDirector::move_actor(walker.get(), "down", 1);
  retro_state(director).kqv_locking = false;
  if (!old_man) co_return;
  // He returns to fixed coordinates, not to a position saved earlier, so moving him on the map
  // means changing kOldManHome as well.
  CutsceneDirector::place_actor(*old_man, kOldManHome);
  CutsceneDirector::face_direction(*old_man, "left");
}

}  // namespace game
