/*
 * Move and ability effects come here to read the six-slot sides, pick units, change HP and slots,
 * and display the result. Functions that need the field find it through battle_of, and without a
 * battle they return null or do nothing. Slot numbers run from 1 to 6 while the side arrays run
 * from 0 to 5, so lookups subtract one. A swap first changes each unit's own slot number and
 * starts its slide, and only later rebuilds the side's array from those numbers with sort_team.
 * Coroutines test their handles again after a wait before they touch what those point to.
 */
#include "game/moves/toolkit.h"

#include <algorithm>
#include <cmath>

#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "game/moves/move_catalogue.h"
#include "runtime/anim/tween.h"
#include "runtime/audio/audio_player.h"
#include "runtime/core/wait.h"
#include "runtime/random/random.h"

namespace game {
namespace {

// Slots 1 to 3 are the front row and 4 to 6 the back row. A number that fails this test must not
// be turned into an array index.
bool valid_slot(int team_slot) {
  return team_slot >= 1 && team_slot <= 6;
}

// The rule the two ally pickers share: the first unit of the walk is the pick; a later one
// replaces it when it has strictly less HP and is wounded.
template <class Keep>
UnitScene* lowest_wounded(const TeamSlots& side, Keep keep) {
  UnitScene* pick = nullptr;
  for (const UnitRef& ref : side) {
    UnitScene* unit = ref.get();
    if (!unit || !keep(*unit)) continue;
    // The first kept unit is taken without the wounded test, so a side at full health still yields
    // a pick, and a result does not prove that anyone needs healing. With HP 50/50, 30/30 and
    // 40/60 in slot order, the first is taken, the second is lower but unhurt and is passed over,
    // and the third replaces the first.
    if (!pick || (unit->cur_hp < pick->cur_hp && unit->cur_hp < unit->max_hp())) pick = unit;
  }
  return pick;
}

// The occupant of a slot of the unit's own side; null for an empty slot or a bad number.
UnitScene* occupant(BattleScene& battle, const UnitScene& unit, int team_slot) {
  // Must come before the subtraction: column_partner_slot answers 0 for a bad slot, and 0 - 1 cast
  // to size_t would be a huge index.
  if (!valid_slot(team_slot)) return nullptr;
  return battle.own_team(unit)[static_cast<std::size_t>(team_slot - 1)].get();
}

// The heal's display: the flash, a short pause, the green number and the health bar.
rt::Task<> show_heal(UnitRef unit, int shown) {
  unit->flash("heal");
  co_await rt::wait(0.1);
  // The callers have already changed cur_hp, so a unit lost during the pause costs only the
  // display.
  if (!unit) co_return;
  // The popup and the health bar are started, not awaited, so they run side by side and the
  // healing task ends without waiting for them.
  rt::start(unit.get(), unit->popup_damage(shown, Colour::none, -1));
  if (BattleScene* battle = battle_of(*unit)) rt::start(unit.get(), battle->healthbar_damage(unit));
}

// Swaps the unit and its column partner's occupant between the rows, then rebuilds the side.
rt::Task<> swap_in_column(UnitRef unit) {
  BattleScene* battle = battle_of(*unit);
  if (!battle) co_return;
  // The plain pointer can't tell whether the battle is still there after the wait; this handle
  // can.
  rt::Ref<BattleScene> field(battle);
  // Copied now because the rebuild still needs the side's number when the unit itself is gone.
  const int team = unit->team;
  // The partner is looked up before anyone moves. Once a unit has gone from slot 2 to 5, its
  // partner slot would be 2, where the array still holds the unit itself.
  UnitScene* partner = occupant(*battle, *unit, column_partner_slot(unit->team_slot()));
  for (UnitScene* member : {unit.get(), partner}) {
    if (!member) continue;
    const int slot = member->team_slot();
    move_to_slot(*member, slot <= 3 ? slot + 3 : slot - 3, 0.3);
  }
  // Slightly longer than the 0.3 s slide, so the array changes only after both units have arrived.
  co_await rt::wait(0.32);
  // The side is rebuilt even when the unit fell meanwhile: its partner has moved all the same.
  if (!field) co_return;
  // Up to this point the array still has the old order, although both units already carry their
  // new slot numbers.
  replace_side(*field, team, sort_team(side_of_team(*field, team)));
}

}  // namespace

BattleScene* battle_of(const UnitRef& unit) {
  return unit ? battle_of(*unit) : nullptr;
}

TeamSlots& side_of_team(BattleScene& battle, int team) {
  return team == 1 ? battle.player_team : battle.enemy_team;
}

void replace_side(BattleScene& battle, int team, const TeamSlots& slots) {
  side_of_team(battle, team) = slots;
}

bool check_if_front_row_empty(const TeamSlots& team) {
  return !team[0] && !team[1] && !team[2];
}

std::vector<int> adjacent_slots(int team_slot) {
  switch (team_slot) {
    case 1:
      return {2, 4};
    case 2:
      return {1, 5, 3};
    case 3:
      return {2, 6};
    case 4:
      return {1, 5};
    case 5:
      return {4, 2, 6};
    case 6:
      return {5, 3};
    default:
      return {};
  }
}

// These are slot numbers, not units: a listed slot may be empty, so the caller has to look up who
// stands there.
std::vector<int> get_adjacent_allies(const UnitScene& unit) {
  return adjacent_slots(unit.team_slot());
}

int column_partner_slot(int team_slot) {
  if (!valid_slot(team_slot)) return 0;
  return team_slot <= 3 ? team_slot + 3 : team_slot - 3;
}

UnitScene* get_ally_in_column(UnitScene& unit) {
  BattleScene* battle = battle_of(unit);
  return battle ? occupant(*battle, unit, column_partner_slot(unit.team_slot())) : nullptr;
}

rt::Vec2 home_point(int team, int team_slot) {
  // Out-of-range input still gives a point: a team other than 2 uses the first side's positions,
  // and the slot is pulled to the nearest end, so 0 reads as 1 and 9 as 6.
  const std::size_t side = team == 2 ? 1 : 0;
  const std::size_t index = static_cast<std::size_t>(std::clamp(team_slot, 1, 6) - 1);
  return BattleScene::battle_positions[side][index];
}

void move_to_slot(UnitScene& unit, int team_slot, double seconds, rt::Transition transition,
                  rt::EaseType ease) {
  unit.set_team_slot(team_slot);
  // Set before the slide starts, because the slide takes its end point from home_coords.
  unit.home_coords = home_point(unit.team, team_slot);
  slide_to(unit, unit.home_coords, seconds, transition, ease);
}

void slide_to(rt::Node2D& node, rt::Vec2 to, double seconds, rt::Transition transition,
              rt::EaseType ease) {
  rt::create_tween(&node)->tween_position(&node, to, seconds).set_trans(transition).set_ease(ease);
}

TeamSlots sort_team(const TeamSlots& team) {
  TeamSlots sorted;
  for (const UnitRef& ref : team) {
    if (!ref || !valid_slot(ref->team_slot())) continue;
    UnitRef& slot = sorted[static_cast<std::size_t>(ref->team_slot() - 1)];
    // The first unit to claim a slot keeps it. Units numbered 5, 2 and 5 in index order give the
    // first at index 4, the second at index 1, and leave the third out.
    if (!slot) slot = ref;
  }
  return sorted;
}

bool is_alive(const UnitScene& unit) {
  return unit.cur_hp > 0;
}

bool unit_protected(const UnitScene& unit) {
  return unit.unit_immune;
}

bool is_live_target(const UnitRef& unit) {
  return unit && !unit_protected(*unit) && is_alive(*unit);
}

// An empty target list counts as no live target.
bool check_if_targets_alive(const BattleScene& battle) {
  const UnitNodes& targets = *battle.current_target_unit();
  return std::any_of(targets.begin(), targets.end(), is_live_target);
}

UnitScene* get_acting_unit(const BattleScene& battle) {
  if (battle.current_act_unit) return battle.current_act_unit.get();
  return battle.current_delayed_actor.get();
}

UnitScene* get_lowest_hp_ally(UnitScene& unit) {
  BattleScene* battle = battle_of(unit);
  if (!battle) return nullptr;
  return lowest_wounded(battle->own_team(unit), [](const UnitScene&) { return true; });
}

UnitScene* get_lowest_hp_adjacent_ally(UnitScene& unit) {
  BattleScene* battle = battle_of(unit);
  if (!battle) return nullptr;
  std::vector<int> near = get_adjacent_allies(unit);
  // adjacent_slots leaves out the unit's own slot, so it is added here. The walk still follows the
  // side's order, not this list: for a unit in slot 5 with slot 2 filled, the occupant of slot 2
  // is the first pick.
  near.push_back(unit.team_slot());
  return lowest_wounded(battle->own_team(unit), [&near](const UnitScene& other) {
    return std::find(near.begin(), near.end(), other.team_slot()) != near.end();
  });
}

UnitScene* get_lowest_hp_enemy(UnitScene& unit) {
  BattleScene* battle = battle_of(unit);
  if (!battle) return nullptr;
  UnitScene* pick = nullptr;
  for (const UnitRef& ref : battle->target_team(unit)) {
    // Unlike the ally pickers there is no wounded test, so of 50/50 and 30/30 the second is
    // chosen.
    if (ref && (!pick || ref->cur_hp < pick->cur_hp)) pick = ref.get();
  }
  return pick;
}

rt::Task<> unit_heal(UnitRef unit, int amount) {
  if (!unit) co_return;
  // Kept at 0 or more because std::clamp needs its upper bound to be no lower than its lower one,
  // which a unit above max_hp would break.
  const double missing = std::max(0.0, unit->max_hp() - unit->cur_hp);
  // At 80/100 a heal of 30 adds the missing 20 and the popup still shows 30. At 120/100 nothing is
  // added and the outer min brings the unit down to 100.
  unit->cur_hp = std::min(unit->cur_hp + std::clamp<double>(amount, 0.0, missing), unit->max_hp());
  co_await show_heal(unit, amount);
}

rt::Task<> heal_hp(UnitRef unit, double amount) {
  if (!unit) co_return;
  // lround takes halves away from zero, so 12.5 heals 13, and the popup shows the same whole
  // number.
  const int whole = static_cast<int>(std::lround(amount));
  unit->cur_hp += std::clamp<double>(whole, 0.0, unit->max_hp());
  co_await show_heal(unit, whole);
}

void heal_burn(UnitScene& unit) {
  unit.burn_amount = 0.0;
  unit.recorded_data.perma_burned = false;
  unit.flash("heal");
  show_name(unit, "Burn Healed");
  if (rt::Node2D* badge = unit.burn_badge()) badge->hide();
}

void update_row_targets(UnitScene& unit) {
  BattleScene* battle = battle_of(unit);
  if (!battle || selected_record(unit).target != TargetKind::row) return;
  UnitNodes& targets = *battle->current_target_unit();
  const TeamSlots& side = battle->target_team(unit);
  for (std::size_t i = 0; i < 3; ++i) {
    // The search keeps a unit from being listed twice. With slot 2 already targeted and a full
    // front row, the list becomes 2, 1, 3.
    if (side[i] && std::find(targets.begin(), targets.end(), side[i]) == targets.end())
      targets.push_back(side[i]);
  }
}

rt::Task<> switch_with_unit_behind(UnitRef unit) {
  if (!unit || unit->team_slot() > 3) co_return;
  co_await swap_in_column(unit);
}

rt::Task<> switch_with_unit_in_front(UnitRef unit) {
  if (!unit) co_return;
  co_await swap_in_column(unit);
}

void show_name(UnitScene& unit, std::string text) {
  if (BattleScene* battle = battle_of(unit))
    rt::start(&unit, battle->show_action_name(&unit, std::move(text)));
}

void hide_name(UnitScene& unit) {
  if (BattleScene* battle = battle_of(unit)) rt::start(&unit, battle->hide_action_name(&unit));
}

void hide_target_names(BattleScene& battle) {
  const UnitNodes targets = *battle.current_target_unit();
  for (const UnitRef& target : targets)
    if (target) hide_name(*target);
}

rt::Task<> show_effect_name(UnitRef unit, std::string key) {
  if (!unit) co_return;
  BattleScene* battle = battle_of(*unit);
  if (!battle) co_return;
  const AbilityRecord& ability = Game::of(*unit).moves.passive.at(key);
  show_name(*unit, ability.name);
  co_await battle->spend_point(unit, PointKind::pp, ability.cost);
  // Paying takes time with the banner still up, and the unit may be gone when it ends.
  if (!unit) co_return;
  hide_name(*unit);
}

rt::Task<bool> anm_atk(UnitRef unit, std::string animation) {
  if (!unit) co_return false;
  const bool hit = co_await unit->play_to_hit_frame(std::move(animation));
  co_return hit;
}

// The list is taken by value, so the coroutine keeps its own copy through the wait, whatever
// happens to the caller's list.
rt::Task<> delayed_hide_action_name(UnitNodes units) {
  co_await rt::wait(0.7);
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (units[i]) hide_name(*units[i]);
  }
}

