#pragma once
// The menus and HUD node of a content scene (`Files/Scenes/Level/Menu/ui_script`, registered as
// `globals.ui` when ready). It says which screen has the input (`state`) and on every fixed tick
// runs the input handler of that screen; it owns the pause menu, the options and the collection,
// and keeps handles to the HUD and the screen-wide nodes beside it.
//
// A scene embeds it with one call, add_menus(scene), which builds this layout under the scene:
//   UI (canvas layer)
//     HUD, ScreenTint, Message/SpeechBox/Dialogue, TQ/Label, ShadowBorder, KQV,
//     Options, Menu (this node: PauseMenu, Collection), Notifications,
//     GUIPlayer, CutscenePlayer
// A screen plugs in with one state and one handler: add_screen(UiState::party, handler).
#include <array>
#include <functional>
#include <string>

#include "game/state/menus_interface.h"
#include "runtime/input/action.h"

namespace rt {
class AudioPlayer;
class ColorRect;
class Node2D;
}  // namespace rt

namespace game {

class CardShop;
class CollectionScreen;
class Globals;
class Hud;
class ItemBag;
class ItemShop;
class Notifications;
class OptionsScreen;
class PartyScreen;
class PauseMenu;
class ResultsScreen;
class ShopCard;
class StarterScreen;
class StatusPanel;

// A content scene that reads its own menu input (the title). A screen of the menus opened over
// it locks that menu while it is shown and unlocks it when it closes.
class OwnMenuScene {
 public:
  virtual ~OwnMenuScene() = default;
  virtual void lock_own_menu() = 0;
  // The scene's menu takes input again.
  virtual void unlock_own_menu() = 0;
};

class MenusNode : public MenusInterface {
 public:
  MenusNode();

  void ready() override;
  void fixed_update(double dt) override;
  void process(double dt) override;

  // The dispatch: `input` runs on every fixed tick while `state` is `screen`. `off` and `locked`
  // take no handler.
  using ScreenInput = std::function<void()>;
  void add_screen(UiState screen, ScreenInput input);

  // Input as the fixed tick latched it; false in a tree without input.
  bool just_pressed(rt::Action action) const;
  bool held(rt::Action action) const;
  // Completes after a one-shot timer of `seconds`.
  static rt::Task<> wait(double seconds);

  // ---- the pause menu
  // Opens it; the player calls it on Cancel while walking, with `state` off.
  void show_menu();
  // Closes it (0.3 s).
  rt::Task<> hide_menu();
  // Closes whatever of it is open, for a cutscene that starts from one of its entries (0.7 s).
  rt::Task<> close_menu();
  void menu_input();
  void disable_menu();
  void enable_menu();
  // The pause menu's cursor, hidden while a screen over it has the input.
  void pause_selector_visible(bool visible);
  bool regular_menu() const;
  int selector_index() const;

  // ---- the HUD
  Hud* hud() const { return hud_; }
  void hide_hud();
  void show_hud();
  void toggle_hint() override;
  void setup_hud(const std::string& player_name);

  // ---- notifications and interface sounds
  void show_notification(std::string text) override;
  void play_cursor_SE();
  void play_accept_SE();
  void play_cancel_SE();
  void play_buzzer_SE() override;
  void play_notification_SE();
  void play_buy_SE();
  // Both sound players at 0.177 x the sound volume option.
  void adjust_ui_se_volume();

  // ---- the options
  rt::Task<> show_options();
  void hide_options();
  OptionsScreen* options_screen() const { return options_; }

  // ---- the collection
  // Shows it and returns once the player has left it with Cancel.
  rt::Task<> show_trainer_menu();
  void hide_trainer_menu();

  // ---- the starter decks
  // Opens the deck screen; callers wait until `state` is `off` and read `deck_selected`.
  rt::Task<> show_starters() override;
  StarterScreen* starters() const { return starters_; }

  // ---- the card shop
  CardShop* card_shop() const { return card_shop_; }
  void setup_shop() override;
  rt::Task<> show_card_shop() override;
  rt::Task<> hide_card_shop() override;

  // ---- the item bag and the item shop
  ItemBag* item_bag() const { return item_bag_; }
  ItemShop* item_shop() const { return item_shop_; }
  rt::Task<> show_items();
  rt::Task<> hide_items();
  rt::Task<> show_item_shop() override;
  rt::Task<> hide_item_shop();
  // The bag beside the streak's item shop takes the input `seconds` from now.
  rt::Task<> take_items_after(double seconds);

