#pragma once
// The battle scene (`BattleScene`, the "Files/Scenes/Battle/battle_logic" prefab): one battle
// between two sides of up to six units. It holds the field state (teams, turn order, the running
// action's targets, per-battle flags and the effect registry), builds both sides when it becomes
// ready, and offers the operations move and ability effects call; effects reach it through
// battle_of(unit). The rest is in parts the scene owns, each with its own header and state: the
// turn loop, the action pipeline, the player's commands and aiming, the computer player, the
// results and experience, and the speech box. The parts' sequences run on the scene node.
//
// The scene's own operations are written in several files, one per concern; each block below
// names its file.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/dialogue_script.h"
#include "game/battle/effect_registry.h"
#include "game/battle/recorded_data.h"
#include "game/moves/move_record.h"
#include "game/state/battle_interface.h"
#include "game/state/point_kind.h"
#include "game/state/unit_spec.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"
#include "runtime/input/action.h"

namespace rt {
class AnimationPlayer;
class AudioPlayer;
}  // namespace rt

namespace game {

class BattleFormation;
class BattleStreak;
class MoveCatalogue;
class UnitScene;

constexpr const char* battle_scene_path = "Files/Scenes/Battle/battle_logic";

using UnitRef = rt::Ref<UnitScene>;
using UnitNodes = std::vector<UnitRef>;
// A side on the field: index = team_slot - 1, empty slots null.
using TeamSlots = std::array<UnitRef, 6>;
// The running action's target list. Shared, because an action keeps the list it was handed
// while effects may put a new list in current_target_unit: changes made in place reach both,
// a replacement only the battle's field.
using TargetList = std::shared_ptr<UnitNodes>;
TargetList make_targets(UnitNodes units = {});

// Identifies one turn; a turn end carrying an older token is ignored.
using TurnToken = std::uint64_t;

class BattleResults;
class ActionPipeline;
class CloneBossBattle;
class OtherWorldBoss;
class BattleSpeech;
class SpeechBox;
class BattleTurnLoop;
class PlayerCommands;
class ComputerPlayer;

class BattleScene : public BattleInterface {
 public:
  // Home point of each slot: [0] the player's side on the right, [1] the enemy's on the left.
  static constexpr std::array<std::array<rt::Vec2, 6>, 2> battle_positions = {{
      {{{920, 340}, {960, 470}, {1000, 600}, {1080, 340}, {1120, 470}, {1160, 600}}},
      {{{620, 340}, {580, 470}, {540, 600}, {420, 340}, {380, 470}, {340, 600}}},
  }};
  // Stage -> battles fought at which the hub stage advances.
  static constexpr std::array<int, 5> advance_times = {6, 12, 18, 99, 99};

  BattleScene();
  BattleScene(const BattleScene& other);
  ~BattleScene() override;

  // The parts the scene owns; each keeps its own state and runs its sequences on this node.
  BattleTurnLoop& turns() { return *turns_; }
  ComputerPlayer& computer() { return *computer_; }
  SpeechBox& speech();
  BattleResults& results() { return *results_; }
  PlayerCommands& commands() { return *commands_; }
  ActionPipeline& actions() { return *actions_; }
  CloneBossBattle& clone_boss() { return *clone_boss_; }
  OtherWorldBoss& other_world_boss() { return *other_world_boss_; }

  void ready() override;
  void remove_field_unit(std::int64_t id) override;

