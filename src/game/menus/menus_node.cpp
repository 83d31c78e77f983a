/*
 * Builds the menu and HUD nodes of a scene, then routes input and calls to them. add_menus()
 * assembles the whole layer while it is detached, ready() publishes this node through the globals,
 * and start_up() prepares the screens a moment later. From then on fixed_update() runs the handler
 * stored for the current state, so assigning `state` is what hands input from one screen to
 * another. Many other methods only forward to the child that does the work, through pointers set
 * in build(), so build() has to run before them.
 */
#include "game/menus/menus_node.h"

#include "game/game.h"
#include "game/menus/card_shop.h"
#include "game/menus/collection_screen.h"
#include "game/menus/hud.h"
#include "game/menus/item_bag.h"
#include "game/menus/item_shop.h"
#include "game/menus/keyboard_screen.h"
#include "game/menus/notifications.h"
#include "game/menus/options_screen.h"
#include "game/menus/party_screen.h"
#include "game/menus/pause_menu.h"
#include "game/menus/results_screen.h"
#include "game/menus/shop_card.h"
#include "game/menus/starter_screen.h"
#include "game/menus/status_panel.h"
#include "runtime/audio/audio_player.h"
#include "runtime/audio/clip_library.h"
#include "runtime/core/scene_tree.h"
#include "runtime/core/trace.h"
#include "runtime/core/wait.h"
#include "runtime/input/input.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/screen.h"

