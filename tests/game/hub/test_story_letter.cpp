/*
 * Plays the letter quest from Marlock's deal to its end: the deal itself, picking up the letter,
 * opening it from the bag, and handing it over or fighting for it. Each test stages the
 * characters' dialogue codes, queues the menu answers and any fight result, plays the event by
 * name and then checks bag, money, codes and positions. The codes carry the quest's state from one
 * event to the next, so a test that starts midway has to stage them first.
 */
#include "game/hub/story_letter.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/hub/story_fixture.h"
#include "game/hub/trans_areas.h"
#include "game/opponents/npc_progression.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/sprite.h"

namespace game::test {
namespace {

constexpr rt::Vec2 kLanding{7729, -143};
constexpr rt::Vec2 kLandingAfterHandOver{7735, -139};
constexpr rt::Vec2 kGuardChatting{1458, -237};
constexpr rt::Vec2 kGruntChatting{1490, -237};
// Two tiles right of VexilF's corridor post, where the grab's trigger area lies.
constexpr rt::Vec2 kCorridor{922, -48};

class LetterTest : public StoryTest {
 protected:
  std::string last_message() const {
    return menus().message_box()->find_as<rt::Label>("Dialogue")->text;
  }
  bool flag(const char* key) { return run().event_flags.get(key, false); }
  bool parked(const char* key) { return actor(key).position == kParkedPoint.vec(); }

  // The player is up on their feet again, as the sheet stands normally.
  void expect_upright(rt::Vec2 scale) const {
    EXPECT_DOUBLE_EQ(player->sprite->rotation, 0);
    EXPECT_DOUBLE_EQ(player->sprite->skew, 0);
    EXPECT_EQ(player->sprite->scale, scale);
    EXPECT_EQ(player->facing_direction, "down");
  }

  // State 4 of the quest: the deal stands and the letter is in the bag, VexilM on the landing.
  void hold_the_letter() {
    // Gets the letter by playing the real pick-up, so bag and codes agree. The player is then put
    // 48 units below VexilM, facing up at him, as y grows downward.
    stage({{"Marlock", "0"}, {"VexilM", "event"}});
    play("get_letter");
    CutsceneDirector::place_actor(*player, kLanding + rt::Vec2{0, 48});
    CutsceneDirector::face_direction(*player, "up");
  }

