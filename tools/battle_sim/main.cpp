// battle_sim: runs headless computer-commanded battles between seeded random level-9 teams, as
// the title's background battle fights them, and prints a line per battle and a summary.
//
//   battle_sim --seed N --battles K [--abilities] [--no-fast] [--screenshot shot.png --at SECONDS]
//
// The same seed gives the same battles and the same hash, in fast-forward (the default) as
// frame by frame (--no-fast); battles/s is only reported. --abilities gives every unit one of
// its species' two abilities, drawn like its moves.
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "game/battle/battle_scene.h"
#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "game/moves/move_catalogue.h"
#include "runtime/app/app.h"
#include "runtime/audio/audio_player.h"

namespace {

struct Options {
  std::uint64_t seed = 1;
  int battles = 1;
  std::string screenshot;
  double at = 0;
  bool abilities = false;
  bool fast = true;
};

const char* const kUsage =
    "usage: battle_sim --seed N --battles K [--abilities] [--no-fast] [--screenshot shot.png "
    "--at SECONDS]\n";

std::optional<Options> parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "--abilities") {
      options.abilities = true;
      continue;
    }
    if (flag == "--no-fast") {
      options.fast = false;
      continue;
    }
    if (i + 1 == argc) return std::nullopt;
    const char* value = argv[++i];
    if (flag == "--seed")
      options.seed = std::strtoull(value, nullptr, 10);
    else if (flag == "--battles")
      options.battles = std::atoi(value);
    else if (flag == "--screenshot")
      options.screenshot = value;
    else if (flag == "--at")
      options.at = std::atof(value);
    else
      return std::nullopt;
  }
  if (options.battles < 1) return std::nullopt;
  return options;
}

// A battle may not run past this much virtual time; one that does counts as unfinished.
constexpr double kBattleLimit = 3600;

// Turn ends seen, counted by an effect filed for every unit under on_turn_end.
int turn_ends = 0;

rt::Task<> count_turn(game::UnitScene&) {
  ++turn_ends;
  co_return;
}

// FNV-1a over the text of each battle's outcome.
struct Hash {
  std::uint64_t value = 1469598103934665603ull;
  void add(const std::string& text) {
    for (unsigned char c : text) value = (value ^ c) * 1099511628211ull;
  }
};

// Species a level-9 team may draw: the Versus pools, rarity by rarity (every move and ability
// they name is in the tables).
std::vector<std::string> species_pool(const game::Game& game) {
  std::vector<std::string> pool;
  for (const auto& rarity : game.vslg.versus_pools())
    pool.insert(pool.end(), rarity.begin(), rarity.end());
  return pool;
}

// One to six units in random slots, at level 9 with random moves and, unless abilities are on,
// no ability (slot choice 2).
game::TeamSpec random_team(game::Game& game, const std::vector<std::string>& pool, bool abilities) {
  rt::Random& random = game.random().game;
  std::vector<int> slots = {0, 1, 2, 3, 4, 5};
  random.shuffle(slots);
  game::TeamSpec team;
  const int size = static_cast<int>(random.range(1, 6));
  for (int i = 0; i < size; ++i) {
    game::UnitParams params;
    params.slot1 = static_cast<int>(random.range(0, 1));
    params.slot2 = abilities ? static_cast<int>(random.range(0, 1)) : 2;
    params.slot3 = static_cast<int>(random.range(0, 1));
    team[static_cast<std::size_t>(slots[i])] = game::SpeciesEntry{random.pick(pool), 9, params};
  }
  return team;
}

int side_size(const game::TeamSpec& team) {
  int count = 0;
  for (const game::UnitSpec& entry : team) count += game::is_empty_spec(entry) ? 0 : 1;
  return count;
}

// Health left on each side, in slot order, as whole numbers.
std::string health_left(const game::BattleScene& battle) {
  std::string text;
  for (const game::TeamSlots* side : {&battle.player_team_copy, &battle.enemy_team_copy}) {
    for (const game::UnitRef& unit : *side)
      if (unit)
        text.append(1, ' ').append(std::to_string(std::lround(std::max(0.0, unit->cur_hp))));
    text += " |";
  }
  return text;
}

struct Outcome {
  std::string result;  // "win", "lose" or "unfinished"
  int turns = 0;
  double seconds = 0;
  std::string health;
};

class Simulator {
 public:
  Simulator(rt::App& app, Options options)
      : app_(app),
        options_(std::move(options)),
        game_(app.tree(), app.random(), app.platform()),
        pool_(species_pool(game_)) {
    game::Globals& globals = game_.globals;
    globals.test_mode = globals.auto_battle = true;
    globals.sv_mode = globals.versus_mode = globals.kalvoth_mode = globals.LC_mode = false;
    globals.normal_mode = false;
  }

