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
#include "game/hub/story_staging.h"
#include "runtime/core/scene_tree.h"
#include "runtime/core/wait.h"

namespace game {
namespace {

using Person = rt::Ref<NpcActor>;
using Walker = rt::Ref<rt::Node2D>;

// A battle scene needs a moment to register itself before its end can be waited for.
constexpr double kBattleSettle = 0.5;

// The node goes into a weak handle at once, so a person freed during a later wait reads as null
// and not as a dangling address.
Person person(CutsceneDirector& d, const char* key) {
  return Person(d.get_npc_node(key));
}

// The check stands here because the method is called on the person directly, whereas the helpers
// around it only hand the pointer on.
void face_own_way(const Person& who) {
  if (who) who->face_facing_direction();
}

// `left` turns right and `right` turns left.
void face_each_other(const Person& left, const Person& right) {
  face(left.get(), "right");
  face(right.get(), "left");
}

// Both stand side by side facing the same way.
void both_face(const Person& one, const Person& other, const char* direction) {
  face(one.get(), direction);
  face(other.get(), direction);
}

// One speech of a talk: who says it, on one page or two.
struct Line {
  // A handle, because a line may be spoken long after the list was built and its speaker may be
  // gone by then.
  Person who;
  // The pages are plain pointers, so their text must outlive the talk. The lists in these events
  // use string literals, which last as long as the program.
  const char* first;
  // Stays null for a speech of one page, and talk passes that null on to say unchanged.
  const char* second = nullptr;
};

// The speeches one after the other, each in its speaker's own box.
rt::Task<> talk(std::vector<Line> lines) {
  // The list was taken by value, so this task owns its copy and can be suspended between speeches
  // whatever happens to the caller's list. An empty list ends at once.
  for (std::size_t i = 0; i < lines.size(); ++i)
    co_await say(lines[i].who.get(), lines[i].first, lines[i].second);
}

// A look that way, and after a moment back to the player.
rt::Task<> glance(Person who, const char* direction, double beat) {
  face(who.get(), direction);
  // Between the two turns the person may disappear, which is why the handle is asked again after
  // the wait and no pointer is kept across it.
  co_await rt::wait(beat);
  face_player(who.get());
}

// The first turns to the player, and after a moment the second.
rt::Task<> turn_to_player(Person first, Person second, double pause) {
  // The order of the arguments decides who notices the player first. It need not be the lead: the
  // Orsik event passes gribble before orsik.
  face_player(first.get());
  co_await rt::wait(pause);
  face_player(second.get());
}

// An emote balloon over one of them, and a beat for it to be seen.
rt::Task<> emote_beat(CutsceneDirector& d, const char* key, const char* balloon, double beat) {
  // The balloon is addressed by key and is not waited for. Only the beat holds the talk back, so a
  // longer balloon needs a longer beat.
  emote(d, key, balloon);
  co_await rt::wait(beat);
}

// A challenge whose last page starts the battle against the pair's team.
rt::Task<> challenge(CutsceneDirector& d, Person who, const char* team, const char* first,
                     const char* second) {
  // The call stands last in the script, behind both pages, so the battle begins only once the
  // challenge has been read. The team name is a key of its own and need not follow the order of
  // lead and partner: Caelin leads her event, yet its team is "GarrowCaelin".
  DialogueScript script = {first, second, director_call(d, &CutsceneDirector::start_battle, team)};
  co_await CutsceneDirector::speak(who.get(), std::move(script));
}

// Two pages with an item handed over between them.
rt::Task<> give(CutsceneDirector& d, Person who, const char* item, const char* first,
                const char* second) {
  // The item call sits between the pages, so the second page can speak of something the player
  // already holds. Events that reward between two separate speeches call get_item themselves.
  DialogueScript script = {first, director_call(d, &CutsceneDirector::get_item, item), second};
  co_await CutsceneDirector::speak(who.get(), std::move(script));
}

// The two of a pair event and the run's wins before their battle, against which its outcome is
// read.
struct Pair {
  // The order of the names given to meet fixes these roles. The lead becomes the enemy even where
  // the partner speaks the challenge, as Lunette does for Vantor.
  Person lead, partner;
  // Has to be taken before the challenge, since a win is recognised only by the count rising above
  // it.
  int wins_before = 0;
};

// Takes control, lets the hall settle, then finds the pair; the lead is the one the battle
// records its result for.
rt::Task<Pair> meet(CutsceneDirector& d, const char* lead, const char* partner) {
  // Control is taken before the wait, so that the player cannot wander off during the pause.
  d.start();
  co_await rt::wait(0.3);
  // People and win count are both read after the wait, from the settled hall. A person who is not
  // found leaves an empty handle, and the event goes on without them.
  Pair pair{person(d, lead), person(d, partner), battles_won(d)};
  d.globals().enemy = pair.lead.get();
  co_return pair;
}

// Waits for the battle the last speech started and tells whether the player won it. Some pairs
// let the new battle settle before they watch it.
rt::Task<bool> battle_outcome(CutsceneDirector& d, int wins_before, bool settle_first) {
  // The Oriane, Palmiro and Orsik events pass true here. The extra wait comes before
  // wait_battle_end because a battle that has not registered yet cannot be waited for.
  if (settle_first) co_await rt::wait(kBattleSettle);
  co_await d.wait_battle_end();
  co_await rt::wait(0.5);
  // With 6 wins before, 7 now gives true and 6 gives false, so an end without a new win is handled
  // as a defeat.
  co_return battles_won(d) > wins_before;
}

// The pair may turn freely again, and the player is free.
void release(CutsceneDirector& d, const Person& one, const Person& other) {
  // The facing is unlocked before control returns, so both can already turn when the player next
  // speaks to them. The Dorrin event does not come through here and ends on its own.
  lock_facing(one.get(), false);
  lock_facing(other.get(), false);
  d.end();
}

// ------------------------------------------------------------------ Caelin and Garrow

rt::Task<> run_caelin_event(CutsceneDirector& d) {
  // The two endings differ in who remains: after a defeat Caelin walks off and Garrow stays behind
  // with the reward, after a victory both stay and nothing is handed over.
  const Pair pair = co_await meet(d, "Caelin", "Garrow");
  const Person caelin = pair.lead;
  const Person garrow = pair.partner;

  const std::vector<Line> opening = {
      {caelin, "Listen, Garrow. The fountain's rhythm changed this morning.",
       "Something is rising in the hall. I can feel it in the water."},
      {garrow, "What's rising is the noise, lass. Tournament crowds.",
       "Stone hears everything. Mostly complaints about the snack stall."},
      {caelin, "You never listen to the water.", "It told me someone strong would come by today."},
  };
  co_await talk(opening);
  co_await emote_beat(d, "Caelin", "!", 0.8);
  co_await turn_to_player(caelin, garrow, 0.5);
  const std::vector<Line> noticed = {
      {garrow, "Well, well. Speak of the tide and it washes in.",
       "You're the one tearing through the brackets, aren't you?"},
      {caelin, "The current brought you straight to us. I knew it would.",
       "Garrow and I have been waiting for a worthy opponent."},
      {garrow, "Waiting? I was napping. She was waiting.",
       "Don't let her fool you. She's practised that entrance all week."},
  };
  co_await talk(noticed);
  emote(d, "Caelin", "angry");
  co_await glance(caelin, "right", 1.0);
  co_await challenge(d, caelin, "GarrowCaelin", "That is not true, and the fountain knows it.",
                     "Water and stone, together. Brace yourself.");

  const bool won = co_await battle_outcome(d, pair.wins_before, false);
  if (won) {
    emote(d, "Caelin", "angry");
    const std::vector<Line> beaten = {
        {caelin, "The tide... turned against me?"},
        {caelin, "I need to hear the fountain. Right now. Alone.", "Don't follow me, Garrow."},
    };
    co_await talk(beaten);
    face(garrow.get(), "up");
    // Both legs are awaited, so she has gone eleven tiles before she is taken off the map, and
    // Garrow turns back to the player only after that.
    co_await CutsceneDirector::move_actor(caelin.get(), "up", 9, 2);
    co_await CutsceneDirector::move_actor(caelin.get(), "right", 2, 2);
    place_off_map(caelin.get());
    co_await rt::wait(1.0);
    face_player(garrow.get());
    const std::vector<Line> beaten_more = {
        {garrow, "She'll be back. The sea always comes back.",
         "She takes a loss like a wave takes a rock: crash, foam, roll back in."},
        {garrow, "That was honest work, youngster. Stone respects that.",
         "Here. Something for the road. It'll make your veslings grow."},
    };
    co_await talk(beaten_more);
    // Called directly and not through give, because the item follows Garrow's last page here and
    // nothing is said after it.
    d.get_item("rare_candy");
    co_await rt::wait(0.4);
    // Garrow is the one left to talk to, so only he gets a code. The name tells the pair's side:
    // "caelin_lost" is set when the player has won.
    set_code(d, "Garrow", "caelin_lost");
  } else {
    const std::vector<Line> victors = {
        {caelin, "You see, Garrow? The fountain was right. The tide is with us."},
        {garrow, "Hah! I'll not argue with a fountain. Well fought, youngster."},
    };
    co_await talk(victors);
    face_each_other(caelin, garrow);
    set_codes(d, {"Caelin", "Garrow"}, "caelin_won");
  }
  release(d, caelin, garrow);
}

// ------------------------------------------------------------------ Vantor and Lunette

rt::Task<> run_vantor_event(CutsceneDirector& d) {
  // Vantor is the lead and thus the recorded enemy, although Lunette speaks the challenge and
  // keeps the outcome in her code.
  const Pair pair = co_await meet(d, "Vantor", "Lunette");
  const Person vantor = pair.lead;
  const Person lunette = pair.partner;

  const std::vector<Line> opening = {
      {vantor, "Lunette! LUNETTE! Are you awake?", "You're awake! Your eyes are open! Mostly!"},
      {lunette, "Mm. I'm awake. Technically."},
      {vantor, "I had the BEST idea! You and me, one team!",
       "My sparks keep you up, and your calm stops me frying the lights!"},
      {lunette, "That's... actually not a bad idea.", "As long as I get a nap between rounds."},
  };
  co_await talk(opening);
  co_await turn_to_player(vantor, lunette, 0.5);
  const std::vector<Line> noticed = {
      {vantor, "WHOA! A challenger, right on cue!",
       "You've got that look. The battle look! I love that look!"},
      {lunette, "Please stop shouting. They can hear you fine."},
  };
  co_await talk(noticed);
  co_await challenge(d, lunette, "VantorLunette", "So we battle. Both of us against you.",
                     "Let's be quick about it. I have a nap booked.");

  const bool won = co_await battle_outcome(d, pair.wins_before, false);
  // Held weakly like the pair, because the player is turned twice further down with waits in
  // between.
  Walker player(d.player());
  if (won) {
    co_await say(vantor.get(), "Fzzt... total blackout. Not even a flicker left.",
                 "I need to recharge. Back to my seat! Don't touch the carpet!");
    co_await rt::wait(0.3);
    // Started without being awaited, so the scene runs on while he walks: the player looks up
    // after him, turns back down, and Lunette begins to speak. Nothing below depends on his having
    // reached the seat.
    rt::start(&d, go_to_seat(vantor.get()));
    co_await rt::wait(0.5);
    face(player.get(), "up");
    co_await rt::wait(1.5);
    face(player.get(), "down");
    co_await rt::wait(0.5);
    co_await say(lunette.get(), "He'll sit still for about a minute. Enjoy the quiet.",
                 "You woke me up properly, so here. You earned it.");
    d.get_item("hp_up");
    // Vantor gets "0" after either result. Whether the pair won or lost can be read from Lunette's
    // code only.
    set_code(d, "Vantor", "0");
    set_code(d, "Lunette", "vantor_lost");
  } else {
    co_await say(vantor.get(), "YES! Full voltage, Lunette! We're a thunderstorm!");
    face_each_other(vantor, lunette);
    set_code(d, "Vantor", "0");
    set_code(d, "Lunette", "vantor_won");
  }
  co_await rt::wait(0.8);
  release(d, vantor, lunette);
}

// ------------------------------------------------------------------ Dravic and Corvan

rt::Task<> run_blue_dravic_event(CutsceneDirector& d) {
  // Dravic leads, while Corvan speaks the challenge. After a defeat Dravic leaves the hall and the
  // new code goes to Corvan alone; after a victory both receive one.
  const Pair pair = co_await meet(d, "Dravic", "Corvan");
  const Person dravic = pair.lead;
  const Person corvan = pair.partner;

  const std::vector<Line> opening = {
      {corvan, "Admit it, Dravic. Teaming up was your idea.",
       "You just don't want to say it out loud."},
      {dravic, "It was a tactical arrangement. Nothing more."},
      {corvan, "A tactical arrangement you asked me for. Twice.",
       "And you made me promise not to tell anyone."},
  };
  co_await talk(opening);
  co_await turn_to_player(dravic, corvan, 1.0);
  const std::vector<Line> noticed = {
      {dravic, "We have company.", "How long have you been standing there?"},
      {corvan, "Oh, perfect timing! We needed someone to test our team on.",
       "You'll do. You'll more than do."},
  };
  co_await talk(noticed);
  co_await glance(dravic, "right", 1.0);
  co_await say(dravic.get(), "Corvan's blues hold the line. My blacks finish what's left.",
               "One battle. Two of us. Try to keep up.");
  co_await challenge(d, corvan, "CorvanDravic", "No backing out now. Dravic's all warmed up.",
                     "That was a joke. He doesn't warm up. Let's go!");

  const bool won = co_await battle_outcome(d, pair.wins_before, false);
  Walker player(d.player());
  if (won) {
    face(corvan.get(), "left");
    co_await say(corvan.get(), "Okay. So. That happened.");
    face(dravic.get(), "right");
    co_await rt::wait(0.5);
    co_await say(dravic.get(), "Your blues left the back row wide open.");
    // A short walk that is awaited, because he stops here to speak once more and give the prize.
    // The long way out begins only after the item.
    co_await CutsceneDirector::move_actor(dravic.get(), "up", 4);
    face(corvan.get(), "up");
    face(player.get(), "up");
    co_await rt::wait(1.0);
    co_await say(dravic.get(), "Take it. A winner's spoils. I won't be needing it today.");
    d.get_item("atk_up");
    co_await rt::wait(0.5);
    // Runs beside the scene: Corvan's two remarks and the waits of 1.5, 0.8 and 1.0 pass while
    // Dravic is walking, and place_off_map takes him out after them.
    walk_beside(d, dravic.get(), "up", 13);
    co_await rt::wait(1.5);
    co_await say(corvan.get(), "...He's not mad. That's his not-mad walk.");
    co_await rt::wait(0.8);
    co_await say(corvan.get(), "Fine, it's his mad walk. Give him an hour.");
    co_await rt::wait(1.0);
    place_off_map(dravic.get());
    set_code(d, "Corvan", "CorvanDravic_lost");
  } else {
    co_await say(dravic.get(), "As planned. Every turn of it.",
                 "You fought the two of us as if we were one. We are not.");
    // Corvan looks at his partner for a moment and back at the player before he speaks, so the
    // turn has to come ahead of the talk.
    co_await glance(corvan, "left", 0.8);
    const std::vector<Line> victors = {
        {corvan, "Ha! Did you see that? Did you SEE that?",
         "Me and Dravic. Who'd have thought it?"},
        {dravic, "Don't get used to it."},
    };
    co_await talk(victors);
    face_each_other(dravic, corvan);
    set_codes(d, {"Corvan", "Dravic"}, "CorvanDravic_won");
  }
  release(d, dravic, corvan);
}

// ------------------------------------------------------------------ Rhosyn and Vessa

rt::Task<> run_vessa_rhosyn_event(CutsceneDirector& d) {
  // Whatever the battle's result, the pair ends the same way: its wins go uncounted.
  const Pair pair = co_await meet(d, "Rhosyn", "Vessa");
  // With no branch on the result there is no use for battle_outcome or the stored win count.
  // Speeches, speed_up and code are the same after a win and a loss.
  const Person rhosyn = pair.lead;
  const Person vessa = pair.partner;

  const std::vector<Line> opening = {
      {vessa, "The tide tables say a storm rolls in this afternoon.",
       "I can smell it already. Salt and thunder."},
      {rhosyn, "Storms are wonderful! The garden drinks for days afterwards.",
       "Vessa, you should plant something. Just once."},
      {vessa, "Things I plant end up at the bottom of the harbour.",
       "I'll stick to steering. You handle the growing."},
  };
  co_await talk(opening);
  co_await emote_beat(d, "Rhosyn", "!", 0.8);
  co_await turn_to_player(rhosyn, vessa, 0.5);
  const std::vector<Line> noticed = {
      {rhosyn, "Oh! Hello! Were you listening? That's all right, we don't mind.",
       "Vessa, look, a visitor! A trainer-shaped visitor!"},
      {vessa, "I see them. Steady, Rhosyn, or you'll scare them off.",
       "Though if they've come this far, they're likely after a fight."},
      {rhosyn, "A battle! The two of us together, like the sea and the shore!",
       "My greens and Vessa's blues. Nothing grows without water."},
  };
  co_await talk(noticed);
  co_await challenge(d, rhosyn, "VessaRhosyn", "Let's see what blooms in a storm!",
                     "Roots down, sails up! Here we come!");

  // The wait follows the challenge directly, without kBattleSettle, as in the events that pass
  // false to battle_outcome.
  co_await d.wait_battle_end();
  co_await rt::wait(0.5);
  co_await say(vessa.get(), "Whatever the scoreboard says, that was a fine squall.");
  emote(d, "Rhosyn", "heart");
  const std::vector<Line> parting = {
      {rhosyn, "That was the most fun I've had since the sunflowers came up!"},
      {vessa, "She means it. The sunflowers were a very big day.",
       "We owe you something for the weather, I think."},
  };
  co_await talk(parting);
  // Both are turned to the player again before the gift, and only after the last speech do they
  // face each other.
  face_player(rhosyn.get());
  face_player(vessa.get());
  co_await say(vessa.get(), "Take this. It's what keeps my crew quick on deck.",
               "Fair winds to you, whatever the next tide brings.");
  d.get_item("speed_up");
  co_await say(rhosyn.get(), "Come and see the garden later! Bring some sunshine!");
  face_each_other(rhosyn, vessa);
  set_codes(d, {"Vessa", "Rhosyn"}, "VessaRhosyn_end");
  release(d, rhosyn, vessa);
}

// ------------------------------------------------------------------ Oriane and Dessa

rt::Task<> run_oriane_dessa_event(CutsceneDirector& d) {
  // The pair keeps its place whatever happens. The result decides the speeches, the code and
  // whether the player receives the ap_up.
  const Pair pair = co_await meet(d, "Oriane", "Dessa");
  const Person oriane = pair.lead;
  const Person dessa = pair.partner;

  const std::vector<Line> opening = {
      {oriane, "Is it finished? Tell me it's finished.",
       "I saw the comet's tail in a dream last night. We can't miss it."},
      {dessa, "Nearly. Fourteen gears in, two to go."},
      {oriane, "You said twelve gears yesterday."},
      {dessa, "Yesterday I was young and naive.",
       "The lens mount needed a gearbox. Gearboxes need gears. It's science."},
  };
  co_await talk(opening);
  co_await emote_beat(d, "Oriane", "!", 0.8);
  co_await turn_to_player(oriane, dessa, 0.5);
  const std::vector<Line> noticed = {
      {oriane, "Oh! The stars did say I'd meet someone today.",
       "Dessa, we have a visitor. A bright one, too."},
      {dessa, "Bright's good. Bright means good optics."},
      {oriane, "They've come to challenge us. It's written all over them.",
       "Like a constellation nobody has named yet."},
      {dessa, "Then let's run a field test. Sky and steel, together."},
  };
  co_await talk(noticed);
  co_await challenge(d, dessa, "OrianeDessa", "Oriane reads the sky, I tune the engines.",
                     "Let's see if the calculations hold. Power on!");

  const bool won = co_await battle_outcome(d, pair.wins_before, true);
  if (won) {
    const std::vector<Line> beaten = {
        {oriane, "Eclipsed. Completely eclipsed.",
         "I didn't see that in the stars. I must have been reading them upside down."},
        {dessa, "My numbers were off by one gear. One!",
         "Here, a spare part for your own machine. Good work deserves a reward."},
    };
    co_await talk(beaten);
    d.get_item("ap_up");
    co_await rt::wait(0.8);
    set_codes(d, {"Oriane", "Dessa"}, "OrianeDessa_lost");
  } else {
    const std::vector<Line> victors = {
        {oriane, "Just as the stars foretold.",
         "Though I admit, I only looked at them after the battle started."},
        {dessa, "The engines ran perfectly. Write that down somewhere."},
    };
    co_await talk(victors);
    set_codes(d, {"Oriane", "Dessa"}, "OrianeDessa_won");
  }
  // Shared by both endings, and placed after the last speech because the two have been facing the
  // player since they noticed them.
  face_each_other(oriane, dessa);
  release(d, oriane, dessa);
}

// ------------------------------------------------------------------ Palmiro and Norvia

rt::Task<> run_palmiro_norvia_event(CutsceneDirector& d) {
  // The result changes only what is said straight after the battle. Norvia's departure and the
  // "PalmiroNorvia_end" code follow either way, and no item is given.
  const Pair pair = co_await meet(d, "Palmiro", "Norvia");
  const Person palmiro = pair.lead;
  const Person norvia = pair.partner;

  co_await emote_beat(d, "Palmiro", "heart", 1.0);
  const std::vector<Line> opening = {
      {palmiro, "Norvia, cara mia, taste this. Just one spoonful.",
       "A fish stew with the whole sea in every bite."},
      {norvia, "Thirty years at sea, Palmiro. I know what the sea tastes like.",
       "...It tastes like this. Blast it, that's good."},
      {palmiro, "Ha! The captain approves! Write it in the ship's log!",
       "Tonight we cook for the whole tournament."},
      {norvia, "The whole tournament? We have one pot and a camping stove."},
      {palmiro, "A great chef cooks with his heart, not his pots.",
       "And with a very large pot, which you will find for me."},
  };
  co_await talk(opening);
  // The turns are written out here because each of the two gets a balloon before turning, which
  // turn_to_player with its single pause does not offer.
  co_await emote_beat(d, "Palmiro", "!", 0.8);
  face_player(palmiro.get());
  co_await emote_beat(d, "Norvia", "...", 0.8);
  face_player(norvia.get());
  const std::vector<Line> noticed = {
      {palmiro, "Ah! A guest at the kitchen door!",
       "You smelled the stew, yes? Everyone smells the stew."},
      {norvia, "They're not here for the stew, Palmiro."},
      {palmiro, "No? Then they are here for... a battle! Even better!",
       "A battle before dinner sharpens the appetite."},
      {norvia, "Fine. A quick skirmish, then back to hunting for that pot.",
       "Palmiro's reds on the fire, my blues to stop it spreading."},
  };
  co_await talk(noticed);
  co_await challenge(d, norvia, "PalmiroNorvia", "All hands on deck! Hoist the colours!",
                     "We'll take you like a squall: hard and fast.");

  const bool won = co_await battle_outcome(d, pair.wins_before, true);
  Walker player(d.player());
  if (won) {
    const std::vector<Line> beaten = {
        {palmiro, "Overcooked! We left it on the heat too long."},
        {norvia, "We were outsailed, plain and simple.",
         "Right. Pot hunt. If I find one big enough, you're invited to dinner."},
    };
    co_await talk(beaten);
  } else {
    face(palmiro.get(), "down");
    const std::vector<Line> victors = {
        {palmiro, "Perfetto! Seasoned just right!"},
        {norvia, "A clean win for the galley crew.",
         "Now, that pot. Don't go anywhere, I'll be back with a big one."},
    };
    co_await talk(victors);
  }
  // Norvia's first step is downwards, so a player who looks up at the pair turns right and any
  // other looks down. The cast gives null for a player of another type, and that case also ends in
  // "down".
  const auto* walker = dynamic_cast<const HubPlayer*>(player.get());
  face(player.get(), walker && walker->facing_direction == "up" ? "right" : "down");
  // The four legs take her thirteen tiles right and one up: 11 and 2 to the right, 1 down against
  // 2 up. Each is awaited, and she remains on the map at the end of them, turned down.
  co_await CutsceneDirector::move_actor(norvia.get(), "down", 1, 3);
  face(palmiro.get(), "right");
  face(player.get(), "right");
  co_await CutsceneDirector::move_actor(norvia.get(), "right", 11, 5);
  co_await CutsceneDirector::move_actor(norvia.get(), "up", 2, 3);
  co_await CutsceneDirector::move_actor(norvia.get(), "right", 2, 3);
  face(norvia.get(), "down");
  co_await say(palmiro.get(), "She'll come back with a ship's anchor. She always overdoes it.");
  set_codes(d, {"Palmiro", "Norvia"}, "PalmiroNorvia_end");
  release(d, palmiro, norvia);
}

// ------------------------------------------------------------------ Orsik and Gribble

rt::Task<> run_orsik_gribble_event(CutsceneDirector& d) {
  // Orsik leads and speaks the challenge, though Gribble is the first to turn to the player. Both
  // endings join again at the gift and share one code.
  const Pair pair = co_await meet(d, "Orsik", "Gribble");
  const Person orsik = pair.lead;
  const Person gribble = pair.partner;

  const std::vector<Line> opening = {
      {orsik, "Question seven, Gribble. What beats a white vesling?",
       "Take your time. Think it through. Use the chart."},
      {gribble, "Um. Hitting it really hard?"},
      {orsik, "That is not a colour, Gribble.",
       "We have covered this. We have covered this eleven times."},
      {gribble, "But battling IS studying! You learn loads when you lose!",
       "And I've learned LOADS this week."},
  };
  co_await talk(opening);
  co_await turn_to_player(gribble, orsik, 0.5);
  const std::vector<Line> noticed = {
      {gribble, "Oi, look! Someone's here! They can be our practical exam!",
       "You! Battle us! Both of us! Please?"},
      {orsik, "A practical exam. That is, in fact, sound teaching.",
       "Theory in the morning, practice in the afternoon."},
      {gribble, "Is that a yes? That sounds like a yes!",
       "I'll do the sneaky blacks. You do the clever blacks."},
  };
  co_await talk(noticed);
  co_await challenge(d, orsik, "OrsikGribble", "Very well. Consider this your examination.",
                     "Pencils down. Veslings up. Begin.");

  const bool won = co_await battle_outcome(d, pair.wins_before, true);
  // The speaker of the gift depends on the result: Gribble pays after a defeat, Orsik after a
  // victory. The choice is made before the speeches because the gift below is shared by both
  // endings.
  Person giver = won ? gribble : orsik;
  if (won) {
    const std::vector<Line> beaten = {
        {gribble, "We failed the exam?! Can you fail your own exam?",
         "Orsik, is this going on my report?"},
        {orsik, "It is going on both our reports, Gribble.",
         "The examiner has examined the examiners. Top marks, challenger."},
    };
    co_await talk(beaten);
  } else {
    const std::vector<Line> victors = {
        {orsik, "A pass for us. The theory holds.",
         "Observe, Gribble: patience, then the decisive blow."},
        {gribble, "We WON! Does that mean no lines tonight?", "Say it means no lines tonight."},
    };
    co_await talk(victors);
  }
  // The item is the same in both cases and only the two pages differ. Both choices read the same
  // flag as the giver, so Gribble's joke about his last one cannot end up in Orsik's mouth.
  co_await give(
      d, giver, "rare_candy",
      won ? "Fine, fine. A prize for the top student." : "Every student leaves with something.",
      won ? "Don't tell Orsik it was my last one." : "Study it well.");
  face_each_other(orsik, gribble);
  set_codes(d, {"Orsik", "Gribble"}, "OrsikGribble_end");
  release(d, orsik, gribble);
}

// ------------------------------------------------------------------ Ivo and Tobin

rt::Task<> run_tobin_n_event(CutsceneDirector& d) {
  // Ivo is the lead and the recorded enemy, while Tobin does the challenging. The result picks the
  // speeches only; the hp_up and the code come after either.
  const Pair pair = co_await meet(d, "Ivo", "Tobin");
  const Person ivo = pair.lead;
  const Person tobin = pair.partner;

  const std::vector<Line> opening = {
      {tobin, "Ivo, listen. I've finished the second verse.",
       "'O Ivo, sleeper of the hall, who dozes through the battle's call...'"},
      {ivo, "Mm. Lovely. Very restful."},
      {tobin, "Restful? It's meant to be stirring! It's a war ballad!",
       "There's a whole stanza about thunder."},
      {ivo, "The thunder part was nice. I dreamt about a thunderstorm.", "It was a gentle one."},
  };
  co_await talk(opening);
  co_await emote_beat(d, "Tobin", "!", 0.8);
  // Tobin turns well before Ivo, with a speech in between, so the two turns are written out
  // separately.
  face_player(tobin.get());
  co_await say(tobin.get(), "Wait. An audience! A real one, with ears!",
               "Friend, you've arrived just in time for the premiere.");
  face_player(ivo.get());
  const std::vector<Line> noticed = {
      {ivo, "Run. Save yourself."},
      {tobin, "Ignore him. He's grumpy when he's awake.",
       "Better yet: let a battle be the poem! Verse by verse, blow by blow!"},
  };
  co_await talk(noticed);
  co_await emote_beat(d, "Tobin", "!", 0.8);
  // Started and not awaited, so the wait below sets the pace and not the spin. Ivo comments on it,
  // and only then is Tobin turned to the player again, since the spin has changed his facing.
  rt::start(&d, CutsceneDirector::character_spin(tobin.get(), 3, 0.1));
  co_await rt::wait(1.0);
  co_await say(ivo.get(), "He spins when inspiration strikes.",
               "Best to let it pass, like the weather.");
  face_player(tobin.get());
  const std::vector<Line> lead_up = {
      {tobin, "Inspiration has struck! Ivo, wake your team!",
       "A battle in two voices: mine loud, yours very quiet."},
      {ivo, "Fine. But if it runs past lunch, I'm lying down.",
       "Team, wake up. Gently. We're doing a poem."},
  };
  co_await talk(lead_up);
  co_await challenge(d, tobin, "TobinIvo", "Then let the first line ring across the hall!",
                     "Turn the page, dear reader. Here we come!");

  const bool won = co_await battle_outcome(d, pair.wins_before, false);
  if (won) {
    const std::vector<Line> beaten = {
        {tobin, "Alas! The ballad ends in tragedy.",
         "A tragedy is still a poem. Possibly my best one."},
        {ivo, "We lost? Good. That means we can stop.",
         "That was very loud, and you were very good."},
    };
    co_await talk(beaten);
  } else {
    const std::vector<Line> victors = {
        {tobin, "Triumph! The final stanza writes itself!",
         "'And lo, the sleeper and the bard...' I need a rhyme for bard."},
        {ivo, "Hard. The rhyme is hard.", "You fought well, though. Really."},
    };
    co_await talk(victors);
  }
  // Tobin turns away first and Ivo then takes the player's attention for the gift, so the reward
  // comes from Ivo after a win and after a loss.
  face(tobin.get(), "left");
  co_await rt::wait(1.0);
  face_player(ivo.get());
  co_await give(d, ivo, "hp_up", "Here. For staying awake through all of that.",
                "Give it to a vesling who needs a long rest.");
  co_await rt::wait(0.4);
  // Both are set to face down at the end, not each other, so this event uses both_face where
  // others use face_each_other.
  both_face(ivo, tobin, "down");
  set_codes(d, {"Tobin", "Ivo"}, "TobinIvo_end");
  release(d, ivo, tobin);
}

// ------------------------------------------------------------------ Belisse and Dunmore

// Belisse's last page before the battle calls the player by name.
std::string take_the_stage(CutsceneDirector& d) {
  // The name is known only to HubPlayer. A player of another type yields an empty name, which is
  // then treated like a player without one.
  const auto* walker = dynamic_cast<const HubPlayer*>(d.player());
  const std::string name = walker ? walker->player_name() : std::string();
  // A player called Robin hears "Take the stage, Robin."; with an empty name the sentence closes
  // without one, so no stray comma or gap is left.
  return name.empty() ? "Take the stage, then." : "Take the stage, " + name + ".";
}

rt::Task<> run_belisse_dunmore_event(CutsceneDirector& d) {
  // The atk_up and the closing code come after both results, so the battle decides only the
  // speeches in between.
  const Pair pair = co_await meet(d, "Belisse", "Dunmore");
  const Person belisse = pair.lead;
  const Person dunmore = pair.partner;

  const std::vector<Line> opening = {
      {dunmore, "Belisse? Are you writing a song?",
       "Can it be about Pebble? Pebble would like a song."},
      {belisse, "I am composing a sonata for the closing ceremony.", "It is not about Pebble."},
      {dunmore, "Oh. Could Pebble be in it a little?",
       "Just one note. A small one. Pebble is small."},
  };
  co_await talk(opening);
  // Belisse and Dunmore react one at a time, each with a balloon and a line, so the balloons and
  // turns are spelled out and not left to turn_to_player.
  co_await emote_beat(d, "Belisse", "angry", 0.8);
  co_await say(belisse.get(), "Dunmore. A sonata is a work of structure.",
               "One does not simply insert a pet.");
  co_await emote_beat(d, "Dunmore", "!", 0.8);
  face_player(dunmore.get());
  co_await say(dunmore.get(), "Belisse, look! Somebody's here!",
               "Hello! This is Pebble. Pebble says hello too.");
  co_await emote_beat(d, "Belisse", "!", 0.8);
  face_player(belisse.get());
  const std::vector<Line> noticed = {
      {belisse, "An interruption. Mid-phrase. Naturally."},
      {dunmore, "Don't be cross. Maybe they want to battle!",
       "A battle has a rhythm. You always say so."},
      {belisse, "...I did say that, didn't I.",
       "Very well. A duet, then. You will keep time, Dunmore."},
  };
  co_await talk(noticed);
  co_await emote_beat(d, "Belisse", "!", 0.8);
  const std::vector<Line> lead_up = {
      {dunmore, "I'll keep time! I'm very good at counting to four!",
       "One, two, three, four. See?"},
      {belisse, "Adequate.", "My whites carry the melody. Dunmore's greens hold the bass."},
  };
  co_await talk(lead_up);
  // The string needs a variable of its own because challenge takes a plain pointer to its text. It
  // lives in this coroutine until the event ends, so the pointer stays good while the challenge is
  // being spoken.
  const std::string cue = take_the_stage(d);
  co_await challenge(d, belisse, "BelisseDunmore",
                     "A proper performance, then. Do try not to miss your cue.", cue.c_str());

  const bool won = co_await battle_outcome(d, pair.wins_before, false);
  if (won) {
    const std::vector<Line> beaten = {
        {dunmore, "We lost! But it sounded nice, didn't it?"},
        {belisse, "It sounded like a cello falling down the stairs.",
         "Your timing was... better than mine. I will not say it twice."},
        {dunmore, "Pebble clapped. Pebble doesn't have hands, but Pebble clapped."},
        {belisse, "Then the audience has spoken."},
    };
    co_await talk(beaten);
  } else {
    const std::vector<Line> victors = {
        {belisse, "Harmony, at last. Dunmore, you kept perfect time."},
        {dunmore, "I counted to four the whole time! Pebble helped!"},
        {belisse, "You played with feeling, challenger. It simply wasn't in tune."},
    };
    co_await talk(victors);
  }
  co_await rt::wait(0.3);
  // Belisse is turned to the player again before the gift, whichever way the battle went.
  face_player(belisse.get());
  co_await give(d, belisse, "atk_up", "A performer should never leave without a bouquet.",
                "This will have to do. Play louder next time.");
  co_await rt::wait(0.4);
  both_face(belisse, dunmore, "up");
  set_codes(d, {"Belisse", "Dunmore"}, "BelisseDunmore_end");
  release(d, belisse, dunmore);
}

// ------------------------------------------------------------------ the Dorrin brothers

DialogueScript dorrin_offer(CutsceneDirector& d) {
  // Only the first answer leads to a battle, and its call comes after the cheer. The other two
  // merely close the talk, so run_dorrin_event has to find out for itself whether anything was
  // started.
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
  // The pair handle holds two people, so the third brother is fetched separately below. The win
  // count is taken here even though the player may still decline.
  const Pair pair = co_await meet(d, "Dorrin", "Waylen");
  const Person dorrin = pair.lead;
  const Person waylen = pair.partner;
  const Person ruvo = person(d, "Ruvo");
  face_player(dorrin.get());
  face_player(waylen.get());
  face_player(ruvo.get());
  DialogueScript offer = dorrin_offer(d);
  co_await CutsceneDirector::speak(dorrin.get(), std::move(offer));
  // A started battle needs a moment to register. Asked at once, battle_running could answer no and
  // the event would end as if the offer had been refused.
  co_await rt::wait(0.1);

  // Without a battle the offer stands: the next talk asks again.
  if (battle_running(d)) {
    co_await d.wait_battle_end();
    co_await rt::wait(0.3);
    // The same comparison as in battle_outcome, written out because this event waits 0.3 after the
    // battle where that helper waits 0.5.
    const bool won = battles_won(d) > pair.wins_before;
    if (won) {
      const std::vector<Line> beaten = {
          {waylen, "We lost. All three of us. At once."},
          {dorrin, "That was a fluke, and you know it.",
           "...Fine. It wasn't a fluke. Good battle."},
          {ruvo, "Does this mean I still have to carry the snacks?"},
      };
      co_await talk(beaten);
    } else {
      const std::vector<Line> victors = {
          {ruvo, "We won! I helped! Did everyone see me help?"},
          {dorrin, "Brothers first. Always."},
          {waylen, "Come back when you've grown a bit. We'll still be here."},
      };
      co_await talk(victors);
    }
    // The codes tell the brothers' side, so a win for the player sets "lost". Dorrin keeps the
    // code he had, and after a refusal nobody's code changes.
    set_codes(d, {"Waylen", "Ruvo"}, won ? "lost" : "won");
    // Only Dorrin's facing is unlocked, and only after a battle, which is why the event does not
    // finish with release.
    lock_facing(dorrin.get(), false);
  }
  // Reached with or without a battle: all three were turned to the player for the offer and go
  // back to their own direction before control returns.
  face_own_way(dorrin);
  face_own_way(waylen);
  face_own_way(ruvo);
  // Must be reached on the refused offer as well, or the player would stay without control. It
  // therefore stands outside the battle branch.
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

// The table has static storage, so the span stays valid for the rest of the program. A new pair
// event becomes reachable through this list only when it gets an entry there.
std::span<const StoryEvent> pair_events() {
  return kPairEvents;
}

// Defined outside the unnamed namespace, so it can be used beyond the pair events. It makes its
// own handle because it is started without being awaited, and the actor may be gone before the
// walk is over.
rt::Task<> go_to_seat(rt::Node2D* actor) {
  rt::Ref<rt::Node2D> walker(actor);
  // The route is fixed and takes no account of where the actor stands: it ends eleven tiles above
  // and five to the left of the start. It fits only someone who sets out from the right place, as
  // Vantor does.
  co_await CutsceneDirector::move_actor(walker.get(), "up", 13);
  co_await CutsceneDirector::move_actor(walker.get(), "left", 5);
  co_await CutsceneDirector::move_actor(walker.get(), "down", 2);
  face(walker.get(), "left");
}

}  // namespace game
