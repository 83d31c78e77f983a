/*
 * Plays the hub characters' events from start to end and checks what they leave behind: positions,
 * dialogue codes, money, items and the player's control. A test arms a character with a dialogue
 * code, stacks the battle if there is one, starts the event through the director or a talk, and
 * pages on until the player is released. The battles are real but fight themselves. Several tests
 * run their cases one after another in the same level, so each round depends on the one before
 * having ended completely, its battle included.
 */
#include "game/hub/story_characters.h"

#include <gtest/gtest.h>

#include "game/battle/battle_scene.h"
#include "game/hub/level_fixture.h"
#include "game/hub/tile_points.h"
#include "game/opponents/npc_progression.h"
#include "runtime/anim/animation_player.h"
#include "runtime/render/sprite.h"

namespace game::test {
namespace {

// Seen from the player's side; the characters' codes name the result from their own.
enum class Outcome { win, lose };

// The level given to whichever side is meant to win.
constexpr int kTopLevel = 9;

const char* name_of(Outcome outcome) {
  return outcome == Outcome::win ? "win" : "lose";
}

class StoryCharactersTest : public LevelTest {
 protected:
  void SetUp() override {
    fight_real_battles();
    open_league_level("Avel");
    // Battles fight themselves.
    globals.auto_battle = true;
    stand_player_at({1200, 900});
  }

  // Runs on briefly after the move, so an event starts from a position the level has already taken
  // in.
  void stand_player_at(rt::Vec2 point) {
    CutsceneDirector::place_actor(*player, point);
    run_for(0.1);
  }

  // Stacks the coming battle: six grown veslings of the player's win it, a single fledgling
  // against a hardened team loses it. Grown ones, so that no evolution slows the results.
  void force(Outcome outcome, const std::string& team) {
    // Box and party are both replaced, so nothing of an earlier round fights along. Each party
    // slot then gets the very unit that was just put into the box.
    run().player_box->clear();
    *run().player_party = *make_party();
    const bool win = outcome == Outcome::win;
    for (int slot = 0; slot < (win ? 6 : 1); ++slot) {
      run().player_box->push_back(
          globals.generate_vesling(win ? "sproutitan" : "kindlewolf", win ? kTopLevel : 1));
      (*run().player_party)[std::size_t(slot)] = run().player_box->back();
    }
    // For a win the opponent's team stays as it is. For a loss its members are raised to level 9
    // against a single level 1 unit. The team is fetched for the current stage, so the stage has
    // to be reached before this is called.
    if (win) return;
    for (const Unit& unit : *npc().battle_party(team, level->game_level()))
      if (unit) unit->lv = kTopLevel;
  }

  // Only starts the talk; the caller has to page it on with talk_to_the_end or answer.
  void talk_to(const std::string& key) {
    NpcActor& person = actor(key);
    rt::start(&person, person.interact());
  }

  // Waits for both signs that an event is over. The battle may still be closing at that point, so
  // tests that go on to another round wait for it separately.
  bool talk_to_the_end() {
    return talk_until([&] { return player_free() && !globals.in_cutscene; });
  }

  // Pages up to the choice list in `speaker`'s box, then answers it with the row `index`, or
  // with Cancel for kCancel.
  void answer(NpcActor& speaker, int index) {
    SpeechBox& box = speaker.speech_box();
    // The list counts as open once it has rows; answering before that would find nothing to
    // choose.
    ASSERT_TRUE(talk_until([&] { return box.choice_list()->child_count() > 0; }, 30));
    answer_list(box, index);
  }

