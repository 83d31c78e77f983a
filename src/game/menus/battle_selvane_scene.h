#pragma once
// The Battle Selvane's scene (`Files/Scenes/BattleSelvane/battle_selvane`): one battle scene that
// lives for the whole 30-battle streak, beside the nodes its streak part works with: the
// encounter sets `Encounters`, the run state, the battle music `BattlePlayer`, the progress map
// `SVMap` (30 grass cells in two rows of 15 and the walking marker `MapPlayer`), the full-screen
// `ScreenTint`, the quit box `QuitConfirm` and the scene's own menus and HUD.
#include "runtime/core/node2d.h"

namespace game {

class BattleSelvaneScene : public rt::Node2D {
 public:
  static constexpr int kMapCells = 30;
  static constexpr double kCellSize = 32;

  BattleSelvaneScene();
  void ready() override;

 protected:
  std::unique_ptr<rt::Node> clone() const override {
    return std::make_unique<BattleSelvaneScene>(*this);
  }

 private:
  void build_map();
  void build_quit_box();
};

}  // namespace game
