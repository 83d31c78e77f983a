#pragma once
// The pause menu (`PauseMenu`, a child of the menus node): six entries, party, items,
// collection, options, suspend and quit, with a cursor that wraps round. Opened by the walking
// player; its screens dim it while they are open.
#include <array>
#include <memory>

#include "runtime/core/node2d.h"
#include "runtime/core/task.h"

namespace rt {
class Label;
class Tween;
}  // namespace rt

namespace game {

class MenusNode;

// The walking player as the pause menu locks and frees it; the hub's player implements it.
class PauseMenuPlayer {
 public:
  virtual ~PauseMenuPlayer() = default;
  virtual void set_player_free(bool free) = 0;
};

// The events two entries start; the hub's cutscene director implements them. Each closes the
// menu itself (MenusNode::close_menu) and asks its question.
class PauseMenuEvents {
 public:
  virtual ~PauseMenuEvents() = default;
  virtual void suspend_game_event() = 0;
  virtual void quit_game_event() = 0;
};

class PauseMenu : public rt::Node2D {
 public:
  enum Entry { party, items, collection, options, suspend, quit };
  static constexpr int kEntries = 6;

  PauseMenu();

  void open_menu();
  rt::Task<> hide_menu();
  rt::Task<> close_menu();
  void input();
  void set_dimmed(bool dimmed);
  void set_selector_visible(bool visible);

  bool regular_menu() const { return regular_menu_; }
  int selector_index() const { return selector_index_; }

 private:
  // The menus node this menu is a child of.
  MenusNode& menus() const;
  void accept();
  void move_cursor(int to);
  void slide(double x);
  rt::Task<> take_input_after(double seconds);
  rt::Task<> slide_out_then_free_player();
  void set_player_free(bool free);
  void animate_cursor(bool on);

  rt::Node2D* entries_ = nullptr;
  rt::Node2D* selector_ = nullptr;
  std::shared_ptr<rt::Tween> cursor_bob_;
  bool regular_menu_ = false;
  int selector_index_ = 0;
};

}  // namespace game