  // ======================= battle_scene.cpp: state and start-up =======================
  bool display_mode = false;  // the start-up stops after the spawn animation
  // The two sides in test_mode: by default the front middle slot holds one level-1 unit.
  TeamSpec player_team_ref = default_team_ref();
  TeamSpec enemy_team_ref = default_team_ref();
  TeamSlots player_team, enemy_team;
  TeamSlots player_team_copy, enemy_team_copy;  // taken when the battle starts
  std::string battle_result;                    // "win" or "lose" once decided
  double player_hp = 0, enemy_hp = 0;           // starting health totals of the sides
  UnitNodes units_in_play;                      // the turn list
  EffectRegistry effects_in_play;
  bool effect_triggering = false;  // a dying unit's on_death effects are running
  bool trick_room = false;         // slowest first; nothing clears it while the scene lives
  bool helping_hand = false;
  UnitRef current_act_unit;
  UnitRef current_delayed_actor;
  // The running action's targets: the list itself, shared with the action that was handed it,
  // so that effects change both in place.
  const TargetList& current_target_unit() const { return current_target_unit_; }
  // A new list for the field; an action that holds the old one keeps it.
  void set_current_target_unit(UnitNodes units = {}) {
    current_target_unit_ = make_targets(std::move(units));
  }
  // Puts a list back, as an effect does that narrowed the targets for a while.
  void restore_current_target_unit(TargetList list) { current_target_unit_ = std::move(list); }
  UnitNodes units_out_of_place;
  UnitNodes units_covering;
  double damage_mod = 1;
  double damage_flat = 0;
  bool battle_over = false;
  UnitNodes battle_start_effect_memory;

  static TeamSpec default_team_ref();
  // The scene's own animation player, with "start battle".
  rt::AnimationPlayer* anm_player() const;
  // The interface-sound player `GUIPlayer`.
  rt::AudioPlayer* gui_player() const;
  // `UnitField`, parent of every unit node (its child `Selector` is the formation cursor).
  rt::Node2D* unit_field() const;

  // Builds both sides once, at start-up: from player_team_ref and enemy_team_ref in
  // test_mode, else from the run's player_party (the enemy_party in Kalvoth Mode) and
  // enemy_party.
  void setup_teams();
  // Puts a unit on the field for every filled slot of `party`; side 0 the player, 1 the enemy.
  void setup_team(const TeamSpec& party, int side);

  // ============ battle_units.cpp: unit construction, registration and spawning ============
  // Fills a unit from a team entry: live stats, moves, ability, record, displays, pips. Hides
  // it unless `reseting`. The enemy level bonus applies when the unit already has team 2.
  void setup_unit(UnitScene& unit, UnitSpec entry, bool reseting = false);
  // Registers a unit for the battle: attack cards, its side's health total, the auto-battle
  // switch, its ability in the registry. Every call registers again. A last check 0.1 s later
  // lifts a max_hp below 1 to 1.
  void unit_post_setup(UnitScene& unit);
  void setup_hp_dividers(UnitScene& unit);
  void update_unit_ap(UnitScene& unit);
  void update_unit_pp(UnitScene& unit);
  // Puts a new unit into an empty slot during a battle (no level bonus) and starts its entry
  // animation, which the unit owns; returns the node, already in its side's team array and at
  // the end of units_in_play. Does not register it: the caller runs unit_post_setup once.
  UnitScene* spawn_unit(UnitSpec entry, int side, int slot_index);
  // Puts a set-up unit under the unit field; the glitch species starts its flicker there.
  UnitScene& add_to_field(std::unique_ptr<UnitScene> unit);
  // Shuffles units_in_play (the tie order of the first sort) and plays every unit's entry;
  // 0.1 s per unit + 1.4 s.
  rt::Task<> animate_unit_spawns();
  // The level added to side-2 units in this battle.
  int enemy_level_bonus() const;

