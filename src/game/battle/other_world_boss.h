#pragma once
// The other-world boss's opening (`OtherWorldBoss`), a part of the battle scene: before a hub
// battle against Varkul begins, a copy of his hub actor drops onto the field, walks up to the
// player's weakest unit of the front row (of the back row when the front row is empty), throws
// it out of the battle and jumps away. The thrown unit leaves without dying: no death effects
// fire, it has no part in the result and its record stays as it was. A lone unit is never
// thrown. Its sequences run on the scene node.
#include "game/battle/battle_scene.h"

namespace rt {
class AnimationPlayer;
class Sprite;
}  // namespace rt

namespace game {

// The character key of the other-world boss.
inline constexpr const char* kOtherWorldBoss = "Varkul";

class OtherWorldBoss {
 public:
  explicit OtherWorldBoss(BattleScene& battle) : battle_(battle) {}

  // Awaited by the battle start before the units are registered and the team copies taken.
  // Returns at once unless this is a hub run against the other-world boss and his actor stands
  // in the hub.
  rt::Task<> varkul_battle();
  // The unit the boss throws out of `side`: of the front row, or of the back row when the front
  // row is empty, the one of the lowest rarity, the first in slot order among equals. None when
  // the side holds one unit or none.
  static UnitRef throw_target(const TeamSlots& side);
  // The copy of the hub actor that acts in this battle; null before the opening placed it.
  rt::Node2D* varkul_node() const { return varkul_node_.get(); }

 private:
  bool fights_here() const;
  // A copy of the actor's sprite and walk cycles, perched above the field.
  void place_copy(const rt::Node2D& actor);
  rt::Sprite* copy_sprite() const;
  rt::AnimationPlayer* copy_walker() const;
  // Each step returns early once the copy or the target is gone.
  rt::Task<> drop_in();
  rt::Task<> strike(UnitRef target);
  rt::Task<> throw_out(UnitRef target);
  rt::Task<> jump_away();
  // Through the hub's cutscene sound player.
  void play_hub_sound(const char* resource) const;

  BattleScene& battle_;
  rt::Ref<rt::Node2D> varkul_node_;
};

}  // namespace game
