#pragma once
// The root scene: registers itself as globals.core, loads the save file, shows the touch pad
// only on touchscreens, lends its file chooser to the save singleton and holds exactly one
// content scene in `Scenes`, switched with change_scene.
#include <memory>
#include <string>

#include "runtime/core/node.h"
#include "runtime/core/task.h"

namespace rt {
class FileDialog;
class SceneRegistry;
}  // namespace rt

namespace game {

constexpr const char* core_scene_path = "Files/Title/core_scene";
constexpr const char* title_scene_path = "Files/Title/title_scene";
constexpr const char* level_scene_path = "Files/Scenes/Level/level_scene";
constexpr const char* battle_selvane_scene_path = "Files/Scenes/BattleSelvane/battle_selvane";

class CoreScene : public rt::Node {
 public:
  // `dialog` is the file chooser (the in-game one, or a fake in tests); `first_scene` the content
  // scene that starts inside `Scenes`.
  CoreScene(std::unique_ptr<rt::FileDialog> dialog, std::unique_ptr<rt::Node> first_scene);

  void ready() override;
  // Creates the scene now, waits 0.01 s, frees what `Scenes` holds and adds the new scene.
  // Starts at once; the caller is not held up.
  void change_scene(const std::string& path);

  rt::FileDialog* file_dialog = nullptr;

 private:
  rt::Task<> switch_to(std::string path);
};

}  // namespace game
