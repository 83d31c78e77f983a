#pragma once
// The hub's card draws: the booster pull that gives one unit of a colour with the odds and card
// levels of the stage, and the six cards the hub card shop stocks (colour pulls in a normal
// run, the played character's own pool in the League Challenge and Kalvoth Mode).
#include <string>
#include <vector>

#include "game/state/species_catalogue.h"
#include "game/state/unit_record.h"

namespace rt {
class Random;
}

namespace game {

class Globals;

// The level a shop card or booster unit has at a stage: 1 to 3 at stage 0, 3 to 6 at stage 1,
// 5 to 8 later.
int card_level(int stage, rt::Random& random);

// The rarity (1 to 5) a draw of 1 to 100 gives at a stage.
int pull_rarity(int stage, int draw);

// The species a pull takes from a colour's pools: each pool is shuffled, a rarity is drawn, and
// the first of that pool is taken. A colour without a single species of the drawn rarity gives
// the last of the nearest non-empty pool below it (above it when none below has one), so a pull
// always finds a species while the colour has any. Throws std::out_of_range for a colour
// without species.
std::string pull_species(SpeciesCatalogue::RarityPools pools, int stage, rt::Random& random);

// A new unit of booster colour `booster_index` (0 to 5) for a stage; never evolved ahead.
Unit booster_pull(Globals& globals, const SpeciesCatalogue& vslg, rt::Random& random,
                  int booster_index, int stage);

// A normal run's six cards: the eleven colour slots 0-5 and 0-4 shuffled (one black card at
// most, two of any other colour at most), the first six pulled in order.
std::vector<Unit> booster_shop_cards(Globals& globals, const SpeciesCatalogue& vslg,
                                     rt::Random& random, int stage);

// The League Challenge's cards: the first six of the shuffled pool, at the stage's card level,
// each evolved ahead of time (up to twice) where its evolution level is reached, except the
// three species that branch at random when they evolve.
std::vector<Unit> pool_shop_cards(Globals& globals, const SpeciesCatalogue& vslg,
                                  rt::Random& random, std::vector<std::string> pool, int stage);

}  // namespace game
