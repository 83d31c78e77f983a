#include "game/moves/abilities/summoning_abilities.h"

#include <algorithm>
#include <memory>

#include "game/battle/battle_scene.h"
#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "game/moves/toolkit.h"
#include "game/state/unit_record.h"
#include "runtime/core/wait.h"

namespace game::abilities {
namespace {

// The level a summoned unit is made at.
enum class Level {
  record,          // the owner's record level, without an enemy level bonus
  owner,           // the owner's battle level
  half_owner,      // half the owner's battle level, rounded up
  owner_less_one,  // one below the owner's battle level (0 is clamped to 1 on the field)
};

// The row whose first free slot a summoned unit takes; when that row is full, the first free
// slot of the whole side.
enum class Row { owner_row, front, back };

struct Summon {
  const char* key;
  int pp;
  const char* species;  // null: a copy of the owner's own record
  Level level;
  // Given to the factory; a copy of the owner takes slot2 and adds bonus_health instead.
  UnitParams params;
  int copies;
  Row row;
  const char* animation;  // played on the owner before each copy; null plays nothing
  double pause;           // after that animation
  double closing;
  int varied_copy = -1;  // the copy (counted from 0) made with `varied` instead of `params`
  UnitParams varied = {};
};

UnitParams options(int slot2, int bonus_power, int bonus_health, int bonus_pp = 0) {
  UnitParams p;
  p.slot2 = slot2;
  p.bonus_power = bonus_power;
  p.bonus_health = bonus_health;
  p.bonus_pp = bonus_pp;
  return p;
}

// clang-format off
// key, PP, species, level, changes, copies, row, animation before each copy, its pause, closing wait
const Summon kMischief{        "mischief",         3, nullptr,    Level::record,         options(2, 0, -15),   1, Row::owner_row, "ot_charge", 0.4, 0.8};
const Summon kColony{          "colony",           3, "flitten",  Level::half_owner,     {},                   2, Row::owner_row, nullptr,     0,   0.8};
const Summon kSwarm{           "swarm",            3, "stingrel", Level::owner,          options(2, -10, -20), 2, Row::owner_row, "ot_charge", 0.4, 0.8};
const Summon kElectromagnetism{"electromagnetism", 3, "sparkit",  Level::owner,          {},                   1, Row::front,     nullptr,     0,   0.8};
const Summon kHowl{            "howl",             2, "growlet",  Level::owner,          {},                   1, Row::owner_row, "ot_charge", 0.4, 0.8};
// The second hexling has its species' second ability and one more PP.
const Summon kHive{            "hive",             3, "hexling",  Level::owner,          {},                   3, Row::back,      "ot_charge", 0.3, 0.7, 1, options(1, 0, 0, 1)};
const Summon kSyndicate{       "syndicate",        2, "duskwing", Level::owner,          options(0, 0, -20),   1, Row::owner_row, "ot_charge", 0.4, 0.8};
const Summon kPocketThug{      "pocket_thug",      3, "slinket",  Level::owner_less_one, options(0, -10, -20), 1, Row::back,      "ot_skill",  0.4, 0.7};
// clang-format on

int first_free(const TeamSlots& side, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i)
    if (!side[i]) return static_cast<int>(i);
  return -1;
}

// The slot index a new unit takes, or -1 when the side is full.
int summon_slot(const TeamSlots& side, Row row, const UnitScene& owner) {
  const bool back = row == Row::back || (row == Row::owner_row && owner.in_back_row());
  const int preferred = back ? first_free(side, 3, 6) : first_free(side, 0, 3);
  return preferred >= 0 ? preferred : first_free(side, 0, 6);
}

int summon_level(Level level, const UnitScene& owner) {
  switch (level) {
    case Level::half_owner:
      return (owner.level + 1) / 2;
    case Level::owner_less_one:
      return owner.level - 1;
    case Level::record:
      return owner.unit_dict->lv;
    case Level::owner:
      break;
  }
  return owner.level;
}

// A copy of the owner's record: the owner's battle unit keeps its own.
Unit copy_of_owner(const UnitScene& owner, const UnitParams& changes) {
  auto copy = std::make_shared<UnitRecord>(*owner.unit_dict);
  copy->slot2_selected = changes.slot2;
  copy->bonus_health += changes.bonus_health;
  return copy;
}

Unit summon_record(const UnitScene& owner, const Summon& how, int copy) {
  const UnitParams& changes = copy == how.varied_copy ? how.varied : how.params;
  if (!how.species) return copy_of_owner(owner, changes);
  return Game::of(owner).globals.generate_vesling(how.species, summon_level(how.level, owner),
                                                  changes);
}

bool side_full(const TeamSlots& side) {
  return std::all_of(side.begin(), side.end(), [](const UnitRef& unit) { return bool(unit); });
}

rt::Task<> summon(UnitRef self, const Summon* how) {
  BattleScene* battle = battle_of(self);
  if (!battle || self->pp < how->pp || side_full(battle->own_team(*self))) co_return;
  co_await show_effect_name(self, how->key);
  for (int copy = 0; copy < how->copies; ++copy) {
    battle = battle_of(self);
    if (!battle) co_return;
    // A side filled part way ends the summoning at once: no more copies, no sort, no pause.
    const int slot = summon_slot(battle->own_team(*self), how->row, *self);
    if (slot < 0) co_return;
    const Unit record = summon_record(*self, *how, copy);
    if (how->animation) {
      self->play(how->animation);
      co_await rt::wait(how->pause);
      battle = battle_of(self);
      if (!battle) co_return;
    }
    UnitScene* added = battle->spawn_unit(record, self->team - 1, slot);
    battle->unit_post_setup(*added);
  }
  battle->sort_by_speed();
  co_await rt::wait(how->closing);
}

}  // namespace

rt::Task<> mischief(UnitScene& unit) {
  return summon(&unit, &kMischief);
}
rt::Task<> colony(UnitScene& unit) {
  return summon(&unit, &kColony);
}
rt::Task<> swarm(UnitScene& unit) {
  return summon(&unit, &kSwarm);
}
rt::Task<> electromagnetism(UnitScene& unit) {
  return summon(&unit, &kElectromagnetism);
}
rt::Task<> howl(UnitScene& unit) {
  return summon(&unit, &kHowl);
}
rt::Task<> hive(UnitScene& unit) {
  return summon(&unit, &kHive);
}
rt::Task<> syndicate(UnitScene& unit) {
  return summon(&unit, &kSyndicate);
}
rt::Task<> pocket_thug(UnitScene& unit) {
  return summon(&unit, &kPocketThug);
}

AbilityRows summoning_ability_rows() {
  return {
      {"mischief", mischief, 3, "Battle start: Summons a copy of the user without its ability."},
      {"colony", colony, 3, "Battle start: Summons 2 Flittens at half the user's level."},
      {"swarm", swarm, 3, "Battle start: Summons 2 weakened Stingrels without their ability."},
      {"electromagnetism", electromagnetism, 3,
       "Battle start: Summons a Sparkit, in the front row if there is room."},
      {"howl", howl, 2, "On turn start: Summons a Growlet."},
      {"hive", hive, 3, "Battle start: Summons 3 Hexlings, in the back row if there is room."},
      {"syndicate", syndicate, 2, "On turn start: Summons a weakened Duskwing."},
      {"pocket_thug", pocket_thug, 3,
       "Battle start: Summons a weakened Slinket, in the back row if there is room."},
  };
}

}  // namespace game::abilities
