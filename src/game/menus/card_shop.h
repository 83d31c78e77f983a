#pragma once
// The card shop (`CardShop`, a child of the menus node): six unit cards from the stock, six
// boosters (one per colour, $40 each) and the sell button. In a hub run the stock is the hub's;
// in the Battle Selvane it is the menus' `sv_shop_stock`, which the streak fills, and the
// streak pulls the boosters. The party list and the status panel stand beside it; selling
// picks a unit in the list. A bought card's record goes into the box and stays in the stock,
// marked sold, until the next rebuild.
#include <array>
#include <vector>

#include "game/state/unit_record.h"
#include "runtime/core/node2d.h"
#include "runtime/core/task.h"

namespace rt {
class Label;
}

namespace game {

class MenusNode;
class ShopCard;

class CardShop : public rt::Node2D {
 public:
  static constexpr int kBoosterPrice = 40;
  // Purchases stop once the box holds this many.
  static constexpr int kBoxLimit = 10;
  // A booster's unit costs this much less, but never less than kLeastBoosterCost.
  static constexpr int kBoosterDiscount = 80;
  static constexpr int kLeastBoosterCost = 10;
  enum Line { cards_line = 0, boosters_line = 1, sell_line = 2 };

  CardShop();

  void setup_shop();
  rt::Task<> show_card_shop();
  rt::Task<> hide_card_shop();
  void card_shop_input();
  void sell_input();
  void update_prices();

  // The selling price of a unit: half its cost, rounded down.
  static int sale_price(const UnitRecord& unit) { return unit.cost / 2; }

  int card_shop_index() const { return card_shop_index_; }
  int card_shop_line() const { return card_shop_line_; }
  bool shop_revealed() const { return shop_revealed_; }
  int sell_index() const { return sell_index_; }
  ShopCard* card(int column) const;
  rt::Node2D* booster(int column) const { return boosters_[column]; }
  rt::Label* sale_value() const { return sale_value_; }
  rt::Label* money_label() const { return money_; }

 private:
  MenusNode& menus() const;
  // The records the cards show.
  std::vector<Unit> stock() const;
  void build_cards();
  rt::Task<> build_cards_after(double seconds);
  rt::Task<> reveal_shop();
  void select_card();
  void unselect_card();
  void move_column(int by);
  void buy_card();
  rt::Task<> buy_booster();
  rt::Task<> refuse(rt::Label* price);
  void sell_button();
  rt::Task<> start_selling();
  void stop_selling();
  void sell_card();
  void update_sell_value();
  void slide(double y);

  rt::Node2D* cards_ = nullptr;
  std::array<rt::Node2D*, 6> boosters_{};
  rt::Node2D* sell_ = nullptr;
  rt::Node2D* sell_selector_ = nullptr;
  rt::Node2D* selector_ = nullptr;
  rt::Label* sale_value_ = nullptr;
  rt::Label* money_ = nullptr;
  int card_shop_index_ = 0;
  int card_shop_line_ = cards_line;
  bool shop_revealed_ = false;
  int sell_index_ = 0;
};

}  // namespace game
