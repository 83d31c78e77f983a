#pragma once
// The deck screen (`Starters`, a child of the menus node): 24 starter decks in three rows of
// eight, each a tile with its name, two coins and a cleared badge, and a details panel with the
// selected deck's units. A locked deck is bought with BP; an unlocked one is picked, and its
// two units go into the run's box and party (the Battle Selvane's own arrays in its streak).
//
// Openers: the run-start event and the title's Battle Selvane entry call show_starters() and
// wait until the menus' state is `off`; the pick is then `globals.deck_selected`, and in the
// Battle Selvane an empty `sv_box` means the player left with Cancel held.
#include <array>
#include <string>
#include <vector>

#include "game/state/unit_record.h"
#include "runtime/core/node2d.h"
#include "runtime/core/task.h"

namespace rt {
class ColorRect;
class Label;
class Sprite;
class Tween;
}  // namespace rt

namespace game {

class MenusNode;

// A deck as the screen holds it: its units are made fresh for every menus node.
struct StarterSet {
  std::string key;
  std::string name;
  int cost = 0;
  std::array<Unit, 2> vels;
  std::array<int, 2> formation{};
};

class StarterScreen : public rt::Node2D {
 public:
  static constexpr int kColumns = 8;
  static constexpr int kRows = 3;
  static constexpr const char* coin_sheet = "Files/Sprites/coins.png";
  static constexpr int kCoinSheetColumns = 7;
  // A deck's badge: lit when the deck has been cleared, a black silhouette otherwise.
  static constexpr const char* cleared_mark = "Files/Sprites/cleared_mark.png";

  StarterScreen();

  // Builds the decks and their tiles, once per menus node.
  void setup_starters();
  // Slides the screen in; the input follows 0.2 s later.
  rt::Task<> show_starters();
  void starter_input();

  const std::vector<StarterSet>& starter_sets() const { return sets_; }
  int starter_index() const { return starter_index_; }
  int starter_line() const { return starter_line_; }
  // The tile of a deck: `Name`, `Coin1`, `Coin2`, `Badge`, `BG`, `Nameplate`, `Selector`.
  rt::Node2D* tile(int position) const;
  rt::Label* bp_label() const { return bp_label_; }
  // The details panel: the same parts as a tile, and its list of units `Units`.
  rt::Node2D* details() const { return details_; }

 private:
  MenusNode& menus() const;
  int selected() const { return starter_line_ * kColumns + starter_index_; }
  bool unlocked(int position) const;
  void paint_tile(rt::Node2D& tile, int position, bool open);
  void pick_starter(int position);
  void set_player_party(const StarterSet& set);
  void buy_starter(int position);
  rt::Task<> refuse_unlock();
  void update_deck_details();
  void select_starter(bool on);
  void move_to(int column, int line);
  void coin_shine();
  void hide_starters();
  void close_without_pick();
  void update_bp_label();

  std::vector<StarterSet> sets_;
  std::vector<rt::Node2D*> tiles_;
  std::vector<std::shared_ptr<rt::Tween>> shines_;
  rt::Node2D* details_ = nullptr;
  rt::Label* bp_label_ = nullptr;
  int starter_index_ = 0;
  int starter_line_ = 0;
};

// The looping cross-fade of an unlocked tile's background between its two units' light shades.
rt::Task<> setup_deck_bg(rt::Ref<rt::ColorRect> bg, rt::Color lead, rt::Color second);

}  // namespace game
