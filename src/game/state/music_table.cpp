/*
 * Gathers the track and sound constants into two flat lists, each built on its first call and
 * shared by later ones.
 */
#include "game/state/music_table.h"

namespace game {

const std::vector<MusicTrack>& all_music() {
  static const std::vector<MusicTrack> tracks = [] {
    std::vector<MusicTrack> all = {music::title};
    // Stage arrays go in whole, hub first: 1 title, 3 x 4 stage tracks and the 11 below make 24.
    for (const auto* stages : {&music::hub, &music::battle, &music::victory})
      all.insert(all.end(), stages->begin(), stages->end());
    all.insert(all.end(),
               {music::clone_boss_battle, music::otherworld_battle, music::otherworld_talk,
                music::retro_champion_room, music::retro_rival_battle, music::retro_wild_battle,
                music::retro_capture, music::retro_victory, music::retro_surfing,
                music::retro_volcanic_town, sounds::hum});
    return all;
  }();
  return tracks;
}

// These are bare paths without a loop offset; the hum has one and so sits in all_music.
const std::vector<const char*>& all_story_sounds() {
  static const std::vector<const char*> paths = {
      sounds::stage_banner, sounds::super_effective_hit, sounds::normal_hit,
      sounds::burn,         sounds::retro_button,        sounds::boulder_push,
      sounds::pirra_cry,    sounds::glitch_cry,          sounds::run_away,
      sounds::warp_out,     sounds::boss_spawn,          sounds::projectile};
  return paths;
}

}  // namespace game
