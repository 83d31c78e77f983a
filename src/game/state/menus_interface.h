#pragma once
// What the game state and the battle ask of the menus and HUD node of the current scene
// (`globals.ui`). The menus implement it; callers reach the current one through the registry and
// skip a call while no menus node is alive.
#include <string>

#include "game/state/unit_record.h"
#include "runtime/core/node.h"
#include "runtime/core/task.h"

namespace rt {
class AnimationPlayer;
class Label;
}  // namespace rt

namespace game {

// The screen the menus show; `off` when none is open, `locked` while a battle or a cutscene
// holds the input.
enum class UiState {
  off,
  locked,
  menu,
  party,
  status,
  formation,
  battle_options,
  card_shop,
  selling,
  starter,
  items,
  item_shop,
  keyboard,
  options
};

class MenusInterface : public rt::Node {
 public:
  using rt::Node::Node;

  // Read before any input is taken; others set `locked` and `off` around what they run.
  UiState state = UiState::off;

  // The HUD label that shows the run's money as "$<money>".
  virtual rt::Label* money_label() = 0;

  // The get-card display: its card node, the player of its "RESET", "get_card" and
  // "get_booster" animations, and filling a card with a unit.
  virtual rt::Node* card() = 0;
  virtual rt::AnimationPlayer* get_card_player() = 0;
  virtual void setup_card(rt::Node* card, Unit unit) = 0;

  // The party list: rebuilt from the run's box; its rows in box order, each with `Label`,
  // `Level`, `Sprite` (with a colour rectangle `BlinkTexture`), `ColorBorder` and `Color`.
  virtual void setup_party_menu() = 0;
  virtual rt::Node* party_list() = 0;
  // The box index selected in the party list.
  virtual int party_index() const = 0;

  // The unit status panel, with `Stats/Level`, `Stats/HP`, `Stats/ATK`, `Stats/SPD` and the bars
  // `Stats/Bars/HealthBar`, `Stats/Bars/ATKBar`, `Stats/Bars/SPDBar`; filling it with a unit
  // (null does nothing).
  virtual rt::Node* status_menu() = 0;
  virtual void update_status(Unit unit) = 0;

  // Slides in one rich-text notification at the right edge; it leaves by itself 3 s later.
  virtual void show_notification(std::string text) = 0;
  // The refusal sound of the interface.
  virtual void play_buzzer_SE() = 0;

  // Switches the HUD's input hint between the hub's and the battle's; each call switches.
  virtual void toggle_hint() = 0;

  // The clear of a run: records it, saves, then shows the results screen.
  virtual rt::Task<> sv_victory(bool normal_victory) = 0;
  // The results screen of a run; afterwards it switches to the title unless `normal_victory`.
  virtual rt::Task<> sv_game_over(bool normal_victory) = 0;
};

}  // namespace game
