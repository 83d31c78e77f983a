#pragma once
// The item bag (`Items`, a child of the menus node): the run's items with a count of at least
// one, in bag order (`ItemList`), its cursor (`Selector`) and the description of the item under
// it (`ItemInfo/Label`). An item for a unit is used on a box unit chosen in the party list,
// again and again until the player cancels or the item runs out; a plain item is used at once;
// a key item cannot be used. In a hub run it opens from the pause menu; in the Battle Selvane
// it stands live beside the item shop.
#include <string>
#include <vector>

#include "runtime/core/node2d.h"
#include "runtime/core/task.h"

namespace game {

class MenusNode;

class ItemBag : public rt::Node2D {
 public:
  static constexpr const char* item_sheet = "Files/Sprites/items.png";

  ItemBag();

  void setup_items();
  // From the pause menu (0.25 s), and back to it (0.2 s).
  rt::Task<> show_items();
  rt::Task<> hide_items();
  // It leaves the screen; the state is left to the caller.
  void slide_away();
  void items_input();
  void update_item_selector();
  // Rebuilds the party list and the entries after a use; true while the used item is left.
  bool update_item_bag();

  int item_index() const { return item_index_; }
  void set_item_index(int index) { item_index_ = index; }
  // The keys of the entries, top to bottom.
  const std::vector<std::string>& entry_keys() const { return keys_; }
  rt::Node2D* item_list() const { return list_; }
  rt::Node2D* selector() const { return selector_; }
  // Whether the bag's cursor is shown: while the bag has the input (beside the streak's item
  // shop, the shop's own cursor takes turns with it), and only over an entry, so an empty bag
  // shows no cursor.
  void set_cursor_shown(bool shown);
  void set_dimmed(bool dimmed);

 private:
  MenusNode& menus() const;
  void update_item_desc();
  void slide_info(bool in);
  rt::Task<> use_on_unit();
  rt::Task<> use_plain();
  rt::Task<> show_item_target();
  rt::Task<> choose_item_target();
  rt::Task<> hide_item_target();
  rt::Task<> describe_after(double seconds);

  rt::Node2D* list_ = nullptr;
  rt::Node2D* selector_ = nullptr;
  rt::Node2D* info_ = nullptr;
  std::vector<std::string> keys_;
  int item_index_ = 0;
  bool cursor_shown_ = true;
};

}  // namespace game
