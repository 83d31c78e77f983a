/*
 * Builds a battle inside a headless tree and turns what happens to its units into a list of events
 * that tests compare as strings. A hook on the tree's advance phase compares the units on the
 * field with the values last seen and records the differences, so most kinds of event come from
 * state, not from calls in battle code. Phase probes take another way in: they are plain functions
 * that reach the running fixture through the static current_. Call start or field before probe,
 * at, register_units or run_task, which use battle unchecked.
 */
#include "support/battle_fixture.h"

#include <algorithm>
#include <array>
#include <utility>

#include "runtime/render/label.h"
#include "support/run_until.h"

namespace game::test {

BattleTest* BattleTest::current_ = nullptr;

namespace {

// The phase is a template argument because a plain function has no captured state to keep it in.
template <Phase P>
rt::Task<> phase_probe(UnitScene& unit) {
  BattleTest::record("phase", unit, std::string(phase_name(P)));
  co_return;
}

// Expands to phase_probe for 0, 1, 2 and so on, so an entry's index equals its phase's numeric
// value; probe() relies on that when it indexes kProbes.
template <std::size_t... I>
constexpr std::array<Effect, phase_count> make_probes(std::index_sequence<I...>) {
  return {phase_probe<static_cast<Phase>(I)>...};
}
constexpr std::array<Effect, phase_count> kProbes =
    make_probes(std::make_index_sequence<phase_count>{});

}  // namespace

MoveCatalogue moves_with(std::vector<std::pair<std::string, MoveRecord>> records) {
  MoveCatalogue moves;
  for (auto& [key, record] : records) moves.active.set(key, std::move(record));
  return moves;
}

std::string BattleEvent::str() const {
  std::string out = kind + " " + unit;
  if (!text.empty()) out += " " + text;
  // The cast cuts off the fraction: an amount of 43.7 prints as 43.
  if (kind != "name" && kind != "phase" && kind != "death")
    out += " " + std::to_string(static_cast<long long>(amount));
  return out;
}

BattleTest::BattleTest(MoveCatalogue moves) : game(tree, random, platform, std::move(moves)) {
  current_ = this;
  globals.test_mode = true;
  globals.auto_battle = true;
  tree.add_hook(rt::FramePhase::advance, [this](double) { observe(); });
}

BattleTest::~BattleTest() {
  if (current_ == this) current_ = nullptr;
}

void BattleTest::TearDown() {
  for (const std::string& error : tree.scheduler().errors()) ADD_FAILURE() << error;
}

Unit BattleTest::unit(const std::string& species, int level, int slot1, int slot3) {
  UnitParams params;
  params.slot1 = slot1;
  params.slot2 = 2;
  params.slot3 = slot3;
  return globals.generate_vesling(species, level, params);
}

Unit BattleTest::custom(int health, int power, int speed, int ap, Colour color,
                        const std::string& move) {
  Unit record = unit("verdling", 9);
  SpeciesRecord& rix = record->rix;
  rix.health = health;
  rix.power = power;
  rix.speed = speed;
  rix.ap = ap;
  rix.color = color;
  // Both options of both slots name the same move, so the options chosen by unit() make no
  // difference.
  rix.slot1 = rix.slot3 = {move, move};
  return record;
}

BattleScene& BattleTest::start(TeamSpec player, TeamSpec enemy) {
  auto owned = std::make_unique<BattleScene>();
  owned->player_team_ref = std::move(player);
  owned->enemy_team_ref = std::move(enemy);
  battle = tree.root()->add_child(std::move(owned));
  run_until([this] { return globals.battle.get() == battle; }, 1);
  tree.step();
  return *battle;
}

// Waits a fixed time instead of for a condition: 0.05 + 1.2 + 1.5 = 2.75 virtual seconds, enough
// for twelve units.
BattleScene& BattleTest::field(TeamSpec player, TeamSpec enemy) {
  auto owned = std::make_unique<BattleScene>();
  owned->display_mode = true;
  owned->player_team_ref = std::move(player);
  owned->enemy_team_ref = std::move(enemy);
  battle = tree.root()->add_child(std::move(owned));
  // Start-up (0.01 s) and the entry of every unit (0.1 s each + 1.4 s).
  run_for(0.05 + 0.1 * 12 + 1.5);
  return *battle;
}

void BattleTest::register_units() {
  for (std::size_t i = 0; i < battle->units_in_play.size(); ++i)
    battle->unit_post_setup(*battle->units_in_play[i]);
}

double BattleTest::run_task(rt::Task<> task, double limit_seconds) {
  // Changes made before the task become the baseline here, or the first observation would trace
  // them as the task's.
  settle();
  const double begin = tree.now_seconds();
  rt::TaskRef ref = rt::start(battle, std::move(task));
  run_until([&ref] { return ref.done(); }, limit_seconds);
  const double took = tree.now_seconds() - begin;
  // Picks up changes the task made after the last frame's hook had run; the time is taken before.
  observe();
  return took;
}

void BattleTest::settle() {
  observe(true);
}

bool BattleTest::run_to_end(double limit_seconds) {
  return run_until([this] { return battle && !battle->battle_result.empty(); }, limit_seconds);
}

bool BattleTest::run_until(const std::function<bool()>& done, double limit_seconds) {
  return test_support::run_until(tree, done, limit_seconds);
}

void BattleTest::run_for(double seconds) {
  test_support::run_for(tree, seconds);
}

void BattleTest::probe(Phase phase, UnitScene& unit) {
  battle->effects_in_play.add(phase, &unit, kProbes[static_cast<std::size_t>(phase)]);
}

void BattleTest::record(const std::string& kind, UnitScene& unit, const std::string& text,
                        double amount) {
  if (!current_) return;
  current_->events.push_back({kind, current_->label(unit), text, amount});
}

std::string BattleTest::label(const UnitScene& unit) {
  auto it = seen_.find(&unit);
  if (it != seen_.end()) return it->second.label;
  // The name and the baseline are fixed at first sight, so a unit that later changes slot keeps
  // its label, and values it arrived with give no events.
  Seen fresh;
  fresh.label = (unit.team == 1 ? "P" : "E") + std::to_string(unit.team_slot());
  fresh.ap = unit.ap;
  fresh.pp = unit.pp;
  fresh.hp = unit.cur_hp;
  fresh.burn = unit.burn_amount;
  return seen_.emplace(&unit, fresh).first->second.label;
}

std::vector<std::string> BattleTest::trace(const std::string& kind) const {
  std::vector<std::string> out;
  for (const BattleEvent& e : events)
    if (e.kind == kind) out.push_back(e.str());
  return out;
}

std::vector<std::string> BattleTest::all_events() const {
  std::vector<std::string> out;
  for (const BattleEvent& e : events) out.push_back(e.str());
  return out;
}

UnitScene* BattleTest::at(int team, int slot) const {
  const TeamSlots& side = team == 1 ? battle->player_team : battle->enemy_team;
  return side[static_cast<std::size_t>(slot - 1)].get();
}

void BattleTest::observe(bool quiet) {
  if (!battle || !globals.battle) return;
  rt::Node2D* field = battle->unit_field();
  for (std::size_t i = 0; i < field->child_count(); ++i)
    if (auto* unit = dynamic_cast<UnitScene*>(field->child(i))) observe_unit(*unit, quiet);
}

void BattleTest::observe_unit(UnitScene& unit, bool quiet) {
  // Must come before seen_[&unit], which would otherwise insert a blank entry that label() then
  // takes for a known unit with an empty name.
  label(unit);
  Seen& s = seen_[&unit];
  auto note = [&](const char* kind, const std::string& text, double amount) {
    if (!quiet) events.push_back({kind, s.label, text, amount});
  };
  if (unit.ap < s.ap) note("ap", "", s.ap - unit.ap);
  if (unit.pp < s.pp) note("pp", "", s.pp - unit.pp);
  // Only the net change since the last look is seen: 50 to 43 gives damage 7, while equal damage
  // and healing in between cancel out.
  if (unit.cur_hp < s.hp) note("damage", "", s.hp - unit.cur_hp);
  if (unit.cur_hp > s.hp) note("heal", "", unit.cur_hp - s.hp);
  if (unit.burn_amount > s.burn) note("burn", "", unit.burn_amount - s.burn);
  auto* banner = unit.find_as<rt::Node2D>("ActionNamePopUp");
  // A hidden banner counts as empty text, so the same name is traced again when it reappears but
  // not on each frame it stays up.
  const std::string text = banner->is_visible() ? banner->find_as<rt::Label>("Label")->text : "";
  if (!text.empty() && text != s.banner) note("name", text, 0);
  const auto& list = battle->units_in_play;
  const bool in_play = std::find(list.begin(), list.end(), UnitRef(&unit)) != list.end();
  // Leaving play with 1 health or more is not a death, nor is a unit that was never seen in play.
  if (s.in_play && !in_play && unit.cur_hp < 1) note("death", "", 0);
  // Saved in quiet mode too, which is how settle() moves the baseline without recording events.
  s.ap = unit.ap;
  s.pp = unit.pp;
  s.hp = unit.cur_hp;
  s.burn = unit.burn_amount;
  s.banner = text;
  s.in_play = in_play;
}

}  // namespace game::test
