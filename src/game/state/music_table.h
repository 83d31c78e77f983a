#pragma once
// The game's music and the story's sound effects by role: every track's resource path with the
// loop offset it is played with, and the paths of the sounds the story events play. The files
// are made by the asset generator from assets/music and assets/sounds.
#include <array>
#include <vector>

namespace game {

struct MusicTrack {
  const char* path;
  // Seconds from which the track repeats each time it reaches its end; negative plays it once.
  // Every track starts from its beginning unless a scene says otherwise.
  double loop_offset;
};

namespace music {

// clang-format off
inline constexpr MusicTrack title                 {"Files/BGMs/title.ogg",                8.0};
// The hub by stage, 0 to 3.
inline constexpr std::array<MusicTrack, 4> hub = {{
    {"Files/BGMs/hub_0.ogg", 7.2}, {"Files/BGMs/hub_1.ogg", 7.2},
    {"Files/BGMs/hub_2.ogg", 4.0}, {"Files/BGMs/hub_3.ogg", 13.0}}};
// Hub battles by stage; stage 3 is the champion's.
inline constexpr std::array<MusicTrack, 4> battle = {{
    {"Files/BGMs/battle_0.ogg", 15.7}, {"Files/BGMs/battle_1.ogg", 23.4},
    {"Files/BGMs/battle_2.ogg", 16.7}, {"Files/BGMs/battle_3.ogg", 13.3}}};
// A won battle by stage; each plays once.
inline constexpr std::array<MusicTrack, 4> victory = {{
    {"Files/BGMs/victory_0.ogg", -1}, {"Files/BGMs/victory_1.ogg", -1},
    {"Files/BGMs/victory_2.ogg", -1}, {"Files/BGMs/victory_3.ogg", -1}}};
inline constexpr MusicTrack clone_boss_battle     {"Files/BGMs/battle_clone.ogg",         0.0};
inline constexpr MusicTrack otherworld_battle     {"Files/BGMs/battle_otherworld.ogg",    7.5};
inline constexpr MusicTrack otherworld_talk       {"Files/BGMs/otherworld_talk.ogg",      6.0};
// The retro handheld mode's four-channel tracks. The champion room is started 12 s in, the
// surfing and volcanic town tracks 7 s in: each at its loop offset, past its intro.
inline constexpr MusicTrack retro_champion_room   {"Files/BGMs/retro_champion_room.ogg", 12.0};
inline constexpr MusicTrack retro_rival_battle    {"Files/BGMs/retro_rival_battle.ogg",   3.2};
inline constexpr MusicTrack retro_wild_battle     {"Files/BGMs/retro_wild_battle.ogg",    3.5};
inline constexpr MusicTrack retro_capture         {"Files/BGMs/retro_capture.ogg",        -1};
inline constexpr MusicTrack retro_victory         {"Files/BGMs/victory_retro.ogg",        -1};
inline constexpr MusicTrack retro_surfing         {"Files/BGMs/retro_surfing.ogg",        7.0};
inline constexpr MusicTrack retro_volcanic_town   {"Files/BGMs/retro_volcanic_town.ogg",  7.0};
// clang-format on

}  // namespace music

// Sound effects of the story events and boss battles, beside the battle's own (hit, burn, ...).
namespace sounds {

inline constexpr const char* stage_banner = "Files/SoundEffects/stage_banner.wav";
// The weakness hit of the battle is the super-effective hit of the story too.
inline constexpr const char* super_effective_hit = "Files/SoundEffects/hit_strong.wav";
inline constexpr const char* normal_hit = "Files/SoundEffects/hit.wav";
inline constexpr const char* burn = "Files/SoundEffects/burn.wav";
inline constexpr const char* retro_button = "Files/SoundEffects/retro_button.wav";
inline constexpr const char* boulder_push = "Files/SoundEffects/boulder_push.wav";
inline constexpr const char* pirra_cry = "Files/SoundEffects/cry_pirra.wav";
inline constexpr const char* glitch_cry = "Files/SoundEffects/cry_glitchel.wav";
inline constexpr const char* run_away = "Files/SoundEffects/run_away.wav";
inline constexpr const char* warp_out = "Files/SoundEffects/warp_out.wav";
inline constexpr const char* boss_spawn = "Files/SoundEffects/spawn.wav";
inline constexpr const char* projectile = "Files/SoundEffects/projectile.wav";
// The clone boss's hum; it loops from its start for as long as its scene lasts.
inline constexpr MusicTrack hum{"Files/SoundEffects/hum.wav", 0.0};

}  // namespace sounds

// Every track above, then the hum, for the checks that walk them all.
const std::vector<MusicTrack>& all_music();
// Every story sound above but the hum.
const std::vector<const char*>& all_story_sounds();

}  // namespace game
