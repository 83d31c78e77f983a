// Player commands and targeting: the two attack cards of a hand-commanded unit, the AP cost
// preview on its pips, the command input (aim, wait, look at units, switch cards), the unit
// search with its box, and aiming for every target kind of a move.
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>

#include "game/battle/battle_scene.h"
#include "game/battle/point_unit.h"
#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "runtime/anim/animation_player.h"
#include "runtime/anim/tween.h"
#include "runtime/core/scene_tree.h"
#include "runtime/core/wait.h"
#include "runtime/input/input.h"
#include "runtime/render/box.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/rich_text_label.h"
#include "runtime/render/sprite.h"

namespace game {
namespace {

using rt::Action;

// The player may browse the field for long; a search open past ten minutes is reported.
constexpr double kBrowsingReport = 600;

constexpr const char* kCardSound = "Files/SoundEffects/card.wav";
constexpr rt::Vec2 kFrontCard{0, 0};
constexpr rt::Vec2 kBackCard{32, 8};
const rt::Color kBright = rt::Color::hex("#ffffff");
const rt::Color kDimmed = rt::Color::hex("#4d4d4d");

// --------------------------------------------------------------------------- input
bool any_held(const BattleScene& battle, std::initializer_list<Action> actions) {
  return std::any_of(actions.begin(), actions.end(),
                     [&battle](Action a) { return battle.action_held(a); });
}

// The aim or command input of `actor` still belongs to the running turn.
bool acting(const BattleScene& battle, const UnitRef& actor) {
  return actor && battle.current_act_unit == actor;
}

// --------------------------------------------------------------------------- cards and pips
void clear_children(rt::Node* node) {
  while (node->child_count() > 0) node->remove_child(node->child(0));
}

// 1 minus `step` for every character beyond `free`.
double squeeze(const std::string& text, std::size_t free, double step) {
  const std::size_t over = text.size() > free ? text.size() - free : 0;
  return 1.0 - step * static_cast<double>(over);
}

// The description with its first figure in the card's dark shade: the tag opens at the start
// and closes before the first " - "; "{0}" becomes the power.
std::string card_description(const MoveRecord& move, const std::string& dark_hex) {
  std::string text = move.desc;
  const std::size_t dash = text.find(" - ");
  if (dash != std::string::npos) text.insert(dash, "[/color]");
  text = "[color=" + dark_hex.substr(1) + "]" + text;
  const std::string power = std::to_string(move.power);
  for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at))
    text.replace(at, 3, power);
  return text;
}

// The animation players of the unit's AP pips, first pip first.
std::vector<rt::AnimationPlayer*> pip_players(const UnitScene& unit) {
  std::vector<rt::AnimationPlayer*> players;
  const rt::Node* box = unit.ap_box();
  for (std::size_t i = 0; i < box->child_count(); ++i)
    if (auto* pip = dynamic_cast<PointUnit*>(box->child(i))) players.push_back(pip->player());
  return players;
}

// The card's border, background and icon in the shades of `color`.
void paint_card(rt::Node2D& card, const ColourChart& chart, const std::string& color) {
  auto tint = [&chart, &color](Shade which) {
    return rt::Color::hex(chart.color(color, which).c_str());
  };
  card.find_as<rt::Node2D>("ColorBorder")->modulate = tint(Shade::dark);
  card.find_as<rt::Node2D>("BG/CardTexture")->modulate = tint(Shade::muted);
  card.find_as<rt::Sprite>("ColorSprite")->texture = "Files/Sprites/ColorIcons/" + color + ".png";
}

void tween_cards_scale(UnitScene& unit, double x, double seconds) {
  auto tween = rt::create_tween(&unit);
  tween->set_parallel(true);
  for (rt::Node2D* card : {unit.box1(), unit.box2()})
    tween->tween_scale(card, rt::Vec2{x, 1}, seconds);
}

