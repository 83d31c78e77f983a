/*
 * Builds the handheld's screen from nodes in code, with its message box, battle panel and
 * animations, and hands it to the other retro code. Building is lazy: kqv_overlay adds the
 * children when it finds no box, and kqv_animation goes through it, so either can be called first.
 * The static has its own player on a separate node under the menus' parent, also made on demand.
 * Animations find their targets by path, so the node names given while building must agree with
 * the paths the tracks use.
 */
#include "game/hub/retro_overlay.h"

#include <functional>
#include <memory>

#include "game/menus/menus_node.h"
#include "runtime/anim/animation.h"
#include "runtime/anim/animation_player.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/screen.h"
#include "runtime/render/sprite.h"

namespace game {
namespace {

// The handheld's four shades, darkest first.
const rt::Color kInk = rt::Color::hex("#0f2812");
const rt::Color kPaper = rt::Color::hex("#cfe3a0");
// The paper shade with alpha 0. As a modulate it makes a node invisible, while Color(1, 1, 1)
// shows it in its own colours.
const rt::Color kClear = rt::Color::hex("#cfe3a000");

constexpr double kPixel = 6;  // one pixel of the handheld's art on the screen
constexpr rt::Vec2 kBoxAt{288, 636};
constexpr rt::Vec2 kTextAt{48, 44};
constexpr rt::Vec2 kEnemyHome{1120, 250};
constexpr rt::Vec2 kEnemyAway{-200, 250};
constexpr rt::Vec2 kTrainerHome{430, 500};
constexpr rt::Vec2 kTrainerAway{1740, 500};
constexpr rt::Vec2 kTrainerGone{-200, 500};
constexpr rt::Vec2 kInputAt{880, 120};
constexpr rt::Vec2 kBallFrom{480, 470};
constexpr rt::Vec2 kBallTo{1120, 300};
constexpr double kStaticSeconds = 0.6;
constexpr double kStaticFlicker = 1.0 / 20;

rt::Sprite* add_art(rt::Node& parent, const char* name, const char* picture, rt::Vec2 at,
                    int frames = 1) {
  auto* sprite = parent.make_child<rt::Sprite>(name, std::string("Files/Sprites/Hub/") + picture);
  sprite->hframes = frames;
  sprite->position = at;
  // Scales the picture but not its position: art 10 pixels wide covers 60 units, while `at` is
  // already in the parent's units.
  sprite->scale = {kPixel, kPixel};
  return sprite;
}

rt::Label* add_text(rt::Node& parent, const char* name, rt::Vec2 at, std::string text = "") {
  auto* label = parent.make_child<rt::Label>(name, std::move(text));
  label->position = at;
  label->font_size = 46;
  label->color = kInk;
  return label;
}

std::function<void(rt::Node2D&)> visibility(bool shown) {
  // The flag is captured by value, since the animation calls the function long after this one has
  // returned.
  return [shown](rt::Node2D& node) { node.set_visible(shown); };
}

void build_message_box(rt::Node2D& kqv) {
  auto* box = kqv.make_child<rt::Node2D>(kqv_paths::box);
  box->position = kBoxAt;
  box->hide();
  auto* frame = add_art(*box, "Frame", "kqv_box.png", {}, 2);
  // With the corner as origin, kTextAt counts from the box's top left, which puts the text at (288
  // + 48, 636 + 44) = (336, 680) in the overlay.
  frame->centered = false;
  add_text(*box, "Text", kTextAt);
}

void build_battle_panel(rt::Node2D& kqv) {
  auto* panel = kqv.make_child<rt::Node2D>("KQVBattle");
  panel->hide();
  panel->make_child<rt::ColorRect>("BG", rt::screen_size, kPaper);
  add_art(*panel, "Enemy", "kqv_enemies.png", kEnemyHome, 3);
  auto* status = panel->make_child<rt::Node2D>("EnemyStatus");
  status->position = {200, 110};
  add_text(*status, "Name", {0, 0});
  add_text(*status, "LevelMark", {60, 56}, ":L");
  add_text(*status, "Level", {120, 56});
  add_art(*panel, "Trainer", "kqv_trainer.png", kTrainerHome);
  // The throw animation shows the ball and hides it again with its last key, which is why RESET
  // has no track for it.
  add_art(*panel, "Ball", "kqv_ball.png", kBallFrom)->hide();
  auto* input = panel->make_child<rt::Node2D>("InputBox");
  input->position = kInputAt;
  // Each choice's text stands just right of the pointer's place beside it.
  for (std::size_t i = 0; i < std::size(kKqvChoices); ++i)
    add_text(*input, kKqvChoices[i], kKqvPointerCells[i] + rt::Vec2{40, -28});
  add_art(*input, "Pointer", "kqv_pointer.png", kKqvPointerCells[0]);
}

// Everything back where the intro starts from, the panel and the box put away.
rt::Animation reset_animation() {
  rt::Animation reset(0.01);
  reset.method_track<rt::Node2D>(kqv_paths::battle, {{0, visibility(false)}});
  reset.method_track<rt::Node2D>(kqv_paths::box, {{0, visibility(false)}});
  for (const char* shown :
       {kqv_paths::enemy, kqv_paths::enemy_status, kqv_paths::trainer, kqv_paths::input_box})
    reset.method_track<rt::Node2D>(shown, {{0, visibility(true)}});
  reset.track(kqv_paths::enemy, &rt::Node2D::position, {{0, kEnemyAway}});
  reset.track(kqv_paths::trainer, &rt::Node2D::position, {{0, kTrainerAway}});
  // A catch leaves the enemy at kClear, so without this key the next creature would slide in
  // unseen.
  reset.track(kqv_paths::enemy, &rt::Node2D::modulate, {{0, rt::Color(1, 1, 1)}});
  reset.track(kqv_paths::enemy_status, &rt::Node2D::modulate, {{0, kClear}});
  reset.track(kqv_paths::input_box, &rt::Node2D::modulate, {{0, kClear}});
  return reset;
}

// The two sides slide past each other into place, the name plate appears, the trainer steps
// out of the picture and the choices come up last.
rt::Animation battle_animation() {
  rt::Animation intro(kKqvBattleSeconds);
  intro.method_track<rt::Node2D>(kqv_paths::battle, {{0, visibility(true)}});
  intro.method_track<rt::Node2D>(kqv_paths::box, {{0, visibility(true)}});
  // The intro opens the box without kqv_show_messagebox, and a closed box was left on frame 0, so
  // the full frame has to be set here.
  intro.method_track<rt::Sprite>(kqv_paths::box_frame,
                                 {{0, [](rt::Sprite& frame) { frame.frame = 1; }}});
  intro.track(kqv_paths::enemy, &rt::Node2D::position, {{0, kEnemyAway}, {1.6, kEnemyHome}});
  // Two keys with the same value hold a node still: the trainer arrives at 1.6 s, stands until 3.6
  // s and is gone at 4.3 s. The plate and the choices use the same means to stay hidden until a
  // 0.05 s fade.
  intro.track(kqv_paths::trainer, &rt::Node2D::position,
              {{0, kTrainerAway}, {1.6, kTrainerHome}, {3.6, kTrainerHome}, {4.3, kTrainerGone}});
  intro.track(kqv_paths::enemy_status, &rt::Node2D::modulate,
              {{0, kClear}, {2.2, kClear}, {2.25, rt::Color(1, 1, 1)}});
  intro.track(kqv_paths::input_box, &rt::Node2D::modulate,
              {{0, kClear}, {4.9, kClear}, {4.95, rt::Color(1, 1, 1)}});
  return intro;
}

// The ball arcs over, the creature flashes into it, and the ball rocks three times.
rt::Animation ball_animation() {
  rt::Animation throw_ball(2.4);
  throw_ball.method_track<rt::Node2D>("KQVBattle/Ball",
                                      {{0, visibility(true)}, {2.4, visibility(false)}});
  // The midpoint of the throw is (800, 385); y grows downwards, so -180 lifts the top of the arc
  // to (800, 205).
  const rt::Vec2 top = (kBallFrom + kBallTo) * 0.5 + rt::Vec2{0, -180};
  throw_ball.track("KQVBattle/Ball", &rt::Node2D::position,
                   {{0, kBallFrom}, {0.35, top}, {0.7, kBallTo}});
  throw_ball.track(kqv_paths::enemy, &rt::Node2D::modulate,
                   {{0.7, rt::Color(1, 1, 1)}, {0.8, rt::Color(2, 2, 2)}, {0.95, kClear}});
  throw_ball.track(
      "KQVBattle/Ball", &rt::Node2D::rotation,
      {{1.2, 0.0}, {1.35, -0.4}, {1.5, 0.4}, {1.65, 0.0}, {1.8, -0.4}, {1.95, 0.4}, {2.1, 0.0}});
  return throw_ball;
}

rt::Animation static_animation() {
  rt::Animation noise(kStaticSeconds);
  std::vector<rt::MethodKey<rt::Node2D>> flicker;
  bool shown = true;
  // Keys fall at 0, 0.05 and so on up to 0.55, twelve in all, starting with shown. The 1e-9 stops
  // rounding in the repeated sum from adding a thirteenth just below 0.6. The key pushed after the
  // loop makes sure the static ends hidden.
  for (double t = 0; t < kStaticSeconds - 1e-9; t += kStaticFlicker, shown = !shown)
    flicker.push_back({t, visibility(shown)});
  flicker.push_back({kStaticSeconds, visibility(false)});
  noise.method_track<rt::Node2D>(".", std::move(flicker));
  return noise;
}

void build_overlay(rt::Node2D& kqv) {
  build_message_box(kqv);
  build_battle_panel(kqv);
  auto* player = kqv.make_child<rt::AnimationPlayer>(kqv_paths::animation);
  player->add_animation("RESET", reset_animation());
  player->add_animation("kqv_battle", battle_animation());
  player->add_animation("kqv_veslball", ball_animation());
}

}  // namespace

rt::Node2D* kqv_overlay(MenusNode* ui) {
  rt::Node2D* kqv = ui ? ui->kqv() : nullptr;
  // The box stands for the whole overlay, so taking it out alone would make the next call build a
  // second panel and player.
  if (kqv && !kqv->find(kqv_paths::box)) build_overlay(*kqv);
  return kqv;
}

rt::AnimationPlayer* kqv_animation(MenusNode* ui) {
  rt::Node2D* kqv = kqv_overlay(ui);
  return kqv ? kqv->find_as<rt::AnimationPlayer>(kqv_paths::animation) : nullptr;
}

rt::AnimationPlayer* kqv_static(MenusNode* ui) {
  rt::Node* layer = ui ? ui->parent() : nullptr;
  rt::Node* noise = layer ? layer->find("Static") : nullptr;
  if (!noise) return nullptr;
  // A player that is already there is returned as it is, so it must know "static_kqv" itself.
  if (auto* player = noise->find_as<rt::AnimationPlayer>("AnimationPlayer")) return player;
  auto* player = noise->make_child<rt::AnimationPlayer>("AnimationPlayer");
  player->add_animation("static_kqv", static_animation());
  return player;
}

}  // namespace game
