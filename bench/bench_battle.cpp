// One headless computer-run battle from set-up to result, as battle_sim and the title's
// background battle fight it: two level-9 teams of three, moves drawn by the seeded random
// service. Arg 1 runs the tree in fast-forward, arg 0 frame by frame.
#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/battle_scene.h"
#include "game/game.h"
#include "game/moves/move_catalogue.h"
#include "runtime/core/scene_tree.h"
#include "runtime/platform/platform.h"
#include "runtime/random/random.h"

namespace {

// A battle may not run past this much virtual time.
constexpr double kBattleLimit = 3600;

struct Field {
  rt::SceneTree tree;
  rt::RandomService random{1};
  rt::Platform platform;
  game::Game game{tree, random, platform};
};

// The first species of the Versus pools.
std::vector<std::string> first_species(const game::Game& game, std::size_t count) {
  std::vector<std::string> found;
  for (const auto& rarity : game.vslg.versus_pools())
    for (std::size_t i = 0; i < rarity.size() && found.size() < count; ++i)
      found.push_back(rarity[i]);
  return found;
}

game::TeamSpec team_of(game::Game& game, const std::vector<std::string>& species) {
  rt::Random& random = game.random().game;
  game::TeamSpec team;
  for (std::size_t i = 0; i < species.size() && i < team.size(); ++i) {
    game::UnitParams params;
    params.slot1 = static_cast<int>(random.range(0, 1));
    params.slot2 = 2;
    params.slot3 = static_cast<int>(random.range(0, 1));
    team[i] = game::SpeciesEntry{species[i], 9, params};
  }
  return team;
}

void BM_HeadlessBattle(benchmark::State& state) {
  Field field;
  field.tree.set_fast_forward(state.range(0) != 0);
  game::Globals& globals = field.game.globals;
  globals.test_mode = globals.auto_battle = true;
  globals.sv_mode = globals.versus_mode = globals.kalvoth_mode = globals.LC_mode = false;
  globals.normal_mode = false;
  // The move table fills on a timer once the game starts.
  while (field.game.moves.active.find("struggle") == nullptr) field.tree.step();
  const std::vector<std::string> species = first_species(field.game, 3);
  if (species.empty()) {
    state.SkipWithError("no species has all its moves in the move table");
    return;
  }
  for (auto _ : state) {
    auto owned = std::make_unique<game::BattleScene>();
    owned->player_team_ref = team_of(field.game, species);
    owned->enemy_team_ref = team_of(field.game, species);
    game::BattleScene* battle = field.tree.root()->add_child(std::move(owned));
    const double start = field.tree.now_seconds();
    while (battle->battle_result.empty() && field.tree.now_seconds() - start < kBattleLimit)
      field.tree.step();
    battle->queue_free();
    field.tree.step();
  }
}
BENCHMARK(BM_HeadlessBattle)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // The battle's own turn traces go to std::cout: silenced, as in battle_sim, while the figures
  // keep the terminal through a stream of their own.
  std::ostream figures(std::cout.rdbuf());
  std::cout.rdbuf(nullptr);
  benchmark::ConsoleReporter reporter;
  reporter.SetOutputStream(&figures);
  reporter.SetErrorStream(&std::cerr);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
