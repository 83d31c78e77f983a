// hub_view: draws the hub map around a point to a PNG, with its objects and a person on every
// named place that has a facing, for looking at the hub's art without playing to it.
//
//   hub_view <x> <y> <shot.png> [zoom]
//
// The room under the point is shown; every other room lies under its cover.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "game/hub/hub_map.h"
#include "game/hub/hub_map_nodes.h"
#include "game/opponents/npc_placement.h"
#include "game/state/character_sheet.h"
#include "game/state/progress_keys.h"
#include "runtime/core/scene_tree.h"
#include "runtime/platform/resources.h"
#include "runtime/render/camera2d.h"
#include "runtime/render/renderer.h"
#include "runtime/render/sprite.h"

namespace {

game::Facing facing_named(const std::string& name) {
  if (name == "up") return game::Facing::up;
  if (name == "left") return game::Facing::left;
  if (name == "right") return game::Facing::right;
  return game::Facing::down;
}

void add_people(rt::Node& parent, const game::HubMap& map) {
  const auto keys = game::lc_character_keys();
  std::size_t next = 0;
  for (const auto& point : map.points) {
    if (point.facing.empty()) continue;
    const std::string key(keys[next++ % keys.size()]);
    auto* person =
        parent.make_child<rt::Sprite>(point.name, "Files/Sprites/Characters/" + key + ".png");
    person->hframes = game::kCharacterSheetColumns;
    person->vframes = game::kCharacterSheetRows;
    person->frame = game::facing_frames(facing_named(point.facing)).stand;
    // Feet on the tile's lower part, the head rising above it.
    person->position = game::snap_to_tile(point.position) + rt::Vec2{0, -10};
  }
}

void add_objects(rt::Node& parent, const game::HubMap& map) {
  for (const auto& object : map.objects) {
    auto* sprite =
        parent.make_child<rt::Sprite>(object.name, "Files/Sprites/Hub/" + object.kind + ".png");
    sprite->position = game::snap_to_tile(object.position);
  }
}

void open_room_at(rt::Node2D& covers, const game::HubMap& map, rt::Vec2 at) {
  for (const auto& cover : map.covers) {
    if (!cover.rect.has_point(at)) continue;
    if (auto* node = dynamic_cast<rt::Node2D*>(covers.find(cover.name))) node->hide();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: %s <x> <y> <shot.png> [zoom]\n", argv[0]);
    return 2;
  }
  try {
    const rt::Vec2 at{std::atof(argv[1]), std::atof(argv[2])};
    const double zoom = argc == 5 ? std::atof(argv[4]) : 1.0;
    rt::Resources resources;
    const game::HubMap map = game::load_hub_map(resources);
    SDL_Init(0);
    auto renderer = rt::Renderer::headless(
        [&resources](const std::string& path) { return resources.resolve(path); });
    rt::SceneTree tree;
    auto* level = tree.root()->make_child<rt::Node2D>("Level");
    game::add_map_tiles(*level, map);
    add_objects(*level->make_child<rt::Node2D>("Objects"), map);
    add_people(*level->make_child<rt::Node2D>("Actors"), map);
    open_room_at(*game::add_room_covers(*level, map), map, at);
    auto* camera = level->make_child<rt::Camera2D>("Camera");
    camera->position = at;
    camera->zoom = {zoom, zoom};
    tree.step();
    renderer->render_tree(tree);
    return renderer->screenshot(argv[3]) ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hub_view: %s\n", e.what());
    return 1;
  }
}
