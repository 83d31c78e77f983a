#pragma once
// The clone boss's battle (`CloneBossBattle`), a part of the battle scene for the hidden fight
// against Kalvoth (`versus_kalvoth`). Before the battle starts the boss speaks, rises and fires a
// volley at the player's team: in the ordinary fight the volley copies that team onto the enemy
// side and the battle runs against the clones first; when the player owns Pirra, Pirra shields
// the team, throws the volley back, and the boss fights in person from the start. Beating the
// clones brings the boss down into the same battle for its second phase. Its sequences run on
// the scene node; its state is its own and lives as long as the battle.
#include <string>

#include "game/battle/battle_scene.h"

namespace rt {
class Node2D;
}

namespace game {

// Where the player's Pirra is during the boss's opening: not owned, owned but left in the box,
// or placed on the field.
enum class PirraState { absent, box, party };

class CloneBossBattle {
 public:
  explicit CloneBossBattle(BattleScene& battle) : battle_(battle) {}

  // The opening, awaited first by the battle start, before the units are registered and the
  // team copies taken. With nobody on the player's side the boss only voices its
  // disappointment, and the battle then ends at once as a loss.
  rt::Task<> kalvoth_event();
  // The boss's scene after a result of its battle. True when the clones were beaten: the second
  // phase then starts in the same battle, and the end sequence stops there.
  rt::Task<bool> play_result(bool won);

  bool player_forfeit() const { return player_forfeit_; }
  PirraState pirra_state() const { return pirra_state_; }
  // Pirra on the field for the opening: the placed unit, or a node made for the scene alone,
  // which leaves once the scene is over.
  const UnitRef& pirra_node() const { return pirra_node_; }

 private:
  // The first enemy unit in play named "Kalvoth" becomes the battle's `kalvoth`.
  void get_kalvoth();
  // The node's `Sprite` drifts from side to side while the boss keeps swaying.
  rt::Task<> kalvoth_sway(UnitRef node);
  // The volley: one projectile per player unit, with Pirra coming forward when it is owned.
  rt::Task<> kalvoth_shoot();
  rt::Task<> strike_team();
  rt::Task<> pirra_shield();
  // Pirra steps forward beside the team; one left in the box comes out as a node of its own.
  void bring_pirra_forward();
  void make_standalone_pirra();
  // The volley lands on the clones as the boss copies the player's team onto its side.
  rt::Task<> make_clones();
  // Pirra goes back, the boss's defeat scene is filed and it fights in person.
  rt::Task<> settle_rescue();
  // Frees the unit once its running animation has ended.
  rt::Task<> leave_field(UnitRef unit);
  rt::Task<> shake_ball(rt::Ref<rt::Node2D> ball);
  // The clones leave and the boss takes the front middle slot for the second phase.
  rt::Task<> kalvoth_won_pre_battle();
  // Beating the clones decides nothing: the battle is undecided again, and the boss no longer
  // counts among the trainers the player has beaten.
  void reopen_result();
  rt::Task<> kalvoth_lost_pre_battle();
  rt::Task<> kalvoth_won();
  rt::Task<> kalvoth_fly_away();
  // The boss speaks the speech `key`; nothing when it has gone.
  rt::Task<> say(std::string key);
  void file_kalvoth_death();
  std::string champion() const;

  BattleScene& battle_;
  bool kalvoth_swaying_ = true;
  bool player_forfeit_ = false;
  bool pirra_present_ = false;
  PirraState pirra_state_ = PirraState::absent;
  UnitRef pirra_node_;
  rt::Ref<rt::Node2D> projectiles_;  // `KalvothProjectile`
  rt::Ref<rt::Node2D> ball_;
};

}  // namespace game
