// The two attack cards of a hand-commanded unit, the AP cost preview on its pips, and the rules
// of which row aiming offers.
#include <algorithm>
#include <string>

#include "game/battle/battle_scene.h"
#include "game/battle/point_unit.h"
#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "runtime/anim/animation_player.h"
#include "runtime/anim/tween.h"
#include "runtime/core/wait.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/rich_text_label.h"
#include "runtime/render/sprite.h"

namespace game {
namespace {

// Draws and animates the two attack cards of a commanded unit, previews on its AP pips what the
// selected attack costs, and decides which row can be aimed at. setup_attack_data fills a card;
// showing, switching and hiding then move, tint and scale those same nodes. The preview reads
// current_act_unit and its selected_attack, so both have to be set before it runs. The tasks test
// the unit again after their waits, because it may be gone by then.
constexpr const char* kCardSound = "Files/SoundEffects/card.wav";
constexpr rt::Vec2 kFrontCard{0, 0};
constexpr rt::Vec2 kBackCard{32, 8};
const rt::Color kBright = rt::Color::hex("#ffffff");
const rt::Color kDimmed = rt::Color::hex("#4d4d4d");

// --------------------------------------------------------------------------- cards and pips
void clear_children(rt::Node* node) {
  while (node->child_count() > 0) node->remove_child(node->child(0));
}

// 1 minus `step` for every character beyond `free`.
double squeeze(const std::string& text, std::size_t free, double step) {
  // The subtraction is unsigned, so a short text needs the guard or the count would wrap to a huge
  // number. With 12 free characters and a step of 0.1, a name of 15 gives 1 - 0.3 = 0.7.
  const std::size_t over = text.size() > free ? text.size() - free : 0;
  return 1.0 - step * static_cast<double>(over);
}

// The description with its first figure in the card's dark shade: the tag opens at the start
// and closes before the first " - "; "{0}" becomes the power.
std::string card_description(const MoveRecord& move, const std::string& dark_hex) {
  std::string text = move.desc;
  // The dash is found and the closing tag put in before the opening tag is added, since that one
  // shifts every position. The loop below ends because the power's digits cannot form "{0}" again.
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
void paint_card(rt::Node2D& card, const ColourChart& chart, Colour color) {
  auto tint = [&chart, color](Shade which) {
    return rt::Color::hex(chart.color(color, which).c_str());
  };
  card.find_as<rt::Node2D>("ColorBorder")->modulate = tint(Shade::dark);
  card.find_as<rt::Node2D>("BG/CardTexture")->modulate = tint(Shade::muted);
  card.find_as<rt::Sprite>("ColorSprite")->texture = colour_icon_path(color);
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
  const Colour color = record->color == Colour::none ? unit.color : record->color;
  paint_card(*card, chart, color);
  auto* name = card->find_as<rt::Label>("AtkNameLabel");
  name->text = record->name;
  name->scale.x = squeeze(record->name, 12, 0.1);
  card->find_as<rt::RichTextLabel>("AtkInfoLabel")->text =
      card_description(*record, chart.color(color, Shade::dark));
  rt::Node* cost = card->find("CostContainer");
  // Old pips go first, or a second setup of the same card would add its cost to the former one.
  clear_children(cost);
  for (int i = 0; i < record->cost; ++i)
    cost->make_child<PointUnit>(chart.point_color(PointKind::ap));
}

rt::Task<> BattleScene::show_unit_ui(UnitRef unit) {
  if (!unit) co_return;
  for (rt::Node2D* card : {unit->box1(), unit->box2()}) {
    // Both cards are folded and shifted before input_ui is shown, so they do not flash up at full
    // width in their old place.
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
  // Works on current_act_unit, not on the unit passed in, so the two must be the same for the
  // right pips to light.
  ap_cost_preview();
}

rt::Task<> BattleScene::hide_unit_ui(UnitRef unit, bool blink) {
  if (!unit) co_return;
  rt::create_tween(unit.get())->tween_position(unit->box2(), kFrontCard, 0.1);
  // The blink runs beside this task and takes 4 x 0.06 = 0.24 seconds; the 0.14 wait and the 0.14
  // fold make 0.28, so the cards are hidden just after it ends. Without it, slide and fold run
  // together.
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
  // Clears the marks of the previously selected attack, even when the new move turns out to be
  // unknown.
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
  // With 5 AP and a cost of 2, n takes 4 and 5, which are pips[3] and pips[4]. A cost of 0 starts
  // past the last pip and lights none. The cap in `last` keeps the index inside the box if fewer
  // pips are drawn than the unit has AP.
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
  // Taken once at the start, so that the tweens address the same two nodes throughout the switch.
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

// ================================================================== aim rules
bool BattleScene::row_invulnerable(const TeamSlots& side, const std::array<UnitRef, 3>& row) {
  // The last unit of a side can be aimed at whatever its dodges, so the side is not left without a
  // target.
  if (std::count_if(side.begin(), side.end(), [](const UnitRef& u) { return !!u; }) == 1)
    return false;
  // One unit with dodges below 90 opens the row: 95 and 90 give true, 95 and 89 false. Empty slots
  // are passed over, so an empty row also comes out as invulnerable and needs its own test.
  return std::none_of(row.begin(), row.end(),
                      [](const UnitRef& u) { return u && u->recorded_data.dodges < 90; });
}

bool BattleScene::front_row_invulnerable(const std::array<UnitRef, 3>& front_row) const {
  // Without an acting unit there is no opposing side to count; the row alone decides.
  static const TeamSlots no_side{};
  const UnitScene* actor = current_act_unit.get();
  const TeamSlots& side = !actor ? no_side : actor->team == 1 ? enemy_team : player_team;
  return row_invulnerable(side, front_row);
}

// Returns the first slot of the offered row, 0 for the front or 3 for the back. The back only has
// to hold a unit; its dodges are not looked at. A front unit at 95 dodges with one unit behind
// gives 3; without the one behind it gives 0.
int BattleScene::offered_row_start(const TeamSlots& side) {
  auto empty = [&side](int from) {
    return std::none_of(side.begin() + from, side.begin() + from + 3,
                        [](const UnitRef& u) { return !!u; });
  };
  if (!empty(0) && !row_invulnerable(side, {side[0], side[1], side[2]})) return 0;
  return empty(3) ? 0 : 3;
}

}  // namespace game
