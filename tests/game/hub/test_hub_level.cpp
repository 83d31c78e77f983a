/*
 * Checks the hub level's own work over a run: its start, the stage steps, shop stock, battles,
 * music, suspending and continuing. Fake cutscenes and a fake player stand in for the story side,
 * so a test sees which sequence the level asked for without playing it. Most tests go through
 * start_run and then read the level, its NPC data and its player data after stepping the tree.
 * State in globals, such as LC_mode, suspended_game and resuming_game, has to be set before
 * start_run, because the level's start-up acts on it.
 */
#include "game/hub/hub_level.h"

#include <gtest/gtest.h>

#include "game/battle/hub_fakes.h"
#include "game/boot.h"
#include "game/menus/card_shop.h"
#include "game/menus/menus_node.h"
#include "game/menus/shop_card.h"
#include "game/menus/suspended_run.h"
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
#include "runtime/io/serializer.h"
#include "runtime/platform/platform.h"
#include "runtime/platform/resources.h"
#include "runtime/random/random.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/sprite.h"
#include "support/headless_game.h"
#include "support/temp_dir.h"

namespace game {
namespace {

class HubLevelTest : public test::HeadlessGameTest {
 protected:
  // The scene registry is filled and handed to the tree before a test builds a level, so scenes
  // the level asks for by path can be found.
  HubLevelTest() : HeadlessGameTest(808, 20) {
    install_sound();
    register_scenes(scenes);
    tree.set_service(&scenes);
    platform.set_data_dir(save_dir.path());
  }

