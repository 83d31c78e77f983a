/*
 * Duplicates a unit's 2D sprite as a node whose parent decides whether it lies over the sprite
 * holder or inside it, and starts the tween that tints such a copy away without waiting for it.
 */
#include "game/moves/abilities/sprite_ghost.h"

#include <memory>

#include "game/battle/unit_scene.h"
#include "runtime/anim/tween.h"
#include "runtime/render/sprite.h"

namespace game::abilities {
namespace {

rt::Sprite* add_copy(UnitScene& unit, rt::Node& parent, int frame) {
  std::unique_ptr<rt::Node> node = unit.sprite_2d()->duplicate();
  node->set_name("Ghost");
  auto* ghost = static_cast<rt::Sprite*>(parent.add_child(std::move(node)));
  ghost->frame = frame;
  return ghost;
}

}  // namespace

rt::Sprite* add_ghost_over(UnitScene& unit, int frame) {
  rt::Sprite* ghost = add_copy(unit, unit, frame);
  // Outside the holder the copy no longer inherits its offset, so the position is taken over here.
  ghost->position = unit.sprite_holder()->position;
  ghost->flip_h = unit.team == 2;
  return ghost;
}

rt::Sprite* add_ghost_inside(UnitScene& unit, int frame) {
  rt::Sprite* ghost = add_copy(unit, *unit.sprite_holder(), frame);
  // Hidden through modulate; fade_ghost_away tweens self_modulate, a separate tint.
  ghost->modulate = rt::Color(1, 1, 1, 0);
  return ghost;
}

void fade_ghost_away(UnitScene& owner, rt::Sprite& ghost, double seconds) {
  rt::create_tween(&owner)
      ->tween_property(&ghost, &rt::Node2D::self_modulate, ghost_fade_tint, seconds)
      .set_trans(rt::Transition::quad)
      .set_ease(rt::EaseType::in);
}

}  // namespace game::abilities
