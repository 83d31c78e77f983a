#pragma once
// The retro handheld mode (`kqv`): a part of the hub shown as an old handheld game. Switching
// it on brings static, a close fixed camera, the player's old sprite and slow steps; the
// events of the mode speak through a two-line box that types letter by letter and cannot be
// hurried. Every retro track plays at the base music level whatever the music option says.
//
// Entry points for the other sequences of the director (the keyboard door, the ship warp, the
// glitch encounter): activate_kqv_mode switches it on at once; deactivate_kqv_mode is started
// without waiting and takes about 0.5 s plus the static; kqv_static_done waits for the static.
#include <string>

#include "game/state/music_table.h"
#include "runtime/core/node.h"
#include "runtime/core/task.h"

namespace game {

class CutsceneDirector;

// The old handheld's sheets of the player: on foot and surfing.
inline constexpr const char* kRetroWalkSheet = "AvelKQV";
inline constexpr const char* kRetroSurfSheet = "SurfKQV";
// The music level of the mode (the default option's level).
inline constexpr float kRetroMusicDb = -15;

// The director's retro state, kept with the director so that each run starts it afresh.
class RetroState : public rt::Node {
 public:
  RetroState() : rt::Node("RetroState") {}
  // The lock loop runs while this is set.
  bool kqv_locking = false;
  // 1: the old man of the retro town says his second line next.
  int old_man_state = 0;
  // 1 once the old lady has talked.
  int old_lady_state = 0;
};
RetroState& retro_state(CutsceneDirector& director);

void activate_kqv_mode(CutsceneDirector& director);
rt::Task<> deactivate_kqv_mode(CutsceneDirector& director);
// Returns once the static of the last switch has played out.
rt::Task<> kqv_static_done(CutsceneDirector& director);
// A retro track on the hub's music player from `from_seconds`, at the mode's level.
void play_retro_track(CutsceneDirector& director, const MusicTrack& track, double from_seconds = 0);

// ---- the retro message box
rt::Task<> kqv_show_messagebox(CutsceneDirector& director);
rt::Task<> kqv_hide_messagebox(CutsceneDirector& director);
rt::Task<> kqv_reset_messagebox(CutsceneDirector& director);
// Until Accept is pressed anew or Cancel is held (holding it runs through the pages).
rt::Task<> kqv_message_input(CutsceneDirector& director);
// Types the text, 0.05 s after each character that is not a space; nothing hurries it.
rt::Task<> spell_kqv(CutsceneDirector& director, std::string text);
// A page: typed, answered, cleared. The last page of a run closes the box instead.
rt::Task<> kqv_page(CutsceneDirector& director, std::string text);
rt::Task<> kqv_last_page(CutsceneDirector& director, std::string text);

// Keeps the player locked, rewriting it every 0.01 s, until retro_state().kqv_locking is
// cleared; then frees the player. Started without waiting.
rt::Task<> kqv_lock_loop(CutsceneDirector& director);

}  // namespace game
