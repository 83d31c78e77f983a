/*
 * Builds the species catalogue from the literal table and answers lookups and pool requests from
 * it. The constructor turns each row into an owned record and stores key and record at the same
 * position of two parallel vectors, with a map from key to position. Lookups by key go through
 * that map, while the pool builders walk the vectors by position, so their results start from
 * table order. The two key lists are kept both as vectors to hand out and as sets for membership
 * tests.
 */
#include "game/state/species_catalogue.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "game/state/colour_chart.h"

namespace game {
namespace {

// Kept out of random draws: the two strong variants with special keys, the two species that
// abilities summon, the starter lines (middle stages that lead decks, then first stages, five
// of them without a record), further gift and deck species of rarity 1, the five alternate forms
// of zappik, the three hidden top species, the glitch species and the guest creatures.
constexpr std::string_view kBoosterExcluded[] = {
    "ZIBBIT",       "Pell mottlebug", "stingrel",    "slinket",     "verdik",       "kindlet",
    "cindrel",      "pyrook",         "scorchin",    "embrik",      "hearthling",   "brinnow",
    "tidrel",       "splashko",       "marindle",    "gurglet",     "rivlet",       "thornet",
    "vinnow",       "fernox",         "sedgel",      "sproutix",    "verdling",     "thornip",
    "vinnowlet",    "cindling",       "tidling",     "pyrkit",      "pepperimp",    "flickerbug",
    "tinderbat",    "smokit",         "cayennet",    "puddlit",     "bubblit",      "dripple",
    "snowbun",      "puffseed",       "aphidot",     "nettlet",     "mossmouse",    "chirpet",
    "blip.",        "buzzwatt",       "fizzbit",     "fuzzlet",     "pompip",       "tumblewit",
    "squawkit",     "ember_zappik",   "tide_zappik", "moss_zappik", "cloud_zappik", "shade_zappik",
    "kalvoth",      "pirra",          "omnivar",     "GLITCHEL.",   "cinder_imp",   "knellit",
    "drowned_hob",  "rot_mandrake",   "tallowisp",   "grin_jack",   "brass_idol",   "pale_choir",
    "gallows-bell",
};
// Admitted to the Versus Mode pools although excluded above.
constexpr std::string_view kVersusIncluded[] = {
    "ZIBBIT",       "verdik",       "kindlet",   "cindrel",      "pyrook",      "scorchin",
    "embrik",       "hearthling",   "brinnow",   "tidrel",       "splashko",    "marindle",
    "gurglet",      "rivlet",       "thornet",   "vinnow",       "fernox",      "sedgel",
    "sproutix",     "blip.",        "tumblewit", "ember_zappik", "tide_zappik", "moss_zappik",
    "cloud_zappik", "shade_zappik", "kalvoth",   "pirra",        "omnivar",
};
// The species each branching species may evolve into, all of rarity 2.
constexpr std::string_view kTufkinBranches[] = {"cloudtuft", "cindertuft", "mistuft",
                                                "mosstuft",  "sparktuft",  "duskuft"};
constexpr std::string_view kBrakkBranches[] = {"brakkor", "brakkiln", "brakkite"};
// These five also stand in both lists above, so the booster pools leave them out while the Versus
// Mode pools may hold them.
constexpr std::string_view kZappikBranches[] = {"ember_zappik", "tide_zappik", "moss_zappik",
                                                "cloud_zappik", "shade_zappik"};

std::array<std::string, 2> to_options(const std::array<std::string_view, 2>& options) {
  return {std::string(options[0]), std::string(options[1])};
}

// A row's colour; a key outside the six is a fault of the table, named with its row.
Colour colour_of(const SpeciesRow& row) {
  const std::optional<Colour> colour = parse_colour(row.color);
  // Colour::none is refused as well as text that does not parse, because every stored record must
  // hold one of the six colours.
  if (!colour || *colour == Colour::none)
    throw std::logic_error("species colour unknown in row " + std::string(row.key));
  return *colour;
}

SpeciesRecord make_record(const SpeciesRow& row) {
  SpeciesRecord record{.name = std::string(row.name),
                       .sprite = row.sprite,
                       .color = colour_of(row),
                       .rarity = row.rarity,
                       .ap = row.ap,
                       .pp = row.pp,
                       .health = row.health,
                       .power = row.power,
                       .speed = row.speed,
                       .slot1 = to_options(row.slot1),
                       .slot2 = to_options(row.slot2),
                       .slot3 = to_options(row.slot3),
                       .evolve = std::nullopt};
  // An empty target leaves evolve unset, and the row's evolve_level is then ignored.
  if (!row.evolve_target.empty()) {
    record.evolve = Evolve{std::string(row.evolve_target), row.evolve_level};
  }
  return record;
}

template <std::size_t N>
std::vector<std::string> to_strings(const std::string_view (&keys)[N]) {
  return std::vector<std::string>(std::begin(keys), std::end(keys));
}

}  // namespace

// Members are initialised in the order the class declares them, not the order written here. The
// two sets read the two vectors, so the vectors must stay declared before them. The branch lists
// are keyed by shown name, not by species key.
SpeciesCatalogue::SpeciesCatalogue()
    : booster_excluded_(to_strings(kBoosterExcluded)),
      versus_included_(to_strings(kVersusIncluded)),
      excluded_set_(booster_excluded_.begin(), booster_excluded_.end()),
      included_set_(versus_included_.begin(), versus_included_.end()),
      branches_{{"Tufkin", to_strings(kTufkinBranches)},
                {"Brakk", to_strings(kBrakkBranches)},
                {"Zappik", to_strings(kZappikBranches)}} {
  const auto rows = species_rows();
  keys_.reserve(rows.size());
  records_.reserve(rows.size());
  index_.reserve(rows.size());
  for (const SpeciesRow& row : rows) {
    // Each row adds one entry to both vectors, so keys_[i] belongs to records_[i]. The index
    // stores that position; for a repeated key, emplace would keep the position of the first row.
    keys_.emplace_back(row.key);
    records_.push_back(make_record(row));
    index_.emplace(keys_.back(), records_.size() - 1);
  }
}

const SpeciesRecord& SpeciesCatalogue::rix(const std::string& key) const {
  const SpeciesRecord* record = find(key);
  if (record == nullptr) throw std::out_of_range("no species record for key \"" + key + "\"");
  return *record;
}

// The pointer leads into records_, which does not change after construction, so it stays valid as
// long as the catalogue lives. An unknown key gives null, which rix() turns into an exception.
const SpeciesRecord* SpeciesCatalogue::find(const std::string& key) const {
  const auto it = index_.find(key);
  return it == index_.end() ? nullptr : &records_[it->second];
}

bool SpeciesCatalogue::contains(const std::string& key) const {
  return index_.count(key) != 0;
}

bool SpeciesCatalogue::is_booster_excluded(const std::string& key) const {
  return excluded_set_.count(key) != 0;
}

const std::vector<std::string>* SpeciesCatalogue::branches(const std::string& shown_name) const {
  // The match is exact, capitals included: "Tufkin" finds its six keys, "tufkin" gives null.
  const auto it = branches_.find(shown_name);
  return it == branches_.end() ? nullptr : &it->second;
}

SpeciesCatalogue::RarityPools SpeciesCatalogue::booster_pools(int color_index) const {
  const auto& colours = ColourChart::colours();
  // Checked while still signed, so a negative index throws instead of wrapping to a huge size_t in
  // the cast below.
  if (color_index < 0 || color_index >= static_cast<int>(colours.size())) {
    throw std::out_of_range("booster colour index " + std::to_string(color_index));
  }
  const Colour color = colours[static_cast<std::size_t>(color_index)];
  RarityPools pools;
  for (std::size_t i = 0; i < records_.size(); ++i) {
    const SpeciesRecord& record = records_[i];
    // The rarity range also guards the subscript below: rarity 3 lands in pools[2], and rarity 0
    // is left out.
    if (record.color == color && record.rarity >= 1 && record.rarity <= 5 &&
        !is_booster_excluded(keys_[i])) {
      pools[record.rarity - 1].push_back(keys_[i]);
    }
  }
  return pools;
}

SpeciesCatalogue::RarityPools SpeciesCatalogue::versus_pools() const {
  // Positions are collected first instead of keys, so that the sort can read each record's sprite;
  // the keys are copied out at the end.
  std::array<std::vector<std::size_t>, 5> members;
  for (std::size_t i = 0; i < records_.size(); ++i) {
    const std::string& key = keys_[i];
    // Admission outranks exclusion: "verdik" stands in both lists and passes, "Pell mottlebug"
    // only in the first and is barred.
    const bool barred = is_booster_excluded(key) && included_set_.count(key) == 0;
    if (barred || records_[i].rarity < 1 || key.front() == '*') continue;
    members[records_[i].rarity - 1].push_back(i);
  }
  RarityPools pools;
  for (std::size_t r = 0; r < members.size(); ++r) {
    // The sort is stable, so species that share a sprite frame keep their table order.
    std::stable_sort(members[r].begin(), members[r].end(), [this](std::size_t a, std::size_t b) {
      return records_[a].sprite < records_[b].sprite;
    });
    for (std::size_t i : members[r]) pools[r].push_back(keys_[i]);
  }
  return pools;
}

}  // namespace game
