#pragma once
// Puts a game into an app's tree: the scenes it can switch to, the root scene with the title
// inside it, and the save singleton's start-up.
#include <memory>

#include "game/game.h"

namespace rt {
class FileDialog;
class SceneRegistry;
}  // namespace rt

namespace game {

void register_scenes(rt::SceneRegistry& scenes);
// Adds the root scene (with `dialog` as its file chooser) under the tree's root.
void boot(Game& game, rt::SceneRegistry& scenes, std::unique_ptr<rt::FileDialog> dialog);

}  // namespace game
