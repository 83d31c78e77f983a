#pragma once
// The collection (`Collection`, a child of the menus node): what the player has cleared. One
// tile per starter deck (`Decks`), one per cell of the League Challenge grid (`Items`, blank cells
// invisible, each character's portrait on its tile) and the Kalvoth Mode tile
// (`Items/Extra/Kalvoth`). A cleared tile turns gold. It only shows; Cancel leaves it.
#include <string_view>

#include "runtime/core/node2d.h"
#include "runtime/core/task.h"

namespace rt {
class ColorRect;
}

namespace game {

class CollectionScreen : public rt::Node2D {
 public:
  static constexpr const char* cleared_color = "#f8c050";

  CollectionScreen();

  // Builds the grids from the clears as they stand; once per menus node.
  void setup_trainer_menu();
  // Shows it over the title (its own menu locked) or the pause menu, and returns once the
  // player has left it with Cancel.
  rt::Task<> show_trainer_menu();
  void hide_trainer_menu();

  rt::Node2D* deck_grid() const { return decks_; }
  rt::Node2D* lc_grid() const { return characters_; }
  rt::ColorRect* kalvoth_tile() const { return kalvoth_; }

 private:
  rt::ColorRect* add_tile(rt::Node2D& grid, std::string_view key, int index, int columns,
                          bool cleared);

  rt::Node2D* decks_ = nullptr;
  rt::Node2D* characters_ = nullptr;
  rt::ColorRect* kalvoth_ = nullptr;
};

}  // namespace game
