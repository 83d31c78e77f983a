/*
 * Tests the state of a run: its defaults, money, the ways a unit enters the box, suspending and
 * restoring, and a team on loan. Units are shared handles, so many checks compare identity as well
 * as content: a party slot and a box entry must mean the same object. A suspended record travels
 * from suspend_record() to restore(), which takes it as a whole or not at all. The menus are
 * optional throughout, and a run must keep its state without them.
 */
#include "game/state/player_data.h"

#include <gtest/gtest.h>

#include "state_fixture.h"

namespace game {
namespace {

using PlayerDataTest = test::RunTest;

TEST_F(PlayerDataTest, FreshRunStartsFromTheDefaults) {
  EXPECT_EQ(globals.player_data.get(), run);
  EXPECT_EQ(run->player_hp, 100.0);
  EXPECT_EQ(run->money(), 0);
  EXPECT_EQ(std::make_tuple(run->battles_fought, run->battles_won, run->battles_lost),
            std::make_tuple(0, 0, 0));
  // Compared as ordered lists, so a flag or item that is added, removed or moved fails here.
  EXPECT_EQ(run->event_flags.keys(),
            (std::vector<std::string>{"marlock_event", "velmire_event", "pirra_event",
                                      "glitchel_event", "telvin_event", "letter_open", "endgame",
                                      "anything_stupid", "used_cursed_key"}));
  EXPECT_EQ(
      run->item_bag.keys(),
      (std::vector<std::string>{"rare_candy", "hp_up", "atk_up", "speed_up", "ap_up", "pp_up",
                                "letter", "cursed_key", "front_half", "back_half", "torn_page"}));
  for (const auto& [key, count] : run->item_bag) EXPECT_EQ(count, 0) << key;
  EXPECT_TRUE(run->player_box->empty());
  // Both sides need a party object of their own; with a shared one, placing a unit would place it
  // for the opponent too.
  EXPECT_NE(run->player_party, run->enemy_party);
}

TEST_F(PlayerDataTest, MoneyLabelShowsTheStartingMoneyOneFrameIn) {
  // A second level with its own menus, so the label is untouched by the fixture's run.
  auto* level = tree.root()->make_child<rt::Node>("NextLevel");
  auto* next_menus = level->make_child<test::FakeMenus>();
  level->make_child<PlayerData>();
  EXPECT_EQ(next_menus->money_label()->text, "") << "creating the node runs no setter";
  tree.step();
  EXPECT_EQ(next_menus->money_label()->text, "$0");
}

TEST_F(PlayerDataTest, MoneyNeverGoesBelowZeroAndTheLabelFollows) {
  struct Step {
    int add;
    int money;
  };
  // Each amount is added to what the last step left. At 25, adding -40 would give -15 and is held
  // at 0; the shortfall is not remembered, so the next 500 counts in full.
  const Step steps[] = {{-15, 0}, {25, 25}, {-40, 0}, {500, 500}, {-20, 480}};
  for (const Step& s : steps) {
    run->set_money(run->money() + s.add);
    EXPECT_EQ(run->money(), s.money);
    EXPECT_EQ(menus->money_label()->text, "$" + std::to_string(s.money));
  }
}

TEST_F(PlayerDataTest, MoneyChangesWithoutMenusAreStillKept) {
  menus->queue_free();
  tree.step();
  run->set_money(-3);
  EXPECT_EQ(run->money(), 0);
  run->set_money(70);
  EXPECT_EQ(run->money(), 70);
}

TEST_F(PlayerDataTest, CardFromASpeciesKeyIsANewUnitAtThatLevel) {
  // With one unit already in the box, back() shows that the card is appended.
  give("kindlet", 1);
  run_task(run->get_card("verdling", 3));
  ASSERT_EQ(run->player_box->size(), 2u);
  const Unit& card = run->player_box->back();
  EXPECT_EQ(card->species, "verdling");
  EXPECT_EQ(card->lv, 3);
  ASSERT_EQ(menus->cards.size(), 1u);
  EXPECT_EQ(menus->cards[0], card);
  EXPECT_EQ(menus->get_card_player()->current_animation(), "get_card");
  // The party list is rebuilt once for the card; give() does not rebuild it.
  EXPECT_EQ(menus->party_menu_builds, 1);
}

// Passing a unit instead of a species key stores that handle itself, without a copy or a new
// level, and the default way of showing it takes no time.
TEST_F(PlayerDataTest, CardFromARecordIsThatVeryRecord) {
  const Unit stock = globals.generate_vesling("kindlewolf", 5);
  const double took = run_task(run->get_card(stock));
  EXPECT_EQ(took, 0.0);
  ASSERT_EQ(run->player_box->size(), 1u);
  EXPECT_EQ(run->player_box->front(), stock);
  EXPECT_EQ(stock->lv, 5);
}

TEST_F(PlayerDataTest, BoosterCardEntersTheBoxAfterItsReveal) {
  const Unit drawn = globals.generate_vesling("kindlewolf", 1);
  const double start = tree.now_seconds();
  rt::TaskRef ref = rt::start(scene, run->get_card(drawn, CardShow::booster));
  EXPECT_EQ(menus->get_card_player()->current_animation(), "get_booster");
  // Just short of the 1.7 s reveal: the animation is running, but neither the box nor the party
  // list may show the card yet.
  test_support::run_for(tree, 1.69);
  EXPECT_TRUE(run->player_box->empty());
  EXPECT_EQ(menus->party_menu_builds, 0);
  test_support::run_until(
      tree, [&ref] { return ref.done(); }, 1);
  EXPECT_NEAR(tree.now_seconds() - start, 1.7, 1.0 / 60);
  ASSERT_EQ(run->player_box->size(), 1u);
  EXPECT_EQ(menus->party_menu_builds, 1);
}

TEST_F(PlayerDataTest, CardWithoutMenusStillReachesTheBox) {
  menus->queue_free();
  tree.step();
  run_task(run->get_card("verdling", 2, CardShow::booster));
  EXPECT_EQ(run->player_box->size(), 1u);
}

// The ten units given first fill the box, and the quiet addition still goes in as the eleventh. It
// shows no card and rebuilds no list although the menus are there.
TEST_F(PlayerDataTest, QuietAdditionIgnoresTheBoxLimit) {
  for (int i = 0; i < 10; ++i) give("kindlet", 1);
  run->add_vesling_to_box("pirra", 5, {});
  ASSERT_EQ(run->player_box->size(), 11u);
  EXPECT_EQ(run->player_box->back()->species, "pirra");
  EXPECT_EQ(run->player_box->back()->lv, 5);
  EXPECT_EQ(menus->party_menu_builds, 0);
  EXPECT_TRUE(menus->cards.empty());
}

// A run in progress: units in box and party, an opponent, flags, items and counters.
void fill(PlayerData& run, Globals& globals) {
  // The party slots below point into the box out of order, slot 1 at entry 2 and slot 3 at entry
  // 0, so a restore that mixed up slot and box indices would be caught.
  for (const char* species : {"verdling", "kindlewolf", "tufkin"})
    run.player_box->push_back(globals.generate_vesling(species, 4, {.bonus_ap = 1}));
  (*run.player_party)[1] = (*run.player_box)[2];
  (*run.player_party)[3] = (*run.player_box)[0];
  (*run.enemy_party)[0] = globals.generate_vesling("lavarch", 7);
  // These values all differ from the defaults of a fresh run, so a field that restore skipped
  // would show.
  run.player_hp = 60.0;
  run.set_money(245);
  run.battles_fought = 5;
  run.battles_won = 3;
  run.battles_lost = 2;
  run.prize_money = 90;
  run.event_flags.set("letter_open", true);
  run.defeated_trainers = {"Garrow", "Pimlo"};
  run.item_bag.set("rare_candy", 2);
}

TEST_F(PlayerDataTest, SuspendedRunComesBackWithPartySlotsAsBoxEntries) {
  fill(*run, globals);
  rt::Value record = run->suspend_record();
  record["player_name"] = "Garrow";  // the hub's own key: not a field of the run state
  record["global_data"] = rt::Value::dict();

  auto* next = scene->make_child<PlayerData>("Resumed");
  // Lets the new node get through its first frame, which writes the starting money to the label.
  // No frame follows the restore, so the "$245" below must come from restore itself.
  tree.step();
  ASSERT_TRUE(next->restore(record));
  // Comparing whole records covers every field that is saved, including those not checked one by
  // one.
  EXPECT_EQ(next->suspend_record(), run->suspend_record());
  EXPECT_EQ(next->money(), 245);
  EXPECT_EQ(menus->money_label()->text, "$245");
  // Changing a unit through its party slot changes the box entry: they are one object.
  EXPECT_EQ((*next->player_party)[1], (*next->player_box)[2]);
  EXPECT_EQ((*next->player_party)[3], (*next->player_box)[0]);
  (*next->player_party)[1]->bonus_power += 10;
  EXPECT_EQ((*next->player_box)[2]->bonus_power, 10);
}

// A loaned team stands in for the own one, and nothing of the loan reaches a suspended run.
TEST_F(PlayerDataTest, ALoanedTeamLeavesTheOwnOneAsItWasAndNeverReachesASuspendedRun) {
  fill(*run, globals);
  // Handles and contents are kept separately: the handles show that the same box and party objects
  // come back, the copies that nothing inside them was swapped.
  const UnitList own_box = run->player_box;
  const SharedParty own_party = run->player_party;
  const std::vector<Unit> own_units = *own_box;
  const Party own_slots = *own_party;
  const rt::Value own_record = run->suspend_record();

  ASSERT_TRUE(run->lend_team({globals.generate_vesling("kindlet", 5)}));
  EXPECT_TRUE(run->team_on_loan());
  EXPECT_FALSE(run->lend_team({})) << "one loan at a time";
  ASSERT_EQ(run->player_box->size(), 1u);
  EXPECT_EQ(run->player_box->front()->species, "kindlet");
  EXPECT_EQ(*run->player_party, Party{});
  // While the loan is out, the record is still built from the own team, so suspending now saves
  // nothing borrowed.
  EXPECT_EQ(run->suspend_record(), own_record);

  // What the battle does to the loan stays with the loan.
  run->player_box->front()->lv = 6;
  (*run->player_party)[0] = run->player_box->front();
  run->return_own_team();
  EXPECT_FALSE(run->team_on_loan());
  EXPECT_EQ(run->player_box, own_box);
  EXPECT_EQ(*run->player_box, own_units);
  EXPECT_EQ(run->player_party, own_party);
  EXPECT_EQ(*run->player_party, own_slots);
  EXPECT_EQ(run->suspend_record(), own_record);
  run->return_own_team();
  EXPECT_EQ(run->player_box, own_box) << "nothing to give back twice";
}

// One way to spoil a good record; the lambdas capture nothing and so convert to plain function
// pointers.
struct BadField {
  const char* what;
  void (*spoil)(rt::Value&);
};

// Each entry breaks one thing in the record made by fill(). The types are strict, so 10.5 is no
// money and 1 is no flag. Erasing the first box entry removes the verdling that stands in party
// slot 3, which leaves the slot pointing at a unit the box does not hold.
const BadField kBadFields[] = {
    {"money as text", [](rt::Value& v) { v["money"] = "10"; }},
    {"money as a real", [](rt::Value& v) { v["money"] = 10.5; }},
    {"run health as text", [](rt::Value& v) { v["player_hp"] = "full"; }},
    {"a count past int", [](rt::Value& v) { v["battles_won"] = 1ll << 40; }},
    {"a flag that is no bool", [](rt::Value& v) { v["event_flags"]["endgame"] = 1; }},
    {"a trainer that is no key", [](rt::Value& v) { v["defeated_trainers"].push_back(7); }},
    {"a party of five", [](rt::Value& v) { v["player_party"].as_array().pop_back(); }},
    {"a bad unit in the box", [](rt::Value& v) { v["player_box"].as_array()[1]["lv"] = 12; }},
    {"a bad enemy unit", [](rt::Value& v) { v["enemy_party"].as_array()[0]["species"] = "?"; }},
    {"a placed unit missing from the box",
     [](rt::Value& v) { v["player_box"].as_array().erase(v["player_box"].as_array().begin()); }},
    {"an unknown item", [](rt::Value& v) { v["item_bag"]["golden_ticket"] = 1; }},
    {"a negative item count", [](rt::Value& v) { v["item_bag"]["letter"] = -1; }},
    {"a box that is no list", [](rt::Value& v) { v["player_box"] = rt::Value::dict(); }},
    {"no dictionary at all", [](rt::Value& v) { v = rt::Value::array(); }},
};

// Restoring must be all or nothing. With a bad count in battles_won, for instance, the record's
// money of 245 is still valid, yet the node has to keep its 12.
TEST_F(PlayerDataTest, ABadFieldLeavesTheNodeAsItWas) {
  fill(*run, globals);
  const rt::Value good = run->suspend_record();
  auto* other = scene->make_child<PlayerData>("Other");
  tree.step();
  other->set_money(12);
  other->player_box->push_back(globals.generate_vesling("kindlet", 1));
  (*other->player_party)[0] = other->player_box->front();
  const rt::Value before = other->suspend_record();
  // Equal records could still hide units that were replaced by equal ones; comparing the party's
  // handles rules that out.
  const Party party_before = *other->player_party;
  for (const BadField& bad : kBadFields) {
    rt::Value record = good;
    bad.spoil(record);
    EXPECT_FALSE(other->restore(record)) << bad.what;
    EXPECT_EQ(other->suspend_record(), before) << bad.what;
    EXPECT_EQ(*other->player_party, party_before) << bad.what;
    EXPECT_EQ(other->money(), 12) << bad.what;
  }
}

TEST_F(PlayerDataTest, OnlyTheFieldsARecordHoldsAreWritten) {
  run->set_money(80);
  run->battles_won = 4;
  rt::Value record = rt::Value::dict();
  record["battles_won"] = 9;
  // These two keys are not fields of the run state. They must not make restore fail, and money,
  // which the record lacks, keeps its 80.
  record["npc_progression"] = rt::Value::dict();
  record["level"] = rt::Value::dict();
  ASSERT_TRUE(run->restore(record));
  EXPECT_EQ(run->battles_won, 9);
  EXPECT_EQ(run->money(), 80);
}

}  // namespace
}  // namespace game
