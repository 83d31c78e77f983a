/*
 * Fills the hub level with the nodes of its map and its people. What draws over what follows from
 * the order of the children, so the nodes are placed relative to `Actors`: the people go to the
 * end first, then tiles and objects are slipped in before them and the covers are appended after
 * them.
 */
#include "game/hub/hub_scene.h"

#include "game/hub/hub_map_nodes.h"
#include "game/hub/hub_player.h"
#include "game/hub/map_object.h"
#include "game/hub/npc_actor.h"
#include "game/hub/story_secrets.h"
#include "game/hub/trans_areas.h"
#include "game/hub/tv_screen.h"
#include "runtime/core/scene_tree.h"
#include "runtime/physics/physics_world.h"
#include "runtime/platform/resources.h"

namespace game {

namespace {

// The map's solid cells: every cell of its layers that nobody can stand on.
class MapWalls : public rt::Node {
 public:
  // Layers that overlap can list a cell twice. Entering and leaving the tree walk the same list,
  // so each add is matched by one remove.
  explicit MapWalls(const HubMap& map) : rt::Node("Walls") {
    for (const HubMapLayer& layer : map.layers)
      for (int y = layer.origin_y; y < layer.origin_y + layer.height; ++y)
        for (int x = layer.origin_x; x < layer.origin_x + layer.width; ++x)
          if (!map.walkable({x, y})) cells_.push_back({x, y});
  }
  void enter_tree() override {
    world_ = tree()->service<rt::PhysicsWorld>();
    // Without a physics world in the tree the walls do nothing.
    if (world_)
      for (rt::Tile cell : cells_) world_->add_solid_tile(cell);
  }
  void exit_tree() override {
    if (world_)
      for (rt::Tile cell : cells_) world_->remove_solid_tile(cell);
    world_ = nullptr;
  }

 private:
  std::vector<rt::Tile> cells_;
  rt::PhysicsWorld* world_ = nullptr;
};

constexpr const char* kPlayerStartPoint = "stage_start_player";
// The hall's display: a set of its own, not a thing that answers to Accept.
constexpr const char* kTvKind = "tv";

}  // namespace

const HubMap& shipped_hub_map() {
  static const HubMap map = load_hub_map(rt::Resources());
  return map;
}

void add_hub_map(rt::Node& level, const HubMap& map) {
  rt::Node* actors = level.find("Actors");
  // Taken before anything is added. With `Actors` at index 4, the tiles go to 4, the objects to 5,
  // and `Actors` ends up at 6. Without it the new nodes stay at the end.
  const std::size_t under_people = actors ? actors->index_in_parent() : level.child_count();
  rt::Node2D* tiles = add_map_tiles(level, map);
  if (rt::Node* other_world = tiles->find("TZR")) add_other_world_decor(*other_world, map);
  auto* objects = level.make_child<rt::Node2D>("Objects");
  for (const HubMapObject& object : map.objects) {
    if (object.kind == kTvKind)
      add_tv_screen(*objects, object.position);
    else
      objects->make_child<MapObject>(object.name, object.kind)->position = object.position;
  }
  level.move_child(tiles, under_people);
  level.move_child(objects, under_people + 1);
  rt::Node2D* covers = add_room_covers(level, map);
  level.make_child<TransAreas>(map, *covers);
  level.make_child<MapWalls>(map);
}

void add_hub_people(rt::Node& actors, const HubMap& map, const ProgressionTable& people) {
  // Last among the level's children, so that the player becomes ready after the run state, the
  // NPC data and the menus it reads.
  if (rt::Node* level = actors.parent()) level->move_child(&actors, level->child_count() - 1);
  auto* player = actors.make_child<HubPlayer>();
  // A map without this point leaves the player at its initial position.
  if (const HubMapPoint* start = map.point(kPlayerStartPoint)) player->position = start->position;
  for (const HubMapRect& region : map.camera_limits) player->camera_regions.push_back(region.rect);
  for (std::size_t i = 0; i < people.size(); ++i)
    actors.make_child<NpcActor>(people.key_at(i))->position = kAbsentPoint.vec();
}

}  // namespace game