void set_blink(UnitScene& unit, const char* hex) {
  unit.box1()->find_as<rt::ColorRect>("BlinkBox")->color = rt::Color::hex(hex);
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
    bar->position = {0, 22.0 * i};
  }
  const char* slot_names[] = {"Slot1", "Slot2", "Slot3"};
  for (int i = 0; i < 3; ++i) add_label(&box, slot_names[i], {-140, -190 + 22.0 * i}, 14);
  box.hide();
}

rt::Node2D* searchbox_of(const BattleScene& battle) {
  auto* box = battle.find_as<rt::Node2D>("Searchbox");
  if (box && box->child_count() == 0) build_searchbox(*box);
  return box;
}

// A slot's choice, or `off` for a slot that is switched off.
std::string slot_key(const std::array<std::string, 2>& slot, int choice, const char* off) {
  return choice == 0 || choice == 1 ? slot[static_cast<std::size_t>(choice)] : off;
}

template <class R>
std::string record_name(const RecordTable<R>& table, const std::string& key) {
  const R* record = table.find(key);
  return record ? record->name : std::string();
}

void fill_search_slots(rt::Node2D& box, const MoveCatalogue& moves, const UnitRecord& record) {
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
  tween->set_parallel(true);
  for (int i = 0; i < 3; ++i) {
    box.find_as<rt::Label>(std::string("Stats/Statbox/") + labels[i])->text =
        formats[i] + std::to_string(stats[i]);
    auto* bar = box.find_as<rt::Node2D>(std::string("Stats/Statbox/Bars/") + bars[i]);
    tween->tween_scale(bar, rt::Vec2{stats[i] / 100.0, 1}, 0.1);
  }
}

// --------------------------------------------------------------------------- aiming
// One pointing aim: the offered entries (empty ones null), for "column" the unit behind each
// entry, and the chosen index (-1 when nothing can be chosen).
struct Aim {
  UnitNodes list;
  UnitNodes behind;
  int choice = -1;
  bool sounds = true;

  UnitNodes targets() const {
    UnitNodes chosen;
    if (choice < 0) return chosen;
    chosen.push_back(list[choice]);
    if (behind[choice]) chosen.push_back(behind[choice]);
    return chosen;
  }
};

UnitNodes slots(const TeamSlots& side, int from, int count) {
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
    at = (at + direction + size) % size;
    if (list[at]) return at;
  }
  return from;
}

// The first three entries of a side's list swap with the next three; in the two-side list of
// "all" every later entry jumps back by three. An empty entry keeps the choice.
int row_jump(const UnitNodes& list, int from) {
  if (from < 0) return from;
  const int to = from < 3 ? from + 3 : from - 3;
  return to < static_cast<int>(list.size()) && list[to] ? to : from;
}

// The entry a front-row actor starts on, when it is occupied; else the first occupied entry.
int preselect(const UnitNodes& list, int facing) {
  if (facing >= 0 && facing < static_cast<int>(list.size()) && list[facing]) return facing;
  const auto first = std::find_if(list.begin(), list.end(), [](const UnitRef& u) { return !!u; });
  return first == list.end() ? -1 : static_cast<int>(first - list.begin());
}

// The list, the units behind and the first choice of a pointing aim. `row_start` is the
// offered row of the opposing side, read by "single" and "column" (and any unknown kind).
Aim offer(BattleScene& battle, UnitScene& actor, const std::string& kind, int row_start) {
  Aim aim;
  const int facing = actor.in_back_row() ? -1 : actor.team_slot() - 1;
  int start_on = facing;
  if (kind == "any") {
    aim.list = slots(battle.target_team(actor), 0, 6);
  } else if (kind == "ally") {
    aim.list = slots(battle.own_team(actor), 0, 6);
  } else if (kind == "all") {
    aim.list = slots(battle.player_team, 0, 6);
    const UnitNodes enemies = slots(battle.enemy_team, 0, 6);
    aim.list.insert(aim.list.end(), enemies.begin(), enemies.end());
  } else {
    const TeamSlots& side = battle.target_team(actor);
    aim.list = slots(side, row_start, 3);
    if (kind == "column" && row_start == 0) aim.behind = slots(side, 3, 3);
    if (row_start != 0) start_on = -1;
    aim.sounds = kind != "single";
  }
  aim.behind.resize(aim.list.size());
  aim.choice = preselect(aim.list, start_on);
  return aim;
}

