#pragma once
// The walking player (`Player`, under the hub's `Actors`, registered as `globals.player`): a
// body that steps tile by tile on the 48 px grid and never into anything solid, runs while Info
// is held, talks to whatever stands in front of it on Accept through its probe `NPCDetect`, and
// opens the pause menu on Cancel. It carries the camera that follows it, gliding within drag
// margins, its own speech box for its lines in cutscenes, and the clone creature's sprite for
// Kalvoth Mode. In League Challenge and Kalvoth Mode it plays the chosen character, and a new
// League Challenge run starts with that character's starters in the box.
#include <string>
#include <vector>

#include "game/battle/speech_box.h"
#include "game/menus/pause_menu.h"
#include "game/state/character_sheet.h"
#include "game/state/hub_interface.h"
#include "runtime/physics/grid_body.h"

namespace rt {
class AnimationPlayer;
class AudioPlayer;
class Camera2D;
class Sprite;
class TriggerArea;
}  // namespace rt

namespace game {

class Globals;

enum class PlayerState { free, locked };

// The layer of the interaction areas of people and map objects, which only the probe sees.
inline constexpr uint32_t kInteractionLayer = 2;

// What the probe talks to on Accept: the owner of an interaction area (an NPC actor, a map
// object).
class Interactable {
 public:
  virtual ~Interactable() = default;
  virtual rt::Task<> interact() = 0;
};

class HubPlayer : public rt::GridBody,
                  public HubPlayerInterface,
                  public PauseMenuPlayer,
                  public SpeechBoxOwner,
                  public Speaker {
 public:
  HubPlayer();

  PlayerState state = PlayerState::free;
  std::string facing_direction = "down";
  bool moving = false;
  bool is_running = false;
  // Pixels per walking sub-step; divides the tile size.
  int speed = 4;
  int tile_size = 48;
  // The character played; the scene may set it before the player is ready.
  std::string name = "Avel";
  // Rectangles the camera keeps within while the player stands in one (the map's camera
  // regions); outside all of them the camera is free.
  std::vector<rt::Rect2> camera_regions;

  rt::Sprite* sprite = nullptr;
  rt::AnimationPlayer* anm_player = nullptr;
  rt::TriggerArea* npc_detect = nullptr;
  rt::Camera2D* camera = nullptr;
  rt::AudioPlayer* gui_player = nullptr;
  rt::Sprite* kalvoth_sprite = nullptr;
  rt::AnimationPlayer* kalvoth_player = nullptr;

  // Registers, takes the character's identity, stands on its tile's centre and shows its sheet
  // and HUD; the hub runs it again when it resumes a run.
  void start_up();
  void ready() override { start_up(); }
  void fixed_update(double dt) override;
  void process(double dt) override;

  // One tile's step (or a turn on the spot in front of something solid), chained on while the
  // direction stays held.
  rt::Task<> move(std::string direction);
  void animate_stop_walk();
  rt::Task<> force_stop_walk();
  // Turns the probe to the facing, so Accept reaches the tile in front.
  void set_npc_detect();
  // The chosen character's identity and, in a new League Challenge run, starters.
  void setup_LC();
  // Shows the standing frame of `facing_direction` on the sprite in use.
  void show_standing_frame();
  // The animation player walking uses now: the clone creature's while it is shown.
  rt::AnimationPlayer& walk_player() const;

  void play_cursor_SE() override;
  void play_accept_SE() override;
  void play_cancel_SE() override;
  void play_buzzer_SE();

  // HubPlayerInterface, PauseMenuPlayer, Speaker
  bool is_free() const override { return state == PlayerState::free; }
  void lock() override { state = PlayerState::locked; }
  const std::string& player_name() const override { return name; }
  void set_player_name(std::string player) override { name = std::move(player); }
  void set_player_free(bool free) override;
  SpeechBox& speech_box() override { return *speech_box_; }
  rt::Task<> dialogue_closed() override;

 private:
  Globals& globals() const;
  bool battle_running() const;
  bool held(rt::Action action) const;
  bool just_pressed(rt::Action action) const;
  void read_walk_input();
  void interact_in_front();
  void keep_camera_in_region();
  void play_sound(const char* resource);
  rt::Task<> show_clone_after_start();

  SpeechBox* speech_box_ = nullptr;
  bool clone_shown_ = false;
};

}  // namespace game
