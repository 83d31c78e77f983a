/*
 * Checks the trainers' parties: first the empty declared table, then the table after
 * setup_npc_teams has filled it, and last how battle_party hands a party out. The fixture fills a
 * fresh table for each test, so changes in one test can't reach another. Totals guard the table as
 * a whole, level ranges tie it to the battle stages in the progression table, and named parties
 * are checked slot by slot. A party has six slots, 0 to 2 in front and 3 to 5 behind them, and an
 * empty slot is a null unit.
 */
#include "game/opponents/npc_teams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/opponents/npc_progression.h"
#include "game/state/state_fixture.h"
#include "support/histogram.h"

namespace game {
namespace {

using test::histogram;

using Stages = std::vector<int>;

// Drops the empty slots but keeps slot order, so lists built from the result can be compared with
// levels written from slot 0 upwards.
std::vector<Unit> units_of(const Party& party) {
  std::vector<Unit> out;
  for (const Unit& unit : party)
    if (unit) out.push_back(unit);
  return out;
}

std::vector<int> levels_of(const Party& party) {
  std::vector<int> out;
  for (const Unit& unit : units_of(party)) out.push_back(unit->lv);
  return out;
}

bool has_capital(const std::string& key) {
  // The lambda takes an unsigned char because std::isupper is undefined for negative values, which
  // a plain char can hold for bytes outside ASCII.
  return std::any_of(key.begin(), key.end(), [](unsigned char c) { return std::isupper(c); });
}

// Any value other than zero counts, so a penalty such as a bonus_ap of -3 makes the unit a carrier
// too.
bool carries_bonus(const UnitRecord& u) {
  return u.slot1_selected || u.slot2_selected || u.slot3_selected || u.bonus_ap || u.bonus_pp ||
         u.bonus_health || u.bonus_power || u.bonus_speed;
}

// Built from the same written slot; ids and prices are drawn afresh for every record.
bool same_build(const UnitRecord& a, const UnitRecord& b) {
  return a.species == b.species && a.lv == b.lv && a.bonus_ap == b.bonus_ap &&
         a.bonus_pp == b.bonus_pp && a.bonus_health == b.bonus_health &&
         a.bonus_power == b.bonus_power && a.bonus_speed == b.bonus_speed &&
         a.slot1_selected == b.slot1_selected && a.slot2_selected == b.slot2_selected &&
         a.slot3_selected == b.slot3_selected;
}

class NpcTeams : public test::GameTest {
 protected:
  // Starts from the declared table, which the member initialiser has already built, and fills in
  // the parties.
  void SetUp() override { setup_npc_teams(teams, globals); }

  // Returns a reference to the party inside the table, so tests can compare the units' identity as
  // well as their values. A missing key or stage is reported as a failure and yields an empty
  // party; gtest's ASSERT macros can't be used in a function that returns a value.
  const Party& party(const std::string& key, int stage) {
    const StageParties* stages = teams.find(key);
    EXPECT_NE(stages, nullptr) << key;
    EXPECT_TRUE(stages && stages->count(stage)) << key << " at stage " << stage;
    static const Party none{};
    return stages && stages->count(stage) ? *stages->at(stage) : none;
  }
  // The stages at which a key fields anyone; every key also keeps its declared stage 0.
  Stages stages_of(const std::string& key) {
    Stages out;
    const StageParties* stages = teams.find(key);
    EXPECT_TRUE(stages && stages->count(0)) << key << " lost its stage 0";
    if (stages)
      for (const auto& [stage, party] : *stages)
        if (!units_of(*party).empty()) out.push_back(stage);
    return out;
  }