  // ---- the party screen and the status panel
  PartyScreen* party_screen() const { return party_; }
  StatusPanel* status_panel() const { return status_; }
  // Refreshes the slot views and greyed names; nothing in `test_mode`.
  void setup_formation();
  // The same `seconds` later.
  rt::Task<> refresh_formation_after(double seconds);

  // ---- handles to the nodes beside this one
  rt::ColorRect* screen_tint() const { return screen_tint_; }
  rt::Node2D* message_box() const { return message_box_; }
  rt::Label* tq_label() const { return tq_label_; }
  rt::Node2D* shadow_border() const { return shadow_border_; }
  rt::Node2D* kqv() const { return kqv_; }
  rt::AudioPlayer* gui_player() const { return gui_player_; }
  rt::AudioPlayer* cuts_player() const { return cuts_player_; }
  // The hub level's `TransAreas` (room covers); null outside the hub level.
  rt::Node* trans_areas() const { return trans_areas_.get(); }
  // The scene this node serves, and the own-menu scene it is, if it is one.
  rt::Node* content_scene() const;
  OwnMenuScene* own_menu_scene() const;

  // ---- what the game state and the battle call (screens that come later answer null)
  rt::Label* money_label() override;
  rt::Node* card() override;
  rt::AnimationPlayer* get_card_player() override { return get_card_player_; }
  void setup_card(rt::Node* card, Unit unit) override;
  // The booster pack of the received-card display.
  rt::Node2D* get_card_booster() const;
  void paint_get_card_booster(Colour colour) override;
  void setup_party_menu() override;
  rt::Node* party_list() override;
  int party_index() const override;
  rt::Node* status_menu() override;
  rt::Node* party_menu() override;
  void set_party_index(int index) override;
  Unit displayed_unit() const override;
  void set_displayed_unit(Unit unit) override;
  void disable_party() override;
  void enable_party() override;
  void enable_status_menu() override;
  void update_battle_options() override;
  void show_formation_panels(double seconds) override;
  void hide_formation_panels(double seconds) override;
  void select_option_row(int column, int row) override;
  void hide_disable_hint() override;
  rt::Node* hud_player() override;
  void update_status(Unit unit) override;
  rt::Task<> sv_victory(bool normal_victory) override;
  rt::Task<> sv_game_over(bool normal_victory) override;
  ResultsScreen* results_screen() const { return results_; }

 private:
  friend MenusNode* add_menus(rt::Node& scene);
  // Builds the nodes beside this one into `layer`, and this node's own screens.
  void build(rt::Node& layer);
  rt::Task<> start_up();
  void play_interface_sound(const char* resource);
  Globals& globals() const;

  std::array<ScreenInput, 14> screens_;
  UiState traced_state_ = UiState::off;
  Hud* hud_ = nullptr;
  PauseMenu* pause_menu_ = nullptr;
  Notifications* notifications_ = nullptr;
  OptionsScreen* options_ = nullptr;
  CollectionScreen* collection_ = nullptr;
  StarterScreen* starters_ = nullptr;
  PartyScreen* party_ = nullptr;
  StatusPanel* status_ = nullptr;
  ResultsScreen* results_ = nullptr;
  CardShop* card_shop_ = nullptr;
  ItemBag* item_bag_ = nullptr;
  ItemShop* item_shop_ = nullptr;
  ShopCard* card_ = nullptr;
  rt::AnimationPlayer* get_card_player_ = nullptr;
  rt::ColorRect* screen_tint_ = nullptr;
  rt::Node2D* message_box_ = nullptr;
  rt::Label* tq_label_ = nullptr;
  rt::Node2D* shadow_border_ = nullptr;
  rt::Node2D* kqv_ = nullptr;
  rt::AudioPlayer* gui_player_ = nullptr;
  rt::AudioPlayer* cuts_player_ = nullptr;
  rt::Ref<rt::Node> trans_areas_;
};

// Builds the menus node and everything beside it into a new layer `UI` under `scene`; the node
// registers as `globals.ui` once the scene is in the tree and ready.
MenusNode* add_menus(rt::Node& scene);

// The current scene's menus node, or null while none is alive.
MenusNode* current_menus(const Globals& globals);

}  // namespace game
