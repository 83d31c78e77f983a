#pragma once
// Battle scenarios: a headless, seeded test_mode battle built from two teams given as data with the
// real catalogues, run to its end or to a condition, with a trace of what the field showed (names
// on banners, points spent, damage, heals, burns, deaths) and of the trigger phases that
// probes filed for units fired.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/battle_scene.h"
#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "runtime/core/scene_tree.h"
#include "runtime/platform/platform.h"
#include "runtime/random/random.h"

namespace game::test {

// The tables' move catalogue with these probe records put in, each added at the end or in
// place of the record of its key: a test's own copy, which its game is built over.
MoveCatalogue moves_with(std::vector<std::pair<std::string, MoveRecord>> records);

struct BattleEvent {
  // "name", "ap", "pp", "damage", "heal", "burn", "death" or "phase".
  std::string kind;
  // "P1" to "P6" and "E1" to "E6": the side and the slot the unit first stood in.
  std::string unit;
  std::string text;  // the banner text, or the phase name
  double amount = 0;
  // "damage E2 43", "name P1 Tackle", "phase P1 on_turn_start".
  std::string str() const;
};

class BattleTest : public ::testing::Test {
 public:
  // Records an event of the running test: used by the phase probes and by effects that tests
  // write themselves.
  static void record(const std::string& kind, UnitScene& unit, const std::string& text,
                     double amount = 0);

  // A record of `species` at `level` with its ability switched off, in the given move options.
  Unit unit(const std::string& species, int level = 5, int slot1 = 0, int slot3 = 0);
  // A level-9 record whose species copy has these stats and `move` in both move slots, with no
  // ability.
  Unit custom(int health, int power, int speed, int ap, Colour color = Colour::red,
              const std::string& move = "tackle");
  // A unit's trace name ("P2").
  std::string label(const UnitScene& unit);

 protected:
  static constexpr std::uint64_t kSeed = 77031;

  // Over the game's own catalogue, or a copy holding a test's probe records.
  explicit BattleTest(MoveCatalogue moves = MoveCatalogue());
  ~BattleTest() override;
  // A task that threw fails the test with what it threw.
  void TearDown() override;

  // A test_mode battle with these sides under the tree's root, run until both sides stand on
  // the field. It then runs on by itself: spawn animation, battle start, turns.
  BattleScene& start(TeamSpec player, TeamSpec enemy);
  // The same battle in display mode: both sides stand on the field once their entry has
  // played, nobody is registered and no turn starts; tests then drive the operations.
  BattleScene& field(TeamSpec player, TeamSpec enemy);
  // unit_post_setup for every unit on the field, as the battle start does.
  void register_units();
  // Runs a task owned by the battle to its end (what the field shows then is traced too); the
  // virtual seconds it took. Changes a test made to units before are not traced.
  double run_task(rt::Task<> task, double limit_seconds = 60);
  // Takes the units as they stand as the trace's starting point: changes a test writes into
  // units directly are not traced.
  void settle();
  // Steps until the battle has decided its result (or `limit` virtual seconds passed: false).
  bool run_to_end(double limit_seconds = 1800);
  bool run_until(const std::function<bool()>& done, double limit_seconds);
  void run_for(double seconds);

  // Files a probe that records `phase` firing for the unit.
  void probe(Phase phase, UnitScene& unit);
  // Every event of `kind`, as strings, in the order seen.
  std::vector<std::string> trace(const std::string& kind) const;
  std::vector<std::string> all_events() const;
  // The unit standing in `slot` (1-6) of side `team` (1 player, 2 enemy) now, or null.
  UnitScene* at(int team, int slot) const;

  rt::SceneTree tree;
  rt::RandomService random{kSeed};
  rt::Platform platform;
  Game game;
  Globals& globals = game.globals;
  BattleScene* battle = nullptr;
  std::vector<BattleEvent> events;

 private:
  struct Seen {
    std::string label;
    int ap = 0, pp = 0;
    double hp = 0, burn = 0;
    bool in_play = false;
    std::string banner;
  };
  void observe(bool quiet = false);
  void observe_unit(UnitScene& unit, bool quiet);

  std::map<const UnitScene*, Seen> seen_;
  static BattleTest* current_;
};

}  // namespace game::test
