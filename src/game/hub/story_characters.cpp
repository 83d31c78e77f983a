// The single-character story events. Each takes control, plays its little scene with the
// director's kit, writes the codes that disarm it and gives control back. A person an event
// names who has gone missing meanwhile is skipped rather than waited for, so the player is
// always given back control at the end.
#include "game/hub/story_characters.h"

#include <string>

#include "game/game.h"
#include "game/hub/cutscene_director.h"
#include "game/hub/hub_level.h"
#include "game/hub/npc_actor.h"
#include "game/hub/story_staging.h"
#include "game/opponents/dialogue_binding.h"
#include "game/opponents/npc_data.h"
#include "game/opponents/npc_progression.h"
#include "game/state/player_data.h"
#include "runtime/anim/animation_player.h"
#include "runtime/anim/tween.h"
#include "runtime/core/wait.h"
#include "runtime/render/sprite.h"

namespace game {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Zorath drops in on the tile above the player.
constexpr rt::Vec2 kAbovePlayer{-20, -50};
// Sefira comes running from three tiles to the player's left.
constexpr rt::Vec2 kLeftOfPlayer{-160, -20};
constexpr rt::Vec2 kSefiraHideout{7926, -139};
// Pell's second stand, where Velmire's warning brings him at the semi finals.
constexpr rt::Vec2 kPellStand{1496, 492};
// The professor's stand once the run is under way.
constexpr rt::Vec2 kProfessorStand{1734, 677};
constexpr int kSemiFinals = 2;
constexpr int kTheft = 20;
constexpr int kPayBack = 40;
constexpr double kProfessorLookSeconds = 3;
constexpr double kTalkPollSeconds = 0.2;

// ------------------------------------------------------------------ small steps

std::string code_of(CutsceneDirector& d, const std::string& npc_key) {
  const NpcData* data = d.npc();
  const ProgressionEntry* entry = data ? data->progression.find(npc_key) : nullptr;
  return entry ? entry->dialogue : "-1";
}

void change_money(CutsceneDirector& d, int amount) {
  if (PlayerData* run = d.globals().player_data.get()) run->set_money(run->money() + amount);
}

// A speech that ends with one of the director's operations, called at the end of the frame
// the box reaches it.
DialogueScript speech_then(CutsceneDirector& d, std::string_view speech,
                           void (CutsceneDirector::*operation)(const std::string&),
                           std::string argument) {
  DialogueScript script = speech_pages(speech);
  script.emplace_back(director_call(d, operation, std::move(argument)));
  return script;
}

DialogueScript battle_speech(CutsceneDirector& d, std::string_view speech, std::string team) {
  return speech_then(d, speech, &CutsceneDirector::start_battle, std::move(team));
}

// The script the dialogue table holds for that character and code, playable.
DialogueScript table_script(CutsceneDirector& d, const std::string& npc_key,
                            const std::string& code) {
  NpcData* data = d.npc();
  const NpcScript* script = data ? find_script(data->dialogue, npc_key, code) : nullptr;
  return script ? bind_script(*script, *data, *data) : DialogueScript{};
}

// ------------------------------------------------------------------ Dravic

rt::Task<> run_dravic_event(CutsceneDirector& d) {
  d.start();
  rt::Ref<NpcActor> dravic(d.get_npc_node("Dravic"));
  d.globals().enemy = dravic.get();
  emote(d, "Dravic", "!");
  co_await rt::wait(1.0);
  face(d.player(), "up");
  DialogueScript challenge = table_script(d, "Dravic", "2");
  co_await CutsceneDirector::speak(dravic.get(), std::move(challenge));
  co_await rt::wait(0.2);
  co_await d.wait_battle_end();
  // Inside a cutscene the battle leaves his result talk to the event.
  if (dravic) co_await dravic->interact();
  std::function<bool()> talked = [dravic] { return !dravic || dravic->dialogue_off(); };
  [[maybe_unused]] const bool done = co_await rt::poll_until(talked, kTalkPollSeconds, -1);
  d.end();
}

// ------------------------------------------------------------------ Zorath

rt::Task<> run_zorath_event(CutsceneDirector& d) {
  d.start();
  rt::Ref<NpcActor> zorath(d.get_npc_node("Zorath"));
  rt::Ref<rt::Node2D> walker(d.player());
  HubInterface* hub = d.globals().hotel.get();
  rt::Ref<rt::Node2D> ball(hub ? hub->find_as<rt::Node2D>("Objects/Veslball") : nullptr);
  d.globals().enemy = zorath.get();
  if (zorath && walker) {
    zorath->hide();
    place(zorath.get(), walker->position + kAbovePlayer, "down");
  }

  co_await d.blink_node(ball.get());
  co_await rt::wait(0.2);
  co_await CutsceneDirector::speak(walker.get(), speech_pages("zorath_empty_ball"));
  co_await d.blink_node(zorath.get());
  if (zorath) zorath->show();
  co_await rt::wait(0.4);
  park(ball.get());
  face(walker.get(), "up");

  DialogueScript ambush = battle_speech(d, "zorath_ambush", "Zorath");
  co_await CutsceneDirector::speak(zorath.get(), std::move(ambush));
  co_await d.wait_battle_end();
  // Win or lose, he leaves his gift and goes.
  DialogueScript gift = speech_then(d, "zorath_gift", &CutsceneDirector::get_item, "speed_up");
  co_await CutsceneDirector::speak(zorath.get(), std::move(gift));
  co_await rt::wait(0.3);
  co_await CutsceneDirector::speak(zorath.get(), speech_pages("zorath_farewell"));
  co_await d.blink_node(zorath.get());
  park(zorath.get());
  co_await rt::wait(0.3);
  set_code(d, "Zorath", "2a");
  d.end();
}

// ------------------------------------------------------------------ Velmire

// She squashes flat and springs away upward, both easing in.
rt::Task<> squash_away(rt::Node2D* node) {
  if (!node) co_return;
  rt::Ref<rt::Node2D> held(node);
  auto tween = rt::create_tween(node);
  tween->set_ease(rt::EaseType::in);
  tween->tween_scale(node, {1.2, 0.8}, 0.2);
  tween->tween_scale(node, {0, 3}, 0.1);
  co_await rt::wait(0.3);
  park(held.get());
}

rt::Task<> restore_scale_later(rt::Ref<rt::Node2D> node) {
  co_await rt::wait(0.1);
  if (node) node->scale = {1, 1};
}

rt::Task<> run_velmire_event(CutsceneDirector& d) {
  d.start();
  if (PlayerData* run = d.globals().player_data.get()) run->event_flags.set("velmire_event", true);
  rt::Ref<NpcActor> velmire(d.get_npc_node("Velmire"));
  co_await rt::wait(0.3);
  co_await CutsceneDirector::speak(velmire.get(), speech_pages("velmire_warning"));
  co_await rt::wait(0.3);
  co_await CutsceneDirector::speak(velmire.get(), speech_pages("velmire_points"));
  co_await rt::wait(0.3);
  co_await squash_away(velmire.get());

  // At the semi finals Pell is sent for; at other stages he stays where the roster left him.
  HubLevel* hub = d.level();
  NpcActor* pell = d.get_npc_node("Pell");
  if (hub && hub->game_level() == kSemiFinals && code_of(d, "Pell") == "-1" && pell) {
    place(pell, kPellStand, "down");
    pell->show();
  }
  set_code(d, "Pell", "bug");
  d.end();
  rt::start(&d, restore_scale_later(rt::Ref<rt::Node2D>(velmire.get())));
}

// ------------------------------------------------------------------ Pell

DialogueScript pell_question(CutsceneDirector& d) {
  DialogueScript script = speech_pages("pell_greeting");
  // Cancel takes the last answer: he is simply left alone.
  script.emplace_back(std::vector<DialogueChoice>{
      {"Sure", battle_speech(d, "pell_sure", "Pell")},
      {"About your deck", speech_pages("pell_deck")},
      {"Found a bug?", speech_pages("pell_found")},
      {"Leave", speech_pages("pell_leave")},
  });
  return script;
}

rt::Task<> run_pell_event(CutsceneDirector& d) {
  d.start();
  co_await rt::wait(0.3);
  const int won_before = battles_won(d);
  rt::Ref<NpcActor> pell(d.get_npc_node("Pell"));
  d.globals().enemy = pell.get();
  DialogueScript question = pell_question(d);
  co_await CutsceneDirector::speak(pell.get(), std::move(question));
  co_await rt::wait(0.1);
  // Without a battle his code stays as it was, and talking to him asks again.
  if (!battle_running(d)) {
    d.end();
    co_return;
  }
  co_await d.wait_battle_end();
  if (battles_won(d) > won_before) {
    co_await CutsceneDirector::speak(pell.get(), speech_pages("pell_beaten"));
    co_await rt::wait(0.3);
    co_await CutsceneDirector::speak(pell.get(), speech_pages("pell_prize"));
    d.get_item("torn_page");
    set_code(d, "Pell", "bug_lost");
    co_await rt::wait(0.3);
  } else {
    co_await CutsceneDirector::speak(pell.get(), speech_pages("pell_winner"));
    set_code(d, "Pell", "bug_won");
  }
  d.end();
}

// ------------------------------------------------------------------ Sefira

void set_walk_speed(NpcActor* actor, double speed) {
  if (actor && actor->anm_player) actor->anm_player->speed_scale = speed;
}

// A bump that tips her over a little and back.
rt::Task<> wobble(rt::Node2D* node) {
  if (!node) co_return;
  auto tween = rt::create_tween(node);
  tween->tween_rotation(node, 6 * kPi / 180, 0.1);
  tween->tween_interval(0.2);
  tween->tween_rotation(node, 0, 0.2);
  co_await rt::wait(0.5);
}

rt::Task<> run_sefira_event(CutsceneDirector& d) {
  d.start();
  set_code(d, "Sefira", "2a");
  rt::Ref<NpcActor> sefira(d.get_npc_node("Sefira"));
  rt::Ref<rt::Node2D> walker(d.player());
  set_walk_speed(sefira.get(), 5);
  if (sefira) sefira->hide();
  co_await rt::wait(0.1);
  if (sefira && walker) place(sefira.get(), walker->position + kLeftOfPlayer);
  co_await d.blink_node(sefira.get());
  if (sefira) sefira->show();
  face(walker.get(), "left");

  // Straight through the player, and the wallet with her.
  co_await CutsceneDirector::move_actor(sefira.get(), "right", 7, 12);
  face(walker.get(), "right");
  co_await wobble(sefira.get());
  change_money(d, -kTheft);
  co_await d.show_message(money_line("You lost", kTheft));

  face(sefira.get(), "left");
  co_await rt::wait(0.2);
  co_await CutsceneDirector::speak(sefira.get(), speech_pages("sefira_theft"));
  co_await CutsceneDirector::move_actor(sefira.get(), "up", 11, 8);
  place(sefira.get(), kSefiraHideout, "right");
  set_walk_speed(sefira.get(), 1);
  d.end();
}

rt::Task<> run_sefira_event2(CutsceneDirector& d) {
  d.start();
  set_code(d, "Sefira", "0");
  rt::Ref<NpcActor> sefira(d.get_npc_node("Sefira"));
  rt::Ref<rt::Node2D> walker(d.player());
  // Where the theft left her; a continued run has placed her off the map meanwhile.
  place(sefira.get(), kSefiraHideout, "right");
  co_await emote_through(d, "Sefira", "!");
  co_await CutsceneDirector::move_actor(sefira.get(), "right", 1, 4);
  face(sefira.get(), "left");

  co_await CutsceneDirector::speak(sefira.get(), speech_pages("sefira_caught"));
  change_money(d, kPayBack);
  co_await d.show_message(money_line("You got", kPayBack));
  co_await rt::wait(0.4);

  // A puff, and she is only a voice somewhere behind the player.
  co_await CutsceneDirector::speak(sefira.get(), speech_pages("sefira_exit"));
  face(walker.get(), "left");
  co_await rt::wait(0.3);
  if (sefira && sefira->sprite) rt::start(sefira.get(), d.blink_node(sefira->sprite));
  co_await rt::wait(0.8);
  face(walker.get(), "right");
  co_await CutsceneDirector::speak(sefira.get(), speech_pages("sefira_gone"));
  co_await rt::wait(0.4);
  park(sefira.get());
  if (sefira && sefira->sprite) sefira->sprite->show();
  d.end();
}

// ------------------------------------------------------------------ the professor

// Once the first battle covers the hub, he takes his stand; he is looked for every 3 s.
rt::Task<> run_telvin_reposition(CutsceneDirector& d) {
  while (!battle_running(d)) co_await rt::wait(kProfessorLookSeconds);
  NpcActor* professor = d.get_npc_node("Telvin");
  place(professor, kProfessorStand, "down");
}

// clang-format off
constexpr StoryEvent kCharacterEvents[] = {
    {"dravic_event",      run_dravic_event},
    {"zorath_event",      run_zorath_event},
    {"velmire_event",     run_velmire_event},
    {"pell_event",        run_pell_event},
    {"sefira_event",      run_sefira_event},
    {"sefira_event2",     run_sefira_event2},
    {"telvin_reposition", run_telvin_reposition},
};
// clang-format on

}  // namespace

std::span<const StoryEvent> character_events() {
  return kCharacterEvents;
}

}  // namespace game
