#include "game/state/progress_keys.h"

namespace game {

namespace {

// In character-select order, one line per row of the grid.
// clang-format off
constexpr std::string_view kCharacterKeys[] = {
    // The home region: its eight gym leaders, three elite trainers and its champion.
    "Garrow", "Caelin", "Vantor", "Lunette", "Fennick", "Velmire", "Zorath", "Quellan", "Sabelle", "Isolene", "Talrick", "Kestin",
    // A second region's gym leaders and elite trainer, and two more trainers.
    "Brannoc", "Mirelle", "Tovak", "Ysolde", "Harrik", "Quilla", "Osmund", "Renwick", "Maelis", "Sefira", "Orsik",
    // A third region's gym leaders, elite trainers and champion.
    "Cordelle", "Thaddock", "Linnea", "Perrin", "Odalys", "Gavrel", "Saffra", "Belisse", "Dunmore", "Pyrren", "Velora",
    // A small region's gym leaders, its elite trainer and champion.
    "Tiberin", "Wrenna", "Halvard", "Ismay", "Corliss", "Wendal", "Bastrel",
    // A fourth region's gym leaders and champion, then a champion from abroad.
    "Merrow", "Anselm", "Jessamy", "Eldric", "Nyssa", "Bramwell", "Rosamund", "Kellan", "Tamsk", "Orlesse",
    // Rivals.
    "Corvan", "Dravic", "Vessa", "Rhosyn", "Oriane", "Dessa", "Palmiro", "Norvia", "Gribble", "Tobin", "Ivo", "Dorwin",
    // Trainers met in the hall, then the three hidden guests.
    "Pimlo", "Fennra", "Dorrin", "Hollic", "Tessaly", "Brisco", "Ombrey", "Hazen", "Mordane", "Varkul",
    // Professors, then villain leaders.
    "Telvin", "Halloran", "Sedwick", "Prowse", "Quist", "Amberly", "Marlock", "Graven", "Skarde", "Ulmara", "Draxen",
};
// clang-format on

}  // namespace

std::span<const std::string_view> lc_character_keys() {
  return kCharacterKeys;
}

}  // namespace game
