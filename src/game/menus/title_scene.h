#pragma once
// The title (`TitleScene`, "Files/Title/title_scene"): the content scene shown at launch and on
// every return from a mode. Behind its menu the computer fights a battle against itself; the
// menu's nine entries set the run flags and load a mode, open a screen, or lay the League
// Challenge select over the title. It writes the save file every time it opens.
#include <array>
#include <cstdint>
#include <string>

#include "game/menus/menus_node.h"
#include "game/menus/run_flags.h"
#include "runtime/core/node2d.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"

namespace rt {
class AudioPlayer;
class ColorRect;
class Label;
class RichTextLabel;
}  // namespace rt

namespace game {

class BattleScene;
class LcSelect;

enum class TitleState { locked, menu };

// The entries in menu order.
enum TitleEntry {
  kPlay,
  kPlaceholder,
  kLeagueChallenge,
  kBattleSelvane,
  kVersusMode,
  kHiddenMode,
  kCollection,
  kOptions,
  kQuit,
  kEntryCount
};

// An info text: the entry's title in grey over its description in off-white, both centred.
std::string info_text(const std::string& title, const std::string& description);

class TitleScene : public rt::Node2D, public OwnMenuScene {
 public:
  static constexpr double music_level = 0.177;

  TitleScene();
  void ready() override;
  void process(double dt) override;

  TitleState state = TitleState::locked;
  int menu_index = 0;
  std::array<std::string, kEntryCount> infobox_contents;

  // The menu handler, once per drawn frame while `state` is `menu`: the first of Accept, down
  // and up that was just pressed acts.
  void menu_input();
  // Puts the selector bar on the row of `menu_index` and shows its info text.
  void update_menu_selector();
  // Shows the Continue row while a run is suspended, hides it otherwise.
  void check_suspended_game();
  // Writes the suspended run's flags back and loads the hub level, which restores the rest.
  // False, with the refusal, when the record cannot be continued.
  bool resume_suspended_game();
  // Sets the run flags for the background battle and adds it with two parties of encounter set
  // 2, shuffled, the computer commanding both sides.
  void battle_preview();

  // Each stops the title's interface-sound player and plays its sound; the League Challenge
  // select plays on the same player.
  void play_cursor_SE();
  void play_accept_SE();
  void play_cancel_SE();
  void play_buzzer_SE();

  // The collection shown over the title locks the menu while it is open.
  void lock_own_menu() override;
  void unlock_own_menu() override;

  BattleScene* battle() const;
  // The title's own menus node, which serves its options and collection.
  MenusNode* menus() const;
  // The select while it lies over the title, else null.
  LcSelect* lc_select() const;
  rt::AudioPlayer* gui_player() const;
  rt::AudioPlayer* bgm_player() const;

 protected:
  std::unique_ptr<rt::Node> clone() const override { return std::make_unique<TitleScene>(*this); }

 private:
  void build_menu();
  rt::Task<> start_up();
  void accept_entry();
  // A mode entry: the background battle stands still, the accept sound plays, the run flags are
  // set, the menu locks and the mode's scene is loaded.
  void start_mode(const RunFlags& flags, const char* scene_path);
  void freeze_battle(bool frozen);
  void play_sound(const char* resource);
  void change_scene(const char* path);
  rt::Task<> continue_row();
  void leave_continue_row(int entry);
  rt::Task<> league_challenge();
  rt::Task<> battle_selvane();
  rt::Task<> quit();
  rt::Task<> options();
  // Every change of `state` goes through here, so the trace sees it.
  void set_state(TitleState next);
  void show_info(const std::string& text);
  // Hands the input back to the menu handler from the next frame on, so the press that closed
  // a step is not read again by the menu.
  void open_menu();

  std::uint64_t opened_frame_ = 0;
};

}  // namespace game
