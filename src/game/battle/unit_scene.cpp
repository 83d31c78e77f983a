/*
 * Builds the battle unit's node tree in code and runs its displays: bars, command cards, markers,
 * sounds, animations and the damage popup. The tree is built once for a pattern, and make()
 * duplicates it for each unit. Other code reaches the parts through accessors that look a child up
 * by path and remember it, so the names given while building must match those paths. Waiting
 * coroutines hold a reference to the unit and test it after each wait, because the unit may be
 * freed meanwhile. Popups share one label, and popup_id tells which of them owns it.
 */
#include "game/battle/unit_scene.h"

#include <any>
#include <cmath>
#include <iostream>

#include "game/battle/point_unit.h"
#include "game/battle/unit_animations.h"
#include "game/game.h"
#include "runtime/anim/animation_player.h"
#include "runtime/anim/tween.h"
#include "runtime/audio/audio_player.h"
#include "runtime/core/scene_tree.h"
#include "runtime/core/timer_node.h"
#include "runtime/core/wait.h"
#include "runtime/random/random.h"
#include "runtime/render/box.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/icon_row.h"
#include "runtime/render/label.h"
#include "runtime/render/rich_text_label.h"
#include "runtime/render/sprite.h"

namespace game {
namespace {

constexpr double kBarWidth = UnitScene::bar_width;
// Half the label's width of 104 to the left, which centres the popup over the unit; each new popup
// starts from here again.
constexpr rt::Vec2 kPopupHome{-52, -120};

template <class T>
T* add(rt::Node* parent, const char* name, rt::Vec2 position = {}) {
  T* node = parent->make_child<T>(name);
  node->position = position;
  return node;
}

rt::ColorRect* add_rect(rt::Node* parent, const char* name, rt::Vec2 position, rt::Vec2 size,
                        const char* hex) {
  auto* rect = add<rt::ColorRect>(parent, name, position);
  rect->size = size;
  rect->color = rt::Color::hex(hex);
  return rect;
}

rt::Box* add_box(rt::Node* parent, const char* name, rt::Vec2 position, rt::Vec2 size,
                 const char* fill, const char* border) {
  auto* box = add<rt::Box>(parent, name, position);
  box->size = size;
  box->fill_color = rt::Color::hex(fill);
  box->border_color = rt::Color::hex(border);
  box->corners = rt::BoxCorners::notched;
  return box;
}

rt::Label* add_label(rt::Node* parent, const char* name, rt::Vec2 position, rt::Vec2 size,
                     int font_size) {
  auto* label = add<rt::Label>(parent, name, position);
  label->size = size;
  label->font_size = font_size;
  label->outline_size = 2;
  return label;
}

// The creature on its card, with the shadow under it and the white flash over it.
void build_creature(UnitScene& unit) {
  auto* card = add<rt::Node2D>(&unit, "Card");
  auto* card_sprite = add<rt::Node2D>(card, "CardSprite", {160, 14});
  add_box(card_sprite, "Panel", {-58, -76}, {116, 114}, "#ffffff", "#d0d0d0");
  auto* stripe = add<rt::Node2D>(card, "CardSprite2", {0, 14});
  add_rect(stripe, "Stripe", {-54, 26}, {108, 8}, "#e6e6e6");

  auto* holder = add<rt::Node2D>(&unit, "Sprite");
  add_rect(holder, "Shadow", {-40, 52}, {80, 12}, "#00000055");
  auto* sprite = add<rt::Sprite>(holder, "Sprite2D");
  sprite->texture = creature_sheet;
  sprite->hframes = 40;
  sprite->vframes = 32;
  sprite->scale = {4, 4};
  // A child of the sprite, so it moves, tilts and scales with it: 32 by 32 at scale 4 covers 128
  // by 128. It starts fully transparent, and the blink player's flashes animate its colour.
  add_rect(sprite, "BlinkTexture", {-16, -16}, {32, 32}, "#ffffff00");
}

// Health bar with its shadow and dividers, level, colour icon, point pips, burn badge and the
// experience bar the results use.
void build_status(UnitScene& unit) {
  auto* ui = add<rt::Node2D>(&unit, "UnitUI", {0, 56});
  // Above every unit's card and creature, so a neighbour never covers the bar.
  ui->z_index = 3;
  auto* bar = add<rt::Node2D>(ui, "HealthBar", {-kBarWidth / 2, 0});
  // Two units larger than the bar on each side, hence 12 high around a bar of 8.
  add_rect(bar, "BG", {-2, -2}, {kBarWidth + 4, 12}, "#202020");
  add_rect(bar, "HealthShadow", {}, {kBarWidth, 8}, "#e8e8e8");
  add_rect(bar, "Health", {}, {kBarWidth, 8}, "#18c320");
  auto* dividers = add<rt::Node2D>(bar, "Dividers");
  auto* row = add<rt::IconRow>(dividers, "HBoxContainer");
  row->set_cell_size({2, 8});
  add_label(ui, "HPLabel", {-kBarWidth / 2, -19}, {kBarWidth, 16}, 13);
  add_label(ui, "LvLabel", {kBarWidth / 2 - 40, -19}, {40, 16}, 13)->horizontal_alignment =
      rt::HAlign::right;
  auto* icon = add<rt::Sprite>(ui, "ColorIcon", {kBarWidth / 2 + 12, 4});

  icon->centered = true;
  auto* points = add<rt::Node2D>(ui, "PointBar", {-kBarWidth / 2, 13});
  // Both rows share one place, so they are meant to be shown one at a time; the PP row starts
  // hidden.
  for (const char* name : {"APBox", "PPBox"}) {
    auto* box = add<rt::IconRow>(points, name);
    box->set_cell_size({PointUnit::size, PointUnit::size});
    box->set_spacing({2, 0});
  }
  points->find_as<rt::Node2D>("PPBox")->hide();

  auto* burn = add<rt::Node2D>(ui, "Burn", {34, -124});
  add_box(burn, "BG", {-4, -2}, {40, 24}, "#d2641e", "#7a2a08");
  add_label(burn, "Label", {0, 0}, {32, 20}, 14)->horizontal_alignment = rt::HAlign::center;
  burn->hide();

  auto* exp = add<rt::Node2D>(ui, "EXP", {-kBarWidth / 2, 26});
  // Made transparent instead of hidden, so raising the alpha of this one node brings in the bar
  // and its label together.
  exp->modulate = rt::Color(1, 1, 1, 0);
  auto* exp_bar = add_rect(exp, "ExpBar", {}, {kBarWidth, 6}, "#4992fb");
  add_rect(exp_bar, "ExpShadow", {}, {kBarWidth, 6}, "#ffffff40");
  add_label(exp, "Label", {0, 8}, {kBarWidth, 16}, 12)->text = "LEVEL UP";
}

void build_attack_card(rt::Node* parent, const char* name, rt::Vec2 position, int z) {
  auto* card = add<rt::Node2D>(parent, name, position);
  card->z_index = z;
  add_box(card, "ColorBorder", {}, {220, 84}, "#00000000", "#ffffff")->border_width = 3;
  auto* bg = add<rt::Node2D>(card, "BG");
  // Inset by the border's width of 3 on each side, which turns 220 by 84 into 214 by 78.
  add_rect(bg, "CardTexture", {3, 3}, {214, 78}, "#ffffff");
  auto* icon = add<rt::Sprite>(card, "ColorSprite", {18, 18});
  icon->centered = true;
  add_label(card, "AtkNameLabel", {34, 6}, {180, 20}, 16);
  auto* info = add<rt::RichTextLabel>(card, "AtkInfoLabel", {8, 30});
  info->size = {204, 50};
  info->font_size = 12;
  auto* cost = add<rt::IconRow>(card, "CostContainer", {150, 10});
  cost->set_cell_size({10, 10});
  cost->set_spacing({2, 0});
  add_rect(card, "BlinkBox", {}, {220, 84}, "#ffffff00");
}

// Command cards, damage popup, name banner and turn markers.
void build_overlays(UnitScene& unit) {
  auto* input = add<rt::Node2D>(&unit, "InputUI", {-110, -236});
  input->z_index = 6;
  // The rear card sits 32 to the right and 8 down, one z step below the front one and darkened, so
  // the two read as a small stack.
  build_attack_card(input, "AttackInfo2", {32, 8}, 11);
  build_attack_card(input, "AttackInfo1", {0, 0}, 12);
  input->find_as<rt::Node2D>("AttackInfo2")->modulate = rt::Color::hex("#4d4d4d");
  input->hide();

  auto* popup = add<rt::Node2D>(&unit, "DamagePopUp");
  popup->z_index = 5;
  auto* dmg = add_label(popup, "DmgLabel", kPopupHome, {104, 40}, 32);
  dmg->outline_size = 4;
  dmg->horizontal_alignment = rt::HAlign::center;

  auto* banner = add<rt::Node2D>(&unit, "ActionNamePopUp", {0, -112});
  banner->z_index = 4;
  auto* bg = add<rt::Node2D>(banner, "BG");
  add_box(bg, "Panel", {-60, -16}, {120, 32}, "#1c1c24", "#f2f2f2");
  auto* text = add_label(banner, "Label", {-150, -11}, {300, 24}, 18);
  text->horizontal_alignment = rt::HAlign::center;
  banner->make_child<rt::TimerNode>("Timer", 0.8, true);
  banner->hide();

  auto* markers = add<rt::Node2D>(&unit, "TargetSelected");
  markers->z_index = 3;
  auto* active = add<rt::Node2D>(markers, "Active", {0, -90});
  add_box(active, "Arrow", {-8, -6}, {16, 12}, "#f6ce29", "#7a5a00");
  add_box(markers, "Targetable", {-62, -80}, {124, 122}, "#00000000", "#ffffff80");
  add_box(markers, "Targeted", {-66, -84}, {132, 130}, "#00000000", "#ff3030");
  // The unchecked cast relies on all children added above being Node2D types; a plain node added
  // to the markers would break it.
  for (size_t i = 0; i < markers->child_count(); ++i)
    static_cast<rt::Node2D*>(markers->child(i))->hide();
}

void build_players(UnitScene& unit) {
  auto* main = unit.make_child<rt::AnimationPlayer>("AnimationPlayer");
  auto* blink = unit.make_child<rt::AnimationPlayer>("BlinkPlayer");
  // Motions and flashes run on separate players, so a unit can flash without its motion being cut
  // off.
  add_unit_animations(*main, *blink);
  for (const char* name : {"AudioPlayer", "AuxPlayer", "AuxPlayer2"})
    unit.make_child<rt::AudioPlayer>(name);
}

rt::Color shade_of(const rt::Node& node, Colour color, Shade shade) {
  // No colour means the default tint, without a lookup in the type table.
  if (color == Colour::none) return rt::Color();
  return rt::Color::hex(Game::of(node).vesl_types.color(color, shade).c_str());
}

void report_timeout(const UnitScene& unit, const std::string& what) {
  std::cerr << "battle: " << unit.unit_name << " gave up waiting on " << what << " after "
            << UnitScene::animation_timeout << " s\n";
}

}  // namespace

UnitScene::UnitScene() : rt::Node2D("UnitScene") {
  z_index = 1;
  build_displays();
}

// The display references are left out on purpose of the copy: a new unit starts with empty ones
// and finds its own children instead of the source's. A private field added to the class has to be
// copied here too if duplicates are to keep it.
UnitScene::UnitScene(const UnitScene& other) : rt::Node2D(other) {
  // Copies its fields; duplicate() brings the displays along as children.
  power_ = other.power_;
  max_hp_ = other.max_hp_;
  team_slot_ = other.team_slot_;
  cards_swapped_ = other.cards_swapped_;
}

std::unique_ptr<UnitScene> UnitScene::make() {
  // The pattern is built on the first call and never enters a battle itself. Ownership passes from
  // the duplicate's pointer to the typed one, and the cast holds as long as duplicating a unit
  // yields a unit.
  static const UnitScene pattern;
  std::unique_ptr<rt::Node> copy = pattern.duplicate();
  return std::unique_ptr<UnitScene>(static_cast<UnitScene*>(copy.release()));
}

void UnitScene::build_displays() {
  build_creature(*this);
  build_status(*this);
  build_overlays(*this);
  build_players(*this);
}

void UnitScene::ready() {
  // A missing option counts as full volume, which is 0.177; a setting of 0.5 gives 0.0885. This
  // can't be done in the constructor, since that also runs for the pattern, which belongs to no
  // game.
  const double volume = 0.177 * Game::of(*this).globals.options.get("se_volume", 1.0);
  for (const char* name : {"AudioPlayer", "AuxPlayer", "AuxPlayer2"})
    find_as<rt::AudioPlayer>(name)->set_volume_linear(static_cast<float>(volume));
}

void UnitScene::set_power(double power) {
  // Power never falls below 1: 0 and negative values become 1.
  power_ = power < 1 ? 1 : power;
}

void UnitScene::set_max_hp(double max_hp) {
  // Not-a-number needs its own test because comparing it with 1.0 yields false, which would let it
  // through.
  max_hp_ = std::isnan(max_hp) || max_hp < 1.0 ? 1.0 : max_hp;
}

void UnitScene::set_team_slot(double slot) {
  // The fraction is cut off, so 2.9 becomes slot 2.
  team_slot_ = static_cast<int>(slot);
}

// Returns the remembered node while it is alive, otherwise searches by path and remembers the
// result. A failed search gives null and is tried again on the next call.
template <class T>
T* UnitScene::display(rt::Ref<T>& slot, const char* path) const {
  if (T* node = slot.get()) return node;
  T* found = find_as<T>(path);
  slot = rt::Ref<T>(found);
  return found;
}

rt::AnimationPlayer* UnitScene::player() const {
  return display(displays_.player, "AnimationPlayer");
}
rt::AnimationPlayer* UnitScene::blink() const {
  return display(displays_.blink, "BlinkPlayer");
}
rt::AudioPlayer* UnitScene::audio() const {
  return display(displays_.audio, "AudioPlayer");
}
rt::Node2D* UnitScene::sprite_holder() const {
  return display(displays_.sprite_holder, "Sprite");
}
rt::Sprite* UnitScene::sprite_2d() const {
  return display(displays_.sprite_2d, "Sprite/Sprite2D");
}
rt::Node2D* UnitScene::card() const {
  return display(displays_.card, "Card");
}
rt::Node2D* UnitScene::card_sprite() const {
  return display(displays_.card_sprite, "Card/CardSprite");
}
rt::Node2D* UnitScene::unit_ui() const {
  return display(displays_.unit_ui, "UnitUI");
}
rt::Node2D* UnitScene::healthbar() const {
  return display(displays_.healthbar, "UnitUI/HealthBar/Health");
}
rt::Node2D* UnitScene::healthbar_shadow() const {
  return display(displays_.healthbar_shadow, "UnitUI/HealthBar/HealthShadow");
}
rt::Node2D* UnitScene::ap_box() const {
  return display(displays_.ap_box, "UnitUI/PointBar/APBox");
}
rt::Node2D* UnitScene::pp_box() const {
  return display(displays_.pp_box, "UnitUI/PointBar/PPBox");
}
rt::Node2D* UnitScene::burn_badge() const {
  return display(displays_.burn_badge, "UnitUI/Burn");
}
rt::Label* UnitScene::dmg_label() const {
  return display(displays_.dmg_label, "DamagePopUp/DmgLabel");
}
rt::TimerNode* UnitScene::action_timer() const {
  return display(displays_.action_timer, "ActionNamePopUp/Timer");
}
rt::Node2D* UnitScene::input_ui() const {
  return display(displays_.input_ui, "InputUI");
}
rt::Node2D* UnitScene::box1() const {
  // Swapping the cards changes just which node counts as the front one; the nodes keep their
  // names. Callers should ask for box1 and box2 and not search for AttackInfo1 themselves.
  return cards_swapped_ ? display(displays_.attack_info2, "InputUI/AttackInfo2")
                        : display(displays_.attack_info1, "InputUI/AttackInfo1");
}
rt::Node2D* UnitScene::box2() const {
  return cards_swapped_ ? display(displays_.attack_info1, "InputUI/AttackInfo1")
                        : display(displays_.attack_info2, "InputUI/AttackInfo2");
}
std::string UnitScene::front_card_move() const {
  // The front card carries its move's key as metadata. If that is absent or isn't a string, the
  // pointer form of any_cast gives null and the first attack is used.
  if (const std::any* meta = box1()->meta("move_name"))
    if (const std::string* key = std::any_cast<std::string>(meta)) return *key;
  return atk1;
}
rt::Node2D* UnitScene::marker(const char* name) const {
  // Viewed as a string_view so that the text is compared and not the pointer. A name outside these
  // three is searched for on each call.
  const std::string_view which = name;
  if (which == "Active") return display(displays_.active, "TargetSelected/Active");
  if (which == "Targetable") return display(displays_.targetable, "TargetSelected/Targetable");
  if (which == "Targeted") return display(displays_.targeted, "TargetSelected/Targeted");
  return find_as<rt::Node2D>(std::string("TargetSelected/") + name);
}

bool UnitScene::play(const std::string& name, double speed, bool from_end) {
  return player()->play(name, speed, from_end);
}

bool UnitScene::is_playing(const std::string& name) const {
  return player()->current_animation() == name;
}

// Returns true only when the hit frame came in time and the unit still exists. The name is taken
// by value because the coroutine can outlive the caller's string.
rt::Task<bool> UnitScene::play_to_hit_frame(std::string name) {
  rt::Ref<UnitScene> self(this);
  // Cleared before playing; a flag left from the previous attack would end the wait at once.
  signal_attack = false;
  play(name);
  // A freed unit also ends the wait, so the caller isn't held until the timeout; the check after
  // it returns before any member is touched.
  std::function<bool()> hit = [self] { return !self || self->signal_attack; };
  const bool in_time = co_await rt::poll_until(hit, 0.01, animation_timeout);
  if (!self) co_return false;
  if (!in_time) report_timeout(*self, "the hit frame of " + name);
  co_return in_time;
}

rt::Task<bool> UnitScene::wait_animation_end() {
  rt::Ref<UnitScene> self(this);
  // Read before the wait, since the player may be on another animation by the time a timeout is
  // reported.
  const std::string name = player()->current_animation();
  const bool ended = co_await rt::wait_for_animation(player(), animation_timeout);
  if (!self) co_return false;
  if (!ended) report_timeout(*self, "the end of " + name);
  co_return ended;
}

void UnitScene::flash(const std::string& name, bool backwards) {
  if (backwards)
    blink()->play_backwards(name);
  else
    blink()->play(name);
}

void UnitScene::play_sound(const std::string& name) {
  // Test mode leaves before the sound file is set.
  if (Game::of(*this).globals.test_mode) return;
  rt::AudioPlayer* player = audio();
  player->set_stream("Files/SoundEffects/" + name + ".wav");
  player->play();
}

rt::Task<> UnitScene::popup_damage(PopupAmount amount, Colour color, double affinity) {
  rt::Ref<UnitScene> self(this);
  rt::Label* label = dmg_label();
  label->position = kPopupHome;
  label->modulate = rt::Color();
  label->outline_color = rt::Color(0, 0, 0, 1);
  // Takes the label over: an older popup still running sees a different id after its next wait and
  // stops, without clearing the new text.
  const std::uint64_t id = Game::of(*this).random().cosmetic.next_u64();
  popup_id = id;
  if (const int* number = std::get_if<int>(&amount.value)) {
    char* end = nullptr;
    // The whole text must be a number to be added to. With "12" on show a hit of 30 makes it 42,
    // while after a word or an empty label it shows 30.
    const long shown = std::strtol(label->text.c_str(), &end, 10);
    const bool is_number = !label->text.empty() && end && *end == '\0';
    label->text = std::to_string((is_number ? shown : 0) + *number);
  } else {
    label->text = std::get<std::string>(amount.value);
  }
  label->modulate = shade_of(*this, color, Shade::main);
  // Comes after the tint is set, because the affinity animation reads the label's colour as the
  // one to flash back to.
  rt::start(this, animate_popup_affinity(affinity, id));
  co_await rt::wait(0.1);
  // Fifteen steps of one unit lift the label from -120 to -135 in about 0.15 s.
  for (int i = 0; i < 15; ++i) {
    if (!self || self->popup_id != id) co_return;
    self->dmg_label()->position.y -= 1;
    co_await rt::wait(0.01);
  }
  if (!self || self->popup_id != id) co_return;
  co_await rt::wait(0.6);
  if (!self || self->popup_id != id) co_return;
  // Emptying the text ends the running sum, so the next hit counts from 0.
  self->dmg_label()->text.clear();
  self->dmg_label()->modulate = rt::Color();
}

// Alternates the label's tint `times` times, `step` seconds each, while the popup is current.
rt::Task<> UnitScene::flash_popup(rt::Color a, rt::Color b, double step, int times,
                                  std::uint64_t id) {
  rt::Ref<UnitScene> self(this);
  // Each round ends on `b`, so a caller that passes the popup's own colour there gets it back when
  // the flashing is over.
  for (int i = 0; i < times; ++i) {
    if (!self || self->popup_id != id) co_return;
    self->dmg_label()->modulate = a;
    co_await rt::wait(step);
    if (!self || self->popup_id != id) co_return;
    self->dmg_label()->modulate = b;
    co_await rt::wait(step);
  }
}

rt::Task<> UnitScene::animate_popup_affinity(double affinity, std::uint64_t id) {
  rt::Ref<UnitScene> self(this);
  rt::Label* label = dmg_label();
  const rt::Color tint = label->modulate;
  const rt::Color white, black(0, 0, 0, 1);
  auto scale_to = [label](rt::Tween& tw, double s, double t) {
    tw.tween_property(label, &rt::Node2D::scale, rt::Vec2{s, s}, t);
  };
  // A negative affinity replaces the popup's colour with a fixed green at normal size and skips
  // the bounce and the flashing.
  if (affinity < 0) {
    label->scale = {1, 1};
    label->modulate = rt::Color::hex("#18c320");
    co_return;
  }
  auto tween = rt::create_tween(this);
  // The values are compared exactly, so the caller must pass the chart's own constants; a number
  // that is slightly off is shown as a neutral hit.
  if (affinity == ColourChart::weak) {
    label->scale = {0.6, 0.6};
    scale_to(*tween, 1.8, 0.06);
    tween->tween_interval(0.12);
    scale_to(*tween, 0.75, 0.12);
    scale_to(*tween, 1.2, 0.16);
    scale_to(*tween, 1.0, 0.06);
    co_await rt::wait(0.03);
    if (!self || self->popup_id != id) co_return;
    // Ten rounds of two 0.05 s steps flash for a full second, against 0.24 s for a resisted hit
    // and 0.12 s for a neutral one.
    co_await flash_popup(white, tint, 0.05, 10, id);
  } else if (affinity == ColourChart::resist) {
    // A resisted hit shrinks first and grows to just 1.1, where a weak one swells to 1.8, so the
    // two can be told apart without reading the number.
    scale_to(*tween, 0.6, 0.1);
    scale_to(*tween, 1.1, 0.16);
    scale_to(*tween, 1.0, 0.1);
    tween->tween_position(find_as<rt::Node2D>("DamagePopUp"), rt::Vec2{}, 0.03);
    co_await flash_popup(black, tint, 0.03, 4, id);
  } else {
    label->scale = {0.85, 0.85};
    scale_to(*tween, 1.3, 0.1);
    scale_to(*tween, 0.85, 0.12);
    scale_to(*tween, 1.0, 0.08);
    co_await flash_popup(white, tint, 0.03, 2, id);
  }
}

}  // namespace game
