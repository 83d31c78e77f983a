// The closed sets of a move record: every value reads back from its table key, and a key
// outside the set (a typo in a table) is refused instead of standing for some kind.
#include "game/moves/move_record.h"

#include <gtest/gtest.h>

namespace game {
namespace {

template <class E>
void expect_round_trip(std::initializer_list<E> values,
                       std::optional<E> (*parse)(std::string_view)) {
  for (E value : values) {
    const std::string_view key = key_of(value);
    EXPECT_FALSE(key.empty());
    EXPECT_EQ(parse(key), value) << key;
  }
}

TEST(MoveRecord, EveryClosedSetValueReadsBackFromItsKey) {
  using T = TargetKind;
  expect_round_trip({T::single, T::column, T::any, T::row, T::team, T::self, T::ally, T::all},
                    parse_target_kind);
  expect_round_trip(
      {Approach::run, Approach::run_row, Approach::run_team, Approach::hop, Approach::none},
      parse_approach);
  expect_round_trip({Retreat::run, Retreat::none}, parse_retreat);
  using M = Motion;
  expect_round_trip({M::none,      M::mt_punch,   M::mt_lunge,         M::mt_slash,   M::mt_blast,
                     M::mt_sneeze, M::mt_shudder, M::mt_stomp,         M::mt_upheave, M::mt_shake,
                     M::mt_sway,   M::mt_lick,    M::mt_extreme_speed, M::ot_skill,   M::ot_rest,
                     M::ot_harden, M::ht_knocked, M::ht_flinched,      M::ht_stomped, M::ht_frozen,
                     M::ot_spooked},
                    parse_motion);
}

TEST(MoveRecord, AKeyOutsideTheSetIsRefused) {
  for (const char* key : {"nowhere", "Single", "", "run row", "mt punch"}) {
    EXPECT_EQ(parse_target_kind(key), std::nullopt) << key;
    EXPECT_EQ(parse_approach(key), std::nullopt) << key;
    EXPECT_EQ(parse_retreat(key), std::nullopt) << key;
    EXPECT_EQ(parse_motion(key), std::nullopt) << key;
  }
}

}  // namespace
}  // namespace game
