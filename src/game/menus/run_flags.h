#pragma once
// The run flags a mode entry sets, all at once: the computer never commands the player's side
// in a mode the player starts, and every flag a mode does not name is switched off.
#include "game/state/globals.h"

namespace game {

struct RunFlags {
  bool normal_mode = false;
  bool LC_mode = false;
  bool sv_mode = false;
  bool versus_mode = false;
  bool kalvoth_mode = false;
  bool test_mode = false;
};

inline void set_run_flags(Globals& globals, const RunFlags& flags) {
  globals.auto_battle = false;
  globals.normal_mode = flags.normal_mode;
  globals.LC_mode = flags.LC_mode;
  globals.sv_mode = flags.sv_mode;
  globals.versus_mode = flags.versus_mode;
  globals.kalvoth_mode = flags.kalvoth_mode;
  globals.test_mode = flags.test_mode;
}

// The flags of the entries that start a run or a mode.
inline constexpr RunFlags kNormalRun{.normal_mode = true};
inline constexpr RunFlags kLeagueChallengeRun{.normal_mode = true, .LC_mode = true};
inline constexpr RunFlags kKalvothRun{.LC_mode = true, .kalvoth_mode = true};
inline constexpr RunFlags kVersusRun{.versus_mode = true, .test_mode = true};
inline constexpr RunFlags kSelvaneRun{.sv_mode = true};

}  // namespace game
