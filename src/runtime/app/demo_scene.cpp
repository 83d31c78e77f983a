/*
 * Builds a fixed set of child nodes once the scene is ready, then leaves the motion to a coroutine
 * that steps the sprite's frames and a looping tween that moves it. All the set-up is in ready();
 * the class has no per-frame code of its own.
 */
#include "runtime/app/demo_scene.h"

#include "runtime/anim/animator.h"
#include "runtime/audio/audio_player.h"
#include "runtime/core/wait.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/rich_text_label.h"
#include "runtime/render/screen.h"
#include "runtime/render/sprite.h"

namespace rt {

namespace {

class DemoScene : public Node2D {
 public:
  DemoScene() : Node2D("DemoScene") {}
  void ready() override;

 protected:
  std::unique_ptr<Node> clone() const override { return std::make_unique<DemoScene>(*this); }
};

// Steps the creature through its four frames for as long as the scene lives.
Task<> animate_frames(Ref<Sprite> sprite) {
  for (;;) {
    co_await wait(0.25);
    // The sprite can be freed during the wait, so the Ref is tested after every resume and before
    // it is used. With a frame_count() of 4, the frame runs 0, 1, 2, 3, 0, one cycle a second.
    if (!sprite) co_return;
    sprite->frame = (sprite->frame + 1) % sprite->frame_count();
  }
}

void DemoScene::ready() {
  auto* backdrop = make_child<ColorRect>("Backdrop");
  backdrop->size = {screen_width, screen_height};
  backdrop->color = Color::hex("#1d2333");

  auto* title = make_child<Label>("Title");
  title->text = "VESLING";
  title->font_size = 64;
  title->outline_size = 4;
  title->size = {screen_width, 80};
  title->horizontal_alignment = HAlign::center;
  title->position = {0, 200};

  auto* line = make_child<RichTextLabel>("Line");
  line->text = "[center]A tiny runtime, [color=#eeca52]coloured[/color] and [color=379dab]ready";
  line->font_size = 32;
  line->size = {screen_width, 60};
  line->position = {0, 300};

  auto* creature = make_child<Sprite>("Creature");
  creature->texture = "Files/Sprites/demo_vesling.png";
  creature->hframes = 4;
  creature->scale = {4, 4};
  creature->position = {568, 560};
  start(this, animate_frames(Ref<Sprite>(creature)));

  auto tween = create_tween(creature);
  tween->set_loops();
  tween->tween_position(creature, {968, 560}, 2.0)
      .set_trans(Transition::sine)
      .set_ease(EaseType::in_out);
  // Back to the position the creature was given above, so a repeat starts where the last one
  // ended, without a jump.
  tween->tween_position(creature, {568, 560}, 2.0)
      .set_trans(Transition::sine)
      .set_ease(EaseType::in_out);

  auto* chime = make_child<AudioPlayer>("Chime");
  chime->set_stream("Files/SoundEffects/demo_chime.wav");
  // Comes after set_stream(): play() returns without a sound while the stream is empty, and it
  // throws outside a scene tree.
  chime->play();
}

}  // namespace

std::unique_ptr<Node> make_demo_scene() {
  return std::make_unique<DemoScene>();
}

}  // namespace rt