namespace game {

namespace {

// Above the world and the battle, below the touch pad.
constexpr int kMenusLayer = 10;
// Linear volume of an interface sound while the sound option is at 1.0; adjust_ui_se_volume()
// multiplies the option into it.
constexpr double kBaseLevel = 0.177;

// The table is indexed by the enum's integer value, so its order must match UiState. A new state
// needs a name here and a slot in `screens_`, which has the same 14 entries.
const char* state_name(UiState state) {
  static constexpr const char* names[] = {
      "off",       "locked",  "menu",    "party", "status",    "formation", "battle_options",
      "card_shop", "selling", "starter", "items", "item_shop", "keyboard",  "options"};
  return names[static_cast<int>(state)];
}

// Returns the node it hides with its type kept, so a child can be created, hidden and stored in
// one expression.
template <class T>
T* hidden(T* node) {
  node->hide();
  return node;
}

}  // namespace

MenusNode::MenusNode() : MenusInterface("Menu") {
  set_frame_callbacks(true);
}

// The layer is built completely before it joins the scene, so the child pointers are already set
// when ready() runs. `node` stays valid after the move because only ownership of the layer changes
// hands, not the nodes' addresses.
MenusNode* add_menus(rt::Node& scene) {
  auto layer = std::make_unique<rt::CanvasLayer>("UI", kMenusLayer);
  MenusNode* node = layer->make_child<MenusNode>();
  node->build(*layer);
  scene.add_child(std::move(layer));
  return node;
}

// The cast gives null both when nothing is registered and when the registered object is some other
// MenusInterface.
MenusNode* current_menus(const Globals& globals) {
  return dynamic_cast<MenusNode*>(globals.ui.get());
}

// Creation order decides what covers what. add_menus() makes this node the first child of the
// layer, so it is moved to the end once the panels exist, and whatever is created after that move
// lies above it. Place a new panel before or after the move accordingly.
void MenusNode::build(rt::Node& layer) {
  hud_ = layer.make_child<Hud>();
  screen_tint_ = layer.make_child<rt::ColorRect>("ScreenTint");
  screen_tint_->size = rt::screen_size;
  screen_tint_->color = rt::Color::hex("00000000");
  auto* message = layer.make_child<rt::Node2D>("Message");
  message_box_ = hidden(message->make_child<rt::Node2D>("SpeechBox"));
  message_box_->make_child<rt::Label>("Dialogue");
  tq_label_ = hidden(layer.make_child<rt::Node2D>("TQ")->make_child<rt::Label>("Label"));
  shadow_border_ = hidden(layer.make_child<rt::Node2D>("ShadowBorder"));
  kqv_ = hidden(layer.make_child<rt::Node2D>("KQV"));
  options_ = layer.make_child<OptionsScreen>(*this);
  results_ = layer.make_child<ResultsScreen>(*this);
  pause_menu_ = make_child<PauseMenu>();
  collection_ = make_child<CollectionScreen>();
  party_ = make_child<PartyScreen>();
  status_ = make_child<StatusPanel>();
  starters_ = make_child<StarterScreen>();
  card_shop_ = make_child<CardShop>();
  item_shop_ = make_child<ItemShop>();
  item_bag_ = make_child<ItemBag>();
  // No member keeps this pointer. The handler below captures it by value, since a reference to
  // this local would dangle once build() returns.
  auto* keyboard = make_child<KeyboardScreen>();
  // Drawn over the panels beside it, under the notifications.
  layer.move_child(this, layer.child_count() - 1);
  card_ = add_get_card_display(layer, get_card_player_);
  notifications_ = layer.make_child<Notifications>();
  gui_player_ = layer.make_child<rt::AudioPlayer>("GUIPlayer");
  cuts_player_ = layer.make_child<rt::AudioPlayer>("CutscenePlayer");

  add_screen(UiState::menu, [this] { pause_menu_->input(); });
  add_screen(UiState::options, [this] { options_->options_input(); });
  add_screen(UiState::starter, [this] { starters_->starter_input(); });
  add_screen(UiState::card_shop, [this] { card_shop_->card_shop_input(); });
  add_screen(UiState::selling, [this] { card_shop_->sell_input(); });
  add_screen(UiState::items, [this] { item_bag_->items_input(); });
  add_screen(UiState::item_shop, [this] { item_shop_->item_shop_input(); });
  add_screen(UiState::party, [this] { party_->party_input(); });
  add_screen(UiState::status, [this] { status_->status_input(); });
  add_screen(UiState::formation, [this] { party_->formation_input(); });
  add_screen(UiState::battle_options, [this] { party_->battle_options_input(); });
  add_screen(UiState::keyboard, [keyboard] { keyboard->keyboard_input(); });
}

// Assigns the slot, so a second registration for the same state replaces the first.
void MenusNode::add_screen(UiState screen, ScreenInput input) {
  screens_[static_cast<size_t>(screen)] = std::move(input);
}

Globals& MenusNode::globals() const {
  return Game::of(*this).globals;
}

// Goes two steps up, from this node to the `UI` layer and on to the scene. The result is null
// while either link is missing, so callers have to check it.
rt::Node* MenusNode::content_scene() const {
  return parent() ? parent()->parent() : nullptr;
}

OwnMenuScene* MenusNode::own_menu_scene() const {
  return dynamic_cast<OwnMenuScene*>(content_scene());
}

// The node is registered before start_up() begins. `trans_areas_` stays null in `sv_mode` and
// `test_mode`, and also when the scene has no node of that name.
void MenusNode::ready() {
  Globals& g = globals();
  g.ui = this;
  if (!g.sv_mode && !g.test_mode && content_scene())
    trans_areas_ = content_scene()->find("TransAreas");
  rt::start(this, start_up());
}

// None of this is done when ready() returns: for the first 0.01 s the party, starter and item shop
// screens are not set up and the sound players have not taken the volume option.
rt::Task<> MenusNode::start_up() {
  co_await rt::wait(0.01);
  setup_party_menu();
  setup_formation();
  starters_->setup_starters();
  item_shop_->setup_item_shop();
  collection_->setup_trainer_menu();
  adjust_ui_se_volume();
  options_->set_vsync();
  options_->set_fullscreen();
}

// The handler is looked up once per tick, so one that changes `state` hands over from the next
// tick. If the menu handler sets `party`, party_input() first runs a tick later. The test skips
// the empty slots of `off` and `locked`, because calling an empty std::function throws.
void MenusNode::fixed_update(double) {
  if (const ScreenInput& input = screens_[static_cast<size_t>(state)]) input();
}

// Changes are seen once a frame, after the timers, so every change a step or a handler made in
// the frame reaches the trace with that frame's time.
void MenusNode::process(double) {
  // Only the state at the end of the frame counts: going from `off` through `locked` to `menu`
  // within one frame is traced as `menu`, and a state left and re-entered in the same frame leaves
  // no trace. `traced_state_` starts as `off`, so that first state is not reported.
  if (state == traced_state_) return;
  traced_state_ = state;
  rt::trace(tree(), "ui.state", state_name(state));
}

bool MenusNode::just_pressed(rt::Action action) const {
  const rt::Input* input = tree() ? tree()->service<rt::Input>() : nullptr;
  return input && input->is_action_just_pressed(action);
}

bool MenusNode::held(rt::Action action) const {
  const rt::Input* input = tree() ? tree()->service<rt::Input>() : nullptr;
  return input && input->is_action_pressed(action);
}

rt::Task<> MenusNode::wait(double seconds) {
  co_await rt::wait(seconds);
}

// ---- the pause menu

void MenusNode::show_menu() {
  pause_menu_->open_menu();
}

rt::Task<> MenusNode::hide_menu() {
  co_await pause_menu_->hide_menu();
}

rt::Task<> MenusNode::close_menu() {
  co_await pause_menu_->close_menu();
}

// This is the same handler the dispatch runs for `menu`, so calling it in that state as well
// handles one press twice.
void MenusNode::menu_input() {
  pause_menu_->input();
}

void MenusNode::disable_menu() {
  pause_menu_->set_dimmed(true);
}

void MenusNode::enable_menu() {
  pause_menu_->set_dimmed(false);
}

void MenusNode::pause_selector_visible(bool visible) {
  pause_menu_->set_selector_visible(visible);
}

bool MenusNode::regular_menu() const {
  return pause_menu_->regular_menu();
}

int MenusNode::selector_index() const {
  return pause_menu_->selector_index();
}

// ---- the HUD

void MenusNode::hide_hud() {
  hud_->hide_hud();
}

void MenusNode::show_hud() {
  hud_->show_hud();
}

void MenusNode::toggle_hint() {
  hud_->toggle_hint();
}

void MenusNode::setup_hud(const std::string& player_name) {
  hud_->setup_hud(player_name, globals().kalvoth_mode);
}

rt::Label* MenusNode::money_label() {
  return hud_->money_label();
}

// ---- notifications and interface sounds

void MenusNode::show_notification(std::string text) {
  // The chime uses the shared player and so cuts off a sound started just before it: when
  // play_buy_SE() is followed directly by a notification, only the chime remains.
  play_notification_SE();
  notifications_->show(text);
}

// One player for every interface sound: a new one cuts off the one before, whoever started it.
void MenusNode::play_interface_sound(const char* resource) {
  gui_player_->stop();
  gui_player_->set_stream(resource);
  // A tree without sound services (a test's) only notes what would have played.
  if (tree() && tree()->service<rt::Mixer>() && tree()->service<rt::ClipLibrary>())
    gui_player_->play();
}

void MenusNode::play_cursor_SE() {
  play_interface_sound("Files/SoundEffects/cursor.wav");
}
void MenusNode::play_accept_SE() {
  play_interface_sound("Files/SoundEffects/accept.wav");
}
void MenusNode::play_cancel_SE() {
  play_interface_sound("Files/SoundEffects/cancel.wav");
}
void MenusNode::play_buzzer_SE() {
  play_interface_sound("Files/SoundEffects/buzzer.wav");
}
void MenusNode::play_notification_SE() {
  play_interface_sound("Files/SoundEffects/notification.wav");
}
void MenusNode::play_buy_SE() {
  play_interface_sound("Files/SoundEffects/buy.wav");
}

// With the option at 0.5 both players get 0.177 x 0.5 = 0.0885; a missing option counts as 1.0.
// The level is not tied to the option, so this must be called again after each change.
void MenusNode::adjust_ui_se_volume() {
  const auto volume = static_cast<float>(kBaseLevel * globals().options.get("se_volume", 1.0));
  gui_player_->set_volume_linear(volume);
  cuts_player_->set_volume_linear(volume);
}

// ---- the starter decks and the formation display

rt::Task<> MenusNode::show_starters() {
  co_await starters_->show_starters();
}

void MenusNode::setup_formation() {
  party_->setup_formation();
}

// ---- the card shop and the received-card display

rt::Node* MenusNode::card() {
  return card_;
}

// Does nothing when the unit is empty, or when the node is null or not a ShopCard, since the cast
// then gives null.
void MenusNode::setup_card(rt::Node* card, Unit unit) {
  if (auto* shown = dynamic_cast<ShopCard*>(card); shown && unit)
    shown->setup_card(Game::of(*this), unit);
}

// The pack is found by name under the card's own parent. If it is renamed or moved elsewhere, this
// returns null and paint_get_card_booster() quietly paints nothing.
rt::Node2D* MenusNode::get_card_booster() const {
  return card_ ? card_->parent()->find_as<rt::Node2D>("Booster") : nullptr;
}

void MenusNode::paint_get_card_booster(Colour colour) {
  if (rt::Node2D* pack = get_card_booster()) paint_booster(*pack, Game::of(*this), colour);
}

void MenusNode::setup_shop() {
  card_shop_->setup_shop();
}

rt::Task<> MenusNode::show_card_shop() {
  co_await card_shop_->show_card_shop();
}

rt::Task<> MenusNode::hide_card_shop() {
  co_await card_shop_->hide_card_shop();
}

// ---- the item bag and the item shop

rt::Task<> MenusNode::show_items() {
  co_await item_bag_->show_items();
}

rt::Task<> MenusNode::hide_items() {
  co_await item_bag_->hide_items();
}

rt::Task<> MenusNode::show_item_shop() {
  co_await item_shop_->show_item_shop();
}

rt::Task<> MenusNode::hide_item_shop() {
  co_await item_shop_->hide_item_shop();
}

// Locking first keeps every screen handler idle during the wait. The second assignment is
// unconditional, so it overwrites any state set in the meantime.
rt::Task<> MenusNode::take_items_after(double seconds) {
  state = UiState::locked;
  co_await rt::wait(seconds);
  state = UiState::items;
}

void MenusNode::setup_party_menu() {
  party_->setup_party_menu();
}

rt::Node* MenusNode::party_list() {
  return party_->party_list();
}

int MenusNode::party_index() const {
  return party_->party_index();
}

rt::Node* MenusNode::party_menu() {
  return party_->party_menu();
}

void MenusNode::set_party_index(int index) {
  party_->set_party_index(index);
}

Unit MenusNode::displayed_unit() const {
  return party_->displayed_unit();
}

void MenusNode::set_displayed_unit(Unit unit) {
  party_->set_displayed_unit(std::move(unit));
}

void MenusNode::disable_party() {
  party_->disable_party();
}

void MenusNode::enable_party() {
  party_->enable_party();
}

void MenusNode::enable_status_menu() {
  status_->enable_status_menu();
}

void MenusNode::update_battle_options() {
  party_->update_battle_options();
}

void MenusNode::show_formation_panels(double seconds) {
  party_->show_beside_field(seconds);
}

void MenusNode::hide_formation_panels(double seconds) {
  party_->hide_beside_field(seconds);
}

void MenusNode::select_option_row(int column, int row) {
  party_->select_option_row(column, row);
}

void MenusNode::hide_disable_hint() {
  status_->disable_hint()->hide();
}

rt::Node* MenusNode::hud_player() {
  return hud_->find("Player");
}

rt::Node* MenusNode::status_menu() {
  return status_;
}

void MenusNode::update_status(Unit unit) {
  status_->update_status(std::move(unit));
}

// The refresh works from the game state as it is after the wait, not as it was at the call.
rt::Task<> MenusNode::refresh_formation_after(double seconds) {
  co_await rt::wait(seconds);
  setup_formation();
}

// ---- the options and the collection

rt::Task<> MenusNode::show_options() {
  // Completes once the options take input, 0.1 s after they appear, and not when the player leaves
  // them.
  co_await options_->show_options();
}

void MenusNode::hide_options() {
  options_->hide_options();
}

rt::Task<> MenusNode::show_trainer_menu() {
  co_await collection_->show_trainer_menu();
}

void MenusNode::hide_trainer_menu() {
  collection_->hide_trainer_menu();
}

// ---- the results screen

rt::Task<> MenusNode::sv_victory(bool normal_victory) {
  co_await results_->sv_victory(normal_victory);
}

rt::Task<> MenusNode::sv_game_over(bool normal_victory) {
  co_await results_->sv_game_over(normal_victory);
}

}  // namespace game
