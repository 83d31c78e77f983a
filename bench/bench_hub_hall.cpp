// Headless frame time of the hub's main hall as a run shows it: the map, the hub's people
// placed by the stage roster, the walking player, the HUD, and one of the people talking with
// a page of the speech box open. Each frame steps the whole level (the walking tick, the trigger
// areas, the people) and then, by variant:
// - step_and_draw draws it on the headless software surface, whose pixel blits cost most of it;
// - step_and_record does all of the drawing's CPU side (the draw list, every node's draw, text
//   and textures, the quads on the screen) into a recorder that blits nothing: the frame's own
//   cost, what the hall's frame budget is about;
// - step_only measures the step alone.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/game.h"
#include "game/hub/hub_level.h"
#include "game/hub/hub_player.h"
#include "game/hub/npc_actor.h"
#include "game/menus/menus_node.h"
#include "game/opponents/npc_progression.h"
#include "runtime/audio/clip_library.h"
#include "runtime/audio/mixer.h"
#include "runtime/core/scene_tree.h"
#include "runtime/input/input.h"
#include "runtime/physics/physics_world.h"
#include "runtime/platform/platform.h"
#include "runtime/platform/resources.h"
#include "runtime/random/random.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/renderer.h"

namespace {

// The first person the roster placed on the map, brought beside the player to talk.
game::NpcActor* someone_placed(rt::Node& actors) {
  for (std::size_t i = 0; i < actors.child_count(); ++i) {
    auto* actor = dynamic_cast<game::NpcActor*>(actors.child(i));
    if (actor && !(actor->position == game::kAbsentPoint.vec())) return actor;
  }
  return nullptr;
}

enum class Drawing { pixels, recorded, none };

void hall_with_a_talk(benchmark::State& state, Drawing drawing) {
  SDL_Init(0);
  rt::Resources resources;
  rt::ResourceResolver resolve = [&resources](const std::string& path) {
    return resources.resolve(path);
  };
  auto renderer = drawing == Drawing::recorded ? rt::Renderer::recording(resolve)
                                               : rt::Renderer::headless(resolve);
  rt::PhysicsWorld physics;
  rt::Mixer mixer;
  rt::ClipLibrary clips{[&resources](const std::string& path) { return resources.resolve(path); }};
  rt::SceneTree tree;
  rt::Input input;
  input.install(tree);
  physics.install(tree);
  tree.set_service(&mixer);
  tree.set_service(&clips);
  rt::RandomService random{2024};
  rt::Platform platform;
  game::Game game{tree, random, platform};
  game.globals.test_mode = false;
  auto* level = tree.root()->add_child(std::make_unique<game::HubLevel>());
  tree.step_frames(90);
  auto* player = dynamic_cast<game::HubPlayer*>(game.globals.player.get());
  game::NpcActor* talker = someone_placed(*level->find("Actors"));
  if (!player || !talker) {
    state.SkipWithError("the hall has no player or nobody placed");
    return;
  }
  talker->position = player->position + rt::Vec2{48, 0};
  if (auto* menus = game::current_menus(game.globals))
    menus->screen_tint()->color = rt::Color::hex("#18181800");
  rt::start(talker, talker->interact());
  tree.step_frames(120);
  for (auto _ : state) {
    tree.step();
    if (drawing != Drawing::none) renderer->render_tree(tree);
  }
  state.counters["talking"] = talker->dialogue_off() ? 0 : 1;
  state.counters["areas"] = static_cast<double>(physics.areas().size());
  state.counters["bodies"] = static_cast<double>(physics.bodies().size());
  if (const rt::DrawRecorder* recorded = renderer->recorded())
    state.counters["draws"] = static_cast<double>(recorded->calls().size());
  state.counters["frames_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(hall_with_a_talk, step_and_draw, Drawing::pixels)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hall_with_a_talk, step_and_record, Drawing::recorded)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hall_with_a_talk, step_only, Drawing::none)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
