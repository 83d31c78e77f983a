// The battle's own speech box, which lets a unit on the field talk (boss scenes, two abilities),
// and the scene's interface sounds and the one-shot wait every battle menu and sequence uses.
#include <cstddef>
#include <functional>

#include "game/battle/battle_speech.h"
#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "runtime/anim/tween.h"
#include "runtime/audio/audio_player.h"
#include "runtime/audio/clip_library.h"
#include "runtime/audio/mixer.h"
#include "runtime/core/scene_tree.h"
#include "runtime/core/wait.h"
#include "runtime/input/input.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/sprite.h"

namespace game {
namespace {

// A page breaks its lines so that a word never runs past this many characters.
constexpr std::size_t kLineLength = 26;
constexpr rt::Vec2 kBoxSize{440, 120};
// The box stands this far above the speaker's creature sprite.
constexpr rt::Vec2 kAboveSprite{0, -80};
constexpr rt::Vec2 kClosedScale{0, 1};
// With nobody at the keys (the title's background battle), a typed page stays this long.
constexpr double kReadingPause = 1.2;
// A speech still open after this long is reported on standard error.
constexpr double kSpeechPatience = 120;

rt::ColorRect* add_rect(rt::Node* parent, const char* name, rt::Vec2 position, rt::Vec2 size,
                        const char* hex) {
  auto* rect = parent->make_child<rt::ColorRect>(name, size, rt::Color::hex(hex));
  rect->position = position;
  return rect;
}

// Characters from `at` up to the next space or the end; 0 on a space.
std::size_t word_rest(const std::string& text, std::size_t at) {
  if (text[at] == ' ') return 0;
  const std::size_t space = text.find(' ', at);
  return (space == std::string::npos ? text.size() : space) - at;
}

// A word that would run past the line's end starts a new line, and a word longer than a whole
// line breaks where the line is full (not before each of its characters); a space never
// starts a line.
bool breaks_before(const std::string& text, std::size_t at, std::size_t line) {
  if (line == 0 || text[at] == ' ') return false;
  const bool word_start = at == 0 || text[at - 1] == ' ';
  return word_start ? line + word_rest(text, at) > kLineLength : line >= kLineLength;
}

rt::Node2D* box_of(const BattleScene& battle) {
  return battle.find_as<rt::Node2D>("SpeechBox");
}

rt::Label* text_of(const BattleScene& battle) {
  return battle.find_as<rt::Label>("SpeechBox/Dialogue");
}

void tween_box_scale(BattleScene& battle, rt::Vec2 to) {
  rt::Node2D* box = box_of(battle);
  rt::create_tween(box)->tween_scale(box, to, 0.2);
}

// A choice row: its label, and the cursor shown on the highlighted row.
void add_choice_row(rt::Node& list, const std::string& label, std::size_t n) {
  auto* row = list.make_child<rt::Node2D>("ChoiceBox");
  row->position = {145, 28 + 32.0 * static_cast<double>(n)};
  auto* text = row->make_child<rt::Label>("ChoiceLabel", label);
  text->font_size = 18;
  text->color = rt::Color::hex("#202020");
  auto* selector = row->make_child<rt::Node2D>("Selector");
  add_rect(selector, "Arrow", {-18, 6}, {10, 10}, "#202020");
}

void highlight_choice(rt::Node& list, int index) {
  for (std::size_t i = 0; i < list.child_count(); ++i)
    if (auto* selector = list.child(i)->find_as<rt::Node2D>("Selector"))
      selector->set_visible(static_cast<int>(i) == index);
}

}  // namespace

void BattleSpeech::build_speech_box() {
  rt::Node2D* box = box_of(battle_);
  box->scale = kClosedScale;
  box->hide();
  const rt::Vec2 corner{-kBoxSize.x / 2, -kBoxSize.y};
  add_rect(box, "BG", corner, kBoxSize, "#3a3a46");
  add_rect(box, "BgTexture", corner + rt::Vec2{4, 4}, kBoxSize - rt::Vec2{8, 8}, "#f8f6ee");
  auto* border = box->make_child<rt::Node2D>("Border");
  add_rect(border, "Left", corner, {4, kBoxSize.y}, "#202020");
  add_rect(border, "Right", corner + rt::Vec2{kBoxSize.x - 4, 0}, {4, kBoxSize.y}, "#202020");
  add_rect(border, "Bottom", {corner.x, -4}, {kBoxSize.x, 4}, "#202020");
  add_rect(border, "SW", {corner.x - 4, -4}, {8, 8}, "#202020");
  add_rect(border, "SE", {-corner.x - 4, -4}, {8, 8}, "#202020");
  auto* text = box->make_child<rt::Label>("Dialogue");
  text->position = corner + rt::Vec2{20, 14};
  text->size = kBoxSize - rt::Vec2{40, 28};
  text->font_size = 20;
  text->color = rt::Color::hex("#202020");
  text->autowrap = true;
  box->make_child<rt::Node2D>("ChoiceList")->position = corner;
}

rt::Task<> BattleSpeech::speak(UnitRef node, DialogueScript dialogue) {
  if (!node) co_return;
  dialogue_state_ = DialogueState::talking;
  current_dialogue_ = std::move(dialogue);
  box_of(battle_)->set_global_position(node->sprite_2d()->global_position() + kAboveSprite);
  co_await show_dialogue_box();
  rt::start(&battle_, dialogue_input(current_dialogue_));
  std::function<bool()> closed = [this] { return dialogue_state_ == DialogueState::dialogue_off; };
  co_await rt::poll_watched(closed, 0.01, kSpeechPatience, "the battle speech box to close");
}

rt::Task<> BattleSpeech::show_dialogue_box() {
  dialogue_state_ = DialogueState::talking;
  // The battle's box keeps the size the scene gives it, whatever the page.
  text_of(battle_)->text.clear();
  rt::Node2D* box = box_of(battle_);
  box->scale = {0.01, 1};
  box->show();
  tween_box_scale(battle_, {1, 1});
  co_await rt::wait(0.3);
}

rt::Task<> BattleSpeech::spell_dialogue(std::string text) {
  rt::Label* label = text_of(battle_);
  label->text.clear();
  std::size_t line = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (breaks_before(text, i, line)) {
      label->text += '\n';
      line = 0;
    }
    label->text += text[i];
    ++line;
    co_await rt::wait(0.01);
    if (battle_.action_held(rt::Action::Cancel) ||
        battle_.action_just_pressed(rt::Action::Accept)) {
      label->text = text;
      co_await rt::wait(0.05);
      co_return;
    }
  }
}

