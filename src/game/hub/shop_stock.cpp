/*
 * Draws the cards on sale in two ways. A colour pull goes from the stage through a rarity draw to
 * one species, then a level, while a pool sale shuffles a given list and evolves each pick to suit
 * its level. Both take the level from card_level and build the unit through Globals. They share
 * one random source, so the order of the draws affects the result.
 */
#include "game/hub/shop_stock.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "game/state/globals.h"
#include "runtime/random/random.h"

namespace game {
namespace {

// The highest draw that still gives rarity 1, 2, 3 and 4; anything above gives rarity 5. At
// stage 0 no draw gives rarity 4.
constexpr std::array<std::array<int, 4>, 4> kRarityThresholds = {{
    {75, 98, 99, 0},
    {65, 95, 98, 99},
    {20, 88, 98, 99},
    {5, 80, 96, 99},
}};

// Their evolution picks a branch at random, so the shop sells them as they are.
bool branches_at_random(const std::string& species) {
  return species == "zappik" || species == "tufkin" || species == "brakk";
}

// The level is tested again after each step, so a line that evolves at 5 and again at 9 moves up
// one form at level 6. Reaching the exact level is enough, and a species with no evolution ends
// the loop at once.
std::string evolved_for_sale(const SpeciesCatalogue& vslg, std::string species, int level) {
  if (branches_at_random(species)) return species;
  for (int step = 0; step < 2; ++step) {
    const auto& evolve = vslg.rix(species).evolve;
    if (!evolve || evolve->level > level) break;
    species = evolve->target;
  }
  return species;
}

int stage_row(int stage) {
  // Stages past 3 use the last row and negative ones the first, which keeps the table index in
  // range.
  return std::clamp(stage, 0, 3);
}

}  // namespace

int card_level(int stage, rt::Random& random) {
  int level = 0;
  if (stage <= 0)
    level = 1 + static_cast<int>(random.range(0, 2));
  else if (stage == 1)
    level = 4 + static_cast<int>(random.range(-1, 2));
  else
    level = 6 + static_cast<int>(random.range(-1, 2));
  return std::clamp(level, 1, 9);
}

int pull_rarity(int stage, int draw) {
  const auto& limits = kRarityThresholds[static_cast<std::size_t>(stage_row(stage))];
  // At stage 2 a draw of 90 is above 20 and 88 but not above 98, so it gives rarity 3.
  for (int rarity = 1; rarity <= 4; ++rarity)
    if (draw <= limits[static_cast<std::size_t>(rarity - 1)]) return rarity;
  return 5;
}

std::string pull_species(SpeciesCatalogue::RarityPools pools, int stage, rt::Random& random) {
  // Every pool is shuffled, not just the drawn one, since the fallbacks below take from another
  // pool. The pools came by value, so the caller's order is untouched.
  for (auto& pool : pools) random.shuffle(pool);
  const int rarity = pull_rarity(stage, static_cast<int>(random.range(1, 100)));
  const auto& drawn = pools[static_cast<std::size_t>(rarity - 1)];
  if (!drawn.empty()) return drawn.front();
  for (int below = rarity - 1; below >= 1; --below) {
    const auto& pool = pools[static_cast<std::size_t>(below - 1)];
    if (!pool.empty()) return pool.back();
  }
  for (int above = rarity + 1; above <= 5; ++above) {
    const auto& pool = pools[static_cast<std::size_t>(above - 1)];
    if (!pool.empty()) return pool.back();
  }
  throw std::out_of_range("a booster colour without a single species");
}

Unit booster_pull(Globals& globals, const SpeciesCatalogue& vslg, rt::Random& random,
                  int booster_index, int stage) {
  const std::string species = pull_species(vslg.booster_pools(booster_index), stage, random);
  return globals.generate_vesling(species, card_level(stage, random));
}

std::vector<Unit> booster_shop_cards(Globals& globals, const SpeciesCatalogue& vslg,
                                     rt::Random& random, int stage) {
  std::vector<int> colours = {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4};
  random.shuffle(colours);
  std::vector<Unit> cards;
  for (std::size_t i = 0; i < 6; ++i)
    cards.push_back(booster_pull(globals, vslg, random, colours[i], stage));
  return cards;
}

std::vector<Unit> pool_shop_cards(Globals& globals, const SpeciesCatalogue& vslg,
                                  rt::Random& random, std::vector<std::string> pool, int stage) {
  random.shuffle(pool);
  std::vector<Unit> cards;
  for (std::size_t i = 0; i < std::min<std::size_t>(6, pool.size()); ++i) {
    // The evolution check and the finished unit need the same level, so it is drawn once per card.
    const int level = card_level(stage, random);
    cards.push_back(globals.generate_vesling(evolved_for_sale(vslg, pool[i], level), level));
  }
  return cards;
}

}  // namespace game
