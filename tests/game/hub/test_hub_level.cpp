#include "game/hub/hub_level.h"

#include <gtest/gtest.h>

#include "game/battle/hub_fakes.h"
#include "game/boot.h"
#include "game/opponents/dialogue_binding.h"
#include "game/opponents/dialogue_walker.h"
#include "game/opponents/npc_data.h"
#include "game/state/music_table.h"
#include "game/state/player_data.h"
#include "runtime/audio/audio_player.h"
#include "runtime/audio/clip_library.h"
#include "runtime/audio/mixer.h"
#include "runtime/core/scene_registry.h"
#include "runtime/input/input.h"
#include "runtime/platform/platform.h"
#include "runtime/platform/resources.h"
#include "runtime/random/random.h"
#include "support/run_until.h"

namespace game {
namespace {

class HubLevelTest : public ::testing::Test {
 protected:
  HubLevelTest() {
    input.install(tree);
    register_scenes(scenes);
    tree.set_service(&scenes);
    tree.set_service(&mixer);
    tree.set_service(&clips);
  }
  void TearDown() override {
    for (const std::string& error : tree.scheduler().errors()) ADD_FAILURE() << error;
  }

  // A new run of the level as `player`, past its start-up.
  HubLevel& start_run(const std::string& player) {
    cutscenes = tree.root()->make_child<test::FakeCutscenes>();
    auto made = std::make_unique<HubLevel>();
    walker = made->find("Actors")->make_child<test::FakeHubPlayer>();
    walker->name = player;
    level = tree.root()->add_child(std::move(made));
    test_support::run_for(tree, 1.2);
    return *level;
  }
  NpcData& npc() const { return *level->find_as<NpcData>("NpcData"); }
  PlayerData& run() const { return *level->find_as<PlayerData>("PlayerData"); }
  rt::AudioPlayer& music(const char* name) const { return *level->find_as<rt::AudioPlayer>(name); }
  const std::string& code(const char* key) const { return npc().progression.find(key)->dialogue; }

