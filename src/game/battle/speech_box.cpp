#include "game/battle/speech_box.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "game/game.h"
#include "runtime/anim/tween.h"
#include "runtime/core/scene_tree.h"
#include "runtime/core/trace.h"
#include "runtime/core/wait.h"
#include "runtime/input/input.h"
#include "runtime/render/box.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"

namespace game {

// The box's parts as one size places them: how wide it is, its height over its speaker and the
// parts that move with it.
struct SpeechBoxLayout {
  double half_width, box_y;
  rt::Vec2 choice_at;
  double bg_height, texture_scale, side_scale, bottom_y;
  rt::Vec2 arrow_at, arrow_scale;
};

namespace {

// clang-format off
//                                     half   box_y choices   bg   texture side   bottom arrow     arrow scale
constexpr SpeechBoxLayout kSmallBox   {180,   -70,  {0, -12},   72,  0.844,  1.8,   -17,   {0, -4},  {1, 1}};
constexpr SpeechBoxLayout kLargeBox   {180,   -81,  {0, 16},    98,  1.308,  2.5,   14,    {0, 27},  {1, 0.5}};
// The battle's box stands on the point it is placed at; its choice rows hang below its right
// half, beside the speaker, as the hub's do.
constexpr SpeechBoxLayout kBattleBox  {220,   0,    {0, 0},     120, 1.65,   3.536, 0,     {0, -4},  {1, 1}};
// clang-format on

// How the three boxes differ.
struct KindRow {
  bool opens_without_page;       // a script that begins with an action still opens the box
  const SpeechBoxLayout* fixed;  // the one size of the box; none: two sizes by page length
  bool tail;                     // the tail points down to the speaker
  bool choice_sounds;
  double close_delay;
  // The label wraps the page by itself, so a page skipped to its end shows as the script holds
  // it; otherwise it shows as typing lays it out, so it does not jump.
  bool label_wraps;
  // With nobody at the keys (a battle the computer fights alone under test) pages turn by
  // themselves after a pause.
  bool turns_unread_pages;
  bool traces_talks;
};

// clang-format off
//                                      opens  size         tail   sounds close wraps  unread traced
constexpr KindRow kActorRow            {false, nullptr,     true,  true,  0.3,  false, false, true};
constexpr KindRow kPlayerRow           {true,  nullptr,     false, true,  0.4,  false, false, true};
constexpr KindRow kBattleRow           {true,  &kBattleBox, false, false, 0.4,  true,  true,  false};
// clang-format on

const KindRow& row_of(SpeechBoxKind kind) {
  switch (kind) {
    case SpeechBoxKind::actor:
      return kActorRow;
    case SpeechBoxKind::player:
      return kPlayerRow;
    case SpeechBoxKind::battle:
      return kBattleRow;
  }
  return kActorRow;
}

// Below this many estimated lines of 20 characters a page takes the small box.
constexpr std::size_t kLargeFromLines = 3;
constexpr std::size_t kCharactersPerEstimatedLine = 20;

constexpr double kTextureHeight = 60;
constexpr double kSideHeight = 28;
constexpr rt::Vec2 kClosedScale{0, 1};
constexpr double kScaleSeconds = 0.2;
constexpr double kOpenSeconds = 0.3;
constexpr double kChoiceSettleSeconds = 0.3;
constexpr double kInputPoll = 0.01;
constexpr double kSkipSettleSeconds = 0.05;
constexpr double kCancelRunSeconds = 0.1;
constexpr double kUnreadPageSeconds = 1.2;
// A talk still waiting after this long is noted on standard error.
constexpr double kSpeechPatience = 120;
constexpr rt::Vec2 kFirstChoiceAt{145, 28};
constexpr double kChoiceRowStep = 32;
constexpr double kChoiceMinWidth = 150;
constexpr double kChoiceTextAt = 32;
constexpr double kChoiceCharWidth = 10;

const rt::Color kInk = rt::Color::hex("#2a2634");
const rt::Color kPaper = rt::Color::hex("#fbf6e6");
const rt::Color kPanel = rt::Color::hex("#f2ead2");
const rt::Color kShade = rt::Color::hex("#d9cba4");
const rt::Color kShadow = rt::Color::hex("#2a263460");

rt::ColorRect* add_rect(rt::Node& parent, const char* name, rt::Vec2 at, rt::Vec2 size,
                        rt::Color color) {
  auto* rect = parent.make_child<rt::ColorRect>(name, size, color);
  rect->position = at;
  return rect;
}

// Characters from `at` to the next space or the end; 0 on a space.
std::size_t word_rest(std::string_view text, std::size_t at) {
  if (text[at] == ' ') return 0;
  const std::size_t space = text.find(' ', at);
  return (space == std::string_view::npos ? text.size() : space) - at;
}

bool breaks_before(std::string_view text, std::size_t at, std::size_t line) {
  if (line == 0 || text[at] == ' ') return false;
  const bool word_start = at == 0 || text[at - 1] == ' ';
  return word_start ? line + word_rest(text, at) > kLineLength : line >= kLineLength;
}

// Appends the page's character `at` as typing lays it out, after the line break that falls
// before it; `line` counts the characters on the line so far.
void lay_out_character(std::string& out, std::string_view page, std::size_t at, std::size_t& line) {
  if (breaks_before(page, at, line)) {
    out += '\n';
    line = 0;
  }
  out += page[at];
  ++line;
}

// A stepped pixel tail: rows 4 px high, narrowing to a point.
void add_tail(rt::Node& arrow) {
  constexpr int kRows = 13;
  for (int row = 0; row < kRows; ++row) {
    const double half = 2.0 * (kRows - row);
    const double y = -26 + 4.0 * row;
    add_rect(arrow, "Edge", {-half - 2, y}, {2 * half + 4, 4}, kInk);
    add_rect(arrow, "Fill", {-half, y}, {2 * half, 4}, kPaper);
  }
}

// Every row of a list is as wide as its longest label needs.
double choice_row_width(const std::vector<DialogueChoice>& choices) {
  std::size_t longest = 0;
  for (const DialogueChoice& choice : choices) longest = std::max(longest, choice.label.size());
  return std::max(kChoiceMinWidth, kChoiceTextAt + kChoiceCharWidth * static_cast<double>(longest));
}

void add_choice_row(rt::Node& list, const std::string& label, std::size_t n, double width) {
  auto* row = list.make_child<rt::Node2D>("ChoiceBox");
  row->position = kFirstChoiceAt + rt::Vec2{0, kChoiceRowStep * static_cast<double>(n)};
  auto* back = row->make_child<rt::Box>("Back");
  back->size = {width, 30};
  back->fill_color = kPaper;
  back->border_color = kInk;
  back->border_width = 3;
  back->corners = rt::BoxCorners::notched;
  auto* text = row->make_child<rt::Label>("ChoiceLabel", label);
  text->position = {kChoiceTextAt - 6, 5};
  text->font_size = 17;
  text->color = kInk;
  // A stepped pointer left of the label.
  auto* selector = row->make_child<rt::Node2D>("Selector");
  add_rect(*selector, "Back", {10, 7}, {3, 16}, kInk);
  add_rect(*selector, "Middle", {13, 10}, {3, 10}, kInk);
  add_rect(*selector, "Tip", {16, 13}, {3, 4}, kInk);
}

}  // namespace

std::string wrap_page(std::string_view page) {
  std::string out;
  std::size_t line = 0;
  for (std::size_t i = 0; i < page.size(); ++i) lay_out_character(out, page, i, line);
  return out;
}

SpeechBox::SpeechBox(SpeechBoxKind kind, SpeechBoxOwner& owner)
    : rt::Node2D("SpeechBox"), kind_(kind), owner_(&owner) {
  build();
}

void SpeechBox::build() {
  const KindRow& row = row_of(kind_);
  z_index = 200;
  scale = kClosedScale;
  hide();
  auto* bg = make_child<rt::Box>("BG");
  bg->fill_color = kPaper;
  bg->border_color = kInk;
  bg->border_width = 4;
  bg->corners = rt::BoxCorners::notched;
  add_rect(*this, "BgTexture", {}, {}, kPanel);
  auto* border = make_child<rt::Node2D>("Border");
  // The panel's side bevels, as tall as the panel at every size.
  add_rect(*border, "Left", {}, {4, kSideHeight}, kShade);
  add_rect(*border, "Right", {}, {4, kSideHeight}, kShade);
  add_rect(*border, "Bottom", {}, {}, kShadow);
  add_rect(*border, "SW", {}, {4, 4}, kShadow);
  add_rect(*border, "SE", {}, {4, 4}, kShadow);
  auto* arrow = make_child<rt::Node2D>("Arrow");
  add_tail(*arrow);
  arrow->set_visible(row.tail);
  label_ = make_child<rt::Label>("Dialogue");
  label_->font_size = 18;
  label_->color = kInk;
  label_->autowrap = row.label_wraps;
  choice_list_ = make_child<rt::Node2D>("ChoiceList");
  lay_out(row.fixed ? *row.fixed : kSmallBox);
}

// The box's parts move to the size's places; the bubble and its text are laid out around them
// so that the bubble ends on its bottom shading.
void SpeechBox::lay_out(const SpeechBoxLayout& layout) {
  const double half = layout.half_width;
  position.y = layout.box_y;
  const double top = layout.bottom_y - layout.bg_height;
  auto* bg = find_as<rt::Box>("BG");
  bg->position = {-half, top};
  bg->size = {2 * half, layout.bg_height};
  auto* texture = find_as<rt::ColorRect>("BgTexture");
  texture->position = {-half + 12, top + 8};
  texture->size = {2 * half - 24, kTextureHeight};
  texture->scale.y = layout.texture_scale;
  for (auto [side, x] :
       {std::pair{"Border/Left", -half + 12}, std::pair{"Border/Right", half - 16}}) {
    auto* piece = find_as<rt::Node2D>(side);
    piece->position = {x, top + 8};
    piece->scale.y = layout.side_scale;
  }
  auto* bottom = find_as<rt::ColorRect>("Border/Bottom");
  bottom->position = {-half + 8, layout.bottom_y};
  bottom->size = {2 * half - 16, 4};
  find_as<rt::Node2D>("Border/SW")->position = {-half + 4, layout.bottom_y};
  find_as<rt::Node2D>("Border/SE")->position = {half - 8, layout.bottom_y};
  auto* arrow = find_as<rt::Node2D>("Arrow");
  arrow->position = layout.arrow_at;
  arrow->scale = layout.arrow_scale;
  label_->position = {-half + 22, top + 12};
  if (label_->autowrap) label_->size = {2 * half - 44, layout.bg_height - 28};
  static_cast<rt::Node2D*>(choice_list_)->position = layout.choice_at;
}

const std::string& SpeechBox::text() const {
  return label_->text;
}

void SpeechBox::set_dialogue_box_size(const std::string& text) {
  if (row_of(kind_).fixed) return;
  std::size_t characters = 0;
  for (char c : text)
    if (c != '\n') ++characters;
  const std::size_t lines =
      (characters + kCharactersPerEstimatedLine - 1) / kCharactersPerEstimatedLine;
  lay_out(lines >= kLargeFromLines ? kLargeBox : kSmallBox);
}

rt::Task<> SpeechBox::show_dialogue_box() {
  dialogue_state = DialogueState::talking;
  const std::string* first = current_dialogue.empty()
                                 ? nullptr
                                 : std::get_if<std::string>(&current_dialogue.front().value);
  if (!first && !row_of(kind_).opens_without_page) co_return;
  if (first) set_dialogue_box_size(*first);
  label_->text.clear();
  scale = {0.01, 1};
  show();
  rt::create_tween(this)->tween_scale(this, {1, 1}, kScaleSeconds);
  co_await rt::wait(kOpenSeconds);
}

rt::Task<> SpeechBox::spell_dialogue(std::string text) {
  set_dialogue_box_size(text);
  label_->text.clear();
  std::size_t line = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    lay_out_character(label_->text, text, i, line);
    co_await rt::wait(kInputPoll);
    if (held(rt::Action::Cancel) || just_pressed(rt::Action::Accept)) {
      label_->text = whole_page(text);
      co_await rt::wait(kSkipSettleSeconds);
      co_return;
    }
  }
}

