/*
 * Carries out what dialogue scripts, battles and story events ask of the hub: it moves NPCs to new
 * codes, hands out gifts and prizes, starts battles and drives the health bar and the music. Most
 * methods fetch the shared globals afresh on each call and return quietly when the run, hub or
 * menus they need are null, while an unknown NPC key in the progression table throws. The ready
 * step comes first, since it registers the node and fills the teams that start_battle reads.
 * Effects that take time are coroutines, which look their nodes up again or retest them after a
 * wait.
 */
#include "game/opponents/npc_data.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "game/battle/battle_scene.h"
#include "game/game.h"
#include "game/state/hub_interface.h"
#include "game/state/music_table.h"
#include "game/state/player_data.h"
#include "runtime/anim/animation_player.h"
#include "runtime/anim/tween.h"
#include "runtime/audio/audio_player.h"
#include "runtime/core/scene_registry.h"
#include "runtime/core/scene_tree.h"
#include "runtime/core/wait.h"
#include "runtime/random/random.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/sprite.h"

namespace game {
namespace {

constexpr double kMusicVolume = 0.177;
constexpr std::size_t kBoxLimit = 10;

// The story events a script may start; the champion's two only at the finals.
constexpr std::string_view kStoryEvents[] = {
    "caelin_event",        "vantor_event",       "blue_dravic_event",
    "vessa_rhosyn_event",  "oriane_dessa_event", "palmiro_norvia_event",
    "orsik_gribble_event", "tobin_n_event",      "belisse_dunmore_event",
    "dorrin_event",        "velmire_event",      "pell_event",
    "quellan_event",       "marlock_event2",     "blue_kqv_event",
    "old_man_event",       "old_lady_event",     "tzr"};
constexpr std::string_view kFinalsEvents[] = {"champion_beaten", "champion_won"};

template <std::size_t N>
bool listed(const std::string_view (&names)[N], std::string_view name) {
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// The booster of a colour word; -1 for any other word ("random").
int booster_index_of(std::string_view word) {
  const std::optional<Colour> colour = parse_colour(word);
  // A parsed Colour::none also gives -1, which makes get_booster draw an index instead.
  return colour && *colour != Colour::none ? static_cast<int>(*colour) : -1;
}

// A box of 9 still takes a gift, one of 10 does not; get_card and get_booster ask this before they
// start anything.
bool box_full(const PlayerData& run) {
  return run.player_box->size() >= kBoxLimit;
}

}  // namespace

void NpcData::ready() {
  Globals& globals = Game::of(*this).globals;
  globals.npc = this;
  prepare_traders();
  setup_npc_teams(teams, globals);
  rt::start(this, build_dialogue());
}

// Nothing reads the dialogue before the actors are placed, which waits longer than this.
rt::Task<> NpcData::build_dialogue() {
  co_await rt::wait(0.001);
  dialogue = dialogue_table();
}

// Returns a reference into the table, so callers write straight into the stored entry. A missing
// key throws rather than adding an empty entry.
ProgressionEntry& NpcData::entry(std::string_view npc_key) {
  ProgressionEntry* found = progression.find(npc_key);
  if (!found) throw std::out_of_range("no progression entry for " + std::string(npc_key));
  return *found;
}

void NpcData::update_dialogue_progression(const std::string& npc_key, const std::string& code) {
  entry(npc_key).dialogue = code;
}

void NpcData::add_battle_result(const std::string& npc_name, const std::string& result) {
  // The entry is looked up first, so an unknown name throws whatever the result says; a wrong
  // result word throws with both counts untouched.
  BattleTally& results = entry(npc_name).battle_results;
  if (result == "win")
    ++results.win;
  else if (result == "lose")
    ++results.lose;
  else
    throw std::invalid_argument("a battle result is \"win\" or \"lose\", not " + result);
}

NpcActorInterface* NpcData::get_npc_node(std::string_view npc_key) const {
  const Globals& globals = Game::of(*this).globals;
  const rt::Node* actors = globals.hotel ? globals.hotel->find("Actors") : nullptr;
  if (!actors) return nullptr;
  for (std::size_t i = 0; i < actors->child_count(); ++i) {
    // Children that are not NPC actors fail the cast and are passed over.
    auto* actor = dynamic_cast<NpcActorInterface*>(actors->child(i));
    if (actor && actor->npc_name() == npc_key) return actor;
  }
  return nullptr;
}

namespace {

// The first of each emote's two frames on the balloon sheet; frame 0 is empty.
int balloon_frame(std::string_view emote) {
  constexpr std::string_view kEmotes[] = {"!",   "?",      "angry", "smile", "happy",
                                          "sad", "grumpy", "...",   "music", "heart"};
  // "!" at index 0 gives frame 1 and "sad" at index 5 gives 1 + 2 * 5 = 11.
  for (std::size_t i = 0; i < std::size(kEmotes); ++i)
    if (kEmotes[i] == emote) return 1 + 2 * static_cast<int>(i);
  return 0;
}

}  // namespace

rt::Task<> NpcData::balloon(std::string npc_key, std::string emote) {
  co_await rt::wait(0.2);
  // Looked up after the wait, so an actor that left during the first 0.2 s is simply not found.
  NpcActorInterface* actor = get_npc_node(npc_key);
  if (!actor || !actor->balloon() || !actor->balloon_player()) co_return;
  rt::Ref<rt::Sprite> sprite(actor->balloon());
  actor->balloon_player()->play("popup");
  const int first = balloon_frame(emote);
  // The empty frame has no partner: an unknown emote holds frame 0 throughout, while "sad"
  // alternates 11 and 12.
  const int second = first == 0 ? 0 : first + 1;
  for (int round = 0; round < 2; ++round) {
    for (int frame : {first, second}) {
      // Tested before each frame, because the sprite may have gone during the last wait.
      if (!sprite) co_return;
      sprite->frame = frame;
      co_await rt::wait(0.15);
    }
  }
  if (sprite) sprite->frame = first;
}

void NpcData::reset_npc_facing(const std::string& npc_key) {
  if (NpcActorInterface* actor = get_npc_node(npc_key)) actor->face_facing_direction();
}

// ------------------------------------------------------------------ battle start and music

void NpcData::start_battle(const std::string& team_key) {
  Globals& globals = Game::of(*this).globals;
  PlayerData* run = globals.player_data.get();
  rt::Node* battles = globals.hotel ? globals.hotel->find("Battle") : nullptr;
  const int stage = globals.hotel ? globals.hotel->game_level() : 0;
  SharedParty party = battle_party(team_key, stage);
  // Whatever can refuse the battle, here and at the scene below, is checked before the first
  // change, so a refusal leaves the menus, the player and the battle count as they were. Stage 0
  // for a missing hub never starts a battle, since `battles` is null then too.
  if (!run || !battles || !party) return;
  rt::SceneRegistry* scenes = tree()->service<rt::SceneRegistry>();
  std::unique_ptr<rt::Node> battle = scenes ? scenes->instantiate(battle_scene_path) : nullptr;
  if (!battle) return;

  if (globals.ui) globals.ui->state = UiState::locked;
  ++run->battles_fought;
  if (auto* player = dynamic_cast<HubPlayerInterface*>(globals.player.get())) player->lock();
  // The table's own array: what the battle writes into these units stays for the run.
  run->enemy_party = party;
  // Added only after the enemy party is set, so the party is in place when the battle enters the
  // tree.
  battles->add_child(std::move(battle));
  play_battle_bgm();
  rt::start(this, relock_player());
}

// The speech box that started the battle closes in 0.3 s and would free the player.
rt::Task<> NpcData::relock_player() {
  // 0.1 s longer than the box takes to close, so this lock lands after the box has freed the
  // player.
  co_await rt::wait(0.4);
  Globals& globals = Game::of(*this).globals;
  if (auto* player = dynamic_cast<HubPlayerInterface*>(globals.player.get())) player->lock();
}

void NpcData::play_battle_bgm() {
  const Globals& globals = Game::of(*this).globals;
  HubInterface* hub = globals.hotel.get();
  if (globals.kqv || !hub) return;
  auto* battle_player = hub->find_as<rt::AudioPlayer>("BattlePlayer");
  auto* hub_player = hub->find_as<rt::AudioPlayer>("BGMPlayer");
  if (!battle_player) return;
  const auto* enemy = dynamic_cast<const NpcActorInterface*>(globals.enemy.get());
  // The level is clamped to 0 to 3 before it indexes the table. The special tracks then replace
  // the stage's own, and versus_kalvoth wins if both cases hold.
  MusicTrack track =
      music::battle.at(static_cast<std::size_t>(std::clamp(hub->game_level(), 0, 3)));
  if (globals.versus_kalvoth)
    track = music::clone_boss_battle;
  else if (enemy && enemy->npc_name() == "Varkul")
    track = music::otherworld_battle;
  // An option of 0.5 gives 0.177 * 0.5 = 0.0885; an unset option counts as 1. The volume is set
  // before the track starts.
  battle_player->set_volume_linear(
      static_cast<float>(kMusicVolume * globals.options.get("bgm_volume", 1.0)));
  play_track(*battle_player, track);
  if (hub_player) hub_player->set_volume_linear(0);
}

// ------------------------------------------------------------------ gifts, prize, health

void NpcData::get_card(const std::string& species, int level) {
  PlayerData* run = Game::of(*this).globals.player_data.get();
  if (!run || box_full(*run)) return;
  // Started on the run's node, not on this one, which is replaced with every level.
  rt::start(run, run->get_card(species, level));
}

void NpcData::get_booster(const std::string& colour_word) {
  Game& game = Game::of(*this);
  Globals& globals = game.globals;
  PlayerData* run = globals.player_data.get();
  if (!run || box_full(*run) || !globals.hotel) return;
  int index = booster_index_of(colour_word);
  // The index must be a real one from here on: it picks both the unit pulled and the colour of the
  // reveal.
  if (index < 0) index = static_cast<int>(game.random().game.range(0, 5));
  Unit unit = globals.hotel->booster_pull(index);
  if (!unit) return;

  if (globals.ui)
    globals.ui->paint_get_card_booster(ColourChart::colours()[static_cast<std::size_t>(index)]);
  rt::start(run, run->get_card(unit, CardShow::booster));
}

void NpcData::get_item(const std::string& item_key) {
  Game& game = Game::of(*this);
  PlayerData* run = game.globals.player_data.get();
  if (!run) return;
  // An item not yet in the bag counts as 0, so the first one is stored as 1.
  run->item_bag.set(item_key, run->item_bag.get(item_key, 0) + 1);
  if (game.globals.ui)
    game.globals.ui->show_notification("[color=a5a5a5]You got [color=ffffff]" +
                                       game.item.at(item_key).name + "[/color].");
}

void NpcData::get_bp(int amount) {
  Globals& globals = Game::of(*this).globals;
  // BP is kept in the globals rather than in the run, so this works without a run.
  globals.player_bp += amount;
  if (globals.ui)
    globals.ui->show_notification("[color=a5a5a5]You got [color=7ac6ff]" + std::to_string(amount) +
                                  " BP[/color].");
}

void NpcData::get_money() {
  Globals& globals = Game::of(*this).globals;
  PlayerData* run = globals.player_data.get();
  if (!run) return;
  // The cast drops any fraction: a product of 187.5 pays 187.
  const int prize = static_cast<int>(run->prize_money * run->prize_multiplier);
  run->prize_multiplier = 1;
  if (globals.ui)
    globals.ui->show_notification("You got [color=eeca52]$" + std::to_string(prize) + "[/color].");
  run->set_money(run->money() + prize);
  // With the prize at 0 and the multiplier back at 1, a repeated call adds nothing until a new
  // prize is stored.
  run->prize_money = 0;
}

void NpcData::player_lose_hp() {
  Globals& globals = Game::of(*this).globals;
  PlayerData* run = globals.player_data.get();
  if (!run) return;
  const bool final_stage = globals.hotel && globals.hotel->game_level() > 2;
  // Health 15 minus 20 would be -5 and is raised to 0. The value is stored before the animation
  // starts because run_health() reads it to size the bar.
  run->player_hp = std::max(0.0, run->player_hp - (final_stage ? 120 : 20));
  rt::start(this, shrink_health_bar());
}

rt::ColorRect* NpcData::hud_part(const char* name) const {
  const MenusInterface* ui = Game::of(*this).globals.ui.get();
  // The HUD hangs under the parent of the menus node, hence the step up. A missing link gives
  // null, and callers then skip the drawing.
  const rt::Node* layer = ui ? ui->parent() : nullptr;
  return layer ? layer->find_as<rt::ColorRect>(std::string("HUD/Player/") + name) : nullptr;
}

double NpcData::run_health() const {
  const PlayerData* run = Game::of(*this).globals.player_data.get();
  return run ? run->player_hp : 0;
}

// The bar flashes while it shrinks; the shadow behind it hides for the shrink.
rt::Task<> NpcData::shrink_health_bar() {
  if (rt::ColorRect* shadow = hud_part("Shadow")) shadow->hide();
  rt::start(this, flash_player_healthbar());
  co_await rt::wait(0.05);
  // The x scale is health over 100, so 60 left shrinks the bar to 0.6. The tween lasts as long as
  // the wait after it, so the shadow returns at the new size.
  if (rt::ColorRect* bar = hud_part("Bar"))
    rt::create_tween(bar)
        ->tween_property(bar, &rt::Node2D::scale, rt::Vec2{run_health() / 100, 1}, 0.1)
        .set_ease(rt::EaseType::out);
  co_await rt::wait(0.1);
  if (rt::ColorRect* shadow = hud_part("Shadow")) shadow->show();
}

rt::Task<> NpcData::flash_player_healthbar() {
  // Ten colour steps of 0.03 s take 0.3 s, twice the 0.15 s of the shrink, so the bar still
  // flashes after it has stopped moving.
  for (int flash = 0; flash < 5; ++flash) {
    for (const char* colour : {"#e60000", "#ffffff"}) {
      if (rt::ColorRect* bar = hud_part("Bar")) bar->color = rt::Color::hex(colour);
      co_await rt::wait(0.03);
    }
  }
  // Read after the flashes, so the resting colour fits the health at that moment. Exactly 50 and
  // exactly 25 are both amber.
  const double health = run_health();
  const char* resting = health > 50 ? "#18c320" : health < 25 ? "#e64039" : "#cd9d20";
  if (rt::ColorRect* bar = hud_part("Bar")) bar->color = rt::Color::hex(resting);
}

// Only sets the flag, despite the name: a second call leaves it true.
void NpcData::toggle_hazen() {
  Game::of(*this).globals.event_flags.set("hazen", true);
}
void NpcData::toggle_mordane() {
  Game::of(*this).globals.event_flags.set("mordane", true);
}

// ------------------------------------------------------------------ screens and events

// Each screen runs on the menus node, which outlives the talk that opened it.
void NpcData::show_card_shop() {
  if (MenusInterface* ui = Game::of(*this).globals.ui.get()) rt::start(ui, ui->show_card_shop());
}
void NpcData::show_item_shop() {
  if (MenusInterface* ui = Game::of(*this).globals.ui.get()) rt::start(ui, ui->show_item_shop());
}
void NpcData::show_starters() {
  if (MenusInterface* ui = Game::of(*this).globals.ui.get()) rt::start(ui, ui->show_starters());
}

void NpcData::play_cutscene(const std::string& event) {
  const Globals& globals = Game::of(*this).globals;
  const bool finals = globals.hotel && globals.hotel->game_level() == 3;
  // A finals event needs level 3, so "champion_won" at level 2 is dropped silently, as is any
  // unlisted name. Without a hub it does not count as the finals.
  if (!listed(kStoryEvents, event) && !(finals && listed(kFinalsEvents, event))) return;
  if (globals.cutscenes) globals.cutscenes->play_event(event);
}

}  // namespace game
