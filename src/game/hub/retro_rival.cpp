/*
 * Plays the retro challenge from the hall to the old save's champion and back, as a chain of
 * coroutines that run_blue_kqv_event awaits one after another. While the six loaned units fill the
 * live box and party, the player's own units wait as copies in that coroutine's frame, so the loan
 * must follow the copying and the return must follow the fight. Actors are held in rt::Ref, so
 * code that resumes after a wait can test whether they still exist.
 */
#include "game/hub/retro_rival.h"

#include <string>
#include <vector>

#include "game/game.h"
#include "game/hub/cutscene_director.h"
#include "game/hub/hub_player.h"
#include "game/hub/npc_actor.h"
#include "game/hub/retro_mode.h"
#include "game/hub/retro_overlay.h"
#include "game/hub/retro_script.h"
#include "game/menus/menus_node.h"
#include "game/opponents/npc_data.h"
#include "game/state/music_table.h"
#include "game/state/player_data.h"
#include "runtime/anim/animation_player.h"
#include "runtime/audio/audio_player.h"
#include "runtime/core/scene_tree.h"
#include "runtime/core/wait.h"
#include "runtime/render/sprite.h"

namespace game {
namespace {

constexpr const char* kRival = "Corvan";
constexpr const char* kTeam = "OldCorvan";
constexpr const char* kEndCode = "CorvanKQV_end";
constexpr const char* kTvRetroScreen = "Objects/TV Screen/KQV";
constexpr const char* kBackdrop = "Files/Sprites/Hub/kqv_backdrop.png";
constexpr rt::Vec2 kChampionRoomEntry{5714, -1673};
constexpr rt::Vec2 kBackdropOffset{15.5, 0};
constexpr rt::Vec2 kBattleShift{40, 10};
constexpr rt::Vec2 kHallReturn{834, 717};
constexpr int kRivalEnemyFrame = 2;
// The champion room's track comes in at its main theme.
constexpr double kChampionRoomFrom = 12;

// clang-format off
//                                   species     lv  params                                                   slot
constexpr LoanedUnit kLoanedTeam[] = {
    {"verdling", 9, {},                                                          0},
    {"kindlet",  8, {},                                                          1},
    {"thornet",  9, {.bonus_ap = 2, .bonus_health = 20, .bonus_power = 30},     -1},
    {"brinnow",  7, {},                                                         -1},
    {"cindrel",  7, {.bonus_health = 15},                                       -1},
    {"fernox",   8, {.bonus_ap = 1, .bonus_health = 15},                         5},
};
// clang-format on

DialogueScript pages(const std::vector<std::string>& texts) {
  // Copies the texts, so a caller can append an action to its own script without touching the
  // shared one.
  return DialogueScript(texts.begin(), texts.end());
}

// The deferred script action that switches the handheld on while the speech box runs on.
DialogueAction switch_on(CutsceneDirector& director) {
  // The action runs later, from inside a running speech, so it holds a Ref instead of the bare
  // reference. The Ref is tested when the action fires and again when the deferred call runs,
  // since the director can go away before either.
  rt::Ref<CutsceneDirector> self(&director);
  return [self] {
    if (!self || !self->tree()) return;
    self->tree()->defer(self.get(), [self] {
      if (self) activate_kqv_mode(*self.get());
    });
  };
}

// A Unit is a shared pointer, so copying the vector alone would leave both lists pointing at the
// same records. Each record is cloned here; null entries stay null.
std::vector<Unit> deep_copy(const std::vector<Unit>& units) {
  std::vector<Unit> copy;
  for (const Unit& unit : units) copy.push_back(unit ? std::make_shared<UnitRecord>(*unit) : unit);
  return copy;
}

// Replaces the live box and party, so the player's units must have been copied before this runs. A
// party slot shares its record with the box entry: verdling, kindlet and fernox fill slots 0, 1
// and 5, slots 2 to 4 stay empty, and the three units marked -1 are found only in the box.
void lend_team(Globals& globals, PlayerData& run) {
  std::vector<Unit> box;
  Party party{};
  for (const LoanedUnit& loan : kLoanedTeam) {
    box.push_back(globals.generate_vesling(loan.species, loan.level, loan.params));
    if (loan.party_slot >= 0) party[static_cast<std::size_t>(loan.party_slot)] = box.back();
  }
  *run.player_box = std::move(box);
  *run.player_party = party;
}

// Party and box are replaced together, so that no slot goes on holding a loaned unit. The two
// battle settings return to the values the event gave them at its start.
void give_back(Globals& globals, PlayerData& run, std::vector<Unit> kept) {
  *run.player_party = Party{};
  *run.player_box = std::move(kept);
  globals.auto_battle = false;
  globals.pre_battle_formation = true;
}

void show_tv_screen(CutsceneDirector& director, bool shown) {
  HubInterface* hub = director.globals().hotel.get();
  if (auto* screen = hub ? hub->find_as<rt::Node2D>(kTvRetroScreen) : nullptr)
    screen->set_visible(shown);
}

rt::Task<> step_then_face_right(rt::Ref<rt::Node2D> walker) {
  co_await rt::wait(0.2);
  if (!walker) co_return;
  CutsceneDirector::face_direction(*walker, "right");
  co_await rt::wait(0.2);
}

// Round the rival to the tile on his left, whichever side the player talked to him from.
rt::Task<> walk_to_rivals_left(rt::Ref<rt::Node2D> walker, rt::Ref<rt::Node2D> rival) {
  if (!walker || !rival) co_return;
  // Coming from the tile on the rival's right, one down, two left and one up leads around him to
  // the tile on his left. From the tile below, the second branch needs just one left and one up, y
  // growing downwards. A player already on the left in the rival's row takes neither path.
  if (walker->position.x > rival->position.x) {
    co_await CutsceneDirector::move_actor(walker.get(), "down", 1);
    co_await CutsceneDirector::move_actor(walker.get(), "left", 2);
    co_await CutsceneDirector::move_actor(walker.get(), "up", 1);
    co_await step_then_face_right(walker);
  }
  if (!walker || !rival) co_return;
  if (walker->position.y > rival->position.y) {
    co_await CutsceneDirector::move_actor(walker.get(), "left", 1);
    co_await CutsceneDirector::move_actor(walker.get(), "up", 1);
    co_await step_then_face_right(walker);
  }
}

// Corvan shows the handheld on the TV and switches it on with his last page.
rt::Task<> switch_on_the_handheld(CutsceneDirector& director, rt::Ref<NpcActor> rival) {
  const RetroScript& script = retro_script();
  DialogueScript invite{script.rival_invite};
  co_await CutsceneDirector::speak(rival.get(), std::move(invite));
  if (rt::Node2D* walker = director.player()) CutsceneDirector::face_direction(*walker, "up");
  co_await rt::wait(2.0);
  if (MenusNode* ui = director.menus(); ui && ui->gui_player()) {
    ui->gui_player()->set_stream(sounds::retro_button);
    ui->gui_player()->play();
  }
  // Off for a second and then on again, so the picture on the TV visibly comes up after the button
  // sound.
  show_tv_screen(director, false);
  co_await rt::wait(1.0);
  show_tv_screen(director, true);
  co_await rt::wait(1.0);
  DialogueScript tells = pages(script.rival_tells);
  co_await CutsceneDirector::speak(rival.get(), std::move(tells));
  co_await rt::wait(1.0);
  DialogueScript lends = pages(script.rival_lends);
  // Appended behind the text pages, so the handheld goes on only once the script has reached its
  // end.
  lends.push_back(switch_on(director));
  co_await CutsceneDirector::speak(rival.get(), std::move(lends));
}

// Into the old save's champion room, the champion's boasts and the battle intro.
rt::Task<> meet_the_champion(CutsceneDirector& director) {
  const RetroScript& script = retro_script();
  rt::Ref<rt::Node2D> walker(director.player());
  if (!walker) co_return;
  CutsceneDirector::place_actor(*walker, kChampionRoomEntry);
  CutsceneDirector::face_direction(*walker, "up");
  if (auto* body = dynamic_cast<HubPlayer*>(walker.get())) body->state = PlayerState::locked;
  co_await rt::wait(0.3);
  play_retro_track(director, music::retro_champion_room, kChampionRoomFrom);
  co_await CutsceneDirector::move_actor(walker.get(), "up", 3, 0.6);
  co_await rt::wait(0.8);
  co_await kqv_show_messagebox(director);
  // Sends every page but the last through kqv_page; the last goes through kqv_last_page. With five
  // boasts the loop covers indices 0 to 3. The list must not be empty, because back() is called on
  // it regardless.
  for (std::size_t i = 0; i + 1 < script.champion_boasts.size(); ++i)
    co_await kqv_page(director, script.champion_boasts[i]);
  co_await kqv_last_page(director, script.champion_boasts.back());
  co_await rt::wait(0.2);

  rt::Node2D* kqv = kqv_overlay(director.menus());
  // The frame is chosen before the intro plays, so the panel comes up with the rival already on
  // it.
  if (auto* enemy = kqv ? kqv->find_as<rt::Sprite>(kqv_paths::enemy) : nullptr)
    enemy->frame = kRivalEnemyFrame;
  play_retro_track(director, music::retro_rival_battle);
  rt::Ref<rt::AnimationPlayer> intro(kqv_animation(director.menus()));
  if (intro) intro->play("kqv_battle");
  co_await rt::wait(4.5);
  // The intro lasts 5 s; setting its speed to zero after 4.5 s holds the picture there while the
  // challenge is read. The speed stays zero until the end of run_blue_kqv_event restores it.
  if (intro) intro->speed_scale = 0;
  co_await kqv_page(director, script.champion_challenge);
}

// The fight itself, on the champion's backdrop under the handheld's frame.
rt::Task<> fight_the_champion(CutsceneDirector& director) {
  rt::Ref<rt::Node2D> walker(director.player());
  if (!walker) co_return;
  // As a child of the player's node the backdrop moves with it, and its position is an offset from
  // the player. The Ref below lets the cleanup after the battle cope with a backdrop that has
  // already gone.
  auto* made = walker->make_child<rt::Sprite>("KQVBackdrop", kBackdrop);
  made->position = kBackdropOffset;
  made->scale = {0.5, 0.5};
  rt::Ref<rt::Sprite> backdrop(made);
  co_await rt::wait(0.5);
  // The overlay is hidden only for the battle and shown again for the verdict, which is typed into
  // its box.
  if (rt::Node2D* kqv = kqv_overlay(director.menus())) kqv->hide();
  director.start_battle(kTeam);
  rt::Node* holder = director.battle_holder();
  // The last child of the holder is taken to be the battle just started, so this has to follow
  // start_battle directly. An empty holder or a child of another type is left unshifted.
  if (holder && holder->child_count() > 0)
    if (auto* battle = dynamic_cast<rt::Node2D*>(holder->child(holder->child_count() - 1)))
      battle->position = battle->position + kBattleShift;
  co_await rt::wait(0.5);
  co_await director.wait_battle_end();
  if (rt::Node2D* kqv = kqv_overlay(director.menus())) kqv->show();
  if (backdrop) backdrop->queue_free();
  co_await rt::wait(0.5);
}

// Both outcomes have their own pages, and only a win sets the prize multiplier.
rt::Task<> champion_verdict(CutsceneDirector& director, bool player_won) {
  const RetroScript& script = retro_script();
  if (player_won) {
    for (std::size_t i = 0; i + 1 < script.champion_dismay.size(); ++i)
      co_await kqv_page(director, script.champion_dismay[i]);
    co_await kqv_last_page(director, script.champion_dismay.back());
    if (PlayerData* run = director.globals().player_data.get())
      run->prize_multiplier = kRetroPrizeFactor;
    co_return;
  }
  for (std::size_t i = 0; i + 1 < script.champion_triumph.size(); ++i)
    co_await kqv_page(director, script.champion_triumph[i]);
  // The last page is started without being awaited, so the event moves on 1.7 s later whether or
  // not the text has finished.
  rt::start(&director, spell_kqv(director, script.champion_triumph.back()));
  co_await rt::wait(1.7);
}

}  // namespace

std::span<const LoanedUnit> retro_loaned_team() {
  return kLoanedTeam;
}

rt::Task<> run_blue_kqv_event(CutsceneDirector& director) {
  director.start();
  co_await rt::wait(0.3);
  Globals& globals = director.globals();
  rt::Ref<NpcActor> rival(director.get_npc_node(kRival));
  rt::Ref<PlayerData> run(globals.player_data.get());
  rt::Ref<rt::Node2D> walker(director.player());
  if (!rival || !run || !walker) {
    director.end();
    co_return;
  }
  // The result is read from the win counter: 4 before and 5 after means the player won, while an
  // unchanged 4 means the champion did. The count must therefore be taken before the fight.
  const int won_before = run->battles_won;
  globals.enemy = rival.get();
  // Must come before lend_team, which overwrites the box.
  std::vector<Unit> kept = deep_copy(*run->player_box);
  globals.auto_battle = false;
  globals.pre_battle_formation = true;
  lend_team(globals, *run);

  co_await walk_to_rivals_left(walker, rival);
  co_await switch_on_the_handheld(director, rival);
  co_await meet_the_champion(director);
  co_await fight_the_champion(director);
  if (!run || !rival) co_return;
  co_await champion_verdict(director, run->battles_won > won_before);

  show_tv_screen(director, false);
  // Started alongside instead of awaited, so the units are handed back and the player is placed in
  // the hall while the mode is being switched off.
  rt::start(&director, deactivate_kqv_mode(director));
  if (!run || !rival) co_return;
  give_back(globals, *run, std::move(kept));
  if (walker) CutsceneDirector::place_actor(*walker, kHallReturn);
  co_await director.reset_camera();
  if (!rival) co_return;
  if (NpcData* data = director.npc()) data->update_dialogue_progression(kRival, kEndCode);
  rival->direction_locked = false;
  CutsceneDirector::face_direction(*rival, "up");
  co_await rt::wait(0.7);
  director.end();
  if (rt::AnimationPlayer* intro = kqv_animation(director.menus())) {
    // Undoes the freeze from the battle intro; with the speed left at zero, the next animation on
    // this player would not advance.
    intro->stop();
    intro->speed_scale = 1;
  }
}

}  // namespace game
