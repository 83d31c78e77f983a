#pragma once
// The cutscene director (`Cutscenes`, a child of the hub level, registered as
// `globals.cutscenes`): every scripted sequence of the hub is one of its coroutines, built from
// the small kit below: taking and giving back control, finding, placing, turning and walking
// people on the 48 px grid, speech, the one-line message box, screen and music fades, battles
// and the wait for their end, rewards, sounds and a few effects.
//
// Control is two plain flags, not a count: start() locks the player, the menus and the HUD,
// end() frees them all, so the first end of two overlapping sequences releases everything.
//
// Story events are reached by name through one table (play_event, the dialogue's
// `play_cutscene`); a name whose event is not in the table yet is logged once and gives
// control straight back, so the player is never left locked.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/battle/dialogue_script.h"
#include "game/hub/npc_actor.h"
#include "game/hub/story_events.h"
#include "game/menus/pause_menu.h"
#include "game/state/hub_interface.h"
#include "runtime/core/ref.h"
#include "runtime/core/scene_tree.h"

namespace rt {
class AudioPlayer;
class Camera2D;
class ColorRect;
class Node2D;
}  // namespace rt

namespace game {

class Globals;
class HubLevel;
class MenusNode;
class NpcData;

class CutsceneDirector : public CutscenesInterface, public StoryEvents, public PauseMenuEvents {
 public:
  static constexpr int tile_size = 48;

  CutsceneDirector();

  // Registers, then 0.01 s later takes the cutscene sound player, the screen tint and the
  // player's camera.
  void ready() override;

  // ---- control
  void start();
  void end() override;

  // ---- people
  // The first actor under the hub's `Actors` with that character key; never the player.
  NpcActor* get_npc_node(const std::string& key) const override;
  static void place_actor(rt::Node2D& node, rt::Vec2 point);
  // The player or an actor turns to "up", "down", "left" or "right" and shows that standing
  // frame; another word is kept as the facing and changes no frame.
  static void face_direction(rt::Node2D& node, const std::string& direction);
  // Walks in a straight line through everything, 0.3 / speed_mod s a tile, and stands facing
  // the way it walked.
  static rt::Task<> move_actor(rt::Node2D* node, std::string direction, int steps,
                               double speed_mod = 1.0);
  // Plays the script in the speaker's own box; returns once the box has closed. The deferred
  // actions reached on the way have run by then.
  static rt::Task<> speak(rt::Node2D* node, DialogueScript script);

  // ---- the screen and the music
  // The message box over a dim screen, until a new press of Accept or Cancel.
  rt::Task<> show_message(std::string text);
  rt::Task<> fade_out();
  rt::Task<> fade_in();
  void fade_out_bgm();
  void fade_in_bgm();
  // The screen tint turns from the colour it shows now to `colour` over `seconds`; at once
  // for 0.
  void tint_screen(const char* colour, double seconds);
  rt::Task<> reset_camera();
  void play_sound(const std::string& stream) override;
  rt::Task<> blink_node(rt::Node2D* node);
  rt::Task<> node_hurt(rt::Node2D* node);
  static rt::Task<> character_spin(rt::Node2D* node, int reps, double speed);
  rt::Task<> reset_trans();
  rt::Task<> wait_cry();

  // ---- battles and rewards
  // A hub battle against that team (globals.enemy is the caller's to set).
  void start_battle(const std::string& team_key);
  // Returns once the running battle is over or gone, checking every 0.5 s; at once without one.
  rt::Task<> wait_battle_end();
  void get_item(const std::string& item_key);
  void get_bp(int amount);

  // ---- answers of choice lists, stored by a deferred call for the sequence to read after speak
  int marlock_decision_index = 0;
  bool quellan_decision_value = false;
  void marlock_decision(int index) { marlock_decision_index = index; }
  void quellan_decision(bool value) { quellan_decision_value = value; }
  // A script action that runs `setter(value)` on this director at the end of the frame.
  template <class T>
  DialogueAction deferred(void (CutsceneDirector::*setter)(T), T value);
  // A script action that runs `step(*this)` at the end of the frame.
  DialogueAction deferred(void (*step)(CutsceneDirector&));

