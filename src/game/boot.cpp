/*
 * Wires the scenes to their paths and builds the first node tree. register_scenes stores one
 * factory per path, so a scene object is built when its path is instantiated, not at registration.
 * boot needs a finished Game: it registers the scenes, hands a fresh title scene to the CoreScene,
 * puts that under the tree's root and starts the save's start_up on it.
 */
#include "game/boot.h"

#include "game/battle/battle_scene.h"
#include "game/battle/point_unit.h"
#include "game/battle/unit_scene.h"
#include "game/hub/cutscene_director.h"
#include "game/hub/hub_level.h"
#include "game/menus/battle_selvane_scene.h"
#include "game/menus/title_scene.h"
#include "game/menus/versus_scene.h"
#include "game/state/core_scene.h"
#include "runtime/core/scene_registry.h"
#include "runtime/core/scene_tree.h"
#include "runtime/core/trace.h"
#include "runtime/platform/file_dialog.h"

namespace game {

void register_scenes(rt::SceneRegistry& scenes) {
  scenes.add(title_scene_path, [] { return std::make_unique<TitleScene>(); });
  scenes.add(level_scene_path, [] { return make_level_scene(); });
  scenes.add(battle_scene_path, [] { return std::make_unique<BattleScene>(); });
  scenes.add(unit_scene_path, [] { return std::make_unique<UnitScene>(); });
  scenes.add(point_scene_path, [] { return std::make_unique<PointUnit>(); });
  scenes.add(versus_scene_path, [] { return std::make_unique<VersusScene>(); });
  scenes.add(battle_selvane_scene_path, [] { return std::make_unique<BattleSelvaneScene>(); });
}

void boot(Game& game, rt::SceneRegistry& scenes, std::unique_ptr<rt::FileDialog> dialog) {
  // Must come first: the title scene below is instantiated by its path.
  register_scenes(scenes);
  auto core = std::make_unique<CoreScene>(std::move(dialog), scenes.instantiate(title_scene_path));
  rt::trace(&game.tree(), "scene", title_scene_path);
  CoreScene* root = game.tree().root()->add_child(std::move(core));
  rt::start(root, game.save.start_up(root));
}

}  // namespace game
