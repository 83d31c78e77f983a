/*
 * Builds the battle scene's nodes and parts, starts a battle on them and puts both sides' units on
 * the field. The constructor makes the parts first and then the node tree, because some parts fill
 * panels in that tree. Once the node is ready, a start-up task waits briefly, publishes the scene
 * in the globals, fills the teams and plays the spawns, then hands over to the formation step or
 * the turn loop. Units sit in a list of those in play and in fixed six-slot team arrays, so
 * removing one has to clear it from both.
 */
#include "game/battle/battle_scene.h"

#include <algorithm>

#include "game/battle/action_pipeline.h"
#include "game/battle/battle_formation.h"
#include "game/battle/battle_results.h"
#include "game/battle/battle_speech.h"
#include "game/battle/battle_streak.h"
#include "game/battle/clone_boss_battle.h"
#include "game/battle/computer_player.h"
#include "game/battle/other_world_boss.h"
#include "game/battle/player_commands.h"
#include "game/battle/stage_banner.h"
#include "game/battle/turn_loop.h"
#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "game/state/player_data.h"
#include "runtime/anim/animation_player.h"
#include "runtime/audio/audio_player.h"
#include "runtime/core/trace.h"
#include "runtime/core/wait.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/screen.h"

namespace game {
namespace {

// The field: sky, ground and the line where they meet.
void build_backdrop(rt::Node& scene) {
  auto* sky =
      scene.make_child<rt::ColorRect>("Backdrop", rt::screen_size, rt::Color::hex("#26304a"));
  sky->z_index = -10;
  auto* ground = scene.make_child<rt::ColorRect>(
      "Ground", rt::Vec2{rt::screen_width, rt::screen_height - 250.0}, rt::Color::hex("#3b4a3c"));
  // The ground starts at y 250 and is 250 shorter than the screen, so it ends exactly at the
  // bottom edge.
  ground->position = {0, 250};
  ground->z_index = -9;
  auto* line = scene.make_child<rt::ColorRect>("Horizon", rt::Vec2{rt::screen_width, 4},
                                               rt::Color::hex("#56684f"));
  line->position = {0, 250};
  line->z_index = -9;
}

// "start battle": the field fades in and the banner drops into place; played backwards when a
// hub battle leaves.
rt::Animation start_battle_animation() {
  // The tracks end at different times within the 0.8 s: the field is opaque at 0.5, the backdrop
  // at full brightness at 0.6 and the stage last at 0.8.
  rt::Animation a(0.8);
  a.track("UnitField", &rt::Node2D::modulate,
          std::vector<rt::Keyframe<rt::Color>>{{0, rt::Color(1, 1, 1, 0)}, {0.5, rt::Color()}});
  a.track("Stage", &rt::Node2D::modulate,
          std::vector<rt::Keyframe<rt::Color>>{{0, rt::Color(1, 1, 1, 0)}, {0.8, rt::Color()}});
  a.track(
      "Backdrop", &rt::Node2D::modulate,
      std::vector<rt::Keyframe<rt::Color>>{{0, rt::Color(0.3f, 0.3f, 0.3f)}, {0.6, rt::Color()}});
  return a;
}

}  // namespace

TargetList make_targets(UnitNodes units) {
  return std::make_shared<UnitNodes>(std::move(units));
}

// Null when no battle is set or when the current one is not a BattleScene, so callers must check.
// A scene is found here only after start_up has stored it in the globals.
BattleScene* battle_of(const rt::Node& node) {
  return dynamic_cast<BattleScene*>(Game::of(node).globals.battle.get());
}

BattleScene::BattleScene() : BattleInterface("BattleScene") {
  build_parts();
  build_scene();
}

// A copy is a fresh battle with the same set-up: its parts start anew.
BattleScene::BattleScene(const BattleScene& other)
    : BattleInterface(other),
      display_mode(other.display_mode),
      player_team_ref(other.player_team_ref),
      enemy_team_ref(other.enemy_team_ref) {
  // Each part is bound to the scene it was built with, so the other scene's parts can't be shared
  // or copied.
  build_parts();
}

// The parts' sequences run on this node: they end here, while the parts they belong to still
// stand.
BattleScene::~BattleScene() {
  // Members are destroyed after this body but before the base class, so leaving the cancelling to
  // the base would come too late for the parts.
  cancel_tasks();
}

void BattleScene::build_parts() {
  turns_ = std::make_unique<BattleTurnLoop>(*this);
  computer_ = std::make_unique<ComputerPlayer>(*this);
  speech_ = std::make_unique<BattleSpeech>(*this);
  results_ = std::make_unique<BattleResults>(*this);
  commands_ = std::make_unique<PlayerCommands>(*this);
  actions_ = std::make_unique<ActionPipeline>(*this);
  clone_boss_ = std::make_unique<CloneBossBattle>(*this);
  other_world_boss_ = std::make_unique<OtherWorldBoss>(*this);
}

TeamSpec BattleScene::default_team_ref() {
  TeamSpec team;
  // Index 1 is the second slot: setup_team gives this unit team slot 2 and leaves slot 1 empty.
  team[1] = std::string("verdling");
  return team;
}

void BattleScene::build_scene() {
  build_backdrop(*this);
  auto* stage = make_child<StageBanner>();
  stage->position = {756, 469};
  auto* field = make_child<rt::Node2D>("UnitField");
  field->position = {0, -48};
  field->make_child<rt::Node2D>("Selector")->hide();
  make_child<rt::AudioPlayer>("GUIPlayer");
  auto* player = make_child<rt::AnimationPlayer>("AnimationPlayer");
  player->add_animation("start battle", start_battle_animation());
  player->autoplay = "start battle";
  // Filled by the results, the unit search and the streak when they first need them.
  for (const char* panel : {"BattleResults", "BoxExp", "Countdown", "Searchbox", "VersusMenu"}) {
    auto* node = make_child<rt::Node2D>(panel);
    node->z_index = 20;
  }
  // Needs both the results part from build_parts and the empty panels made just above.
  results_->build_result_panels();
  speech_->build_speech_box();
  make_child<BattleFormation>();
  make_child<BattleStreak>();
}

BattleFormation& BattleScene::formation() const {
  return *find_as<BattleFormation>("BattleFormation");
}

BattleStreak& BattleScene::streak() const {
  return *find_as<BattleStreak>("BattleStreak");
}

rt::Task<> BattleScene::battle_start() {
  return turns_->battle_start();
}

rt::AnimationPlayer* BattleScene::anm_player() const {
  return find_as<rt::AnimationPlayer>("AnimationPlayer");
}

rt::AudioPlayer* BattleScene::gui_player() const {
  return find_as<rt::AudioPlayer>("GUIPlayer");
}

rt::Node2D* BattleScene::unit_field() const {
  return find_as<rt::Node2D>("UnitField");
}

void BattleScene::ready() {
  rt::start(this, start_up());
}

rt::Task<> BattleScene::start_up() {
  Globals& globals = Game::of(*this).globals;
  // The option scales a base level of 0.177: a setting of 0.5 gives 0.0885, and a missing setting
  // counts as 1.0.
  gui_player()->set_volume_linear(
      static_cast<float>(0.177 * globals.options.get("se_volume", 1.0)));
  if (!globals.test_mode) co_await rt::wait(0.1);
  if (globals.sv_mode) co_await streak().setup_sv_mode();
  if (!globals.test_mode && !globals.sv_mode && globals.hotel)
    find_as<StageBanner>("Stage")->set_frame(globals.kqv ? 0 : globals.hotel->game_level() + 1);
  co_await rt::wait(0.01);
  // Set before the teams are built, so battle_of already finds this scene while units are being
  // set up and spawned.
  globals.battle = this;
  rt::trace(tree(), "battle.start", path());
  setup_teams();
  co_await animate_unit_spawns();
  // A display battle stops once its units have appeared, with no formation step and no turns.
  if (display_mode) co_return;
  // An empty player side forces the formation step even in test mode, where the pre-battle option
  // is ignored. On that path battle_start is not called from here.
  const bool player_side_empty = side_wiped(1);
  if ((globals.pre_battle_formation && !globals.test_mode) || player_side_empty) {
    co_await formation().setup_team_formation();
    co_return;
  }
  co_await battle_start();
}

void BattleScene::setup_teams() {
  Globals& globals = Game::of(*this).globals;
  // Without player data there are no parties to read, so the scene's own team specs are used, as
  // in test mode.
  if (globals.test_mode || !globals.player_data) {
    setup_team(player_team_ref, 0);
    setup_team(enemy_team_ref, 1);
    return;
  }
  PlayerData& run = *globals.player_data;
  // In kalvoth_mode both sides are built from the enemy party, so the player fields the same
  // line-up as the opponent.
  const Party& player_side = globals.kalvoth_mode ? *run.enemy_party : *run.player_party;
  setup_team(team_spec_of(player_side), 0);
  setup_team(team_spec_of(*run.enemy_party), 1);
}

void BattleScene::setup_team(const TeamSpec& party, int side) {
  for (int i = 0; i < 6; ++i) {
    // Empty entries are skipped without closing the gap: with only party[0] and party[3] filled,
    // the units get team slots 1 and 4 and the matching positions.
    if (is_empty_spec(party[i])) continue;
    auto owned = UnitScene::make();
    UnitScene& unit = *owned;
    if (side == 1) {
      unit.team = 2;
      unit.sprite_holder()->scale.x = -1;
      unit.card()->scale.x = -1;
    }
    setup_unit(unit, party[i]);
    unit.set_team_slot(i + 1);
    unit.position = battle_positions[side][i];
    unit.update_home_coords();
    // Ownership moves to the field here. The reference stays valid because the unit itself doesn't
    // move, and the lists below only refer to it.
    add_to_field(std::move(owned));
    units_in_play.push_back(&unit);
    (side == 0 ? player_team : enemy_team)[i] = &unit;
  }
}

// Only units of team 1 that carry a record can match, so an enemy with the same id is left alone.
// An unknown id changes nothing.
void BattleScene::remove_field_unit(std::int64_t id) {
  auto holds_id = [id](const UnitRef& unit) {
    return unit && unit->team == 1 && unit->unit_dict && unit->unit_dict->id == id;
  };
  // The first match wins, and the team arrays are searched too, so a unit no longer in play is
  // still found.
  UnitScene* found = nullptr;
  auto look = [&](const UnitRef& unit) {
    if (!found && holds_id(unit)) found = unit.get();
  };
  std::for_each(units_in_play.begin(), units_in_play.end(), look);
  std::for_each(player_team.begin(), player_team.end(), look);
  std::for_each(player_team_copy.begin(), player_team_copy.end(), look);
  if (!found) return;
  // A separate reference is kept for the comparisons, because erasing and replacing overwrite the
  // very elements the unit was found in.
  const UnitRef gone(found);
  units_in_play.erase(std::remove(units_in_play.begin(), units_in_play.end(), gone),
                      units_in_play.end());
  // Slots are emptied rather than closed up, so the other units keep their index.
  for (TeamSlots* team : {&player_team, &player_team_copy})
    std::replace(team->begin(), team->end(), gone, UnitRef());
  // Freed last, once the lists above have let go of the unit.
  found->queue_free();
}

}  // namespace game