  // A new run of the level as `player`, past its start-up.
  HubLevel& start_run(const std::string& player) {
    // The cutscenes go into the tree ahead of the level, which calls on them during its start-up.
    cutscenes = tree.root()->make_child<test::FakeCutscenes>();
    // The level is built outside the tree so that the walker can be put under Actors and named
    // first. add_child then takes ownership, and the fixture keeps plain pointers that are good
    // until the nodes are freed.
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
  // The key must be in the progression table, since the entry found is used unchecked; the
  // reference stays tied to that table, so copy it to keep a value across a stage step.
  const std::string& code(const char* key) const { return npc().progression.find(key)->dialogue; }
  MenusNode& ui() const { return *level->find_as<MenusNode>("UI/Menu"); }
  // The card shop shows the hub's stock: one card per record, the same records in order.
  void expect_shop_sells_the_stock() {
    // The shop gets a moment to take over a stock that has just changed.
    test_support::run_for(tree, 0.1);
    const std::vector<Unit>& stock = level->card_shop_stock();
    ASSERT_EQ(stock.size(), 6u);
    for (int i = 0; i < 6; ++i) {
      const ShopCard* card = ui().card_shop()->card(i);
      ASSERT_NE(card, nullptr) << "card " << i;
      // This compares the handles, so the shop has to show the hub's own records and not equal
      // copies.
      EXPECT_EQ(card->unit, stock[static_cast<std::size_t>(i)]) << "card " << i;
    }
  }

  rt::testing::TempDir save_dir;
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
  // The pool names species, but a card may be an evolved form of one. Each name is therefore
  // followed up to two evolutions on: step 0 tries the species itself, step 1 its evolution and
  // step 2 the one after, stopping early at a form that has none.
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
    // The roster's event list may name keys without a progression entry, and code() would fail on
    // those, so they are passed over.
    for (const std::string& key : level->roster_lists().events)
      if (npc().progression.find(key)) {
        EXPECT_NE(code(key.c_str()), "2") << key;
      }
  }
}

TEST_F(HubLevelTest, StageStepDrawsANewRosterAndKeepsTheStock) {
  start_run("Avel");
  // A copy, because the stock is compared again after the stage has moved on.
  const std::vector<Unit> stock = level->card_shop_stock();
  rt::start(level, level->advance_time());
  test_support::run_for(tree, 0.2);
  EXPECT_EQ(level->game_level(), 1);
  // A new run starts with the cursor at 0, so one stage step leaves it at 4.
  EXPECT_EQ(level->event_index(), 1 + 3);
  EXPECT_EQ(level->card_shop_stock(), stock);
  level->set_bgm();
  EXPECT_EQ(music("BGMPlayer").stream(), music::hub[1].path);
  for (int stage = 2; stage <= 3; ++stage) {
    rt::start(level, level->advance_time());
    test_support::run_for(tree, 0.2);
  }
  // The champion gets its opening code once the level has reached stage 3.
  EXPECT_EQ(code(level->champion().c_str()), "1");
}

// A trainer's battle offer, played as its script would: the battle's action starts the fight.
TEST_F(HubLevelTest, BattleFromATalkPlaysTheStageBattleMusicOverASilentHub) {
  start_run("Avel");
  auto* pell = level->find("Actors")->make_child<test::FakeActor>("Pell");
  // The opponent has to be set before the battle's action runs, as a talk with that actor would
  // have done.
  globals.enemy = pell;
  // "You're on!": the battle's action, and the tutorial's before it, run as the box reaches them.
  const ScriptWalk talk = walk_script(*find_script(npc().dialogue, "Pell", "1"), {0});
  int battles = 0;
  // Every action is performed in script order, so whatever the talk does ahead of the fight has
  // taken effect when the fight starts.
  for (const NpcAction& action : talk.actions) {
    perform(action, npc());
    if (action.op == NpcOp::start_battle) ++battles;
  }
  ASSERT_EQ(battles, 1);
  EXPECT_EQ(level->find("Battle")->child_count(), 1u);
  // The field is drawn on the screen over the map, under the menus.
  const auto* field = dynamic_cast<const rt::CanvasLayer*>(level->find("Battle"));
  ASSERT_NE(field, nullptr);
  EXPECT_GT(field->layer, 0);
  EXPECT_LT(field->layer, level->find_as<rt::CanvasLayer>("UI")->layer);
  EXPECT_EQ(run().battles_fought, 1);
  EXPECT_EQ(run().enemy_party, npc().battle_party("Pell", 0));
  EXPECT_EQ(globals.ui->state, UiState::locked);
  EXPECT_FALSE(walker->free);
  EXPECT_EQ(music("BattlePlayer").stream(), music::battle[0].path);
  EXPECT_DOUBLE_EQ(music("BattlePlayer").loop_offset(), music::battle[0].loop_offset);
  EXPECT_FLOAT_EQ(music("BattlePlayer").volume_linear(), 0.177f);
  // The hub's player is silenced but keeps its stream, as the next check shows, so its track is
  // still in place under the battle music.
  EXPECT_FLOAT_EQ(music("BGMPlayer").volume_linear(), 0.0f);
  EXPECT_EQ(music("BGMPlayer").stream(), music::hub[0].path);

  // Nobody fields a party for this key at this stage: nothing starts, nothing is counted.
  walker->free = true;
  // The first battle left the menus locked and the walker held. Both are reset so that a refused
  // start which touched them would show; the one battle still counted is Pell's.
  globals.ui->state = UiState::off;
  npc().start_battle("Kalvoth");
  EXPECT_EQ(level->find("Battle")->child_count(), 1u);
  EXPECT_EQ(run().battles_fought, 1);
  EXPECT_TRUE(walker->free);
  EXPECT_EQ(globals.ui->state, UiState::off);
}

// Suspend at stage 1, go through the save file as a new level would find it, and continue.
TEST_F(HubLevelTest, ContinuedRunComesBackEqualWithItsPartyLinkedToTheBox) {
  // Slot 1 of the party is filled below with the box's last record itself, not a copy. That
  // sharing is what a save could lose and what the end of the test looks for.
  start_run("Avel");
  run().player_box->push_back(globals.generate_vesling("kindlet", 3));
  run().player_box->push_back(globals.generate_vesling("brinnow", 4));
  (*run().player_party)[1] = run().player_box->back();
  run().set_money(57);
  rt::start(level, level->advance_time());
  test_support::run_for(tree, 4.0);
  // Everything needed for the comparison is copied out here, because the level and its NPC data
  // are freed before the second run.
  const rt::Value record = level->suspend_record();
  const ProgressionTable codes = npc().progression;
  const std::vector<Unit> stock = level->card_shop_stock();
  const int event_index = level->event_index();
  const int loop_index = level->loop_index();
  const std::vector<std::string> events = level->roster_lists().events;
  // queue_free waits for the tree, so a step is needed before the old level and cutscenes are
  // gone; otherwise the new run would start beside them.
  level->queue_free();
  cutscenes->queue_free();
  tree.step();

  // Encoding and decoding again drops anything that lived on merely as a shared object in memory.
  globals.suspended_game = *rt::decode_value(rt::encode_value(record)).value;
  globals.resuming_game = true;
  start_run("Avel");
  EXPECT_EQ(cutscenes->run_starts, std::vector<std::string>{"LC_start"});
  EXPECT_EQ(cutscenes->ends, 1);
  EXPECT_EQ(level->game_level(), 1);
  EXPECT_EQ(npc().progression, codes);
  EXPECT_EQ(level->event_index(), event_index);
  // The event list is shuffled anew: the cursor kept now points into a different order.
  EXPECT_NE(level->roster_lists().events, events);
  // The remainder wraps the index round the six cards: a saved 5 comes back as 0.
  EXPECT_EQ(level->loop_index(), (loop_index + 1) % 6);  // the TV has shown one more card
  ASSERT_EQ(level->card_shop_stock().size(), stock.size());
  // The loaded records are new objects, so their contents are compared rather than the handles.
  for (std::size_t i = 0; i < stock.size(); ++i) EXPECT_EQ(*level->card_shop_stock()[i], *stock[i]);
  EXPECT_EQ(run().money(), 57);
  ASSERT_EQ(run().player_box->size(), 2u);
  EXPECT_EQ((*run().player_party)[1], (*run().player_box)[1]);  // the same record again
  EXPECT_EQ(music("BGMPlayer").stream(), music::hub[1].path);
  expect_shop_sells_the_stock();
  // A continued run uses the record up: it is emptied and the resuming flag cleared, so the next
  // start is a new one.
  EXPECT_TRUE(globals.suspended_game.as_dict().size() == 0);
  EXPECT_FALSE(globals.resuming_game);
}

TEST_F(HubLevelTest, RecordThatFailsItsChecksIsRefusedAndKept) {
  globals.suspended_game = rt::Value::dict();
  globals.suspended_game["player_name"] = "Avel";
  // Money given as text is what makes this record fail.
  globals.suspended_game["money"] = "a lot";
  // Kept apart so that any change made to the record while it is being refused would show.
  const rt::Value kept = globals.suspended_game;
  globals.resuming_game = true;
  start_run("Avel");
  EXPECT_EQ(globals.suspended_game, kept);
  EXPECT_FALSE(globals.resuming_game);
  // Refusal means that no run begins at all, neither a continued nor a new one.
  EXPECT_TRUE(cutscenes->run_starts.empty());
  EXPECT_EQ(run().money(), 0);
  EXPECT_EQ(level->find_as<MenusNode>("UI/Menu")->gui_player()->stream(),
            "Files/SoundEffects/buzzer.wav");
}

// Two whole hub battles against the same trainer: the card shop is restocked after the second
// (an even count) only.
TEST_F(HubLevelTest, ShopIsRestockedAfterEveryEvenBattle) {
  // Asked for before the level starts, so that the battles are really fought to their end instead
  // of being stubbed.
  fight_real_battles();
  start_run("Avel");
  for (const char* species : {"kindlet", "brinnow", "verdling"})
    run().player_box->push_back(globals.generate_vesling(species, 9));
  // The party shares its records with the box.
  for (std::size_t i = 0; i < 3; ++i) (*run().player_party)[i] = (*run().player_box)[i];
  auto* pell = level->find("Actors")->make_child<test::FakeActor>("Pell");
  rt::Node* battles = level->find("Battle");
  std::vector<Unit> stock = level->card_shop_stock();
  for (int fought = 1; fought <= 2; ++fought) {
    globals.enemy = pell;
    npc().start_battle("Pell");
    ASSERT_EQ(battles->child_count(), 1u);
    // The post-battle talk's closing box frees the player, as a real actor's does.
    auto talk_over = [&] {
      // This predicate also acts: the fake actor cannot free the walker, so it is done here once
      // the talk is over. Comparing talks with fought keeps the first battle's talk from freeing
      // the walker during the second.
      if (pell->talks == fought && pell->dialogue_off()) walker->free = true;
      return battles->child_count() == 0 && globals.ui->state == UiState::off;
    };
    ASSERT_TRUE(test_support::run_until(tree, talk_over, 600));
    test_support::run_for(tree, 0.5);
    EXPECT_EQ(run().battles_fought, fought);
    EXPECT_EQ(pell->talks, fought);
    // After battle 1 both sides are false, so the stock must be unchanged; after battle 2 both are
    // true, so it must differ.
    EXPECT_EQ(level->card_shop_stock() != stock, fought == 2) << "after battle " << fought;
    // The baseline moves on, so each battle is judged against the stock just before it.
    stock = level->card_shop_stock();
  }
}

// A hub battle is drawn on the screen wherever the camera looks, over the map and under the
// menus, the HUD and the screen tint.
TEST_F(HubLevelTest, BattlesAreDrawnOnTheScreenBetweenTheMapAndTheMenus) {
  start_run("Avel");
  const auto* battles = dynamic_cast<const rt::CanvasLayer*>(level->find("Battle"));
  const auto* menus = dynamic_cast<const rt::CanvasLayer*>(level->find("UI"));
  ASSERT_NE(battles, nullptr);
  ASSERT_NE(menus, nullptr);
  EXPECT_GT(battles->layer, 0);
  EXPECT_LT(battles->layer, menus->layer);
}

TEST_F(HubLevelTest, TheCardShopSellsEachNewStock) {
  start_run("Avel");
  expect_shop_sells_the_stock();
  const std::vector<Unit> first = level->card_shop_stock();
  level->generate_shop_cards();
  // Without a real difference between the stocks, the last check could pass on cards the shop had
  // never replaced.
  ASSERT_NE(level->card_shop_stock(), first);
  expect_shop_sells_the_stock();
}

// The shopkeeper's talk opens the menus' card shop; a booster bought there comes from the hub's
// own pull, and its reveal shows the menus' pack in the booster's colour.
TEST_F(HubLevelTest, TheShopkeepersShopSellsTheHubsBoosters) {
  start_run("Avel");
  // The hub has no booster node of its own at this path; the reveal uses the pack in the menus,
  // which is read at the end.
  EXPECT_EQ(level->find("CanvasLayer/GetCard/Booster"), nullptr);
  run().set_money(100);
  npc().show_card_shop();
  auto shop_open = [this] { return ui().state == UiState::card_shop; };
  ASSERT_TRUE(test_support::run_until(tree, shop_open, 600));
  tap(rt::Action::down);
  ASSERT_EQ(ui().card_shop()->card_shop_line(), CardShop::boosters_line);
  tap(rt::Action::right);
  tap(rt::Action::Accept);
  // The same wait serves after the purchase, since the menus return to the card shop when the
  // reveal is over; the box size below confirms that something was bought.
  ASSERT_TRUE(test_support::run_until(tree, shop_open, 600));
  ASSERT_EQ(run().player_box->size(), 1u);
  // One step to the right along the boosters line reaches the blue one, so both the pull and the
  // pack have to be blue.
  EXPECT_EQ(run().player_box->front()->rix.color, Colour::blue);
  EXPECT_EQ(run().money(), 100 - CardShop::kBoosterPrice);
  const auto* back = ui().get_card_booster()->find_as<rt::ColorRect>("BG");
  EXPECT_EQ(back->color, rt::Color::hex(game.vesl_types.color(Colour::blue, Shade::dark).c_str()));
}

TEST_F(HubLevelTest, SuspendingStoresTheRecordUnlessTheEndgameHasBegun) {
  start_run("Avel");
  rt::start(level, suspend_game(*level));
  // Read without stepping the tree: the record is stored before suspend_game first waits.
  EXPECT_EQ(globals.suspended_game, level->suspend_record());
  EXPECT_EQ(globals.suspended_game.find("level")->find("game_level")->as_int(), 0);

  // The earlier record is cleared, so a second one written in spite of the endgame flag would be
  // seen.
  globals.suspended_game = rt::Value::dict();
  run().event_flags.set("endgame", true);
  rt::start(level, suspend_game(*level));
  EXPECT_EQ(globals.suspended_game, rt::Value::dict());
  EXPECT_EQ(level->find_as<MenusNode>("UI/Menu")->gui_player()->stream(),
            "Files/SoundEffects/buzzer.wav");
}

// The hall's TV as the map builds it: two creature sprites taking turns at its centre.
TEST_F(HubLevelTest, TvShowsTheShopCardsInTurnWithTheirBaseStats) {
  // The level is put together by hand instead of through start_run, because the TV's nodes are
  // looked up and checked before the level enters the tree.
  cutscenes = tree.root()->make_child<test::FakeCutscenes>();
  auto made = std::make_unique<HubLevel>();
  // The level's own map objects hold the TV.
  rt::Node* screen = made->find("Objects/TV Screen/Sprites");
  ASSERT_NE(screen, nullptr);
  auto* one = screen->find_as<rt::Sprite>("Sprite1");
  auto* two = screen->find_as<rt::Sprite>("Sprite2");
  rt::Node* bars = screen->find("Bars");
  ASSERT_TRUE(one && two && bars && screen->find("BG") && screen->find("SpriteShadow"));
  EXPECT_FALSE(made->find_as<rt::Node2D>("Objects/TV Screen/KQV")->is_visible());
  walker = made->find("Actors")->make_child<test::FakeHubPlayer>();
  level = tree.root()->add_child(std::move(made));

  // Seven cards for a stock of six, so the last round proves the return to the first card.
  for (int card = 0; card < 7; ++card) {
    // Each card has slid in by 0.65 s after the last, and stays 3 s more.
    test_support::run_for(tree, card == 0 ? 0.8 : 3.5);
    const SpeciesRecord& shown = level->card_shop_stock()[card % 6]->rix;
    // The sprites swap roles with every card: Sprite2 brings in card 0, Sprite1 card 1, and so on.
    // The other one must be back at its waiting place to the right.
    rt::Sprite* centre = card % 2 == 0 ? two : one;
    rt::Sprite* waiting = card % 2 == 0 ? one : two;
    EXPECT_EQ(centre->position, (rt::Vec2{38, 13})) << card;
    EXPECT_EQ(waiting->position, (rt::Vec2{84, 13})) << card;
    EXPECT_EQ(centre->frame, shown.sprite) << card;
    // A bar's scale is the stat over 100, capped at full: 45 gives 0.45 and 120 gives 1.0.
    EXPECT_DOUBLE_EQ(bars->find_as<rt::Node2D>("HP")->scale.x, std::min(1.0, shown.health / 100.0))
        << card;
    EXPECT_DOUBLE_EQ(bars->find_as<rt::Node2D>("Speed")->scale.x,
                     std::min(1.0, shown.speed / 100.0))
        << card;
    // The index already names the next card: 1 while card 0 shows, 0 while card 5 does.
    EXPECT_EQ(level->loop_index(), (card + 1) % 6) << card;
  }
}

}  // namespace
}  // namespace game
