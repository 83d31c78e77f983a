/*
 * Shows one unit's stats, points and three move boxes, and lets the player change which option
 * each box uses. update_status paints everything for a unit; after that status_input acts on the
 * box at status_move_index_ and writes the choice straight into the unit's record. Each change
 * locks the menus' state, repaints or animates the box and gives the input back 0.2 s later. Boxes
 * 0 and 2 hold active moves and can be switched off, while box 1 holds passive abilities and
 * cannot.
 */
#include "game/menus/status_panel.h"

#include <algorithm>

#include "game/game.h"
#include "game/menus/menus_node.h"
#include "game/menus/party_screen.h"
#include "game/menus/screen_parts.h"
#include "runtime/anim/ease.h"
#include "runtime/anim/tween.h"
#include "runtime/core/wait.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/sprite.h"

namespace game {

namespace {

constexpr double kBarWidth = 220;
constexpr double kChosenScale = 0.9;
constexpr double kOtherScale = 0.7;
constexpr double kOptionGap = 170;
constexpr double kOptionTop = 16;
// The line box of a 22-pixel label: options of both sizes stand on one baseline.
constexpr double kOptionLine = 32;
// The move info stands left of the panel while the move set-up has the input.
constexpr double kInfoShownX = -470;
// Hidden, the 440-wide card spans x -20 to 420, within the panel but for a small strip. Shown at
// -470, its right edge is at -30, clear of the panel.
constexpr double kInfoHiddenX = -20;
constexpr int kPipsPerRow = 5;
const rt::Color kOpaque = rt::Color::hex("#ffffff");
const rt::Color kFaded = rt::Color::hex("ffffffb4");

rt::Vec2 option_position(double x, double scale) {
  // Lowers a smaller label so that both line boxes end at the same height. At 0.9 the y is 16 and
  // the end 16 + 28.8 = 44.8; at 0.7 the y is 16 + 0.2 * 32 = 22.4 and the end 22.4 + 22.4 = 44.8.
  return {x, kOptionTop + (kChosenScale - scale) * kOptionLine};
}

rt::Label* add_label(rt::Node& parent, const char* name, double x, double y, int size = 22) {
  auto* label = parent.make_child<rt::Label>(name);
  label->font_size = size;
  label->outline_size = 3;
  label->position = {x, y};
  return label;
}

// The battle's AP or PP pip: a frame with its colour inside.
void add_pip(rt::Node& row, int index, const std::string& colour) {
  auto* pip = add_rect(row, "PointUnit", {index * 20.0, 0}, {16, 16});
  pip->color = rt::Color::hex("#202020");
  add_rect(*pip, "PointColor", {2, 2}, {12, 12})->color = rt::Color::hex(colour.c_str());
}

// The fill is a fraction of kBarWidth applied as a horizontal scale: 0.5 shows 110 of 220.
void set_bar(rt::Node2D* bar, double fill) {
  auto tween = rt::create_tween(bar);
  tween->tween_scale(bar, {fill, 1}, 0.1);
}

// The keys of a box's two options, from the unit's own species copy.
const std::array<std::string, 2>& box_options(const UnitRecord& unit, int box) {
  return box == 0 ? unit.rix.slot1 : box == 1 ? unit.rix.slot2 : unit.rix.slot3;
}

}  // namespace

// Creates every node once; the painting functions find them again by name or by a path such as
// "Stats/Bars/ExpBar", so names and nesting must stay in step with those lookups.
StatusPanel::StatusPanel() : rt::Node2D("StatusMenu") {
  // Below the screen until a screen slides it in.
  position = {1050, 1100};
  auto* bg = add_rect(*this, "BG", {0, 0}, {480, 700});
  bg->color = rt::Color::hex("#30343c");
  add_rect(*this, "SpriteBG", {20, 20}, {128, 128});
  add_rect(*this, "Shadow", {44, 128}, {80, 12});
  add_creature_sprite(*this, "Sprite", 0)->position = {84, 84};
  find_as<rt::Sprite>("Sprite")->scale = {3.5, 3.5};
  add_label(*this, "Name", 164, 20, 28);
  add_rect(*this, "ColorBorder", {164, 64}, {28, 28});
  auto* icon = make_child<rt::Sprite>("ColorIcon");
  icon->position = {178, 78};
  auto* rarity = make_child<rt::Node2D>("Rarity");
  rarity->position = {204, 70};
  for (int i = 0; i < 5; ++i)
    add_rect(*rarity, "Star", {i * 18.0, 0}, {14, 14})->color = rt::Color::hex("#f8d030");
  add_rect(*this, "EvoBG", {164, 104}, {110, 34});
  add_label(*this, "Evo", 172, 108);
  auto* stats = make_child<rt::Node2D>("Stats");
  stats->position = {20, 170};
  add_label(*stats, "Level", 0, 0);
  add_label(*stats, "HP", 0, 36);
  add_label(*stats, "ATK", 0, 72);
  add_label(*stats, "SPD", 0, 108);
  auto* bars = stats->make_child<rt::Node2D>("Bars");
  bars->position = {130, 8};
  for (const char* bar : {"ExpBar", "HealthBar", "ATKBar", "SPDBar"}) {
    // The count is read before the new bar is added, so the bars land at y 0, 36, 72 and 108,
    // beside the labels of the same rows.
    auto* rect = add_rect(*bars, bar, {0, 36.0 * bars->child_count()}, {kBarWidth, 12});
    rect->color = rt::Color::hex("#7ac6ff");
  }
  add_rect(*this, "APBG", {20, 320}, {210, 60});
  add_rect(*this, "PPBG", {250, 320}, {210, 60});
  auto* points = make_child<rt::Node2D>("Points");
  points->position = {30, 330};
  for (const char* row : {"AP1", "AP2"}) {
    // The third character of the name is the row number, which puts row 1 at y 0 and row 2 at y
    // 22.
    points->make_child<rt::Node2D>(row)->position = {0, row[2] == '1' ? 0.0 : 22.0};
  }
  for (const char* row : {"PP1", "PP2"}) {
    points->make_child<rt::Node2D>(row)->position = {230, row[2] == '1' ? 0.0 : 22.0};
  }
  auto* moves = make_child<rt::Node2D>("Moves");
  moves->position = {20, 400};
  for (int box = 0; box < 3; ++box) {
    auto* node = moves->make_child<rt::Node2D>("Box" + std::to_string(box));
    node->position = {0, box * 70.0};
    add_rect(*node, "MoveBG", {0, 0}, {440, 60});
    add_label(*node, "Option1", 20, kOptionTop)->scale = {kChosenScale, kChosenScale};
    // x = 20 + 170 + 40 = 230, the same place paint_box gives the marker for the second option.
    add_label(*node, "Option2", 20 + kOptionGap + 40, kOptionTop)->scale = {kOtherScale,
                                                                            kOtherScale};
    add_rect(*node, "Switch", {20, 50}, {150, 6});
    // On the box, not on the switch, so it stays over the box whichever option is chosen.
    add_rect(*node, "Selector", {0, 0}, {440, 4})->hide();
    boxes_[box] = node;
  }
  move_info_ = make_child<rt::Node2D>("MoveInfo");
  move_info_->position = {kInfoHiddenX, 420};
  move_info_->hide();
  // Over the party list, which a screen may have brought forward.
  move_info_->z_index = 10;
  add_rect(*move_info_, "Card", {0, 0}, {440, 200})->color = rt::Color::hex("#30343c");
  add_rect(*move_info_, "ColorBorder", {16, 16}, {28, 28});
  move_info_->make_child<rt::Sprite>("ColorIcon")->position = {30, 30};
  add_label(*move_info_, "Name", 56, 14, 24);
  auto* desc = add_label(*move_info_, "Desc", 16, 56, 18);
  desc->autowrap = true;
  desc->size = {408, 120};
  move_info_->make_child<rt::Node2D>("Cost")->position = {300, 20};
  disable_hint_ = add_label(*this, "DisableHint", 20, 660, 18);
  static_cast<rt::Label*>(disable_hint_)->text = "Info: switch a move off";
  disable_hint_->hide();
}

MenusNode& StatusPanel::menus() const {
  // Unchecked cast: the panel must be a direct child of a MenusNode.
  return *static_cast<MenusNode*>(parent());
}

// The unit that the input acts on. In versus mode it is the one last given to update_status;
// otherwise it is looked up from the party index each time and can be null for an empty place.
Unit StatusPanel::panel_unit() const {
  const Globals& globals = Game::of(*this).globals;
  if (globals.versus_mode) return shown_;
  return box_entry(globals, menus().party_index());
}

// Gives a reference into the record, so assigning to it changes the unit itself. The values are 0
// or 1 for the chosen option and 2 for switched off, which this panel stores only for boxes 0 and
// 2.
int& StatusPanel::selection(UnitRecord& unit, int box) const {
  return box == 0 ? unit.slot1_selected : box == 1 ? unit.slot2_selected : unit.slot3_selected;
}

void StatusPanel::update_status(Unit unit) {
  // Without a unit the panel keeps what it showed before.
  if (!unit) return;
  shown_ = unit;
  const Game& game = Game::of(*this);
  const SpeciesRecord& species = game.vslg.rix(unit->species);
  // Backgrounds follow the unit's own colour, while the icon and its border follow the species
  // table; the two can differ.
  const Colour own = unit->rix.color;
  find_as<rt::Sprite>("ColorIcon")->texture = colour_icon_path(species.color);
  find_as<rt::ColorRect>("ColorBorder")->color = shade(game, species.color, Shade::dark);
  auto* name = find_as<rt::Label>("Name");
  name->text = species.name;
  name->scale.x = name_scale(species.name, 15, 0.06);
  find_as<rt::Sprite>("Sprite")->frame = species.sprite;
  rt::Node* stars = find("Rarity");
  // Rarity 3 shows stars 0 to 2 and hides the other two.
  for (std::size_t i = 0; i < stars->child_count(); ++i)
    static_cast<rt::Node2D*>(stars->child(i))->set_visible(static_cast<int>(i) < species.rarity);
  auto* evo = find_as<rt::Label>("Evo");
  evo->text = species.evolve ? "evo:" + std::to_string(species.evolve->level) : "evo:-";
  evo->color = rt::Color::hex(species.evolve ? "#f8f8f8" : "#ffffff73");
  for (const char* part : {"BG", "APBG", "PPBG", "EvoBG"})
    find_as<rt::ColorRect>(part)->color = shade(game, own, Shade::muted);
  find_as<rt::ColorRect>("SpriteBG")->color = shade(game, own, Shade::dark);
  find_as<rt::ColorRect>("Shadow")->color = shade(game, own, Shade::light);

  // The bonus is added after the level scaling, so it counts in full at every level.
  const int health = Globals::level_scale(species.health, unit->lv) + unit->bonus_health;
  const int power = Globals::level_scale(species.power, unit->lv) + unit->bonus_power;
  const int speed = Globals::level_scale(species.speed, unit->lv) + unit->bonus_speed;
  find_as<rt::Label>("Stats/Level")->text = "lv: " + std::to_string(unit->lv);
  find_as<rt::Label>("Stats/HP")->text = "hp: " + std::to_string(health);
  find_as<rt::Label>("Stats/ATK")->text = "atk: " + std::to_string(power);
  find_as<rt::Label>("Stats/SPD")->text = "spd: " + std::to_string(speed);
  // A max_exp of 0 shows a full bar and avoids the division.
  set_bar(find_as<rt::Node2D>("Stats/Bars/ExpBar"),
          unit->max_exp > 0 ? unit->exp / unit->max_exp : 1);
  // The stat bars are full at 100: 45 health fills 0.45 * 220 = 99, and 130 is cut to a full bar.
  // The labels above still show the real number.
  set_bar(find_as<rt::Node2D>("Stats/Bars/HealthBar"), std::clamp(health / 100.0, 0.0, 1.0));
  set_bar(find_as<rt::Node2D>("Stats/Bars/ATKBar"), std::clamp(power / 100.0, 0.0, 1.0));
  set_bar(find_as<rt::Node2D>("Stats/Bars/SPDBar"), std::clamp(speed / 100.0, 0.0, 1.0));
  for (int box = 0; box < 3; ++box) paint_box(box, *unit);
  update_points(*unit);
}

// A box's option names, its background in the chosen move's colour (the unit's own for a
// colourless move or a switched-off box), its marker under the chosen option and the emphasis on
// it.
void StatusPanel::paint_box(int box, const UnitRecord& unit) {
  const Game& game = Game::of(*this);
  rt::Node2D* node = boxes_[box];
  const auto& options = box_options(unit, box);
  const int chosen = box == 0   ? unit.slot1_selected
                     : box == 1 ? unit.slot2_selected
                                : unit.slot3_selected;
  for (int i = 0; i < 2; ++i) {
    auto* label = node->find_as<rt::Label>(i == 0 ? "Option1" : "Option2");
    // The middle box is looked up among the passive abilities, the others among the active moves.
    // A key that is not found leaves the label empty.
    if (box == 1) {
      const AbilityRecord* ability = game.moves.passive.find(options[i]);
      label->text = ability ? ability->name : "";
    } else {
      const MoveRecord* move = game.moves.active.find(options[i]);
      label->text = move ? move->name : "";
    }
    const bool emphasised = (i == 0) == (chosen == 0);
    const double scale = emphasised ? kChosenScale : kOtherScale;
    label->scale = {scale, scale};
    label->position = option_position(label->position.x, scale);
    label->modulate = emphasised ? kOpaque : kFaded;
  }
  Colour colour = unit.rix.color;
  // The test for 2 must come before the lookup, as there are only two options to index. The middle
  // box always keeps the unit's own colour.
  if (box != 1 && chosen != 2) {
    const MoveRecord* move = game.moves.active.find(options[chosen]);
    if (move && move->color != Colour::none) colour = move->color;
  }
  node->find_as<rt::ColorRect>("MoveBG")->color = shade(game, colour, Shade::dark);
  auto* marker = node->find_as<rt::ColorRect>("Switch");
  marker->color = shade(game, unit.rix.color, Shade::main);
  // The marker stands at x 20 or 230. A switched-off box leaves it where it was.
  if (chosen != 2) marker->position.x = 20 + chosen * (kOptionGap + 40);
  const bool off = box != 1 && chosen == 2;
  // Sets the whole box's opacity both ways, so switching back on needs nothing but another paint.
  node->modulate = rt::Color(1, 1, 1, off ? static_cast<float>(kSwitchedOffAlpha) : 1);
}

// The new choice drawn over 0.2 s with a slight overshoot: the marker slides under it, the
// option labels grow and shrink, and the background turns to the new move's colour.
void StatusPanel::animate_switch(int box, const UnitRecord& unit) {
  rt::Node2D* node = boxes_[box];
  auto* marker = node->find_as<rt::ColorRect>("Switch");
  auto* background = node->find_as<rt::ColorRect>("MoveBG");
  const std::array<rt::Label*, 2> options = {node->find_as<rt::Label>("Option1"),
                                             node->find_as<rt::Label>("Option2")};
  // The old look is recorded before paint_box overwrites it. paint_box then puts every part in its
  // final place, those values are read as targets, and the parts are set back to start the tween.
  // The final look is thus decided in paint_box alone.
  const double old_x = marker->position.x;
  const rt::Color old_bg = background->color;
  const std::array<rt::Vec2, 2> old_scales = {options[0]->scale, options[1]->scale};
  const std::array<rt::Vec2, 2> old_positions = {options[0]->position, options[1]->position};
  paint_box(box, unit);
  auto tween = rt::create_tween(node);
  // Marker, colour and labels have to move together; in sequence they would outlast the 0.2 s
  // input lock.
  tween->set_parallel();
  const double new_x = marker->position.x;
  marker->position.x = old_x;
  tween->tween_property(marker, &rt::Node2D::position, rt::Vec2{new_x, marker->position.y}, 0.2)
      .set_trans(rt::Transition::back)
      .set_ease(rt::EaseType::out);
  const rt::Color new_bg = background->color;
  background->color = old_bg;
  // The colour has no back curve; the overshoot is kept for position and size.
  tween->tween_property(background, &rt::ColorRect::color, new_bg, 0.2);
  for (int i = 0; i < 2; ++i) {
    // The targets must be read before the two lines below restore the old values.
    const rt::Vec2 to = options[i]->scale;
    const rt::Vec2 to_position = options[i]->position;
    options[i]->scale = old_scales[i];
    options[i]->position = old_positions[i];
    tween->tween_scale(options[i], to, 0.2)
        .set_trans(rt::Transition::back)
        .set_ease(rt::EaseType::out);
    tween->tween_position(options[i], to_position, 0.2)
        .set_trans(rt::Transition::back)
        .set_ease(rt::EaseType::out);
  }
}

void StatusPanel::update_points(const UnitRecord& unit) {
  const Game& game = Game::of(*this);
  // Species points and bonus are added up, AP first and PP second, matching the order of the row
  // names.
  const int counts[2] = {unit.rix.ap + unit.bonus_ap, unit.rix.pp + unit.bonus_pp};
  const char* rows[2][2] = {{"Points/AP1", "Points/AP2"}, {"Points/PP1", "Points/PP2"}};
  for (int kind = 0; kind < 2; ++kind) {
    const std::string& colour = game.vesl_types.point_color(kind == 0 ? "ap" : "pp");
    // Both rows are cleared, since a smaller count may leave the second one unused. Point 7 then
    // goes to row 7 / 5 = 1, column 7 % 5 = 2; two rows have room for ten.
    for (const char* row : rows[kind]) clear_children(*find(row));
    for (int i = 0; i < counts[kind]; ++i)
      add_pip(*find(rows[kind][i / kPipsPerRow]), i % kPipsPerRow, colour);
  }
}

// The move info is taken from status_move_index_, not from the argument, so callers set the index
// before calling this.
void StatusPanel::select_movebox(int index) {
  boxes_[index]->find_as<rt::Node2D>("Selector")->show();
  update_move_info();
}

void StatusPanel::unselect_movebox(int index) {
  boxes_[index]->find_as<rt::Node2D>("Selector")->hide();
}

// The selected box's option: its name, its description with the power and cost filled in, and
// its cost in pips. A switched-off box keeps the text it had and loses its pips.
void StatusPanel::update_move_info() {
  const Unit unit = panel_unit();
  if (!unit) return;
  const Game& game = Game::of(*this);
  const int box = status_move_index_;
  rt::Node* cost = move_info_->find("Cost");
  // Cleared before the switched-off test, so that such a box ends up without pips.
  clear_children(*cost);
  const int chosen = selection(*unit, box);
  if (chosen == 2) return;
  const std::string& key = box_options(*unit, box)[chosen];
  auto* name = move_info_->find_as<rt::Label>("Name");
  auto* desc = move_info_->find_as<rt::Label>("Desc");
  auto* icon = move_info_->find_as<rt::Sprite>("ColorIcon");
  auto* border = move_info_->find_as<rt::ColorRect>("ColorBorder");
  move_info_->find_as<rt::ColorRect>("Card")->color = shade(game, unit->rix.color, Shade::muted);
  if (box == 1) {
    const AbilityRecord* ability = game.moves.passive.find(key);
    // An ability has no colour to show. The active branch shows icon and border again, which it
    // must do after a visit to the middle box.
    icon->hide();
    border->hide();
    name->text = ability ? ability->name : "";
    desc->text = ability ? ability->desc : "";
    const std::string& pp = game.vesl_types.point_color("pp");
    for (int i = 0; ability && i < ability->cost; ++i) add_pip(*cost, i, pp);
    return;
  }
  const MoveRecord* move = game.moves.active.find(key);
  // With an unknown key the previous name and description stay.
  if (!move) return;
  icon->show();
  border->show();
  name->text = move->name;
  std::string text = move->desc;
  for (const auto& [mark, value] : {std::pair{"{0}", move->power}, std::pair{"{1}", move->cost}}) {
    // Each mark is three characters long and every occurrence is replaced: with power 12, "{0}"
    // becomes "12". The search can start over from the beginning because a number never contains a
    // mark, so the loop ends.
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark))
      text.replace(at, 3, std::to_string(value));
  }
  desc->text = text;
  icon->texture = colour_icon_path(move->color == Colour::none ? unit->rix.color : move->color);
  border->color = shade(game, game.vslg.rix(unit->species).color, Shade::dark);
  const std::string& ap = game.vesl_types.point_color("ap");
  // These pips stay in one row. From x = 300 in steps of 20, seven of them end at 300 + 120 + 16 =
  // 436, just inside the 440-wide card.
  for (int i = 0; i < move->cost; ++i) add_pip(*cost, i, ap);
}

