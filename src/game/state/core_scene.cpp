/*
 * Sets up the root node and swaps the content scene below it. The constructor builds the fixed
 * children, and ready then registers the root, loads the save and adds the touch pad. change_scene
 * only starts the switch_to coroutine, which does the swap after a short wait.
 */
#include "game/state/core_scene.h"

#include "game/state/state_services.h"
#include "runtime/core/scene_registry.h"
#include "runtime/core/scene_tree.h"
#include "runtime/core/trace.h"
#include "runtime/core/wait.h"
#include "runtime/input/touch_controls.h"
#include "runtime/platform/file_dialog.h"
#include "runtime/platform/platform.h"

namespace game {

CoreScene::CoreScene(std::unique_ptr<rt::FileDialog> dialog, std::unique_ptr<rt::Node> first_scene)
    : rt::Node("Core") {
  // The tree owns the dialog; file_dialog is a plain pointer to it.
  file_dialog = add_child(std::move(dialog));
  make_child<rt::Node>("TouchControls");
  make_child<rt::Node>("Scenes")->add_child(std::move(first_scene));
}

void CoreScene::ready() {
  StateServices& game = StateServices::of(*this);
  game.globals.core = this;
  // A missing save file is no error: recovery runs only when a file exists and fails to load.
  if (game.save.save_exists() && !game.save.load_data()) game.save.recover_from_bad_save();
  // Decided once: the pad stays as it is until the program ends.
  find("TouchControls")
      ->add_child(
          std::make_unique<rt::TouchControls>(game.platform.has_touchscreen(), "CanvasLayer"));
}

void CoreScene::change_scene(const std::string& path) {
  rt::start(this, switch_to(path));
}

rt::Task<> CoreScene::switch_to(std::string path) {
  rt::SceneRegistry* scenes = tree()->service<rt::SceneRegistry>();
  std::unique_ptr<rt::Node> next = scenes ? scenes->instantiate(path) : nullptr;
  // An unknown path ends here, before anything is freed, so the current scene stays.
  if (!next) co_return;
  co_await rt::wait(0.01);
  rt::Node* container = find("Scenes");
  for (size_t i = 0; i < container->child_count(); ++i) container->child(i)->queue_free();
  // Traced before the scene enters the tree, so the line comes before whatever its start-up does.
  rt::trace(tree(), "scene", path);
  container->add_child(std::move(next));
}

}  // namespace game
