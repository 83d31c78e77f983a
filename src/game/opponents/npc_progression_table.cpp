#include <array>
#include <initializer_list>

#include "game/opponents/npc_progression.h"

namespace game {
namespace {

// A short list written in place; the row copies it, so nothing outlives the braces.
template <class T, std::size_t N>
struct ShortList {
  std::array<T, N> items{};
  std::size_t count = 0;
  constexpr ShortList(std::initializer_list<T> list) {
    for (const T& item : list) items[count++] = item;
  }
  std::vector<T> to_vector() const { return {items.begin(), items.begin() + count}; }
};
using Stages = ShortList<int, 4>;
using Slots = ShortList<PositionSlot, 3>;

// Stage lists of the roster.
constexpr Stages kAllBut3 = {0, 1, 2};
constexpr Stages kLate = {2};
constexpr Stages kFinal = {3};
constexpr Stages kEarly = {0, 1};
constexpr Stages kNever = {};

struct NpcRow {
  std::string_view key;
  std::string_view dialogue;
  Stages battle;
  Slots positions;
};

// The 79 NPCs of the trainer list come first, then the 18 who stand outside it.
// key, initial code, battle stages, positions
// clang-format off
constexpr NpcRow kRows[] = {
    // The two first-day players every run's first stage offers, and the other hall regulars.
    {"Pell", "1", kAllBut3, {}},
    {"Ilvane", "-1", kAllBut3, {}},
    {"Fennra", "-1", kAllBut3, {}},
    {"Pimlo", "-1", kAllBut3, {}},
    {"Tessaly", "-1", kAllBut3, {}},
    {"Brisco", "-1", kAllBut3, {}},
    // The home region's gym leaders.
    {"Garrow", "-1", kAllBut3, {}},
    {"Caelin", "-1", kAllBut3, {}},
    {"Vantor", "-1", kAllBut3, {}},
    {"Lunette", "-1", kAllBut3, {}},
    {"Fennick", "-1", kAllBut3, {}},
    {"Velmire", "-1", kAllBut3, {}},
    {"Zorath", "-1", kAllBut3, {}},
    {"Quellan", "-1", kAllBut3, {}},
    // Travellers with a story of their own: the thief, the quiz master, the villain leader.
    {"Sefira", "-1", kAllBut3, {}},
    {"Orsik", "-1", kAllBut3, {}},
    {"Marlock", "-1", kAllBut3, {}},
    // Rivals, who mostly come in pairs.
    {"Corvan", "-1", kAllBut3, {}},
    {"Dravic", "-1", kAllBut3, {}},
    {"Vessa", "-1", kAllBut3, {}},
    {"Rhosyn", "-1", kAllBut3, {}},
    {"Oriane", "-1", kAllBut3, {}},
    {"Dessa", "-1", kAllBut3, {}},
    {"Palmiro", "-1", kAllBut3, {}},
    {"Norvia", "-1", kAllBut3, {}},
    {"Gribble", "-1", kAllBut3, {}},
    {"Tobin", "-1", kAllBut3, {}},
    {"Ivo", "-1", kAllBut3, {}},
    {"Dorwin", "-1", kAllBut3, {}},
    // The second region's gym leaders.
    {"Brannoc", "-1", kAllBut3, {}},
    {"Mirelle", "-1", kAllBut3, {}},
    {"Tovak", "-1", kAllBut3, {}},
    {"Ysolde", "-1", kAllBut3, {}},
    {"Harrik", "-1", kAllBut3, {}},
    {"Quilla", "-1", kAllBut3, {}},
    {"Osmund", "-1", kAllBut3, {}},
    {"Renwick", "-1", kAllBut3, {}},
    // The third region's gym leaders.
    {"Cordelle", "-1", kAllBut3, {}},
    {"Thaddock", "-1", kAllBut3, {}},
    {"Linnea", "-1", kAllBut3, {}},
    {"Perrin", "-1", kAllBut3, {}},
    {"Odalys", "-1", kAllBut3, {}},
    {"Gavrel", "-1", kAllBut3, {}},
    {"Saffra", "-1", kAllBut3, {}},
    // The small region's gym leaders.
    {"Tiberin", "-1", kAllBut3, {}},
    {"Wrenna", "-1", kAllBut3, {}},
    {"Halvard", "-1", kAllBut3, {}},
    {"Ismay", "-1", kAllBut3, {}},
    {"Corliss", "-1", kAllBut3, {}},
    // The fourth region's gym leaders.
    {"Merrow", "-1", kAllBut3, {}},
    {"Anselm", "-1", kAllBut3, {}},
    {"Jessamy", "-1", kAllBut3, {}},
    {"Eldric", "-1", kAllBut3, {}},
    {"Nyssa", "-1", kAllBut3, {}},
    {"Bramwell", "-1", kAllBut3, {}},
    {"Rosamund", "-1", kAllBut3, {}},
    {"Kellan", "-1", kAllBut3, {}},
    // Visiting professors who like a match between lectures.
    {"Sedwick", "-1", kAllBut3, {}},
    {"Prowse", "-1", kAllBut3, {}},
    {"Quist", "-1", kAllBut3, {}},
    {"Amberly", "-1", kAllBut3, {}},
    // Late arrivals, who only enter the semi-final stage: elite trainers, two villain leaders
    // from abroad and a professor.
    {"Sabelle", "-1", kLate, {}},
    {"Belisse", "-1", kLate, {}},
    {"Dunmore", "-1", kLate, {}},
    {"Isolene", "-1", kLate, {}},
    {"Talrick", "-1", kLate, {}},
    {"Pyrren", "-1", kLate, {}},
    {"Wendal", "-1", kLate, {}},
    {"Graven", "-1", kLate, {}},
    {"Ulmara", "-1", kLate, {}},
    {"Halloran", "-1", kLate, {}},
    // Champion candidates of the final stage.
    {"Kestin", "-1", kFinal, {}},
    {"Maelis", "-1", kFinal, {}},
    {"Velora", "-1", kFinal, {}},
    {"Bastrel", "-1", kFinal, {}},
    {"Tamsk", "-1", kFinal, {}},
    {"Orlesse", "-1", kFinal, {}},
    // The player's default character, a trainer of the early stages and a champion candidate.
    {"Avel", "-1", {0, 1, 3}, {}},
    // A newcomer who leaves after the early stages.
    {"Hollic", "-1", kEarly, {}},

    // Outside the trainer list: the professor, the shop keepers, the two guards.
    {"Telvin", "0", kNever, {}},
    {"Nelloc", "0", kNever, {}},
    {"Quenna", "0", kNever, {}},
    {"Albrin", "0", kNever, {}},
    {"Stannard", "0", kNever, {}},
    // The retro area's three residents.
    {"Old Corvan", "0", kNever, {}},
    {"Old Man", "0", kNever, {}},
    {"Old Lady", "0", kNever, {}},
    // The two guest challengers and the other-world boss.
    {"Hazen", "0", kNever, {}},
    {"Mordane", "0", kNever, {}},
    {"Varkul", "0", kNever, {}},
    // The villain grunts of the letter quest, the brothers' trio and the clone creature.
    {"VexilF", "-1", kNever, {}},
    {"VexilM", "-1", kNever, {}},
    {"Dorrin", "-1", kNever, {}},
    {"Waylen", "-1", kNever, {}},
    {"Ruvo", "-1", kNever, {}},
    {"Kalvoth", "-1", kNever, {}},
    // A trainer who has battle talk and a team place but stands on no list of the hub.
    {"Ombrey", "-1", kEarly, {}},
};
// clang-format on

constexpr std::size_t kTrainerCount = 79;

std::array<std::string_view, kTrainerCount> trainer_keys() {
  std::array<std::string_view, kTrainerCount> keys;
  for (std::size_t i = 0; i < kTrainerCount; ++i) keys[i] = kRows[i].key;
  return keys;
}

}  // namespace

ProgressionTable initial_progression() {
  ProgressionTable table;
  for (const NpcRow& row : kRows)
    table.set(
        row.key,
        ProgressionEntry{
            std::string(row.dialogue), row.battle.to_vector(), {}, row.positions.to_vector()});
  return table;
}

std::span<const std::string_view> hub_trainer_keys() {
  static const std::array<std::string_view, kTrainerCount> keys = trainer_keys();
  return keys;
}

}  // namespace game
