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

constexpr Facing U = Facing::up;
constexpr Facing D = Facing::down;
constexpr Facing L = Facing::left;
constexpr Facing R = Facing::right;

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

// The 79 NPCs of the trainer list come first, then the 18 who stand outside it. Columns: key,
// initial code, battle stages, standing places as [map point, facing] (U, D, L, R), slot 0 the
// idle place, slot 1 the battle place, slot 2 the event place. Trainers wait for challengers in
// the lobby and the upper hall and idle in the wings, the north corridor and the break room, each
// on a tile centre of its own with a free tile around it; the points that story events stage
// people at are kept as the events write them.
// clang-format off
constexpr NpcRow kRows[] = {
    // The two first-day players every run's first stage offers, and the other hall regulars.
    {"Pell", "1", kAllBut3, {{{696, -120}, R}, {{1496, 492}, D}, {{1387, 484}, L}}},
    {"Ilvane", "-1", kAllBut3, {{{2808, 1416}, U}, {{1368, 264}, D}, {{1453, 524}, L}}},
    {"Fennra", "-1", kAllBut3, {{{2328, 552}, L}, {{888, 936}, R}}},
    {"Pimlo", "-1", kAllBut3, {{{1080, -216}, R}, {{1464, 1128}, L}, {{1464, 1320}, U}}},
    {"Tessaly", "-1", kAllBut3, {{{2232, 360}, D}, {{696, 360}, R}}},
    {"Brisco", "-1", kAllBut3, {{{888, 72}, R}, {{792, 312}, R}}},
    // The home region's gym leaders.
    {"Garrow", "-1", kAllBut3, {{{2712, 1320}, U}, {{1752, 1224}, L}, {{600, 456}, R}}},
    {"Caelin", "-1", kAllBut3, {{{2904, 1080}, L}, {{792, 936}, R}, {{1064, 264}, R}}},
    {"Vantor", "-1", kAllBut3, {{{-42, 933}, L}, {{1368, 1320}, U}, {{199, 1447}, R}}},
    {"Lunette", "-1", kAllBut3, {{{24, 1224}, U}, {{696, 840}, R}, {{888, 1416}, U}}},
    {"Fennick", "-1", kAllBut3, {{{2712, 1080}, D}, {{1752, 312}, L}}},
    {"Velmire", "-1", kAllBut3, {{{2232, 168}, D}, {{984, 936}, R}, {{400, 803}, L}}},
    {"Zorath", "-1", kAllBut3, {{{24, 1128}, R}, {{600, 936}, R}, {kParkedPoint, D}}},
    {"Quellan", "-1", kAllBut3, {{{2232, 1320}, U}, {{1560, 1224}, L}, {{1301, 485}, R}}},
    // Travellers with a story of their own: the thief, the quiz master, the villain leader.
    {"Sefira", "-1", kAllBut3, {{{2136, 552}, R}, {{1560, 264}, L}, {kParkedPoint, D}}},
    {"Orsik", "-1", kAllBut3, {{{2136, 744}, U}, {{696, 936}, R}, {{1848, 1320}, L}}},
    {"Marlock", "-1", kAllBut3, {{{2328, -24}, D}, {{984, 1224}, R}, {{3985, -1600}, U}}},
    // Rivals, who mostly come in pairs.
    {"Corvan", "-1", kAllBut3, {{{2328, 1032}, U}, {{696, 264}, R}, {{984, 744}, D}}},
    {"Dravic", "-1", kAllBut3, {{{2328, 264}, D}, {{1080, 840}, D}, {{209, 730}, D}}},
    {"Vessa", "-1", kAllBut3, {{{984, -120}, R}, {{1752, 1320}, L}, {{1656, 456}, L}}},
    {"Rhosyn", "-1", kAllBut3, {{{1080, -24}, R}, {{600, 840}, R}}},
    {"Oriane", "-1", kAllBut3, {{{2232, 456}, D}, {{1080, 936}, D}, {{792, 840}, R}}},
    {"Dessa", "-1", kAllBut3, {{{1080, 72}, R}, {{1848, 264}, L}}},
    {"Palmiro", "-1", kAllBut3, {{{2136, 1032}, U}, {{792, 1128}, R}}},
    {"Norvia", "-1", kAllBut3, {{{2136, -216}, D}, {{1272, 360}, D}}},
    {"Gribble", "-1", kAllBut3, {{{2136, 840}, U}, {{1560, 360}, L}}},
    {"Tobin", "-1", kAllBut3, {{{2328, 72}, D}, {{1080, 1032}, R}}},
    {"Ivo", "-1", kAllBut3, {{{1752, -120}, L}, {{1656, 360}, L}}},
    {"Dorwin", "-1", kAllBut3, {{{24, 1032}, R}, {{1560, 1416}, U}}},
    // The second region's gym leaders.
    {"Brannoc", "-1", kAllBut3, {{{2808, 1128}, D}, {{1800, 312}, L}}},
    {"Mirelle", "-1", kAllBut3, {{{24, 1320}, U}, {{1464, 1224}, L}}},
    {"Tovak", "-1", kAllBut3, {{{792, -120}, R}, {{1752, 456}, L}}},
    {"Ysolde", "-1", kAllBut3, {{{1848, -120}, L}, {{1656, 1224}, L}}},
    {"Harrik", "-1", kAllBut3, {{{2232, 552}, D}, {{1752, 1416}, L}}},
    {"Quilla", "-1", kAllBut3, {{{2808, 1224}, L}, {{888, 840}, R}}},
    {"Osmund", "-1", kAllBut3, {{{2328, 648}, L}, {{984, 840}, D}}},
    {"Renwick", "-1", kAllBut3, {{{24, 744}, D}, {{1848, 1032}, L}}},
    // The third region's gym leaders.
    {"Cordelle", "-1", kAllBut3, {{{2232, 936}, U}, {{1080, 744}, D}}},
    {"Thaddock", "-1", kAllBut3, {{{2328, 168}, D}, {{1560, 1320}, L}}},
    {"Linnea", "-1", kAllBut3, {{{984, -216}, R}, {{1848, 1224}, L}}},
    {"Perrin", "-1", kAllBut3, {{{2232, -120}, D}, {{1368, 1128}, L}}},
    {"Odalys", "-1", kAllBut3, {{{2616, 1416}, U}, {{1752, 1128}, L}}},
    {"Gavrel", "-1", kAllBut3, {{{2904, 1224}, L}, {{1848, 1128}, L}}},
    {"Saffra", "-1", kAllBut3, {{{1752, -216}, L}, {{1848, 456}, L}}},
    // The small region's gym leaders.
    {"Tiberin", "-1", kAllBut3, {{{888, -216}, R}, {{984, 360}, R}}},
    {"Wrenna", "-1", kAllBut3, {{{2232, 744}, U}, {{1464, 264}, L}}},
    {"Halvard", "-1", kAllBut3, {{{1272, -24}, U}, {{888, 456}, R}}},
    {"Ismay", "-1", kAllBut3, {{{2328, 840}, U}, {{984, 264}, R}}},
    {"Corliss", "-1", kAllBut3, {{{2328, 1224}, U}, {{1368, 1224}, U}}},
    // The fourth region's gym leaders.
    {"Merrow", "-1", kAllBut3, {{{-72, 1032}, R}, {{1368, 360}, L}}},
    {"Anselm", "-1", kAllBut3, {{{1848, -216}, L}, {{600, 360}, R}}},
    {"Jessamy", "-1", kAllBut3, {{{1176, -216}, D}, {{1464, 1032}, L}}},
    {"Eldric", "-1", kAllBut3, {{{216, 1320}, U}, {{1080, 456}, R}}},
    {"Nyssa", "-1", kAllBut3, {{{2136, 1224}, U}, {{888, 312}, R}}},
    {"Bramwell", "-1", kAllBut3, {{{120, 1032}, D}, {{984, 1128}, R}}},
    {"Rosamund", "-1", kAllBut3, {{{2616, 1224}, R}, {{792, 1032}, R}}},
    {"Kellan", "-1", kAllBut3, {{{2328, -120}, D}, {{792, 360}, R}}},
    // Visiting professors who like a match between lectures.
    {"Sedwick", "-1", kAllBut3, {{{312, 1320}, U}, {{1848, 360}, L}}},
    {"Prowse", "-1", kAllBut3, {{{2232, 840}, U}, {{888, 1032}, R}}},
    {"Quist", "-1", kAllBut3, {{{120, 1224}, U}, {{1272, 264}, D}}},
    {"Amberly", "-1", kAllBut3, {{{696, -24}, R}, {{1848, 936}, L}}},
    // Late arrivals, who only enter the semi-final stage: elite trainers, two villain leaders
    // from abroad and a professor.
    {"Sabelle", "-1", kLate, {{{1272, 72}, U}, {{1656, 1416}, L}}},
    {"Belisse", "-1", kLate, {{{2136, 936}, U}, {{984, 1416}, U}}},
    {"Dunmore", "-1", kLate, {{{2232, -216}, D}, {{984, 456}, R}}},
    {"Isolene", "-1", kLate, {{kParkedPoint, D}, {{1464, 360}, L}}},
    {"Talrick", "-1", kLate, {{kParkedPoint, D}, {{888, 360}, R}}},
    {"Pyrren", "-1", kLate, {{kParkedPoint, D}, {{1080, 1416}, U}}},
    {"Wendal", "-1", kLate, {{kParkedPoint, D}, {{984, 1032}, R}}},
    {"Graven", "-1", kLate, {{kParkedPoint, D}, {{1656, 1320}, L}}},
    {"Ulmara", "-1", kLate, {{kParkedPoint, D}, {{1848, 1416}, L}}},
    {"Halloran", "-1", kLate, {{kParkedPoint, D}, {{984, 1320}, U}}},
    // Champion candidates of the final stage.
    {"Kestin", "-1", kFinal, {{kParkedPoint, D}, {kChampionPoint, D}}},
    {"Maelis", "-1", kFinal, {{kParkedPoint, D}, {kChampionPoint, D}}},
    {"Velora", "-1", kFinal, {{kParkedPoint, D}, {kChampionPoint, D}}},
    {"Bastrel", "-1", kFinal, {{kParkedPoint, D}, {kChampionPoint, D}}},
    {"Tamsk", "-1", kFinal, {{kParkedPoint, D}, {kChampionPoint, D}}},
    {"Orlesse", "-1", kFinal, {{kParkedPoint, D}, {kChampionPoint, D}}},
    // The player's default character, a trainer of the early stages and a champion candidate.
    {"Avel", "-1", {0, 1, 3}, {{kParkedPoint, D}, {{1368, 1032}, L}}},
    // A newcomer who leaves after the early stages.
    {"Hollic", "-1", kEarly, {{{2808, 1032}, D}, {{600, 264}, R}, {{1453, 424}, L}}},

    // Outside the trainer list: the professor, the shop keepers, the two guards.
    {"Telvin", "0", kNever, {{{1751, 687}, D}, {{2808, -72}, L}}},
    {"Nelloc", "0", kNever, {{{648, 696}, D}}},
    {"Quenna", "0", kNever, {{{1896, 696}, D}}},
    {"Albrin", "0", kNever, {{{1272, -216}, L}}},
    {"Stannard", "0", kNever, {{{1416, 1464}, L}}},
    // The retro area's three residents.
    {"Old Corvan", "0", kNever, {{{5728, -1913}, D}}},
    {"Old Man", "0", kNever, {{{8890, -1754}, L}}},
    {"Old Lady", "0", kNever, {{{8793, -1801}, L}}},
    // The two guest challengers and the other-world boss.
    {"Hazen", "0", kNever, {{kParkedPoint, D}, {kParkedPoint, D}, {kParkedPoint, D}}},
    {"Mordane", "0", kNever, {{kParkedPoint, D}, {kChampionPoint, D}}},
    {"Varkul", "0", kNever, {{{3958, 804}, U}, {{3958, 804}, U}}},
    // The villain grunts of the letter quest, the brothers' trio and the clone creature.
    {"VexilF", "-1", kNever, {{kParkedNorthPoint, D}, {kParkedNorthPoint, D}}},
    {"VexilM", "-1", kNever, {{kParkedNorthPoint, D}}},
    {"Dorrin", "-1", kNever, {{kParkedPoint, D}, {{1348, 439}, D}}},
    {"Waylen", "-1", kNever, {{kParkedPoint, D}}},
    {"Ruvo", "-1", kNever, {{kParkedPoint, D}}},
    {"Kalvoth", "-1", kNever, {{{4063, 526}, D}}},
    // A trainer who has battle talk and a team place but stands on no list of the hub.
    {"Ombrey", "-1", kEarly, {{{2616, 1032}, D}, {{2904, 1320}, L}}},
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
