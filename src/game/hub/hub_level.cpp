/*
 * Builds the hub's node tree and runs one playthrough in it. ready() hands over to a coroutine
 * that either begins a new run or restores the suspended one; both darken the screen before the
 * cutscene director is called. A stage is set up in three steps: the roster is chosen for
 * game_level_, the actors set themselves up, and the special placements follow 0.1 s later. The
 * stage number, the event cursor, the shop stock and the TV cursor are shared by these steps and
 * travel through the suspend record. The TV loop runs beside all this and reads the shop stock.
 */
#include "game/hub/hub_level.h"

#include <algorithm>

#include "game/game.h"
#include "game/hub/hub_scene.h"
#include "game/hub/shop_stock.h"
#include "game/menus/hud.h"
#include "game/menus/menus_node.h"
#include "game/menus/suspended_run.h"
#include "game/opponents/npc_data.h"
#include "game/opponents/npc_placement.h"
#include "game/state/core_scene.h"
#include "game/state/music_table.h"
#include "game/state/player_data.h"
#include "runtime/anim/tween.h"
#include "runtime/audio/audio_player.h"
#include "runtime/core/node2d.h"
#include "runtime/core/scene_tree.h"
#include "runtime/core/wait.h"
#include "runtime/random/random.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/sprite.h"