  // Asks the bag's question as using the letter does; true once the question is over.
  void open_from_bag(int answer) {
    answers = {answer};
    bool asked = false;
    // The director and the flag are passed as parameters, not captured: a coroutine keeps its
    // parameters in its own frame, while captures would die with the temporary lambda as soon as
    // this statement ends.
    rt::start(director, [](CutsceneDirector* d, bool* done) -> rt::Task<> {
      co_await d->opening_letter();
      *done = true;
    }(director, &asked));
    ASSERT_TRUE(answer_until([&] { return asked; }, 10));
    EXPECT_TRUE(player_free());
  }
};

// One way through Marlock's questions: the rows chosen in order, the money held beforehand and
// whether the favour ends up accepted.
struct Deal {
  const char* name;
  std::vector<int> answers;
  int money;
  bool accepted;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const Deal& c, std::ostream* os) {
  *os << c.name;
}

class MarlockDealTest : public LetterTest, public ::testing::WithParamInterface<Deal> {};

TEST_P(MarlockDealTest, TheWalletComesBackOnlyWithTheFavourAccepted) {
  const Deal& deal = GetParam();
  stage({{"Marlock", "2"}});
  run().set_money(deal.money);
  CutsceneDirector::place_actor(*player, kCorridor);
  const rt::Vec2 sheet_scale = player->sprite->scale;
  answers.assign(deal.answers.begin(), deal.answers.end());
  play("marlock_event");

  // The fixture uses up answers as questions come, so a leftover would mean the event took a
  // shorter path than the case describes.
  EXPECT_TRUE(answers.empty()) << "every question was asked";
  EXPECT_EQ(code("Marlock"), "0");
  // The sum named is the whole wallet either way. With 40 accepted, the message ends in $40 and
  // the player has 40; with 33 declined, it ends in $33 and the player has 0. An empty wallet
  // still gets its message, with $0.
  const std::string money = "[color=eeca52]$" + std::to_string(deal.money) + "[/color].";
  EXPECT_EQ(last_message(), (deal.accepted ? "You got " : "You lost ") + money);
  EXPECT_EQ(run().money(), deal.accepted ? deal.money : 0);
  EXPECT_EQ(flag("marlock_event"), deal.accepted);
  EXPECT_EQ(tile_of(*player), tile(kLanding));
  EXPECT_EQ(menus().screen_tint()->color.a, 0);
  EXPECT_EQ(level->find_as<TransAreas>("TransAreas")->cur_area, TransAreas::main_hotel);
  if (deal.accepted) {
    EXPECT_EQ(code("VexilM"), "event");
    EXPECT_EQ(code("Albrin"), "marlock");
    EXPECT_EQ(tile_of(actor("Albrin")), tile(kGuardChatting));
    EXPECT_EQ(tile_of(actor("VexilM")), tile(kGruntChatting));
    EXPECT_TRUE(actor("VexilM").direction_locked);
  } else {
    expect_upright(sheet_scale);
    EXPECT_EQ(code("VexilM"), "0");
  }
}

// At the first question row 0 goes on and row 1 or cancel declines. At the second, row 0 accepts,
// row 2 declines, and row 1 asks for more and puts a further question, so those cases need a third
// answer.
INSTANTIATE_TEST_SUITE_P(
    Answers, MarlockDealTest,
    ::testing::Values(Deal{"DeclinesAtOnce", {1}, 25, false},
                      Deal{"DeclinesWithAnEmptyWallet", {1}, 0, false},
                      Deal{"CancelsTheFirstQuestion", {kCancel}, 12, false},
                      Deal{"AcceptsAtOnce", {0, 0}, 40, true},
                      Deal{"AsksThenCancelsTheSecondQuestion", {0, 1, kCancel}, 40, false},
                      Deal{"AsksThenAccepts", {0, 1, 0}, 40, true},
                      Deal{"AsksThenDeclinesAtTheNestedList", {0, 2}, 33, false}),
    [](const ::testing::TestParamInfo<Deal>& info) { return std::string(info.param.name); });

TEST_F(LetterTest, PickingUpTheLetterSendsVexilmToWaitOnTheLanding) {
  stage({{"Marlock", "0"}, {"VexilM", "event"}});
  // Accepting the deal leaves VexilM locked in place, but this test skips the deal, so the lock is
  // set by hand to show that the pick-up releases it.
  actor("VexilM").direction_locked = true;
  play("get_letter");
  EXPECT_EQ(bag("letter"), 1);
  EXPECT_EQ(code("VexilM"), "letter");
  EXPECT_EQ(tile_of(actor("VexilM")), tile(kLanding));
  EXPECT_EQ(actor("VexilM").facing_direction, "down");
  EXPECT_FALSE(actor("VexilM").direction_locked);
  EXPECT_EQ(actor("Albrin").facing_direction, "down");
}

TEST_F(LetterTest, BreakingTheSealTradesTheLetterForTheBackHalfAndEndsTheHandOver) {
  hold_the_letter();
  // Cancel and row 1 both keep the seal whole and change nothing, which is why the same letter can
  // be asked about three times in a row.
  for (int keep : {kCancel, 1}) {
    open_from_bag(keep);
    EXPECT_EQ(bag("letter"), 1);
    EXPECT_EQ(bag("back_half"), 0);
    EXPECT_EQ(code("VexilM"), "letter");
  }
  open_from_bag(0);
  EXPECT_EQ(bag("letter"), 0);
  EXPECT_EQ(bag("back_half"), 1);
  EXPECT_EQ(code("VexilM"), "letter_open");
  EXPECT_TRUE(flag("letter_open"));
}

TEST_F(LetterTest, HandingTheLetterOverPaysAnApUpAndSeesThePlayerOut) {
  hold_the_letter();
  // Row 0 gives the letter up peacefully, so no battle is counted and Marlock stays in his place.
  answers = {0};
  play("marlock_event2");
  EXPECT_EQ(bag("letter"), 0);
  EXPECT_EQ(bag("ap_up"), 1);
  EXPECT_EQ(tile_of(*player), tile(kLandingAfterHandOver));
  EXPECT_EQ(run().battles_fought, 0);
  EXPECT_FALSE(parked("Marlock"));
}

TEST_F(LetterTest, BeatingTheGruntsKeepsTheLetterAndEmptiesTheOffice) {
  hold_the_letter();
  answers = {1};
  // Refusing leads to the fight, and this result makes the player win it.
  outcomes = {true};
  play("marlock_event2");
  EXPECT_EQ(run().battles_fought, 1);
  EXPECT_EQ(bag("letter"), 1);
  for (const char* gone : {"Marlock", "VexilF", "VexilM"}) EXPECT_TRUE(parked(gone)) << gone;
  // Still in the office, which the player leaves by its own door.
  EXPECT_LT(player->position.y, -1000);
  // The letter is the player's now, and can still be opened.
  open_from_bag(0);
  EXPECT_EQ(bag("back_half"), 1);
}

TEST_F(LetterTest, LosingToTheGruntsCostsTheLetterAndWakesThePlayerOnTheLanding) {
  hold_the_letter();
  const rt::Vec2 sheet_scale = player->sprite->scale;
  // Row 1 and cancel must both count as a refusal. Each loss takes the letter, so it is put back
  // before the event is played again; that second pass also shows that a loss leaves Marlock's
  // event playable.
  for (int refuse : {1, kCancel}) {
    run().item_bag.set("letter", 1);
    answers = {refuse};
    outcomes = {false};
    play("marlock_event2");
    EXPECT_EQ(bag("letter"), 0);
    EXPECT_EQ(bag("back_half"), 0);
    EXPECT_EQ(tile_of(*player), tile(kLanding));
    expect_upright(sheet_scale);
    EXPECT_FALSE(parked("Marlock"));
  }
}

}  // namespace
}  // namespace game::test
