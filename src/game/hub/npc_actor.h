#pragma once
// A person of the hub other than the player (an NPC actor under the hub's `Actors`): a body on
// the grid with its character sheet, walk cycles, emote balloon, sound player, speech box and
// the interaction area the player's probe finds. It knows only its character key; where it
// stands, which way it looks and what it says follow from that key's progression entry and
// dialogue. It places itself whenever the roster changes, talks when the player presses Accept
// in front of it or when a battle or a cutscene asks it to, and after a battle hands over the
// booster the run is owed.
#include <string>
#include <string_view>

#include "game/battle/speech_box.h"
#include "game/hub/hub_player.h"
#include "game/state/hub_interface.h"
#include "runtime/physics/grid_body.h"

namespace rt {
class AnimationPlayer;
class AudioPlayer;
class Sprite;
class TriggerArea;
}  // namespace rt

namespace game {

class Globals;
class NpcData;

class NpcActor : public rt::GridBody,
                 public NpcActorInterface,
                 public Interactable,
                 public SpeechBoxOwner,
                 public Speaker {
 public:
  explicit NpcActor(std::string key, std::string facing = "none");

  std::string facing_direction;
  bool direction_locked = false;
  int tile_size = 48;

  rt::Sprite* sprite = nullptr;
  rt::AnimationPlayer* anm_player = nullptr;
  rt::AudioPlayer* gui_player = nullptr;
  rt::TriggerArea* npc_area = nullptr;
  // The clone creature's own sprite and walk, shown instead of the sheet by the actor "Kalvoth".
  rt::Sprite* kalvoth_sprite = nullptr;
  rt::AnimationPlayer* kalvoth_player = nullptr;

  // Places the actor from its progression entry: off the map for "-1" or when it is the player's
  // own character, otherwise (0.02 s later, once the whole roster has its codes) on the place its
  // code picks, facing that place's way, with the staging of the event its code arms.
  void setup_npc() override;
  rt::Task<> place_from_code();
  // Talks with the player; returns once the box is open (a script that begins with an action
  // opens none) and the talk runs on.
  rt::Task<> interact() override;
  void face_player();
  void face_facing_direction() override;
  void face_direction(Facing facing) override;
  void set_direction_locked(bool locked) override { direction_locked = locked; }
  void set_dialogue_off() override;
  // current_dialogue = the script of this actor's code, playable.
  void update_dialogue();
  // Hands over a booster of that colour through the NPC data.
  void get_booster(const std::string& colour_word);
  // The actor's code in the progression table, "-1" when it has no entry.
  std::string code() const;

  void play_cursor_SE() override;
  void play_accept_SE() override;
  void play_cancel_SE() override;
  void play_buzzer_SE();

  // NpcActorInterface, Speaker, SpeechBoxOwner
  rt::Sprite* balloon() override { return balloon_; }
  rt::AnimationPlayer* balloon_player() override { return balloon_player_; }
  const std::string& npc_name() const override { return npc_name_; }
  bool dialogue_off() const override { return speech_box_->is_off(); }
  SpeechBox& speech_box() override { return *speech_box_; }
  // The booster hand-out after a battle, or the player set free.
  rt::Task<> dialogue_closed() override;

 private:
  Globals& globals() const;
  NpcData* npc_data() const;
  int stage() const;
  void stage_event();
  bool owes_booster() const;
  rt::Task<> free_player_when_menus_close();
  rt::Task<> place_dorrins_pair();
  // Another actor of the hub, by key; null when none carries it.
  NpcActor* actor_named(std::string_view key) const;
  void play_sound(const char* resource);

  std::string npc_name_;
  SpeechBox* speech_box_ = nullptr;
  rt::Sprite* balloon_ = nullptr;
  rt::AnimationPlayer* balloon_player_ = nullptr;
};

// Puts a person or a prop on the centre of the tile nearest to `point`.
void place_actor(rt::Node2D& node, rt::Vec2 point);

}  // namespace game