  const ProgressionTable progression = initial_progression();
  TrainerTeams teams = declared_teams();
};

TEST_F(NpcTeams, DeclarationGivesEveryTeamKeyAnEmptyStageZero) {
  const TrainerTeams declared = declared_teams();
  EXPECT_EQ(declared.size(), 97u);
  int npc_keys = 0;
  for (const auto& [key, stages] : declared) {
    npc_keys += progression.contains(key);
    ASSERT_EQ(stages.size(), 1u) << key;
    EXPECT_EQ(units_of(*stages.at(0)).size(), 0u) << key;
  }
  // 87 of the 97 team keys are also people in the progression table, which leaves ten team keys
  // without an entry there.
  EXPECT_EQ(npc_keys, 87);
  // Spelling matters here: "Old Corvan" with a space is a person in the progression table, while
  // the teams are stored under "OldCorvan".
  for (const char* key : {"Nelloc", "Quenna", "Albrin", "VexilM", "Waylen", "Ruvo", "Old Corvan"})
    EXPECT_FALSE(declared.contains(key)) << key;
}

TEST_F(NpcTeams, TableKeepsEveryCountOfItsForm) {
  // One row stands for one filled party, and the party sizes below agree: 75 + 77 + 85 + 12 = 249.
  EXPECT_EQ(team_rows().size(), 249u);
  std::map<int, std::vector<int>> sizes_by_stage;
  std::vector<int> slot_use(6, 0);
  int units = 0, front_only = 0, stacked = 0, with_bonus = 0;
  std::map<std::string, int> bonus_keys;
  std::vector<int> ap, slot1, slot2, slot3, health, power, pp, speed;
  for (const auto& [key, stages] : teams) {
    for (const auto& [stage, shared] : stages) {
      const Party& p = *shared;
      const int size = static_cast<int>(units_of(p).size());
      // Skipping the placeholders keeps size 0 out of the histograms and stops the check for a
      // front unit from failing on them.
      if (size == 0) continue;  // the placeholders
      sizes_by_stage[stage].push_back(size);
      EXPECT_LE(size, 3) << key << " " << stage;
      EXPECT_TRUE(p[0] || p[1] || p[2]) << key << " " << stage << " has nobody in front";
      front_only += !p[3] && !p[4] && !p[5];
      // Slot i + 3 lies behind slot i. A party counts once if any front unit has another right
      // behind it, as with slots 1 and 4.
      stacked += (p[0] && p[3]) || (p[1] && p[4]) || (p[2] && p[5]);
      for (int i = 0; i < 6; ++i) {
        if (!p[i]) continue;
        ++slot_use[i];
        ++units;
        const UnitRecord& u = *p[i];
        // The unit's rix must match what the species lookup gives, so a row can't carry data of
        // another species.
        EXPECT_EQ(u.rix, game.vslg.rix(u.species)) << key << " " << u.species;
        with_bonus += carries_bonus(u);
        const std::pair<const char*, int> fields[] = {
            {"slot1", u.slot1_selected},    {"slot2", u.slot2_selected},
            {"slot3", u.slot3_selected},    {"bonus_ap", u.bonus_ap},
            {"bonus_pp", u.bonus_pp},       {"bonus_health", u.bonus_health},
            {"bonus_power", u.bonus_power}, {"bonus_speed", u.bonus_speed}};
        for (const auto& [name, value] : fields)
          if (value) ++bonus_keys[name];
        // Zeros mean that nothing was written for the field and are left out, so the ranges and
        // the commonest value below describe only bonuses that were really given.
        for (auto [list, value] : {std::pair{&ap, u.bonus_ap},
                                   {&slot1, u.slot1_selected},
                                   {&slot2, u.slot2_selected},
                                   {&slot3, u.slot3_selected},
                                   {&health, u.bonus_health},
                                   {&power, u.bonus_power},
                                   {&pp, u.bonus_pp},
                                   {&speed, u.bonus_speed}})
          if (value) list->push_back(value);
      }
    }
  }
  const std::map<int, std::map<int, int>> want_sizes = {{0, {{1, 1}, {2, 43}, {3, 31}}},
                                                        {1, {{2, 5}, {3, 72}}},
                                                        {2, {{1, 1}, {2, 1}, {3, 83}}},
                                                        {3, {{1, 1}, {3, 11}}}};
  for (const auto& [stage, want] : want_sizes)
    EXPECT_EQ(histogram(sizes_by_stage[stage]), want) << "party sizes at stage " << stage;
  // The sizes give 180 + 226 + 252 + 34 = 692 units, and the six slot counts add up to the same
  // number.
  EXPECT_EQ(units, 692);
  EXPECT_EQ(front_only, 55);
  EXPECT_EQ(stacked, 142);
  EXPECT_EQ(slot_use, (std::vector<int>{155, 212, 88, 61, 149, 27}));

  EXPECT_EQ(with_bonus, 195);
  // These add up to 342, more than the 195 units with a bonus, because one unit can carry several.
  EXPECT_EQ(bonus_keys, (std::map<std::string, int>{{"bonus_ap", 110},
                                                    {"slot2", 66},
                                                    {"bonus_health", 46},
                                                    {"bonus_power", 37},
                                                    {"slot1", 29},
                                                    {"slot3", 29},
                                                    {"bonus_pp", 14},
                                                    {"bonus_speed", 11}}));
  EXPECT_EQ(histogram(slot1), (std::map<int, int>{{1, 29}}));
  EXPECT_EQ(histogram(slot2), (std::map<int, int>{{1, 56}, {2, 10}}));
  EXPECT_EQ(histogram(slot3), (std::map<int, int>{{1, 20}, {2, 9}}));
  const struct {
    const char* name;
    const std::vector<int>& values;
    int low, high;
  } ranges[] = {{"bonus_ap", ap, -3, 3},
                {"bonus_health", health, -25, 40},
                {"bonus_power", power, -25, 30},
                {"bonus_pp", pp, -1, 4},
                {"bonus_speed", speed, -50, 20}};
  for (const auto& r : ranges) {
    EXPECT_EQ(*std::min_element(r.values.begin(), r.values.end()), r.low) << r.name;
    EXPECT_EQ(*std::max_element(r.values.begin(), r.values.end()), r.high) << r.name;
  }
  const std::map<int, int> ap_counts = histogram(ap);
  // Compares the number of occurrences rather than the bonus itself, so the key of the entry found
  // is the commonest value.
  const auto commonest = std::max_element(ap_counts.begin(), ap_counts.end(),
                                          [](auto a, auto b) { return a.second < b.second; });
  EXPECT_EQ(commonest->first, 1) << "the commonest AP bonus";
}

TEST_F(NpcTeams, StagesAndLevelsFollowWhoFights) {
  const std::set<std::string> trainers(hub_trainer_keys().begin(), hub_trainer_keys().end());
  std::map<int, std::vector<int>> roster_levels;
  for (const std::string& key : trainers) {
    // Ties the two tables together: a trainer must field units at exactly the stages the
    // progression table lists, so adding a stage to one side alone fails here.
    EXPECT_EQ(stages_of(key), progression.find(key)->battle) << key;
    for (int stage : progression.find(key)->battle)
      for (int level : levels_of(party(key, stage))) roster_levels[stage].push_back(level);
  }
  // Levels by stage: the range, the band most of them lie in, and the mean.
  const struct {
    int stage, low, high, most_low, most_high;
    double mean;
  } roster[] = {
      {0, 1, 4, 1, 3, 2.0}, {1, 1, 6, 3, 4, 3.6}, {2, 3, 9, 6, 7, 6.4}, {3, 5, 9, 5, 9, 7.4}};
  for (const auto& want : roster) {
    const std::vector<int>& levels = roster_levels[want.stage];
    double sum = 0;
    std::size_t in_band = 0;
    for (int level : levels) {
      sum += level;
      in_band += level >= want.most_low && level <= want.most_high;
    }
    // Doubling the count asks for more than half without any division; exactly half is not enough.
    EXPECT_GT(in_band * 2, levels.size()) << "stage " << want.stage;
    // Rounds the mean to one decimal before the exact comparison. A mean of 3.57 becomes 35.7,
    // then 36, then 3.6, and 36 / 10 is the same double as the literal 3.6.
    EXPECT_EQ(std::round(sum / levels.size() * 10) / 10, want.mean) << "stage " << want.stage;
    EXPECT_EQ(*std::min_element(levels.begin(), levels.end()), want.low) << want.stage;
    EXPECT_EQ(*std::max_element(levels.begin(), levels.end()), want.high) << want.stage;
  }
  for (const std::string& key : trainers) {
    // The empty check has to come before back(). Comparing the last entry with 3 relies on the
    // stages being listed in ascending order.
    if (!progression.find(key)->battle.empty() && progression.find(key)->battle.back() == 3) {
      const std::vector<int> levels = levels_of(party(key, 3));
      EXPECT_EQ(std::count(levels.begin(), levels.end(), 9), 1) << key << " as champion";
    }
  }

  // Allowed level range at each stage for the keys that join two names. Unlike the roster ranges,
  // the limits need not be reached.
  const struct { int stage, low, high; } pairs[] = {{0, 1, 3}, {1, 2, 6}, {2, 5, 7}};
  for (const char* key :
       {"GarrowCaelin", "VantorLunette", "CorvanDravic", "VessaRhosyn", "OrianeDessa",
        "PalmiroNorvia", "OrsikGribble", "TobinIvo", "BelisseDunmore"}) {
    EXPECT_EQ(stages_of(key), (Stages{0, 1, 2})) << key;
    for (const auto& want : pairs)
      for (int level : levels_of(party(key, want.stage)))
        EXPECT_TRUE(level >= want.low && level <= want.high) << key << " " << want.stage;
  }

  const std::map<std::string, Stages> special = {
      {"Dorrin", {0, 1, 2}},    {"OldCorvan", {0, 1, 2}}, {"Hazen", {1, 2}}, {"Mordane", {3}},
      {"VexilF", {0, 1, 2, 3}}, {"Varkul", {1, 2, 3}},    {"Telvin", {3}},   {"Kalvoth", {3}}};
  for (const auto& [key, stages] : special) EXPECT_EQ(stages_of(key), stages) << key;
  // The one who has battle talk but stands on no list keeps only the placeholder.
  int placeholders = 0;
  for (const auto& [key, entry] : progression) {
    // People without battles and roster trainers are passed over. That leaves 97 - 17 - 79 = 1
    // person, who must still have the empty stage 0 and nothing else.
    if (entry.battle.empty() || trainers.count(key)) continue;
    ++placeholders;
    EXPECT_EQ(stages_of(key), Stages{}) << key;
    EXPECT_EQ(teams.find(key)->size(), 1u) << key;
  }
  EXPECT_EQ(placeholders, 1);
}

TEST_F(NpcTeams, TellingPartiesAreAsTheStoryNeedsThem) {
  for (const char* key : {"Pell", "Ilvane"})
    EXPECT_EQ(levels_of(party(key, 0)), (std::vector<int>{3, 3})) << key;

  const std::vector<Unit> youngster = units_of(party("Pell", 2));
  ASSERT_EQ(youngster.size(), 1u);
  EXPECT_EQ(youngster[0]->lv, 9);
  EXPECT_TRUE(has_capital(youngster[0]->species)) << youngster[0]->species;

  // Besides the youngster and the clone boss, one roster trainer brings a single unit: to the
  // first stage, at level 3.
  const std::set<std::string> trainers(hub_trainer_keys().begin(), hub_trainer_keys().end());
  std::vector<std::string> single_at_first;
  for (const std::string& key : trainers) {
    // party() reports a failure for a missing stage, so this skips such a key first.
    if (!teams.find(key)->count(0)) continue;
    // Comparing the whole list checks party size and level together; a party of two level 3 units
    // doesn't match.
    if (levels_of(party(key, 0)) == std::vector<int>{3}) single_at_first.push_back(key);
  }
  EXPECT_EQ(single_at_first.size(), 1u);

  const Party& clone = party("Kalvoth", 3);
  // Stops the test if the middle front slot is empty, because the checks below read the unit
  // through it.
  ASSERT_TRUE(clone[1]);
  EXPECT_EQ(units_of(clone).size(), 1u);
  EXPECT_EQ(clone[1]->lv, 9);
  EXPECT_EQ(clone[1]->bonus_health, 40);
  EXPECT_EQ(clone[1]->bonus_ap, 2);
  EXPECT_EQ(clone[1]->bonus_pp, 4);
  EXPECT_EQ(clone[1]->slot3_selected, 1);

  for (int stage : {0, 1, 2}) {
    const Party& retro = party("OldCorvan", stage);
    EXPECT_EQ(levels_of(retro), (std::vector<int>{8, 9, 8}));
    EXPECT_TRUE(retro[0] && retro[1] && retro[2]);
    int powered = 0;
    for (const Unit& unit : units_of(retro)) powered += unit->bonus_power != 0;
    EXPECT_EQ(powered, 2);
    for (int i = 0; i < 3; ++i) {
      // At stage 0 this compares a unit with itself; stages 1 and 2 do the real checking against
      // it.
      EXPECT_TRUE(same_build(*retro[i], *party("OldCorvan", 0)[i]))
          << "the same challenge at every stage";
      if (stage) {
        // Equal values aren't enough: each stage needs its own unit objects, or a change to a unit
        // at one stage would show up at the others.
        EXPECT_NE(retro[i], party("OldCorvan", 0)[i]) << "but separate records";
      }
    }
  }
  for (int i = 0; i < 6; ++i) {
    const Unit& a = party("VexilF", 2)[i];
    const Unit& b = party("VexilF", 3)[i];
    // Both parties must fill the same slots, since the build check below runs only where both have
    // a unit.
    EXPECT_EQ(bool(a), bool(b));
    if (a && b) {
      EXPECT_TRUE(same_build(*a, *b));
      EXPECT_NE(a, b);
    }
  }

  // Levels are given in the order of slots 1, 3 and 4, so {4, 3, 5} puts level 4 in front, level 3
  // at the back left and level 5 behind the front unit.
  const std::map<int, std::vector<int>> boss = {{1, {4, 3, 5}}, {2, {6, 5, 4}}, {3, {7, 6, 5}}};
  int with_ap = 0;
  for (const auto& [stage, levels] : boss) {
    const Party& p = party("Varkul", stage);
    ASSERT_TRUE(p[1] && p[3] && p[4]) << stage;
    EXPECT_EQ(units_of(p).size(), 3u);
    EXPECT_EQ((std::vector<int>{p[1]->lv, p[3]->lv, p[4]->lv}), levels) << stage;
    for (const Unit& unit : units_of(p)) with_ap += unit->bonus_ap != 0;
  }
  // The three stages hold nine units in all, so more than 4 means at least five of them.
  EXPECT_GT(with_ap, 4) << "most of the other-world boss's units carry AP bonuses";

  std::vector<int> guest = levels_of(party("Mordane", 3));
  // Sorting leaves the slot order open; only the mix of levels is fixed.
  std::sort(guest.begin(), guest.end());
  EXPECT_EQ(guest, (std::vector<int>{6, 6, 9}));
  const Party& professor = party("Telvin", 3);
  EXPECT_EQ(levels_of(professor), (std::vector<int>{8, 8, 8}));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(professor[i] && professor[i]->slot2_selected == 1);

  // All three units at a stage share one set of values. The AP bonus climbs from -1 through 0 to
  // 1, and health and speed bonuses appear only at stage 2.
  const struct {
    int stage, level, ap, health, speed;
  } trio[] = {{0, 2, -1, 0, 0}, {1, 4, 0, 0, 0}, {2, 7, 1, 15, 15}};
  for (const auto& want : trio) {
    const Party& p = party("Dorrin", want.stage);
    EXPECT_EQ(units_of(p).size(), 3u);
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(p[i]) << want.stage;
      EXPECT_EQ(p[i]->lv, want.level);
      EXPECT_EQ(p[i]->slot2_selected, 1);
      EXPECT_EQ(p[i]->bonus_ap, want.ap);
      EXPECT_EQ(p[i]->bonus_health, want.health);
      EXPECT_EQ(p[i]->bonus_speed, want.speed);
    }
  }

