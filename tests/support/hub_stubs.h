#pragma once
// Stand-ins for the hub's parts that do nothing of their own, for tests of what talks to them.
// Each registers itself with the game when it enters the tree.
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game/state/hub_interface.h"

namespace game::test {

// A hub that only answers: its stage and its card stock are what a test sets, its shop never
// restocks, its boosters are empty and it suspends to an empty record.
class StubHub : public HubInterface {
 public:
  explicit StubHub(std::string name = "Level") : HubInterface(std::move(name)) {}
  void ready() override { Game::of(*this).globals.hotel = this; }
  int game_level() const override { return stage; }
  void generate_shop_cards() override {}
  Unit booster_pull(int) override { return nullptr; }
  const std::vector<Unit>& card_shop_stock() const override { return stock; }
  rt::Value suspend_record() const override { return rt::Value::dict(); }
  int stage = 0;
  std::vector<Unit> stock;
};

// A director that plays nothing: every sequence ends at once. Tests override what they watch.
class StubCutscenes : public CutscenesInterface {
 public:
  StubCutscenes() : CutscenesInterface("Cutscenes") {}
  void ready() override { Game::of(*this).globals.cutscenes = this; }
  rt::Task<> opening_letter() override { co_return; }
  void advance_time() override {}
  void game_start() override {}
  void LC_start() override {}
  void play_event(const std::string&) override {}
  void end() override {}
  rt::Node2D* get_npc_node(const std::string&) const override { return nullptr; }
  void play_sound(const std::string&) override {}
};

}  // namespace game::test
