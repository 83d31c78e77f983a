// The end of a battle: the result by the share of health lost, the result panel, the hub's
// records, talk, prize, run health and stage change, experience with level-ups and evolutions
// for the field and the box, the streak and Versus routes, the glitch species' level drain and
// flicker, and the streak branch of the level-raising item against a fielded battle.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <string>
#include <vector>

#include "game/battle/battle_results.h"
#include "game/battle/hub_fakes.h"
#include "game/battle/turn_loop.h"
#include "game/state/core_scene.h"
#include "game/state/item_catalogue.h"
#include "game/state/music_table.h"
#include "runtime/audio/clip_library.h"
#include "runtime/audio/mixer.h"
#include "runtime/core/scene_registry.h"
#include "runtime/input/input.h"
#include "runtime/platform/fake_file_dialog.h"
#include "runtime/platform/resources.h"
#include "runtime/render/label.h"
#include "runtime/render/rich_text_label.h"
#include "runtime/render/sprite.h"
#include "support/battle_fixture.h"
#include "support/temp_dir.h"

namespace game::test {
namespace {

// The reference is passed by value, so the coroutine frame keeps its own copy across suspensions.
// The returned optional is dropped because the tests read `battle_result` and the panel instead.
rt::Task<> decide(rt::Ref<BattleScene> battle) {
  [[maybe_unused]] const std::optional<bool> won = co_await battle->results().get_battle_result();
}

// A hub run around the battle: the level with its music players and `Battle` node, the menus,
// the run state, the NPC data, the opponent "Marla", the walking player and the cutscene
// director, and sound services so that units may play their sounds.
class ResultsTest : public BattleTest {
 protected:
  // The services are set before any node is made, so nodes entering the tree can already find
  // them. The globals then describe an ordinary hub run against `actor`; tests of other modes flip
  // these flags before they open a battle.
  ResultsTest() {
    tree.set_service(&mixer);
    tree.set_service(&clips);
    input.install(tree);
    level = tree.root()->make_child<FakeHub>();
    menus = level->make_child<FakeMenus>();
    run = level->make_child<PlayerData>();
    npc = level->make_child<FakeNpcData>();
    actor = level->make_child<FakeActor>("Marla");
    walker = level->make_child<FakeHubPlayer>();
    cutscenes = level->make_child<FakeCutscenes>();
    tree.step();
    globals.enemy = actor;
    globals.test_mode = false;
    globals.normal_mode = true;
    globals.pre_battle_formation = false;
  }
  // The tree is inherited while the mixer is a member of this class, and C++ destroys derived
  // members before the base. Without this loop the nodes would outlive the mixer they stop their
  // sounds on.
  ~ResultsTest() override {
    // Players stop their sounds as they leave, so every node goes while the mixer lives.
    rt::Node* root = tree.root();
    while (root->child_count() > 0) root->remove_child(root->child(0));
  }

  // A record of `species` at `level` fighting with tackle, its ability off.
  Unit record(const std::string& species, int level) {
    Unit made = unit(species, level);
    made->rix.slot1 = made->rix.slot3 = {"tackle", "tackle"};
    return made;
  }
  // A strong unit below level 9 that no battle's experience levels.
  Unit seasoned_fighter() {
    // The bar of a million keeps gained experience as a plain running total, so a test can compare
    // `exp` with the exact amount given, with no level-up taking part of it away.
    Unit made = fighter();
    made->lv = 5;
    made->exp = 0;
    made->max_exp = 1e6;
    return made;
  }
  // Tests that let a battle fight by itself count on this unit beating `weakling`, whichever side
  // it stands on. Weakening it would make their results uncertain.
  Unit fighter() { return custom(200, 200, 99, 5); }
  Unit weakling() { return custom(5, 1, 1, 1); }

  // Puts `party` in the front row of the run's party (and in the box), `enemies` in the
  // opponent's party; `box` joins the box only.
  void field(const std::vector<Unit>& party, const std::vector<Unit>& enemies,
             const std::vector<Unit>& box = {}) {
    // Box and party receive the same shared record, so a change made through one shows in the
    // other. Party members also take the first box indices, which tests rely on when they read
    // `player_box` by number.
    for (std::size_t i = 0; i < party.size(); ++i) {
      run->player_box->push_back(party[i]);
      (*run->player_party)[i] = party[i];
    }
    // Benched units follow the party in the box: with one fielded unit the first of them is at
    // index 1, with two at index 2.
    for (const Unit& benched : box) run->player_box->push_back(benched);
    for (std::size_t i = 0; i < enemies.size(); ++i) (*run->enemy_party)[i] = enemies[i];
  }

  // A battle under the level's `Battle` node, run until it has put both sides on the field. A
  // display battle stops there; the others fight on by themselves.
  BattleScene& open_battle(bool display = false) {
    // Ownership passes to the `Battle` node, leaving a plain pointer in `battle` and a checked
    // reference in `ref`. Once a hub battle may have freed itself, only `ref` can tell, and
    // `battle` must not be followed.
    auto owned = std::make_unique<BattleScene>();
    owned->display_mode = display;
    battle = level->find("Battle")->add_child(std::move(owned));
    ref = battle;
    run_until([this] { return globals.battle.get() == battle; }, 1);
    tree.step();
    return *battle;
  }
  // A display battle standing as between two streak battles: its team copies taken.
  BattleScene& open_field(const std::vector<Unit>& party, const std::vector<Unit>& enemies,
                          const std::vector<Unit>& box = {}) {
    // Three seconds let the set-up finish before the copies are taken. The copies stand for the
    // sides as they started, so a test can afterwards empty a live slot, as for a fallen unit, and
    // still have that unit counted.
    field(party, enemies, box);
    open_battle(true);
    run_for(3);
    battle->player_team_copy = battle->player_team;
    battle->enemy_team_copy = battle->enemy_team;
    return *battle;
  }

