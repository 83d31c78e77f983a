/*
 * Checks the shop's random stock from a single rarity draw up to whole shelves of cards. The
 * rarity test feeds in fixed draws and the level test a seeded generator, so both repeat exactly.
 * The ShopStock tests run on the shared game fixture with its loaded species data; the shelf and
 * booster tests there draw from the fixture's random stream and so check bounds over many rounds
 * instead of exact cards.
 */
#include "game/hub/shop_stock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "game/state/state_fixture.h"

namespace game {
namespace {

using ShopStock = test::GameTest;

// Draws run from 1 to 100. The cases sit on both sides of a threshold where they can: at stage 0 a
// draw of 75 still gives rarity 1 and 76 gives 2, then 98 gives 2 and 99 gives 3.
TEST(PullRarity, StageOddsAtTheirEdges) {
  const struct {
    int stage, draw, rarity;
  } cases[] = {
      {0, 1, 1},  {0, 75, 1}, {0, 76, 2}, {0, 98, 2}, {0, 99, 3},  {0, 100, 5},
      {1, 65, 1}, {1, 66, 2}, {1, 96, 3}, {1, 99, 4}, {1, 100, 5}, {2, 20, 1},
      {2, 88, 2}, {2, 89, 3}, {3, 5, 1},  {3, 97, 4}, {3, 100, 5},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pull_rarity(c.stage, c.draw), c.rarity) << "stage " << c.stage << " draw " << c.draw;
  // Stage 0 skips rarity 4, going from 3 at draw 99 to 5 at draw 100, so the whole range is swept
  // and not just its edges.
  for (int draw = 1; draw <= 100; ++draw) EXPECT_NE(pull_rarity(0, draw), 4);
}

TEST(CardLevel, StaysInTheStageBand) {
  rt::Random random(7);
  const struct { int stage, low, high; } bands[] = {{0, 1, 3}, {1, 3, 6}, {2, 5, 8}, {3, 5, 8}};
  for (const auto& band : bands) {
    // Keys are sorted, so the first and last are the lowest and highest level drawn. The size
    // check rules out gaps: the band 3 to 6 needs 6 - 3 + 1 = 4 different levels.
    std::map<int, int> seen;
    for (int i = 0; i < 400; ++i) ++seen[card_level(band.stage, random)];
    EXPECT_EQ(seen.begin()->first, band.low);
    EXPECT_EQ(seen.rbegin()->first, band.high);
    EXPECT_EQ(static_cast<int>(seen.size()), band.high - band.low + 1);
  }
}

// A rarity nobody of the colour has falls back to the nearest pool below it that has someone,
// and to the nearest above when none below has.
TEST_F(ShopStock, PullFromAnEmptyRarityTakesTheNearestPoolBelow) {
  // Kept whole as the source for the cases; each of them empties rarities in a copy of its own, so
  // no case sees another's gaps.
  const SpeciesCatalogue::RarityPools live = game.vslg.booster_pools(0);
  const struct {
    const char* label;
    std::array<bool, 5> kept;  // which rarities keep their species
    int stage;
    std::array<bool, 5> allowed;  // rarities a result may come from
  } cases[] = {
      {"only the commons",
       {true, false, false, false, false},
       3,
       {true, false, false, false, false}},
      {"no rarity 4 or 5", {true, true, true, false, false}, 3, {true, true, true, false, false}},
      {"a gap at rarity 2",
       {true, false, true, false, false},
       2,
       {true, false, true, false, false}},
      {"only rarity 3", {false, false, true, false, false}, 0, {false, false, true, false, false}},
  };
  for (const auto& c : cases) {
    SpeciesCatalogue::RarityPools pools = live;
    // Index r holds rarity r + 1: a false in kept[1] empties rarity 2.
    for (std::size_t r = 0; r < 5; ++r)
      if (!c.kept[r]) pools[r].clear();
    // A new generator for each seed makes a failing pull repeatable without the ones before it.
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
      rt::Random random(seed);
      const std::string species = pull_species(pools, c.stage, random);
      const int rarity = game.vslg.rix(species).rarity;
      ASSERT_TRUE(c.allowed[static_cast<std::size_t>(rarity - 1)]) << c.label << ": " << species;
    }
  }
  // With all five pools empty there is no neighbour to fall back to in either direction, and the
  // pull throws instead of returning an empty name.
  EXPECT_THROW(
      {
        rt::Random random(1);
        (void)pull_species({}, 0, random);
      },
      std::out_of_range);
}

TEST_F(ShopStock, BoosterPullsGiveTheColourAtTheStageLevel) {
  rt::Random& draws = random.game;
  for (int stage = 0; stage <= 3; ++stage) {
    for (int colour = 0; colour < 6; ++colour) {
      for (int i = 0; i < 20; ++i) {
        const Unit unit = booster_pull(globals, game.vslg, draws, colour, stage);
        EXPECT_EQ(unit->rix.color, ColourChart::colours()[colour]);
        EXPECT_FALSE(game.vslg.is_booster_excluded(unit->species));
        EXPECT_GE(unit->rix.rarity, 1);
        // The limits are the tops of the stage bands in the CardLevel test: 3, 6, then 8 for both
        // later stages.
        EXPECT_LE(unit->lv, stage == 0 ? 3 : stage == 1 ? 6 : 8);
      }
    }
  }
}

TEST_F(ShopStock, NormalStockHoldsOneBlackAndTwoOfAnyOtherColourAtMost) {
  for (int round = 0; round < 100; ++round) {
    // The remainder cycles the stages 0 to 3, which gives each of them 25 shelves.
    const std::vector<Unit> cards = booster_shop_cards(globals, game.vslg, random.game, round % 4);
    ASSERT_EQ(cards.size(), 6u);
    std::map<Colour, int> colours;
    for (const Unit& card : cards) ++colours[card->rix.color];
    for (const auto& [colour, count] : colours) EXPECT_LE(count, colour == Colour::black ? 1 : 2);
  }
}

// What the pool species may be sold as: itself, or its evolution one or two steps on.
bool sold_form_of(const SpeciesCatalogue& vslg, const std::string& pool_species,
                  const std::string& sold) {
  // The comparison comes before the step, so the loop accepts the species itself and two
  // evolutions after it. In a chain of four forms the last would be refused, and a species without
  // an evolution ends the walk early.
  std::string species = pool_species;
  for (int step = 0; step <= 2; ++step) {
    if (species == sold) return true;
    const auto& evolve = vslg.rix(species).evolve;
    if (!evolve) return false;
    species = evolve->target;
  }
  return false;
}

TEST_F(ShopStock, PoolStockSellsEvolvedFormsWhereTheLevelReachesThem) {
  // These are left out of the level check below, because their evolution does not follow from the
  // level alone.
  const std::vector<std::string> branching = {"zappik", "tufkin", "brakk"};
  int evolved_sold = 0;
  for (const auto& [key, character] : game.LC_pools) {
    if (character.pool.empty()) continue;
    for (int stage = 0; stage <= 3; ++stage) {
      const std::vector<Unit> cards =
          pool_shop_cards(globals, game.vslg, random.game, character.pool, stage);
      // A pool of fewer than six species fills only as many places as it has; a pool of four gives
      // four cards.
      EXPECT_EQ(cards.size(), std::min<std::size_t>(6, character.pool.size())) << key;
      for (const Unit& card : cards) {
        const bool from_pool = std::any_of(
            character.pool.begin(), character.pool.end(),
            [&](const std::string& s) { return sold_form_of(game.vslg, s, card->species); });
        EXPECT_TRUE(from_pool) << key << " sells " << card->species;
        const bool in_pool = std::find(character.pool.begin(), character.pool.end(),
                                       card->species) != character.pool.end();
        if (!in_pool) ++evolved_sold;
        const auto& evolve = card->rix.evolve;
        const bool branches =
            std::find(branching.begin(), branching.end(), card->species) != branching.end();
        // An unevolved card either cannot evolve yet at its level, or is a random brancher;
        // a card two steps on may still have a third step.
        if (in_pool && evolve && !branches) {
          // Strictly greater: a card at level 5 whose evolution comes at level 5 should have been
          // sold in its evolved form.
          EXPECT_GT(evolve->level, card->lv) << card->species;
        }
      }
    }
  }
  // Guards the loop above, which would also pass if no evolved form were ever on sale.
  EXPECT_GT(evolved_sold, 0);
}

}  // namespace
}  // namespace game
