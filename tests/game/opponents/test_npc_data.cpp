#include "game/opponents/npc_data.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/state/state_fixture.h"

namespace game {
namespace {

class StageHub : public HubInterface {
 public:
  StageHub() : HubInterface("Level") {}
  int stage = 0;
  int game_level() const override { return stage; }
  void generate_shop_cards() override {}
  Unit booster_pull(int) override { return nullptr; }
  const std::vector<Unit>& card_shop_stock() const override { return stock; }
  std::vector<Unit> stock;
};

class NpcDataTest : public test::RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    hub = scene->make_child<StageHub>();
    globals.hotel = hub;
    npc = scene->make_child<NpcData>();
    tree.step();
  }
  StageHub* hub = nullptr;
  NpcData* npc = nullptr;
};

TEST_F(NpcDataTest, RegistersWithItsTeamsBuilt) {
  EXPECT_EQ(globals.npc.get(), npc);
  ASSERT_TRUE(npc->battle_party("Pell", 2));
  EXPECT_EQ(npc->battle_party("Pell", 2), npc->teams.find("Pell")->at(2));
  EXPECT_EQ(npc->progression.size(), 97u);
}

TEST_F(NpcDataTest, HoldsTheDialogueTableFromTheFrameAfterItsStart) {
  auto* fresh = scene->make_child<NpcData>("LaterNpcData");
  EXPECT_TRUE(fresh->dialogue.empty());
  tree.step();
  EXPECT_EQ(fresh->dialogue, dialogue_table());
}

TEST_F(NpcDataTest, BattleEndWritesCodeAndTally) {
  NpcDataInterface& data = *npc;
  data.set_dialogue("Garrow", "1_lose");
  data.add_battle_result("Garrow", "lose");
  data.add_battle_result("Garrow", "lose");
  data.add_battle_result("Garrow", "win");
  const ProgressionEntry& garrow = *npc->progression.find("Garrow");
  EXPECT_EQ(garrow.dialogue, "1_lose");
  EXPECT_EQ(garrow.battle_results, (BattleResults{1, 2}));

  EXPECT_THROW(data.set_dialogue("Nobody", "0"), std::out_of_range);
  EXPECT_THROW(data.add_battle_result("Garrow", "draw"), std::invalid_argument);
}

TEST_F(NpcDataTest, PrizeIsPaidOnceEvenWhenNothing) {
  run->set_money(40);
  run->prize_money = 0;
  npc->get_money();
  EXPECT_EQ(run->money(), 40);
  run->prize_money = 25;
  npc->get_money();
  EXPECT_EQ(run->money(), 65);
  EXPECT_EQ(run->prize_money, 0);
}

TEST_F(NpcDataTest, LostBattleCostsRunHealth) {
  const struct {
    int stage;
    double before, after;
  } cases[] = {{0, 100, 80}, {2, 20, 0}, {1, 10, 0}, {3, 100, 0}};
  for (const auto& c : cases) {
    hub->stage = c.stage;
    run->player_hp = c.before;
    npc->player_lose_hp();
    EXPECT_EQ(run->player_hp, c.after) << "stage " << c.stage << " from " << c.before;
  }
}

}  // namespace
}  // namespace game
