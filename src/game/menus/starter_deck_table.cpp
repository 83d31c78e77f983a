#include "game/menus/starter_deck_table.h"

namespace game {
namespace {

// Each row of the screen holds two trios of a green, a red and a blue lead, each trio followed
// by a pricier deck of another colour. Every lead is paired with a partner of another colour,
// so no deck shares a single weakness. Columns: lead, name, BP, partner, lead level, partner level,
// formation (lead, partner).
// clang-format off
constexpr StarterDeckRow kRows[] = {
    {"verdik",     "THICKET",    1, "smokit",     1, 2, {1, 4}},
    {"kindlet",    "TINDER",     1, "aphidot",    1, 2, {1, 2}},
    {"brinnow",    "UNDERTOW",   1, "cayennet",   1, 2, {4, 1}},
    {"ohmlet",     "STATIC",     6, "pompip",     2, 1, {0, 2}},
    {"fernox",     "FERNWOOD",   2, "tinderbat",  1, 1, {1, 2}},
    {"scorchin",   "WILDFIRE",   2, "puddlit",    1, 2, {1, 3}},
    {"marindle",   "RIPTIDE",    2, "chirpet",    1, 2, {1, 0}},
    {"tufkin",     "CLOUDBURST", 5, "buzzwatt",   2, 1, {1, 0}},
    {"thornet",    "BRIAR",      3, "flickerbug", 1, 2, {1, 4}},
    {"cindrel",    "CINDERS",    3, "nettlet",    1, 2, {1, 0}},
    {"tidrel",     "FLOE",       3, "kilnkid",    1, 2, {1, 3}},
    {"brakk",      "NIGHTFALL",  6, "squawkit",   2, 2, {4, 1}},
    {"sedgel",     "MARSH",      3, "snowbun",    1, 2, {4, 1}},
    {"embrik",     "KILN",       3, "puffseed",   1, 2, {1, 3}},
    {"gurglet",    "GEYSER",     3, "mossmouse",  1, 2, {1, 4}},
    {"zappik",     "SPARKS",     6, "tumblewit",  1, 1, {0, 2}},
    {"vinnow",     "TANGLE",     3, "dripple",    1, 2, {4, 2}},
    {"pyrook",     "FORGE",      3, "verdling",   1, 2, {1, 0}},
    {"splashko",   "SQUALL",     3, "sporlet",    1, 2, {1, 2}},
    {"dozelet",    "LULLABY",    6, "blip.",      1, 2, {3, 1}},
    {"sproutix",   "SAPLING",    3, "pepperimp",  1, 2, {1, 3}},
    {"hearthling", "HOMEFIRE",   3, "bubblit",    1, 2, {3, 1}},
    {"rivlet",     "CURRENT",    3, "magmite",    1, 2, {4, 1}},
    {"grimkit",    "GLOOM",      6, "fuzzlet",    1, 2, {1, 0}},
};
// clang-format on

}  // namespace

std::span<const StarterDeckRow> starter_deck_rows() {
  return kRows;
}

}  // namespace game
