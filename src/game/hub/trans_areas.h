#pragma once
// The hub's rooms and trigger areas (`TransAreas`, under the hub level). While the player is in
// one room the others lie under their covers (children of the hub's `Covers`, opaque "#ffffff",
// clear "#ffffff00"); entering another room fades the covers over 0.3 s, and the screen's
// shadow border with them. The same node owns the invisible regions of the map that react when
// the player walks in (room entries, stairs, event spots, warps, the front door); they answer
// to the player's body alone and start the director's sequences.
#include <string>
#include <vector>

#include "runtime/core/node.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"

namespace rt {
class GridBody;
class Node2D;
}  // namespace rt

namespace game {

struct HubMap;

class TransAreas : public rt::Node {
 public:
  static constexpr double trans_speed = 0.3;
  // The six room covers, in this order.
  static constexpr const char* areas[] = {"MainHotel", "LeftSide", "RightSide",
                                          "RightRoom", "Storage",  "Office"};
  static constexpr const char* main_hotel = "MainHotel";

  // A trigger region for each area of the map that has a handler; `covers` is the hub's
  // `Covers`.
  TransAreas(const HubMap& map, rt::Node2D& covers);

  // The cover of the room the player is in.
  std::string cur_area = main_hotel;

  // Clears the main hall's cover and darkens the others, 0.1 s after start.
  void ready() override;
  // Fades to `cur_area`: its cover clears, the other rooms darken.
  void transition();
  void set_aux_covers();

  // What a region does when a body comes in or goes out; the regions call these.
  void body_entered(const std::string& area, rt::GridBody* body);
  void body_exited(const std::string& area, rt::GridBody* body);

 private:
  rt::Task<> start_up();
  rt::Node2D* cover(const char* name) const;
  void fade(rt::Node2D& node, const char* colour);
  bool is_player(const rt::GridBody* body) const;

  rt::Ref<rt::Node2D> covers_;
};

}  // namespace game