void mark(BattleScene& battle, const UnitNodes& units, bool on) {
  for (const UnitRef& unit : units) {
    if (!unit) continue;
    if (on)
      battle.target_unit(*unit);
    else
      battle.untarget_unit(*unit);
  }
}

// The new choice for a direction pressed this frame, or the old one.
int moved_choice(const BattleScene& battle, const Aim& aim, bool jumps) {
  if (battle.action_just_pressed(Action::up)) return step(aim.list, aim.choice, -1);
  if (battle.action_just_pressed(Action::down)) return step(aim.list, aim.choice, 1);
  const bool left = battle.action_just_pressed(Action::left);
  if (!left && !battle.action_just_pressed(Action::right)) return aim.choice;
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

// ================================================================== cards
void BattleScene::setup_attack_data(UnitScene& unit, std::string move, int slot) {
  const MoveRecord* record = moves().active.find(move);
  if (!record) return;
  rt::Node2D* card =
      unit.find_as<rt::Node2D>(slot == 2 ? "InputUI/AttackInfo2" : "InputUI/AttackInfo1");
  if (slot == 2) card->modulate = kDimmed;
  card->set_meta("move_name", move);
  const ColourChart& chart = Game::of(*this).vesl_types;
  const std::string color = record->color == "none" ? unit.color : record->color;
  paint_card(*card, chart, color);
  auto* name = card->find_as<rt::Label>("AtkNameLabel");
  name->text = record->name;
  name->scale.x = squeeze(record->name, 12, 0.1);
  card->find_as<rt::RichTextLabel>("AtkInfoLabel")->text =
      card_description(*record, chart.color(color, Shade::dark));
  rt::Node* cost = card->find("CostContainer");
  clear_children(cost);
  for (int i = 0; i < record->cost; ++i)
    cost->make_child<PointUnit>(chart.point_color(PointKind::ap));
}

rt::Task<> BattleScene::show_unit_ui(UnitRef unit) {
  if (!unit) co_return;
  for (rt::Node2D* card : {unit->box1(), unit->box2()}) {
    card->scale.x = 0;
    card->position = {-10, 0};
  }
  play_sound(kCardSound);
  unit->input_ui()->show();
  tween_cards_scale(*unit, 1, 0.14);
  auto slide = rt::create_tween(unit.get());
  slide->set_parallel(true);
  for (rt::Node2D* card : {unit->box1(), unit->box2()})
    slide->tween_position(card, kFrontCard, 0.2);
  co_await rt::wait(0.24);
  if (!unit) co_return;
  unit->ap_box()->show();
  rt::create_tween(unit.get())->tween_position(unit->box2(), kBackCard, 0.14);
  co_await rt::wait(0.14);
  if (!unit) co_return;
  ap_cost_preview();
}

rt::Task<> BattleScene::hide_unit_ui(UnitRef unit, bool blink) {
  if (!unit) co_return;
  rt::create_tween(unit.get())->tween_position(unit->box2(), kFrontCard, 0.1);
  if (blink) {
    rt::start(unit.get(), blink_unit_ui(unit));
    co_await rt::wait(0.14);
    if (!unit) co_return;
  }
  tween_cards_scale(*unit, 0, 0.14);
  co_await rt::wait(0.14);
  if (!unit) co_return;
  unit->input_ui()->hide();
}

rt::Task<> BattleScene::blink_unit_ui(UnitRef unit) {
  if (!unit || unit->auto_battle) co_return;
  for (int i = 0; i < 2; ++i) {
    set_blink(*unit, "#ffffff80");
    co_await rt::wait(0.06);
    if (!unit) co_return;
    set_blink(*unit, "#ffffff00");
    co_await rt::wait(0.06);
    if (!unit) co_return;
  }
}

void BattleScene::ap_cost_preview() {
  UnitScene* unit = current_act_unit.get();
  if (!unit) return;
  stop_ap_cost_preview();
  const MoveRecord* move = moves().active.find(unit->selected_attack);
  if (!move) return;
  const std::vector<rt::AnimationPlayer*> pips = pip_players(*unit);
  if (move->cost > unit->ap) {
    for (rt::AnimationPlayer* pip : pips) pip->play("missing");
    return;
  }
  // The last `cost` unspent pips: the ones spend_point will take.
  const int last = std::min(unit->ap, static_cast<int>(pips.size()));
  for (int n = std::max(1, unit->ap - move->cost + 1); n <= last; ++n) pips[n - 1]->play("shine");
}

void BattleScene::stop_ap_cost_preview() {
  if (!current_act_unit) return;
  for (rt::AnimationPlayer* pip : pip_players(*current_act_unit)) pip->play("RESET");
}

rt::Task<> BattleScene::switch_attack_ui(UnitRef unit) {
  if (!unit) co_return;
  stop_ap_cost_preview();
  unit->selected_attack = unit->selected_attack == unit->atk1 ? unit->atk2 : unit->atk1;
  play_sound(kCardSound);
  const rt::Ref<rt::Node2D> front(unit->box1()), back(unit->box2());
  auto apart = rt::create_tween(unit.get());
  apart->set_parallel(true);
  apart->tween_position(front.get(), {-40, 8}, 0.1);
  apart->tween_position(back.get(), {80, 0}, 0.1);
  apart->tween_modulate(front.get(), kDimmed, 0.2);
  apart->tween_modulate(back.get(), kBright, 0.2);
  co_await rt::wait(0.05);
  if (!unit || !front || !back) co_return;
  front->z_index = 11;
  back->z_index = 12;
  co_await rt::wait(0.05);
  if (!unit || !front || !back) co_return;
  auto together = rt::create_tween(unit.get());
  together->set_parallel(true);
  together->tween_position(front.get(), kBackCard, 0.1);
  together->tween_position(back.get(), kFrontCard, 0.1);
  co_await rt::wait(0.05);
  if (!unit) co_return;
  unit->swap_cards();
  ap_cost_preview();
}

// ================================================================== command input
rt::Task<> BattleScene::player_input() {
  const UnitRef unit = current_act_unit;
  while (acting(*this, unit)) {
    if (action_held(Action::Accept)) {
      play_accept_SE();
      co_await hide_unit_ui(unit, true);
      if (acting(*this, unit)) rt::start(this, player_select_target(unit->selected_attack));
      co_return;
    }
    if (action_just_pressed(Action::Cancel)) {
      play_accept_SE();
      rt::start(this, unit_wait(unit));
      co_return;
    }
    if (action_held(Action::Info)) {
      play_accept_SE();
      rt::start(this, hide_unit_ui(unit, false));
      rt::start(this, unit_search());
      std::function<bool()> cancel_held = [this] { return action_held(Action::Cancel); };
      co_await rt::poll_watched(cancel_held, 0.01, kBrowsingReport, "Cancel to close the search");
      play_cancel_SE();
      co_await rt::wait(0.1);
      if (!acting(*this, unit)) co_return;
      rt::start(this, show_unit_ui(unit));
      continue;
    }
    if (any_held(*this, {Action::left, Action::right, Action::up, Action::down})) {
      play_cursor_SE();
      co_await switch_attack_ui(unit);
    }
    co_await rt::wait(0.01);
  }
}

// ================================================================== unit search
rt::Task<> BattleScene::unit_search() {
  if (units_in_play.empty()) co_return;
  const auto at = std::find(units_in_play.begin(), units_in_play.end(), current_act_unit);
  search_index = at == units_in_play.end() ? 0 : static_cast<int>(at - units_in_play.begin());
  if (UnitScene* unit = units_in_play[search_index].get()) target_unit(*unit);
  update_searchbox();
  co_await show_searchbox();
  for (;;) {
    co_await rt::wait(0.01);
    const int size = static_cast<int>(units_in_play.size());
    if (search_index >= size) search_index = 0;
    UnitScene* shown = size > 0 ? units_in_play[search_index].get() : nullptr;
    const bool forward = action_just_pressed(Action::right) || action_just_pressed(Action::up);
    const bool backward = action_just_pressed(Action::left) || action_just_pressed(Action::down);
    const bool done = size == 0 || action_just_pressed(Action::Cancel);
    if (!forward && !backward && !done) continue;
    if (shown) {
      shown->ap_box()->hide();
      untarget_unit(*shown);
    }
    if (done) {
      rt::start(this, hide_searchbox());
      co_return;
    }
    search_index = step(units_in_play, search_index, forward ? 1 : -1);
    if (UnitScene* unit = units_in_play[search_index].get()) target_unit(*unit);
    update_searchbox();
  }
}

void BattleScene::update_searchbox() {
  if (search_index < 0 || search_index >= static_cast<int>(units_in_play.size())) return;
  UnitScene* unit = units_in_play[search_index].get();
  if (!unit) return;
  unit->ap_box()->show();
  rt::Node2D* box = searchbox_of(*this);
  box->set_global_position(unit->global_position());
  const Game& game = Game::of(*this);
  const UnitRecord* record = unit->unit_dict.get();
  const SpeciesRecord* species = record ? game.vslg.find(record->species) : nullptr;
  if (!species) return;
  auto* name = box->find_as<rt::Label>("Stats/Name");
  name->text = species->name;
  name->scale.x = squeeze(species->name, 10, 0.02);
  fill_search_slots(*box, moves(), *record);
  fill_search_stats(*box, *species, *record);
}

rt::Task<> BattleScene::show_searchbox() {
  rt::Node2D* box = searchbox_of(*this);
  box->scale = {0, 1};
  box->show();
  rt::create_tween(box)->tween_scale(box, rt::Vec2{1, 1}, 0.2);
  co_return;
}

rt::Task<> BattleScene::hide_searchbox() {
  rt::Node2D* box = searchbox_of(*this);
  rt::create_tween(box)->tween_scale(box, rt::Vec2{0, 1}, 0.2);
  co_await rt::wait(0.2);
  searchbox_of(*this)->hide();
}

// ================================================================== aiming
bool BattleScene::row_invulnerable(const TeamSlots& side, const std::array<UnitRef, 3>& row) {
  if (std::count_if(side.begin(), side.end(), [](const UnitRef& u) { return !!u; }) == 1)
    return false;
  return std::none_of(row.begin(), row.end(),
                      [](const UnitRef& u) { return u && u->recorded_data.number("dodges") < 90; });
}

bool BattleScene::front_row_invulnerable(const std::array<UnitRef, 3>& front_row) const {
  // Without an acting unit there is no opposing side to count; the row alone decides.
  static const TeamSlots no_side{};
  const UnitScene* actor = current_act_unit.get();
  const TeamSlots& side = !actor ? no_side : actor->team == 1 ? enemy_team : player_team;
  return row_invulnerable(side, front_row);
}

int BattleScene::offered_row_start(const TeamSlots& side) {
  auto empty = [&side](int from) {
    return std::none_of(side.begin() + from, side.begin() + from + 3,
                        [](const UnitRef& u) { return !!u; });
  };
  if (!empty(0) && !row_invulnerable(side, {side[0], side[1], side[2]})) return 0;
  return empty(3) ? 0 : 3;
}

rt::Task<> BattleScene::player_select_target(std::string move) {
  const UnitRef actor = current_act_unit;
  if (!actor) co_return;
  const MoveRecord* record = moves().active.find(move);
  const std::string kind = record ? record->target : "single";
  if (kind == "self") {
    co_await aim_at_self(actor);
  } else if (kind == "row" || kind == "team") {
    co_await aim_at_all(actor, kind);
  } else {
    co_await aim_at_one(actor, kind);
  }
}

rt::Task<> BattleScene::aim_at_one(UnitRef actor, std::string kind) {
  Aim aim = offer(*this, *actor, kind, offered_row_start(target_team(*actor)));
  const bool jumps = kind == "any" || kind == "ally" || kind == "all";
  show_targetable_units(aim.list);
  mark(*this, aim.targets(), true);
  co_await rt::wait(0.1);
  while (acting(*this, actor)) {
    if (action_just_pressed(Action::Accept)) {
      if (aim.sounds) play_accept_SE();
      current_target_unit = make_targets(aim.targets());
      confirm_aiming();
      co_return;
    }
    if (action_just_pressed(Action::Cancel)) {
      if (aim.sounds) play_cancel_SE();
      co_await cancel_aiming();
      co_return;
    }
    if (direction_just_pressed(*this)) {
      if (aim.sounds) play_cursor_SE();
      mark(*this, aim.targets(), false);
      aim.choice = moved_choice(*this, aim, jumps);
      mark(*this, aim.targets(), true);
    }
    co_await rt::wait(0.01);
  }
}

rt::Task<> BattleScene::aim_at_all(UnitRef actor, std::string kind) {
  const TeamSlots& side = target_team(*actor);
  const UnitNodes targets = kind == "row" ? occupied(slots(side, offered_row_start(side), 3))
                                          : occupied(slots(side, 0, 6));
  mark(*this, targets, true);
  current_target_unit = make_targets(targets);
  co_await rt::wait(0.1);
  while (acting(*this, actor)) {
    if (action_just_pressed(Action::Accept)) {
      play_accept_SE();
      confirm_aiming();
      co_return;
    }
    if (action_just_pressed(Action::Cancel)) {
      play_cancel_SE();
      co_await cancel_aiming();
      co_return;
    }
    co_await rt::wait(0.01);
  }
}

rt::Task<> BattleScene::aim_at_self(UnitRef actor) {
  actor->marker("Active")->hide();
  actor->marker("Targetable")->show();
  target_unit(*actor);
  while (acting(*this, actor)) {
    const bool accepted = action_just_pressed(Action::Accept);
    if (accepted || action_just_pressed(Action::Cancel)) {
      actor->marker("Active")->show();
      actor->marker("Targetable")->hide();
      untarget_unit(*actor);
      if (!accepted) {
        play_cancel_SE();
        co_await cancel_aiming();
        co_return;
      }
      current_target_unit = make_targets({actor});
      play_accept_SE();
      confirm_aiming();
      co_return;
    }
    co_await rt::wait(0.01);
  }
}

void BattleScene::confirm_aiming() {
  stop_ap_cost_preview();
  clear_aim_markers(*this);
  UnitScene* actor = current_act_unit.get();
  if (!actor) return;
  if (occupied(*current_target_unit).empty()) {
    pass_turn(*actor);
    return;
  }
  rt::start(this, unit_action(actor, current_target_unit));
}

rt::Task<> BattleScene::cancel_aiming() {
  clear_aim_markers(*this);
  const UnitRef actor = current_act_unit;
  if (!actor) co_return;
  co_await show_unit_ui(actor);
  if (acting(*this, actor)) rt::start(this, player_input());
}

void BattleScene::pass_turn(UnitScene& unit) {
  unit.ap_box()->hide();
  rt::start(this, end_unit_turn(turn_token()));
}

void BattleScene::show_targetable_units(const UnitNodes& units) {
  for (const UnitRef& unit : units)
    if (unit) unit->marker("Targetable")->show();
}

void BattleScene::hide_targetable_units(const UnitNodes& units) {
  for (const UnitRef& unit : units)
    if (unit) unit->marker("Targetable")->hide();
}

void BattleScene::target_unit(UnitScene& unit) {
  unit.marker("Targeted")->show();
}

void BattleScene::untarget_unit(UnitScene& unit) {
  unit.marker("Targeted")->hide();
}

}  // namespace game
