/*
 * Turns facings into words, pixel steps, sheet frames and looping walk cycles for hub characters.
 * Two sheet layouts exist: the ordinary one, whose frames come from facing_frames, and the clone
 * creature's 2 by 4 sheet, whose frames come from clone_frames. add_character_sprite picks the
 * layout by key; callers must pass the matching clone_sheet flag to standing_frame and
 * add_walk_animations, or the frame numbers point into the wrong grid.
 */
#include "game/hub/character_parts.h"

#include "runtime/anim/animation_player.h"
#include "runtime/render/sprite.h"

namespace game {

namespace {

constexpr double kStepSeconds = 0.1;
// The sheet's frame is taller than a tile: the feet rest on the tile's lower edge.
constexpr rt::Vec2 kStandingOffset{0, -8};
// The grid gives frames 0 to 7, the range clone_frames must stay in.
constexpr int kCloneColumns = 2;
constexpr int kCloneRows = 4;

struct CloneFrames {
  int stand, step;
};

CloneFrames clone_frames(Facing facing) {
  switch (facing) {
    case Facing::up:
      return {0, 2};
    case Facing::left:
      return {1, 3};
    case Facing::right:
      return {5, 7};
    case Facing::down:
      return {6, 7};
  }
  return {6, 7};
}

}  // namespace

std::optional<Facing> parse_facing(std::string_view direction) {
  if (direction == "up") return Facing::up;
  if (direction == "down") return Facing::down;
  if (direction == "left") return Facing::left;
  if (direction == "right") return Facing::right;
  return std::nullopt;
}

const char* facing_name(Facing facing) {
  switch (facing) {
    case Facing::up:
      return "up";
    case Facing::down:
      return "down";
    case Facing::left:
      return "left";
    case Facing::right:
      return "right";
  }
  return "down";
}

Facing opposite(Facing facing) {
  switch (facing) {
    case Facing::up:
      return Facing::down;
    case Facing::down:
      return Facing::up;
    case Facing::left:
      return Facing::right;
    case Facing::right:
      return Facing::left;
  }
  return Facing::down;
}

// Pixel y grows downwards, so up is negative: with a tile of 16, up gives {0, -16}.
rt::Vec2 facing_step(Facing facing, double tile_size) {
  switch (facing) {
    case Facing::up:
      return {0, -tile_size};
    case Facing::down:
      return {0, tile_size};
    case Facing::left:
      return {-tile_size, 0};
    case Facing::right:
      return {tile_size, 0};
  }
  return {};
}

// Swaps the texture alone; hframes, vframes and frame stay, so a key of the other layout needs a
// sprite set up for that layout.
void set_character_sheet(rt::Sprite& sprite, std::string_view key) {
  sprite.texture = character_sheet_path(key);
}

rt::Sprite* add_character_sprite(rt::Node& owner, const char* name, std::string_view key) {
  const bool clone = key == kKalvothKey;
  auto* sprite = owner.make_child<rt::Sprite>(name);
  sprite->hframes = clone ? kCloneColumns : kCharacterSheetColumns;
  sprite->vframes = clone ? kCloneRows : kCharacterSheetRows;
  sprite->offset = kStandingOffset;
  sprite->frame = standing_frame(Facing::down, clone);
  set_character_sheet(*sprite, key);
  return sprite;
}

int standing_frame(Facing facing, bool clone_sheet) {
  return clone_sheet ? clone_frames(facing).stand : facing_frames(facing).stand;
}

void add_walk_animations(rt::AnimationPlayer& player, const std::string& sprite_path,
                         bool clone_sheet) {
  for (Facing facing : {Facing::up, Facing::down, Facing::left, Facing::right}) {
    std::vector<rt::Keyframe<int>> keys;
    if (clone_sheet) {
      const CloneFrames f = clone_frames(facing);
      // The single step frame shows twice per cycle: stand, step, stand, step.
      keys = {{0, f.stand},
              {kStepSeconds, f.step},
              {2 * kStepSeconds, f.stand},
              {3 * kStepSeconds, f.step}};
    } else {
      const FacingFrames f = facing_frames(facing);
      // Opens on a step frame, so the legs move as soon as the cycle starts.
      keys = {{0, f.step_a},
              {kStepSeconds, f.stand},
              {2 * kStepSeconds, f.step_b},
              {3 * kStepSeconds, f.stand}};
    }
    // Length 0.4 s, 0.1 s past the last key at 0.3, so the fourth frame shows as long as the
    // others before the loop restarts.
    rt::Animation walk(4 * kStepSeconds, true);
    walk.track(sprite_path, &rt::Sprite::frame, std::move(keys));
    player.add_animation(std::string("walk_") + facing_name(facing), std::move(walk));
  }
}

}  // namespace game
