/*
 * Checks the cards lent to the player for Quellan's battle and the event around that battle. The
 * first test looks at the card list and the box built from it. The others record the player's own
 * team, play the event from several standing places, inspect the loan from a callback as the
 * battle starts, and then compare the team with the record. The rule behind them is that the loan
 * replaces box and party for one battle and leaves no mark on the player's own units, battle count
 * or suspended run.
 */
#include "game/hub/story_loan.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

#include "game/hub/story_fixture.h"
#include "game/opponents/npc_progression.h"

namespace game::test {
namespace {

TEST(LoanedCards, SixLevelFiveCardsFourWhiteThenTwoGreenOfLowRarityEachWithItsOneBonus) {
  rt::SceneTree tree;
  rt::RandomService random{7};
  rt::Platform platform;
  // The Game supplies the species records that colour and rarity are read from, and the globals
  // that the box is generated with.
  Game game{tree, random, platform};
  const auto cards = loaned_cards();
  ASSERT_EQ(cards.size(), 6u);
  // The one bonus of each card, in box order: power, power, health, power, power, power.
  const std::vector<std::pair<int, int>> power_and_health = {{10, 0}, {5, 0}, {0, 10},
                                                             {10, 0}, {5, 0}, {10, 0}};
  std::set<std::string> species;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const SpeciesRecord& rix = game.vslg.rix(cards[i].species);
    EXPECT_EQ(rix.color, i < 4 ? Colour::white : Colour::green) << cards[i].species;
    EXPECT_TRUE(rix.rarity == 1 || rix.rarity == 2) << cards[i].species;
    const UnitParams& bonus = cards[i].bonus;
    // Compared as power then health, so the third card must have 10 health and no power, and the
    // others power alone.
    EXPECT_EQ(std::make_pair(bonus.bonus_power, bonus.bonus_health), power_and_health[i]);
    EXPECT_EQ(bonus.bonus_ap + bonus.bonus_pp + bonus.bonus_speed, 0);
    species.insert(cards[i].species);
  }
  EXPECT_EQ(species.size(), cards.size()) << "six different cards";
  const std::vector<Unit> box = loaned_box(game.globals);
  ASSERT_EQ(box.size(), cards.size());
  for (const Unit& unit : box) EXPECT_EQ(unit->lv, kLoanedCardLevel);
}

// Where the player stands, in whole tiles from Pell's watching place, and which way they look.
struct Challenge {
  // One meeting with Quellan. An absent result differs from false: absent means the offer was
  // declined, false that the battle was fought and lost.
  const char* name;
  rt::Tile from_pell;
  const char* facing;
  std::vector<int> answers;
  std::optional<bool> won;  // no battle when declined
};

void PrintTo(const Challenge& c, std::ostream* os) {
  *os << c.name;
}

class QuellanTest : public StoryTest, public ::testing::WithParamInterface<Challenge> {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    // The player's own team, with switches the event resets.
    for (const char* species : {"verdling", "kindlewolf", "tufkin"})
      run().player_box->push_back(globals.generate_vesling(species, 4, {.bonus_ap = 1}));
    (*run().player_party)[0] = (*run().player_box)[2];
    (*run().player_party)[4] = (*run().player_box)[0];
    // Starts above zero so that both an added battle and a reset to zero would show up in the
    // final check.
    run().battles_fought = 4;
    // Both switches start opposite to what is expected in the battle and after it, so the checks
    // pass only if the event really sets them.
    globals.auto_battle = true;
    globals.pre_battle_formation = false;
    stage({{"Pell", "-1"}, {"Ilvane", "-1"}, {"Hollic", "-1"}, {"Quellan", "2"}});
    // Recorded after staging, so these are the places the characters hold when the event begins.
    for (const char* key : {"Quellan", "Pell", "Ilvane", "Hollic"})
      start_tiles[key] = tile_of(actor(key));
  }

  // Counts in whole tiles, with y growing downward: from a start at (10, 20), an offset of (-4, 1)
  // gives (6, 21).
  rt::Tile moved(const char* key, int dx, int dy) {
    const rt::Tile start = start_tiles[key];
    return {start.x + dx, start.y + dy};
  }
  bool parked(const char* key) { return actor(key).position == kParkedPoint.vec(); }

  std::map<std::string, rt::Tile> start_tiles;
};

