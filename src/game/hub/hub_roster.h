#pragma once
// The roster of a stage: who stands in the hall and in which role. It writes each NPC's dialogue
// code (the actors then place themselves from those codes): the fixed trainers of the stage,
// twelve drawn battle trainers (the champion alone at the finals), the chance guests, up to three
// story or pair events from the shuffled event list, and fifteen idle bystanders.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/opponents/npc_progression.h"

namespace rt {
class Random;
}

namespace game {

// The pair and special events that place their own people a moment after the roster.
enum class EventSetup {
  blue_dravic,
  vessa_rhosyn,
  oriane_dessa,
  palmiro_norvia,
  orsik_gribble,
  blue_kqv,
  tobin_n,
  hazen,
  belisse_dunmore,
  tzr,
};

// One person an event set-up places: the map point (snapped on placement) and the facing.
struct SetupPlacement {
  std::string_view npc;
  MapPoint point;
  Facing facing;
};

struct EventSetupRow {
  EventSetup setup;
  std::string_view code;  // given to every placed person
  std::vector<SetupPlacement> placements;
  bool direction_locked;
};

// The row of a set-up.
const EventSetupRow& event_setup_row(EventSetup setup);

// The hub level's lists the roster walks and shrinks: they start from these literals with every
// new level, `events` shuffled.
struct RosterLists {
  std::vector<std::string> trainers;  // the 79 keys of hub_trainer_keys()
  std::vector<std::string> events;    // the 25 event keys
  int event_index = 0;                // positions of `events` used up

  static RosterLists initial();
};

struct RosterContext {
  int stage = 0;
  std::string player_name;
  bool velmire_event = false;  // the run flag that brings Pell back at stage 2
};

struct RosterOutcome {
  std::vector<std::string> chosen;    // every key that has its role for the stage
  std::vector<std::string> trainers;  // the fixed and drawn battle trainers, given "1"
  std::vector<std::string> events;    // the event keys placed, in walk order
  std::vector<EventSetup> setups;     // to start, in the order the walk placed them
  std::vector<std::string> idle;      // the bystanders, given "0"
  std::optional<std::string> champion;
};

// Rewrites the codes of a stage in `progression` and shrinks `lists` as the run goes on.
// Position 0 of the shuffled event list is never used, `event_index` counts used positions, and
// a stage-1 walk that passed over chosen keys can let stage 2 place an event again.
RosterOutcome choose_stage_roster(RosterLists& lists, ProgressionTable& progression,
                                  const RosterContext& context, rt::Random& random);

}  // namespace game