std::string SpeechBox::whole_page(const std::string& text) const {
  return row_of(kind_).label_wraps ? text : wrap_page(text);
}

rt::Task<> SpeechBox::dialogue_input(DialogueScript script) {
  for (std::size_t i = 0; i < script.size(); ++i) {
    auto& item = script[i].value;
    if (auto* page = std::get_if<std::string>(&item)) {
      co_await play_page(*page);
    } else if (auto* action = std::get_if<DialogueAction>(&item)) {
      if (*action) (*action)();
    } else {
      auto& choices = std::get<std::vector<DialogueChoice>>(item);
      // An empty list offers nothing to pick: the talk ends there.
      if (choices.empty()) break;
      co_await play_choices(std::move(choices));
      co_return;
    }
  }
  co_await hide_dialogue_box();
}

rt::Task<> SpeechBox::play_page(std::string text) {
  const KindRow& row = row_of(kind_);
  if (row.traces_talks && rt::tracing(tree()))
    rt::trace(tree(), "talk", (parent() ? parent()->path() : path()) + " " + text);
  co_await spell_dialogue(text);
  if (row.turns_unread_pages && nobody_reads()) {
    co_await rt::wait(kUnreadPageSeconds);
    co_return;
  }
  std::function<bool()> next = [this] {
    return just_pressed(rt::Action::Accept) || held(rt::Action::Cancel);
  };
  co_await rt::poll_watched(next, kInputPoll, kSpeechPatience, "a reader to turn the page");
  // Holding Cancel runs through the pages.
  if (held(rt::Action::Cancel)) co_await rt::wait(kCancelRunSeconds);
}

