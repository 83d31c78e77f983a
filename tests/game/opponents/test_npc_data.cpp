/*
 * Drives NpcData inside a small scene and checks its effects on the run, the globals and the fake
 * menus and cutscenes. The fixture puts a stub hub at globals.hotel, and the stub's stage field
 * decides what a lost battle costs and whether champion events start. Payments, gifts of items and
 * story events are checked right after the call. Booster reveals, the health bar and balloons play
 * out over time, so their tests advance the tree before they read a result.
 */
#include "game/opponents/npc_data.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/battle/hub_fakes.h"
#include "game/state/state_fixture.h"
#include "runtime/render/color_rect.h"

namespace game {
namespace {

// Gives tests a stage they can set and a booster pull that depends on the colour alone, so costs
// and gifts can be predicted.
class StageHub : public HubInterface {
 public:
  StageHub() : HubInterface("Level") {}
  int stage = 0;
  int game_level() const override { return stage; }
  void generate_shop_cards() override {}
  // The first common of the colour, at level 2.
  Unit booster_pull(int colour) override {
    Game& game = Game::of(*this);
    // Pool 0 is read with front(), so it must hold a species for every colour a booster can ask
    // for, including the colours behind "random".
    return game.globals.generate_vesling(game.vslg.booster_pools(colour)[0].front(), 2);
  }
  const std::vector<Unit>& card_shop_stock() const override { return stock; }
  rt::Value suspend_record() const override { return rt::Value::dict(); }
  std::vector<Unit> stock;
};

class NpcDataTest : public test::RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    hub = scene->make_child<StageHub>();
    globals.hotel = hub;
    npc = scene->make_child<NpcData>();
    cutscenes = scene->make_child<test::FakeCutscenes>();
    // One frame has to pass here, because a new NpcData still has an empty dialogue table until
    // the next step.
    tree.step();
  }
  StageHub* hub = nullptr;
  NpcData* npc = nullptr;
  test::FakeCutscenes* cutscenes = nullptr;
};

TEST_F(NpcDataTest, RegistersWithItsTeamsBuilt) {
  EXPECT_EQ(globals.npc.get(), npc);
  ASSERT_TRUE(npc->battle_party("Pell", 2));
  // Both sides must be the same party object, so a change made through the returned party also
  // shows in the teams table.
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
  // The tally puts wins first: one "win" and two "lose" results give {1, 2}, whatever order they
  // came in.
  EXPECT_EQ(garrow.battle_results, (BattleTally{1, 2}));

  EXPECT_THROW(data.set_dialogue("Nobody", "0"), std::out_of_range);
  EXPECT_THROW(data.add_battle_result("Garrow", "draw"), std::invalid_argument);
}

TEST_F(NpcDataTest, PrizeIsPaidOnceEvenWhenNothing) {
  run->set_money(40);
  // A prize of 0 is still announced, as $0, and leaves the money at 40.
  run->prize_money = 0;
  npc->get_money();
  EXPECT_EQ(run->money(), 40);
  run->prize_money = 25;
  npc->get_money();
  EXPECT_EQ(run->money(), 65);
  EXPECT_EQ(run->prize_money, 0);
  EXPECT_EQ(menus->notifications, (std::vector<std::string>{"You got [color=eeca52]$0[/color].",
                                                            "You got [color=eeca52]$25[/color]."}));
}

TEST_F(NpcDataTest, APrizeFactorMultipliesOnePayoutOnly) {
  run->set_money(10);
  run->prize_multiplier = 2;
  run->prize_money = 17;
  npc->get_money();
  // 10 + 17 * 2 = 44. The payout also sets the factor back to 1, so the next prize of 17 adds just
  // 17 and ends at 61.
  EXPECT_EQ(run->money(), 44);
  EXPECT_EQ(run->prize_multiplier, 1);
  EXPECT_EQ(menus->notifications.back(), "You got [color=eeca52]$34[/color].");
  run->prize_money = 17;
  npc->get_money();
  EXPECT_EQ(run->money(), 61);
}

TEST_F(NpcDataTest, GiftsGoToTheBagTheBoxAndThePersistentProgress) {
  npc->get_item("hp_up");
  npc->get_item("hp_up");
  EXPECT_EQ(run->item_bag.get("hp_up"), 2);
  EXPECT_EQ(menus->notifications.back(),
            "[color=a5a5a5]You got [color=ffffff]" + game.item.at("hp_up").name + "[/color].");
  npc->get_bp(3);
  EXPECT_EQ(globals.player_bp, 3);
  EXPECT_EQ(menus->notifications.back(), "[color=a5a5a5]You got [color=7ac6ff]3 BP[/color].");
  npc->toggle_hazen();
  npc->toggle_mordane();
  EXPECT_TRUE(globals.event_flags.get("hazen"));
  EXPECT_TRUE(globals.event_flags.get("mordane"));

  npc->get_booster("green");
  npc->get_booster("random");
  npc->get_card("kindlet", 2);
  // The boosters reach the box only after their reveals, which play out within these two seconds.
  // The card skips that step, so it takes index 0 although it was asked for last, and the boosters
  // follow at 1 and 2.
  run_task([]() -> rt::Task<> { co_await rt::wait(2.0); }());
  ASSERT_EQ(run->player_box->size(), 3u);
  EXPECT_EQ((*run->player_box)[0]->species, "kindlet");  // the card needs no reveal
  EXPECT_EQ((*run->player_box)[1]->rix.color, Colour::green);
  // Each booster is revealed from the menus' pack, painted in its own colour.
  ASSERT_EQ(menus->booster_colours.size(), 2u);
  EXPECT_EQ(menus->booster_colours[0], Colour::green);
  // The random colour can't be known beforehand, so the pack is compared with the unit that came
  // out of it.
  EXPECT_EQ(menus->booster_colours[1], (*run->player_box)[2]->rix.color);
}