  // ---- the finals' audience, in seat order until the ceremony shuffles it
  std::vector<rt::Ref<NpcActor>> audience_nodes;

  // ---- run start, stage advance, warps (run_flow.cpp)
  void game_start() override;
  void LC_start() override;
  void advance_time() override;
  void up_stairs() override;
  void down_stairs() override;
  void vexil_room() override;
  void office_warp() override;

  // ---- story events by name
  void play_event(const std::string& event) override;
  rt::Task<> opening_letter() override;
  // Whether a sequence of that name can be started.
  static bool playable(std::string_view event);
  // The names asked for that could not be, each logged once.
  const std::set<std::string>& missing_events() const { return missing_; }

  // Trigger areas, map objects and the pause menu's two questions.
  void end_game() override { play_event("end_game"); }
  void cant_leave() override { play_event("cant_leave"); }
  void marlock_event() override { play_event("marlock_event"); }
  void dravic_event() override { play_event("dravic_event"); }
  void sefira_event() override { play_event("sefira_event"); }
  void sefira_event2() override { play_event("sefira_event2"); }
  void anything_stupid() override { play_event("anything_stupid"); }
  void quellan_event() override { play_event("quellan_event"); }
  void telvin_event() override { play_event("telvin_event"); }
  void meridane_warp() override { play_event("meridane_warp"); }
  void door_emberlyn() override { play_event("door_emberlyn"); }
  void tzr_warp_out() override { play_event("tzr_warp_out"); }
  void varkul_event() override { play_event("varkul_event"); }
  void glitchel_area() override { start_beside("glitchel_area"); }
  void zorath_event() override { play_event("zorath_event"); }
  void get_letter() override { play_event("get_letter"); }
  void interact_korv() override { play_event("interact_korv"); }
  void tzr_door() override { play_event("tzr_door"); }
  void menorah() override { play_event("menorah"); }
  void interact_truck() override { play_event("interact_truck"); }
  void office_pc() override { play_event("office_pc"); }
  void suspend_game_event() override;
  void quit_game_event() override;

  // Starts the sequence of that name beside whatever runs; false, logged once per name, when it
  // is not playable yet.
  bool start_beside(const std::string& event);
  // Runs the sequence of that name to its end inside the caller's own task; over at once, logged
  // once per name, when it is not playable yet.
  rt::Task<> run_event(std::string event);

  // ---- the run's nodes, for the sequences (each may be null while the level is built or freed)
  Globals& globals() const;
  MenusNode* menus() const;
  NpcData* npc() const;
  HubLevel* level() const;
  rt::Node2D* player() const;
  rt::AudioPlayer* bgm_player() const;
  rt::Node* battle_holder() const;

  // The sequences themselves, started by the names above.
  rt::Task<> run_game_start();
  rt::Task<> run_LC_start();
  rt::Task<> run_advance_time();
  rt::Task<> fade_warp(rt::Vec2 point);
  rt::Task<> run_office_warp();

 private:
  rt::Task<> start_up();
  rt::Task<> pick_starter_deck();
  rt::Task<> wait_for_card_reveal();
  void undo_special_view();
  rt::Task<> show_stage_banner(std::string banner);
  rt::Task<> static_flicker(float music_db);
  rt::Task<> from_pause_menu(std::string event);
  rt::ColorRect* static_noise() const;
  void fade_bgm_to(double volume);
  void tween_tint(const char* from, const char* to, double seconds);
  void note_missing(const std::string& event);

  rt::Ref<rt::AudioPlayer> cuts_player_;
  rt::Ref<rt::ColorRect> screen_tint_;
  rt::Ref<rt::Camera2D> camera_;
  rt::Ref<rt::ColorRect> static_noise_;
  std::set<std::string> missing_;
};

template <class T>
DialogueAction CutsceneDirector::deferred(void (CutsceneDirector::*setter)(T), T value) {
  rt::Ref<CutsceneDirector> self(this);
  return [self, setter, value] {
    if (!self || !self->tree()) return;
    self->tree()->defer(self.get(), [self, setter, value] {
      if (self) (self.get()->*setter)(value);
    });
  };
}

// The hub level of a run with its director, as the scene registry makes it.
std::unique_ptr<HubLevel> make_level_scene();

}  // namespace game
