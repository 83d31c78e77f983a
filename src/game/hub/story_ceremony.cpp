/*
 * Plays the scripted scenes that close a hub run, each a coroutine or a function returning one,
 * listed by name in kCeremonyEvents. Scenes that take control call d.start() first, and call
 * d.end() when done unless they leave for the title screen. place_audience fills d.audience_nodes,
 * which the scenes before and after the final shuffle and pick speakers from, so it has to run
 * before them. The pause menu's questions work in two stages: one scene asks, and a Yes starts a
 * second scene by name.
 */
#include "game/hub/story_ceremony.h"

#include <algorithm>
#include <array>
#include <memory>

#include "game/game.h"
#include "game/hub/cutscene_director.h"
#include "game/hub/hub_level.h"
#include "game/hub/hub_player.h"
#include "game/hub/npc_actor.h"
#include "game/hub/story_staging.h"
#include "game/menus/menus_node.h"
#include "game/menus/suspended_run.h"
#include "game/state/core_scene.h"
#include "game/state/player_data.h"
#include "runtime/core/scene_tree.h"
#include "runtime/core/wait.h"
#include "runtime/random/random.h"

namespace game {
namespace {

constexpr const char* kProfessor = "Telvin";
constexpr const char* kGuard = "Albrin";
// audience_pool leaves these out, so none of them is also given a seat or a place in the corridor.
constexpr std::string_view kChampionCandidates[] = {"Kestin",  "Avel",  "Maelis", "Velora",
                                                    "Bastrel", "Tamsk", "Orlesse"};
// Those who stay in the hall once the champion is beaten: the professor, the guard and the
// three keepers of the hidden corners.
constexpr std::string_view kStayBehind[] = {kProfessor, kGuard, "Old Man", "Old Lady", "Varkul"};
// Too shy for a speech, even for a champion.
constexpr std::string_view kSilentSpectator = "Lunette";
// Sizes the list of lines as well as the group of speakers, so each chosen spectator has a line at
// the same index.
constexpr int kCongratulators = 4;

constexpr MapPoint kGuardAtTheEnd{1738, 976};
constexpr MapPoint kPlayerBeforeTheChampion{676, 1218};
constexpr MapPoint kProfessorAtTheFinal{540, 1118};
constexpr MapPoint kProfessorByTheDoor{1751, 687};
constexpr MapPoint kPlayerByTheDoor{1738, 778};

// clang-format off
constexpr AudienceSeat kSeats[] = {
    {{539, 1230}, "up"}, {{636, 1304}, "up"}, {{674, 1333}, "up"}, {{594, 1314}, "up"},
    {{719, 1313}, "up"}, {{721, 1395}, "up"}, {{777, 1392}, "up"}, {{820, 1319}, "up"},
    {{544, 1399}, "up"}, {{490, 1392}, "up"}, {{828, 1204}, "up"}, {{783, 1202}, "up"},
    {{631, 1389}, "up"},
    {{436, 1163}, "right"}, {{436, 1203}, "right"},
    {{878, 1161}, "left"},
};
// Sixteen places, as many as there are seats, so run_place_audience needs a pool of at least 32
// keys.
constexpr MapPoint kCorridor[] = {
    {1335, -46}, {1383, -46}, {1431, -46}, {1335, 2},   {1383, 2},   {1431, 2},
    {1479, -46}, {1527, -46}, {1575, -46}, {1623, -46}, {1671, -46}, {1719, -46},
    {1575, 2},   {1623, 2},   {1671, 2},   {1719, 2},
};
// clang-format on

// ---- what is said (the champion's and the spectators' lines are in story_ceremony_lines.cpp)
constexpr const char* kFinalWelcome =
    "Friends, families! Welcome to the grand final of our tournament!";
constexpr const char* kChampionIntro = "Waiting in the champion's seat tonight: %s!";
constexpr const char* kMordaneIntro =
    "Waiting in the champion's seat tonight... Hold on. That's not";
constexpr const char* kMordaneIntroAgain =
    "Ahem! The seat has a new holder. A warm welcome for... Mordane!";
constexpr const char* kChallengerIntro =
    "And facing the champion: the trainer who fought through every stage!";
constexpr const char* kStepUp = "Challenger, step up to the champion when you're ready. Good luck!";
constexpr std::array<const char*, 2> kTitleChanges = {
    "What a battle! Friends, the title of Tarnwick changes hands!",
    "Give it up for your new champion: %s!"};
constexpr std::array<const char*, kCongratulators> kCongratulations = {
    "Champion! I was here! I saw the whole thing!",
    "I need a new favourite trainer. It's you. Congratulations!",
    "That last turn! I'll be dreaming about that last turn.",
    "Well fought, champion. This hall has never been so loud."};
constexpr const char* kClosingTheHall =
    "Thank you all for coming! The hall closes soon. Mind the steps out.";
constexpr const char* kComeAlong = "%s, come along with me, would you? There's one last thing.";
constexpr const char* kThePrize =
    "A champion's prize, from the hall's own vault. You've earned it.";
constexpr std::array<const char*, 2> kEveryoneGone = {
    "Well! That's everyone gone home. Quiet, isn't it?",
    "The front door's behind you, when you're ready. I'll miss the noise."};
constexpr const char* kCantLeave = "I can't leave.";
constexpr const char* kAbandonQuestion = "Abandon this run?";
constexpr const char* kSuspendQuestion = "Suspend the game?";

// A page with a name in place of its `%s`.
std::string named(std::string_view page, const std::string& name) {
  // Only the first %s is replaced, and a page without one comes back unchanged. With the name
  // Avel, "your new champion: %s!" becomes "your new champion: Avel!".
  std::string text(page);
  if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
  return text;
}

std::vector<std::string> title_changes(const std::string& player) {
  return {kTitleChanges[0], named(kTitleChanges[1], player)};
}

// The question, then "Yes" with its action and "No" (Cancel's pick, the last row) with none.
DialogueScript question_with_answers(std::string question, DialogueAction yes) {
  return {std::move(question), std::vector<DialogueChoice>{{"Yes", {std::move(yes)}}, {"No", {}}}};
}

std::string champion_of(const CutsceneDirector& d) {
  const HubLevel* hub = d.level();
  // Kestin is also the row champion_presentation falls back on, so without a hub level the name
  // and the lines still agree.
  return hub ? hub->champion() : "Kestin";
}

std::string player_name_of(const CutsceneDirector& d) {
  const HubLevel* hub = d.level();
  return hub ? hub->player_name() : "";
}

void to_title(CutsceneDirector& d) {
  // The cast gives null when the core is not a CoreScene, and then no scene change is made.
  if (auto* core = dynamic_cast<CoreScene*>(d.globals().core.get()))
    core->change_scene(title_scene_path);
}

void shuffle_audience(CutsceneDirector& d) {
  // This reorders the shared list itself, so whoever reads its front afterwards gets a fresh
  // random choice of spectators.
  Game::of(d).random().game.shuffle(d.audience_nodes);
}

// ------------------------------------------------------------------ the finals

rt::Task<> run_place_audience(CutsceneDirector& d) {
  std::vector<std::string> pool = audience_pool();
  Game::of(d).random().game.shuffle(pool);
  co_await rt::wait(0.1);
  // Emptied before it is filled, so placing the audience again does not list a spectator twice.
  d.audience_nodes.clear();
  std::size_t next = 0;
  for (const AudienceSeat& seat : kSeats) {
    const std::string& key = pool[next++];
    NpcActor* spectator = d.get_npc_node(key);
    // The key is already used up here, so a missing actor leaves the seat empty instead of passing
    // it to the next key. Its code is set either way.
    set_code(d, key, "-1");
    if (!spectator) continue;
    place(spectator, seat.point.vec());
    d.audience_nodes.emplace_back(spectator);
    CutsceneDirector::face_direction(*spectator, std::string(seat.facing));
  }
  for (MapPoint place_in_line : kCorridor) {
    const std::string& key = pool[next++];
    set_code(d, key, "-1");
    place(d.get_npc_node(key), place_in_line.vec(), "left");
  }
  // Whoever is left after the 32 places goes off the map. With 35 keys that is the last three of
  // the shuffled pool.
  for (; next < pool.size(); ++next) place_off_map(d.get_npc_node(pool[next]));
  place(d.get_npc_node(kGuard), kGuardAtTheEnd.vec(), "down");
  set_code(d, kGuard, "end");
}

// The champion's pages, then the first three spectators' (and an encore from the third).
rt::Task<> audience_reacts(CutsceneDirector& d, std::string champion) {
  // The reference can be held across the waits because the rows are static and live as long as the
  // program.
  const ChampionPresentation& lines = champion_presentation(champion);
  rt::Ref<NpcActor> champ(d.get_npc_node(champion));
  co_await say(champ.get(), lines.champion_pages);
  co_await rt::wait(0.3);
  // A copy, so a change to audience_nodes during the waits cannot change who speaks.
  std::vector<rt::Ref<NpcActor>> speakers(d.audience_nodes.begin(), d.audience_nodes.end());
  for (std::size_t i = 0; i < lines.audience_pages.size() && i < speakers.size(); ++i)
    co_await say(speakers[i].get(), lines.audience_pages[i]);
  // The encore belongs to the speaker of the last page list, so it is dropped when the audience is
  // too small for that one to exist. With three lists and two spectators, two speak and the scene
  // ends here.
  if (lines.encore.empty() || speakers.size() < lines.audience_pages.size()) co_return;
  co_await rt::wait(1.0);
  co_await say(speakers[lines.audience_pages.size() - 1].get(), lines.encore);
}

// The professor looks over at the champion's seat and back to the hall.
rt::Task<> glance_at_the_seat(rt::Ref<NpcActor> professor) {
  face(professor.get(), "right");
  co_await rt::wait(0.7);
  face(professor.get(), "down");
  co_await rt::wait(0.3);
}

// An ordinary champion gets one line with the name filled in. Mordane gets two with a glance
// between them, the first breaking off before a name is given.
rt::Task<> present_champion(CutsceneDirector& d, std::string champion) {
  rt::Ref<NpcActor> professor(d.get_npc_node(kProfessor));
  if (champion != "Mordane") {
    co_await say(professor.get(), named(kChampionIntro, champion));
    co_return;
  }
  // Nobody told the professor who would be sitting there.
  co_await say(professor.get(), kMordaneIntro);
  co_await glance_at_the_seat(professor);
  co_await say(professor.get(), kMordaneIntroAgain);
}

rt::Task<> run_setup_champion(CutsceneDirector& d) {
  d.start();
  co_await rt::wait(0.1);
  set_code(d, kProfessor, "0a");
  const std::string champion = champion_of(d);
  rt::Ref<rt::Node2D> walker(d.player());
  rt::Ref<NpcActor> professor(d.get_npc_node(kProfessor));
  place(walker.get(), kPlayerBeforeTheChampion.vec(), "up");
  // Started but not awaited, so the staging goes on without waiting for the camera.
  rt::start(&d, d.reset_camera());
  place(professor.get(), kProfessorAtTheFinal.vec(), "right");
  // Only Avel is moved to the champion's point here; any other champion's position is left as it
  // was.
  if (champion == "Avel") place(d.get_npc_node(champion), kChampionPoint.vec());

  co_await rt::wait(1.4);
  co_await CutsceneDirector::move_actor(professor.get(), "right", 2, 0.6);
  co_await rt::wait(0.2);
  face(professor.get(), "down");
  co_await rt::wait(0.3);
  co_await say(professor.get(), kFinalWelcome);
  co_await glance_at_the_seat(professor);
  co_await present_champion(d, champion);

  // This has to come before the reactions, since audience_reacts takes its speakers from the front
  // of the list.
  shuffle_audience(d);
  co_await audience_reacts(d, champion);

  co_await say(professor.get(), kChallengerIntro);
  co_await rt::wait(0.4);
  co_await say(professor.get(), kStepUp);
  // Takes back the two steps to the right made before the welcome.
  co_await CutsceneDirector::move_actor(professor.get(), "left", 2);
  face(professor.get(), "right");
  d.get_bp(1);
  d.end();
}

// ------------------------------------------------------------------ the champion beaten

rt::Task<> audience_congratulates(CutsceneDirector& d) {
  shuffle_audience(d);
  // Copies at most four entries. With only two spectators placed, the minimum keeps the range
  // inside the list.
  std::vector<rt::Ref<NpcActor>> first(
      d.audience_nodes.begin(),
      d.audience_nodes.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(
                                     kCongratulators, d.audience_nodes.size())));
  for (std::size_t i = 0; i < first.size(); ++i) {
    // A skipped spectator's line is skipped too, and nobody else is drawn instead. With Lunette
    // second of four, the first, third and fourth lines are heard.
    if (!first[i] || first[i]->npc_name() == kSilentSpectator) continue;
    co_await say(first[i].get(), kCongratulations[i]);
  }
}

// Everyone but the professor, the guard and the hidden corners' keepers leaves the map.
void empty_the_hall(CutsceneDirector& d) {
  HubInterface* hub = d.globals().hotel.get();
  // Without a hub or an "Actors" node the loop does not run and the map stays as it is.
  rt::Node* actors = hub ? hub->find("Actors") : nullptr;
  for (std::size_t i = 0; actors && i < actors->child_count(); ++i) {
    auto* person = dynamic_cast<NpcActor*>(actors->child(i));
    if (!person) continue;
    const bool stays = std::find(std::begin(kStayBehind), std::end(kStayBehind),
                                 person->npc_name()) != std::end(kStayBehind);
    if (!stays) place_off_map(person);
  }
}

rt::Task<> run_champion_beaten(CutsceneDirector& d) {
  d.start();
  co_await rt::wait(0.3);
  const std::string name = player_name_of(d);
  rt::Ref<rt::Node2D> walker(d.player());
  rt::Ref<NpcActor> professor(d.get_npc_node(kProfessor));
  rt::Ref<NpcActor> champion(d.get_npc_node(champion_of(d)));
  co_await CutsceneDirector::move_actor(professor.get(), "right", 1, 0.6);
  face(walker.get(), "left");
  face(champion.get(), "left");
  co_await say(professor.get(), title_changes(name));
  // The scene waits for the menus to finish before anyone turns or speaks; without menus it goes
  // straight on.
  if (MenusNode* ui = d.menus()) co_await ui->sv_victory(true);
  face(walker.get(), "down");
  face(professor.get(), "down");
  face(champion.get(), "down");

  co_await audience_congratulates(d);
  co_await say(professor.get(), kClosingTheHall);
  face(professor.get(), "right");
  face(walker.get(), "left");
  co_await say(professor.get(), named(kComeAlong, name));

  // The moves to the door, the camera reset and the emptying of the hall all happen between this
  // fade and fade_in. Outside that stretch the player would see people jump and vanish.
  co_await d.fade_out();
  co_await rt::wait(0.05);
  place(professor.get(), kProfessorByTheDoor.vec(), "down");
  place(walker.get(), kPlayerByTheDoor.vec(), "up");
  rt::start(&d, d.reset_camera());
  empty_the_hall(d);
  co_await rt::wait(0.05);
  co_await d.fade_in();
  co_await rt::wait(0.2);

  co_await say(professor.get(), kThePrize);
  d.get_bp(3);
  co_await rt::wait(1.0);
  co_await say(professor.get(), kEveryoneGone);
  set_code(d, kProfessor, "end");
  // Set only after the last page, so a scene cut short earlier leaves the run without the flag.
  // Without player data this is skipped and control is still given back.
  if (PlayerData* run = d.globals().player_data.get()) run->event_flags.set("endgame", true);
  d.end();
}

// A lost final ends the run through the battle's own results; nothing to play here.
rt::Task<> run_champion_won(CutsceneDirector&) {
  co_return;
}

// ------------------------------------------------------------------ the front door

rt::Task<> run_cant_leave(CutsceneDirector& d) {
  d.start();
  co_await rt::wait(0.3);
  rt::Ref<rt::Node2D> walker(d.player());
  co_await say(walker.get(), kCantLeave);
  co_await CutsceneDirector::move_actor(walker.get(), "up", 1);
  d.end();
}

rt::Task<> run_end_game(CutsceneDirector& d) {
  d.start();
  co_await d.fade_out();
  to_title(d);
}

// ------------------------------------------------------------------ the pause menu's questions

// Asks in the player's own box; "Yes" starts `answer` at the end of the frame (a deferred
// action, as every script action), "No" or Cancel gives the hall back.
rt::Task<> ask_before_leaving(CutsceneDirector& d, std::string question, std::string answer) {
  d.start();
  co_await rt::wait(0.3);
  // Shared by this coroutine and the Yes action, which sets it when picked. It is how the code
  // after the dialogue tells Yes from No or Cancel.
  auto agreed = std::make_shared<bool>(false);
  rt::Ref<CutsceneDirector> self(&d);
  // The action captures by value, so it does not depend on this coroutine's locals. The director
  // is tested when Yes is picked and again when the deferred call runs, since time passes between
  // the two.
  DialogueAction yes = [self, agreed, answer] {
    *agreed = true;
    if (self && self->tree())
      self->tree()->defer(self.get(), [self, answer] {
        if (self) self->start_beside(answer);
      });
  };
  DialogueScript asked = question_with_answers(std::move(question), std::move(yes));
  rt::Ref<rt::Node2D> walker(d.player());
  co_await CutsceneDirector::speak(walker.get(), std::move(asked));
  // The answer's own sequence keeps control until the title replaces the hub.
  if (!*agreed) d.end();
}

rt::Task<> run_quit_game_event(CutsceneDirector& d) {
  // The last argument names the row of kCeremonyEvents that a Yes starts. Both strings are taken
  // by value, so the coroutine still has them after this function returns.
  return ask_before_leaving(d, kAbandonQuestion, "quit_game");
}

rt::Task<> run_suspend_game_event(CutsceneDirector& d) {
  return ask_before_leaving(d, kSuspendQuestion, "suspend_game");
}

rt::Task<> leave_for_the_title(CutsceneDirector& d) {
  d.start();
  co_await d.fade_out();
  co_await rt::wait(1.0);
  to_title(d);
}

// The run is thrown away: nothing of it is written.
rt::Task<> run_quit_game(CutsceneDirector& d) {
  return leave_for_the_title(d);
}

// The record is stored at once; the title writes it into the save file.
rt::Task<> run_suspend_game(CutsceneDirector& d) {
  // This is a plain function, not a coroutine, so the suspend task is started as soon as it is
  // called, before the leaving task is made. It is not awaited and goes on beside the fade.
  rt::start(&d, suspend_game(d));
  return leave_for_the_title(d);
}

// clang-format off
constexpr StoryEvent kCeremonyEvents[] = {
    {"place_audience",     run_place_audience},
    {"setup_champion",     run_setup_champion},
    {"champion_beaten",    run_champion_beaten},
    {"champion_won",       run_champion_won},
    {"cant_leave",         run_cant_leave},
    {"end_game",           run_end_game},
    {"quit_game_event",    run_quit_game_event},
    {"quit_game",          run_quit_game},
    {"suspend_game_event", run_suspend_game_event},
    {"suspend_game",       run_suspend_game},
};
// clang-format on

}  // namespace

std::span<const AudienceSeat> audience_seats() {
  return kSeats;
}

std::span<const MapPoint> corridor_places() {
  return kCorridor;
}

std::vector<std::string> audience_pool() {
  std::vector<std::string> pool;
  // Names are compared whole and the order of hub_trainer_keys is kept. A caller that wants a
  // random order shuffles its own copy, as run_place_audience does.
  for (std::string_view key : hub_trainer_keys())
    if (std::find(std::begin(kChampionCandidates), std::end(kChampionCandidates), key) ==
        std::end(kChampionCandidates))
      pool.emplace_back(key);
  return pool;
}

std::span<const StoryEvent> ceremony_events() {
  return kCeremonyEvents;
}

}  // namespace game
