// The player's commands (`PlayerCommands`): the command input of a hand-commanded unit (aim,
// wait, look at units, switch cards), the unit search with its box, and aiming for every target
// kind of a move.
#include "game/battle/player_commands.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>

#include "game/battle/turn_loop.h"
#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "runtime/anim/tween.h"
#include "runtime/core/wait.h"
#include "runtime/input/action.h"
#include "runtime/render/box.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"

namespace game {
namespace {

using rt::Action;

// The player may browse the field for long; a search open past ten minutes is reported.
constexpr double kBrowsingReport = 600;

// 1 minus `step` for every character beyond `free`.
double squeeze(const std::string& text, std::size_t free, double step) {
  // The comparison comes first because the sizes are unsigned and a short text would wrap around.
  // With 15 characters, 10 free and a step of 0.02, five are over and the result is 0.9.
  const std::size_t over = text.size() > free ? text.size() - free : 0;
  return 1.0 - step * static_cast<double>(over);
}

// --------------------------------------------------------------------------- input
bool any_held(const BattleScene& battle, std::initializer_list<Action> actions) {
  return std::any_of(actions.begin(), actions.end(),
                     [&battle](Action a) { return battle.action_held(a); });
}

// The aim or command input of `actor` still belongs to the running turn.
bool acting(const BattleScene& battle, const UnitRef& actor) {
  // The null test matters when the battle has no acting unit either: two empty references would
  // compare equal and keep an input loop alive.
  return actor && battle.current_act_unit == actor;
}

// --------------------------------------------------------------------------- the search box
rt::Label* add_label(rt::Node* parent, const char* name, rt::Vec2 position, int font_size) {
  auto* label = parent->make_child<rt::Label>(name);
  label->position = position;
  label->size = {180, 20};
  label->font_size = font_size;
  label->outline_size = 2;
  return label;
}

// Builds the box's panel, stat rows with their bars, and the three slot names.
void build_searchbox(rt::Node2D& box) {
  // The node names and their nesting are a contract: the fill functions find labels and bars by
  // paths such as "Stats/Statbox/Bars/HealthBar", so a renamed node must be renamed there too.
  auto* panel = box.make_child<rt::Box>("Panel");
  panel->position = {-150, -300};
  panel->size = {300, 180};
  panel->fill_color = rt::Color::hex("#1c1c24");
  panel->border_color = rt::Color::hex("#f2f2f2");
  panel->corners = rt::BoxCorners::notched;
  auto* stats = box.make_child<rt::Node2D>("Stats");
  stats->position = {-140, -292};
  add_label(stats, "Name", {0, 0}, 20);
  auto* statbox = stats->make_child<rt::Node2D>("Statbox");
  statbox->position = {0, 30};
  auto* bars = statbox->make_child<rt::Node2D>("Bars");
  bars->position = {70, 4};
  const char* stat_names[] = {"HP", "ATK", "SPD"};
  const char* bar_names[] = {"HealthBar", "ATKBar", "SPDBar"};
  const char* bar_colors[] = {"#18c320", "#e0482a", "#4992fb"};
  for (int i = 0; i < 3; ++i) {
    add_label(statbox, stat_names[i], {0, 22.0 * i}, 14);
    auto* bar = bars->make_child<rt::ColorRect>(bar_names[i], rt::Vec2{100, 10},
                                                rt::Color::hex(bar_colors[i]));
    // The same spacing of 22 as the labels, so each bar lines up with its stat's row.
    bar->position = {0, 22.0 * i};
  }
  // The slot labels hang directly under the box, not under "Stats", and are looked up that way.
  const char* slot_names[] = {"Slot1", "Slot2", "Slot3"};
  for (int i = 0; i < 3; ++i) add_label(&box, slot_names[i], {-140, -190 + 22.0 * i}, 14);
  box.hide();
}

rt::Node2D* searchbox_of(const BattleScene& battle) {
  auto* box = battle.find_as<rt::Node2D>("Searchbox");
  // Having no children means not built yet, so the contents are made on first use and reused
  // afterwards. Building leaves the box hidden; show_searchbox() has to show it.
  if (box && box->child_count() == 0) build_searchbox(*box);
  return box;
}

// A slot's choice, or `off` for a slot that is switched off.
std::string slot_key(const std::array<std::string, 2>& slot, int choice, const char* off) {
  // Only 0 and 1 are valid indices into the pair; any other choice counts as switched off and
  // never reaches the array.
  return choice == 0 || choice == 1 ? slot[static_cast<std::size_t>(choice)] : off;
}

template <class R>
std::string record_name(const RecordTable<R>& table, const std::string& key) {
  const R* record = table.find(key);
  // An unknown key gives an empty name, so the slot's label goes blank.
  return record ? record->name : std::string();
}

void fill_search_slots(rt::Node2D& box, const MoveCatalogue& moves, const UnitRecord& record) {
  // Slots 1 and 3 hold active moves and fall back to "struggle"; slot 2 holds a passive one and
  // falls back to "none". Each key must be looked up in the matching table.
  const SpeciesRecord& rix = record.rix;
  box.find_as<rt::Label>("Slot1")->text =
      record_name(moves.active, slot_key(rix.slot1, record.slot1_selected, "struggle"));
  box.find_as<rt::Label>("Slot2")->text =
      record_name(moves.passive, slot_key(rix.slot2, record.slot2_selected, "none"));
  box.find_as<rt::Label>("Slot3")->text =
      record_name(moves.active, slot_key(rix.slot3, record.slot3_selected, "struggle"));
}

// The record's own stats (level-scaled species values plus its bonuses), not the live ones.
void fill_search_stats(rt::Node2D& box, const SpeciesRecord& species, const UnitRecord& record) {
  const int stats[] = {Globals::level_scale(species.health, record.lv) + record.bonus_health,
                       Globals::level_scale(species.power, record.lv) + record.bonus_power,
                       Globals::level_scale(species.speed, record.lv) + record.bonus_speed};
  const char* labels[] = {"HP", "ATK", "SPD"};
  const char* formats[] = {"hp: ", "atk: ", "spd: "};
  const char* bars[] = {"HealthBar", "ATKBar", "SPDBar"};
  auto tween = rt::create_tween(&box);
  // Parallel, so the three bars grow together in 0.1 seconds and not one after another.
  tween->set_parallel(true);
  for (int i = 0; i < 3; ++i) {
    box.find_as<rt::Label>(std::string("Stats/Statbox/") + labels[i])->text =
        formats[i] + std::to_string(stats[i]);
    auto* bar = box.find_as<rt::Node2D>(std::string("Stats/Statbox/Bars/") + bars[i]);
    // The bars are built 100 wide, so this scale makes the width equal the stat: 85 gives 0.85.
    // Nothing caps it, and a stat of 140 draws a bar 140 wide.
    tween->tween_scale(bar, rt::Vec2{stats[i] / 100.0, 1}, 0.1);
  }
}

// --------------------------------------------------------------------------- aiming
// One pointing aim: the offered entries (empty ones null), for "column" the unit behind each
// entry, and the chosen index (-1 when nothing can be chosen).
struct Aim {
  // Both lists keep their empty entries, so an index means the same place in each. offer() gives
  // them equal length, which targets() relies on.
  UnitNodes list;
  UnitNodes behind;
  int choice = -1;
  // When false, aim_at_one() plays no accept, cancel or cursor sound.
  bool sounds = true;