const MoveRecord& selected_record(const UnitScene& unit) {
  return Game::of(unit).moves.active.at(unit.selected_attack);
}

Unit booster_pull(Game& game, int color_index) {
  rt::Random& random = game.random().game;
  SpeciesCatalogue::RarityPools pools = game.vslg.booster_pools(color_index);
  // Shuffling the local pools makes front() and back() random picks. The shuffles, the rarity roll
  // and the level roll draw in turn from one generator, so reordering them changes what a given
  // random state yields.
  for (std::size_t rarity = 0; rarity < 4; ++rarity) random.shuffle(pools[rarity]);
  // A roll of 50 still gives rarity 1, 51 to 90 rarity 2, 91 to 99 rarity 3, and only 100 reaches
  // the fourth pool. The first three pools must not be empty, since only the fourth is tested
  // before it is read.
  const std::int64_t r = random.range(1, 100);
  std::string key;
  if (r <= 50)
    key = pools[0].front();
  else if (r <= 90)
    key = pools[1].front();
  else if (r <= 99)
    key = pools[2].front();
  else
    key = pools[3].empty() ? pools[2].back() : pools[3].front();
  // The offset runs from -1 to 2, so the sum is already 3 to 6 and the clamp matters only if those
  // numbers change.
  const int level = std::clamp(4 + static_cast<int>(random.range(-1, 2)), 1, 9);
  return game.globals.generate_vesling(key, level);
}

void play_sound(UnitScene& unit, std::string name) {
  Game& game = Game::of(unit);
  if (game.globals.test_mode) return;
  BattleScene* battle = battle_of(unit);
  rt::AudioPlayer* player = battle ? battle->gui_player() : nullptr;
  // Outside a battle there is no player to use, so the sound is dropped.
  if (!player) return;
  player->stop();
  player->set_stream("Files/SoundEffects/" + name + ".wav");
  player->play();
}

}  // namespace game
