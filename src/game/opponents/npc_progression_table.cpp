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
// idle place, slot 1 the battle place, slot 2 the event place. The places of the main hall are
// tile centres; the points that story events stage people at are kept as the events write them.
// clang-format off
constexpr NpcRow kRows[] = {
    // The two first-day players every run's first stage offers, and the other hall regulars.
    {"Pell", "1", kAllBut3, {{{1176, 1368}, U}, {{1496, 492}, D}, {{1387, 484}, L}}},
    {"Ilvane", "-1", kAllBut3, {{{1464, 1464}, U}, {{1272, 696}, L}, {{1453, 524}, L}}},
    {"Fennra", "-1", kAllBut3, {{{1080, 504}, D}, {{984, 984}, U}}},
    {"Pimlo", "-1", kAllBut3, {{{120, 408}, R}, {{312, 792}, R}, {{1272, 1368}, U}}},
    {"Tessaly", "-1", kAllBut3, {{{792, 312}, D}, {{1176, 888}, L}}},
    {"Brisco", "-1", kAllBut3, {{{24, 1272}, R}, {{504, 888}, R}}},
    // The home region's gym leaders.
    {"Garrow", "-1", kAllBut3, {{{120, 1272}, R}, {{600, 984}, R}, {{312, 504}, R}}},
    {"Caelin", "-1", kAllBut3, {{{1752, 600}, L}, {{1464, 984}, L}, {{1064, 264}, R}}},
    {"Vantor", "-1", kAllBut3, {{{-42, 933}, L}, {{1272, 888}, L}, {{199, 1447}, R}}},
    {"Lunette", "-1", kAllBut3, {{{120, 792}, R}, {{408, 984}, R}, {{216, 1272}, R}}},
    {"Fennick", "-1", kAllBut3, {{{504, 312}, D}, {{792, 888}, R}}},
    {"Velmire", "-1", kAllBut3, {{{1848, 984}, L}, {{1080, 888}, L}, {{400, 803}, L}}},
    {"Zorath", "-1", kAllBut3, {{{600, 504}, D}, {{1176, 600}, D}, {kParkedPoint, D}}},
    {"Quellan", "-1", kAllBut3, {{{1848, 1272}, L}, {{408, 696}, R}, {{1301, 485}, R}}},
    // Travellers with a story of their own: the thief, the quiz master, the villain leader.
    {"Sefira", "-1", kAllBut3, {{{1176, 1464}, U}, {{984, 888}, L}, {kParkedPoint, D}}},
    {"Orsik", "-1", kAllBut3, {{{1272, 1464}, U}, {{792, 792}, R}, {{1752, 1368}, L}}},
    {"Marlock", "-1", kAllBut3, {{{1656, 408}, L}, {{984, 1176}, U}, {{3985, -1600}, U}}},
    // Rivals, who mostly come in pairs.
    {"Corvan", "-1", kAllBut3, {{{1848, 696}, L}, {{984, 696}, D}, {{984, 600}, D}}},
    {"Dravic", "-1", kAllBut3, {{{1752, 888}, L}, {{888, 600}, D}, {{209, 730}, D}}},
    {"Vessa", "-1", kAllBut3, {{{600, 312}, D}, {{888, 888}, R}, {{1464, 1272}, L}}},
    {"Rhosyn", "-1", kAllBut3, {{{216, 312}, R}, {{312, 984}, R}}},
    {"Oriane", "-1", kAllBut3, {{{984, 1272}, U}, {{984, 1080}, U}, {{408, 1368}, R}}},
    {"Dessa", "-1", kAllBut3, {{{1272, 1272}, U}, {{1272, 600}, L}}},
    {"Palmiro", "-1", kAllBut3, {{{984, 1368}, U}, {{696, 984}, R}}},
    {"Norvia", "-1", kAllBut3, {{{408, 312}, D}, {{1176, 1080}, L}}},
    {"Gribble", "-1", kAllBut3, {{{1272, 312}, D}, {{312, 600}, R}}},
    {"Tobin", "-1", kAllBut3, {{{984, 504}, D}, {{1080, 696}, D}}},
    {"Ivo", "-1", kAllBut3, {{{1560, 408}, L}, {{312, 1080}, R}}},
    {"Dorwin", "-1", kAllBut3, {{{120, 1464}, R}, {{312, 888}, R}}},
    // The second region's gym leaders.
    {"Brannoc", "-1", kAllBut3, {{{1848, 1464}, L}, {{1272, 1176}, L}}},
    {"Mirelle", "-1", kAllBut3, {{{24, 696}, R}, {{1272, 984}, L}}},
    {"Tovak", "-1", kAllBut3, {{{120, 312}, R}, {{1464, 696}, L}}},
    {"Ysolde", "-1", kAllBut3, {{{1752, 504}, L}, {{312, 696}, R}}},
    {"Harrik", "-1", kAllBut3, {{{120, 1368}, R}, {{1080, 600}, D}}},
    {"Quilla", "-1", kAllBut3, {{{216, 984}, R}, {{408, 600}, R}}},
    {"Osmund", "-1", kAllBut3, {{{600, 408}, D}, {{504, 792}, R}}},
    {"Renwick", "-1", kAllBut3, {{{984, 1464}, U}, {{984, 792}, D}}},
    // The third region's gym leaders.
    {"Cordelle", "-1", kAllBut3, {{{1176, 504}, D}, {{792, 600}, D}}},
    {"Thaddock", "-1", kAllBut3, {{{888, 312}, D}, {{1368, 1176}, L}}},
    {"Linnea", "-1", kAllBut3, {{{888, 1464}, U}, {{1560, 600}, L}}},
    {"Perrin", "-1", kAllBut3, {{{792, 408}, D}, {{216, 504}, R}}},
    {"Odalys", "-1", kAllBut3, {{{408, 504}, R}, {{600, 792}, R}}},
    {"Gavrel", "-1", kAllBut3, {{{1656, 504}, L}, {{216, 600}, R}}},
    {"Saffra", "-1", kAllBut3, {{{1368, 312}, D}, {{1368, 1080}, L}}},
    // The small region's gym leaders.
    {"Tiberin", "-1", kAllBut3, {{{120, 696}, R}, {{504, 696}, R}}},
    {"Wrenna", "-1", kAllBut3, {{{984, 312}, D}, {{1080, 792}, L}}},
    {"Halvard", "-1", kAllBut3, {{{24, 504}, R}, {{1464, 1176}, L}}},
    {"Ismay", "-1", kAllBut3, {{{1848, 1176}, L}, {{696, 696}, R}}},
    {"Corliss", "-1", kAllBut3, {{{312, 408}, R}, {{600, 696}, R}}},
    // The fourth region's gym leaders.
    {"Merrow", "-1", kAllBut3, {{{1752, 1176}, L}, {{888, 984}, U}}},
    {"Anselm", "-1", kAllBut3, {{{1848, 312}, L}, {{1176, 792}, L}}},
    {"Jessamy", "-1", kAllBut3, {{{1752, 1464}, L}, {{1176, 696}, L}}},
    {"Eldric", "-1", kAllBut3, {{{1848, 408}, L}, {{408, 1080}, R}}},
    {"Nyssa", "-1", kAllBut3, {{{504, 408}, D}, {{696, 888}, R}}},
    {"Bramwell", "-1", kAllBut3, {{{1368, 1464}, U}, {{1080, 1080}, U}}},
    {"Rosamund", "-1", kAllBut3, {{{1080, 1368}, U}, {{600, 600}, R}}},
    {"Kellan", "-1", kAllBut3, {{{120, 600}, R}, {{696, 792}, R}}},
    // Visiting professors who like a match between lectures.
    {"Sedwick", "-1", kAllBut3, {{{24, 600}, R}, {{504, 984}, R}}},
    {"Prowse", "-1", kAllBut3, {{{408, 408}, R}, {{792, 1080}, U}}},
    {"Quist", "-1", kAllBut3, {{{1368, 1368}, U}, {{888, 1080}, U}}},
    {"Amberly", "-1", kAllBut3, {{{312, 1368}, R}, {{1464, 1080}, L}}},
    // Late arrivals, who only enter the semi-final stage: elite trainers, two villain leaders
    // from abroad and a professor.
    {"Sabelle", "-1", kLate, {{{1848, 1080}, L}, {{504, 600}, R}}},
    {"Belisse", "-1", kLate, {{{216, 1368}, R}, {{696, 600}, D}}},
    {"Dunmore", "-1", kLate, {{{696, 408}, D}, {{1272, 792}, L}}},
    {"Isolene", "-1", kLate, {{kParkedPoint, D}, {{1080, 984}, L}}},
    {"Talrick", "-1", kLate, {{kParkedPoint, D}, {{792, 984}, R}}},
    {"Pyrren", "-1", kLate, {{kParkedPoint, D}, {{600, 888}, R}}},
    {"Wendal", "-1", kLate, {{kParkedPoint, D}, {{1176, 984}, L}}},
    {"Graven", "-1", kLate, {{kParkedPoint, D}, {{1368, 696}, L}}},
    {"Ulmara", "-1", kLate, {{kParkedPoint, D}, {{1368, 600}, L}}},
    {"Halloran", "-1", kLate, {{kParkedPoint, D}, {{792, 696}, D}}},
    // Champion candidates of the final stage.
    {"Kestin", "-1", kFinal, {{kParkedPoint, D}, {kChampionPoint, D}}},
    {"Maelis", "-1", kFinal, {{kParkedPoint, D}, {kChampionPoint, D}}},
    {"Velora", "-1", kFinal, {{kParkedPoint, D}, {kChampionPoint, D}}},
    {"Bastrel", "-1", kFinal, {{kParkedPoint, D}, {kChampionPoint, D}}},
    {"Tamsk", "-1", kFinal, {{kParkedPoint, D}, {kChampionPoint, D}}},
    {"Orlesse", "-1", kFinal, {{kParkedPoint, D}, {kChampionPoint, D}}},
    // The player's default character, a trainer of the early stages and a champion candidate.
    {"Avel", "-1", {0, 1, 3}, {{kParkedPoint, D}, {{1272, 1080}, L}}},
    // A newcomer who leaves after the early stages.
    {"Hollic", "-1", kEarly, {{{24, 1368}, R}, {{312, 1176}, R}, {{1453, 424}, L}}},

    // Outside the trainer list: the professor, the shop keepers, the two guards.
    {"Telvin", "0", kNever, {{{1751, 687}, D}, {{1848, 504}, L}}},
    {"Nelloc", "0", kNever, {{{1368, 984}, R}}},
    {"Quenna", "0", kNever, {{{1752, 1080}, L}}},
    {"Albrin", "0", kNever, {{{1272, -168}, D}}},
    {"Stannard", "0", kNever, {{{1704, 1272}, L}}},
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
    {"Ombrey", "-1", kEarly, {{{24, 312}, D}, {{24, 408}, R}}},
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
