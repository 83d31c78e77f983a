#pragma once
// The retro handheld's screen furniture, built into the menus' canvas layer the first time a
// retro sequence asks for it:
//   KQV (the menus' `kqv` node, hidden while the mode is off)
//     AnimationPlayer   "RESET", "kqv_battle" (5 s: the battle panel comes up), "kqv_veslball"
//     MessageBox        Frame (frame 0 the closed box, 1 the open one), Text (two lines)
//     KQVBattle         BG, Enemy (frame 0 the mythical creature, 1 the glitch species, 2 the
//                       rival), EnemyStatus/Name, EnemyStatus/Level, Trainer, Ball,
//                       InputBox/BALL, RUN, HEALTH, YOU, Pointer
//   Static/AnimationPlayer "static_kqv", the noise of the handheld switching on or off
#include "runtime/core/node2d.h"

namespace rt {
class AnimationPlayer;
class Label;
class Sprite;
}  // namespace rt

namespace game {

class MenusNode;

namespace kqv_paths {
inline constexpr const char* box = "MessageBox";
inline constexpr const char* box_frame = "MessageBox/Frame";
inline constexpr const char* box_text = "MessageBox/Text";
inline constexpr const char* battle = "KQVBattle";
inline constexpr const char* enemy = "KQVBattle/Enemy";
inline constexpr const char* enemy_status = "KQVBattle/EnemyStatus";
inline constexpr const char* enemy_name = "KQVBattle/EnemyStatus/Name";
inline constexpr const char* enemy_level = "KQVBattle/EnemyStatus/Level";
inline constexpr const char* trainer = "KQVBattle/Trainer";
inline constexpr const char* input_box = "KQVBattle/InputBox";
inline constexpr const char* pointer = "KQVBattle/InputBox/Pointer";
inline constexpr const char* animation = "AnimationPlayer";
}  // namespace kqv_paths

// The choice labels of the input box, in grid order.
inline constexpr const char* kKqvChoices[] = {"BALL", "RUN", "HEALTH", "YOU"};
// Where the pointer stands beside each choice, in the order above: the left column's two rows,
// then the right column's. A two-choice box uses the left column only.
inline constexpr rt::Vec2 kKqvPointerCells[] = {{-20, 278}, {-20, 370}, {210, 278}, {210, 370}};
// Length of the battle intro; the events speak 4.05 s or 4.5 s into it.
inline constexpr double kKqvBattleSeconds = 5.0;

// The overlay with its children, built on first call; null without menus.
rt::Node2D* kqv_overlay(MenusNode* ui);
rt::AnimationPlayer* kqv_animation(MenusNode* ui);
// The player of the static transition; null until the static screen exists.
rt::AnimationPlayer* kqv_static(MenusNode* ui);

}  // namespace game
