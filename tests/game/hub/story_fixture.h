#pragma once
// A booted League Challenge hub for walking story events through headless: the player answers
// every page with Accept and every choice list with the rows a test queues, and each battle the
// event starts ends at once with the outcome the test queues, as if fought.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "game/battle/battle_scene.h"
#include "game/hub/level_fixture.h"
#include "game/hub/tile_centre.h"

namespace game::test {

// A choice answered with Cancel rather than a row.
inline constexpr int kCancel = -1;

class StoryTest : public LevelTest {
 protected:
  void SetUp() override { open_league_level("Avel"); }

  // Sets the codes, then places each actor from its code as a new roster does.
  void stage(std::initializer_list<std::pair<const char*, const char*>> codes) {
    for (const auto& [key, code] : codes) npc().progression.find(key)->dialogue = code;
    for (const auto& [key, code] : codes) actor(key).setup_npc();
    run_for(0.1);
  }

  std::string code(const char* key) { return npc().progression.find(key)->dialogue; }
  int bag(const char* item) { return *run().item_bag.find(item); }
  static rt::Tile tile(rt::Vec2 point) { return standing_tile(point); }
  static rt::Vec2 centre_of(rt::Tile t) { return {t.x * 48.0 + 24, t.y * 48.0 + 24}; }
  rt::Tile tile_of(const rt::Node2D& person) const { return standing_tile(person.position); }

  // Plays the event started by name until it gives control back.
  void play(const std::string& event, double limit = 120) {
    director->play_event(event);
    ASSERT_TRUE(answer_until([&] { return !globals.in_cutscene && player_free(); }, limit))
        << event << " did not give control back";
  }

  // Reads pages on, answers choice lists and settles battles until `done`.
  bool answer_until(const std::function<bool()>& done, double limit) {
    return run_until(
        [&] {
          if (done()) return true;
          if (settle_battle()) return false;
          if (SpeechBox* box = box_with_choices()) {
            choose(*box);
          } else {
            tap(rt::Action::Accept);
          }
          return false;
        },
        limit);
  }

  std::deque<int> answers;
  std::deque<bool> outcomes;
  // Called once a battle has started, before its outcome is written.
  std::function<void()> on_battle;

 private:
  // Among the people and whoever they carry along (a companion rides as the player's child).
  SpeechBox* box_with_choices() const {
    rt::Node* people = level->find("Actors");
    for (std::size_t i = 0; i < people->child_count(); ++i) {
      rt::Node* person = people->child(i);
      if (SpeechBox* box = offering_choices(person)) return box;
      for (std::size_t j = 0; j < person->child_count(); ++j)
        if (SpeechBox* box = offering_choices(person->child(j))) return box;
    }
    return nullptr;
  }
  static SpeechBox* offering_choices(rt::Node* node) {
    auto* speaker = dynamic_cast<Speaker*>(node);
    if (!speaker || speaker->speech_box().choice_list()->child_count() == 0) return nullptr;
    return &speaker->speech_box();
  }

  void choose(SpeechBox& box) {
    // The list takes no answer before it has settled.
    run_for(0.3);
    const int row = answers.empty() ? kCancel : answers.front();
    if (!answers.empty()) answers.pop_front();
    if (row == kCancel) return tap(rt::Action::Cancel);
    while (box.choice_index != row) tap(rt::Action::down);
    tap(rt::Action::Accept);
  }

  // The running battle ends with the next queued outcome, counted as the battle counts it: a few
  // seconds of fighting, the result, and the screen closing a moment later.
  bool settle_battle() {
    rt::Node* battles = level->find("Battle");
    if (battles->child_count() == 0) return false;
    auto* battle = dynamic_cast<BattleScene*>(battles->child(0));
    if (!battle || battle->battle_over) return false;
    if (on_battle) on_battle();
    const bool won = !outcomes.empty() && outcomes.front();
    if (!outcomes.empty()) outcomes.pop_front();
    rt::Ref<BattleScene> fought(battle);
    run_for(3.0);
    if (!fought) return true;
    ++(won ? run().battles_won : run().battles_lost);
    fought->battle_result = won ? "win" : "lose";
    run_for(0.5);
    if (fought) fought->battle_over = true;
    run_for(0.5);
    if (fought) fought->queue_free();
    return true;
  }
};

}  // namespace game::test
