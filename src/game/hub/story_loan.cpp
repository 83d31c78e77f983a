/*
 * Plays the loaned-team challenge as one coroutine, run_quellan_event, which stages the quarrel,
 * puts Pell's question and follows the accepted or declined branch to its end. The handles of the
 * people involved are looked up once and passed by value, so each scene keeps its own set across
 * its waits. The loan enters the run's PlayerData before the first word is spoken, so both
 * branches must come back to the one call that returns the player's own team. The battle's outcome
 * is read from the run's win count, taken before the fight and compared after it.
 */
#include "game/hub/story_loan.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/game.h"
#include "game/hub/cutscene_director.h"
#include "game/hub/hub_player.h"
#include "game/hub/npc_actor.h"
#include "game/hub/story_staging.h"
#include "game/state/player_data.h"
#include "runtime/core/wait.h"

namespace game {
namespace {

// The names are more than labels: get_npc_node finds the people by them, set_code and
// emote_through take them as keys, and start_battle receives kLeader. A change here reaches the
// lookup, the codes and the battle together.
constexpr const char* kLeader = "Quellan";
constexpr const char* kPell = "Pell";
constexpr const char* kIlvane = "Ilvane";
constexpr const char* kHollic = "Hollic";

// Pell carries the cards across to the player one tile at a time; a player standing far off
// (or on the wrong side) is met at most this far along the row.
constexpr int kMostTilesAlongTheRow = 12;

// clang-format off
// Four white cards of Ilvane's and Hollic's, then Pell's two greens.
constexpr LoanedCard kLoanedCards[] = {
    {"gleamkit",  {.bonus_power = 10}},
    {"owlip",     {.bonus_power = 5}},
    {"snoozle",   {.bonus_health = 10}},
    {"prismkit",  {.bonus_power = 10}},
    {"sporelord", {.bonus_power = 5}},
    {"bloomboar", {.bonus_power = 10}},
};
// clang-format on

struct Cast {
  // Handles instead of plain pointers, because the scenes are suspended for long stretches and a
  // person may be freed meanwhile. Each use asks get() again and keeps no address over a wait.
  rt::Ref<NpcActor> leader, pell, ilvane, hollic;
  rt::Ref<HubPlayer> player;
};

// The cast to HubPlayer gives null when the director's player is of another type or absent. Then
// player_faces_up answers false and tiles_to_player answers 0, and Pell takes the side route.
Cast cast_of(CutsceneDirector& d) {
  return {d.get_npc_node(kLeader), d.get_npc_node(kPell), d.get_npc_node(kIlvane),
          d.get_npc_node(kHollic), dynamic_cast<HubPlayer*>(d.player())};
}

// Looking up is taken to mean standing below the group. Any other direction, or no player, sends
// Pell along the row.
bool player_faces_up(const Cast& c) {
  return c.player && c.player->facing_direction == "up";
}

// Whole tiles from Pell's column to the player's, negative to the left, bounded.
int tiles_to_player(const Cast& c) {
  // With either of them gone there is no distance to measure, and 0 means no sideways walk.
  if (!c.pell || !c.player) return 0;
  // A tile is 48 units wide and the rounding absorbs a position slightly off the grid: 150 units
  // to the left give -3.125 and so -3 tiles. The bound is applied after that, so 700 units to the
  // right give 15 and are cut to 12.
  const long tiles = std::lround((c.player->position.x - c.pell->position.x) / 48.0);
  return static_cast<int>(std::clamp<long>(tiles, -kMostTilesAlongTheRow, kMostTilesAlongTheRow));
}

// The next battle opens the formation screen instead of fighting on its own.
void formation_before_battle(Globals& g) {
  // The event calls this twice, before the talk for the battle with the loaned cards and again
  // when the own team returns, so the flags also hold for the battle after this one.
  g.auto_battle = false;
  g.pre_battle_formation = true;
}

// The player's own units step back in; the next battle opens the formation again.
void give_back_own_team(CutsceneDirector& d) {
  Globals& g = d.globals();
  // Needed after either answer, since the team is lent before the question is asked. Without
  // player data nothing was lent, and only the flags remain to be set.
  if (PlayerData* run = g.player_data.get()) run->return_own_team();
  formation_before_battle(g);
}

// Takes its own handle on the person, because this walk may outlast the scene that started it and
// that scene's Cast goes away with it. The parking waits for the last step.
rt::Task<> walk_then_leave(rt::Node2D* person, const char* direction, int steps) {
  rt::Ref<rt::Node2D> walker(person);
  co_await CutsceneDirector::move_actor(person, direction, steps);
  park(walker.get());
}

// ------------------------------------------------------------------ what they say

constexpr const char* kLeaderBoasts[] = {
    "And THAT, my dears, is why a flock of blues will always rule the skies.",
    "Speed, grace, plumage. Things you three can only dream of."};

constexpr const char* kIlvaneObjects[] = {"Um. The rule book says every colour has a weakness...",
                                          "Even blues. Page forty-one."};

constexpr const char* kLeaderScoffs[] = {
    "Rule books! Adorable. Do you colour in the pictures too?",
    "I could beat any of you with my weakest deck. As it happens, today I am."};

constexpr const char* kPellSpotsPlayer[] = {
    "Hey! You're in the tournament! You could beat him, right?"};

constexpr const char* kLeaderNotices[] = {
    "Oh, another admirer. The hall is simply full of them today."};

constexpr const char* kLeaderChallenges[] = {
    "Go on, then, chick. Puff up your feathers and tell me you'd win."};

constexpr const char* kLeaderDemurs[] = {
    "Though it would hardly be fair. My birds against your little deck?",
    "Not sporting at all. Even on my weakest day."};

constexpr const char* kPellHasAnIdea[] = {
    "Then it'd be fair if you used OUR cards! We've got six good ones between us!"};

// Each answer defers quellan_decision with its own bool, and run_quellan_event branches on
// quellan_decision_value once the speech is over. This is a function and not a constant table
// because the calls are bound to the director at hand.
DialogueScript pell_asks(CutsceneDirector& d) {
  return {"Will you fight him with our cards? Please say yes!",
          std::vector<DialogueChoice>{
              {"Fine by me.", {d.deferred(&CutsceneDirector::quellan_decision, true)}},
              {"No way.", {d.deferred(&CutsceneDirector::quellan_decision, false)}},
          }};
}

constexpr const char* kPellCheers[] = {"Yesss! Hang on, the cards are in Hollic's bag!"};

// The words repeat the data: six is the length of kLoanedCards and five is kLoanedCardLevel. A
// change to either has to be carried over to this line.
constexpr const char* kHollicCounts[] = {
    "Six cards, level five each. I've checked their numbers twice."};

// The colours follow the split of kLoanedCards, four white cards first and two green ones after
// them.
constexpr const char* kPellHandsOver[] = {
    "Here you go! Take good care of them, okay?",
    "The white ones are Ilvane's and Hollic's. The green ones are my babies!"};

constexpr const char* kLeaderMocksLoan[] = {
    "Borrowed feathers, how quaint. They'll look lovely on the floor.",
    "Very well. A lesson for all four of you, then."};

// The battle is started by the script itself, after the second page, so challenge_accepted can
// wait for its end as soon as the speech returns. The plus sign turns the lambda, which captures
// nothing, into a plain function pointer for deferred.
DialogueScript leader_takes_flight(CutsceneDirector& d) {
  return {"Watch closely, darlings. This is how a champion flies.",
          "Come, chick. Let's see you flap!",
          d.deferred(+[](CutsceneDirector& director) { director.start_battle(kLeader); })};
}

constexpr const char* kPellRejoices[] = {"You did it! Our cards actually won!"};

constexpr const char* kIlvaneRejoices[] = {
    "That was just like chapter nine. The part with the underdog."};

constexpr const char* kHollicRevises[] = {"The odds of that were one in seven, by my count.",
                                          "I'm revising my count."};

constexpr const char* kLeaderStunned[] = {
    "Well. That was... unexpected.",
    "Those must be very strong cards. That's the only explanation."};

constexpr const char* kLeaderConcedes[] = {
    "Still. You flew them with a certain flair.",
    "Not as much flair as me, naturally. But a certain flair."};

constexpr const char* kLeaderRewards[] = {"Here. Take this before I change my mind."};

constexpr const char* kLeaderLeaves[] = {"I'm off to preen. Do NOT follow me."};

constexpr const char* kLeaderGloats[] = {"And that, my dears, is that."};

constexpr const char* kLeaderLectures[] = {
    "Borrowed cards or not, a bird is only as good as the one who flies it."};

constexpr const char* kPellMourns[] = {"Aww... my poor green ones..."};

constexpr const char* kLeaderConsoles[] = {"Chin up, chick. You were grounded by the very best.",
                                           "Do come back when you've grown some proper feathers."};

constexpr const char* kPellSulks[] = {"Aww, really? But he's SO annoying..."};

constexpr const char* kHollicGivesUp[] = {
    "Then I'm off to the card shop. The odds of fun here just hit zero."};

// ------------------------------------------------------------------ the scenes

rt::Task<> lecture(CutsceneDirector& d, Cast c) {
  // Pell turns to the player, then back to Quellan for the argument, and the last step of the
  // scene turns him to the player again, ready for the question that run_quellan_event has him ask
  // next.
  co_await rt::wait(0.3);
  co_await say(c.leader.get(), kLeaderBoasts);
  co_await say(c.ilvane.get(), kIlvaneObjects);
  co_await say(c.leader.get(), kLeaderScoffs);
  co_await rt::wait(0.3);
  face_player(c.pell.get());
  co_await emote_through(d, kPell, "!");
  co_await say(c.pell.get(), kPellSpotsPlayer);
  co_await say(c.leader.get(), kLeaderNotices);
  face_player(c.leader.get());
  co_await rt::wait(0.5);
  co_await say(c.leader.get(), kLeaderChallenges);
  face(c.leader.get(), "right");
  face(c.pell.get(), "left");
  co_await say(c.leader.get(), kLeaderDemurs);
  co_await say(c.pell.get(), kPellHasAnIdea);
  co_await rt::wait(0.3);
  face_player(c.pell.get());
}

// Pell fetches the cards from Hollic and brings them to the player: down the player's column
// when the player looks up at the group, else along the row. Returns how far along he went.
rt::Task<int> bring_cards(Cast c, bool from_below) {
  co_await say(c.pell.get(), kPellCheers);
  co_await rt::wait(0.1);
  // One tile up to Hollic and later two down leave Pell one row below his starting tile where the
  // two routes part. walk_back counts on these numbers, so the steps here and there must change
  // together.
  co_await CutsceneDirector::move_actor(c.pell.get(), "up", 1);
  face(c.pell.get(), "right");
  co_await rt::wait(0.3);
  co_await say(c.hollic.get(), kHollicCounts);
  face(c.hollic.get(), "down");
  co_await CutsceneDirector::move_actor(c.pell.get(), "down", 2);
  face(c.pell.get(), "right");
  co_await rt::wait(0.5);

  if (from_below) {
    face(c.ilvane.get(), "down");
    co_await CutsceneDirector::move_actor(c.pell.get(), "down", 1);
    // With the player three tiles to the left this is -3, and Pell walks left 3. The signed value
    // is returned so that walk_back can tell which way to reverse.
    const int along = tiles_to_player(c);
    co_await CutsceneDirector::move_actor(c.pell.get(), along < 0 ? "left" : "right",
                                          std::abs(along));
    face(c.pell.get(), "down");
    co_return along;
  }
  face(c.hollic.get(), "left");
  co_await CutsceneDirector::move_actor(c.pell.get(), "left", 3);
  // A player in Pell's row is reached after three tiles. For any other row he goes one further and
  // turns up while the player turns down to him, and the 4 returned makes the way back just as
  // long. If either of them is gone, the route ends here with 3.
  if (!c.pell || !c.player || c.pell->position.y == c.player->position.y) co_return 3;
  co_await CutsceneDirector::move_actor(c.pell.get(), "left", 1);
  face(c.pell.get(), "up");
  face(c.player.get(), "down");
  co_return 4;
}

// Pell goes back the way he came, to the tile he stood on before he fetched the cards.
rt::Task<> walk_back(Cast c, bool from_below, int along) {
  if (from_below) {
    // The sign is read the other way round: -3 took Pell left, so he now goes right 3. The two
    // steps up then undo one up, two down and one more down.
    co_await CutsceneDirector::move_actor(c.pell.get(), along < 0 ? "right" : "left",
                                          std::abs(along));
    co_await CutsceneDirector::move_actor(c.pell.get(), "up", 2);
    face(c.pell.get(), "down");
    co_return;
  }
  face(c.player.get(), "right");
  // On this route the count is 3 or 4 and never negative, so the way back is to the right. One
  // step up undoes the one up and two down of the fetching.
  co_await CutsceneDirector::move_actor(c.pell.get(), "right", along);
  co_await CutsceneDirector::move_actor(c.pell.get(), "up", 1);
  face(c.pell.get(), "left");
}

// Quellan is beaten: he pays up, stalks off north and the three scatter in delight.
rt::Task<> leader_beaten(CutsceneDirector& d, Cast c) {
  face(c.leader.get(), "right");
  co_await say(c.pell.get(), kPellRejoices);
  co_await say(c.ilvane.get(), kIlvaneRejoices);
  co_await say(c.hollic.get(), kHollicRevises);
  co_await rt::wait(0.5);
  face_player(c.leader.get());
  co_await say(c.leader.get(), kLeaderStunned);
  co_await rt::wait(0.3);
  co_await say(c.leader.get(), kLeaderConcedes);
  co_await rt::wait(0.3);
  co_await say(c.leader.get(), kLeaderRewards);
  // The item belongs to this branch alone: neither a lost battle nor a refusal brings one.
  d.get_item("pp_up");
  co_await rt::wait(0.5);
  co_await CutsceneDirector::move_actor(c.leader.get(), "left", 4);
  face(c.player.get(), "up");
  co_await rt::wait(0.8);
  co_await say(c.leader.get(), kLeaderLeaves);
  // These two steps are awaited so that he is clear of the group before the others move. The
  // remaining eleven run in the background.
  co_await CutsceneDirector::move_actor(c.leader.get(), "up", 2);
  // His long walk north ends off the map, after the scene may already have given control back.
  rt::start(&d, walk_then_leave(c.leader.get(), "up", 11));
  // Pell and Hollic walk while the scene waits for Ilvane, whose longer way gives them time to
  // arrive before they are turned.
  walk_beside(d, c.pell.get(), "up", 1);
  walk_beside(d, c.hollic.get(), "right", 2);
  co_await CutsceneDirector::move_actor(c.ilvane.get(), "left", 4);
  face(c.pell.get(), "down");
  face(c.hollic.get(), "left");
  co_await CutsceneDirector::move_actor(c.ilvane.get(), "down", 1);
  face(c.ilvane.get(), "right");
  // Quellan is left out because he is on his way off the map. He keeps the "0" that
  // run_quellan_event gave him at the start.
  set_codes(d, {kPell, kIlvane, kHollic}, "quellan_lost");
  co_await rt::wait(1.0);
}

// Holds only speeches and turns. The codes and the locked facing are set by the caller, as all
// four stay where they are after this ending.
rt::Task<> leader_wins(Cast c) {
  co_await say(c.leader.get(), kLeaderGloats);
  face(c.leader.get(), "right");
  co_await rt::wait(0.2);
  co_await say(c.leader.get(), kLeaderLectures);
  face(c.pell.get(), "down");
  co_await say(c.pell.get(), kPellMourns);
  co_await rt::wait(0.2);
  face_player(c.leader.get());
  co_await say(c.leader.get(), kLeaderConsoles);
  face(c.pell.get(), "left");
  face(c.leader.get(), "right");
}

rt::Task<> challenge_accepted(CutsceneDirector& d, Cast c, int won_before) {
  // The battle counts itself as fought; the loan must not bring the next stage nearer.
  if (PlayerData* run = d.globals().player_data.get()) --run->battles_fought;
  // Settled once, before the fetching, because bring_cards may turn the player down and walk_back
  // must still take the route that was used on the way there.
  const bool from_below = player_faces_up(c);
  const int along = co_await bring_cards(c, from_below);
  co_await rt::wait(0.3);
  co_await say(c.pell.get(), kPellHandsOver);
  co_await walk_back(c, from_below, along);
  co_await say(c.leader.get(), kLeaderMocksLoan);
  face_player(c.leader.get());
  co_await CutsceneDirector::speak(c.leader.get(), leader_takes_flight(d));
  co_await d.wait_battle_end();
  co_await rt::wait(0.5);
  // With 4 wins before, 5 now means victory and 4 means defeat, so a battle that ends without a
  // new win is treated as lost.
  if (battles_won(d) > won_before) {
    co_await leader_beaten(d, c);
  } else {
    co_await leader_wins(c);
    // The code gives Quellan's side of the result. Declining sets the same one, so a refusal
    // leaves the four in the same state as a defeat.
    set_codes(d, {kLeader, kPell, kIlvane, kHollic}, "quellan_won");
    lock_facing(c.leader.get(), true);
  }
}

// Hollic stalks off to the card shop, the long way round.
rt::Task<> challenge_declined(CutsceneDirector& d, Cast c) {
  co_await say(c.pell.get(), kPellSulks);
  face(c.pell.get(), "up");
  face(c.ilvane.get(), "up");
  face(c.hollic.get(), "down");
  co_await say(c.hollic.get(), kHollicGivesUp);
  co_await rt::wait(0.2);
  // The legs add up to seven tiles left and eleven up: 2 and 5 to the left, 2 down against 13 up.
  // They are awaited in full, unlike Quellan's exit, so Hollic is parked before control returns.
  co_await CutsceneDirector::move_actor(c.hollic.get(), "left", 2, 3.0);
  face(c.pell.get(), "left");
  face(c.ilvane.get(), "left");
  co_await CutsceneDirector::move_actor(c.hollic.get(), "down", 1, 3.0);
  co_await CutsceneDirector::move_actor(c.hollic.get(), "down", 1, 3.0);
  co_await CutsceneDirector::move_actor(c.hollic.get(), "left", 5, 3.0);
  face(c.player.get(), "up");
  co_await CutsceneDirector::move_actor(c.hollic.get(), "up", 13, 3.0);
  park(c.hollic.get());
  set_codes(d, {kLeader, kPell, kIlvane, kHollic}, "quellan_won");
  lock_facing(c.leader.get(), true);
}

constexpr StoryEvent kLoanEvents[] = {
    {"quellan_event", run_quellan_event},
};

}  // namespace

// The span looks into a table with static storage, so it stays valid as long as the program runs.
std::span<const LoanedCard> loaned_cards() {
  return kLoanedCards;
}

std::vector<Unit> loaned_box(Globals& globals) {
  std::vector<Unit> box;
  for (const LoanedCard& card : kLoanedCards)
    box.push_back(globals.generate_vesling(card.species, kLoanedCardLevel, card.bonus));
  return box;
}

rt::Task<> run_quellan_event(CutsceneDirector& d) {
  d.start();
  set_code(d, kLeader, "0");
  Globals& g = d.globals();
  // Done before the question, so the loan is in place even if the player declines.
  // give_back_own_team below has to be reached on both branches.
  if (PlayerData* run = g.player_data.get()) run->lend_team(loaned_box(g));
  formation_before_battle(g);
  // Must be read before the battle, as challenge_accepted has nothing else to judge the result by.
  const int won_before = battles_won(d);
  const Cast c = cast_of(d);
  g.enemy = c.leader.get();

  co_await lecture(d, c);
  co_await CutsceneDirector::speak(c.pell.get(), pell_asks(d));
  if (d.quellan_decision_value) {
    co_await challenge_accepted(d, c, won_before);
  } else {
    co_await challenge_declined(d, c);
  }
  // Comes before end, so the player's own team is back in place when control is.
  give_back_own_team(d);
  d.end();
}

std::span<const StoryEvent> loan_events() {
  return kLoanEvents;
}

}  // namespace game
