/*
 * Checks that the records of a suspended run survive being turned into text and back, and that a
 * record with one bad part is refused. The text stays in memory: through_file encodes a value and
 * decodes it again. One test compares progression and level with what went in. The other builds a
 * full record, proves that it can be continued, then spoils a new copy of it for each fault, so
 * that a refusal can only come from that fault.
 */
#include "game/menus/suspended_run.h"

#include <gtest/gtest.h>

#include "game/state/state_fixture.h"
#include "runtime/io/serializer.h"

namespace game {
namespace {

using SuspendedRun = test::RunTest;

// What a file gives back: the record written as text and read again.
rt::Value through_file(const rt::Value& value) {
  return *rt::decode_value(rt::encode_value(value)).value;
}

TEST_F(SuspendedRun, ProgressionAndLevelComeBackEqualFromAFile) {
  ProgressionTable table = initial_progression();
  table.find("Pell")->dialogue = "1_won";
  table.find("Pell")->battle_results = {2, 3};
  EXPECT_EQ(progression_from_value(through_file(progression_to_value(table))), table);

  LevelRecord level{2, {globals.generate_vesling("kindlet", 4)}, 9, 5};
  const std::optional<LevelRecord> back =
      level_from_value(through_file(level_to_value(level)), game.vslg);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->game_level, 2);
  EXPECT_EQ(back->event_index, 9);
  EXPECT_EQ(back->loop_index, 5);
  ASSERT_EQ(back->card_shop_stock.size(), 1u);
  // The unit read back is a new object, so both sides are dereferenced to compare contents and not
  // pointers.
  EXPECT_EQ(*back->card_shop_stock[0], *level.card_shop_stock[0]);
}

// A record as a suspension writes it, then each fault a hand-edited file can hold.
TEST_F(SuspendedRun, RecordThatFailsAnyCheckCannotBeContinued) {
  give("kindlet", 3);
  rt::Value good = rt::Value::dict();
  good["player_name"] = "Avel";
  const rt::Value fields = run->suspend_record();
  // The run's own fields go in at the top level, beside the player name, which is why the cases
  // below reach player_box and money directly.
  for (const auto& entry : fields.as_dict()) good[entry.key] = entry.value;
  good["global_data"] = globals.global_data();
  good["npc_progression"] = progression_to_value(initial_progression());
  good["level"] = level_to_value({1, {globals.generate_vesling("brinnow", 3)}, 4, 2});
  ASSERT_TRUE(resumable(through_file(good), game));

  const struct {
    const char* fault;
    // The lambdas convert to this plain function pointer only because they capture nothing.
    void (*spoil)(rt::Value&);
  } cases[] = {
      {"an unknown species in the box",
       [](rt::Value& r) { r["player_box"].as_array()[0]["species"] = "nobodymon"; }},
      {"a unit level out of range", [](rt::Value& r) { r["player_box"].as_array()[0]["lv"] = 42; }},
      {"money of the wrong type", [](rt::Value& r) { r["money"] = "plenty"; }},
      {"a stage past the finals", [](rt::Value& r) { r["level"]["game_level"] = 7; }},
      {"a shop card of an unknown species",
       [](rt::Value& r) { r["level"]["card_shop_stock"].as_array()[0]["species"] = "x"; }},
      {"a stranger in the progression",
       [](rt::Value& r) { r["npc_progression"]["Stranger"] = r["npc_progression"]["Pell"]; }},
      {"a facing that is no facing",
       [](rt::Value& r) {
         // The first entry of positions is itself a list, and its item 1 is the facing.
         r["npc_progression"]["Pell"]["positions"].as_array()[0].as_array()[1] = "sideways";
       }},
      {"a run flag of the wrong type", [](rt::Value& r) { r["global_data"]["LC_mode"] = 1; }},
      {"no player name", [](rt::Value& r) { r["player_name"] = rt::Value(); }},
      {"no level", [](rt::Value& r) { r["level"] = rt::Value(); }},
  };
  for (const auto& c : cases) {
    // Decoding again gives each case a record of its own, so one fault cannot carry over into the
    // next.
    rt::Value spoiled = through_file(good);
    c.spoil(spoiled);
    EXPECT_FALSE(resumable(spoiled, game)) << c.fault;
  }
}

}  // namespace
}  // namespace game
