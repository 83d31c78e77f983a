#pragma once
// Turns a script of the dialogue table into the form the speech boxes play: pages and choice
// lists as they stand, each action a deferred call of the NPC data node's operation. Reaching
// an action queues the call for the end of the frame and the box goes on at once; calls reached
// in one frame run in the order they were reached.
#include <string>

#include "game/battle/dialogue_script.h"
#include "game/opponents/dialogue_table.h"
#include "runtime/core/node.h"

namespace game {

// The operations a script can call, implemented by the NPC data node.
class DialogueActions {
 public:
  virtual ~DialogueActions() = default;

  virtual void update_dialogue_progression(const std::string& npc, const std::string& code) = 0;
  virtual void reset_npc_facing(const std::string& npc) = 0;
  virtual void start_battle(const std::string& team) = 0;
  virtual void get_booster(const std::string& colour_word) = 0;
  virtual void play_cutscene(const std::string& event) = 0;
  virtual void get_card(const std::string& species, int level) = 0;
  virtual void show_trade_status() = 0;
  virtual void trade_vesling() = 0;
  virtual void show_card_shop() = 0;
  virtual void show_item_shop() = 0;
  virtual void get_item(const std::string& item) = 0;
  virtual void toggle_hazen() = 0;
  virtual void toggle_mordane() = 0;
};

// Calls the operation an action names, at once.
void perform(const NpcAction& action, DialogueActions& actions);

// The playable form of `script`. Its actions defer their calls through `owner`'s tree and are
// dropped once `owner` is freed; `actions` must live as long as `owner` (they are usually the
// same node).
DialogueScript bind_script(const NpcScript& script, rt::Node& owner, DialogueActions& actions);

}  // namespace game
