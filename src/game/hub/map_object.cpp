/*
 * Turns an Accept on a hub object into the start of a story sequence. The object's kind is looked
 * up in a constant table, which says what to call, whether it works just once and which way the
 * player must face. A new kind needs a row there, since a kind without one ignores Accept.
 */
#include "game/hub/map_object.h"

#include "game/game.h"
#include "game/hub/story_events.h"
#include "game/opponents/dialogue_binding.h"
#include "game/opponents/npc_placement.h"
#include "game/opponents/npc_progression.h"
#include "runtime/physics/trigger_area.h"
#include "runtime/render/sprite.h"

namespace game {

namespace {

// 93 x 44 pixels round the point (-28.5, 2): the whole width of the truck.
constexpr rt::Rect2 kTruckArea{{-75, -20}, {93, 44}};

enum class Reach { always, facing_sideways, facing_right };

// `name` is compared with the object's `obj_name`, so the two must match exactly.
struct ObjectKind {
  const char* name;
  bool once;
  Reach reach;
  void (StoryEvents::*event)();  // null: the front half of the key, handed over here
};

// clang-format off
constexpr ObjectKind kKinds[] = {
    //  kind               once   reach                   sequence
    {"zorath_veslball",    true,  Reach::always,          &StoryEvents::zorath_event},
    {"vexil_veslball",     true,  Reach::always,          nullptr},
    {"letter",             true,  Reach::always,          &StoryEvents::get_letter},
    {"door_korv",          false, Reach::always,          &StoryEvents::interact_korv},
    {"door_tzr",           false, Reach::always,          &StoryEvents::tzr_door},
    {"menorah",            false, Reach::always,          &StoryEvents::menorah},
    {"truck",              false, Reach::facing_sideways, &StoryEvents::interact_truck},
    {"office_pc",          false, Reach::facing_right,    &StoryEvents::office_pc},
    {"door_emberlyn",      false, Reach::always,          &StoryEvents::door_emberlyn},
};
// clang-format on

const ObjectKind* kind_of(const std::string& name) {
  for (const ObjectKind& kind : kKinds)
    if (name == kind.name) return &kind;
  return nullptr;
}

// An empty facing, passed when there is no player, is enough for `always` and fails for the other
// two.
bool within_reach(Reach reach, const std::string& player_facing) {
  switch (reach) {
    case Reach::always:
      return true;
    case Reach::facing_sideways:
      return player_facing == "left" || player_facing == "right";
    case Reach::facing_right:
      return player_facing == "right";
  }
  return false;
}

}  // namespace

MapObject::MapObject(std::string name, std::string kind)
    : rt::GridBody(std::move(name)), obj_name(std::move(kind)) {
  sprite = make_child<rt::Sprite>("Sprite", "Files/Sprites/Hub/" + obj_name + ".png");
  npc_area = make_child<rt::TriggerArea>("NPCArea");
  // A square of 48 x 48 centred on the object. With mask 0 and no monitoring it can be found by
  // others but looks for nothing itself.
  npc_area->shape = {{-24, -24}, {48, 48}};
  npc_area->collision_layer = kInteractionLayer;
  npc_area->collision_mask = 0;
  npc_area->monitoring = false;
}

void MapObject::ready() {
  // Snapped here because add_hub_map() assigns the position after the constructor has run.
  position = snap_to_tile(position);
  if (obj_name == "truck") npc_area->shape = kTruckArea;
}

rt::Task<> MapObject::interact() {
  const ObjectKind* kind = kind_of(obj_name);
  if (dialogue_state == "on" || !kind) co_return;
  Globals& globals = Game::of(*this).globals;
  const auto* player = dynamic_cast<const HubPlayer*>(globals.player.get());
  if (!within_reach(kind->reach, player ? player->facing_direction : std::string())) co_return;
  // Set after the reach test, so a refusal does not use the object up, and before the sequence
  // starts, so a second Accept cannot start it again.
  if (kind->once) dialogue_state = "on";
  // Both go off the map at once; the ball's sequence leaves it standing, inert.
  if (obj_name == "vexil_veslball" || obj_name == "letter") position = kParkedPoint.vec();
  if (!kind->event) {
    if (auto* actions = dynamic_cast<DialogueActions*>(globals.npc.get()))
      actions->get_item("front_half");
    co_return;
  }
  // The sequence returns nothing to wait for, so this task ends as soon as the call returns.
  if (auto* events = dynamic_cast<StoryEvents*>(globals.cutscenes.get())) (events->*kind->event)();
}

}  // namespace game