rt::Task<> SpeechBox::play_choices(std::vector<DialogueChoice> choices) {
  const bool sounds = row_of(kind_).choice_sounds;
  if (sounds) owner_->play_cursor_SE();
  const double width = choice_row_width(choices);
  for (std::size_t n = 0; n < choices.size(); ++n)
    add_choice_row(*choice_list_, choices[n].label, n, width);
  const int last = static_cast<int>(choices.size()) - 1;
  choice_index = 0;
  highlight_choice();
  co_await rt::wait(kChoiceSettleSeconds);
  while (true) {
    const bool up = just_pressed(rt::Action::up);
    const bool down = just_pressed(rt::Action::down);
    if (up) choice_index = choice_index == 0 ? last : choice_index - 1;
    if (down) choice_index = choice_index == last ? 0 : choice_index + 1;
    if ((up || down) && sounds) owner_->play_cursor_SE();
    highlight_choice();
    if (just_pressed(rt::Action::Accept)) break;
    if (just_pressed(rt::Action::Cancel)) {
      if (sounds) owner_->play_cancel_SE();
      choice_index = last;
      hide_choices();
      rt::start(this, dialogue_input(choices[static_cast<std::size_t>(last)].branch));
      co_await rt::wait(kCancelRunSeconds);
      co_return;
    }
    co_await rt::wait(kInputPoll);
  }
  if (sounds) owner_->play_accept_SE();
  hide_choices();
  rt::start(this, dialogue_input(choices[static_cast<std::size_t>(choice_index)].branch));
}

