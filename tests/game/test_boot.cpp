// A whole traced run: the app with --trace, the booted game, and what the trace says of it.
#include "game/boot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/battle/battle_scene.h"
#include "game/menus/menus_node.h"
#include "game/state/core_scene.h"
#include "runtime/app/app.h"
#include "runtime/platform/fake_file_dialog.h"
#include "support/temp_dir.h"

namespace game {
namespace {

struct TraceLine {
  double time;
  std::string kind;
  std::string detail;
};

// Splits each line at blanks into a number, a word and the rest: "0.5 save a b" gives time 0.5,
// kind "save" and detail "a b". A file that does not open gives an empty list.
std::vector<TraceLine> read_trace(const std::string& path) {
  std::vector<TraceLine> lines;
  std::ifstream in(path);
  std::string text;
  while (std::getline(in, text)) {
    std::istringstream fields(text);
    TraceLine line;
    fields >> line.time >> line.kind;
    // std::ws drops the blanks before the detail. On a line that ends after its kind, the read
    // fails and the detail stays empty.
    std::getline(fields >> std::ws, line.detail);
    lines.push_back(line);
  }
  return lines;
}

// The first line of `kind` at or after `from` whose detail contains `part`; its index, or -1.
int find_line(const std::vector<TraceLine>& lines, const std::string& kind,
              const std::string& part = "", int from = 0) {
  // An empty `part` is found at position 0 of any detail, so the default matches on the kind
  // alone.
  for (int i = from; i < static_cast<int>(lines.size()); ++i)
    if (lines[i].kind == kind && lines[i].detail.find(part) != std::string::npos) return i;
  return -1;
}

TEST(Boot, ATracedRunWritesWhatItShows) {
  rt::testing::TempDir dir;
  rt::AppOptions options;
  options.headless = true;
  options.seed = 11;
  options.data_dir = dir / "data";
  options.trace = dir / "run.trace";
  rt::App app(options);
  std::string error;
  ASSERT_TRUE(app.open(&error)) << error;
  Game game(app.tree(), app.random(), app.platform());
  boot(game, app.scenes(), std::make_unique<rt::FakeFileDialog>());
  // Steps until the tree's own clock passes the deadline, so the length does not depend on how
  // fast the machine runs.
  auto run_for = [&app](double seconds) {
    const double until = app.tree().now_seconds() + seconds;
    while (app.tree().now_seconds() < until) app.step();
  };
  // Long enough to pass the save, which the trace must show at about 0.5 s.
  run_for(0.6);

  rt::Node* title = app.tree().root()->find("Core/Scenes")->child(0);
  MenusNode* menus = current_menus(game.globals);
  // Menus are added by hand only when the title has not made its own.
  if (!menus) menus = add_menus(*title);
  run_for(0.1);
  // The markup must not reach the trace, which is searched for the bare text "You got 1 BP."
  menus->show_notification("[color=a5a5a5]You got [color=7ac6ff]1 BP[/color].");
  rt::start(menus, menus->show_options());
  run_for(0.2);

  game.globals.test_mode = true;
  auto battle = std::make_unique<BattleScene>();
  battle->player_team_ref = {std::string("verdik"), std::string("verdik")};
  battle->enemy_team_ref = {std::string("verdik")};
  // The tree owns the scene from here, and the raw pointer is kept to poll its result. The loop
  // gives up when the tree's clock reaches 600 s, so a battle that never ends cannot hang the
  // test.
  BattleScene* fight = title->add_child(std::move(battle));
  while (fight->battle_result.empty() && app.tree().now_seconds() < 600) app.step();
  run_for(0.1);

  // Gives the trace a second title line, which the ordered search below expects after the battle's
  // end.
  static_cast<CoreScene*>(game.globals.core.get())->change_scene(title_scene_path);
  run_for(0.1);
  app.platform().request_quit();
  app.step();
  app.close_scenes();

  // The app is still in scope, so its lines must already have reached the file.
  const std::vector<TraceLine> lines = read_trace(dir / "run.trace");
  ASSERT_FALSE(lines.empty());
  // Equal times are allowed, since one step can write several lines.
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_GE(lines[i].time, lines[i - 1].time) << i;
  // In order: the title, its save, the chime with its notification, the options, the battle
  // from start to result, the next title, the close.
  int at = find_line(lines, "scene", title_scene_path);
  EXPECT_EQ(at, 0);
  for (auto [kind, part] : std::vector<std::pair<std::string, std::string>>{
           {"save", options.data_dir},
           {"sound", "Files/SoundEffects/notification.wav"},
           {"notification", "You got 1 BP."},
           {"ui.state", "options"},
           {"battle.start", "Battle"},
           {"battle.end", ""},
           {"scene", title_scene_path},
           {"close", ""}}) {
    // Searching from one past the last match makes the order count and stops one line from serving
    // two entries.
    const int next = find_line(lines, kind, part, at + 1);
    EXPECT_GT(next, at) << kind << " " << part;
    // A missing entry is reported but leaves `at` alone, so the later entries are still looked
    // for.
    if (next > at) at = next;
  }
  EXPECT_NEAR(lines[find_line(lines, "save")].time, 0.5, 0.02);
  // Either side may win this battle; only the form of the result is checked.
  const std::string result = lines[find_line(lines, "battle.end")].detail;
  EXPECT_TRUE(result == "win" || result == "lose") << result;
  EXPECT_EQ(lines.back().kind, "close");
}

// The program as `--headless --seed 7 --script first_battle.txt --trace` runs it: Play, the
// professor's welcome, the deck pick, a walk to a trainer, her battle, her talk and the prize.
TEST(Boot, AScriptedFirstMinuteFightsATrainerAndTakesThePrize) {
  rt::testing::TempDir dir;
  rt::AppOptions options;
  options.headless = true;
  options.seed = 7;
  options.seconds = 60;
  options.data_dir = dir / "data";
  options.trace = dir / "run.trace";
  options.script = std::string(VESLING_TEST_DATA) + "/scripts/first_battle.txt";
  {
    // The inner block ends the app's life before the trace is read.
    rt::App app(options);
    std::string error;
    ASSERT_TRUE(app.open(&error)) << error;
    // Declared after the app, so it is destroyed first, while the tree it was given still exists.
    Game game(app.tree(), app.random(), app.platform());
    boot(game, app.scenes(), std::make_unique<rt::FakeFileDialog>());
    EXPECT_EQ(app.run(), 0);
    app.close_scenes();
  }
  const std::vector<TraceLine> lines = read_trace(dir / "run.trace");
  // At -1 the first search begins at index 0, and the level scene need not be the very first line.
  int at = -1;
  // Jessamy is listed on both sides of the battle, so she must talk twice. The battle has to be a
  // win here, under the fixed seed.
  for (auto [kind, part] :
       std::vector<std::pair<std::string, std::string>>{{"scene", level_scene_path},
                                                        {"talk", "Actors/Telvin"},
                                                        {"ui.state", "starter"},
                                                        {"ui.state", "off"},
                                                        {"talk", "Actors/Jessamy"},
                                                        {"battle.start", "Level/Battle"},
                                                        {"battle.end", "win"},
                                                        {"talk", "Actors/Jessamy"},
                                                        {"notification", "You got $"},
                                                        {"close", ""}}) {
    const int next = find_line(lines, kind, part, at + 1);
    EXPECT_GT(next, at) << kind << " " << part;
    if (next > at) at = next;
  }
}

}  // namespace
}  // namespace game