rt::Task<> BattleSpeech::hide_dialogue_box() {
  hide_choices();
  text_of(battle_)->text.clear();
  tween_box_scale(battle_, kClosedScale);
  co_await rt::wait(0.4);
  box_of(battle_)->hide();
  dialogue_state_ = DialogueState::dialogue_off;
}

void BattleSpeech::hide_choices() {
  rt::Node* list = battle_.find("SpeechBox/ChoiceList");
  for (std::size_t i = 0; i < list->child_count(); ++i) list->child(i)->queue_free();
}

rt::Task<> BattleSpeech::dialogue_input(DialogueScript dialogue) {
  for (std::size_t i = 0; i < dialogue.size(); ++i) {
    auto& item = dialogue[i].value;
    if (auto* page = std::get_if<std::string>(&item)) {
      co_await play_page(*page);
    } else if (auto* action = std::get_if<DialogueAction>(&item)) {
      (*action)();
    } else {
      auto& choices = std::get<std::vector<DialogueChoice>>(item);
      // A chosen branch plays on by itself and closes the box at its own end.
      if (choices.empty()) break;
      co_await play_choices(std::move(choices));
      co_return;
    }
  }
  co_await hide_dialogue_box();
}

rt::Task<> BattleSpeech::play_page(std::string text) {
  co_await spell_dialogue(text);
  // A computer-run test battle (the title's background battle) has no reader: Accept belongs to
  // the menu over it, so its pages turn themselves.
  const Globals& globals = Game::of(battle_).globals;
  if (globals.test_mode && globals.auto_battle) {
    co_await rt::wait(kReadingPause);
    co_return;
  }
  std::function<bool()> next = [this] {
    return battle_.action_just_pressed(rt::Action::Accept) ||
           battle_.action_held(rt::Action::Cancel);
  };
  co_await rt::poll_watched(next, 0.01, kSpeechPatience, "a reader to turn the battle's page");
  // Holding Cancel runs through the pages, one every 0.1 s.
  if (battle_.action_held(rt::Action::Cancel)) co_await rt::wait(0.1);
}