  // ============== battle_turns.cpp: turn order ==============
  // The turn loop's battle start, once both sides stand (the formation hands over here).
  rt::Task<> battle_start();
  // speed + temp_speed, times 0.7 in the back row.
  double get_effective_speed(const UnitScene& unit) const;
  // Sorts `units` (callers pass units_in_play) fastest first, slowest first under trick room,
  // keeping ties in their order; it becomes the turn list; waiting units are put back behind
  // their next unplayed teammate.
  void sort_by_speed(UnitNodes& units);
  void sort_by_speed() { sort_by_speed(units_in_play); }
  // The first unit of the turn list that has not played, or null.
  UnitScene* get_next_turn() const;
  // Empties the unit's slot on its side and takes it out of the turn list; the node stays.
  void remove_unit(UnitScene& unit);
  // Walks moved units home (0.3 s) and waits 0.45 s when there were any.
  rt::Task<> return_units_out_of_place();
  void reset_temp_buffs();
  // True when every slot of the side (1 player, 2 enemy) is empty.
  bool side_wiped(int side) const;
  // The share of its starting health total a side (1 player, 2 enemy) has lost: 1 minus the
  // HP left to the units of its battle-start copy over the total. A side that started with no
  // health has lost nothing, so such an enemy side is never beaten by a larger share.
  double share_lost(int side) const;
  // The unit's own side and the other side (`get_own_team`, `get_target_team`).
  TeamSlots& own_team(const UnitScene& unit);
  TeamSlots& target_team(const UnitScene& unit);

  // ============== battle_damage.cpp: damage, burn, death and trigger phases ==============
  DamageTriple calculate_damage(const MoveRecord& action, const UnitScene& unit,
                                const UnitScene& target) const;
  DamageTriple calculate_damage(const PartialMove& action, const UnitScene& unit,
                                const UnitScene& target) const;
  // The ordinary hit of the unit's selected move on every current target in turn.
  rt::Task<> deal_damage(UnitRef unit);
  // Takes the damage (no dodge, block or defence applies), shows and sounds it; awaits the
  // death of a unit that falls.
  rt::Task<> suffer_damage(UnitRef unit, DamageTriple damage);
  void dodge(UnitScene& unit);
  void protect(UnitScene& unit);
  // Moves the health bar to the current share of max_hp; 0.1 s.
  rt::Task<> healthbar_damage(UnitRef unit);
  rt::Task<> update_healthbar_shadow(UnitRef unit);
  // on_death effects; then, unless they saved the unit, removal and the others' death phases.
  rt::Task<> unit_death(UnitRef unit);
  // Awaits each of the unit's pairs filed under `phase`, while it has HP (under on_death:
  // whatever its HP), walking the live list by position.
  rt::Task<> trigger_effects(UnitRef unit, Phase phase);
  // Burns every eligible unit by `amount` percent; 1.0 s.
  rt::Task<> apply_burn(UnitNodes targets, double amount);
  // The burn tick of `unit` (the acting unit when null).
  rt::Task<> suffer_burn(UnitRef unit = UnitRef());
  rt::Task<> trigger_before_attack_effects(UnitRef unit, TargetList targets);
  rt::Task<> trigger_after_attack_effects(UnitRef unit, TargetList targets);
  rt::Task<> trigger_after_retreat_effects(UnitRef unit, TargetList targets);
  rt::Task<> trigger_on_death_effects(UnitRef unit);
  // The unit is gone or has less than 1 HP left.
  bool fell(const UnitRef& unit) const;

  // ============== battle_actions.cpp: the services of an action ==============
  // The action pipeline: performs the unit's selected move on `targets` (callers pass
  // current_target_unit).
  rt::Task<> unit_action(UnitRef unit, TargetList targets, bool free_action = false,
                         bool extra_turn = false);
  // Plays the record's motion to its hit frame and runs its effects; fires no phase, shows no
  // name, pays nothing.
  rt::Task<> execute_action(MoveRecord record, UnitRef unit);
  rt::Task<> execute_action_effect(MoveRecord record, UnitRef unit);
  rt::Task<> unit_approach(UnitRef unit, Approach type, bool ranged);
  rt::Task<> unit_retreat(UnitRef unit, Retreat type);
  // Takes `amount` points of the kind one by one; an AP shortfall turns the action into
  // "struggle".
  rt::Task<> spend_point(UnitRef unit, PointKind kind, int amount);
  // Flashes pip `count` - 1 of the row three times and leaves it dark; 0.24 s.
  rt::Task<> blink_point(rt::Ref<rt::Node2D> box, int count, std::string colour);
  // The name banner over the unit, shown after 0.1 s: the selected move's name by default.
  rt::Task<> show_action_name(UnitRef unit);
  rt::Task<> show_action_name(UnitRef unit, std::string text);
  // Hides the banner once it has been shown for its minimum time.
  rt::Task<> hide_action_name(UnitRef unit);
  // The record of the unit's selected move.
  const MoveRecord& selected_move(const UnitScene& unit) const;
  const MoveCatalogue& moves() const;