  rt::Mixer mixer;
  rt::Resources resources;
  rt::ClipLibrary clips{[this](const std::string& path) { return resources.resolve(path); }};
  rt::SceneTree tree;
  rt::Input input;
  rt::RandomService random{808};
  rt::Platform platform;
  Game game{tree, random, platform};
  Globals& globals = game.globals;
  rt::SceneRegistry scenes;
  test::FakeCutscenes* cutscenes = nullptr;
  test::FakeHubPlayer* walker = nullptr;
  HubLevel* level = nullptr;
};

TEST_F(HubLevelTest, NewRunRegistersPlaysStageMusicAndFieldsTheFirstStage) {
  start_run("Avel");
  EXPECT_EQ(globals.hotel.get(), level);
  EXPECT_EQ(globals.npc.get(), &npc());
  EXPECT_EQ(globals.player_data.get(), &run());
  EXPECT_EQ(cutscenes->run_starts, std::vector<std::string>{"game_start"});
  EXPECT_EQ(music("BGMPlayer").stream(), music::hub[0].path);
  EXPECT_DOUBLE_EQ(music("BGMPlayer").loop_offset(), music::hub[0].loop_offset);
  EXPECT_EQ(level->card_shop_stock().size(), 6u);
  EXPECT_EQ(code("Pell"), "1");
  EXPECT_EQ(code("Ilvane"), "1");
  EXPECT_EQ(level->event_index(), 0);
  EXPECT_EQ(level->roster_lists().events.size(), 25u);
}

TEST_F(HubLevelTest, LeagueChallengeRunStocksTheCharactersPool) {
  globals.LC_mode = true;
  start_run("Kestin");
  EXPECT_EQ(cutscenes->run_starts, std::vector<std::string>{"LC_start"});
  const std::vector<std::string>& pool = game.LC_pools.at("Kestin").pool;
  for (const Unit& card : level->card_shop_stock()) {
    bool sold = false;
    for (const std::string& species : pool) {
      std::string form = species;
      for (int step = 0; step <= 2 && !sold; ++step) {
        sold = form == card->species;
        const auto& evolve = game.vslg.rix(form).evolve;
        if (!evolve) break;
        form = evolve->target;
      }
    }
    EXPECT_TRUE(sold) << card->species << " is not of Kestin's pool";
  }
}

TEST_F(HubLevelTest, KalvothModeClosesTheShopsAndPlacesNoEvents) {
  globals.LC_mode = true;
  start_run("Kalvoth");
  EXPECT_EQ(code("Nelloc"), "Kalvoth");
  EXPECT_EQ(code("Quenna"), "Kalvoth");
  for (int stage = 1; stage <= 3; ++stage) {
    rt::start(level, level->advance_time());
    test_support::run_for(tree, 0.2);
    EXPECT_EQ(level->game_level(), stage);
    for (const std::string& key : level->roster_lists().events)
      if (npc().progression.find(key)) {
        EXPECT_NE(code(key.c_str()), "2") << key;
      }
  }
}

TEST_F(HubLevelTest, StageStepDrawsANewRosterAndKeepsTheStock) {
  start_run("Avel");
  const std::vector<Unit> stock = level->card_shop_stock();
  rt::start(level, level->advance_time());
  test_support::run_for(tree, 0.2);
  EXPECT_EQ(level->game_level(), 1);
  EXPECT_EQ(level->event_index(), 1 + 3);
  EXPECT_EQ(level->card_shop_stock(), stock);
  level->set_bgm();
  EXPECT_EQ(music("BGMPlayer").stream(), music::hub[1].path);
  for (int stage = 2; stage <= 3; ++stage) {
    rt::start(level, level->advance_time());
    test_support::run_for(tree, 0.2);
  }
  EXPECT_EQ(code(level->champion().c_str()), "1");
}

// A trainer's battle offer, played as its script would: the battle's action starts the fight.
TEST_F(HubLevelTest, BattleFromATalkPlaysTheStageBattleMusicOverASilentHub) {
  start_run("Avel");
  auto* pell = level->find("Actors")->make_child<test::FakeActor>("Pell");
  globals.enemy = pell;
  // "You're on!": the battle's action, and the tutorial's before it, run as the box reaches them.
  const ScriptWalk talk = walk_script(*find_script(npc().dialogue, "Pell", "1"), {0});
  int battles = 0;
  for (const NpcAction& action : talk.actions) {
    perform(action, npc());
    if (action.op == NpcOp::start_battle) ++battles;
  }
  ASSERT_EQ(battles, 1);
  EXPECT_EQ(level->find("Battle")->child_count(), 1u);
  EXPECT_EQ(run().battles_fought, 1);
  EXPECT_EQ(run().enemy_party, npc().battle_party("Pell", 0));
  EXPECT_EQ(globals.ui->state, UiState::locked);
  EXPECT_FALSE(walker->free);
  EXPECT_EQ(music("BattlePlayer").stream(), music::battle[0].path);
  EXPECT_DOUBLE_EQ(music("BattlePlayer").loop_offset(), music::battle[0].loop_offset);
  EXPECT_FLOAT_EQ(music("BattlePlayer").volume_linear(), 0.177f);
  EXPECT_FLOAT_EQ(music("BGMPlayer").volume_linear(), 0.0f);
  EXPECT_EQ(music("BGMPlayer").stream(), music::hub[0].path);

  // Nobody fields a party for this key at this stage: nothing starts, nothing is counted.
  walker->free = true;
  globals.ui->state = UiState::off;
  npc().start_battle("Kalvoth");
  EXPECT_EQ(level->find("Battle")->child_count(), 1u);
  EXPECT_EQ(run().battles_fought, 1);
  EXPECT_TRUE(walker->free);
  EXPECT_EQ(globals.ui->state, UiState::off);
}

}  // namespace
}  // namespace game