rt::Task<> BattleSpeech::play_choices(std::vector<DialogueChoice> choices) {
  rt::Node* list = battle_.find("SpeechBox/ChoiceList");
  for (std::size_t n = 0; n < choices.size(); ++n) add_choice_row(*list, choices[n].label, n);
  const int last = static_cast<int>(choices.size()) - 1;
  choice_index_ = 0;
  highlight_choice(*list, choice_index_);
  co_await rt::wait(0.3);
  while (true) {
    if (battle_.action_just_pressed(rt::Action::up))
      choice_index_ = choice_index_ == 0 ? last : choice_index_ - 1;
    if (battle_.action_just_pressed(rt::Action::down))
      choice_index_ = choice_index_ == last ? 0 : choice_index_ + 1;
    highlight_choice(*list, choice_index_);
    if (battle_.action_just_pressed(rt::Action::Accept)) break;
    if (battle_.action_just_pressed(rt::Action::Cancel)) {
      choice_index_ = last;
      highlight_choice(*list, choice_index_);
      hide_choices();
      rt::start(&battle_, dialogue_input(choices[static_cast<std::size_t>(last)].branch));
      co_await rt::wait(0.1);
      co_return;
    }
    co_await rt::wait(0.01);
  }
  hide_choices();
  rt::start(&battle_, dialogue_input(choices[static_cast<std::size_t>(choice_index_)].branch));
}

rt::Task<> BattleScene::speak(UnitRef node, DialogueScript dialogue) {
  return speech_->speak(std::move(node), std::move(dialogue));
}

bool BattleScene::action_held(rt::Action action) const {
  const rt::Input* input = tree() ? tree()->service<rt::Input>() : nullptr;
  return input && input->is_action_pressed(action);
}

bool BattleScene::action_just_pressed(rt::Action action) const {
  const rt::Input* input = tree() ? tree()->service<rt::Input>() : nullptr;
  return input && input->is_action_just_pressed(action);
}

rt::Task<> BattleScene::wait(double time) {
  co_await rt::wait(time);
}

void BattleScene::play_cursor_SE() {
  play_sound("Files/SoundEffects/cursor.wav");
}
void BattleScene::play_accept_SE() {
  play_sound("Files/SoundEffects/accept.wav");
}
void BattleScene::play_cancel_SE() {
  play_sound("Files/SoundEffects/cancel.wav");
}
void BattleScene::play_buzzer_SE() {
  play_sound("Files/SoundEffects/buzzer.wav");
}
void BattleScene::play_pickup_SE() {
  play_sound("Files/SoundEffects/pickup.wav");
}
void BattleScene::play_putdown_SE() {
  play_sound("Files/SoundEffects/putdown.wav");
}
void BattleScene::play_ability_SE() {
  play_sound("Files/SoundEffects/ability.wav");
}

void BattleScene::play_sound(std::string resource) {
  rt::AudioPlayer* player = gui_player();
  player->stop();
  player->set_stream(std::move(resource));
  // A tree without sound services (a test's) only notes what would have played.
  if (tree()->service<rt::Mixer>() && tree()->service<rt::ClipLibrary>()) player->play();
}

}  // namespace game