  // ====== battle_targeting.cpp: attack cards and the aiming rules ======
  void setup_attack_data(UnitScene& unit, std::string move, int slot);
  rt::Task<> show_unit_ui(UnitRef unit);
  rt::Task<> hide_unit_ui(UnitRef unit, bool blink = true);
  rt::Task<> blink_unit_ui(UnitRef unit);
  void ap_cost_preview();
  void stop_ap_cost_preview();
  rt::Task<> switch_attack_ui(UnitRef unit);

  // The front row cannot be aimed at (see row_invulnerable), counted on the side facing the
  // acting unit.
  bool front_row_invulnerable(const std::array<UnitRef, 3>& front_row) const;
  // The row of `side` that aiming offers and the computer player considers, as its first index:
  // the front row (0) unless it is empty or invulnerable, then the back row (3); when that row
  // is empty as well, the front row after all, so a side of dodging units can still be aimed at.
  static int offered_row_start(const TeamSlots& side);
  // `row` cannot be aimed at: none of its units has fewer than 90 dodges, and `side` holds more
  // than one unit.
  static bool row_invulnerable(const TeamSlots& side, const std::array<UnitRef, 3>& row);

  // ====== battle_results.cpp: what the results read of the streak ======
  // The streak's records of a result; false when the run or this battle's flow ends here.
  bool record_streak_result(bool won);

  // ====== battle_speech.cpp: speaking, interface sounds and input ======
  // Opens the speech box over the node's sprite, plays the script and returns once it has
  // closed.
  rt::Task<> speak(UnitRef node, DialogueScript dialogue);
  rt::Task<> wait(double time);
  // Each stops GUIPlayer and plays its sound; they return at once.
  void play_cursor_SE();
  void play_accept_SE();
  void play_cancel_SE();
  void play_buzzer_SE();
  void play_pickup_SE();
  void play_putdown_SE();
  void play_ability_SE();
  void play_sound(std::string resource);
  // The input every battle menu polls; false where the tree has no input.
  bool action_held(rt::Action action) const;
  bool action_just_pressed(rt::Action action) const;

 public:
  // ====== the parts: the pre-battle formation and the Battle Selvane streak ======
  BattleFormation& formation() const;
  BattleStreak& streak() const;

  // ====== the Battle Selvane and the boss battles: what the results read of them ======
  int sv_level = 0;
  std::string sv_result = "defeat";
  UnitRef kalvoth;
  bool final_battle = false;
  // The glitch species flickers on the field until the battle is over.
  rt::Task<> loop_glitchel_sprite(UnitRef node);

 protected:
  std::unique_ptr<rt::Node> clone() const override { return std::make_unique<BattleScene>(*this); }

 private:
  void build_parts();
  void build_scene();
  rt::Task<> start_up();
  rt::Task<> hit_target(UnitRef unit, UnitRef target);

  TargetList current_target_unit_ = make_targets();
  std::unique_ptr<BattleTurnLoop> turns_;
  std::unique_ptr<ComputerPlayer> computer_;
  std::unique_ptr<BattleSpeech> speech_;
  std::unique_ptr<BattleResults> results_;
  std::unique_ptr<PlayerCommands> commands_;
  std::unique_ptr<ActionPipeline> actions_;
  std::unique_ptr<CloneBossBattle> clone_boss_;
  std::unique_ptr<OtherWorldBoss> other_world_boss_;
  int dying_ = 0;  // deaths whose on_death effects are running
};

// The battle a node stands in (`globals.battle` of its game), or null when none runs.
BattleScene* battle_of(const rt::Node& node);

}  // namespace game
