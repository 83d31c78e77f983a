#pragma once
// What the game state and the battle ask of the hub (`globals.hotel`), of its cutscene director
// (`globals.cutscenes`), of its NPC actors (`globals.enemy` names the current opponent) and of
// the walking player (`globals.player`), which the hub implements.
#include <string>
#include <vector>

#include "game/state/character_sheet.h"
#include "game/state/unit_record.h"
#include "runtime/core/node.h"
#include "runtime/core/task.h"
#include "runtime/io/value.h"

namespace rt {
class AnimationPlayer;
class Node2D;
class Sprite;
}  // namespace rt

namespace game {

class HubInterface : public rt::Node {
 public:
  using rt::Node::Node;

  // The tournament stage, 0 to 3 (3 = the finals).
  virtual int game_level() const = 0;
  // A new card-shop stock of six units, and the menus' shop rebuilt from it; returns at once.
  virtual void generate_shop_cards() = 0;
  // A new unit of booster colour 0 to 5 (red, blue, green, yellow, white, black), drawn with the
  // stage's odds and card levels.
  virtual Unit booster_pull(int booster_index) = 0;
  // The six cards on sale in the hub card shop.
  virtual const std::vector<Unit>& card_shop_stock() const = 0;
  // The suspended-run record of the run as it stands: values only, no handle of a scene object.
  virtual rt::Value suspend_record() const = 0;
  // The character key of the stage-3 champion; empty before the finals' roster is drawn.
  virtual std::string champion() const { return {}; }
};

class CutscenesInterface : public rt::Node {
 public:
  using rt::Node::Node;

  // Asks whether to open the letter and, on yes, takes it from the bag.
  virtual rt::Task<> opening_letter() = 0;
  // Starts the stage change (banner, the next stage's trainers, 1 BP) and returns at once.
  virtual void advance_time() = 0;
  // The run-start scenes: the professor's opening of a normal run, and the League Challenge's
  // (also Kalvoth Mode's and every resumed run's) arrival in the lobby. Both return at once.
  virtual void game_start() = 0;
  virtual void LC_start() = 0;
  // Starts the story event of that name (a pair battle, a story scene, the champion ceremony)
  // and returns at once.
  virtual void play_event(const std::string& event) = 0;
  // Gives control back after a scene: the player free, the HUD shown, the menus off.
  virtual void end() = 0;
  // The first actor under the hub's `Actors` with that character key, or null. Its `Sprite`
  // shows the character sheet and its `AnimationPlayer` has the four walk cycles.
  virtual rt::Node2D* get_npc_node(const std::string& key) const = 0;
  // Stops the cutscene sound player and plays the sound at that resource path; returns at once.
  virtual void play_sound(const std::string& stream) = 0;
};

// An NPC actor of the hub level. Actors are bodies on the map grid, so the actor class adds this
// beside its node base; callers reach it from the registry's node with dynamic_cast.
class NpcActorInterface {
 public:
  virtual ~NpcActorInterface() = default;

  // The character key, which names the actor's progression entry.
  virtual const std::string& npc_name() const = 0;
  // Talks with the player: the dialogue its progression code picks. Returns once the speech box
  // is open; the talk goes on after that.
  virtual rt::Task<> interact() = 0;
  // The speech box is closed (its `dialogue_state` is off).
  virtual bool dialogue_off() const = 0;
  // Marks the speech box closed, so that interact() opens it again at once.
  virtual void set_dialogue_off() = 0;
  // Places the actor from its progression code (its standing place and facing).
  virtual void setup_npc() = 0;
  // Turns the actor to its stored facing again, or to a new one; a locked direction keeps the
  // actor from turning to the player when talked to.
  virtual void face_facing_direction() = 0;
  virtual void face_direction(Facing facing) = 0;
  virtual void set_direction_locked(bool locked) = 0;
  // The emote balloon over the actor (a sprite of the balloon sheet) and the player of its
  // "popup" animation, which shows it.
  virtual rt::Sprite* balloon() = 0;
  virtual rt::AnimationPlayer* balloon_player() = 0;
};

// The walking player, a body on the map grid like the actors.
class HubPlayerInterface {
 public:
  virtual ~HubPlayerInterface() = default;

  // The player's state is `free`: walking and menu input are taken.
  virtual bool is_free() const = 0;
  // Sets the state `locked`: no walking, no menu.
  virtual void lock() = 0;
  // The character played.
  virtual const std::string& player_name() const = 0;
  virtual void set_player_name(std::string name) = 0;
};

}  // namespace game
