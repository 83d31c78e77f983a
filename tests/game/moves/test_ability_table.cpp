// The ability table against every count and rule it is written to: the number of records,
// their costs and trigger phases, shown names, the records given in full, the records that
// share another's function, and the options the species offer.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "game/moves/ability_table.h"
#include "game/moves/move_catalogue.h"
#include "game/state/species_catalogue.h"

namespace game {
namespace {

// Built on the first call and kept for the rest of the run, so the tests read one and the same
// table. That is why ability() can hand out references that outlive the call, and being const, the
// table cannot be changed by one test under another.
const MoveCatalogue& catalogue() {
  static const MoveCatalogue moves;
  return moves;
}

const AbilityRecord& ability(const std::string& key) {
  return catalogue().passive.at(key);
}

// Both tallies cover the same 204 records, so each has to add up to 204; by cost that is 2 + 25 +
// 90 + 76 + 10 + 1. Adding one ability therefore changes the total, one cost count and one trigger
// count together.
TEST(AbilityTable, CountsByCostAndByTrigger) {
  ASSERT_EQ(catalogue().passive.size(), 204u);
  std::map<int, int> by_cost;
  std::map<std::string, int> by_trigger;
  std::set<std::string> free;
  for (const auto& [key, r] : catalogue().passive) {
    ++by_cost[r.cost];
    ++by_trigger[std::string(phase_name(r.trigger))];
    if (r.cost == 0) free.insert(key);
    EXPECT_NE(r.effect, nullptr) << key;
    // "none" is the one record without a description, and it has to stay without: the comparison
    // fails for an undescribed ability and also for a text given to "none".
    EXPECT_EQ(r.desc.empty(), key == "none") << key;
  }
  // Whole maps are compared, so a cost that is not listed here fails just as a wrong count does.
  EXPECT_EQ(by_cost, (std::map<int, int>{{0, 2}, {1, 25}, {2, 90}, {3, 76}, {4, 10}, {5, 1}}));
  // "none" is not in this set, because it is filed at a cost of 2.
  EXPECT_EQ(free, (std::set<std::string>{"flame_body", "canvas"}));
  EXPECT_EQ(ability("core_enforcer").cost, 5);
  EXPECT_EQ(by_trigger, (std::map<std::string, int>{{"on_battle_start", 40},
                                                    {"on_turn_start", 38},
                                                    {"before_attacking", 12},
                                                    {"after_attacking", 26},
                                                    {"before_ally_attacking", 2},
                                                    {"before_ally_attacked", 7},
                                                    {"before_attacked", 28},
                                                    {"after_attacked", 11},
                                                    {"after_ally_attacking", 3},
                                                    {"after_ally_attacked", 2},
                                                    {"on_death", 2},
                                                    {"on_enemy_death", 2},
                                                    {"on_turn_end", 21},
                                                    {"on_round_end", 10}}));
}

TEST(AbilityTable, ShownNamesComeFromTheKey) {
  // These keys include the ones that plain capitalising would get wrong. The "o" of Will-o-Wisp
  // and the "turn" of U-turn stay small while both halves of Self-Destruct are raised, and
  // conversion2 gains a space before its digit.
  const std::map<std::string, std::string> names = {
      {"none", "None"},
      {"smokescreen", "Smokescreen"},
      {"self-destruct", "Self-Destruct"},
      {"king's_shield", "King's Shield"},
      {"will-o-wisp", "Will-o-Wisp"},
      {"u-turn", "U-turn"},
      {"conversion2", "Conversion 2"},
      {"vorta_mist", "Vorta Mist"},
      {"rel", "Rel"},
      {"mendra", "Mendra"},
  };
  for (const auto& [key, name] : names) EXPECT_EQ(ability(key).name, name) << key;
  // The limit holds for the whole table, not just the names above, and counts spaces, hyphens and
  // apostrophes: "Self-Destruct" takes 13 of the 18.
  for (const auto& [key, r] : catalogue().passive) EXPECT_LE(r.name.size(), 18u) << key;
}

TEST(AbilityTable, RecordsGivenInFull) {
  struct Full {
    const char* key;
    const char* name;
    int cost;
    Phase trigger;
    const char* desc;
  };
  const Full full[] = {
      {"smokescreen", "Smokescreen", 2, Phase::on_battle_start,
       "Battle start: All enemies lose 10 SPEED."},
      {"hypnosis", "Hypnosis", 3, Phase::after_attacking, "After attacking: Target loses 1 AP."},
      {"cover", "Cover", 1, Phase::before_ally_attacked,
       "If user is not targeted, defend adjacent ally from an attack."},
      {"mach_punch", "Mach Punch", 2, Phase::before_attacked,
       "Before being attacked: Attack first with 40 POWER"},
      {"leftovers", "Leftovers", 1, Phase::on_turn_end, "On turn end: User heals by 10 HP."},
      {"ice_body", "Ice Body", 2, Phase::on_turn_end, "On turn end: User heals by 10% MAX HP."},
      {"marvel_scale", "Marvel Scale", 2, Phase::on_battle_start, "User is immune to BURN."},
      {"mutation", "Mutation", 2, Phase::on_battle_start,
       "User changes forms based on circunstance."},
      {"attack_forme", "Attack Forme", 2, Phase::before_attacking,
       "Before attacking: User gains 40 ATTACK."},
      {"endure", "Endure", 3, Phase::on_death, "On unit death: User survives with 1 HP."},
      {"canvas", "Canvas", 0, Phase::on_turn_end,
       "After using Sketch, the user will copy the target's passive ability."},
  };
  // The texts must match to the last character, so punctuation counts: Mach Punch ends without a
  // full stop, the others with one.
  for (const Full& f : full) {
    const AbilityRecord& r = ability(f.key);
    EXPECT_EQ(r.name, f.name) << f.key;
    EXPECT_EQ(r.cost, f.cost) << f.key;
    EXPECT_EQ(r.trigger, f.trigger) << f.key;
    EXPECT_EQ(r.desc, f.desc) << f.key;
  }
  EXPECT_EQ(ability("none").cost, 2);
  EXPECT_EQ(ability("none").trigger, Phase::on_turn_start);
}

TEST(AbilityTable, RecordsThatShareAnotherAbilitysFunction) {
  EXPECT_EQ(ability("ice_body").effect, ability("leftovers").effect);
  EXPECT_EQ(ability("marvel_scale").effect, ability("water_veil").effect);
  // Same body, functions of their own.
  EXPECT_NE(ability("magic_guard").effect, ability("water_veil").effect);
  EXPECT_NE(ability("leaf_guard").effect, ability("water_veil").effect);
  // The set tells functions apart by identity, not by what they do. Of 204 records, Ice Body and
  // Marvel Scale reuse a function, which leaves 202; a further shared function, or one of these
  // two given its own, changes the figure.
  std::set<Effect> distinct;
  for (const auto& [key, r] : catalogue().passive) distinct.insert(r.effect);
  EXPECT_EQ(distinct.size(), 202u);
}

TEST(AbilityTable, ThirteenAbilitiesShareTheKeyOfTheHiddenStrikeTheyPerform) {
  int shared = 0;
  // contains() gives a bool, so each record adds 1 or 0.
  for (const auto& [key, r] : catalogue().passive) shared += catalogue().active.contains(key);
  EXPECT_EQ(shared, 13);
}

TEST(AbilityTable, EveryOptionASpeciesOffersIsInTheTable) {
  const SpeciesCatalogue species;
  // A set, so an option that several species offer is looked up, and reported, once.
  std::set<std::string> offered;
  for (const std::string& key : species.keys())
    for (std::string_view option : species.rix(key).slot2) offered.insert(std::string(option));
  for (const std::string& option : offered)
    EXPECT_TRUE(catalogue().passive.contains(option)) << option;
  // Reached only through other abilities, or complete but offered by nobody.
  for (const char* key : {"attack_forme", "defense_forme", "feather_dance"})
    EXPECT_FALSE(offered.count(key)) << key;
}

}  // namespace
}  // namespace game
