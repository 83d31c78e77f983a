// The traders of the NPC data node: their requests and offer pages, a trade that goes through
// and one the trader refuses.
#include <gtest/gtest.h>

#include "game/battle/hub_fakes.h"
#include "game/opponents/npc_data.h"
#include "game/state/state_fixture.h"
#include "runtime/input/input.h"

namespace game {
namespace {

// Each name keys an entry in the traders table, and offer_page also uses it to look up the
// dialogue table. The lookups are dereferenced without a null check, so a name missing from either
// table crashes the test.
constexpr const char* kTraders[] = {"Vessa", "Pimlo", "Lunette", "Oriane"};

// Puts an NpcData node into a hub with stock, an actor list and a walker. Tests run setup_trades
// first, then name a trader through talk_to, and only then call the status or trade methods.
class TradeTest : public test::RunTest {
 protected:
  void SetUp() override {
    // The base SetUp already steps the tree, so input has to be installed before it to be there
    // from the first frame.
    input.install(tree);
    RunTest::SetUp();
    hub = scene->make_child<test::FakeHub>();
    actors = hub->make_child<rt::Node>("Actors");
    walker = scene->make_child<test::FakeHubPlayer>();
    npc = hub->make_child<NpcData>();
    // Leaves six level 3 units in stock, one for each colour index, so a trader has something to
    // ask for even when the box is empty.
    for (int colour = 0; colour < 6; ++colour)
      hub->stock.push_back(globals.generate_vesling(game.vslg.booster_pools(colour)[0].front(), 3));
    tree.step();
    tree.step();
  }

  void set_up_trades() { run_task(npc->setup_trades()); }
  // The trader's offer page as the run's copy of the dialogue now holds it.
  std::string offer_page(const char* trader) const {
    // Searches script "2" for the page naming the current offer. With no such page the result is
    // empty, which fails the caller's check for the wanted name, although its placeholder checks
    // would pass.
    const NpcScript& script = *npc->dialogue.find(trader)->find("2");
    for (const NpcScriptItem& item : script)
      if (item.page() &&
          item.page()->find(npc->traders.find(trader)->offer->rix.name) != std::string::npos)
        return *item.page();
    return "";
  }
  void run_for(double seconds) { test_support::run_for(tree, seconds); }
  bool run_until(const std::function<bool()>& done) {
    return test_support::run_until(tree, done, 5);
  }
  // show_trade_status and trade_vesling take no trader argument; the trader is given by this
  // actor, its name and globals.enemy, so this must run before them.
  test::FakeActor* talk_to(const char* trader) {
    auto* actor = actors->make_child<test::FakeActor>(trader);
    globals.enemy = actor;
    return actor;
  }

