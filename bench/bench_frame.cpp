// Headless frame time of a busy screen: 200 animated sprites over a backdrop, each frame
// stepping the tree and drawing it. Variants add turning (rotated sprites take the triangle path
// instead of rectangle blits) and a layer of outlined labels.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/anim/animation_player.h"
#include "runtime/anim/animator.h"
#include "runtime/core/scene_tree.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/renderer.h"
#include "runtime/render/sprite.h"

namespace {

namespace fs = std::filesystem;

constexpr int sprite_count = 200;
constexpr int cell = 32;

// A 4 x 2 sheet of 32-pixel cells, each its own colour.
fs::path write_sheet() {
  fs::path dir = fs::temp_directory_path() / "vesling_bench_frame";
  fs::create_directories(dir);
  fs::path file = dir / "sheet.png";
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, 4 * cell, 2 * cell, 32, SDL_PIXELFORMAT_RGBA32);
  for (int i = 0; i < 8; ++i) {
    SDL_Rect r{(i % 4) * cell, (i / 4) * cell, cell, cell};
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, 40 + 25 * i, 200 - 20 * i, 90, 255));
  }
  IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
  return file;
}

struct Scene {
  rt::SceneTree tree;
  std::vector<rt::Sprite*> sprites;
};

struct Variant {
  bool turning = false;
  bool labels = false;
};

void build_scene(Scene& scene, bool with_labels) {
  rt::Node* root = scene.tree.root();
  root->make_child<rt::ColorRect>("Backdrop", rt::Vec2{1536, 864}, rt::Color::hex("203040"));
  for (int i = 0; i < sprite_count; ++i) {
    auto* s = root->make_child<rt::Sprite>("Unit" + std::to_string(i), "sheet");
    s->hframes = 4;
    s->vframes = 2;
    s->scale = {2, 2};
    scene.sprites.push_back(s);
  }
  if (!with_labels) return;
  auto* hud = root->make_child<rt::CanvasLayer>("Hud");
  for (int i = 0; i < 20; ++i) {
    auto* label = hud->make_child<rt::Label>("Label" + std::to_string(i), "HP 120/120  lv12");
    label->position = {20.0 + (i % 4) * 380, 20.0 + (i / 4) * 40};
    label->font_size = 24;
    label->outline_size = 2;
  }
}

// Sprites circle, bob and flip through their frames: the work an animation player would do.
void animate(Scene& scene, int frame, bool turning) {
  for (int i = 0; i < sprite_count; ++i) {
    rt::Sprite* s = scene.sprites[i];
    double t = frame / 60.0 + i * 0.1;
    s->position = {100.0 + (i % 20) * 70 + 20 * std::cos(t),
                   120.0 + (i / 20) * 70 + 10 * std::sin(2 * t)};
    if (turning) s->rotation = 0.1 * std::sin(t);
    s->frame = (frame / 8 + i) % 8;
    s->flip_h = (i % 2) == 0;
  }
}

void run_frames(benchmark::State& state, Variant variant) {
  fs::path sheet = write_sheet();
  auto renderer = rt::Renderer::headless([sheet](const std::string&) { return sheet.string(); });
  Scene scene;
  build_scene(scene, variant.labels);
  int frame = 0;
  for (auto _ : state) {
    animate(scene, frame++, variant.turning);
    scene.tree.step();
    renderer->render_tree(scene.tree);
  }
  state.counters["frames_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  fs::remove_all(sheet.parent_path());
}

BENCHMARK_CAPTURE(run_frames, sprites_moving, Variant{false, false})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_frames, sprites_turning, Variant{true, false})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_frames, sprites_and_labels, Variant{false, true})
    ->Unit(benchmark::kMillisecond);

// The tree alone, no drawing: 200 sprites, each moved by a looping tween and flipped through its
// frames by an animation player, as a battle's units are.
void BM_TreeOfAnimatedNodes(benchmark::State& state) {
  Scene scene;
  build_scene(scene, false);
  auto frames = std::make_shared<rt::Animation>(0.8, true);
  std::vector<rt::Keyframe<int>> keys;
  for (int f = 0; f < 8; ++f) keys.push_back({f * 0.1, f});
  frames->track(".", &rt::Sprite::frame, keys);
  for (rt::Sprite* s : scene.sprites) {
    auto* player = s->make_child<rt::AnimationPlayer>("AnimationPlayer");
    player->add_animation("idle", frames);
    player->play("idle");
    auto tween = rt::create_tween(s);
    tween->set_loops();
    tween->tween_position(s, s->position + rt::Vec2{40, 0}, 0.5);
    tween->tween_position(s, s->position, 0.5);
  }
  for (auto _ : state) scene.tree.step();
  state.counters["frames_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TreeOfAnimatedNodes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
