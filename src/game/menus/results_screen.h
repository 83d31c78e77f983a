#pragma once
// The run's results (`SVResult`, beside the menus node): the result word, the battle counters,
// the party and the rest of the box, the opponent who ended the run with its team, and the
// trainers beaten on the way. A won run records its clear and saves first. A lost or finished
// run then goes to the title; the champion's and the hidden boss's victories hand control back
// to their event.
#include <array>
#include <string>

#include "runtime/core/node2d.h"
#include "runtime/core/task.h"

namespace rt {
class Label;
class Sprite;
}  // namespace rt

namespace game {

class MenusNode;

class ResultsScreen : public rt::Node2D {
 public:
  // The counters line: battles fought, won and lost.
  static constexpr const char* counters_template = "Battles {0}    Won {1}    Lost {2}";
  static constexpr int kFlashes = 50;

  explicit ResultsScreen(MenusNode& menus);

  // Records the clear, saves, then shows the screen; returns when the screen does.
  rt::Task<> sv_victory(bool normal_victory);
  // Shows the screen and waits for the player; with `normal_victory` returns once it has faded,
  // otherwise changes to the title.
  rt::Task<> sv_game_over(bool normal_victory);
  void setup_sv_results(bool normal_victory);
  void setup_defeated_trainers();

  rt::Label* result_label() const { return result_; }
  rt::Label* counters_label() const { return counters_; }
  rt::Sprite* party_sprite(int slot) const { return party_[slot]; }
  rt::Node2D* box_row() const { return box_; }
  rt::Node2D* defeated_by() const { return defeated_by_; }
  rt::Node2D* trainers_row() const { return trainers_; }

 private:
  // Did the last battle end in a loss.
  bool battle_lost() const;
  void show_defeated_by();
  rt::Task<> flash_result();

  MenusNode& menus_;
  rt::Label* result_ = nullptr;
  rt::Label* counters_ = nullptr;
  std::array<rt::Sprite*, 6> party_{};
  rt::Node2D* box_ = nullptr;
  rt::Node2D* defeated_by_ = nullptr;
  rt::Node2D* trainers_ = nullptr;
  rt::Node2D* button_selector_ = nullptr;
};

}  // namespace game