namespace game {
namespace {

// Between the map (layer 0) and the menus.
constexpr int kBattleLayer = 5;

// Where the TV's creatures stand: on screen, leaving it, and waiting to come in.
constexpr rt::Vec2 kTvCentre{38, 13};
constexpr rt::Vec2 kTvLeaving{-25, 13};
constexpr rt::Vec2 kTvWaiting{84, 13};

// Null when no player is registered yet or the registered one does not implement the interface, so
// callers test the result.
HubPlayerInterface* walking_player(const Globals& globals) {
  return dynamic_cast<HubPlayerInterface*>(globals.player.get());
}

rt::Color shade_of(const Game& game, Colour colour, Shade shade) {
  return rt::Color::hex(game.vesl_types.color(colour, shade).c_str());
}

}  // namespace

HubLevel::HubLevel() : HubInterface("Level") {
  // The battle field is laid out on the screen, so it is drawn on a layer of its own over the
  // map and under the menus, wherever the camera looks.
  make_child<rt::CanvasLayer>("Battle", kBattleLayer);
  make_child<rt::Node2D>("Actors");
  make_child<rt::AudioPlayer>("BattlePlayer");
  make_child<rt::AudioPlayer>("BGMPlayer");
  menus_ = add_menus(*this);
  run_ = make_child<PlayerData>();
  npc_ = make_child<NpcData>();
  // The people are built from npc_'s progression, so npc_ has to be created first.
  add_hub_people(*find("Actors"), shipped_hub_map(), npc_->progression);
  add_hub_map(*this, shipped_hub_map());
}

void HubLevel::ready() {
  Globals& globals = Game::of(*this).globals;
  // Set before either coroutine starts, so code they reach can already find the level through
  // globals.
  globals.hotel = this;
  if (globals.resuming_game)
    rt::start(this, resume_run());
  else
    rt::start(this, start_new_run());
}

std::string HubLevel::player_name() const {
  const HubPlayerInterface* player = walking_player(Game::of(*this).globals);
  // An empty name matches none of the character names compared in this class, so a run without a
  // player gets no special treatment.
  return player ? player->player_name() : "";
}

// ------------------------------------------------------------------ new run

rt::Task<> HubLevel::start_new_run() {
  Globals& globals = Game::of(*this).globals;
  set_bgm();
  prepare_stage_screen();
  if (globals.cutscenes) {
    if (globals.LC_mode)
      globals.cutscenes->LC_start();
    else
      globals.cutscenes->game_start();
  }
  co_await rt::wait(0.02);
  // Shuffled before the roster is drawn, because the roster takes its events from this list.
  Game::of(*this).random().game.shuffle(lists_.events);
  rt::start(this, loop_tv_sprites());
  get_active_trainers();
  generate_shop_cards();
  // The special placements write their dialogue codes 0.1 s after the roster is drawn. Waiting a
  // full second puts the codes below last, so a placement cannot overwrite them.
  co_await rt::wait(1.0);
  const std::string name = player_name();
  if (name == "Varkul") npc().update_dialogue_progression("Nelloc", "Varkul");
  if (name == "Kalvoth") {
    npc().update_dialogue_progression("Nelloc", "Kalvoth");
    npc().update_dialogue_progression("Quenna", "Kalvoth");
    hide_office_computer();
  }
}

// ------------------------------------------------------------------ suspend and resume

rt::Value HubLevel::suspend_record() const {
  const Globals& globals = Game::of(*this).globals;
  rt::Value record = rt::Value::dict();
  record["player_name"] = player_name();
  const rt::Value run = run_->suspend_record();
  // The run's entries are laid flat beside the level's own keys, and resume_run() passes the whole
  // record back to run_. A run key named like one of the keys written below would be lost, and one
  // called player_name would replace the name above.
  for (const auto& entry : run.as_dict()) record[entry.key] = entry.value;
  record["global_data"] = globals.global_data();
  record["npc_progression"] = progression_to_value(npc().progression);
  // The values go in by position, so their order must follow the fields of the level record. Only
  // the cursor into the events is kept, not their order.
  record["level"] =
      level_to_value({game_level_, card_shop_stock_, lists_.event_index, loop_index_});
  return record;
}

// Everything is checked before anything is written: a record that fails is never half restored.
rt::Task<> HubLevel::resume_run() {
  Game& game = Game::of(*this);
  Globals& globals = game.globals;
  prepare_stage_screen();
  const rt::Value record = globals.suspended_game;
  // The lines below dereference the found entries and the converted values without testing them;
  // this check is what permits that.
  if (!resumable(record, game)) {
    refuse_resume();
    co_return;
  }
  if (globals.cutscenes) globals.cutscenes->LC_start();
  if (HubPlayerInterface* player = walking_player(globals))
    player->set_player_name(record.find("player_name")->as_string());
  run_->restore(record);
  npc().progression = *progression_from_value(*record.find("npc_progression"));
  LevelRecord level = *level_from_value(*record.find("level"), game.vslg);
  game_level_ = level.game_level;
  card_shop_stock_ = std::move(level.card_shop_stock);
  lists_.event_index = level.event_index;
  loop_index_ = level.loop_index;
  // Must follow the restored game_level_, which picks the track.
  set_bgm();
  // 100 player_hp gives a scale of 1, the bar's full width.
  if (auto* bar = menus_->hud()->find_as<rt::Node2D>("Player/Bar"))
    bar->scale = {run_->player_hp / 100, 1};
  menus_->setup_shop();
  // The actors are set up from the restored progression. No roster is drawn here, so the event
  // cursor stays where the record left it.
  setup_every_npc();
  co_await rt::wait(0.3);
  globals.suspended_game = rt::Value::dict();
  globals.resuming_game = false;
  // A new order: the next stages walk whatever stands at or after the kept cursor.
  game.random().game.shuffle(lists_.events);
  rt::start(this, loop_tv_sprites());
  if (globals.cutscenes) globals.cutscenes->end();
  rt::start(npc_, npc().setup_trades());
  // Saving comes after the record is emptied and the flag cleared; in the other order the save
  // could still carry the run just resumed.
  game.save.save_data();
  if (player_name() == "Kalvoth") hide_office_computer();
}

// The record stays in the save for another look; the player goes back to the title.
void HubLevel::refuse_resume() {
  Globals& globals = Game::of(*this).globals;
  // Left set, the flag would send the next level's ready() down the resume path again.
  globals.resuming_game = false;
  if (menus_) {
    // The refusal sound last: each interface sound cuts off the one before.
    menus_->show_notification(cannot_continue_text);
    menus_->play_buzzer_SE();
  }
  if (auto* core = dynamic_cast<CoreScene*>(globals.core.get()))
    core->change_scene(title_scene_path);
}

// The covers hide the rooms the player has not entered; the screen stays dark until the
// run-start scene fades it in.
void HubLevel::prepare_stage_screen() {
  if (auto* covers = find_as<rt::Node2D>("Covers")) covers->show();
  if (menus_ && menus_->screen_tint()) menus_->screen_tint()->color = rt::Color::hex("#181818");
}

void HubLevel::hide_office_computer() {
  move_off_map(find("Objects/OfficePC"));
  if (auto* glow = find_as<rt::Node2D>("Objects/PCGlow")) glow->hide();
}

// The node is parked, not freed, so it can still be found by path. Null and nodes without a
// position are ignored, which lets callers pass a lookup's result straight in.
void HubLevel::move_off_map(rt::Node* node) const {
  if (auto* body = dynamic_cast<rt::Node2D*>(node)) body->position = kParkedPoint.vec();
}

void HubLevel::move_actor_off_map(const std::string& npc_key) {
  move_off_map(dynamic_cast<rt::Node*>(npc().get_npc_node(npc_key)));
}

// ------------------------------------------------------------------ roster

void HubLevel::get_active_trainers() {
  Game& game = Game::of(*this);
  RosterContext context;
  context.stage = game_level_;
  context.player_name = player_name();
  context.velmire_event = run_->event_flags.get("velmire_event", false);
  move_actor_off_map(context.player_name);
  const RosterOutcome outcome =
      choose_stage_roster(lists_, npc().progression, context, game.random().game);
  // A stage whose roster names no champion keeps the earlier one.
  if (outcome.champion) champion_ = *outcome.champion;
  for (const char* key : {"Dorrin", "Waylen", "Ruvo"}) move_actor_off_map(key);
  setup_every_npc();
  for (EventSetup setup : outcome.setups) rt::start(this, run_setup(setup));
}

void HubLevel::setup_every_npc() {
  rt::Node* actors = find("Actors");
  for (std::size_t i = 0; actors && i < actors->child_count(); ++i)
    if (auto* actor = dynamic_cast<NpcActorInterface*>(actors->child(i))) actor->setup_npc();
}

// Runs after the actors placed themselves from the roster's codes.
rt::Task<> HubLevel::run_setup(EventSetup setup) {
  co_await rt::wait(0.1);
  const EventSetupRow& row = event_setup_row(setup);
  for (const SetupPlacement& place : row.placements) {
    // Written before the actor is looked up, so the dialogue advances even for someone who has no
    // actor on the map.
    npc().update_dialogue_progression(std::string(place.npc), std::string(row.code));
    NpcActorInterface* actor = npc().get_npc_node(place.npc);
    if (!actor) continue;
    if (auto* body = dynamic_cast<rt::Node2D*>(actor))
      body->position = snap_to_tile(place.point.vec());
    actor->face_direction(place.facing);
    // Written for false as well, which releases a lock left by an earlier setup.
    actor->set_direction_locked(row.direction_locked);
  }
  // Shown for the current stage only: advance_time() hides it before drawing the next roster.
  if (setup == EventSetup::blue_kqv)
    if (auto* retro = find_as<rt::Node2D>("Objects/TV Screen/KQV")) retro->show();
}

// ------------------------------------------------------------------ shop, stage, music

void HubLevel::generate_shop_cards() {
  Game& game = Game::of(*this);
  rt::Random& random = game.random().game;
  if (game.globals.LC_mode) {
    const LcCharacterData* character = game.LC_pools.find(player_name());
    // A player without a League Challenge entry gets an empty pool.
    card_shop_stock_ =
        pool_shop_cards(game.globals, game.vslg, random,
                        character ? character->pool : std::vector<std::string>{}, game_level_);
  } else {
    card_shop_stock_ = booster_shop_cards(game.globals, game.vslg, random, game_level_);
  }
  menus_->setup_shop();
}

Unit HubLevel::booster_pull(int booster_index) {
  Game& game = Game::of(*this);
  // The qualifier is needed: a plain booster_pull would find this method and hide the free
  // function. The local variable called game does not interfere, since only namespaces and types
  // are considered before "::".
  return game::booster_pull(game.globals, game.vslg, game.random().game, booster_index,
                            game_level_);
}

rt::Task<> HubLevel::advance_time() {
  // Raised first, because the roster below is chosen for the new stage. Music and shop stock are
  // not renewed here.
  ++game_level_;
  move_off_map(find("Objects/Veslball"));
  if (auto* retro = find_as<rt::Node2D>("Objects/TV Screen/KQV")) retro->hide();
  get_active_trainers();
  setup_every_npc();
  co_await rt::wait(0.01);
  rt::start(npc_, npc().setup_trades());
}

void HubLevel::set_bgm() {
  auto* player = find_as<rt::AudioPlayer>("BGMPlayer");
  // Stages outside 0 to 3 use the nearest track, so stage 5 plays the one for stage 3.
  const MusicTrack& track = music::hub.at(static_cast<std::size_t>(std::clamp(game_level_, 0, 3)));
  play_track(*player, track);
}

// ------------------------------------------------------------------ the TV

rt::Task<> HubLevel::loop_tv_sprites() {
  co_await rt::wait(0.1);
  Game& game = Game::of(*this);
  // Gives the first slide a picture to push out. The TV draws from the cosmetic generator, leaving
  // the game generator's sequence for roster and shop unchanged.
  if (auto* first = find_as<rt::Sprite>("Objects/TV Screen/Sprites/Sprite1"))
    first->frame = game.vslg.rix(game.random().cosmetic.pick(game.vslg.keys())).sprite;
  // Has no exit of its own. One pass takes about 3.5 s: 0.5 s of sliding and 3 s of rest.
  for (;;) {
    co_await set_tv_sprite();
    co_await rt::wait(3.0);
  }
}

// The next card of the stock slides in over the last one; a League Challenge TV shows any
// species, since its stock is the character's own.
rt::Task<> HubLevel::set_tv_sprite() {
  Game& game = Game::of(*this);
  const SpeciesRecord* shown = nullptr;
  // A slot past the end of the stock falls back to a random species: with 4 cards, slots 4 and 5
  // do.
  if (!game.globals.LC_mode && static_cast<std::size_t>(loop_index_) < card_shop_stock_.size())
    shown = &card_shop_stock_[static_cast<std::size_t>(loop_index_)]->rix;
  else
    shown = &game.vslg.rix(game.random().cosmetic.pick(game.vslg.keys()));
  const SpeciesRecord creature = *shown;
  // Cycles through six slots, 5 being followed by 0.
  loop_index_ = (loop_index_ + 1) % 6;

  rt::Ref<rt::Node2D> screen(find_as<rt::Node2D>("Objects/TV Screen/Sprites"));
  if (!screen) co_return;
  auto* one = screen->find_as<rt::Sprite>("Sprite1");
  auto* two = screen->find_as<rt::Sprite>("Sprite2");
  if (!one || !two) co_return;
  // The two sprites swap roles on each slide, and their position tells which is which. If Sprite2
  // is not exactly at the centre, Sprite1 leaves; Sprite2 then ends at the centre and is the one
  // to leave next time. Changing where the slide ends means changing this comparison too.
  rt::Sprite* outgoing = two->position == kTvCentre ? two : one;
  rt::Sprite* incoming = outgoing == two ? one : two;
  incoming->frame = creature.sprite;
  // Held by reference because the sprite may be gone by the time the wait below is over.
  rt::Ref<rt::Sprite> leaving(outgoing);

  auto tween = rt::create_tween(screen.get());
  // Without this the slides, colours and bars would play one after another.
  tween->set_parallel(true);
  tween->tween_property(outgoing, &rt::Node2D::position, kTvLeaving, 0.5);
  tween->tween_property(incoming, &rt::Node2D::position, kTvCentre, 0.5);
  if (auto* back = screen->find_as<rt::ColorRect>("BG"))
    tween->tween_property(back, &rt::ColorRect::color, shade_of(game, creature.color, Shade::muted),
                          0.5);
  if (auto* shadow = screen->find_as<rt::Sprite>("SpriteShadow"))
    tween->tween_property(shadow, &rt::Node2D::self_modulate,
                          shade_of(game, creature.color, Shade::light), 0.5);
  // A stat of 80 fills its bar to 0.8; 100 and above fill it completely.
  const std::pair<const char*, int> bars[] = {
      {"Bars/HP", creature.health}, {"Bars/Power", creature.power}, {"Bars/Speed", creature.speed}};
  for (const auto& [path, stat] : bars)
    if (auto* bar = screen->find_as<rt::Node2D>(path))
      tween->tween_property(bar, &rt::Node2D::scale,
                            rt::Vec2{std::clamp(stat / 100.0, 0.0, 1.0), 1}, 0.3);
  co_await rt::wait(0.5);
  // Jumps from the left edge at -25 to 84 on the right, unseen, so that its next slide enters from
  // the right.
  if (leaving) leaving->position = kTvWaiting;
}

}  // namespace game