  rt::Input input;
  test::FakeHub* hub = nullptr;
  rt::Node* actors = nullptr;
  test::FakeHubPlayer* walker = nullptr;
  NpcData* npc = nullptr;
};

// Compares with == and not by species, which lets a test tell two kindlets in the box apart.
bool holds(const std::vector<Unit>& units, const Unit& unit) {
  return std::find(units.begin(), units.end(), unit) != units.end();
}

TEST_F(TradeTest, SetUpAsksForABoxOrShopUnitAndNamesBothInTheOfferPage) {
  give("kindlet", 2);
  give("brinnow", 3);
  // All three rounds use one node, so setup must also rewrite pages that an earlier round has
  // filled in.
  for (int stage : {0, 1, 3}) {
    hub->stage = stage;
    set_up_trades();
    for (const char* key : kTraders) {
      const NpcData::Trader& trader = *npc->traders.find(key);
      ASSERT_TRUE(trader.wants) << key;
      EXPECT_TRUE(holds(*run->player_box, trader.wants) || holds(hub->stock, trader.wants)) << key;
      // Stages 0 and 1 pick the offer with the same index; stage 3 picks index 2.
      EXPECT_EQ(trader.offer, trader.trade_vels[stage == 0 ? 0 : stage == 1 ? 1 : 2]) << key;
      EXPECT_EQ(trader.offer->rix.color, trader.trade_vels[0]->rix.color) << key;
      const std::string page = offer_page(key);
      EXPECT_NE(page.find(trader.wants->rix.name), std::string::npos) << key << ": " << page;
      EXPECT_EQ(page.find("{0}"), std::string::npos) << key << ": " << page;
      EXPECT_EQ(page.find("{1}"), std::string::npos) << key << ": " << page;
    }
    // wanted_vel is one field shared by the traders. After setup it holds Oriane's request, and
    // show_trade_status later switches it to the trader being talked to.
    EXPECT_EQ(npc->wanted_vel, npc->traders.find("Oriane")->wants);
  }
  // The table itself keeps its placeholders for the next run.
  const NpcScript& pristine = *dialogue_table().find("Vessa")->find("2");
  EXPECT_NE(pristine[0].page()->find("{0}"), std::string::npos);
}

TEST_F(TradeTest, EmptyBoxAsksForShopCardsAndKalvothModeTradesNothing) {
  set_up_trades();
  for (const char* key : kTraders) EXPECT_TRUE(holds(hub->stock, npc->traders.find(key)->wants));

  auto* fresh = hub->make_child<NpcData>("KalvothNpcData");
  tree.step();
  // Renamed after the frame that readies the new node, so setup_trades itself has to notice the
  // name.
  walker->name = "Kalvoth";
  run_task(fresh->setup_trades());
  for (const char* key : kTraders) EXPECT_FALSE(fresh->traders.find(key)->wants) << key;
}

// The offered unit stays on show until the player answers the offer.
TEST_F(TradeTest, StatusPanelShowsTheOfferUntilAcceptOrCancel) {
  give("brinnow", 3);
  set_up_trades();
  talk_to("Lunette");
  auto* panel = dynamic_cast<rt::Node2D*>(menus->status_menu());
  // The fake panel has no layout, so its resting place is set here; it must slide to 280 and later
  // return to exactly this point.
  panel->position = {596, 0};
  npc->show_trade_status();
  EXPECT_EQ(npc->wanted_vel, npc->traders.find("Lunette")->wants);
  EXPECT_EQ(menus->statuses.back(), npc->traders.find("Lunette")->offer);
  run_for(2.0);
  EXPECT_EQ(panel->position, (rt::Vec2{280, 0}));
  // The step between press and release gives one frame in which the press can be seen.
  input.press(rt::Action::Cancel);
  tree.step();
  input.release(rt::Action::Cancel);
  run_for(0.5);
  EXPECT_EQ(panel->position, (rt::Vec2{596, 0}));
}

TEST_F(TradeTest, TradeTakesTheFirstBoxUnitOfTheWantedSpeciesForTheOffer) {
  const Unit first = give("kindlet", 2);
  const Unit second = give("kindlet", 5);
  give("brinnow", 3);
  (*run->player_party)[0] = first;
  set_up_trades();
  NpcData::Trader& vessa = *npc->traders.find("Vessa");
  // The request points at the second kindlet, yet the first in box order must go. The box turns
  // from first, second, brinnow into second, brinnow, offer, and party slot 0 is emptied because
  // it held the unit given away.
  vessa.wants = second;
  talk_to("Vessa");
  npc->update_dialogue_progression("Vessa", "2");
  npc->show_trade_status();
  EXPECT_EQ(menus->statuses.back(), vessa.offer);
  npc->trade_vesling();
  run_for(2.5);
  EXPECT_EQ(npc->progression.find("Vessa")->dialogue, "trade0");
  EXPECT_FALSE(holds(*run->player_box, first));
  EXPECT_TRUE(holds(*run->player_box, second));
  EXPECT_EQ((*run->player_party)[0], nullptr);
  EXPECT_EQ(run->player_box->back(), vessa.offer);
  EXPECT_EQ(run->player_box->size(), 3u);
}

TEST_F(TradeTest, TraderWithoutItsSpeciesRefusesAndOffersAgainNextTime) {
  give("brinnow", 3);
  set_up_trades();
  NpcData::Trader& pimlo = *npc->traders.find("Pimlo");
  // The box holds just a brinnow, so no unit matches this species.
  pimlo.wants = globals.generate_vesling("verdling", 2);
  test::FakeActor* actor = talk_to("Pimlo");
  npc->update_dialogue_progression("Pimlo", "2");
  npc->show_trade_status();
  walker->free = false;  // the closing speech box still holds the player
  npc->trade_vesling();
  run_for(0.3);
  // The refusal is recorded at once, but the actor may not speak until the walker is free.
  EXPECT_EQ(npc->progression.find("Pimlo")->dialogue, "trade1");
  EXPECT_EQ(actor->talks, 0);
  walker->free = true;
  ASSERT_TRUE(run_until([&] { return actor->talks == 1; }));
  walker->free = false;  // the refusal talk holds the player in turn
  // A whole second with the player held shows that the return to "2" waits for the walker and not
  // for a timer.
  run_for(1.0);
  EXPECT_EQ(npc->progression.find("Pimlo")->dialogue, "trade1");
  walker->free = true;
  run_for(0.1);
  EXPECT_EQ(npc->progression.find("Pimlo")->dialogue, "2");
  EXPECT_EQ(run->player_box->size(), 1u);
  EXPECT_EQ(pimlo.wants->species, "verdling");
}

}  // namespace
}  // namespace game