  // Control, the cutscene flag and the menu state are separate, and an event that forgot one of
  // them would leave the hall stuck in part.
  void expect_released() const {
    EXPECT_TRUE(player_free());
    EXPECT_FALSE(globals.in_cutscene);
    EXPECT_EQ(menus().state, UiState::off);
  }
};

// ------------------------------------------------------------------ Dravic

TEST_F(StoryCharactersTest, DravicsAmbushEndsWithHisOwnResultTalkAndThePayoutAfterIt) {
  for (Outcome outcome : {Outcome::win, Outcome::lose}) {
    SCOPED_TRACE(name_of(outcome));
    arm("Dravic", "2");
    const rt::Vec2 dravic_at = actor("Dravic").position;
    force(outcome, "Dravic");
    const int fought = run().battles_fought;
    // Taken before the battle, to tell apart a payout made too early from one made after the
    // event.
    const double health = run().player_hp;
    director->play_event("dravic_event");
    run_for(1.1);
    EXPECT_EQ(player->facing_direction, "up");
    ASSERT_TRUE(talk_until([&] { return battle_running(); }, 30));

    // The battle is over and his result talk is open: nothing is paid yet.
    NpcActor& dravic = actor("Dravic");
    // The long limit covers a whole battle fighting itself out.
    ASSERT_TRUE(run_until([&] { return !dravic.dialogue_off(); }, 300));
    EXPECT_TRUE(battle_running());
    EXPECT_FALSE(player_free());
    EXPECT_DOUBLE_EQ(run().player_hp, health);

    ASSERT_TRUE(talk_to_the_end());
    // The code gives the result from his side: the player's win leaves him at "1_lost".
    EXPECT_EQ(code("Dravic"), outcome == Outcome::win ? "1_lost" : "1_won");
    EXPECT_EQ(run().battles_fought, fought + 1);
    EXPECT_EQ(dravic.position, dravic_at);
    // The health is compared only after the battle has closed, and the next round needs it gone as
    // well.
    ASSERT_TRUE(run_until([&] { return !battle_running(); }, 10));
    // A lost battle costs run health once the event has given control back.
    EXPECT_EQ(run().player_hp < health, outcome == Outcome::lose);
    expect_released();
  }
}

TEST_F(StoryCharactersTest, AStagesLastBattleFoughtInAnEventAdvancesTheStageOnlyAfterItsEnd) {
  arm("Dravic", "2");
  force(Outcome::win, "Dravic");
  // Five battles are already on the count, so this one is the sixth and completes the stage.
  run().battles_fought = 5;
  director->play_event("dravic_event");
  NpcActor& dravic = actor("Dravic");
  ASSERT_TRUE(talk_until([&] { return battle_running(); }, 30));
  ASSERT_TRUE(run_until([&] { return !dravic.dialogue_off(); }, 300));
  // Waits for the cutscene flag alone, because the stage advance that follows takes the player's
  // control again. The stage must still be 0 at this moment and become 1 afterwards.
  ASSERT_TRUE(talk_until([&] { return !globals.in_cutscene; }));
  EXPECT_EQ(level->game_level(), 0);
  ASSERT_TRUE(run_until([&] { return level->game_level() == 1; }, 10));
  ASSERT_TRUE(run_until([&] { return player_free(); }, 10));
  EXPECT_EQ(run().battles_fought, 6);
}

// ------------------------------------------------------------------ Zorath

TEST_F(StoryCharactersTest, ZorathsTrapLeavesHisGiftAndTakesHimAndTheBallAwayWhateverTheResult) {
  for (Outcome outcome : {Outcome::win, Outcome::lose}) {
    SCOPED_TRACE(name_of(outcome));
    arm("Zorath", "2");
    auto& ball = *level->find_as<rt::Node2D>("Objects/Veslball");
    // Shown by hand in each round, since the event of the round before has hidden it.
    ball.show();
    const rt::Vec2 stand = player->position;
    force(outcome, "Zorath");
    const int gifts = bag("speed_up");
    director->play_event("zorath_event");

    // He drops in on the tile above the player, looking down at them.
    NpcActor& zorath = actor("Zorath");
    ASSERT_TRUE(talk_until([&] { return zorath.is_visible() && !zorath.dialogue_off(); }, 10));
    EXPECT_EQ(zorath.position, (stand + rt::Vec2{0, -48}));
    EXPECT_EQ(zorath.facing_direction, "down");
    EXPECT_EQ(player->facing_direction, "up");
    // The ball is already gone from the hall while he is still talking, not just at the end.
    EXPECT_EQ(ball.position, kParkedPoint.vec());

    ASSERT_TRUE(talk_to_the_end());
    // The same expectations hold for both results: one gift more, and he is gone.
    EXPECT_EQ(bag("speed_up"), gifts + 1);
    EXPECT_EQ(code("Zorath"), "2a");
    EXPECT_EQ(zorath.position, kParkedPoint.vec());
    EXPECT_FALSE(zorath.is_visible());
    EXPECT_FALSE(ball.is_visible());
    EXPECT_EQ(player->position, stand);
    expect_released();
    ASSERT_TRUE(run_until([&] { return !battle_running(); }, 10));
  }
}

// ------------------------------------------------------------------ Velmire

TEST_F(StoryCharactersTest, VelmiresWarningArmsPellAtEveryStageAndFetchesHimOnlyAtTheSemiFinals) {
  struct Case {
    int stage;
    const char* pell_before;
    bool pell_moves;
  };
  // The stages must not decrease from case to case: the loop below only moves forward, so a case
  // for stage 1 placed after stage 2 would run at the wrong stage.
  for (const Case& c : {Case{1, "-1", false}, Case{1, "1", false}, Case{2, "-1", true}}) {
    SCOPED_TRACE(std::to_string(c.stage) + " " + c.pell_before);
    while (level->game_level() < c.stage) {
      rt::start(level, level->advance_time());
      run_for(0.5);
    }
    // Still set from the round before. Left alone, it would make the check after the talk pass
    // without the event having done anything.
    run().event_flags.set("velmire_event", false);
    arm("Velmire", "2");
    arm("Pell", c.pell_before);
    const rt::Vec2 pell_at = actor("Pell").position;

    talk_to("Velmire");  // her "2" talk starts the event
    ASSERT_TRUE(talk_to_the_end());
    EXPECT_TRUE(run().event_flags.get("velmire_event"));
    EXPECT_EQ(code("Pell"), "bug");
    EXPECT_EQ(code("Velmire"), "2");
    EXPECT_EQ(actor("Velmire").position, kParkedPoint.vec());
    // At stage 1 he stays where arming him put him; at stage 2 he is fetched to a fixed place.
    EXPECT_EQ(actor("Pell").position, c.pell_moves ? placed_centre({1496, 492}) : pell_at);
    if (c.pell_moves) {
      EXPECT_EQ(actor("Pell").facing_direction, "down");
    }
    run_for(0.2);
    // She has to be back at her normal size even though she is parked, since the next round uses
    // the same node.
    EXPECT_EQ(actor("Velmire").scale, (rt::Vec2{1, 1}));
    expect_released();
  }
}

// ------------------------------------------------------------------ Pell

TEST_F(StoryCharactersTest, PellsChallengeWithoutABattleStaysArmedForTheNextTalk) {
  struct Case {
    const char* answer;
    int index;  // or kCancel
  };
  // Armed once, before the loop: each round relies on the one before having left him at "bug",
  // which is what the test is about.
  arm("Pell", "bug");
  const rt::Vec2 pell_at = actor("Pell").position;
  for (const Case& c : {Case{"About your deck", 1}, Case{"Found a bug?", 2}, Case{"Leave", 3},
                        Case{"Cancel", kCancel}}) {
    SCOPED_TRACE(c.answer);
    const int fought = run().battles_fought;
    talk_to("Pell");  // his "bug" talk starts the event
    answer(actor("Pell"), c.index);
    ASSERT_TRUE(talk_to_the_end());
    EXPECT_FALSE(battle_running());
    EXPECT_EQ(run().battles_fought, fought);
    EXPECT_EQ(code("Pell"), "bug");
    EXPECT_EQ(bag("torn_page"), 0);
    EXPECT_EQ(actor("Pell").position, pell_at);
    expect_released();
  }
}

TEST_F(StoryCharactersTest, PellsChallengeGivesTheTornPageOnlyToAWinner) {
  for (Outcome outcome : {Outcome::win, Outcome::lose}) {
    SCOPED_TRACE(name_of(outcome));
    arm("Pell", "bug");
    force(outcome, "Pell");
    // Counted anew in each round, because the winning round leaves a page in the bag that the
    // losing one must neither add to nor take.
    const int pages = bag("torn_page");
    talk_to("Pell");
    answer(actor("Pell"), 0);  // "Sure"
    ASSERT_TRUE(talk_until([&] { return battle_running(); }, 30));
    // While the battle runs, the current enemy must be his actor.
    EXPECT_EQ(globals.enemy.get(), &actor("Pell"));
    ASSERT_TRUE(talk_to_the_end());
    const bool won = outcome == Outcome::win;
    EXPECT_EQ(code("Pell"), won ? "bug_lost" : "bug_won");
    EXPECT_EQ(bag("torn_page"), pages + (won ? 1 : 0));
    expect_released();
    ASSERT_TRUE(run_until([&] { return !battle_running(); }, 10));
  }
}

// ------------------------------------------------------------------ Sefira

TEST_F(StoryCharactersTest, SefiraTakesTwentyAtMostAndPaysFortyBackFromHerHideout) {
  // The theft takes the smaller of 20 and what is there, but the return is a fixed 40. With 12 the
  // purse goes to 0 and then 40; with 55 it goes to 35 and then 75.
  struct Case {
    int money, after_theft, after_pay_back;
  };
  for (const Case& c : {Case{0, 0, 40}, Case{12, 0, 40}, Case{55, 35, 75}}) {
    SCOPED_TRACE(c.money);
    run().set_money(c.money);
    arm("Sefira", "2");
    const rt::Vec2 stand = player->position;
    director->play_event("sefira_event");
    NpcActor& sefira = actor("Sefira");
    // She comes running from three tiles to the player's left.
    ASSERT_TRUE(run_until([&] { return sefira.is_visible(); }, 2));
    EXPECT_EQ(sefira.position, (stand + rt::Vec2{-3 * 48, 0}));

    ASSERT_TRUE(talk_to_the_end());
    EXPECT_EQ(run().money(), c.after_theft);
    EXPECT_EQ(code("Sefira"), "2a");
    EXPECT_EQ(sefira.position, placed_centre({7926, -139}));
    EXPECT_EQ(sefira.facing_direction, "right");
    // Her animation speed and rotation must be back at their resting values once she has reached
    // the hideout.
    EXPECT_DOUBLE_EQ(sefira.anm_player->speed_scale, 1);
    EXPECT_DOUBLE_EQ(sefira.rotation, 0);
    EXPECT_EQ(player->position, stand);
    EXPECT_EQ(player->facing_direction, "right");

    // Carries on from what the first event left: her code "2a" and her place in the hideout.
    director->play_event("sefira_event2");
    ASSERT_TRUE(talk_to_the_end());
    EXPECT_EQ(run().money(), c.after_pay_back);
    EXPECT_EQ(code("Sefira"), "0");
    EXPECT_EQ(sefira.position, kParkedPoint.vec());
    // Parked, but with her sprite visible again, so that the next round can show her.
    EXPECT_TRUE(sefira.sprite->is_visible());
    EXPECT_EQ(player->facing_direction, "right");
    expect_released();
  }
}

// A continued run places everyone from their codes, which puts her in hiding off the map.
TEST_F(StoryCharactersTest, SefiraOfAContinuedRunStillStepsOutOfHerHideoutToPayBack) {
  arm("Sefira", "2a");
  NpcActor& sefira = actor("Sefira");
  // Confirms the setup: her code alone has put her far off the map, not in the hideout where the
  // theft would have left her.
  ASSERT_GT(sefira.position.x, 9000);
  director->play_event("sefira_event2");
  ASSERT_TRUE(run_until([&] { return !sefira.dialogue_off(); }, 3));
  // She appears one tile to the right of the hideout's point, wherever she was before.
  EXPECT_EQ(sefira.position, (placed_centre({7926, -139}) + rt::Vec2{48, 0}));
  EXPECT_EQ(sefira.facing_direction, "left");
  ASSERT_TRUE(talk_to_the_end());
  // A League Challenge run starts with 30, and the full 40 is paid although nothing was taken
  // here.
  EXPECT_EQ(run().money(), 30 + 40);
  EXPECT_EQ(sefira.position, kParkedPoint.vec());
}

// ------------------------------------------------------------------ the professor

TEST_F(StoryCharactersTest, TheProfessorTakesHisStandWithinThreeSecondsOfTheFirstBattle) {
  NpcActor& professor = actor("Telvin");
  CutsceneDirector::place_actor(professor, {1608, 792});
  director->play_event("telvin_reposition");
  run_for(10);
  // Ten seconds without a battle leave him where he was: the event waits for cover before it moves
  // him.
  EXPECT_EQ(professor.position, (rt::Vec2{1608, 792}));
  // Anything under the hub's battle holder is a battle covering the hall.
  level->find("Battle")->make_child<rt::Node>("Cover");
  run_for(3.0);
  EXPECT_EQ(professor.position, placed_centre({1734, 677}));
  EXPECT_EQ(professor.facing_direction, "down");
  // He is moved without taking control away from the player.
  EXPECT_TRUE(player_free());
}

}  // namespace
}  // namespace game::test