  // Runs the battle to its end, where a hub battle frees itself; the virtual time it went.
  double run_until_freed() {
    // The wait is capped at 600 virtual seconds. Afterwards the battle is gone, so callers check
    // what outlives it: the run, the NPC data, the menus and the music players.
    run_until([this] { return !ref; }, 600);
    return tree.now_seconds();
  }
  void run_task(rt::Task<> task) {
    // The task hangs on a node of its own beside the level, so it is not tied to the life of the
    // battle or of any unit it works on.
    rt::TaskRef running = rt::start(tree.root()->make_child<rt::Node>("Driver"), std::move(task));
    run_until([&running] { return running.done(); }, 120);
  }
  // Slots count from 1 here but from 0 in `player_team`, so `player_unit(2)` is index 1. The slot
  // must still hold a unit, as the reference is followed unchecked.
  UnitScene& player_unit(int slot = 1) { return *battle->player_team[slot - 1]; }

  rt::Mixer mixer;
  rt::Resources resources;
  // The lambda resolves paths through `resources`, so that member has to stay declared above this
  // one: it is then built earlier and destroyed later.
  rt::ClipLibrary clips{[this](const std::string& path) { return resources.resolve(path); }};
  rt::Input input;
  FakeHub* level = nullptr;
  FakeMenus* menus = nullptr;
  PlayerData* run = nullptr;
  FakeNpcData* npc = nullptr;
  FakeActor* actor = nullptr;
  FakeHubPlayer* walker = nullptr;
  FakeCutscenes* cutscenes = nullptr;
  // Turns empty when the battle is freed, which makes it the test for whether a battle is still
  // standing.
  rt::Ref<BattleScene> ref;
};

// ------------------------------------------------------------------ the result

struct ShareCase {
  const char* name;
  double player_lost, enemy_lost;  // shares of each side's unit
  // The starting health recorded for each side. It is given apart from the shares because it can
  // differ from the 100 health of the single fielded unit, as with a summoned unit or an empty
  // side.
  double player_total, enemy_total;
  const char* result;
};

class ResultShareTest : public ResultsTest, public ::testing::WithParamInterface<ShareCase> {};

// Each row sets the remaining health from its share: 0.3 lost leaves 70 of 100, and 0.5 leaves 50,
// so the player wins. A tie goes to the enemy, even when neither side lost anything.
TEST_P(ResultShareTest, PlayerWinsOnlyByLosingAStrictlySmallerShare) {
  const ShareCase& c = GetParam();
  open_field({custom(20, 10, 10, 3)}, {custom(20, 10, 10, 3)});
  // The lines below write 100 as the full health of both units, so a change in how `custom`
  // derives health must stop the test here.
  ASSERT_EQ(player_unit().max_hp(), 100);
  player_unit().cur_hp = 100 * (1 - c.player_lost);
  battle->enemy_team[0]->cur_hp = 100 * (1 - c.enemy_lost);
  battle->player_hp = c.player_total;
  battle->enemy_hp = c.enemy_total;
  // A total of 0 has to go with a start copy that holds no units; otherwise the enemy's counted
  // health would contradict its recorded total.
  if (c.enemy_total == 0) battle->enemy_team_copy = TeamSlots();
  run_task(decide(battle));
  EXPECT_EQ(battle->battle_result, c.result);
}

// The trailing lambda turns `name` into the test's suffix. GoogleTest wants these suffixes unique
// and made of letters and digits, which is why the names are run together.
INSTANTIATE_TEST_SUITE_P(
    Shares, ResultShareTest,
    ::testing::Values(ShareCase{"SmallerShareWins", 0.3, 0.5, 100, 100, "win"},
                      ShareCase{"EqualSharesLose", 0.4, 0.4, 100, 100, "lose"},
                      ShareCase{"NothingLostLoses", 0, 0, 100, 100, "lose"},
                      ShareCase{"BothWipedLose", 1, 1, 100, 100, "lose"},
                      ShareCase{"WipeoutWins", 0, 1, 100, 100, "win"},
                      // A summoned enemy adds to the total but is not in the start copy.
                      ShareCase{"SummonedUnitCountsInTheTotalOnly", 0.1, 0.5, 100, 200, "win"},
                      // No division by zero: an enemy side that started with no health lost
                      // nothing, so the player cannot have lost less.
                      ShareCase{"EnemyWithoutStartingHealthBeatsThePlayer", 0, 0, 100, 0, "lose"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsTest, PanelShowsTheSharesTakenAndAWinsBonuses) {
  open_field({custom(20, 10, 10, 3), custom(20, 10, 10, 3)}, {custom(20, 10, 10, 3)});
  battle->player_hp = 200;
  battle->enemy_hp = 100;
  // Two units of 100 make a side of 200, so losing 60 here is 30 %. Spreading the health over two
  // units shows that the share is taken over the whole side.
  player_unit(1).cur_hp = 40;  // 30 % of the side lost, no unit fallen
  player_unit(2).cur_hp = 100;
  battle->enemy_team[0]->cur_hp = 0;
  // The live slot is emptied as it is for a fallen unit, while the start copy still refers to it.
  // The wipeout must therefore be found without the live slot.
  battle->enemy_team[0] = UnitRef();
  run_task(decide(battle));
  ASSERT_EQ(battle->battle_result, "win");
  // The enemy panel shows the 30 % it took (not 31 from the sum's rounding); the player's 100 %
  // doubled by the wipeout and again by the flawless win.
  EXPECT_EQ(battle->find_as<rt::Label>("BattleResults/EnemyTeam/Score")->text, "30%");
  EXPECT_EQ(battle->find_as<rt::Label>("BattleResults/PlayerTeam/Score")->text, "400%");
  rt::Node* notices = battle->find("BattleResults/PlayerTeam/VBoxContainer");
  // Asserted rather than expected, since the next lines follow both children and would otherwise
  // dereference a missing one.
  ASSERT_EQ(notices->child_count(), 2u);
  EXPECT_EQ(notices->child(0)->find_as<rt::RichTextLabel>("Label")->text,
            "[color=fffaf6]enemy wipeout:[/color] [color=f6ce29]2x");
  // The flawless bonus depends on no unit having fallen, not on health: the side lost 30 % and
  // still earns it.
  EXPECT_EQ(notices->child(1)->find_as<rt::RichTextLabel>("Label")->text,
            "[color=fffaf6]flawless victory:[/color] [color=f6ce29]2x");
  EXPECT_EQ(level->music("BattlePlayer")->stream(), music::victory[0].path);
}

// Equal halves are used on purpose: the tie is a loss, yet both panels still show the 50 % their
// side took from the other.
TEST_F(ResultsTest, PanelOfALossHasNoBonusAndKeepsTheBattleMusic) {
  open_field({custom(20, 10, 10, 3)}, {custom(20, 10, 10, 3)});
  battle->player_hp = battle->enemy_hp = 100;
  player_unit().cur_hp = 50;
  battle->enemy_team[0]->cur_hp = 50;
  run_task(decide(battle));
  EXPECT_EQ(battle->battle_result, "lose");
  EXPECT_EQ(battle->find_as<rt::Label>("BattleResults/PlayerTeam/Score")->text, "50%");
  EXPECT_EQ(battle->find_as<rt::Label>("BattleResults/EnemyTeam/Score")->text, "50%");
  EXPECT_EQ(battle->find("BattleResults/PlayerTeam/VBoxContainer")->child_count(), 0u);
  EXPECT_EQ(level->music("BattlePlayer")->stream(), "");
  EXPECT_TRUE(run->defeated_trainers.empty());
}

// ------------------------------------------------------------------ hub routing

TEST_F(ResultsTest, HubWinRecordsTalksPaysAndFreesTheBattleAfterTheTalk) {
  // Two is a count at which a booster is due and the shop restocks, but at which the stage does
  // not end, so all three outcomes can be checked in one battle.
  run->battles_fought = 2;
  const Unit benched = record("kindlet", 1);
  field({fighter()}, {weakling()}, {benched});
  // Starts from a state other than the expected one, so that `off` at the end proves the menus
  // were released.
  menus->state = UiState::locked;
  // The volumes start as they stand during a battle, hub music silent and battle music audible, so
  // the swap checked at the end must come from the fades.
  level->music("BGMPlayer")->set_volume_linear(0);
  level->music("BattlePlayer")->set_volume_linear(0.177f);
  open_battle();
  const double freed_at = run_until_freed();

  // The keys are written from the trainer's side: the player's win is fetched as Marla's `lose`.
  EXPECT_EQ(npc->calls, (std::vector<std::string>{"dialogue Marla 1_lose", "result Marla lose"}));
  EXPECT_EQ(run->battles_won, 1);
  EXPECT_EQ(run->battles_lost, 0);
  EXPECT_EQ(run->defeated_trainers, std::vector<std::string>{"Marla"});
  EXPECT_TRUE(globals.booster_due);
  EXPECT_EQ(actor->talks, 1);
  EXPECT_GT(actor->closed_at, 0);
  // The talk must have closed by the time the battle is freed; freeing it earlier would cut the
  // conversation short.
  EXPECT_LE(actor->closed_at, freed_at);
  EXPECT_EQ(menus->state, UiState::off);
  EXPECT_EQ(menus->hint_toggles, 2);  // to the battle's hint and back
  // Three quarters of the 140 a fielded unit gets. It is below the 165 that a level 1 record
  // needs, so no level-up takes anything from the figure.
  EXPECT_DOUBLE_EQ(benched->exp, 105);
  ASSERT_EQ(npc->paid.size(), 1u);
  // The prize is drawn at random, so only its range can be checked; the money line then ties the
  // run's purse to the amount actually drawn.
  EXPECT_GE(npc->paid[0], 10);
  EXPECT_LE(npc->paid[0], 18);
  EXPECT_EQ(run->money(), npc->paid[0]);
  EXPECT_EQ(level->restocks, 1);
  EXPECT_EQ(cutscenes->stage_changes, 0);
  // The fades go on after the battle is freed, because the players belong to the level. The extra
  // tenth of a second lets them finish.
  run_for(2.1);
  EXPECT_FLOAT_EQ(level->music("BattlePlayer")->volume_linear(), 0);
  EXPECT_FLOAT_EQ(level->music("BGMPlayer")->volume_linear(), 0.177f);
}

TEST_F(ResultsTest, HubLossCountsForTheTrainerCostsRunHealthAndPaysHalf) {
  // An odd count that is also not the second battle, so neither a restock nor a booster is
  // expected whatever the result.
  run->battles_fought = 1;
  field({weakling()}, {fighter()});
  open_battle();
  run_until_freed();
  EXPECT_EQ(npc->calls, (std::vector<std::string>{"dialogue Marla 1_win", "result Marla win"}));
  EXPECT_EQ(run->battles_lost, 1);
  EXPECT_TRUE(run->defeated_trainers.empty());
  EXPECT_FALSE(globals.booster_due);
  EXPECT_EQ(npc->health_losses, 1);
  EXPECT_DOUBLE_EQ(run->player_hp, 80);
  ASSERT_EQ(npc->paid.size(), 1u);
  // Half of the winner's 10 to 18.
  EXPECT_GE(npc->paid[0], 5);
  EXPECT_LE(npc->paid[0], 9);
  EXPECT_EQ(level->restocks, 0);
}

TEST_F(ResultsTest, LosingTheLastRunHealthEndsOnTheResultsScreenUnpaid) {
  // One loss costs 20 run health, so this one uses up the rest. The sixth battle would otherwise
  // end the stage, which shows that the end of the run takes precedence over both the prize and
  // the stage change.
  run->player_hp = 20;
  run->battles_fought = 6;
  field({weakling()}, {fighter()});
  open_battle();
  run_until_freed();
  EXPECT_EQ(menus->game_overs, std::vector<bool>{false});
  EXPECT_TRUE(npc->paid.empty());
  EXPECT_EQ(cutscenes->stage_changes, 0);
}

TEST_F(ResultsTest, LastBattleOfAStageAdvancesItAndLeavesTheHubMusicToIt) {
  run->battles_fought = 6;
  field({fighter()}, {weakling()});
  // The hub music starts silent and must still be silent after the fades: on a stage change the
  // battle does not bring it back.
  level->music("BGMPlayer")->set_volume_linear(0);
  open_battle();
  run_until_freed();
  run_for(2.1);
  EXPECT_EQ(cutscenes->stage_changes, 1);
  EXPECT_FLOAT_EQ(level->music("BGMPlayer")->volume_linear(), 0);
}

TEST_F(ResultsTest, CutsceneBattleHasNoTalkAndWaitsForThePlayerToBeFreed) {
  globals.in_cutscene = true;
  // Holds the battle after its end. While the player is not free it must neither pay nor free
  // itself, and the three seconds below give it time to do so wrongly.
  walker->free = false;
  field({fighter()}, {weakling()});
  open_battle();
  // `ref` is tested first so that the condition never follows a battle that is already gone.
  run_until([this] { return ref && ref->battle_over; }, 300);
  run_for(3);
  EXPECT_TRUE(ref);
  EXPECT_TRUE(npc->paid.empty());
  walker->free = true;
  run_until_freed();
  EXPECT_EQ(actor->talks, 0);
  EXPECT_EQ(npc->paid.size(), 1u);
}

// Battle 8 shows that an even count is not enough: apart from the second battle, only multiples of
// six make a booster due.
TEST_F(ResultsTest, BoosterIsDueAfterTheSecondAndEverySixthBattle) {
  for (const auto& [fought, due] : std::vector<std::pair<int, bool>>{
           {1, false}, {2, true}, {6, true}, {8, false}, {12, true}}) {
    // Cleared for each round, since a flag left over from the previous row would hide a battle
    // that failed to set it.
    globals.booster_due = false;
    run->battles_fought = fought;
    // `field` appends to the box but overwrites the party slot, so without this the fighters of
    // earlier rounds would pile up in the box.
    run->player_box->clear();
    field({fighter()}, {weakling()});
    open_battle();
    run_until_freed();
    EXPECT_EQ(globals.booster_due, due) << "battle " << fought;
  }
}

TEST_F(ResultsTest, EndBattleRunsOnceWhenTheEndIsAskedForAgain) {
  field({fighter()}, {weakling()});
  open_battle();
  // The first repeat comes as soon as a result exists, while the end is still running and the
  // battle is still there. The second comes a second later and goes through `ref`, because the
  // battle may have left by then.
  run_until([this] { return !battle->battle_result.empty(); }, 300);
  battle->turns().finish_battle();
  run_for(1);
  if (ref) ref->turns().finish_battle();
  run_until_freed();
  EXPECT_EQ(run->battles_won + run->battles_lost, 1);
  // One dialogue and one recorded result; a second pass through the end would make four.
  EXPECT_EQ(npc->calls.size(), 2u);
  EXPECT_EQ(npc->paid.size(), 1u);
  EXPECT_EQ(actor->talks, 1);
}

TEST_F(ResultsTest, TitleBattleRecordsNothingAndStays) {
  globals.test_mode = true;
  globals.normal_mode = false;
  BattleScene& title = start(TeamSpec{fighter()}, TeamSpec{weakling()});
  ref = &title;
  ASSERT_TRUE(run_to_end());
  // Ten idle seconds give a delayed talk, record or release time to show up before the checks that
  // none happened.
  run_for(10);
  EXPECT_TRUE(ref);
  EXPECT_TRUE(npc->calls.empty());
  EXPECT_EQ(run->battles_won, 0);
  EXPECT_TRUE(run->defeated_trainers.empty());
  EXPECT_FLOAT_EQ(title.find_as<rt::Node2D>("BattleResults")->modulate.a, 0);
}

struct PrizeCase {
  int stage;
  bool won;
  bool lc;
  const char* player;
  int fought;
  // Both bounds are inclusive, and they already contain the halving for a loss and any bonus of
  // the row.
  double low, high;
  bool stage_ends;
};

// The rows can be checked against each other. Stage 0 pays 10 to 18 for a win and 5 to 9 for a
// loss. The stage 2 loss of 15 to 19 is half of 30 to 38, and the rows with `LC_mode` on expect
// one and a half times that, 45 to 57. Stages end at battles 6, 12 and 18.
TEST_F(ResultsTest, PrizeRestockAndStageChangeFollowTheStageAndTheRun) {
  const PrizeCase cases[] = {
      {0, false, false, "Avel", 3, 5, 9, false},     {0, true, false, "Avel", 6, 10, 18, true},
      {1, true, false, "Varkul", 12, 80, 112, true}, {2, true, true, "Avel", 17, 45, 57, false},
      {2, false, false, "Avel", 18, 15, 19, true},   {3, true, true, "Avel", 20, 45, 57, false},
  };
  open_field({fighter()}, {weakling()});
  for (const PrizeCase& c : cases) {
    // Several draws per row, since a single random prize could fall inside the range by luck.
    for (int draw = 0; draw < 12; ++draw) {
      level->stage = c.stage;
      globals.LC_mode = c.lc;
      walker->name = c.player;
      run->battles_fought = c.fought;
      // Restored on every draw so that a series of lost rows cannot run the health down to the
      // unpaid end of the run.
      run->player_hp = 100;
      battle->battle_result = c.won ? "win" : "lose";
      npc->paid.clear();
      // The fakes count upwards, so they are zeroed per draw and each expectation below is about a
      // single call.
      cutscenes->stage_changes = level->restocks = 0;
      run_task(battle->results().post_battle());
      ASSERT_EQ(npc->paid.size(), 1u);
      EXPECT_GE(npc->paid[0], c.low) << c.stage << " " << c.player;
      EXPECT_LE(npc->paid[0], c.high) << c.stage << " " << c.player;
      // Halves and bonuses must still leave a whole amount of money.
      EXPECT_EQ(npc->paid[0], std::trunc(npc->paid[0]));
      EXPECT_EQ(level->restocks, c.fought % 2 == 0 ? 1 : 0);
      EXPECT_EQ(cutscenes->stage_changes, c.stage_ends ? 1 : 0);
    }
  }
}

struct MusicCase {
  int stage;
  int fought;
  const char* opponent;
  float hub_volume;  // BGMPlayer once the fades are over
};

// Each silent row has one cause. Battle 6 ends the stage, while 20 and 8 are not multiples of six,
// so there the silence comes from the finals and from the boss.
TEST_F(ResultsTest, HubMusicComesBackUnlessTheStageEndsOrTheFinalsOrTheBossPlay) {
  FakeActor* boss = level->make_child<FakeActor>("Varkul");
  open_field({fighter()}, {weakling()});
  for (const MusicCase& c : {MusicCase{0, 3, "Marla", 0.177f}, MusicCase{0, 6, "Marla", 0},
                             MusicCase{3, 20, "Marla", 0}, MusicCase{1, 8, "Varkul", 0}}) {
    level->stage = c.stage;
    run->battles_fought = c.fought;
    globals.enemy = std::string(c.opponent) == "Varkul" ? static_cast<rt::Node*>(boss) : actor;
    // Both volumes are put back for every row, as the previous row's fades have already moved
    // them.
    level->music("BattlePlayer")->set_volume_linear(0.177f);
    level->music("BGMPlayer")->set_volume_linear(0);
    battle->results().end_battle_bgm();
    run_for(2.1);
    EXPECT_FLOAT_EQ(level->music("BattlePlayer")->volume_linear(), 0);
    EXPECT_FLOAT_EQ(level->music("BGMPlayer")->volume_linear(), c.hub_volume) << c.stage;
  }
}

// ------------------------------------------------------------------ experience

struct LevelCase {
  const char* name;
  int level;
  // Negative when the record starts with more than a full bar, which is how one battle can be made
  // to pass several levels.
  double below_full;  // the record's exp is max_exp minus this before the battle's 140
  int level_after;
  std::vector<std::string> labels;  // the level label's texts while the bar runs
};

class LevelUpTest : public ResultsTest, public ::testing::WithParamInterface<LevelCase> {};

// A level needs more than a full bar: 140 short plus 140 gained is exactly full and stays at level
// 2, while 139 short leaves 1 point over and reaches level 3.
TEST_P(LevelUpTest, ExperienceLevelsOncePerFullBarPassed) {
  const LevelCase& c = GetParam();
  Unit mine = record("kindlet", c.level);
  mine->exp = mine->max_exp - c.below_full;
  const double start_exp = mine->exp;
  open_field({mine}, {weakling()});
  std::vector<std::string> labels;
  // Samples the label every frame and keeps only changes, so a skipped or repeated level would
  // show in the list. The hook refers to a local vector, so the tree must not be stepped once the
  // test body has returned.
  tree.add_hook(rt::FramePhase::advance, [this, &labels](double) {
    if (!battle->player_team[0]) return;
    const std::string& text = battle->player_team[0]->find_as<rt::Label>("UnitUI/LvLabel")->text;
    if (labels.empty() || labels.back() != text) labels.push_back(text);
  });
  // Taken before the task starts, so the list begins with the old level even if the first sampled
  // frame already shows a new one.
  labels.push_back(player_unit().find_as<rt::Label>("UnitUI/LvLabel")->text);
  run_task(battle->results().start_exp());
  EXPECT_EQ(mine->lv, c.level_after);
  EXPECT_EQ(labels, c.labels);
  // Nothing carries over at the top level. From level 8, 100 short, the gain passes the bar by 40,
  // and the record ends with exactly a full bar.
  if (c.level_after == 9) {
    EXPECT_DOUBLE_EQ(mine->exp, mine->max_exp);
  }
  if (c.level == 9) {
    EXPECT_DOUBLE_EQ(mine->exp, start_exp);
  }
  EXPECT_FALSE(player_unit().getting_exp);
}

INSTANTIATE_TEST_SUITE_P(
    Bars, LevelUpTest,
    ::testing::Values(LevelCase{"ExactlyFullStaysUnlevelled", 2, 140, 2, {"lv2"}},
                      LevelCase{"OnePointMoreLevels", 2, 139, 3, {"lv2", "lv3"}},
                      // 165 to the next level, 247.5 to the one after: 440 banked is two.
                      LevelCase{"TwoLevelsInOneGo", 1, 165 - 300, 3, {"lv1", "lv2", "lv3"}},
                      LevelCase{"ReachingNineKeepsTheBarFull", 8, 100, 9, {"lv8", "lv9"}},
                      LevelCase{"LevelNineGetsNothing", 9, 0, 9, {"lv9"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsTest, LevelUpEvolvesTheUnitInTheBoxThePartyAndOnTheField) {
  Unit mine = record("verdling", 2);  // evolves at level 3
  // The gain of 140 passes the bar by 1, and that single point must survive the change of form.
  mine->exp = mine->max_exp - 139;
  mine->bonus_power = 7;
  open_field({mine}, {weakling()});
  // The node is fetched before the level-up and checked after it: evolution gives the same node a
  // new record and does not replace the node.
  UnitScene& node = player_unit();
  run_task(battle->results().start_exp());
  const Unit evolved = (*run->player_box)[0];
  EXPECT_EQ(evolved->species, "verdik");
  EXPECT_EQ(evolved->lv, 3);
  EXPECT_NEAR(evolved->exp, 1, 1e-9);
  EXPECT_EQ(evolved->bonus_power, 7);
  // The evolved form is a new record with its own id, so `mine` is out of date from here and every
  // holder must have been switched to the new one.
  EXPECT_NE(evolved->id, mine->id);
  EXPECT_EQ((*run->player_party)[0], evolved);
  EXPECT_EQ(node.unit_dict, evolved);
  EXPECT_EQ(node.sprite_2d()->frame, evolved->rix.sprite);
  EXPECT_EQ(node.find_as<rt::Label>("UnitUI/LvLabel")->text, "lv3");
  EXPECT_EQ(node.find("Sprite/Evolved"), nullptr);  // the cross-fade copy is gone
  EXPECT_EQ(node.unit_name, "Verdling");            // the battle keeps its own stats
}

// After the gain the record stands 400 over its bar. Reaching level 3 evolves it, and the
// remaining 400 passes the new form's 371.25, ending at level 4 with 28.75 left.
TEST_F(ResultsTest, EvolutionPassedOnTheWayKeepsLevellingTheNewForm) {
  Unit mine = record("verdling", 2);
  // One level to 3 (and so the evolution), then 400 banked against the new form's 371.25.
  mine->exp = mine->max_exp + 400 - 140;
  open_field({mine}, {weakling()});
  run_task(battle->results().start_exp());
  const Unit evolved = (*run->player_box)[0];
  EXPECT_EQ(evolved->species, "verdik");
  EXPECT_EQ(evolved->lv, 4);
  EXPECT_EQ(player_unit().unit_dict, evolved);
}

TEST_F(ResultsTest, BoxUnitsGetThreeQuartersAndLevelAndEvolveInTheirRows) {
  Unit kindlet = record("kindlet", 1);
  // Boxed units get 105, so being 104 short leaves exactly 1 point after the level-up.
  kindlet->exp = kindlet->max_exp - 104;  // 105 more levels it
  Unit verdling = record("verdling", 2);
  verdling->exp = verdling->max_exp - 104;
  Unit veteran = record("kindlet", 9);
  const double veteran_exp = veteran->exp;
  open_field({fighter()}, {weakling()}, {kindlet, verdling, veteran});
  run_task(battle->results().start_exp());
  EXPECT_EQ(kindlet->lv, 2);
  EXPECT_NEAR(kindlet->exp, 1, 1e-9);
  EXPECT_DOUBLE_EQ(veteran->exp, veteran_exp);
  // Index 2 because the fielded fighter and the kindlet come first. The kindlet is levelled in
  // place and can be read through its old handle, but the evolved unit has to be fetched from the
  // box again.
  const Unit evolved = (*run->player_box)[2];
  EXPECT_EQ(evolved->species, "verdik");
  rt::Node* rows = battle->find("BoxExp/VBoxContainer");
  ASSERT_EQ(rows->child_count(), 3u);  // the level-9 unit keeps its row
  // The row must carry the new record as well; keeping the old one would leave it showing a unit
  // that is no longer in the box.
  EXPECT_EQ(std::any_cast<Unit>(*rows->child(1)->meta("unit_dict")), evolved);
  run_for(0.3);
  EXPECT_EQ(battle->find_as<rt::Node2D>("BoxExp")->position, (rt::Vec2{320, 0}));
}

TEST_F(ResultsTest, BeatingTheOtherWorldBossTriplesExperience) {
  FakeActor* boss = level->make_child<FakeActor>("Varkul");
  globals.enemy = boss;
  level->stage = 1;
  Unit mine = seasoned_fighter();
  Unit benched = seasoned_fighter();
  open_field({mine}, {weakling()}, {benched});
  // Set by hand, as no end of battle was run here to decide it.
  battle->battle_result = "win";
  run_task(battle->results().start_exp());
  // 870 is three times 290, and the benched unit's 652.5 is three quarters of 870, so the box
  // share is taken after the tripling.
  EXPECT_DOUBLE_EQ(mine->exp, 870);
  EXPECT_DOUBLE_EQ(benched->exp, 652.5);
}

TEST_F(ResultsTest, FallenUnitsGetExperienceToo) {
  Unit fallen = record("kindlet", 3);
  open_field({fallen}, {weakling()});
  player_unit().cur_hp = 0;
  // With the live slot empty, the experience has to reach the record through the start copy, and
  // in full.
  battle->player_team[0] = UnitRef();
  const double before = fallen->exp;
  run_task(battle->results().start_exp());
  EXPECT_DOUBLE_EQ(fallen->exp - before, 140);
}

TEST_F(ResultsTest, KalvothModeGivesNoExperienceAndEmptiesBoxAndParty) {
  globals.normal_mode = false;
  globals.kalvoth_mode = globals.LC_mode = true;
  const Unit clone = seasoned_fighter();
  // The player's party is left empty and the clone stands on the enemy side, where it must not
  // gain experience either.
  field({}, {clone});
  run->player_box->push_back(record("kindlet", 2));
  open_battle();
  run_until_freed();
  EXPECT_TRUE(run->player_box->empty());
  EXPECT_EQ(*run->player_party, Party());
  EXPECT_DOUBLE_EQ(clone->exp, 0);
}

// ------------------------------------------------------------------ the streak

TEST_F(ResultsTest, StreakWinGivesItsExperienceAndKeepsTheBattle) {
  globals.normal_mode = false;
  globals.sv_mode = true;
  run->battles_fought = 5;
  Unit mine = seasoned_fighter();
  Unit benched = seasoned_fighter();
  field({mine}, {weakling()}, {benched});
  open_battle();
  ASSERT_TRUE(run_to_end());
  // The experience arrives some time after the battle is over, so the test waits for it rather
  // than reading it at once.
  run_until([&mine] { return mine->exp > 0; }, 60);
  run_for(10);
  EXPECT_TRUE(ref);
  EXPECT_EQ(run->battles_won, 1);
  EXPECT_DOUBLE_EQ(mine->exp, 90);
  // Three quarters of the 90 given on the field, the same box share as in the hub.
  EXPECT_DOUBLE_EQ(benched->exp, 67.5);
  EXPECT_TRUE(npc->calls.empty());
  EXPECT_TRUE(menus->victories.empty());
}

TEST_F(ResultsTest, StreakWinOfTheThirtiethBattleClearsTheRun) {
  globals.normal_mode = false;
  globals.sv_mode = true;
  run->battles_fought = 30;
  Unit mine = seasoned_fighter();
  field({mine}, {weakling()});
  open_battle();
  ASSERT_TRUE(run_to_end());
  run_until([this] { return !menus->victories.empty(); }, 30);
  run_for(5);
  EXPECT_EQ(menus->victories, std::vector<bool>{false});
  EXPECT_EQ(run->battles_won, 1);
  // The thirtieth win ends the run in place of the usual experience, so the fighter's total stays
  // at zero even after the extra seconds.
  EXPECT_DOUBLE_EQ(mine->exp, 0);
}

TEST_F(ResultsTest, StreakEvolutionByItemTakesThePlacedUnitOffTheField) {
  globals.normal_mode = false;
  globals.sv_mode = true;
  // One for each of the two uses below.
  run->item_bag.set("rare_candy", 2);
  Unit placed = record("verdling", 2);
  Unit partner = record("kindlet", 4);
  Unit benched = record("verdling", 2);
  open_field({placed, partner}, {weakling()}, {benched});
  menus->setup_party_menu();
  // References taken before the evolution, so that afterwards they tell a unit that was freed from
  // one that was merely moved out of its slot.
  UnitRef placed_node = battle->player_team[0];
  UnitRef partner_node = battle->player_team[1];

  run_task(items::rare_candy(placed));
  EXPECT_EQ((*run->player_party)[0], nullptr);
  EXPECT_FALSE(placed_node);
  EXPECT_FALSE(battle->player_team[0]);
  // The start copy must be cleared along with the live slot; the next battle's result would
  // otherwise count a unit that is no longer there.
  EXPECT_FALSE(battle->player_team_copy[0]);
  EXPECT_EQ(std::count(battle->units_in_play.begin(), battle->units_in_play.end(), placed_node), 0);
  EXPECT_EQ((*run->player_box)[0]->species, "verdik");
  EXPECT_TRUE(partner_node);
  EXPECT_EQ(battle->player_team[1], partner_node);

  // A benched unit evolves without touching the party or the field.
  const std::size_t in_play = battle->units_in_play.size();
  run_task(items::rare_candy(benched));
  EXPECT_EQ((*run->player_box)[2]->species, "verdik");
  EXPECT_EQ((*run->player_party)[1], partner);
  EXPECT_EQ(battle->units_in_play.size(), in_play);
  EXPECT_EQ(battle->player_team[1], partner_node);
}

// ------------------------------------------------------------------ Versus Mode

class VersusTest : public ResultsTest {
 protected:
  VersusTest() {
    // `EXPECT` because GoogleTest's `ASSERT` macros return from the function and cannot be used in
    // a constructor. The temporary directory keeps the tests away from real saved data.
    EXPECT_TRUE(platform.set_data_dir(data.path()));
    auto* registry = new rt::SceneRegistry;
    // `scenes` owns the registry while the tree is handed only a plain pointer. The registered
    // scenes are bare nodes, so the tests recognise a scene change by node name alone.
    scenes.reset(registry);
    registry->add(title_scene_path, [] { return std::make_unique<rt::Node>("TitleScene"); });
    registry->add("Files/Scenes/Versus/versus_mode",
                  [] { return std::make_unique<rt::Node>("VersusDraft"); });
    tree.set_service(registry);
    globals.test_mode = globals.versus_mode = true;
    globals.normal_mode = false;
  }

  // A Versus battle standing in the root scene, with the shares each side lost.
  void decide_versus(double player_lost, double enemy_lost) {
    // Can be called again within a test, but the previous root must be freed first, since both
    // would sit under the tree's root.
    core = tree.root()->make_child<CoreScene>(std::make_unique<rt::FakeFileDialog>(),
                                              std::make_unique<rt::Node>("Draft"));
    auto owned = std::make_unique<BattleScene>();
    owned->display_mode = true;
    owned->player_team_ref = TeamSpec{custom(20, 10, 10, 3)};
    owned->enemy_team_ref = TeamSpec{custom(20, 10, 10, 3)};
    // The battle hangs below the draft scene, so it goes with that scene when the end menu
    // switches to another.
    battle = core->find("Scenes/Draft")->add_child(std::move(owned));
    ref = battle;
    run_for(3);
    battle->player_team_copy = battle->player_team;
    battle->enemy_team_copy = battle->enemy_team;
    battle->player_hp = battle->enemy_hp = 100;
    battle->player_team[0]->cur_hp = 100 * (1 - player_lost);
    battle->enemy_team[0]->cur_hp = 100 * (1 - enemy_lost);
    // The display battle never fights, so its end is asked for directly once the shares are in
    // place.
    battle->turns().finish_battle();
    run_until([this] { return battle->find_as<rt::Node2D>("VersusMenu")->is_visible(); }, 10);
  }
  // The action is held for one frame and then released, and the pause lets the menu act before the
  // next press. Without the release, repeated presses would run together.
  void press(rt::Action action) {
    input.press(action);
    tree.step();
    input.release(action);
    run_for(0.05);
  }
  std::string winner() const {
    return battle->find_as<rt::RichTextLabel>("VersusMenu/Winner")->text;
  }

  rt::testing::TempDir data;
  std::unique_ptr<rt::SceneRegistry> scenes;
  CoreScene* core = nullptr;
};

TEST_F(VersusTest, WinnerIsNamedAndAnEqualShareIsAWinOfPlayerTwo) {
  decide_versus(0.2, 0.6);
  EXPECT_EQ(winner(), "[color=317dff]Player 1[/color] wins!");
  // Freeing is deferred, so the step is needed to clear the first battle and its root before a
  // second pair is built.
  battle->queue_free();
  core->queue_free();
  tree.step();
  decide_versus(0.5, 0.5);
  // Player 1 takes the player's side, which needs the strictly smaller share, so a tie falls to
  // Player 2.
  EXPECT_EQ(winner(), "[color=c52018]Player 2[/color] wins!");
  EXPECT_TRUE(run->defeated_trainers.empty());
  EXPECT_EQ(run->battles_won + run->battles_lost, 0);
}

TEST_F(VersusTest, EndMenuStartsANewDraftOrGoesToTheTitle) {
  decide_versus(0.2, 0.6);
  press(rt::Action::Accept);
  run_for(0.1);
  ASSERT_NE(core->find("Scenes/VersusDraft"), nullptr);
  core->queue_free();
  tree.step();
  decide_versus(0.2, 0.6);
  // Down, up, down ends on the second entry only if both directions work; if up did nothing, the
  // choice would depend on how the menu treats a press past its end.
  press(rt::Action::down);
  press(rt::Action::up);
  press(rt::Action::down);
  press(rt::Action::Accept);
  run_for(0.1);
  EXPECT_NE(core->find("Scenes/TitleScene"), nullptr);
  EXPECT_EQ(core->find("Scenes/VersusDraft"), nullptr);
}

// ------------------------------------------------------------------ the glitch species

struct DrainCase {
  const char* name;
  std::vector<int> levels;  // teammates of the glitch unit
  double teammate_hp;
  // Counts teammates only, so 0 is the unit in team slot 1, just behind the glitch unit.
  int drained;                      // index of the teammate that loses a level, -1 for none
  const char* species = "kindlet";  // of the teammates
};

class GlitchDrainTest : public ResultsTest, public ::testing::WithParamInterface<DrainCase> {};

TEST_P(GlitchDrainTest, GlitchUnitDrainsALevelFromAStrongEnoughTeammate) {
  const DrainCase& c = GetParam();
  std::vector<Unit> team = {record("GLITCHEL.", 5)};
  for (int lv : c.levels) team.push_back(record(c.species, lv));
  open_field(team, {weakling()});
  for (std::size_t i = 1; i < team.size(); ++i) battle->player_team[i]->cur_hp = c.teammate_hp;
  // Kept from before the drain, since only the level may drop: the experience already gathered
  // stays.
  std::vector<double> exps;
  for (const Unit& u : team) exps.push_back(u->exp);
  run_task(battle->results().glitchel_event(battle->player_team[0]));
  for (std::size_t i = 1; i < team.size(); ++i) {
    const bool drained = static_cast<int>(i) - 1 == c.drained;
    EXPECT_EQ(team[i]->lv, c.levels[i - 1] - (drained ? 1 : 0)) << i;
    EXPECT_DOUBLE_EQ(team[i]->exp, exps[i]);
    if (drained) {
      EXPECT_EQ(battle->player_team[i]->find_as<rt::Label>("UnitUI/LvLabel")->text,
                "lv" + std::to_string(team[i]->lv));
    }
  }
  // The level is lost, not transferred, so the glitch unit stays where it was.
  EXPECT_EQ(team[0]->lv, 5);
}

// A target needs at least level 3 and more than 1 health, and must not be of the glitch species
// itself. Each spared row breaks one of these conditions or has no teammate at all.
INSTANTIATE_TEST_SUITE_P(Teams, GlitchDrainTest,
                         ::testing::Values(DrainCase{"LevelThreeDropsToTwo", {3}, 100, 0},
                                           DrainCase{"BelowLevelThreeIsSpared", {2, 1}, 100, -1},
                                           DrainCase{"OneHealthIsSpared", {6}, 1, -1},
                                           DrainCase{"AloneNothingHappens", {}, 100, -1},
                                           DrainCase{
                                               "AnotherGlitchIsSpared", {6}, 100, -1, "GLITCHEL."}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsTest, GlitchUnitDrainsAfterTheTitlesBattleToo) {
  globals.test_mode = true;
  globals.normal_mode = false;
  Unit glitch = record("GLITCHEL.", 9);
  Unit prey = record("kindlet", 6);
  // The large health keeps both units standing through a real fight, as a teammate left with 1
  // health would be spared.
  glitch->rix.health = prey->rix.health = 400;
  start(TeamSpec{glitch, prey}, TeamSpec{weakling()});
  ASSERT_TRUE(run_to_end());
  // The prey is the only teammate, so the drain can only take it from 6 to 5. It happens after the
  // end of the battle, hence the further wait.
  EXPECT_TRUE(run_until([&prey] { return prey->lv == 5; }, 30));
}

TEST_F(ResultsTest, GlitchSpriteFlickersEveryEightSecondsUntilTheBattleIsOver) {
  // On a unit the set-up starts no flicker for, so this loop is the only one.
  open_field({record("kindlet", 5)}, {weakling()});
  UnitScene& flickering = player_unit();
  const int own = flickering.sprite_2d()->frame;
  std::vector<std::pair<int, double>> shown;
  // Records a frame only when it changes, along with the time. The first entry is the unit's own
  // sprite, so a whole flicker adds five: four swaps and the return.
  tree.add_hook(rt::FramePhase::advance, [&](double) {
    const int frame = flickering.sprite_2d()->frame;
    if (shown.empty() || shown.back().first != frame) shown.push_back({frame, tree.now_seconds()});
  });
  const double start = tree.now_seconds();
  rt::start(&flickering, battle->loop_glitchel_sprite(&flickering));
  run_for(8.5);
  ASSERT_EQ(shown.size(), 6u);
  EXPECT_EQ(shown[1].first, 1246);
  EXPECT_EQ(shown[2].first, 1245);
  EXPECT_EQ(shown[3].first, 1246);
  EXPECT_EQ(shown[4].first, 1245);
  EXPECT_EQ(shown[5].first, own);
  EXPECT_NEAR(shown[1].second - start, 8, 0.02);
  // The four swaps last 0.08 s each, which gives 0.32 s; the tolerance allows for whole frames.
  EXPECT_NEAR(shown[5].second - shown[1].second, 0.32, 0.02);
  battle->battle_over = true;
  // The next flicker would fall due about 16.3 s after the start, and this wait runs to 17.5 s, so
  // a loop that ignored the end of the battle would be caught.
  run_for(9);
  EXPECT_EQ(shown.size(), 6u);
}

}  // namespace
}  // namespace game::test
