#pragma once
// The layout of a character sheet (`Files/Sprites/Characters/<key>`): twelve frames in a grid
// of three columns and four rows, read in row order. Every person of the game, the player, the
// hub's people and the League Challenge characters, is drawn on one.
#include <array>
#include <string>
#include <string_view>

namespace game {

inline constexpr int kCharacterSheetColumns = 3;
inline constexpr int kCharacterSheetRows = 4;
inline constexpr int kCharacterFrameWidth = 48;
inline constexpr int kCharacterFrameHeight = 64;

// The texture of a character's sheet, by the character's key.
inline std::string character_sheet_path(std::string_view key) {
  return "Files/Sprites/Characters/" + std::string(key) + ".png";
}

enum class Facing { up, down, left, right };

// The standing frame and the two stepping frames of a facing; a walk cycle plays
// stand, step_a, stand, step_b.
struct FacingFrames {
  int stand;
  int step_a;
  int step_b;
};

constexpr FacingFrames facing_frames(Facing facing) {
  switch (facing) {
    case Facing::up:
      return {0, 3, 4};
    case Facing::right:
      return {1, 2, 7};
    case Facing::down:
      return {5, 8, 11};
    case Facing::left:
      return {6, 9, 10};
  }
  return {5, 8, 11};
}

}  // namespace game
