/*
 * Stands in for the nodes that game state reaches through Globals, and keeps a record of the calls
 * for tests to read. Each fake puts itself into its Globals field in ready(), so the field is set
 * only after the tree has stepped. Most calls just add to a public counter or list and change
 * nothing in the game. The exceptions are the menus, which build small node trees for callers to
 * animate or search, and the letter scene, which takes an item from the run state.
 */
#pragma once
// Recording fakes of what the game state calls upward: the menus and HUD, the cutscene
// director and the battle. Each registers itself like the real node does.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/state/player_data.h"
#include "runtime/anim/animation_player.h"
#include "runtime/core/ref.h"
#include "runtime/core/wait.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/sprite.h"

namespace game::test {

// Backs the menu calls with plain nodes and lists. Lists grow in call order, so back() is the
// latest call.
class FakeMenus : public MenusInterface {
 public:
  // Child names matter here, because stat() finds nodes by their path below Status. Each of the
  // three animations lasts 2 seconds, so code that waits for one needs that much tree time.
  FakeMenus() : MenusInterface("Menus") {
    money_ = make_child<rt::Label>("Money");
    card_ = make_child<rt::Node>("Card");
    player_ = make_child<rt::AnimationPlayer>("GetCardPlayer");
    for (const char* name : {"RESET", "get_card", "get_booster"})
      player_->add_animation(name, rt::Animation(2.0));
    list_ = make_child<rt::Node>("PartyList");
    status_ = make_child<rt::Node2D>("Status");
    auto* stats = status_->make_child<rt::Node2D>("Stats");
    for (const char* name : {"Level", "HP", "ATK", "SPD"}) stats->make_child<rt::Label>(name);
    auto* bars = stats->make_child<rt::Node2D>("Bars");
    for (const char* name : {"HealthBar", "ATKBar", "SPDBar"})
      bars->make_child<rt::ColorRect>(name);
  }

  void ready() override { Game::of(*this).globals.ui = this; }

  rt::Label* money_label() override { return money_; }
  rt::Node* card() override { return card_; }
  rt::AnimationPlayer* get_card_player() override { return player_; }
  void setup_card(rt::Node* card, Unit unit) override {
    // A wrong card fails the test but does not stop the call, so the unit is still recorded.
    EXPECT_EQ(card, card_);
    cards.push_back(unit);
  }

  // Rows as the real list builds them, one per box entry in box order.
  void setup_party_menu() override {
    // Old rows are removed before new ones are made; otherwise a second build would append to them
    // and row index would no longer equal box index. The run state must be registered by now, as
    // its pointer is used unchecked.
    ++party_menu_builds;
    while (list_->child_count() > 0) list_->remove_child(list_->child(0));
    PlayerData* run = Game::of(*this).globals.player_data.get();
    for (const Unit& unit : *run->player_box) {
      auto* row = list_->make_child<rt::Node2D>("Row");
      row->make_child<rt::Label>("Level", "lv" + std::to_string(unit->lv));
      auto* sprite = row->make_child<rt::Sprite>("Sprite");
      sprite->frame = unit->rix.sprite;
      // White with alpha 0, so the overlay is invisible until something raises its alpha.
      sprite->make_child<rt::ColorRect>("BlinkTexture")->color = rt::Color(1, 1, 1, 0);
    }
  }
  rt::Node* party_list() override { return list_; }
  int party_index() const override { return selected; }

  rt::Node* status_menu() override { return status_; }
  void update_status(Unit unit) override { statuses.push_back(unit); }
  void toggle_hint() override { ++hint_toggles; }
  void show_notification(std::string text) override { notifications.push_back(text); }
  void play_buzzer_SE() override { ++refusals; }
  void paint_get_card_booster(Colour colour) override { booster_colours.push_back(colour); }
  // The screen tasks finish without waiting, so a caller that awaits one goes on with no game time
  // spent in the screen.
  rt::Task<> show_card_shop() override {
    opened.push_back("card_shop");
    co_return;
  }
  rt::Task<> show_item_shop() override {
    opened.push_back("item_shop");
    co_return;
  }
  rt::Task<> show_starters() override {
    opened.push_back("starters");
    co_return;
  }
  rt::Task<> sv_victory(bool normal_victory) override {
    victories.push_back(normal_victory);
    co_return;
  }
  rt::Task<> sv_game_over(bool normal_victory) override {
    game_overs.push_back(normal_victory);
    co_return;
  }

  // The path starts below the Status node, not at the menus node.
  rt::Node2D* stat(const char* path) { return status_->find_as<rt::Node2D>(path); }

  std::vector<Unit> cards;
  std::vector<Unit> statuses;
  int party_menu_builds = 0;
  int hint_toggles = 0;
  int refusals = 0;
  std::vector<Colour> booster_colours;  // the get-card pack's paint, one per booster
  std::vector<std::string> opened;      // the screens opened, in order
  std::vector<std::string> notifications;
  // Set by the test to choose the row that party_index reports.
  int selected = 0;
  std::vector<bool> victories;   // sv_victory calls, by their argument
  std::vector<bool> game_overs;  // sv_game_over calls, by their argument

 private:
  // Nodes made in the constructor. Rebuilding the party list removes rows under list_ but leaves
  // these nodes in place.
  rt::Label* money_;
  rt::Node* card_;
  rt::AnimationPlayer* player_;
  rt::Node* list_;
  rt::Node2D* status_;
};

// Opens the letter after a short talk, taking it from the bag.
class FakeCutscenes : public CutscenesInterface {
 public:
  FakeCutscenes() : CutscenesInterface("Cutscenes") {}
  void ready() override { Game::of(*this).globals.cutscenes = this; }

  // The count rises at the start, while the letter leaves the bag only after half a second. In
  // between, letters_opened is already 1 and the item is still there. The run state is looked up
  // after the wait, not held across it.
  rt::Task<> opening_letter() override {
    ++letters_opened;
    co_await rt::wait(0.5);
    Game::of(*this).globals.player_data->consume_item("letter");
  }
  // Only counts the call; the run's stage does not move.
  void advance_time() override { ++stage_changes; }
  void game_start() override { run_starts.push_back("game_start"); }
  void LC_start() override { run_starts.push_back("LC_start"); }
  void play_event(const std::string& event) override { events.push_back(event); }
  void end() override { ++ends; }
  // An unknown key gives null, and the lookup adds no entry to actors.
  rt::Node2D* get_npc_node(const std::string& key) const override {
    const auto found = actors.find(key);
    return found == actors.end() ? nullptr : found->second.get();
  }
  void play_sound(const std::string& stream) override { sounds.push_back(stream); }

  // The hub's actors as get_npc_node finds them, by character key.
  std::map<std::string, rt::Ref<rt::Node2D>> actors;
  std::vector<std::string> sounds;
  int letters_opened = 0;
  int stage_changes = 0;
  // Both kinds of start share one list, so a test can check which one ran and in what order.
  std::vector<std::string> run_starts;
  std::vector<std::string> events;
  int ends = 0;
};

// Has no field of its own: removing a unit just records the id, in call order.
class FakeBattle : public BattleInterface {
 public:
  FakeBattle() : BattleInterface("Battle") {}
  void ready() override { Game::of(*this).globals.battle = this; }
  void remove_field_unit(std::int64_t id) override { removed.push_back(id); }

  std::vector<std::int64_t> removed;
};

}  // namespace game::test
