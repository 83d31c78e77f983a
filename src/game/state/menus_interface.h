#pragma once
// What the game state and the battle ask of the menus and HUD node of the current scene
// (`globals.ui`). The menus implement it; callers reach the current one through the registry and
// skip a call while no menus node is alive.
#include <string>
#include <vector>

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
  // Paints the get-card display's booster pack in a booster colour word before a booster reveal.
  virtual void paint_get_card_booster(Colour) {}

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

  // The party list and status panel as the battle's own formation drives them: the box index
  // under the cursor, the unit opened in the move set-up, dimming the list, handing the move
  // set-up the input (its Cancel sets `off`), and the two battle-option labels.
  virtual rt::Node* party_menu() { return nullptr; }
  virtual void set_party_index(int) {}
  virtual Unit displayed_unit() const { return nullptr; }
  virtual void set_displayed_unit(Unit) {}
  virtual void disable_party() {}
  virtual void enable_party() {}
  virtual void enable_status_menu() {}
  virtual void update_battle_options() {}
  // The battle's own formation: the party list, the option rows (with the start-battle row and,
  // in the streak, the streak's own column) and the status panel slide in beside the field, or
  // away again; the list's cursor goes beside an option row (column 0: Auto Battle, Pre-Battle,
  // start battle; column 1: the streak's Shop, Item Shop, Quit); the move set-up's hint hides.
  virtual void show_formation_panels(double) {}
  virtual void hide_formation_panels(double) {}
  virtual void select_option_row(int, int) {}
  virtual void hide_disable_hint() {}
  // The HUD's played character, with the run-health `Bar` and its `Shadow`.
  virtual rt::Node* hud_player() { return nullptr; }

  // The streak's card-shop stock: the battle replaces it whole, then calls setup_shop().
  std::vector<Unit> sv_shop_stock;
  // Rebuilds the card shop from its stock; returns at once.
  virtual void setup_shop() {}
  // Open the card shop or the item shop; each returns once it is open. The state is `off`
  // again when the player has closed it.
  virtual rt::Task<> show_card_shop() { co_return; }
  virtual rt::Task<> show_item_shop() { co_return; }
  // Closes the card shop (the streak's own close calls it); `off` 0.05 s later.
  virtual rt::Task<> hide_card_shop() { co_return; }
  // Opens the starter-deck screen; returns once it has slid in. The state is `off` again when
  // the player has picked a deck or left.
  virtual rt::Task<> show_starters() { co_return; }

  // The clear of a run: records it, saves, then shows the results screen.
  virtual rt::Task<> sv_victory(bool normal_victory) = 0;
  // The results screen of a run; afterwards it switches to the title unless `normal_victory`.
  virtual rt::Task<> sv_game_over(bool normal_victory) = 0;
};

}  // namespace game
