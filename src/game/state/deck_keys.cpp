#include "game/state/progress_keys.h"

namespace game {

namespace {

// Three rows of eight. Each row holds two green-red-blue starter trios, each followed by a
// pricier deck led by a species of another colour.
constexpr std::string_view kDeckKeys[] = {
    "verdik",  "kindlet", "brinnow",  "ohmlet",  "fernox",   "scorchin",   "marindle", "tufkin",
    "thornet", "cindrel", "tidrel",   "brakk",   "sedgel",   "embrik",     "gurglet",  "zappik",
    "vinnow",  "pyrook",  "splashko", "dozelet", "sproutix", "hearthling", "rivlet",   "grimkit",
};

}  // namespace

std::span<const std::string_view> deck_keys() {
  return kDeckKeys;
}

}  // namespace game
