// The battle's speech, which lets a unit on the field talk (boss scenes, two abilities), and the
// scene's interface sounds and the one-shot wait every battle menu and sequence uses.
#include "game/battle/battle_speech.h"
#include "game/battle/unit_scene.h"
#include "runtime/audio/audio_player.h"
#include "runtime/audio/clip_library.h"
#include "runtime/audio/mixer.h"
#include "runtime/core/scene_tree.h"
#include "runtime/core/wait.h"
#include "runtime/input/input.h"
#include "runtime/render/sprite.h"

namespace game {
namespace {

// The box stands this far above the speaker's creature sprite.
constexpr rt::Vec2 kAboveSprite{0, -80};
// Drawn on the layer of the battle's other panels.
constexpr int kSpeechBoxLayer = 20;
constexpr double kClosePoll = 0.01;

}  // namespace

void BattleSpeech::build_speech_box() {
  box_ = battle_.make_child<SpeechBox>(SpeechBoxKind::battle, *this);
  box_->z_index = kSpeechBoxLayer;
}

rt::Task<> BattleSpeech::speak(UnitRef node, DialogueScript dialogue) {
  if (!node) co_return;
  box_->set_global_position(node->sprite_2d()->global_position() + kAboveSprite);
  co_await box_->speak(std::move(dialogue), kClosePoll);
}

void BattleSpeech::play_cursor_SE() {
  battle_.play_cursor_SE();
}
void BattleSpeech::play_accept_SE() {
  battle_.play_accept_SE();
}
void BattleSpeech::play_cancel_SE() {
  battle_.play_cancel_SE();
}

rt::Task<> BattleSpeech::dialogue_closed() {
  co_return;
}

SpeechBox& BattleScene::speech() {
  return speech_->box();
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