// It comes out from behind the panel and goes back behind it, hidden there.
void StatusPanel::slide_move_info(bool in) {
  // Shown before it moves out; on the way back it is hidden only when the slide has finished, or
  // it would vanish at once.
  if (in) move_info_->show();
  auto tween = rt::create_tween(move_info_);
  tween->tween_position(move_info_, {in ? kInfoShownX : kInfoHiddenX, 420}, 0.2);
  if (in) return;
  // The callback runs later, so it holds a Ref and does nothing if the node has gone.
  rt::Ref<rt::Node2D> info(move_info_);
  tween->tween_callback([info] {
    if (info) info->hide();
  });
}

void StatusPanel::enable_status_menu() {
  MenusNode& m = menus();
  const Globals& globals = Game::of(*this).globals;
  m.play_accept_SE();
  m.state = UiState::status;
  m.party_screen()->disable_party();
  select_movebox(status_move_index_);
  slide_move_info(true);
  // The hint appears only outside sv_mode and versus mode.
  if (!globals.sv_mode && !globals.versus_mode) disable_hint_->show();
}

void StatusPanel::status_input() {
  MenusNode& m = menus();
  const Globals& globals = Game::of(*this).globals;
  if (m.just_pressed(rt::Action::Cancel) || m.just_pressed(rt::Action::left)) {
    m.play_cancel_SE();
    // In the regular menu the way back to the party list is a coroutine with a short lock.
    // Elsewhere the state turns off at once, and the party list is enabled again except in versus
    // mode.
    if (m.regular_menu()) {
      rt::start(this, disable_status_menu());
      return;
    }
    m.state = UiState::off;
    // Unselect comes before the index is reset, or the selector would stay on the box being left.
    unselect_movebox(status_move_index_);
    if (!globals.versus_mode) m.party_screen()->enable_party();
    status_move_index_ = 0;
    slide_move_info(false);
    return;
  }
  // An empty box leaves nothing to switch.
  if (!panel_unit()) return;
  if (m.just_pressed(rt::Action::Accept)) {
    m.play_accept_SE();
    switch_move();
  }
  if (m.just_pressed(rt::Action::Info)) disable_move();
  if (m.just_pressed(rt::Action::down)) {
    m.play_cursor_SE();
    unselect_movebox(status_move_index_);
    status_move_index_ = (status_move_index_ + 1) % 3;
    select_movebox(status_move_index_);
  }
  if (m.just_pressed(rt::Action::up)) {
    m.play_cursor_SE();
    unselect_movebox(status_move_index_);
    // Adding 2 modulo 3 is one step back without a negative value: box 0 goes to box 2.
    status_move_index_ = (status_move_index_ + 2) % 3;
    select_movebox(status_move_index_);
  }
}