  bool variant = false;
  for (const Unit& unit : units_of(party("Avel", 3)))
    variant |= unit->lv == 9 && has_capital(unit->species);
  EXPECT_TRUE(variant) << "the default character's final party holds his capitalised variant";
}

TEST_F(NpcTeams, BattlePartyHandsOutTheTablesOwnArrayOrRefuses) {
  // The same party object must come back, not an equal copy.
  EXPECT_EQ(battle_party(teams, "Pell", 2), teams.find("Pell")->at(2));

  const struct {
    const char* key;
    int stage;
  } refused[] = {{"Ombrey", 0}, {"Kestin", 0}, {"Nelloc", 1}};
  for (const auto& r : refused) {
    // Kept to show that a refused lookup adds neither a key nor a stage to the table.
    const TrainerTeams before = teams;
    // The refusal must name the key on stderr, so the output is captured around the call and has
    // to be collected again before the next round.
    testing::internal::CaptureStderr();
    EXPECT_EQ(battle_party(teams, r.key, r.stage), nullptr) << r.key;
    EXPECT_NE(testing::internal::GetCapturedStderr().find(r.key), std::string::npos) << r.key;
    EXPECT_EQ(teams.size(), before.size());
    // A key without teams gives null from find and counts as 0 stages, so known and unknown keys
    // go through the same comparison.
    EXPECT_EQ(teams.find(r.key) ? teams.find(r.key)->size() : 0,
              before.find(r.key) ? before.find(r.key)->size() : 0);
  }
}

}  // namespace
}  // namespace game
