/*
 * Plays the letter quest as coroutines that move the actors, wait and speak in turn, entered by
 * name through the table at the end. Dialogue choices store an answer in the director's
 * `marlock_decision_index`, and the sequence reads it once the speech is over to pick its branch.
 * The first event ends in a deal or an emptied wallet; fetching the letter then moves VexilM to
 * the landing, and the second event ends in a hand-over or a fight. Opening the letter uses it up
 * and changes VexilM's code. Scene changes are made behind a black screen, so the order of tints,
 * waits and placements matters.
 */
#include "game/hub/story_letter.h"

#include <functional>
#include <numbers>
#include <string>

#include "game/battle/battle_scene.h"
#include "game/game.h"
#include "game/hub/cutscene_director.h"
#include "game/hub/hub_player.h"
#include "game/hub/npc_actor.h"
#include "game/hub/story_staging.h"
#include "game/hub/trans_areas.h"
#include "game/menus/menus_node.h"
#include "game/opponents/npc_data.h"
#include "game/state/player_data.h"
#include "runtime/anim/animation_player.h"
#include "runtime/anim/tween.h"
#include "runtime/audio/audio_player.h"
#include "runtime/core/wait.h"
#include "runtime/render/sprite.h"

namespace game {
namespace {

// These names are lookup keys for the actors, their codes and emotes, and for VexilF also the
// opponent to battle, so they must match the names used there exactly.
constexpr const char* kBoss = "Marlock";
constexpr const char* kGruntF = "VexilF";
constexpr const char* kGruntM = "VexilM";
constexpr const char* kGuard = "Albrin";

// The office: the boss's stand, the grunts at his sides, where the grab drops the player, and
// the door.
constexpr rt::Vec2 kBossStand{3985, -1600};
// Y grows downwards: the grabbed player at -1442 stands 158 below the boss at -1600, which is why
// the player is turned "up" to look at him.
constexpr rt::Vec2 kGruntFBeside{3908, -1581};
constexpr rt::Vec2 kGruntMBeside{4076, -1581};
constexpr rt::Vec2 kGrabbed{3996, -1442};
constexpr rt::Vec2 kOfficeDoor{3996, -1336};
// The landing outside the office, where the player is thrown out and sent after a deal.
constexpr rt::Vec2 kLanding{7729, -143};
constexpr rt::Vec2 kLandingAfterHandOver{7735, -139};
// Albrin leaves his post to chat with VexilM in the corridor once the deal stands.
constexpr rt::Vec2 kGuardChatting{1458, -237};
// Same height as Albrin and 32 to his right, so that he facing right and VexilM facing left look
// at each other.
constexpr rt::Vec2 kGruntChatting{1490, -237};

// Below VexilF's row in the corridor the grab would miss without a step down first.
constexpr double kGruntRowY = -24;
// An offset from the player, not a place in the hall: with the player at (1000, 0), VexilM starts
// his run at (1096, -24).
constexpr rt::Vec2 kGrabberStart{96, -24};
constexpr double kFlashSeconds = 0.04;
constexpr double kPollSeconds = 0.01;

// The values travel as plain ints through the director. The enum is unscoped so that they compare
// with `marlock_decision_index` without a cast.
enum Decision { declined = 0, accepted = 1, asked = 2 };

// A script action that stores the player's answer for the sequence to read after the speech.
DialogueAction decide(CutsceneDirector& d, Decision answer) {
  // Building a script decides nothing yet: the answer is bound here and stored when the dialogue
  // reaches the action.
  return d.deferred(&CutsceneDirector::marlock_decision, int(answer));
}

// Everyone the quest moves about, looked up once; each reads null once gone.
struct Cast {
  // The sequences take the cast by value, so these references live in the coroutine's own frame
  // across its waits. An actor may vanish during any wait, so test a reference again before using
  // it directly.
  rt::Ref<NpcActor> boss, grunt_f, grunt_m, guard;
  rt::Ref<HubPlayer> player;
};

// The order must follow the fields of `Cast`: swapping two of the NPCs would still compile and
// send the wrong one walking. The player stays null if the director's player is not a `HubPlayer`.
Cast cast_of(CutsceneDirector& d) {
  return {d.get_npc_node(kBoss), d.get_npc_node(kGruntF), d.get_npc_node(kGruntM),
          d.get_npc_node(kGuard), dynamic_cast<HubPlayer*>(d.player())};
}

// Sets a flag that already exists in the run. Without a run, or with a name the flags don't hold,
// it does nothing, so a misspelt name goes unnoticed.
void set_flag(CutsceneDirector& d, const char* flag) {
  if (PlayerData* run = d.globals().player_data.get())
    if (bool* set = run->event_flags.find(flag)) *set = true;
}

void take_letter(CutsceneDirector& d) {
  if (PlayerData* run = d.globals().player_data.get()) run->consume_item("letter");
}

// Used for the wallet messages. Without a run the amount reads 0.
int money(CutsceneDirector& d) {
  const PlayerData* run = d.globals().player_data.get();
  return run ? run->money() : 0;
}

// The hall comes back into view as the current area, whatever room the quest ended in.
void back_to_main_hall(CutsceneDirector& d) {
  // Without a hub, or without its "TransAreas" node, the area is left as it was. The new area is
  // stored first, so `transition()` already finds it when called.
  HubInterface* hub = d.globals().hotel.get();
  auto* areas = hub ? hub->find_as<TransAreas>("TransAreas") : nullptr;
  if (!areas) return;
  areas->cur_area = TransAreas::main_hotel;
  areas->transition();
}

// Leaves the screen black, not clear. Both callers move the actors behind that black and then fade
// the tint out themselves.
rt::Task<> flash_red(CutsceneDirector& d) {
  d.tint_screen("#ff0000", 0);
  co_await rt::wait(kFlashSeconds);
  d.tint_screen("#000000", 0);
}

// ------------------------------------------------------------------ what they say

constexpr const char* kBossTakesWallet[] = {
    "Welcome to my office. Boys, relieve our guest of that heavy wallet."};

constexpr const char* kBossAfterWallet[] = {
    "Don't sulk. Everyone in Tarnwick pays the house, sooner or later.",
    "But I'm a fair man. That money could find its way home to you."};

// Every way through the choices ends in one stored answer: "Deal." gives 1, either refusal gives
// 0, and "What's in it?" gives 2, which makes `ask_favour` put the question again. A new branch
// needs an action too, or the sequence would read an older answer.
DialogueScript boss_offers_favour(CutsceneDirector& d) {
  const DialogueAction accept = decide(d, accepted);
  const DialogueAction ask = decide(d, asked);
  const DialogueAction decline = decide(d, declined);
  return {"All it costs you is one small favour.",
          "Nothing dangerous. Nothing a tournament hopeful can't manage.",
          "So. Do we have an understanding?",
          std::vector<DialogueChoice>{
              {"What favour?",
               {"There's a letter in the staff break room, down the right wing.",
                "Sealed, addressed to me. Somebody has been careless with my post.",
                "Fetch it and bring it here. My boys will keep the halls clear.",
                "And the seal stays whole. I'll know if it doesn't.",
                std::vector<DialogueChoice>{
                    {"Deal.", {accept}},
                    {"What's in it?",
                     {"That, friend, is none of your business.",
                      "Curiosity costs more than a wallet. Leave the seal alone.", ask}},
                    {"No deal.", {decline}},
                }}},
              {"Not interested.", {decline}},
          }};
}

// Offers no third way out, so after this speech the answer is a plain yes or no.
DialogueScript boss_asks_again(CutsceneDirector& d) {
  return {"I'll ask you once more, and I'll ask nicely.",
          "Fetch my letter, and your money comes home. Yes or no?",
          std::vector<DialogueChoice>{
              {"Fine, I'll go.",
               {"Ha! There. That wasn't so hard, was it?", "We'll get along, you and I.",
                decide(d, accepted)}},
              {"Still no.", {decide(d, declined)}},
          }};
}

constexpr const char* kBossKeepsWallet[] = {"Pity. Then the wallet stays with me, as a keepsake."};

constexpr const char* kBossSeesGuestOut[] = {"Boys, our guest is leaving.",
                                             "Mind the stairs on the way down. They're... sudden."};

constexpr const char* kBossReturnsWallet[] = {"A deal's a deal. Here, a token of good faith.",
                                              "Go on, count it. It's all there."};

constexpr const char* kBossGivesDirections[] = {
    "The break room is at the far end of the right wing, past the guard's post.",
    "Albrin won't trouble you. My boys will have a word with him.",
    "The letter stays sealed. Not a peek, not a sniff.",
    "Straight there and straight back. I don't like to be kept waiting."};

constexpr const char* kBossDismisses[] = {"Boys, show our friend the door."};

constexpr const char* kBossPartingShot[] = {"And do try not to get lost on the way."};

constexpr const char* kGruntWavesIn[] = {"In you go. The boss is expecting you."};

constexpr const char* kGruntAnnounces[] = {"Boss, the kid's back. Got the letter and everything."};

// Writes to the same stored answer as the first event's questions, replacing whatever was left
// there.
DialogueScript boss_wants_letter(CutsceneDirector& d) {
  return {"Well, well. Back so soon, and in one piece.", "The letter, if you please.",
          std::vector<DialogueChoice>{
              {"Give Letter", {decide(d, accepted)}},
              {"Refuse", {decide(d, declined)}},
          }};
}

constexpr const char* kBossChecksSeal[] = {"Seal unbroken. You're a rare one, friend.",
                                           "Pay them. A deal is a deal in this office."};

constexpr const char* kGruntPays[] = {
    "Here. The boss says you've earned it. Don't spend it all at once."};

constexpr const char* kBossFarewell[] = {
    "If I ever need another errand run, I'll know where to look.",
    "Now off you go. I have some reading to do."};

constexpr const char* kBossRefused[] = {"Refuse? Me? In my own office?"};

constexpr const char* kBossSetsGruntsOn[] = {"Boys, our guest seems to have mislaid their manners.",
                                             "Help them find them."};

constexpr const char* kGruntMSore[] = {"Ow. That stung my pride worse than my deck.",
                                       "Fine. You win this one, kid."};

constexpr const char* kGruntMAsksBoss[] = {"Boss? What do we do now, boss?"};

constexpr const char* kGruntFBossGone[] = {"He's gone! Out the back window again!"};

constexpr const char* kGruntMGivesUp[] = {"Every time. Every single time.",
                                          "We'd better catch him before he docks our pay."};

constexpr const char* kGruntFGivesUp[] = {"This isn't over, kid.",
                                          "Well. It might be. Just don't tell the boss."};

constexpr const char* kGruntFGloats[] = {"Told you. The house always wins."};

constexpr const char* kGruntFTakesLetter[] = {
    "And that letter is the boss's property. Hand it here."};

constexpr const char* kBossReads[] = {"Hm. So that's what it says."};

constexpr const char* kBossAfterReading[] = {
    "Thank you for delivering it, in your own stubborn way.",
    "A shame. You'd have made a useful friend.", "Boys, see our guest out."};

// "No" carries no action and no reply, so the letter stays unopened in the player's bag and can be
// looked at again.
DialogueScript player_holds_letter(CutsceneDirector& d) {
  return {"Should I open the letter?", std::vector<DialogueChoice>{
                                           {"Yes", {d.deferred(&open_letter)}},
                                           {"No", {}},
                                       }};
}

// ------------------------------------------------------------------ the throw-out

// The grunts march the player off; the screen goes black, flashes red, and the player comes to
// on the landing outside, flat on the floor, then gets up.
rt::Task<> throw_out(CutsceneDirector& d, Cast c) {
  // The two walks are started without waiting for them, so the grunts move together while the
  // screen darkens. The 1.5 second wait outlasts the 1 second fade, which keeps the jump to the
  // landing out of sight.
  walk_beside(d, c.grunt_f.get(), "down", 3, 0.4);
  walk_beside(d, c.grunt_m.get(), "down", 3, 0.4);
  d.tint_screen("#000000", 1.0);
  co_await rt::wait(1.5);
  co_await flash_red(d);

  place(c.player.get(), kLanding);
  rt::Ref<rt::Sprite> body(c.player ? c.player->sprite : nullptr);
  if (!body) co_return;
  // Lying down: a sideways sheet, squashed along the floor. The sheet's own scale is the
  // upright one every step below comes back to.
  const rt::Vec2 upright = body->scale;
  // Worked through for an upright scale of (3, 3): the quarter turn lays the body down at (2.5,
  // 3), the first tween presses it to (2.5, 2), and the last one brings back (3, 3). The skew is 2
  // degrees, given in radians.
  body->frame = 0;
  body->rotation = std::numbers::pi / 2;
  body->skew = 2 * std::numbers::pi / 180;
  body->scale = {upright.x * 2.5 / 3, upright.y};
  co_await rt::wait(1.0);
  // The picture clears in 3 seconds and the wait lasts 5, so the player lies in full view for
  // another 2. The sprite may be gone by then, hence the test before it is touched again.
  d.tint_screen("#00000000", 3.0);
  co_await rt::wait(5.0);
  if (!body) co_return;

  // Separate tweens, so that skew and scale change at the same time. The 0.3 second wait lets both
  // finish before the next pair starts on the same scale.
  rt::create_tween(body.get())->tween_skew(body.get(), 0, 0.2);
  rt::create_tween(body.get())
      ->tween_scale(body.get(), {upright.x * 2.5 / 3, upright.y * 2 / 3}, 0.2);
  co_await rt::wait(0.3);
  if (!body) co_return;
  body->frame = 5;
  rt::create_tween(body.get())->tween_rotation(body.get(), 0, 0.1);
  rt::create_tween(body.get())->tween_scale(body.get(), upright, 0.2);
  // Just long enough for the rotation to reach 0 before the player is turned to the front. The
  // scale still has 0.1 seconds to go, which the closing wait covers.
  co_await rt::wait(0.1);
  if (!body) co_return;
  face(c.player.get(), "down");
  co_await rt::wait(0.3);
}

// ------------------------------------------------------------------ the grab and the deal

// The grunts grab the player in the corridor and the screen cuts to the office.
rt::Task<> grab(CutsceneDirector& d, Cast c) {
  co_await rt::wait(0.1);
  walk_beside(d, c.player.get(), "left", 2, 0.5);
  co_await rt::wait(0.6);
  // With the player at y 0, VexilF steps down one and turns to them; at -24 or higher up he stays
  // in his row.
  if (c.player && c.player->position.y > kGruntRowY) {
    co_await CutsceneDirector::move_actor(c.grunt_f.get(), "down", 1, 2.0);
    face(c.grunt_f.get(), "right");
  }
  co_await rt::wait(2.0);
  // Read after the player's own steps to the left, so VexilM starts beside where they stand now
  // and not where they were caught.
  if (c.player) place(c.grunt_m.get(), c.player->position + kGrabberStart);
  co_await CutsceneDirector::move_actor(c.grunt_m.get(), "left", 2, 4.0);

  // The music stays silent through the whole office scene. Both outcomes, `keep_wallet` and
  // `seal_deal`, fade it back in, and a further outcome would have to do the same.
  if (rt::AudioPlayer* music = d.bgm_player()) music->set_volume_linear(0);
  co_await flash_red(d);
  place(c.grunt_f.get(), kGruntFBeside);
  place(c.grunt_m.get(), kGruntMBeside);
  place(c.player.get(), kGrabbed);
  // Started on the side rather than awaited: the camera settles while the screen is still black
  // from the flash.
  rt::start(&d, d.reset_camera());
  face(c.grunt_f.get(), "down");
  face(c.grunt_m.get(), "down");
  face(c.player.get(), "up");
  co_await rt::wait(1.6);
  // The fade takes 5 seconds but is waited on for 2, so the boss begins to speak while the office
  // is still coming into view.
  d.tint_screen("#00000000", 5.0);
  co_await rt::wait(2.0);
}

// VexilF goes through the player's pockets while the boss looks on.
rt::Task<> take_wallet(CutsceneDirector& d, Cast c) {
  co_await say(c.boss.get(), kBossTakesWallet);
  face(c.grunt_f.get(), "right");
  co_await rt::wait(0.6);
  co_await CutsceneDirector::move_actor(c.grunt_f.get(), "down", 3);
  co_await CutsceneDirector::move_actor(c.grunt_f.get(), "right", 1);
  co_await rt::wait(1.0);
  // Announces the loss without taking anything. The money leaves the run in `keep_wallet`, so a
  // player who agrees to the deal still has all of it.
  co_await d.show_message(money_line("You lost", money(d)));
  co_await CutsceneDirector::move_actor(c.grunt_f.get(), "up", 3);
  face(c.grunt_f.get(), "right");
  co_await rt::wait(0.5);
  face(c.boss.get(), "left");
  co_await rt::wait(1.0);
  face(c.boss.get(), "down");
  co_await rt::wait(0.5);
  face(c.grunt_f.get(), "down");
  // The boss's distance carries over into the next part: `keep_wallet` walks him this one step
  // back, `seal_deal` brings him a step closer.
  co_await CutsceneDirector::move_actor(c.boss.get(), "down", 1);
}

// The favour, with a second question for a player who asked what the letter holds.
rt::Task<> ask_favour(CutsceneDirector& d, Cast c) {
  co_await say(c.boss.get(), kBossAfterWallet);
  co_await rt::wait(0.5);
  co_await CutsceneDirector::speak(c.boss.get(), boss_offers_favour(d));
  // The first speech settles it unless the player asked about the contents. Only then is the
  // second question put, and its answer replaces this one.
  if (d.marlock_decision_index != asked) co_return;
  co_await rt::wait(0.4);
  co_await CutsceneDirector::speak(c.boss.get(), boss_asks_again(d));
}

rt::Task<> keep_wallet(CutsceneDirector& d, Cast c) {
  // Has to come after `take_wallet` has shown the sum, since the message reads the current money
  // and would otherwise announce 0.
  if (PlayerData* run = d.globals().player_data.get()) run->set_money(0);
  co_await rt::wait(0.7);
  co_await say(c.boss.get(), kBossKeepsWallet);
  face(c.boss.get(), "up");
  co_await rt::wait(0.3);
  co_await CutsceneDirector::move_actor(c.boss.get(), "up", 1);
  co_await rt::wait(0.7);
  co_await say(c.boss.get(), kBossSeesGuestOut);
  co_await throw_out(d, c);
  d.fade_in_bgm();
}

// The wallet comes back whole, the player is sent off, and Albrin leaves his post for a chat.
rt::Task<> seal_deal(CutsceneDirector& d, Cast c) {
  // Recorded before the first wait, so the deal stands from here on, however long the talk that
  // follows.
  set_flag(d, "marlock_event");
  co_await rt::wait(0.4);
  co_await CutsceneDirector::move_actor(c.boss.get(), "down", 1);
  co_await rt::wait(0.3);
  co_await say(c.boss.get(), kBossReturnsWallet);
  co_await rt::wait(0.3);
  // No money is paid in: it was never deducted, so this names the same sum as the loss did. With
  // 500 in the wallet, both messages say 500.
  co_await d.show_message(money_line("You got", money(d)));
  co_await rt::wait(0.3);
  co_await say(c.boss.get(), kBossGivesDirections);
  co_await rt::wait(0.5);
  co_await say(c.boss.get(), kBossDismisses);
  walk_beside(d, c.grunt_f.get(), "down", 3, 0.2);
  walk_beside(d, c.grunt_m.get(), "down", 3, 0.2);
  co_await rt::wait(0.5);
  // Not awaited, so the boss calls this after the player while the grunts are walking, and the
  // screen starts to darken a second later whether or not he has finished.
  rt::start(&d, say(c.boss.get(), kBossPartingShot));
  co_await rt::wait(1.0);
  d.tint_screen("#000000", 1.0);
  co_await rt::wait(3.0);

  // The 3 second wait outlasts the 1 second tint, so all three change places unseen.
  place(c.player.get(), kLanding, "down");
  place(c.guard.get(), kGuardChatting, "right");
  place(c.grunt_m.get(), kGruntChatting, "left");
  set_code(d, kGruntM, "event");
  set_code(d, kGuard, "marlock");
  // Keeps VexilM turned towards Albrin during their chat. `run_get_letter` lifts the lock when it
  // moves him to the landing.
  lock_facing(c.grunt_m.get(), true);
  co_await d.fade_in();
  d.fade_in_bgm();
}

// ------------------------------------------------------------------ the hand-over

// VexilM leads the player into the office and announces them.
rt::Task<> lead_in(CutsceneDirector& d, Cast c) {
  co_await rt::wait(0.3);
  co_await say(c.grunt_m.get(), kGruntWavesIn);
  co_await d.fade_out();
  co_await rt::wait(0.1);
  place(c.player.get(), kOfficeDoor, "up");
  // VexilM comes through the same door first, so the player waits there unseen until he has
  // started up the room. The `show()` below must stay paired with this.
  if (c.player) c.player->hide();
  rt::start(&d, d.reset_camera());
  place(c.grunt_f.get(), kGruntFBeside);
  place(c.boss.get(), kBossStand);
  face(c.grunt_f.get(), "down");
  face(c.boss.get(), "down");
  co_await d.fade_in();
  co_await rt::wait(0.2);

  face(c.grunt_m.get(), "up");
  // Placed after the fade-in, so that he is seen coming in through the door.
  place(c.grunt_m.get(), kOfficeDoor);
  co_await rt::wait(0.3);
  walk_beside(d, c.grunt_m.get(), "up", 2);
  co_await rt::wait(0.4);
  if (c.player) c.player->show();
  co_await rt::wait(0.3);
  // He steps aside to clear the way for the player, who follows him up from the door.
  walk_beside(d, c.grunt_m.get(), "right", 1);
  walk_beside(d, c.player.get(), "up", 2);
  co_await rt::wait(0.3);
  co_await CutsceneDirector::move_actor(c.grunt_m.get(), "up", 3);
  co_await rt::wait(0.2);
  face(c.grunt_m.get(), "left");
  co_await say(c.grunt_m.get(), kGruntAnnounces);
  co_await rt::wait(0.2);
  face(c.grunt_m.get(), "down");
  co_await CutsceneDirector::move_actor(c.boss.get(), "down", 1);
}

rt::Task<> hand_over(CutsceneDirector& d, Cast c) {
  co_await CutsceneDirector::move_actor(c.player.get(), "up", 1);
  co_await rt::wait(0.4);
  co_await d.show_message("Handed over the " + in_gold("Letter") + ".");
  // The item goes after the message has been shown, and before the boss looks at the seal.
  take_letter(d);
  co_await CutsceneDirector::move_actor(c.boss.get(), "up", 1, 0.5);
  co_await rt::wait(1.3);
  face(c.boss.get(), "left");
  co_await rt::wait(0.2);
  face(c.grunt_f.get(), "right");
  co_await say(c.boss.get(), kBossChecksSeal);
  face(c.boss.get(), "up");
  co_await CutsceneDirector::move_actor(c.grunt_f.get(), "down", 2);
  co_await CutsceneDirector::move_actor(c.grunt_f.get(), "right", 1);
  face(c.player.get(), "left");
  co_await say(c.grunt_f.get(), kGruntPays);
  d.get_item("ap_up");
  co_await rt::wait(0.8);
  face(c.grunt_f.get(), "up");
  face(c.player.get(), "up");
  face(c.boss.get(), "down");
  co_await rt::wait(0.3);
  co_await say(c.boss.get(), kBossFarewell);
  co_await rt::wait(0.3);
  face(c.player.get(), "left");
  walk_beside(d, c.grunt_f.get(), "right", 1);
  co_await rt::wait(0.1);
  face(c.player.get(), "up");
  // Nudged out of the way by VexilF, without a step of its own.
  if (c.player)
    rt::create_tween(c.player.get())
        ->tween_position(c.player.get(), c.player->position + rt::Vec2{0, 48}, 0.1);
  // Lets the 0.1 second nudge finish before `walk_beside` moves the player again; otherwise both
  // would be changing the same position.
  co_await rt::wait(0.4);
  walk_beside(d, c.grunt_f.get(), "down", 2, 0.5);
  walk_beside(d, c.player.get(), "down", 2, 0.5);
  co_await rt::wait(0.2);
  co_await d.fade_out();
  co_await rt::wait(1.2);
  // Moved after `fade_out()` has been awaited, so the jump from the office to the landing happens
  // out of sight.
  place(c.player.get(), kLandingAfterHandOver);
  rt::start(&d, d.reset_camera());
  co_await d.fade_in();
}

// The fight against VexilF; true when the player won it. A battle that never started (no team
// for the stage) counts as lost rather than leaving the scene waiting for it.
rt::Task<bool> fight_grunt(CutsceneDirector& d, Cast c) {
  Globals& g = d.globals();
  // The opponent is set before the battle starts, so it is already in place when the battle scene
  // is made.
  g.enemy = c.grunt_f.get();
  // The count from before the fight decides the result: 4 before and 5 after is a win, 4 and 4 is
  // not.
  const int won_before = battles_won(d);
  if (NpcData* data = d.npc()) data->start_battle(kGruntF);
  rt::Node* holder = d.battle_holder();
  // The newest battle is taken to be the holder's last child: with 3 children that is index 2. The
  // test for 0 matters because the count is unsigned, and 0 - 1 would wrap round to a huge index.
  const std::size_t fights = holder ? holder->child_count() : 0;
  rt::Ref<BattleScene> battle(fights ? dynamic_cast<BattleScene*>(holder->child(fights - 1))
                                     : nullptr);
  co_await rt::wait(2.0);
  face(c.boss.get(), "down");
  // Both checks hold their own weak reference to the battle and also end when it is gone, so a
  // battle scene removed early cannot keep the sequence polling.
  std::function<bool()> result_known = [battle] {
    return !battle || !battle->battle_result.empty();
  };
  [[maybe_unused]] const bool known = co_await rt::poll_until(result_known, kPollSeconds, -1);
  // He slips away while the battle screen is still up.
  if (battle && battle->battle_result == "win") park(c.boss.get());
  std::function<bool()> finished = [battle] { return !battle || battle->battle_over; };
  [[maybe_unused]] const bool ended = co_await rt::poll_until(finished, kPollSeconds, -1);
  // Asks the win count and not the battle, which may no longer exist at this point.
  co_return battles_won(d) > won_before;
}

// The grunts back off, find their boss gone, and run after him.
rt::Task<> grunts_beaten(CutsceneDirector& d, Cast c) {
  // The player keeps the letter on this path: nothing here takes it, unlike the hand-over and the
  // lost fight.
  co_await rt::wait(0.6);
  if (c.grunt_m) {
    // Backing away: his walk towards the player plays while he slides a tile back.
    if (c.grunt_m->anm_player) c.grunt_m->anm_player->play("walk_down");
    rt::create_tween(c.grunt_m.get())
        ->tween_position(c.grunt_m.get(), c.grunt_m->position + rt::Vec2{0, -48}, 0.3);
  }
  co_await rt::wait(0.3);
  // The tween moves him without ending the animation, so the walk is stopped by hand once the 0.3
  // second slide is done.
  if (c.grunt_m && c.grunt_m->anm_player) c.grunt_m->anm_player->stop();
  face(c.grunt_m.get(), "down");
  co_await rt::wait(0.3);
  co_await say(c.grunt_m.get(), kGruntMSore);
  co_await rt::wait(0.4);
  co_await say(c.grunt_m.get(), kGruntMAsksBoss);
  face(c.grunt_f.get(), "up");
  face(c.grunt_m.get(), "up");
  co_await rt::wait(0.2);
  // VexilF's mark is started without waiting and VexilM's is waited out, so the two appear
  // together.
  emote(d, kGruntF, "!");
  co_await emote_through(d, kGruntM, "!");
  face(c.grunt_m.get(), "left");
  face(c.grunt_f.get(), "right");
  co_await rt::wait(0.6);
  co_await say(c.grunt_f.get(), kGruntFBossGone);
  co_await rt::wait(1.0);
  face(c.grunt_f.get(), "down");
  face(c.grunt_m.get(), "down");
  co_await say(c.grunt_m.get(), kGruntMGivesUp);
  co_await say(c.grunt_f.get(), kGruntFGivesUp);
  walk_beside(d, c.grunt_f.get(), "down", 3, 3.0);
  // VexilM has the longer way at the same pace, so waiting for him gives VexilF time to finish as
  // well before both are parked.
  co_await CutsceneDirector::move_actor(c.grunt_m.get(), "down", 4, 3.0);
  park(c.grunt_f.get());
  park(c.grunt_m.get());
}

// VexilF takes the letter off the beaten player, the boss reads it, and out they go.
rt::Task<> letter_taken(CutsceneDirector& d, Cast c) {
  // Also reached when no battle could be started. The boss is still in the room, since
  // `fight_grunt` parks him on a win alone.
  co_await rt::wait(0.8);
  co_await say(c.grunt_f.get(), kGruntFGloats);
  co_await CutsceneDirector::move_actor(c.grunt_f.get(), "down", 1);
  face(c.grunt_f.get(), "right");
  co_await say(c.grunt_f.get(), kGruntFTakesLetter);
  co_await rt::wait(0.6);
  co_await d.show_message("The " + in_gold("Letter") + " was taken.");
  take_letter(d);
  co_await rt::wait(0.4);
  walk_beside(d, c.grunt_m.get(), "up", 1);
  co_await CutsceneDirector::move_actor(c.grunt_f.get(), "up", 2);
  face(c.grunt_m.get(), "down");
  face(c.grunt_f.get(), "right");
  co_await rt::wait(0.8);
  face(c.boss.get(), "left");
  co_await rt::wait(0.6);
  face(c.boss.get(), "up");
  co_await rt::wait(0.3);
  face(c.grunt_f.get(), "down");
  co_await rt::wait(1.0);
  co_await say(c.boss.get(), kBossReads);
  co_await rt::wait(0.8);
  face(c.boss.get(), "down");
  co_await rt::wait(0.4);
  co_await say(c.boss.get(), kBossAfterReading);
  // `throw_out` brings the picture back by itself, so no fade-in follows.
  co_await throw_out(d, c);
}

rt::Task<> refuse(CutsceneDirector& d, Cast c) {
  co_await say(c.boss.get(), kBossRefused);
  co_await rt::wait(0.4);
  walk_beside(d, c.grunt_f.get(), "right", 1);
  face(c.boss.get(), "up");
  co_await rt::wait(0.4);
  face(c.grunt_f.get(), "down");
  co_await rt::wait(0.4);
  co_await say(c.boss.get(), kBossSetsGruntsOn);
  walk_beside(d, c.grunt_m.get(), "down", 2, 1.5);
  co_await CutsceneDirector::move_actor(c.grunt_f.get(), "down", 2, 1.5);
  // The grunts have already stepped up to the player, and both endings take their walks from those
  // places.
  const bool won = co_await fight_grunt(d, c);
  if (won) {
    co_await grunts_beaten(d, c);
  } else {
    co_await letter_taken(d, c);
  }
}

// clang-format off
constexpr StoryEvent kLetterEvents[] = {
    {"marlock_event",  run_marlock_event},
    {"get_letter",     run_get_letter},
    {"opening_letter", run_opening_letter},
    {"marlock_event2", run_marlock_event2},
};
// clang-format on

}  // namespace

rt::Task<> run_marlock_event(CutsceneDirector& d) {
  d.start();
  set_code(d, kBoss, "0");
  const Cast c = cast_of(d);
  co_await grab(d, c);
  co_await take_wallet(d, c);
  co_await ask_favour(d, c);
  // Anything but a clear yes counts as a refusal, and the wallet is lost.
  if (d.marlock_decision_index == accepted) {
    co_await seal_deal(d, c);
  } else {
    co_await keep_wallet(d, c);
  }
  // Both endings leave the player on the landing, so the area is switched back here once for the
  // two of them, before control returns.
  back_to_main_hall(d);
  d.end();
}

// Has no waits and no `start()` or `end()`, so it runs through in one go without taking control
// from the player. The `co_return` is what makes it a coroutine, as the event table expects.
rt::Task<> run_get_letter(CutsceneDirector& d) {
  d.get_item("letter");
  const Cast c = cast_of(d);
  if (c.guard) {
    face(c.guard.get(), "down");
    c.guard->facing_direction = "down";
  }
  place(c.grunt_m.get(), kLanding, "down");
  lock_facing(c.grunt_m.get(), false);
  set_code(d, kGruntM, "letter");
  co_return;
}

rt::Task<> run_opening_letter(CutsceneDirector& d) {
  // Closing the menu, the pause and the speech all give the director time to go away. The weak
  // reference is tested after each of them, because `d` itself cannot tell whether it still refers
  // to anything.
  rt::Ref<CutsceneDirector> director(&d);
  d.start();
  rt::Ref<MenusNode> ui(d.menus());
  if (ui) co_await ui->close_menu();
  if (!director) co_return;
  if (auto* walker = dynamic_cast<HubPlayer*>(d.player())) walker->state = PlayerState::locked;
  co_await rt::wait(0.3);
  if (!director) co_return;
  co_await CutsceneDirector::speak(d.player(), player_holds_letter(d));
  if (director) director->end();
}

// Run by the "Yes" choice in the middle of the speech, so it does its work at once without
// waiting. The letter is swapped for "back_half", and VexilM's code changes from "letter" to
// "letter_open".
void open_letter(CutsceneDirector& d) {
  take_letter(d);
  set_code(d, kGruntM, "letter_open");
  set_flag(d, "letter_open");
  d.get_item("back_half");
}

rt::Task<> run_marlock_event2(CutsceneDirector& d) {
  d.start();
  const Cast c = cast_of(d);
  co_await lead_in(d, c);
  co_await CutsceneDirector::speak(c.boss.get(), boss_wants_letter(d));
  // A refusal leads to the fight, whose two endings are handled inside `refuse`. Each path gets
  // the player or the grunts out of the office itself, so only `end()` is left to do.
  if (d.marlock_decision_index == accepted) {
    co_await hand_over(d, c);
  } else {
    co_await refuse(d, c);
  }
  d.end();
}

// The table is a constant with static storage, so the span stays valid for the whole run. It is
// private to this source, which makes this the way to reach it: a new event has to be added there
// to be found by name.
std::span<const StoryEvent> letter_events() {
  return kLetterEvents;
}

}  // namespace game
