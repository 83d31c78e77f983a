#include "game/battle/speech_box.h"

#include <algorithm>
#include <functional>

#include "runtime/anim/tween.h"
#include "runtime/core/scene_tree.h"
#include "runtime/core/trace.h"
#include "runtime/core/wait.h"
#include "runtime/input/input.h"
#include "runtime/render/box.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"

namespace game {

namespace {

// How the three boxes differ.
struct KindRow {
  bool opens_without_page;  // a script that begins with an action still opens the box
  bool resizes;             // two sizes by page length (the battle's keeps its scene's size)
  bool tail;                // the tail points down to the speaker
  bool choice_sounds;
  double close_delay;
};

// clang-format off
//                                      opens  resizes tail   sounds close
constexpr KindRow kActorRow            {false, true,   true,  true,  0.3};
constexpr KindRow kPlayerRow           {true,  true,   false, true,  0.4};
constexpr KindRow kBattleRow           {true,  false,  false, false, 0.4};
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

// The two sizes: the box's height over its speaker and the parts that move with it.
struct BoxSize {
  double box_y, choice_y, bg_height, texture_scale, side_scale, bottom_y;
  rt::Vec2 arrow_at, arrow_scale;
};
constexpr BoxSize kSmallBox{-70, -12, 72, 0.844, 1.8, -17, {0, -4}, {1, 1}};
constexpr BoxSize kLargeBox{-81, 16, 98, 1.308, 2.5, 14, {0, 27}, {1, 0.5}};

// Below this many estimated lines of 20 characters a page takes the small box.
constexpr std::size_t kLargeFromLines = 3;
constexpr std::size_t kCharactersPerEstimatedLine = 20;

constexpr double kHalfWidth = 180;
constexpr double kTextureHeight = 60;
constexpr double kSideHeight = 28;
constexpr rt::Vec2 kClosedScale{0, 1};
constexpr double kScaleSeconds = 0.2;
constexpr double kOpenSeconds = 0.3;
constexpr double kChoiceSettleSeconds = 0.3;
constexpr double kInputPoll = 0.01;
constexpr double kSkipSettleSeconds = 0.05;
constexpr double kCancelRunSeconds = 0.1;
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
  for (std::size_t i = 0; i < page.size(); ++i) {
    if (breaks_before(page, i, line)) {
      out += '\n';
      line = 0;
    }
    out += page[i];
    ++line;
  }
  return out;
}

SpeechBox::SpeechBox(SpeechBoxKind kind, SpeechBoxOwner& owner)
    : rt::Node2D("SpeechBox"), kind_(kind), owner_(&owner) {
  build();
}

void SpeechBox::build() {
  z_index = 200;
  scale = kClosedScale;
  hide();
  auto* bg = make_child<rt::Box>("BG");
  bg->fill_color = kPaper;
  bg->border_color = kInk;
  bg->border_width = 4;
  bg->corners = rt::BoxCorners::notched;
  add_rect(*this, "BgTexture", {}, {2 * kHalfWidth - 24, kTextureHeight}, kPanel);
  auto* border = make_child<rt::Node2D>("Border");
  // The panel's side bevels, as tall as the panel at either size.
  add_rect(*border, "Left", {-kHalfWidth + 12, 0}, {4, kSideHeight}, kShade);
  add_rect(*border, "Right", {kHalfWidth - 16, 0}, {4, kSideHeight}, kShade);
  add_rect(*border, "Bottom", {-kHalfWidth + 8, 0}, {2 * kHalfWidth - 16, 4}, kShadow);
  add_rect(*border, "SW", {-kHalfWidth + 4, -4}, {4, 4}, kShadow);
  add_rect(*border, "SE", {kHalfWidth - 8, -4}, {4, 4}, kShadow);
  auto* arrow = make_child<rt::Node2D>("Arrow");
  add_tail(*arrow);
  arrow->set_visible(row_of(kind_).tail);
  label_ = make_child<rt::Label>("Dialogue");
  label_->font_size = 18;
  label_->color = kInk;
  choice_list_ = make_child<rt::Node2D>("ChoiceList");
  set_large(false);
}

// The table's parts move to the size's places; the bubble and its text are laid out around
// them so that the bubble ends on its bottom shading.
void SpeechBox::set_large(bool large) {
  const BoxSize& size = large ? kLargeBox : kSmallBox;
  position.y = size.box_y;
  const double top = size.bottom_y - size.bg_height;
  auto* bg = find_as<rt::Box>("BG");
  bg->position = {-kHalfWidth, top};
  bg->size = {2 * kHalfWidth, size.bg_height};
  auto* texture = find_as<rt::Node2D>("BgTexture");
  texture->position = {-kHalfWidth + 12, top + 8};
  texture->scale.y = size.texture_scale;
  for (const char* side : {"Border/Left", "Border/Right"}) {
    auto* piece = find_as<rt::Node2D>(side);
    piece->position.y = top + 8;
    piece->scale.y = size.side_scale;
  }
  for (const char* piece : {"Border/SW", "Border/SE", "Border/Bottom"})
    find_as<rt::Node2D>(piece)->position.y = size.bottom_y;
  auto* arrow = find_as<rt::Node2D>("Arrow");
  arrow->position = size.arrow_at;
  arrow->scale = size.arrow_scale;
  label_->position = {-kHalfWidth + 22, top + 12};
  static_cast<rt::Node2D*>(choice_list_)->position.y = size.choice_y;
}

const std::string& SpeechBox::text() const {
  return label_->text;
}

void SpeechBox::set_dialogue_box_size(const std::string& text) {
  if (!row_of(kind_).resizes) return;
  std::size_t characters = 0;
  for (char c : text)
    if (c != '\n') ++characters;
  const std::size_t lines =
      (characters + kCharactersPerEstimatedLine - 1) / kCharactersPerEstimatedLine;
  set_large(lines >= kLargeFromLines);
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
  // The whole page shows as typing would have laid it out, so a skipped page does not jump.
  const std::string laid_out = wrap_page(text);
  for (char c : laid_out) {
    label_->text += c;
    if (c == '\n') continue;
    co_await rt::wait(kInputPoll);
    if (held(rt::Action::Cancel) || just_pressed(rt::Action::Accept)) {
      label_->text = laid_out;
      co_await rt::wait(kSkipSettleSeconds);
      co_return;
    }
  }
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
  if (rt::tracing(tree()))
    rt::trace(tree(), "talk", (parent() ? parent()->path() : path()) + " " + text);
  co_await spell_dialogue(text);
  std::function<bool()> next = [this] {
    return just_pressed(rt::Action::Accept) || held(rt::Action::Cancel);
  };
  [[maybe_unused]] const bool moved_on = co_await rt::poll_until(next, kInputPoll, -1);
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
  [[maybe_unused]] const bool done = co_await rt::poll_until(closed, poll_seconds, -1);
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