rt::Task<> StatusPanel::disable_status_menu() {
  rt::Ref<StatusPanel> self(this);
  // Locks the input during the slide; the party list gets it back only after the wait.
  menus().state = UiState::locked;
  unselect_movebox(status_move_index_);
  status_move_index_ = 0;
  disable_hint_->hide();
  slide_move_info(false);
  co_await rt::wait(0.2);
  if (!self) co_return;
  MenusNode& m = self->menus();
  m.state = UiState::party;
  m.party_screen()->enable_party();
}

// Ends the lock set by the caller. The Ref covers the case that the panel is freed during the
// wait.
rt::Task<> StatusPanel::take_input_after(double seconds) {
  rt::Ref<StatusPanel> self(this);
  co_await rt::wait(seconds);
  if (self) self->menus().state = UiState::status;
}

// Needs a unit, which status_input has checked before calling.
void StatusPanel::switch_move() {
  const Unit unit = panel_unit();
  const int box = status_move_index_;
  menus().state = UiState::locked;
  int& chosen = selection(*unit, box);
  if (box != 1 && chosen == 2) {
    // enable_move starts its own timer for the input, so this path returns without starting
    // another.
    enable_move();
    return;
  }
  chosen = chosen == 0 ? 1 : 0;
  animate_switch(box, *unit);
  update_move_info();
  // As long as the animation, so no second switch can begin halfway and take in-between positions
  // for the old look.
  rt::start(this, take_input_after(0.2));
}

void StatusPanel::disable_move() {
  const int box = status_move_index_;
  // Leaves before the lock is set; returning after it would keep the input locked with no timer to
  // release it.
  if (box == 1) return;
  const Unit unit = panel_unit();
  menus().state = UiState::locked;
  int& chosen = selection(*unit, box);
  // The same key works as a toggle, so pressing it on a switched-off box turns the box on again.
  if (chosen == 2) {
    enable_move();
    return;
  }
  chosen = 2;
  paint_box(box, *unit);
  rt::start(this, take_input_after(0.2));
}

void StatusPanel::enable_move() {
  const Unit unit = panel_unit();
  const int box = status_move_index_;
  menus().state = UiState::locked;
  // The box always comes back with its first option; the choice made before switching off was
  // overwritten by the 2.
  selection(*unit, box) = 0;
  paint_box(box, *unit);
  update_move_info();
  rt::start(this, take_input_after(0.2));
}

}  // namespace game
