// The pre-battle formation. Until the formation screen exists it hands straight over to the
// battle outside test_mode, and does nothing in test_mode.
#include "game/battle/battle_scene.h"
#include "game/game.h"

namespace game {

rt::Task<> BattleScene::setup_team_formation() {
  if (Game::of(*this).globals.test_mode) co_return;
  co_await battle_start();
}

}  // namespace game