  UnitNodes targets() const {
    UnitNodes chosen;
    // No choice gives an empty list, which confirm_aiming() turns into a passed turn.
    if (choice < 0) return chosen;
    chosen.push_back(list[choice]);
    // For a column with choice 1 this adds the unit of slot 4 after the one of slot 1, provided
    // slot 4 is filled.
    if (behind[choice]) chosen.push_back(behind[choice]);
    return chosen;
  }
};

UnitNodes slots(const TeamSlots& side, int from, int count) {
  // Copies the references with their gaps; slots(side, 3, 3) is the back row. The range must lie
  // within the side, as nothing checks it here.
  return UnitNodes(side.begin() + from, side.begin() + from + count);
}

UnitNodes occupied(UnitNodes units) {
  units.erase(std::remove(units.begin(), units.end(), UnitRef()), units.end());
  return units;
}

// One step through the list in `direction`, wrapping and passing over empty entries; the
// choice stays when no other entry is occupied.
int step(const UnitNodes& list, int from, int direction) {
  const int size = static_cast<int>(list.size());
  if (from < 0) return from;
  int at = from;
  for (int tried = 0; tried < size; ++tried) {
    // Adding the size keeps the remainder from going negative: from 0 with direction -1 in a list
    // of six, (0 - 1 + 6) % 6 is 5. In [A, empty, C], stepping forward from 0 passes 1 and returns
    // 2.
    at = (at + direction + size) % size;
    if (list[at]) return at;
  }
  return from;
}

// The first three entries of a side's list swap with the next three; in the two-side list of
// "all" every later entry jumps back by three. An empty entry keeps the choice.
int row_jump(const UnitNodes& list, int from) {
  if (from < 0) return from;
  // Entry 1 goes to 4 and 4 back to 1; in the list of twelve, 7 goes to 4. Getting from the
  // player's half into the enemy half therefore takes up or down, which step through the whole
  // list.
  const int to = from < 3 ? from + 3 : from - 3;
  return to < static_cast<int>(list.size()) && list[to] ? to : from;
}

// The entry a front-row actor starts on, when it is occupied; else the first occupied entry.
int preselect(const UnitNodes& list, int facing) {
  // A facing of -1 or one beyond the list falls through to the search, which itself gives -1 when
  // every entry is empty.
  if (facing >= 0 && facing < static_cast<int>(list.size()) && list[facing]) return facing;
  const auto first = std::find_if(list.begin(), list.end(), [](const UnitRef& u) { return !!u; });
  return first == list.end() ? -1 : static_cast<int>(first - list.begin());
}

// The list, the units behind and the first choice of a pointing aim. `row_start` is the
// offered row of the opposing side, read by "single" and "column".
Aim offer(BattleScene& battle, UnitScene& actor, TargetKind kind, int row_start) {
  Aim aim;
  // team_slot() counts from 1 and the list from 0, so a unit in slot 2 faces entry 1. A back-row
  // unit faces nobody.
  const int facing = actor.in_back_row() ? -1 : actor.team_slot() - 1;
  int start_on = facing;
  if (kind == TargetKind::any) {
    aim.list = slots(battle.target_team(actor), 0, 6);
  } else if (kind == TargetKind::ally) {
    aim.list = slots(battle.own_team(actor), 0, 6);
  } else if (kind == TargetKind::all) {
    // The player's side always comes first: entries 0 to 5 are the player's, 6 to 11 the enemy's.
    // The facing entry thus lies in the player's half whichever side the actor is on.
    aim.list = slots(battle.player_team, 0, 6);
    const UnitNodes enemies = slots(battle.enemy_team, 0, 6);
    aim.list.insert(aim.list.end(), enemies.begin(), enemies.end());
  } else {
    const TeamSlots& side = battle.target_team(actor);
    aim.list = slots(side, row_start, 3);
    // Only the front row has units behind it. When the back row is offered, a column is just the
    // one unit.
    if (kind == TargetKind::column && row_start == 0) aim.behind = slots(side, 3, 3);
    // With the back row on offer, the aim starts on its first occupied entry and not on the one
    // faced.
    if (row_start != 0) start_on = -1;
    aim.sounds = kind != TargetKind::single;
  }
  // Fills up with empty references for the kinds without a second unit, so that behind[choice] is
  // a valid access for each of them.
  aim.behind.resize(aim.list.size());
  aim.choice = preselect(aim.list, start_on);
  return aim;
}

void target_unit(UnitScene& unit) {
  unit.marker("Targeted")->show();
}

void untarget_unit(UnitScene& unit) {
  unit.marker("Targeted")->hide();
}

void mark(const UnitNodes& units, bool on) {
  for (const UnitRef& unit : units) {
    // Lists keep gaps, and a reference may also have gone empty since the aim began.
    if (!unit) continue;
    if (on)
      target_unit(*unit);
    else
      untarget_unit(*unit);
  }
}

// The new choice for a direction pressed this frame, or the old one.
int moved_choice(const BattleScene& battle, const Aim& aim, bool jumps) {
  // Up is tested first, then down, so a vertical press wins over a horizontal one in the same
  // frame.
  if (battle.action_just_pressed(Action::up)) return step(aim.list, aim.choice, -1);
  if (battle.action_just_pressed(Action::down)) return step(aim.list, aim.choice, 1);
  const bool left = battle.action_just_pressed(Action::left);
  if (!left && !battle.action_just_pressed(Action::right)) return aim.choice;
  // Where the list spans both rows, left and right both mean the other row. In a list of one row
  // they step like up and down.
  if (jumps) return row_jump(aim.list, aim.choice);
  return step(aim.list, aim.choice, left ? -1 : 1);
}

bool direction_just_pressed(const BattleScene& battle) {
  return battle.action_just_pressed(Action::up) || battle.action_just_pressed(Action::down) ||
         battle.action_just_pressed(Action::left) || battle.action_just_pressed(Action::right);
}

void clear_aim_markers(BattleScene& battle) {
  for (std::size_t i = 0; i < battle.units_in_play.size(); ++i) {
    UnitScene* unit = battle.units_in_play[i].get();
    if (!unit) continue;
    unit->marker("Targetable")->hide();
    unit->marker("Targeted")->hide();
  }
}

}  // namespace

// ================================================================== command input
rt::Task<> PlayerCommands::player_input() {
  // Held for the whole loop and compared with the battle's acting unit after each wait, so the
  // input ends by itself once the turn has moved on.
  const UnitRef unit = battle_.current_act_unit;
  while (acting(battle_, unit)) {
    if (battle_.action_held(Action::Accept)) {
      battle_.play_accept_SE();
      co_await battle_.hide_unit_ui(unit, true);
      // The turn may have ended while the UI was hiding. The aim is started and not awaited, so
      // this loop is over before a cancelled aim starts a new one.
      if (acting(battle_, unit)) rt::start(&battle_, player_select_target(unit->selected_attack));
      co_return;
    }
    if (battle_.action_just_pressed(Action::Cancel)) {
      battle_.play_accept_SE();
      // Cancel at the command stage means waiting: the unit gives up its action to the turn loop's
      // unit_wait().
      rt::start(&battle_, battle_.turns().unit_wait(unit));
      co_return;
    }
    if (battle_.action_held(Action::Info)) {
      battle_.play_accept_SE();
      rt::start(&battle_, battle_.hide_unit_ui(unit, false));
      // The search runs on its own and closes itself on Cancel, while this coroutine only waits
      // for the same key before giving the command input back.
      rt::start(&battle_, unit_search());
      std::function<bool()> cancel_held = [this] { return battle_.action_held(Action::Cancel); };
      co_await rt::poll_watched(cancel_held, 0.01, kBrowsingReport, "Cancel to close the search");
      battle_.play_cancel_SE();
      // Gives the Cancel press that closed the search time to pass; otherwise the top of the loop
      // could take it as the command to wait.
      co_await rt::wait(0.1);
      if (!acting(battle_, unit)) co_return;
      rt::start(&battle_, battle_.show_unit_ui(unit));
      continue;
    }
    // Directions are read as held, not as just pressed, so keeping one down switches again as soon
    // as the awaited switch has finished.
    if (any_held(battle_, {Action::left, Action::right, Action::up, Action::down})) {
      battle_.play_cursor_SE();
      co_await battle_.switch_attack_ui(unit);
    }
    co_await rt::wait(0.01);
  }
}

// ================================================================== unit search
rt::Task<> PlayerCommands::unit_search() {
  if (battle_.units_in_play.empty()) co_return;
  const auto at = std::find(battle_.units_in_play.begin(), battle_.units_in_play.end(),
                            battle_.current_act_unit);
  // Starts on the acting unit, or on the first entry when that unit is not in the list.
  search_index_ =
      at == battle_.units_in_play.end() ? 0 : static_cast<int>(at - battle_.units_in_play.begin());
  if (UnitScene* unit = battle_.units_in_play[search_index_].get()) target_unit(*unit);
  update_searchbox();
  co_await show_searchbox();
  for (;;) {
    co_await rt::wait(0.01);
    // Read anew on each pass, because units may leave during the wait. An index now past the end
    // returns to 0 before it is used.
    const int size = static_cast<int>(battle_.units_in_play.size());
    if (search_index_ >= size) search_index_ = 0;
    UnitScene* shown = size > 0 ? battle_.units_in_play[search_index_].get() : nullptr;
    const bool forward =
        battle_.action_just_pressed(Action::right) || battle_.action_just_pressed(Action::up);
    const bool backward =
        battle_.action_just_pressed(Action::left) || battle_.action_just_pressed(Action::down);
    // An emptied field ends the search just as Cancel does; going on would index an empty list.
    const bool done = size == 0 || battle_.action_just_pressed(Action::Cancel);
    if (!forward && !backward && !done) continue;
    // The unit shown so far loses its marker and AP box before the index moves, since afterwards
    // nothing here would remember it.
    if (shown) {
      shown->ap_box()->hide();
      untarget_unit(*shown);
    }
    if (done) {
      rt::start(&battle_, hide_searchbox());
      co_return;
    }
    // Right and up go forward here, whereas in aiming up goes back. Forward wins when both are
    // pressed; with five units, forward from index 4 wraps to 0.
    search_index_ = step(battle_.units_in_play, search_index_, forward ? 1 : -1);
    if (UnitScene* unit = battle_.units_in_play[search_index_].get()) target_unit(*unit);
    update_searchbox();
  }
}

void PlayerCommands::update_searchbox() {
  if (search_index_ < 0 || search_index_ >= static_cast<int>(battle_.units_in_play.size())) return;
  UnitScene* unit = battle_.units_in_play[search_index_].get();
  if (!unit) return;
  unit->ap_box()->show();
  rt::Node2D* box = searchbox_of(battle_);
  box->set_global_position(unit->global_position());
  const Game& game = Game::of(battle_);
  const UnitRecord* record = unit->unit_dict.get();
  const SpeciesRecord* species = record ? game.vslg.find(record->species) : nullptr;
  // A unit without a record or known species still gets the box and its AP box, but the texts stay
  // as they were last filled.
  if (!species) return;
  auto* name = box->find_as<rt::Label>("Stats/Name");
  name->text = species->name;
  // Narrows long names to fit: 14 characters give 1 - 4 * 0.02 = 0.92 of the width.
  name->scale.x = squeeze(species->name, 10, 0.02);
  fill_search_slots(*box, battle_.moves(), *record);
  fill_search_stats(*box, *species, *record);
}

rt::Task<> PlayerCommands::show_searchbox() {
  rt::Node2D* box = searchbox_of(battle_);
  // Flattened before it is shown, so the box opens from zero width and never appears at full size
  // first. The coroutine returns while the tween is still running.
  box->scale = {0, 1};
  box->show();
  rt::create_tween(box)->tween_scale(box, rt::Vec2{1, 1}, 0.2);
  co_return;
}

rt::Task<> PlayerCommands::hide_searchbox() {
  rt::Node2D* box = searchbox_of(battle_);
  rt::create_tween(box)->tween_scale(box, rt::Vec2{0, 1}, 0.2);
  // Lasts as long as the closing tween; hiding earlier would cut it off.
  co_await rt::wait(0.2);
  searchbox_of(battle_)->hide();
}

// The key is taken by value because the coroutine can outlive the string it was started with.
rt::Task<> PlayerCommands::player_select_target(std::string move) {
  const UnitRef actor = battle_.current_act_unit;
  if (!actor) co_return;
  const MoveRecord* record = battle_.moves().active.find(move);
  // An unknown move is aimed like a "single" one.
  const TargetKind kind = record ? record->target : TargetKind::single;
  if (kind == TargetKind::self) {
    co_await aim_at_self(actor);
  } else if (kind == TargetKind::row || kind == TargetKind::team) {
    co_await aim_at_all(actor, kind);
  } else {
    co_await aim_at_one(actor, kind);
  }
}

rt::Task<> PlayerCommands::aim_at_one(UnitRef actor, TargetKind kind) {
  Aim aim =
      offer(battle_, *actor, kind, BattleScene::offered_row_start(battle_.target_team(*actor)));
  // True for the kinds whose list covers both rows; the other pointing kinds offer three entries,
  // where a row jump would have nowhere to go.
  const bool jumps = kind == TargetKind::any || kind == TargetKind::ally || kind == TargetKind::all;
  show_targetable_units(aim.list);
  mark(aim.targets(), true);
  // Gives the Accept press that opened the aim time to pass, so that it does not confirm the first
  // target at once.
  co_await rt::wait(0.1);
  while (acting(battle_, actor)) {
    if (battle_.action_just_pressed(Action::Accept)) {
      if (aim.sounds) battle_.play_accept_SE();
      // Must come before confirm_aiming(), which takes the targets from the battle and not from
      // the aim.
      battle_.set_current_target_unit(aim.targets());
      confirm_aiming();
      co_return;
    }
    if (battle_.action_just_pressed(Action::Cancel)) {
      if (aim.sounds) battle_.play_cancel_SE();
      co_await cancel_aiming();
      co_return;
    }
    if (direction_just_pressed(battle_)) {
      if (aim.sounds) battle_.play_cursor_SE();
      // Unmarked while the old choice still stands, because targets() follows `choice`; after the
      // move the old units could no longer be found. For a column this covers both units.
      mark(aim.targets(), false);
      aim.choice = moved_choice(battle_, aim, jumps);
      mark(aim.targets(), true);
    }
    co_await rt::wait(0.01);
  }
}

rt::Task<> PlayerCommands::aim_at_all(UnitRef actor, TargetKind kind) {
  const TeamSlots& side = battle_.target_team(*actor);
  // There is nothing to choose here: a row takes the filled slots of the offered row, a team those
  // of all six, and the directions are not read.
  const UnitNodes targets = kind == TargetKind::row
                                ? occupied(slots(side, BattleScene::offered_row_start(side), 3))
                                : occupied(slots(side, 0, 6));
  mark(targets, true);
  // Set at the start, unlike in aim_at_one(), so the battle's target list has already changed if
  // the player then cancels.
  battle_.set_current_target_unit(targets);
  co_await rt::wait(0.1);
  while (acting(battle_, actor)) {
    if (battle_.action_just_pressed(Action::Accept)) {
      battle_.play_accept_SE();
      confirm_aiming();
      co_return;
    }
    if (battle_.action_just_pressed(Action::Cancel)) {
      battle_.play_cancel_SE();
      co_await cancel_aiming();
      co_return;
    }
    co_await rt::wait(0.01);
  }
}

rt::Task<> PlayerCommands::aim_at_self(UnitRef actor) {
  // The actor swaps its "Active" marker for the aiming ones; both ways out of the loop restore it
  // first.
  actor->marker("Active")->hide();
  actor->marker("Targetable")->show();
  target_unit(*actor);
  while (acting(battle_, actor)) {
    // Accept is read first and decides when both keys are pressed in one frame.
    const bool accepted = battle_.action_just_pressed(Action::Accept);
    if (accepted || battle_.action_just_pressed(Action::Cancel)) {
      actor->marker("Active")->show();
      actor->marker("Targetable")->hide();
      untarget_unit(*actor);
      if (!accepted) {
        battle_.play_cancel_SE();
        co_await cancel_aiming();
        co_return;
      }
      battle_.set_current_target_unit({actor});
      battle_.play_accept_SE();
      confirm_aiming();
      co_return;
    }
    co_await rt::wait(0.01);
  }
}

// The common end of the three aims; each must have set the battle's target list before calling it.
void PlayerCommands::confirm_aiming() {
  battle_.stop_ap_cost_preview();
  clear_aim_markers(battle_);
  UnitScene* actor = battle_.current_act_unit.get();
  if (!actor) return;
  // Nobody left to act on, either because the aim had no choice or because the targets have gone:
  // the turn is passed, so the battle does not stall on an empty action.
  if (occupied(*battle_.current_target_unit()).empty()) {
    battle_.turns().pass_turn(*actor);
    return;
  }
  rt::start(&battle_, battle_.unit_action(actor, battle_.current_target_unit()));
}

rt::Task<> PlayerCommands::cancel_aiming() {
  // Done before the actor is tested, so the markers go away even when nobody is acting any more.
  clear_aim_markers(battle_);
  const UnitRef actor = battle_.current_act_unit;
  if (!actor) co_return;
  co_await battle_.show_unit_ui(actor);
  // Tested again after the wait for the UI. A new input loop is needed because the earlier one
  // ended when it started the aim.
  if (acting(battle_, actor)) rt::start(&battle_, player_input());
}

void PlayerCommands::show_targetable_units(const UnitNodes& units) {
  // Lists offered by an aim keep their empty slots, hence the test for each entry.
  for (const UnitRef& unit : units)
    if (unit) unit->marker("Targetable")->show();
}

}  // namespace game
