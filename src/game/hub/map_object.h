#pragma once
// A solid thing of the hub that reacts to Accept like a person does (a map object under the
// hub's `Objects`): a capture ball, the letter, the doors, the menorah, the truck, the office
// computer. Its kind (`obj_name`) picks the story sequence it starts; the one-time kinds go
// inert for the rest of the run once used.
#include <string>

#include "game/hub/hub_player.h"
#include "runtime/physics/grid_body.h"

namespace rt {
class Sprite;
class TriggerArea;
}  // namespace rt

namespace game {

class MapObject : public rt::GridBody, public Interactable {
 public:
  MapObject(std::string name, std::string kind);

  std::string obj_name;
  // "off" takes Accept; "on" (a used one-time object) ignores it.
  std::string dialogue_state = "off";

  rt::Sprite* sprite = nullptr;
  rt::TriggerArea* npc_area = nullptr;

  // Stands on its tile's centre; the truck's area covers the truck's whole width.
  void ready() override;
  rt::Task<> interact() override;
};

}  // namespace game
