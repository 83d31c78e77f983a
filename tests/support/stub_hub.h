#pragma once
// A hub that only answers: its stage and its card stock are what a test sets, its shop never
// restocks, its boosters are empty and it suspends to an empty record. It registers itself as
// the game's hub when it enters the tree.
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game/state/hub_interface.h"

namespace game::test {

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

}  // namespace game::test
