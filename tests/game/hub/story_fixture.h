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
#include "game/hub/tile_points.h"

namespace game::test {

class StoryTest : public LevelTest {
 protected:
  void SetUp() override { open_league_level("Avel"); }

  // Sets the codes, then places each actor from its code as a new roster does.
  void stage(std::initializer_list<std::pair<const char*, const char*>> codes) {
    for (const auto& [key, code] : codes) npc().progression.find(key)->dialogue = code;
    for (const auto& [key, code] : codes) actor(key).setup_npc();
    run_for(0.1);
  }

  static rt::Tile tile(rt::Vec2 point) { return standing_tile(point); }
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
  void choose(SpeechBox& box) {
    const int row = answers.empty() ? kCancel : answers.front();
    if (!answers.empty()) answers.pop_front();
    answer_list(box, row);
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
