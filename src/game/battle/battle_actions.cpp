// The small services of an action that effects call all the time: the name banner, paying
// points (with the fall-back to "struggle"), the run to the target and home, running a record's
// motion and effects. The action itself is the pipeline's (action_pipeline.cpp).
#include <algorithm>
#include <cmath>

#include "game/battle/action_pipeline.h"
#include "game/battle/point_unit.h"
#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "runtime/anim/animation_player.h"
#include "runtime/anim/tween.h"
#include "runtime/core/timer_node.h"
#include "runtime/core/wait.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/sprite.h"

namespace game {
namespace {

// The name banner's timer runs 0.8 s; one that has not stopped after this long is reported.
constexpr double kBannerReport = 10;

// Horizontal gaps between the attacker's stop and its destination, added up by unit_approach: 124
// for a plain move, 199 for a ranged one, 269 for a ranged one with a target in the back row.
constexpr double kStopDistance = 124;
constexpr double kRangedExtra = 75;
constexpr double kBackRowExtra = 70;

double radians(double degrees) {
  return degrees * M_PI / 180.0;
}

// The crouch before a run: the sprite tilts and squashes, then springs back while the unit
// slides.
void squash(UnitScene& unit) {
  rt::Sprite* sprite = unit.sprite_2d();
  auto tween = rt::create_tween(&unit);
  tween->tween_property(sprite, &rt::Node2D::rotation, radians(-8), 0.1);
  tween->parallel().tween_property(sprite, &rt::Node2D::scale, rt::Vec2{4.5, 3.5}, 0.15);
  // Tilt and squash run together for 0.15 s, and this pause brings the crouch to 0.2 s, the delay
  // unit_approach gives the slide. The spring back thus starts with the run and takes another 0.2
  // s.
  tween->chain().tween_interval(0.05);
  tween->chain().tween_property(sprite, &rt::Node2D::scale, rt::Vec2{3.5, 4.5}, 0.05);
  tween->chain().tween_property(sprite, &rt::Node2D::scale, rt::Vec2{4, 4}, 0.1);
  tween->chain().tween_property(sprite, &rt::Node2D::rotation, 0.0, 0.05);
}

// Only starts the movement and returns at once; the caller has to wait for delay + seconds itself.
void slide(UnitScene& unit, rt::Vec2 to, double seconds, double delay = 0) {
  rt::create_tween(&unit)
      ->tween_position(&unit, to, seconds)
      .set_trans(rt::Transition::sine)
      .set_ease(rt::EaseType::in_out)
      .set_delay(delay);
}

// Moves the sprite inside the unit, not the unit, so it can run beside slide, which moves the unit
// itself. Up and down take 0.3 s each, matching the 0.6 s slide of a hop.
void hop(UnitScene& unit) {
  rt::Sprite* sprite = unit.sprite_2d();
  auto tween = rt::create_tween(&unit);
  tween->tween_position(sprite, rt::Vec2{0, -30}, 0.3);
  tween->chain().tween_position(sprite, rt::Vec2{}, 0.3);
}

}  // namespace

rt::Task<> BattleScene::unit_action(UnitRef unit, TargetList targets, bool free_action,
                                    bool extra_turn) {
  return actions_->unit_action(std::move(unit), std::move(targets), free_action, extra_turn);
}

const MoveCatalogue& BattleScene::moves() const {
  return Game::of(*this).moves;
}

// Looks the name up on every call. Once spend_point has changed selected_attack to "struggle", a
// record fetched earlier still describes the old move, so callers must fetch it again after
// paying.
const MoveRecord& BattleScene::selected_move(const UnitScene& unit) const {
  return moves().active.at(unit.selected_attack);
}

// The record is taken by value, so it stays valid across the waits even if selected_attack changes
// meanwhile. An animation still playing is waited out before the motion starts.
rt::Task<> BattleScene::execute_action(MoveRecord record, UnitRef unit) {
  if (!unit) co_return;
  unit->z_index = 2;
  unit->signal_attack = false;
  co_await unit->wait_animation_end();
  if (!unit) co_return;
  if (record.motion != Motion::none)
    co_await unit->play_to_hit_frame(std::string(key_of(record.motion)));
  co_await execute_action_effect(record, unit);
  if (unit) co_await unit->wait_animation_end();
}

// Effects run strictly in the record's order, each finished before the next begins. The unit may
// disappear during one of them, which ends the rest.
rt::Task<> BattleScene::execute_action_effect(MoveRecord record, UnitRef unit) {
  for (Effect effect : record.effect) {
    if (!unit) co_return;
    co_await effect(*unit);
  }
}

// Starts the run and returns once it is over. Team 1 stops on the larger-x side of its
// destination, the other team on the smaller-x side: with a destination at x = 500, a ranged team
// 1 move against the back row stops at 500 + 269 = 769.
rt::Task<> BattleScene::unit_approach(UnitRef unit, Approach type, bool ranged) {
  // Nobody to run at: the attacker stays where it is.
  if (!unit || type == Approach::none || current_target_unit()->empty()) co_return;
  const UnitNodes& targets = *current_target_unit();
  // One target in the back row is enough; targets that are gone don't count.
  const bool back_row = std::any_of(targets.begin(), targets.end(),
                                    [](const UnitRef& t) { return t && t->in_back_row(); });
  const double distance =
      kStopDistance + (ranged ? kRangedExtra + (back_row ? kBackRowExtra : 0) : 0);
  const bool player = unit->team == 1;
  rt::Vec2 destination;
  if (type == Approach::run_row) {
    destination = battle_positions[player ? 1 : 0][back_row ? 4 : 1];
  } else if (type == Approach::run_team) {
    destination = battle_positions[player ? 1 : 0][1];
  } else if (targets.front()) {
    destination = targets.front()->position;
  } else {
    // The first target is gone: no run and no wait, even if later targets remain.
    co_return;
  }
  const rt::Vec2 stop{destination.x + (player ? distance : -distance), destination.y};
  if (type == Approach::hop) {
    hop(*unit);
    slide(*unit, stop, 0.6);
  } else {
    squash(*unit);
    slide(*unit, stop, 0.4, 0.2);
  }
  // Covers both cases: the hop's 0.6 s, or the crouch's 0.2 s plus the 0.4 s slide.
  co_await rt::wait(0.6);
}

rt::Task<> BattleScene::unit_retreat(UnitRef unit, Retreat type) {
  if (!unit || type != Retreat::run) co_return;
  slide(*unit, unit->home_coords, 0.4);
  co_await rt::wait(0.4);
}

// Takes the points one at a time while their pips blink. An AP shortfall switches the unit to
// "struggle" for 1 AP: a cost of 3 with 2 AP left leaves 1 AP. The action pipeline reads
// selected_attack and the current targets again after this, so both must be set before it returns.
rt::Task<> BattleScene::spend_point(UnitRef unit, PointKind kind, int amount) {
  if (!unit || amount < 1) co_return;
  const bool ap = kind == PointKind::ap;
  rt::Node2D* box = ap ? unit->ap_box() : unit->pp_box();
  const std::string colour = Game::of(*this).vesl_types.point_color(kind);
  if (!ap) unit->ap_box()->hide();
  box->show();
  if (ap && unit->ap < amount) {
    unit->selected_attack = "struggle";
    amount = 1;
    UnitNodes aimed = *current_target_unit();
    // A lone target that is the acting unit itself, as with a move on oneself, would make struggle
    // hit its user; the first filled slot of target_team takes its place.
    if (current_act_unit && aimed.size() == 1 && aimed.front() == current_act_unit) {
      const TeamSlots& other = target_team(*current_act_unit);
      auto first = std::find_if(other.begin(), other.end(), [](const UnitRef& u) { return u; });
      aimed.front() = first == other.end() ? UnitRef() : *first;
    }
    // Struggle has one target, so a longer list shrinks to its first entry.
    if (!aimed.empty()) set_current_target_unit({aimed.front()});
    if (unit == current_act_unit) rt::start(unit.get(), show_action_name(unit, "Struggle"));
  }
  // With nothing left, nothing is paid; at 0 AP the switch to struggle above still holds.
  if ((ap ? unit->ap : unit->pp) < 1) {
    box->hide();
    co_return;
  }
  const rt::Ref<rt::Node2D> pips(box);
  co_await rt::wait(0.2);
  for (int i = 0; i < amount; ++i) {
    if (!unit) co_return;
    // Read before the decrement, it is the 1-based number of the pip about to go: paying 2 from 5
    // blinks pip 5, then pip 4. A blink lasts 0.24 s and the next starts after 0.15 s, so they
    // overlap.
    const int left = ap ? unit->ap : unit->pp;
    rt::start(unit.get(), blink_point(pips, left, colour));
    co_await rt::wait(0.15);
    if (!unit) co_return;
    --(ap ? unit->ap : unit->pp);
  }
  // Waits of 0.4, 0.3, 0.3 and 0.4 s for amounts 1 to 4. Even the shortest outlasts the 0.09 s the
  // last blink still needs before the box is hidden.
  const double closing = amount == 1 ? 0.4 : amount == 2 ? 0.3 : 0.1 * amount;
  co_await rt::wait(closing);
  if (pips) pips->hide();
}

// Runs on its own beside spend_point, so it holds its own copy of the colour and checks the pip
// after each wait. A count outside the box's children does nothing.
rt::Task<> BattleScene::blink_point(rt::Ref<rt::Node2D> box, int count, std::string colour) {
  if (!box || count < 1 || count > static_cast<int>(box->child_count())) co_return;
  const rt::Ref<PointUnit> pip(dynamic_cast<PointUnit*>(box->child(count - 1)));
  if (!pip) co_return;
  static const rt::Color white = rt::Color::hex("#ffffff"), spent = rt::Color::hex("#202020");
  const rt::Color lit = rt::Color::hex(colour.c_str());
  for (int i = 0; i < 3; ++i) {
    pip->point_color()->color = white;
    co_await rt::wait(0.04);
    if (!pip) co_return;
    pip->point_color()->color = lit;
    co_await rt::wait(0.04);
    if (!pip) co_return;
  }
  pip->point_color()->color = spent;
}

rt::Task<> BattleScene::show_action_name(UnitRef unit) {
  // The lookup below dereferences the unit, so a missing one goes to the overload, which ends at
  // once.
  if (!unit) return show_action_name(unit, "");
  return show_action_name(unit, selected_move(*unit).name);
}

rt::Task<> BattleScene::show_action_name(UnitRef unit, std::string text) {
  if (!unit) co_return;
  auto* banner = unit->find_as<rt::Node2D>("ActionNamePopUp");
  // The background grows by 12 % for each character beyond 8: 11 characters give a scale of 1.36.
  // Converting before subtracting keeps shorter names from wrapping round in unsigned arithmetic.
  const double extra = std::max(0.0, static_cast<double>(text.size()) - 8);
  banner->find_as<rt::Node2D>("BG")->scale.x = 1 + 0.12 * extra;
  banner->find_as<rt::Label>("Label")->text = text;
  co_await rt::wait(0.1);
  if (!unit) co_return;
  unit->action_timer()->start();
  play_ability_SE();
  unit->find_as<rt::Node2D>("ActionNamePopUp")->show();
}

rt::Task<> BattleScene::hide_action_name(UnitRef unit) {
  // show_action_name starts the timer only after 0.1 s. Polling sooner could find it still stopped
  // and hide the banner before it was shown.
  co_await rt::wait(0.2);
  if (!unit) co_return;
  std::function<bool()> shown_long_enough = [unit] {
    // A unit that is gone also ends the poll, since its timer can no longer be asked.
    return !unit || unit->action_timer()->is_stopped();
  };
  co_await rt::poll_watched(shown_long_enough, rt::frame_seconds, kBannerReport,
                            "the action name's timer");
  if (unit) unit->find_as<rt::Node2D>("ActionNamePopUp")->hide();
}

}  // namespace game
