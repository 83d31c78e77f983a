#pragma once
// The story sequences that the hub's trigger areas and map objects start, each a method of the
// cutscene director (`globals.cutscenes`), which implements this. Every one starts its sequence
// and returns at once.
namespace game {

class StoryEvents {
 public:
  virtual ~StoryEvents() = default;

  // Trigger areas.
  virtual void up_stairs() = 0;
  virtual void down_stairs() = 0;
  virtual void vexil_room() = 0;
  virtual void office_warp() = 0;
  virtual void end_game() = 0;
  virtual void cant_leave() = 0;
  virtual void marlock_event() = 0;
  virtual void dravic_event() = 0;
  virtual void sefira_event() = 0;
  virtual void sefira_event2() = 0;
  virtual void anything_stupid() = 0;
  virtual void quellan_event() = 0;
  virtual void telvin_event() = 0;
  virtual void meridane_warp() = 0;
  virtual void door_emberlyn() = 0;
  virtual void tzr_warp_out() = 0;
  virtual void varkul_event() = 0;
  // Runs beside the retro outing, which holds the cutscene on: it must not end it.
  virtual void glitchel_area() = 0;

  // Map objects.
  virtual void zorath_event() = 0;
  virtual void get_letter() = 0;
  virtual void interact_korv() = 0;
  virtual void tzr_door() = 0;
  virtual void menorah() = 0;
  virtual void interact_truck() = 0;
  virtual void office_pc() = 0;
};

}  // namespace game
