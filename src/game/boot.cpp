#include "game/boot.h"

#include "game/menus/title_scene.h"
#include "game/state/core_scene.h"
#include "runtime/core/scene_registry.h"
#include "runtime/core/scene_tree.h"
#include "runtime/platform/file_dialog.h"

namespace game {

void register_scenes(rt::SceneRegistry& scenes) {
  scenes.add(title_scene_path, [] { return std::make_unique<TitleScene>(); });
}

void boot(Game& game, rt::SceneRegistry& scenes, std::unique_ptr<rt::FileDialog> dialog) {
  register_scenes(scenes);
  auto core = std::make_unique<CoreScene>(std::move(dialog), scenes.instantiate(title_scene_path));
  CoreScene* root = game.tree().root()->add_child(std::move(core));
  rt::start(root, game.save.start_up(root));
}

}  // namespace game
