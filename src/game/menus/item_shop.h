#pragma once
// The item shop (`ItemShop`, a child of the menus node): the six stat items for the run's money,
// bought into the item bag, which stands beside it. In the Battle Selvane the bag is live, so
// a bought item can be used at once (right moves into the bag, the bag's left comes back); in a
// hub run the bag only shows what it holds. There is no limit but the money.
#include <array>
#include <string>

#include "runtime/core/node2d.h"
#include "runtime/core/task.h"

namespace game {

class MenusNode;

class ItemShop : public rt::Node2D {
 public:
  static constexpr std::array<const char*, 6> stock = {"rare_candy", "hp_up", "atk_up",
                                                       "speed_up",   "ap_up", "pp_up"};

  ItemShop();

  // Builds the rows, once per menus node; nothing in the title or Versus Mode.
  void setup_item_shop();
  rt::Task<> show_item_shop();
  // Closes the shop and the bag; the state is `off` afterwards.
  rt::Task<> hide_item_shop();
  void item_shop_input();
  void update_item_prices();
  // The shop takes the input again `seconds` from now (from the bag in the streak).
  rt::Task<> take_input_after(double seconds);

  int item_shop_index() const { return item_shop_index_; }
  rt::Node2D* row(int index) const;
  rt::Node2D* selector() const { return selector_; }

 private:
  MenusNode& menus() const;
  void update_item_shop_selector();
  void buy_item();
  rt::Task<> refuse(int index);
  void slide(bool in);

  rt::Node2D* rows_ = nullptr;
  rt::Node2D* selector_ = nullptr;
  rt::Node2D* info_ = nullptr;
  int item_shop_index_ = 0;
};

}  // namespace game