void SpeechBox::highlight_choice() {
  for (std::size_t i = 0; i < choice_list_->child_count(); ++i)
    if (auto* selector = choice_list_->child(i)->find_as<rt::Node2D>("Selector"))
      selector->set_visible(static_cast<int>(i) == choice_index);
}

rt::Task<> SpeechBox::hide_dialogue_box() {
  hide_choices();
  label_->text.clear();
  rt::create_tween(this)->tween_scale(this, kClosedScale, kScaleSeconds);
  co_await rt::wait(row_of(kind_).close_delay);
  hide();
  dialogue_state = DialogueState::off;
  co_await owner_->dialogue_closed();
}

void SpeechBox::hide_choices() {
  // Taken out at once, so a list opened in this frame starts from an empty container.
  while (choice_list_->child_count() > 0) choice_list_->remove_child(choice_list_->child(0));
}

rt::Task<> SpeechBox::speak(DialogueScript script, double poll_seconds) {
  dialogue_state = DialogueState::talking;
  current_dialogue = std::move(script);
  co_await show_dialogue_box();
  rt::start(this, dialogue_input(current_dialogue));
  std::function<bool()> closed = [this] { return is_off(); };
  co_await rt::poll_watched(closed, poll_seconds, kSpeechPatience, "the speech box to close");
}

// A battle the computer fights alone under test (the title's background battle) has no reader:
// Accept belongs to the menu over it.
bool SpeechBox::nobody_reads() const {
  const Globals& globals = Game::of(*this).globals;
  return globals.test_mode && globals.auto_battle;
}

bool SpeechBox::held(rt::Action action) const {
  const rt::Input* input = tree() ? tree()->service<rt::Input>() : nullptr;
  return input && input->is_action_pressed(action);
}

bool SpeechBox::just_pressed(rt::Action action) const {
  const rt::Input* input = tree() ? tree()->service<rt::Input>() : nullptr;
  return input && input->is_action_just_pressed(action);
}

}  // namespace game
