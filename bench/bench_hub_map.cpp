// Headless frame time of the hub's map: its tile layers and room covers drawn through a camera
// walking across the main hall, then across the upstairs corridor with the hall left far off
// screen. A frame visits only the cells in view, so the cost follows the screen, not the map;
// `cells_in_view` counts the cells one frame's tile layers visit.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "game/hub/hub_map.h"
#include "game/hub/hub_map_nodes.h"
#include "runtime/core/scene_tree.h"
#include "runtime/platform/resources.h"
#include "runtime/render/camera2d.h"
#include "runtime/render/renderer.h"
#include "runtime/render/screen.h"
#include "runtime/render/tile_layer.h"

namespace {

void walk_the_map(benchmark::State& state, rt::Vec2 from, double zoom) {
  SDL_Init(0);
  rt::Resources resources;
  const game::HubMap map = game::load_hub_map(resources);
  auto renderer = rt::Renderer::headless(
      [&resources](const std::string& path) { return resources.resolve(path); });
  rt::SceneTree tree;
  auto* level = tree.root()->make_child<rt::Node2D>("Level");
  rt::Node2D* tiles = game::add_map_tiles(*level, map);
  game::add_room_covers(*level, map);
  auto* camera = level->make_child<rt::Camera2D>("Camera");
  camera->zoom = {zoom, zoom};
  int frame = 0;
  long cells = 0;
  for (auto _ : state) {
    camera->position = from + rt::Vec2{300 * std::sin(frame / 120.0), 4.0 * (frame % 60)};
    ++frame;
    tree.step();
    renderer->render_tree(tree);
    cells = 0;
    for (std::size_t i = 0; i < tiles->child_count(); ++i) {
      const auto* layer = static_cast<const rt::TileLayer*>(tiles->child(i));
      const rt::TileRange r = layer->visible_cells(camera->view_transform(), rt::screen_size);
      if (!r.empty()) cells += static_cast<long>(r.x1 - r.x0) * (r.y1 - r.y0);
    }
  }
  state.counters["cells_in_view"] = static_cast<double>(cells);
  state.counters["frames_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(walk_the_map, main_hall, rt::Vec2{1200, 800}, 1.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(walk_the_map, upstairs, rt::Vec2{7300, -150}, 1.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(walk_the_map, other_world_room_close_up, rt::Vec2{4000, -400}, 3.0)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
