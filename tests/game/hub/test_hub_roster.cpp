/*
 * Tests how people are shared out among a stage's fights, events and idle places.
 * choose_stage_roster changes the lists and the progression table it is given, and the next stage
 * builds on both, so the tests pass the same objects on and go through stages in rising order. One
 * test checks general rules over many random runs; the others write the event order by hand so
 * that the exact result is known.
 */
#include "game/hub/hub_roster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "runtime/random/random.h"

namespace game {
namespace {

bool has(const std::vector<std::string>& keys, const std::string& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The entry's `battle` list holds the stages at which the person can fight. The key must be in the
// table, as the lookup is dereferenced at once.
bool fights_at(const ProgressionTable& table, const std::string& key, int stage) {
  const std::vector<int>& stages = table.find(key)->battle;
  return std::find(stages.begin(), stages.end(), stage) != stages.end();
}

// Whole runs over many seeds, each as a different character, with and without the flag that
// brings Pell back at stage 2.
TEST(StageRoster, EveryStageFieldsItsTrainersEventsAndBystanders) {
  const std::vector<std::string> players = {"Avel", "Garrow", "Vessa", "Hazen", "Kalvoth", "Pell"};
  // The player is picked by seed % 6, so each of the six characters gets 25 of the 150 runs.
  for (std::uint64_t seed = 0; seed < 150; ++seed) {
    rt::Random random(seed);
    RosterLists lists = RosterLists::initial();
    random.shuffle(lists.events);
    ProgressionTable progression = initial_progression();
    RosterContext context;
    context.player_name = players[seed % players.size()];
    context.velmire_event = seed % 2 == 1;
    // Lists, progression and random state carry over between stages, so each stage is checked with
    // what the earlier ones left behind.
    for (int stage = 0; stage <= 3; ++stage) {
      context.stage = stage;
      const RosterOutcome out = choose_stage_roster(lists, progression, context, random);
      const std::string at = " (seed " + std::to_string(seed) + ", stage " + std::to_string(stage) +
                             ", as " + context.player_name + ")";

      // Events may take the player's key along as an absent extra, never give it a role.
      for (const auto* role : {&out.trainers, &out.events, &out.idle})
        EXPECT_FALSE(has(*role, context.player_name)) << at;
      EXPECT_FALSE(has(lists.trainers, context.player_name)) << at;
      EXPECT_FALSE(has(lists.events, context.player_name)) << at;

      // Counts the trainers set in advance, who come on top of the usual twelve and stand at the
      // front of the list. Stage 0 has Pell and Ilvane, 14 in all, or 13 when the player is Pell;
      // stage 2 has 13 if Pell returns, otherwise 12.
      std::size_t fixed = 0;
      if (stage == 0) fixed = context.player_name == "Pell" ? 1 : 2;
      if (stage == 2 && context.velmire_event && context.player_name != "Pell") fixed = 1;
      if (stage == 3) {
        ASSERT_EQ(out.trainers.size(), 1u) << at;
        ASSERT_TRUE(out.champion) << at;
        EXPECT_EQ(*out.champion, out.trainers.front()) << at;
        // With Hazen as the player the champion is Mordane; for other players it must be someone
        // whose entry allows a stage 3 fight.
        if (context.player_name == "Hazen")
          EXPECT_EQ(*out.champion, "Mordane") << at;
        else
          EXPECT_TRUE(fights_at(progression, *out.champion, 3)) << at;
      } else {
        EXPECT_EQ(out.trainers.size(), 12 + fixed) << at;
        if (stage == 0) {
          EXPECT_TRUE(has(out.trainers, "Ilvane")) << at;
          EXPECT_EQ(has(out.trainers, "Pell"), context.player_name != "Pell") << at;
        }
        // Starts after the fixed trainers, whose place does not depend on their `battle` list.
        for (std::size_t i = fixed; i < out.trainers.size(); ++i)
          EXPECT_TRUE(fights_at(progression, out.trainers[i], stage)) << out.trainers[i] << at;
      }
      if (stage == 2) {
        // Compares two truth values, so it fails both when Pell is missing and when Pell turns up
        // uninvited.
        EXPECT_EQ(has(out.trainers, "Pell"), context.velmire_event && context.player_name != "Pell")
            << at;
      }

      EXPECT_LE(out.events.size(), 3u) << at;
      if (stage == 0 || stage == 3 || context.player_name == "Kalvoth") {
        EXPECT_TRUE(out.events.empty()) << at;
      }

      // Bystanders hold code "0", come from the trainer list and have no fight in the same stage.
      ASSERT_EQ(out.idle.size(), 15u) << at;
      for (const std::string& key : out.idle) {
        EXPECT_EQ(progression.find(key)->dialogue, "0") << key << at;
        EXPECT_TRUE(has(lists.trainers, key)) << key << at;
        EXPECT_FALSE(has(out.trainers, key)) << key << at;
      }
      for (const std::string& key : lists.trainers)
        if (!has(out.chosen, key)) {
          // A trainer the stage did not choose must hold "-1", so no code from an earlier stage is
          // left behind.
          EXPECT_EQ(progression.find(key)->dialogue, "-1") << key << at;
        }
      if (stage >= 2) {
        EXPECT_EQ(progression.find("Dorrin")->dialogue, "-1") << at;
      }
    }
  }
}

// The event walk with a written event order and a roster that names no event key, so only the
// walk chooses event people.
TEST(StageRoster, EventWalkUsesPositionsAsCounted) {
  // `index_1` and `index_2` are the event index after each stage, and the next walk begins one
  // past it. In the first case stage 1 places positions 1 to 3 and leaves 4, so stage 2 starts at
  // 5 and Marlock at 4 is skipped. In the second, Garrow and Lunette are passed over without being
  // counted: Zorath at 5 is placed, yet the index is again 4, and stage 2 begins with Zorath once
  // more. A dropped event does count: in the third case Caelin's position takes the index to 5.
  const struct {
    const char* label;
    std::vector<std::string> events;
    std::vector<std::string> placed_1;
    int index_1;
    std::vector<std::string> placed_2;
    int index_2;
  } cases[] = {
      {"position 0 and the position after stage 1's last are never used",
       {"Corvan", "Zorath", "Orsik", "Velmire", "Marlock", "Pimlo", "Sefira", "Dravic"},
       {"Zorath", "Orsik", "Velmire"},
       4,
       {"Pimlo", "Sefira", "Dravic"},
       8},
      {"two keys passed over at stage 1 let stage 2 place its last event again",
       {"Corvan", "Caelin", "Garrow", "Vantor", "Lunette", "Zorath", "Orsik", "Pimlo"},
       {"Caelin", "Vantor", "Zorath"},
       4,
       {"Zorath", "Orsik", "Pimlo"},
       8},
      {"a dropped event uses its position",
       {"Corvan", "Garrow", "Caelin", "Zorath", "Orsik", "Pimlo", "Sefira", "Dravic"},
       {"Garrow", "Zorath", "Orsik"},
       5,
       {"Sefira", "Dravic"},
       8},
      {"the trio's event is dropped at stage 2",
       {"Corvan", "Zorath", "Orsik", "Velmire", "Marlock", "Quellan", "Sefira", "Dravic"},
       {"Zorath", "Orsik", "Velmire"},
       4,
       {"Sefira", "Dravic"},
       8},
  };
  for (const auto& c : cases) {
    rt::Random random(3);
    ProgressionTable progression = initial_progression();
    RosterLists lists;
    lists.events = c.events;
    // Leaves out the case's own event keys and four further names, so a trainer picked for the
    // roster cannot use up a person the walk is expected to place.
    for (std::string_view key : hub_trainer_keys())
      if (!has(c.events, std::string(key)) && key != "Pell" && key != "Ilvane" && key != "Hollic" &&
          key != "Vessa")
        lists.trainers.emplace_back(key);
    RosterContext context{1, "Avel", false};
    const RosterOutcome first = choose_stage_roster(lists, progression, context, random);
    EXPECT_EQ(first.events, c.placed_1) << c.label;
    EXPECT_EQ(lists.event_index, c.index_1) << c.label;
    // The same lists go in again, so the walk resumes from the index that stage 1 stored.
    context.stage = 2;
    const RosterOutcome second = choose_stage_roster(lists, progression, context, random);
    EXPECT_EQ(second.events, c.placed_2) << c.label;
    EXPECT_EQ(lists.event_index, c.index_2) << c.label;
  }
}

TEST(StageRoster, EventRulesSendAwayOrTakeTheirPeople) {
  rt::Random random(11);
  ProgressionTable progression = initial_progression();
  RosterLists lists;
  // Position 0 is skipped and three events are the limit, so Corvan and Zorath stay unplaced. The
  // trainer list is left empty, which means the chosen people checked below come from the events.
  lists.events = {"Corvan", "Marlock", "Caelin", "OrsikGribble", "Zorath"};
  RosterContext context{1, "Avel", false};
  const RosterOutcome out = choose_stage_roster(lists, progression, context, random);
  EXPECT_EQ(out.events, (std::vector<std::string>{"Marlock", "Caelin", "OrsikGribble"}));
  EXPECT_EQ(out.setups, std::vector<EventSetup>{EventSetup::orsik_gribble});
  // Two events that each send someone away: Marlock and Caelin get their event code "2", while
  // Vessa and Garrow get "-1".
  const struct {
    const char* key;
    const char* code;
  } codes[] = {{"Marlock", "2"}, {"Vessa", "-1"}, {"Caelin", "2"}, {"Garrow", "-1"}};
  for (const auto& c : codes) EXPECT_EQ(progression.find(c.key)->dialogue, c.code) << c.key;
  // People used up by an event count as chosen even though `out.events` does not name them; Orsik
  // and Gribble, for instance, stand there under one joint key.
  for (const char* taken : {"Orsik", "Gribble", "Isolene", "Vessa", "Garrow"})
    EXPECT_TRUE(has(out.chosen, taken)) << taken;
}

}  // namespace
}  // namespace game