  bool has_species() const { return !pool_.empty(); }

  Outcome fight(int index) {
    const game::TeamSpec player = random_team(game_, pool_, options_.abilities);
    const game::TeamSpec enemy = random_team(game_, pool_, options_.abilities);
    game::BattleScene& battle = open(player, enemy);
    const Outcome outcome = run_to_result(battle, index == 0 && !options_.screenshot.empty());
    std::printf("battle %d: %d v %d, %s, %d turns, %.2f s, hp%s\n", index + 1, side_size(player),
                side_size(enemy), outcome.result.c_str(), outcome.turns, outcome.seconds,
                outcome.health.c_str());
    battle.queue_free();
    app_.tree().step();
    return outcome;
  }

 private:
  // The battle under the root, registered and with its turn counters filed.
  game::BattleScene& open(const game::TeamSpec& player, const game::TeamSpec& enemy) {
    auto owned = std::make_unique<game::BattleScene>();
    owned->player_team_ref = player;
    owned->enemy_team_ref = enemy;
    rt::SceneTree& tree = app_.tree();
    game::BattleScene* battle = tree.root()->add_child(std::move(owned));
    battle->gui_player()->set_volume_linear(0);
    while (game_.globals.battle.get() != battle) tree.step();
    turn_ends = 0;
    for (const game::UnitRef& unit : battle->units_in_play)
      battle->effects_in_play.add(game::Phase::on_turn_end, unit.get(), count_turn);
    return *battle;
  }

  // Steps until the result is decided; a picture due later than that is taken of the field as
  // it stands then.
  Outcome run_to_result(game::BattleScene& battle, bool picture) {
    rt::SceneTree& tree = app_.tree();
    const double start = tree.now_seconds();
    bool shot = !picture;
    while (battle.battle_result.empty() && tree.now_seconds() - start < kBattleLimit) {
      tree.step();
      if (!shot && tree.now_seconds() - start >= options_.at) shot = take_screenshot();
    }
    Outcome outcome;
    outcome.result = battle.battle_result.empty() ? "unfinished" : battle.battle_result;
    if (battle.battle_result.empty())
      std::fprintf(stderr, "battle_sim: a battle did not end; waiting:\n%s",
                   tree.scheduler().describe_pending().c_str());
    outcome.turns = turn_ends;
    outcome.seconds = tree.now_seconds() - start;
    outcome.health = health_left(battle);
    while (!shot) {
      tree.step();
      shot = tree.now_seconds() - start >= options_.at && take_screenshot();
    }
    return outcome;
  }

  bool take_screenshot() {
    app_.renderer().render_tree(app_.tree());
    if (!app_.renderer().screenshot(options_.screenshot))
      std::fprintf(stderr, "battle_sim: cannot write %s\n", options_.screenshot.c_str());
    return true;
  }

  rt::App& app_;
  Options options_;
  game::Game game_;
  std::vector<std::string> pool_;
};

int run(const Options& options) {
  rt::AppOptions app_options;
  app_options.headless = true;
  app_options.seed = options.seed;
  rt::App app(app_options);
  app.tree().set_fast_forward(options.fast);
  std::string error;
  if (!app.open(&error)) {
    std::fprintf(stderr, "battle_sim: %s\n", error.c_str());
    return 1;
  }
  int wins = 0;
  long long turns = 0;
  Hash hash;
  {
    Simulator simulator(app, options);
    if (!simulator.has_species()) {
      std::fprintf(stderr, "battle_sim: no species has all its moves in the move table\n");
      return 1;
    }
    const auto began = std::chrono::steady_clock::now();
    for (int i = 0; i < options.battles; ++i) {
      const Outcome outcome = simulator.fight(i);
      wins += outcome.result == "win" ? 1 : 0;
      turns += outcome.turns;
      hash.add(outcome.result + " " + std::to_string(outcome.turns) + outcome.health);
    }
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("battles %d, wins %d, mean turns %.2f, hash %016" PRIx64 ", battles/s %.1f\n",
                options.battles, wins, static_cast<double>(turns) / options.battles, hash.value,
                options.battles / elapsed);
    app.close_scenes();
  }
  return app.tree().scheduler().errors().empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = parse(argc, argv);
  if (!options) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  // The battle's own turn-end traces go to std::cout; silenced, the output is a line a battle.
  std::cout.rdbuf(nullptr);
  return run(*options);
}