TEST_P(QuellanTest, TheLoanedBattleLeavesTheOwnTeamAsItWas) {
  const Challenge& challenge = GetParam();
  const rt::Tile pell = start_tiles["Pell"];
  // With Pell on tile (10, 20), an offset of (1, 2) puts the player on (11, 22), one right of him
  // and two below.
  player->position = centre({pell.x + challenge.from_pell.x, pell.y + challenge.from_pell.y});
  CutsceneDirector::face_direction(*player, challenge.facing);
  // The own team is recorded at three depths: the list itself, the units in it and a copy of each
  // unit's values. The copies are needed because box and party refer to shared units; comparing a
  // changed unit with itself would always pass.
  const UnitList own_box = run().player_box;
  const std::vector<Unit> own_units = *own_box;
  std::vector<UnitRecord> own_values;
  for (const Unit& unit : own_units) own_values.push_back(*unit);
  const Party own_slots = *run().player_party;
  const rt::Value own_record = level->suspend_record();

  int battles = 0;
  // Runs as the battle starts, the one moment when the loan can be seen in place of the own team.
  on_battle = [&] {
    ++battles;
    // Pell has carried the cards over and gone back to where he watched from.
    EXPECT_EQ(tile_of(actor("Pell")), pell);
    EXPECT_EQ(globals.enemy.get(), &actor("Quellan"));
    ASSERT_EQ(run().player_box->size(), loaned_cards().size());
    for (std::size_t i = 0; i < loaned_cards().size(); ++i)
      EXPECT_EQ((*run().player_box)[i]->species, loaned_cards()[i].species);
    // The loan fills the box but no party slot, and the formation step is switched on for this
    // battle.
    EXPECT_EQ(*run().player_party, Party{});
    EXPECT_FALSE(globals.auto_battle);
    EXPECT_TRUE(globals.pre_battle_formation);
    // A run suspended now would keep the own team, not the loan.
    const rt::Value mid_battle = level->suspend_record();
    EXPECT_EQ(*mid_battle.find("player_box"), *own_record.find("player_box"));
    EXPECT_EQ(*mid_battle.find("player_party"), *own_record.find("player_party"));
    // Experience and a level-up go to the loaned card only.
    (*run().player_box)[0]->lv += 1;
  };
  answers.assign(challenge.answers.begin(), challenge.answers.end());
  // A result is queued only when a battle is expected, so a declined offer leaves nothing behind.
  if (challenge.won) outcomes = {*challenge.won};
  play("quellan_event");
  run_for(3.0);  // Quellan's long walk north outlasts the scene

  // Tests whether a result is present, not whether it is true, so a lost battle counts as 1 as
  // well.
  EXPECT_EQ(battles, challenge.won ? 1 : 0);
  EXPECT_EQ(run().battles_fought, 4) << "the loaned battle brings no stage nearer";
  EXPECT_EQ(run().player_box, own_box);
  ASSERT_EQ(*run().player_box, own_units);
  for (std::size_t i = 0; i < own_units.size(); ++i) EXPECT_EQ(*own_units[i], own_values[i]);
  EXPECT_EQ(*run().player_party, own_slots);
  EXPECT_FALSE(run().team_on_loan());
  EXPECT_FALSE(globals.auto_battle);
  EXPECT_TRUE(globals.pre_battle_formation);

  // From here a declined offer is treated like a loss: no pp_up, and the watchers speak as if
  // Quellan had won.
  const bool won = challenge.won.value_or(false);
  EXPECT_EQ(bag("pp_up"), won ? 1 : 0);
  for (const char* key : {"Pell", "Ilvane", "Hollic"})
    EXPECT_EQ(code(key), won ? "quellan_lost" : "quellan_won") << key;
  if (won) {
    EXPECT_TRUE(parked("Quellan"));
    EXPECT_EQ(tile_of(actor("Pell")), moved("Pell", 0, -1));
    EXPECT_EQ(tile_of(actor("Hollic")), moved("Hollic", 2, 0));
    EXPECT_EQ(tile_of(actor("Ilvane")), moved("Ilvane", -4, 1));
    return;
  }
  EXPECT_EQ(code("Quellan"), "quellan_won");
  EXPECT_TRUE(actor("Quellan").direction_locked);
  EXPECT_EQ(tile_of(actor("Pell")), pell);
  EXPECT_EQ(tile_of(actor("Quellan")), start_tiles["Quellan"]);
  // This again asks whether there was a battle at all. After a loss the result is present, so
  // Hollic must still be there; only a declined offer sends him to the parked point.
  EXPECT_EQ(parked("Hollic"), !challenge.won) << "Hollic storms off when nobody takes it on";
}

// The places vary because the actors have to walk around the player: below Pell to the right, in
// his column and to the left, and off to the side facing right. Wherever the player stands, the
// same final tiles are expected.
INSTANTIATE_TEST_SUITE_P(
    Answers, QuellanTest,
    ::testing::Values(Challenge{"DeclinesWithNoWay", {1, 2}, "up", {1}, std::nullopt},
                      Challenge{"DeclinesWithCancel", {1, 2}, "up", {kCancel}, std::nullopt},
                      Challenge{"AcceptsFromBelowAndWins", {1, 3}, "up", {0}, true},
                      Challenge{"AcceptsFromBelowInPellsColumnAndLoses", {0, 3}, "up", {0}, false},
                      // Pell walks left to meet a player who stands left of his column.
                      Challenge{"AcceptsFromBelowLeftOfPellAndWins", {-2, 3}, "up", {0}, true},
                      Challenge{"AcceptsFromTheSideOnHisRowAndLoses", {-4, 1}, "right", {0}, false},
                      Challenge{"AcceptsFromTheSideOffHisRowAndWins", {-5, 2}, "right", {0}, true}),
    [](const ::testing::TestParamInfo<Challenge>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
