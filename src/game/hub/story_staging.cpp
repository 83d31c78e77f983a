/*
 * Thin wrappers that story sequences call to move actors, change dialogue codes, show balloons and
 * open speech boxes. The actor steps forward to static CutsceneDirector calls, while codes and
 * balloons go to the director's NpcData and are skipped when there is none. Steps that run beside
 * the sequence hand their task to rt::start; the others that take time return a task for the
 * caller to await.
 */
#include "game/hub/story_staging.h"

#include "game/game.h"
#include "game/hub/cutscene_director.h"
#include "game/hub/npc_actor.h"
#include "game/opponents/npc_data.h"
#include "game/opponents/npc_progression.h"
#include "game/state/player_data.h"

namespace game {

void face(rt::Node2D* person, const char* direction) {
  if (person) CutsceneDirector::face_direction(*person, direction);
}

void place(rt::Node2D* person, rt::Vec2 point) {
  if (person) CutsceneDirector::place_actor(*person, point);
}

void place(rt::Node2D* person, rt::Vec2 point, const char* direction) {
  place(person, point);
  face(person, direction);
}

void park(rt::Node2D* person) {
  // Written straight to `position`, bypassing place_actor, so the actor sits on the exact parked
  // point.
  if (person) person->position = kParkedPoint.vec();
}

void place_off_map(rt::Node2D* person) {
  place(person, kParkedPoint.vec());
}

void walk_beside(CutsceneDirector& director, rt::Node2D* person, const char* direction, int steps,
                 double speed) {
  // `person` is passed on unchecked, even when null. Nothing here waits for the walk, so later
  // steps on the same actor may overlap it.
  rt::start(&director, CutsceneDirector::move_actor(person, direction, steps, speed));
}

void set_code(CutsceneDirector& director, const char* npc, const char* code) {
  if (NpcData* data = director.npc()) data->update_dialogue_progression(npc, code);
}

void set_code(CutsceneDirector& director, const std::string& npc, const std::string& code) {
  set_code(director, npc.c_str(), code.c_str());
}

void set_codes(CutsceneDirector& director, std::initializer_list<const char*> npcs,
               const char* code) {
  for (const char* npc : npcs) set_code(director, npc, code);
}

void face_player(NpcActor* person) {
  if (person) person->face_player();
}

void lock_facing(NpcActor* person, bool locked) {
  if (person) person->direction_locked = locked;
}

void emote(CutsceneDirector& director, const char* npc, const char* balloon) {
  if (NpcData* data = director.npc()) rt::start(data, data->balloon(npc, balloon));
}

rt::Task<> emote_through(CutsceneDirector& director, const char* npc, const char* balloon) {
  // The coroutine keeps the two pointers, not their text, so both strings must live until the
  // await ends; literals do. Without NPC data it finishes with no balloon.
  if (NpcData* data = director.npc()) co_await data->balloon(npc, balloon);
}

rt::Task<> say(rt::Node2D* speaker, std::vector<std::string> pages) {
  return CutsceneDirector::speak(speaker, DialogueScript(pages.begin(), pages.end()));
}

rt::Task<> say(rt::Node2D* speaker, std::string page) {
  return say(speaker, std::vector<std::string>{std::move(page)});
}

rt::Task<> say(rt::Node2D* speaker, std::span<const char* const> pages) {
  return say(speaker, std::vector<std::string>(pages.begin(), pages.end()));
}

rt::Task<> say(rt::Node2D* speaker, const char* first, const char* second) {
  // A lone string literal lands in this overload, since it needs no conversion to std::string;
  // `second` is then null and the script has one page.
  DialogueScript script = {first};
  if (second) script.emplace_back(second);
  return CutsceneDirector::speak(speaker, std::move(script));
}

DialogueAction director_call(CutsceneDirector& director,
                             void (CutsceneDirector::*call)(const std::string&), std::string arg) {
  return director.deferred<const std::string&>(call, std::move(arg));
}

int battles_won(CutsceneDirector& director) {
  const PlayerData* run = director.globals().player_data.get();
  // Without a run the count is 0, so callers can compare before and after without a check of their
  // own.
  return run ? run->battles_won : 0;
}

bool battle_running(CutsceneDirector& director) {
  const rt::Node* holder = director.battle_holder();
  // An existing but empty holder means no battle.
  return holder && holder->child_count() > 0;
}

std::string in_gold(const std::string& text) {
  return "[color=eeca52]" + text + "[/color]";
}

std::string money_line(const char* verb, int amount) {
  // money_line("You lost", 20) gives "You lost [color=eeca52]$20[/color].", with the full stop
  // outside the gold.
  return std::string(verb) + " " + in_gold("$" + std::to_string(amount)) + ".";
}

}  // namespace game