TEST_F(NpcDataTest, FullBoxTakesNoGift) {
  // Ten units fill the box, so both the card and the booster below must be dropped without any
  // reveal.
  for (int i = 0; i < 10; ++i) give("kindlet", 1);
  npc->get_card("brinnow", 2);
  npc->get_booster("red");
  run_task([]() -> rt::Task<> { co_await rt::wait(2.0); }());
  EXPECT_EQ(run->player_box->size(), 10u);
  EXPECT_TRUE(menus->cards.empty());
}

TEST_F(NpcDataTest, StoryEventsStartByNameAndTheChampionsOnlyAtTheFinals) {
  // The stub hub is still at stage 0, so "champion_beaten" is ignored just like the unknown name,
  // while "champion_won" starts once the stage is 3.
  for (const char* event : {"pell_event", "champion_beaten", "no_such_event", "tzr"})
    npc->play_cutscene(event);
  hub->stage = 3;
  npc->play_cutscene("champion_won");
  EXPECT_EQ(cutscenes->events, (std::vector<std::string>{"pell_event", "tzr", "champion_won"}));
}

TEST_F(NpcDataTest, ShopsAndTheDeckScreenOpenOnTheMenus) {
  npc->show_card_shop();
  npc->show_item_shop();
  npc->show_starters();
  EXPECT_EQ(menus->opened, (std::vector<std::string>{"card_shop", "item_shop", "starters"}));
  EXPECT_EQ(menus->refusals, 0);
}

TEST_F(NpcDataTest, HealthBarShrinksAndRestsInTheColourOfTheHealthLeft) {
  auto* player = scene->make_child<rt::Node2D>("HUD")->make_child<rt::Node2D>("Player");
  auto* bar = player->make_child<rt::ColorRect>("Bar");
  auto* shadow = player->make_child<rt::ColorRect>("Shadow");
  // Each loss at stage 0 takes 20, and the colour follows what is left: 100 falls to 80 and stays
  // green, 45 falls to 25 and rests in amber, 40 falls to 20 and turns red.
  const struct {
    double before;
    const char* colour;
  } cases[] = {
      {100, "#18c320"}, {70, "#cd9d20"}, {45, "#cd9d20"}, {40, "#e64039"}, {10, "#e64039"}};
  for (const auto& c : cases) {
    run->player_hp = c.before;
    npc->player_lose_hp();
    run_task([]() -> rt::Task<> { co_await rt::wait(0.08); }());
    // The shadow is hidden in the middle of the animation and must be back by the end of it, or
    // the HUD would keep a bar without its shadow.
    EXPECT_FALSE(shadow->is_visible()) << c.before;
    run_task([]() -> rt::Task<> { co_await rt::wait(0.5); }());
    EXPECT_TRUE(shadow->is_visible()) << c.before;
    EXPECT_DOUBLE_EQ(bar->scale.x, run->player_hp / 100) << c.before;
    EXPECT_EQ(bar->color, rt::Color::hex(c.colour)) << c.before;
  }
}

TEST_F(NpcDataTest, BalloonShowsItsEmoteTwiceOverTheActor) {
  auto* actors = hub->make_child<rt::Node>("Actors");
  auto* garrow = actors->make_child<test::FakeActor>("Garrow");
  // Each emote alternates between its first frame and the one after it, so "heart" gives 19, 20,
  // 19, 20 and then rests on 19. An unknown name such as "shrug" stays on frame 0.
  const struct {
    const char* emote;
    int first;
  } cases[] = {{"!", 1}, {"heart", 19}, {"...", 15}, {"shrug", 0}};
  for (const auto& c : cases) {
    rt::start(npc, npc->balloon("Garrow", c.emote));
    // Read in the middle of each 0.15 s showing, then once the balloon is done.
    std::vector<int> frames;
    for (double step : {0.27, 0.15, 0.15, 0.15, 0.18}) {
      test_support::run_for(tree, step);
      frames.push_back(garrow->balloon()->frame);
    }
    const int second = c.first == 0 ? 0 : c.first + 1;
    EXPECT_EQ(frames, (std::vector<int>{c.first, second, c.first, second, c.first})) << c.emote;
  }
}

TEST_F(NpcDataTest, LostBattleCostsRunHealth) {
  const struct {
    int stage;
    double before, after;
  } cases[] = {{0, 100, 80}, {2, 20, 0}, {1, 10, 0}, {3, 100, 0}};
  for (const auto& c : cases) {
    // The cost is taken from the hub's stage at the moment of the call, so the stage has to be set
    // before each loss.
    hub->stage = c.stage;
    run->player_hp = c.before;
    npc->player_lose_hp();
    EXPECT_EQ(run->player_hp, c.after) << "stage " << c.stage << " from " << c.before;
  }
}

}  // namespace
}  // namespace game
