#pragma once
// Small staging steps the story sequences share over the director's kit. Each takes people as
// plain pointers read from their handles right where the step runs, and does nothing for one
// that is gone, so a sequence never needs to stop for a person who has left the hub.
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "game/battle/dialogue_script.h"
#include "runtime/core/node2d.h"
#include "runtime/core/task.h"

namespace game {

class CutsceneDirector;
class NpcActor;

void face(rt::Node2D* person, const char* direction);
void place(rt::Node2D* person, rt::Vec2 point);
// Places the person and turns them to `direction`.
void place(rt::Node2D* person, rt::Vec2 point, const char* direction);
// Off the map, where the hub keeps people out of play.
void park(rt::Node2D* person);
// The same, placed like any other point: on the tile nearest the parked point.
void place_off_map(rt::Node2D* person);
// Starts a walk that runs on beside the sequence.
void walk_beside(CutsceneDirector& director, rt::Node2D* person, const char* direction, int steps,
                 double speed = 1.0);
// Moves an NPC to a new dialogue code.
void set_code(CutsceneDirector& director, const char* npc, const char* code);
void set_code(CutsceneDirector& director, const std::string& npc, const std::string& code);
// Moves every one of them to the same code.
void set_codes(CutsceneDirector& director, std::initializer_list<const char*> npcs,
               const char* code);

// An NPC turns to the player; one who is locked to a direction stops or starts turning by itself.
void face_player(NpcActor* person);
void lock_facing(NpcActor* person, bool locked);

// An emote balloon over an NPC that pops and goes by itself, beside the sequence.
void emote(CutsceneDirector& director, const char* npc, const char* balloon);
// The same balloon, awaited until it has gone.
rt::Task<> emote_through(CutsceneDirector& director, const char* npc, const char* balloon);

// The speaker's own box with these pages.
rt::Task<> say(rt::Node2D* speaker, std::vector<std::string> pages);
rt::Task<> say(rt::Node2D* speaker, std::string page);
// The pages of a speech table.
rt::Task<> say(rt::Node2D* speaker, std::span<const char* const> pages);
// One page, or two when `second` is given.
rt::Task<> say(rt::Node2D* speaker, const char* first, const char* second = nullptr);

// A director call that a page reaches: it runs at the end of that frame, as the box goes on.
DialogueAction director_call(CutsceneDirector& director,
                             void (CutsceneDirector::*call)(const std::string&), std::string arg);

// Battles the run has won so far, against which a story battle's outcome is read.
int battles_won(CutsceneDirector& director);
// Whether a battle scene stands in the hub's battle holder.
bool battle_running(CutsceneDirector& director);

// Text in the gold of money and key items in the message box.
std::string in_gold(const std::string& text);
// "You lost $20." and the like, the sum in gold.
std::string money_line(const char* verb, int amount);

}  // namespace game
