// The ten pair battles. Each event follows one course: a talk between the pair, the player
// noticed, a challenge whose last page starts the battle, the wait for its end, the pair's
// reaction to the result (the battle was won when the run's win count grew), new codes for
// both, and control given back. Every person is held by a weak handle and every helper below
// passes over one who is gone, so a sequence always reaches its end and frees the player.
#include "game/hub/story_pairs.h"

#include <string>
#include <vector>

#include "game/game.h"
#include "game/hub/cutscene_director.h"
#include "game/hub/hub_player.h"
#include "game/hub/npc_actor.h"
#include "game/opponents/npc_data.h"
#include "game/state/player_data.h"
#include "runtime/core/scene_tree.h"
#include "runtime/core/wait.h"

namespace game {
namespace {

using Person = rt::Ref<NpcActor>;
using Walker = rt::Ref<rt::Node2D>;

// Where people who have left the hall stand for the rest of the stage.
constexpr rt::Vec2 kOffTheMap{9999, 9999};
// A battle scene needs a moment to register itself before its end can be waited for.
constexpr double kBattleSettle = 0.5;

Person person(CutsceneDirector& d, const char* key) {
  return Person(d.get_npc_node(key));
}

void face(const Walker& who, const char* direction) {
  if (who) CutsceneDirector::face_direction(*who, direction);
}
void face(const Person& who, const char* direction) {
  if (who) CutsceneDirector::face_direction(*who, direction);
}

void face_player(const Person& who) {
  if (who) who->face_player();
}

void face_own_way(const Person& who) {
  if (who) who->face_facing_direction();
}

// `left` turns right and `right` turns left.
void face_each_other(const Person& left, const Person& right) {
  face(left, "right");
  face(right, "left");
}

// Both stand side by side facing the same way.
void both_face(const Person& one, const Person& other, const char* direction) {
  face(one, direction);
  face(other, direction);
}

rt::Task<> walk(Person who, const char* direction, int steps, double speed = 1.0) {
  co_await CutsceneDirector::move_actor(who.get(), direction, steps, speed);
}

// A walk that runs on beside the sequence.
void start_walk(CutsceneDirector& d, const Person& who, const char* direction, int steps,
                double speed = 1.0) {
  rt::start(&d, walk(who, direction, steps, speed));
}

// An emote balloon over a person; it pops and goes by itself.
void emote(CutsceneDirector& d, const char* key, const char* emote) {
  if (NpcData* data = d.npc()) rt::start(data, data->balloon(key, emote));
}

rt::Task<> say_script(Person who, DialogueScript script) {
  co_await CutsceneDirector::speak(who.get(), std::move(script));
}

rt::Task<> say(Person who, const char* first, const char* second = nullptr) {
  DialogueScript script = {first};
  if (second) script.emplace_back(second);
  co_await CutsceneDirector::speak(who.get(), std::move(script));
}

// A director call that a page reaches: it runs at the end of that frame, as the box goes on.
DialogueAction director_call(CutsceneDirector& d,
                             void (CutsceneDirector::*call)(const std::string&), std::string arg) {
  return d.deferred<const std::string&>(call, std::move(arg));
}

// A challenge whose last page starts the battle against the pair's team.
DialogueScript challenge(CutsceneDirector& d, const char* team, const char* first,
                         const char* second) {
  return {first, second, director_call(d, &CutsceneDirector::start_battle, team)};
}

// Two pages with an item handed over between them.
DialogueScript giving(CutsceneDirector& d, const char* item, const char* first,
                      const char* second) {
  return {first, director_call(d, &CutsceneDirector::get_item, item), second};
}

void set_code(CutsceneDirector& d, const char* key, const char* code) {
  if (NpcData* data = d.npc()) data->update_dialogue_progression(key, code);
}

void set_codes(CutsceneDirector& d, const char* one, const char* other, const char* code) {
  set_code(d, one, code);
  set_code(d, other, code);
}

void put_off_map(const Person& who) {
  if (who) CutsceneDirector::place_actor(*who, kOffTheMap);
}

int battles_won(CutsceneDirector& d) {
  const PlayerData* run = d.globals().player_data.get();
  return run ? run->battles_won : 0;
}

// The lead is the one the battle records its result for; returns the wins so far, against which
// the outcome is read.
int face_off(CutsceneDirector& d, const Person& lead) {
  d.globals().enemy = lead.get();
  return battles_won(d);
}

// Waits for the battle the last speech started and tells whether the player won it. Some pairs
// let the new battle settle before they watch it.
rt::Task<bool> battle_outcome(CutsceneDirector& d, int wins_before, bool settle_first) {
  if (settle_first) co_await rt::wait(kBattleSettle);
  co_await d.wait_battle_end();
  co_await rt::wait(0.5);
  co_return battles_won(d) > wins_before;
}

void unlock(const Person& who) {
  if (who) who->direction_locked = false;
}

// The pair may turn freely again, and the player is free.
void release(CutsceneDirector& d, const Person& one, const Person& other) {
  unlock(one);
  unlock(other);
  d.end();
}

// ------------------------------------------------------------------ Caelin and Garrow

rt::Task<> run_caelin_event(CutsceneDirector& d) {
  d.start();
  co_await rt::wait(0.3);
  Person caelin = person(d, "Caelin");
  Person garrow = person(d, "Garrow");
  const int wins = face_off(d, caelin);

  co_await say(caelin, "Listen, Garrow. The fountain's rhythm changed this morning.",
               "Something is rising in the hall. I can feel it in the water.");
  co_await say(garrow, "What's rising is the noise, lass. Tournament crowds.",
               "Stone hears everything. Mostly complaints about the snack stall.");
  co_await say(caelin, "You never listen to the water.",
               "It told me someone strong would come by today.");
  emote(d, "Caelin", "!");
  co_await rt::wait(0.8);
  face_player(caelin);
  co_await rt::wait(0.5);
  face_player(garrow);
  co_await say(garrow, "Well, well. Speak of the tide and it washes in.",
               "You're the one tearing through the brackets, aren't you?");
  co_await say(caelin, "The current brought you straight to us. I knew it would.",
               "Garrow and I have been waiting for a worthy opponent.");
  co_await say(garrow, "Waiting? I was napping. She was waiting.",
               "Don't let her fool you. She's practised that entrance all week.");
  emote(d, "Caelin", "angry");
  face(caelin, "right");
  co_await rt::wait(1.0);
  face_player(caelin);
  DialogueScript begin =
      challenge(d, "GarrowCaelin", "That is not true, and the fountain knows it.",
                "Water and stone, together. Brace yourself.");
  co_await say_script(caelin, std::move(begin));

  const bool won = co_await battle_outcome(d, wins, false);
  if (won) {
    emote(d, "Caelin", "angry");
    co_await say(caelin, "The tide... turned against me?");
    co_await say(caelin, "I need to hear the fountain. Right now. Alone.",
                 "Don't follow me, Garrow.");
    face(garrow, "up");
    co_await walk(caelin, "up", 9, 2);
    co_await walk(caelin, "right", 2, 2);
    put_off_map(caelin);
    co_await rt::wait(1.0);
    face_player(garrow);
    co_await say(garrow, "She'll be back. The sea always comes back.",
                 "She takes a loss like a wave takes a rock: crashes, foams, and rolls back in.");
    co_await say(garrow, "That was honest work, youngster. Stone respects that.",
                 "Here. Something for the road. It'll make your veslings grow.");
    d.get_item("rare_candy");
    co_await rt::wait(0.4);
    set_code(d, "Garrow", "caelin_lost");
  } else {
    co_await say(caelin, "You see, Garrow? The fountain was right. The tide is with us.");
    co_await say(garrow, "Hah! I'll not argue with a fountain. Well fought, youngster.");
    face_each_other(caelin, garrow);
    set_codes(d, "Caelin", "Garrow", "caelin_won");
  }
  release(d, caelin, garrow);
}

// ------------------------------------------------------------------ Vantor and Lunette

rt::Task<> run_vantor_event(CutsceneDirector& d) {
  d.start();
  co_await rt::wait(0.3);
  Person vantor = person(d, "Vantor");
  Person lunette = person(d, "Lunette");
  const int wins = face_off(d, vantor);

  co_await say(vantor, "Lunette! LUNETTE! Are you awake?",
               "You're awake! Your eyes are open! Mostly!");
  co_await say(lunette, "Mm. I'm awake. Technically.");
  co_await say(vantor, "I had the BEST idea! You and me, one team!",
               "My sparks keep you up, and your calm stops me frying the lights!");
  co_await say(lunette, "That's... actually not a bad idea.",
               "As long as I get a nap between rounds.");
  face_player(vantor);
  co_await rt::wait(0.5);
  face_player(lunette);
  co_await say(vantor, "WHOA! A challenger, right on cue!",
               "You've got that look. The battle look! I love that look!");
  co_await say(lunette, "Please stop shouting. They can hear you fine.");
  DialogueScript begin = challenge(d, "VantorLunette", "So we battle. Both of us against you.",
                                   "Let's be quick about it. I have a nap booked.");
  co_await say_script(lunette, std::move(begin));

  const bool won = co_await battle_outcome(d, wins, false);
  Walker player(d.player());
  if (won) {
    co_await say(vantor, "Fzzt... total blackout. Not even a flicker left.",
                 "I need to recharge. Back to my seat! Don't touch the carpet!");
    co_await rt::wait(0.3);
    rt::start(&d, go_to_seat(vantor.get()));
    co_await rt::wait(0.5);
    face(player, "up");
    co_await rt::wait(1.5);
    face(player, "down");
    co_await rt::wait(0.5);
    co_await say(lunette, "He'll sit still for about a minute. Enjoy the quiet.",
                 "You woke me up properly, so here. You earned it.");
    d.get_item("hp_up");
    set_code(d, "Vantor", "0");
    set_code(d, "Lunette", "vantor_lost");
  } else {
    co_await say(vantor, "YES! Full voltage, Lunette! We're a thunderstorm!");
    face_each_other(vantor, lunette);
    set_code(d, "Vantor", "0");
    set_code(d, "Lunette", "vantor_won");
  }
  co_await rt::wait(0.8);
  release(d, vantor, lunette);
}

// ------------------------------------------------------------------ Dravic and Corvan

rt::Task<> run_blue_dravic_event(CutsceneDirector& d) {
  d.start();
  co_await rt::wait(0.3);
  Person dravic = person(d, "Dravic");
  Person corvan = person(d, "Corvan");
  const int wins = face_off(d, dravic);

  co_await say(corvan, "Admit it, Dravic. Teaming up was your idea.",
               "You just don't want to say it out loud.");
  co_await say(dravic, "It was a tactical arrangement. Nothing more.");
  co_await say(corvan, "A tactical arrangement you asked me for. Twice.",
               "And you made me promise not to tell anyone.");
  face_player(dravic);
  co_await rt::wait(1.0);
  face_player(corvan);
  co_await say(dravic, "We have company.", "How long have you been standing there?");
  co_await say(corvan, "Oh, perfect timing! We needed someone to test our team on.",
               "You'll do. You'll more than do.");
  face(dravic, "right");
  co_await rt::wait(1.0);
  face_player(dravic);
  co_await say(dravic, "Corvan's blues hold the line. My blacks finish what's left.",
               "One battle. Two of us. Try to keep up.");
  DialogueScript begin = challenge(d, "CorvanDravic", "No backing out now. Dravic's all warmed up.",
                                   "That was a joke. He doesn't warm up. Let's go!");
  co_await say_script(corvan, std::move(begin));

  const bool won = co_await battle_outcome(d, wins, false);
  Walker player(d.player());
  if (won) {
    face(corvan, "left");
    co_await say(corvan, "Okay. So. That happened.");
    face(dravic, "right");
    co_await rt::wait(0.5);
    co_await say(dravic, "Your blues left the back row wide open.");
    co_await walk(dravic, "up", 4);
    face(corvan, "up");
    face(player, "up");
    co_await rt::wait(1.0);
    co_await say(dravic, "Take it. A winner's spoils. I won't be needing it today.");
    d.get_item("atk_up");
    co_await rt::wait(0.5);
    start_walk(d, dravic, "up", 13);
    co_await rt::wait(1.5);
    co_await say(corvan, "...He's not mad. That's his not-mad walk.");
    co_await rt::wait(0.8);
    co_await say(corvan, "Fine, it's his mad walk. Give him an hour.");
    co_await rt::wait(1.0);
    put_off_map(dravic);
    set_code(d, "Corvan", "CorvanDravic_lost");
  } else {
    co_await say(dravic, "As planned. Every turn of it.",
                 "You fought the two of us as if we were one. We are not.");
    face(corvan, "left");
    co_await rt::wait(0.8);
    face_player(corvan);
    co_await say(corvan, "Ha! Did you see that? Did you SEE that?",
                 "Me and Dravic. Who'd have thought it?");
    co_await say(dravic, "Don't get used to it.");
    face_each_other(dravic, corvan);
    set_codes(d, "Corvan", "Dravic", "CorvanDravic_won");
  }
  release(d, dravic, corvan);
}

// ------------------------------------------------------------------ Rhosyn and Vessa

rt::Task<> run_vessa_rhosyn_event(CutsceneDirector& d) {
  d.start();
  co_await rt::wait(0.3);
  Person rhosyn = person(d, "Rhosyn");
  Person vessa = person(d, "Vessa");
  // Whatever the battle's result, the pair ends the same way: nothing to count.
  d.globals().enemy = rhosyn.get();

  co_await say(vessa, "The tide tables say a storm rolls in this afternoon.",
               "I can smell it already. Salt and thunder.");
  co_await say(rhosyn, "Storms are wonderful! The garden drinks for days afterwards.",
               "Vessa, you should plant something. Just once.");
  co_await say(vessa, "Things I plant end up at the bottom of the harbour.",
               "I'll stick to steering. You handle the growing.");
  emote(d, "Rhosyn", "!");
  co_await rt::wait(0.8);
  face_player(rhosyn);
  co_await rt::wait(0.5);
  face_player(vessa);
  co_await say(rhosyn, "Oh! Hello! Were you listening? That's all right, we don't mind.",
               "Vessa, look, a visitor! A trainer-shaped visitor!");
  co_await say(vessa, "I see them. Steady, Rhosyn, or you'll scare them off.",
               "Though if they've come this far, they're likely after a fight.");
  co_await say(rhosyn, "A battle! The two of us together, like the sea and the shore!",
               "My greens and Vessa's blues. Nothing grows without water.");
  DialogueScript begin = challenge(d, "VessaRhosyn", "Let's see what blooms in a storm!",
                                   "Roots down, sails up! Here we come!");
  co_await say_script(rhosyn, std::move(begin));

  co_await d.wait_battle_end();
  co_await rt::wait(0.5);
  co_await say(vessa, "Whatever the scoreboard says, that was a fine squall.");
  emote(d, "Rhosyn", "heart");
  co_await say(rhosyn, "That was the most fun I've had since the sunflowers came up!");
  co_await say(vessa, "She means it. The sunflowers were a very big day.",
               "We owe you something for the weather, I think.");
  face_player(rhosyn);
  face_player(vessa);
  co_await say(vessa, "Take this. It's what keeps my crew quick on deck.",
               "Fair winds to you, whatever the next tide brings.");
  d.get_item("speed_up");
  co_await say(rhosyn, "Come and see the garden later! Bring some sunshine!");
  face_each_other(rhosyn, vessa);
  set_codes(d, "Vessa", "Rhosyn", "VessaRhosyn_end");
  release(d, rhosyn, vessa);
}

// ------------------------------------------------------------------ Oriane and Dessa

rt::Task<> run_oriane_dessa_event(CutsceneDirector& d) {
  d.start();
  co_await rt::wait(0.3);
  Person oriane = person(d, "Oriane");
  Person dessa = person(d, "Dessa");
  const int wins = face_off(d, oriane);

  co_await say(oriane, "Is it finished? Tell me it's finished.",
               "I saw the comet's tail in a dream last night. We can't miss it.");
  co_await say(dessa, "Nearly. Fourteen gears in, two to go.");
  co_await say(oriane, "You said twelve gears yesterday.");
  co_await say(dessa, "Yesterday I was young and naive.",
               "The lens mount needed a gearbox. Gearboxes need gears. It's science.");
  emote(d, "Oriane", "!");
  co_await rt::wait(0.8);
  face_player(oriane);
  co_await rt::wait(0.5);
  face_player(dessa);
  co_await say(oriane, "Oh! The stars did say I'd meet someone today.",
               "Dessa, we have a visitor. A bright one, too.");
  co_await say(dessa, "Bright's good. Bright means good optics.");
  co_await say(oriane, "They've come to challenge us. It's written all over them.",
               "Like a constellation nobody has named yet.");
  co_await say(dessa, "Then let's run a field test. Sky and steel, together.");
  DialogueScript begin = challenge(d, "OrianeDessa", "Oriane reads the sky, I tune the engines.",
                                   "Let's see if the calculations hold. Power on!");
  co_await say_script(dessa, std::move(begin));

  const bool won = co_await battle_outcome(d, wins, true);
  if (won) {
    co_await say(oriane, "Eclipsed. Completely eclipsed.",
                 "I didn't see that in the stars. I must have been reading them upside down.");
    co_await say(dessa, "My numbers were off by one gear. One!",
                 "Here, a spare part for your own machine. Good engineering deserves a reward.");
    d.get_item("ap_up");
    co_await rt::wait(0.8);
    set_codes(d, "Oriane", "Dessa", "OrianeDessa_lost");
  } else {
    co_await say(oriane, "Just as the stars foretold.",
                 "Though I admit, I only looked at them after the battle started.");
    co_await say(dessa, "The engines ran perfectly. Write that down somewhere.");
    set_codes(d, "Oriane", "Dessa", "OrianeDessa_won");
  }
  face_each_other(oriane, dessa);
  release(d, oriane, dessa);
}

// ------------------------------------------------------------------ Palmiro and Norvia

rt::Task<> run_palmiro_norvia_event(CutsceneDirector& d) {
  d.start();
  co_await rt::wait(0.3);
  Person palmiro = person(d, "Palmiro");
  Person norvia = person(d, "Norvia");
  const int wins = face_off(d, palmiro);

  emote(d, "Palmiro", "heart");
  co_await rt::wait(1.0);
  co_await say(palmiro, "Norvia, cara mia, taste this. Just one spoonful.",
               "A fish stew with the whole sea in every bite.");
  co_await say(norvia, "Thirty years at sea, Palmiro. I know what the sea tastes like.",
               "...It tastes like this. Blast it, that's good.");
  co_await say(palmiro, "Ha! The captain approves! Write it in the ship's log!",
               "Tonight we cook for the whole tournament.");
  co_await say(norvia, "The whole tournament? We have one pot and a camping stove.");
  co_await say(palmiro, "A great chef cooks with his heart, not his pots.",
               "And with a very large pot, which you will find for me.");
  emote(d, "Palmiro", "!");
  co_await rt::wait(0.8);
  face_player(palmiro);
  emote(d, "Norvia", "...");
  co_await rt::wait(0.8);
  face_player(norvia);
  co_await say(palmiro, "Ah! A guest at the kitchen door!",
               "You smelled the stew, yes? Everyone smells the stew.");
  co_await say(norvia, "They're not here for the stew, Palmiro.");
  co_await say(palmiro, "No? Then they are here for... a battle! Even better!",
               "A battle before dinner sharpens the appetite.");
  co_await say(norvia, "Fine. A quick skirmish, then back to hunting for that pot.",
               "Palmiro's reds on the fire, my blues to stop it spreading.");
  DialogueScript begin = challenge(d, "PalmiroNorvia", "All hands on deck! Hoist the colours!",
                                   "We'll take you like a squall: hard and fast.");
  co_await say_script(norvia, std::move(begin));

  const bool won = co_await battle_outcome(d, wins, true);
  Walker player(d.player());
  if (won) {
    co_await say(palmiro, "Overcooked! We left it on the heat too long.");
    co_await say(norvia, "We were outsailed, plain and simple.",
                 "Right. Pot hunt. If I find one big enough, you're invited to dinner.");
  } else {
    face(palmiro, "down");
    co_await say(palmiro, "Perfetto! Seasoned just right!");
    co_await say(norvia, "A clean win for the galley crew.",
                 "Now, that pot. Don't go anywhere, I'll be back with a big one.");
  }
  const auto* walker = dynamic_cast<const HubPlayer*>(player.get());
  face(player, walker && walker->facing_direction == "up" ? "right" : "down");
  co_await walk(norvia, "down", 1, 3);
  face(palmiro, "right");
  face(player, "right");
  co_await walk(norvia, "right", 11, 5);
  co_await walk(norvia, "up", 2, 3);
  co_await walk(norvia, "right", 2, 3);
  face(norvia, "down");
  co_await say(palmiro, "She'll come back with a ship's anchor. She always overdoes it.");
  set_codes(d, "Palmiro", "Norvia", "PalmiroNorvia_end");
  release(d, palmiro, norvia);
}

// ------------------------------------------------------------------ Orsik and Gribble

rt::Task<> run_orsik_gribble_event(CutsceneDirector& d) {
  d.start();
  co_await rt::wait(0.3);
  Person orsik = person(d, "Orsik");
  Person gribble = person(d, "Gribble");
  const int wins = face_off(d, orsik);

  co_await say(orsik, "Question seven, Gribble. What beats a white vesling?",
               "Take your time. Think it through. Use the chart.");
  co_await say(gribble, "Um. Hitting it really hard?");
  co_await say(orsik, "That is not a colour, Gribble.",
               "We have covered this. We have covered this eleven times.");
  co_await say(gribble, "But battling IS studying! You learn loads when you lose!",
               "And I've learned LOADS this week.");
  face_player(gribble);
  co_await rt::wait(0.5);
  face_player(orsik);
  co_await say(gribble, "Oi, look! Someone's here! They can be our practical exam!",
               "You! Battle us! Both of us! Please?");
  co_await say(orsik, "A practical exam. That is, in fact, sound teaching.",
               "Theory in the morning, practice in the afternoon.");
  co_await say(gribble, "Is that a yes? That sounds like a yes!",
               "I'll do the sneaky blacks. You do the clever blacks.");
  DialogueScript begin = challenge(d, "OrsikGribble", "Very well. Consider this your examination.",
                                   "Pencils down. Veslings up. Begin.");
  co_await say_script(orsik, std::move(begin));

  const bool won = co_await battle_outcome(d, wins, true);
  Person giver = won ? gribble : orsik;
  if (won) {
    co_await say(gribble, "We failed the exam?! Can you fail your own exam?",
                 "Orsik, is this going on my report?");
    co_await say(orsik, "It is going on both our reports, Gribble.",
                 "The examiner has examined the examiners. Top marks, challenger.");
  } else {
    co_await say(orsik, "A pass for us. The theory holds.",
                 "Observe, Gribble: patience, then the decisive blow.");
    co_await say(gribble, "We WON! Does that mean no lines tonight?",
                 "Say it means no lines tonight.");
  }
  DialogueScript gift = giving(
      d, "rare_candy",
      won ? "Fine, fine. A prize for the top student." : "Every student leaves with something.",
      won ? "Don't tell Orsik it was my last one." : "Study it well.");
  co_await say_script(giver, std::move(gift));
  face_each_other(orsik, gribble);
  set_codes(d, "Orsik", "Gribble", "OrsikGribble_end");
  release(d, orsik, gribble);
}

// ------------------------------------------------------------------ Ivo and Tobin

rt::Task<> run_tobin_n_event(CutsceneDirector& d) {
  d.start();
  co_await rt::wait(0.3);
  Person ivo = person(d, "Ivo");
  Person tobin = person(d, "Tobin");
  const int wins = face_off(d, ivo);

  co_await say(tobin, "Ivo, listen. I've finished the second verse.",
               "'O Ivo, sleeper of the hall, who dozes through the battle's call...'");
  co_await say(ivo, "Mm. Lovely. Very restful.");
  co_await say(tobin, "Restful? It's meant to be stirring! It's a war ballad!",
               "There's a whole stanza about thunder.");
  co_await say(ivo, "The thunder part was nice. I dreamt about a thunderstorm.",
               "It was a gentle one.");
  emote(d, "Tobin", "!");
  co_await rt::wait(0.8);
  face_player(tobin);
  co_await say(tobin, "Wait. An audience! A real one, with ears!",
               "Friend, you've arrived just in time for the premiere.");
  face_player(ivo);
  co_await say(ivo, "Run. Save yourself.");
  co_await say(tobin, "Ignore him. He's grumpy when he's awake.",
               "Better yet: let a battle be the poem! Verse by verse, blow by blow!");
  emote(d, "Tobin", "!");
  co_await rt::wait(0.8);
  rt::start(&d, CutsceneDirector::character_spin(tobin.get(), 3, 0.1));
  co_await rt::wait(1.0);
  co_await say(ivo, "He spins when inspiration strikes.", "Best to let it pass, like the weather.");
  face_player(tobin);
  co_await say(tobin, "Inspiration has struck! Ivo, wake your team!",
               "A battle in two voices: mine loud, yours very quiet.");
  co_await say(ivo, "Fine. But if it runs past lunch, I'm lying down.",
               "Team, wake up. Gently. We're doing a poem.");
  DialogueScript begin = challenge(d, "TobinIvo", "Then let the first line ring across the hall!",
                                   "Turn the page, dear reader. Here we come!");
  co_await say_script(tobin, std::move(begin));

  const bool won = co_await battle_outcome(d, wins, false);
  if (won) {
    co_await say(tobin, "Alas! The ballad ends in tragedy.",
                 "A tragedy is still a poem. Possibly my best one.");
    co_await say(ivo, "We lost? Good. That means we can stop.",
                 "That was very loud, and you were very good.");
  } else {
    co_await say(tobin, "Triumph! The final stanza writes itself!",
                 "'And lo, the sleeper and the bard...' I need a rhyme for bard.");
    co_await say(ivo, "Hard. The rhyme is hard.", "You fought well, though. Really.");
  }
  face(tobin, "left");
  co_await rt::wait(1.0);
  face_player(ivo);
  DialogueScript gift = giving(d, "hp_up", "Here. For staying awake through all of that.",
                               "Give it to a vesling who needs a long rest.");
  co_await say_script(ivo, std::move(gift));
  co_await rt::wait(0.4);
  both_face(ivo, tobin, "down");
  set_codes(d, "Tobin", "Ivo", "TobinIvo_end");
  release(d, ivo, tobin);
}

// ------------------------------------------------------------------ Belisse and Dunmore

// Belisse's last page before the battle calls the player by name.
std::string take_the_stage(CutsceneDirector& d) {
  const auto* walker = dynamic_cast<const HubPlayer*>(d.player());
  const std::string name = walker ? walker->player_name() : std::string();
  return name.empty() ? "Take the stage, then." : "Take the stage, " + name + ".";
}

rt::Task<> run_belisse_dunmore_event(CutsceneDirector& d) {
  d.start();
  co_await rt::wait(0.3);
  Person belisse = person(d, "Belisse");
  Person dunmore = person(d, "Dunmore");
  const int wins = face_off(d, belisse);

  co_await say(dunmore, "Belisse? Are you writing a song?",
               "Can it be about Pebble? Pebble would like a song.");
  co_await say(belisse, "I am composing a sonata for the closing ceremony.",
               "It is not about Pebble.");
  co_await say(dunmore, "Oh. Could Pebble be in it a little?",
               "Just one note. A small one. Pebble is small.");
  emote(d, "Belisse", "angry");
  co_await rt::wait(0.8);
  co_await say(belisse, "Dunmore. A sonata is a work of structure.",
               "One does not simply insert a pet.");
  emote(d, "Dunmore", "!");
  co_await rt::wait(0.8);
  face_player(dunmore);
  co_await say(dunmore, "Belisse, look! Somebody's here!",
               "Hello! This is Pebble. Pebble says hello too.");
  emote(d, "Belisse", "!");
  co_await rt::wait(0.8);
  face_player(belisse);
  co_await say(belisse, "An interruption. Mid-phrase. Naturally.");
  co_await say(dunmore, "Don't be cross. Maybe they want to battle!",
               "A battle has a rhythm. You always say so.");
  co_await say(belisse, "...I did say that, didn't I.",
               "Very well. A duet, then. You will keep time, Dunmore.");
  emote(d, "Belisse", "!");
  co_await rt::wait(0.8);
  co_await say(dunmore, "I'll keep time! I'm very good at counting to four!",
               "One, two, three, four. See?");
  co_await say(belisse, "Adequate.", "My whites carry the melody. Dunmore's greens hold the bass.");
  const std::string cue = take_the_stage(d);
  DialogueScript begin = challenge(
      d, "BelisseDunmore", "A proper performance, then. Do try not to miss your cue.", cue.c_str());
  co_await say_script(belisse, std::move(begin));

  const bool won = co_await battle_outcome(d, wins, false);
  if (won) {
    co_await say(dunmore, "We lost! But it sounded nice, didn't it?");
    co_await say(belisse, "It sounded like a cello falling down the stairs.",
                 "Your timing was... better than mine. I will not say it twice.");
    co_await say(dunmore, "Pebble clapped. Pebble doesn't have hands, but Pebble clapped.");
    co_await say(belisse, "Then the audience has spoken.");
  } else {
    co_await say(belisse, "Harmony, at last. Dunmore, you kept perfect time.");
    co_await say(dunmore, "I counted to four the whole time! Pebble helped!");
    co_await say(belisse, "You played with feeling, challenger. It simply wasn't in tune.");
  }
  co_await rt::wait(0.3);
  face_player(belisse);
  DialogueScript gift = giving(d, "atk_up", "A performer should never leave without a bouquet.",
                               "This will have to do. Play louder next time.");
  co_await say_script(belisse, std::move(gift));
  co_await rt::wait(0.4);
  both_face(belisse, dunmore, "up");
  set_codes(d, "Belisse", "Dunmore", "BelisseDunmore_end");
  release(d, belisse, dunmore);
}

// ------------------------------------------------------------------ the Dorrin brothers

DialogueScript dorrin_offer(CutsceneDirector& d) {
  std::vector<DialogueChoice> answers = {
      {"Sure",
       {"That's the spirit! Brothers, positions!",
        director_call(d, &CutsceneDirector::start_battle, "Dorrin")}},
      {"About your deck",
       {"Three brothers, three veslings, all in the front row.",
        "Hit one of us and the other two hit back. That's family."}},
      {"Leave", {"Off you go, then. We'll be right here."}},
  };
  return {"Oi, you! The Dorrin brothers have been watching you.",
          "Three brothers, one team. Nobody in Tarnwick has beaten us yet. Fancy a go?",
          std::move(answers)};
}

rt::Task<> run_dorrin_event(CutsceneDirector& d) {
  d.start();
  co_await rt::wait(0.3);
  Person dorrin = person(d, "Dorrin");
  Person waylen = person(d, "Waylen");
  Person ruvo = person(d, "Ruvo");
  const int wins = face_off(d, dorrin);
  face_player(dorrin);
  face_player(waylen);
  face_player(ruvo);
  DialogueScript offer = dorrin_offer(d);
  co_await say_script(dorrin, std::move(offer));
  co_await rt::wait(0.1);

  // Without a battle the offer stands: the next talk asks again.
  const rt::Node* holder = d.battle_holder();
  if (holder && holder->child_count() > 0) {
    co_await d.wait_battle_end();
    co_await rt::wait(0.3);
    const bool won = battles_won(d) > wins;
    if (won) {
      co_await say(waylen, "We lost. All three of us. At once.");
      co_await say(dorrin, "That was a fluke, and you know it.",
                   "...Fine. It wasn't a fluke. Good battle.");
      co_await say(ruvo, "Does this mean I still have to carry the snacks?");
    } else {
      co_await say(ruvo, "We won! I helped! Did everyone see me help?");
      co_await say(dorrin, "Brothers first. Always.");
      co_await say(waylen, "Come back when you've grown a bit. We'll still be here.");
    }
    set_codes(d, "Waylen", "Ruvo", won ? "lost" : "won");
    unlock(dorrin);
  }
  face_own_way(dorrin);
  face_own_way(waylen);
  face_own_way(ruvo);
  d.end();
}

// clang-format off
constexpr StoryEvent kPairEvents[] = {
    {"caelin_event",          run_caelin_event},
    {"vantor_event",          run_vantor_event},
    {"blue_dravic_event",     run_blue_dravic_event},
    {"vessa_rhosyn_event",    run_vessa_rhosyn_event},
    {"oriane_dessa_event",    run_oriane_dessa_event},
    {"palmiro_norvia_event",  run_palmiro_norvia_event},
    {"orsik_gribble_event",   run_orsik_gribble_event},
    {"tobin_n_event",         run_tobin_n_event},
    {"belisse_dunmore_event", run_belisse_dunmore_event},
    {"dorrin_event",          run_dorrin_event},
};
// clang-format on

}  // namespace

std::span<const StoryEvent> pair_events() {
  return kPairEvents;
}

rt::Task<> go_to_seat(rt::Node2D* actor) {
  rt::Ref<rt::Node2D> walker(actor);
  co_await CutsceneDirector::move_actor(walker.get(), "up", 13);
  co_await CutsceneDirector::move_actor(walker.get(), "left", 5);
  co_await CutsceneDirector::move_actor(walker.get(), "down", 2);
  if (walker) CutsceneDirector::face_direction(*walker, "left");
}

}  // namespace game
