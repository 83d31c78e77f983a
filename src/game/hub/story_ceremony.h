#pragma once
// The close of a hub run: the finals' audience taking its seats, the professor presenting the
// champion, the ceremony once the champion is beaten (the clear, the prize, the emptied hall
// and the run's `endgame` flag), the front door before and after it, and the pause menu's two
// questions that end a run early (abandon it, or suspend it for Continue).
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/hub/story_event_table.h"
#include "game/opponents/npc_progression.h"

namespace game {

// The seats of the finals' audience, in seat order, with the way each looks.
struct AudienceSeat {
  MapPoint point;
  std::string_view facing;
};
std::span<const AudienceSeat> audience_seats();
// Standing room in the corridor, filled after the seats; everyone there looks left.
std::span<const MapPoint> corridor_places();
// The trainers the audience is drawn from: the hub's trainer list without the finals' champion
// candidates.
std::vector<std::string> audience_pool();

// What is said as the professor presents a champion: the champion's own pages, then those of
// the first three spectators, and for some champions one more page from the third a second
// later.
struct ChampionPresentation {
  std::string_view champion;
  std::vector<std::string> champion_pages;
  std::vector<std::vector<std::string>> audience_pages;
  std::string encore;  // empty for none
};
std::span<const ChampionPresentation> champion_presentations();
// The row of that champion; Kestin's for a key without one of its own.
const ChampionPresentation& champion_presentation(std::string_view champion);

// place_audience, setup_champion, champion_beaten, champion_won, cant_leave, end_game,
// quit_game_event, quit_game, suspend_game_event, suspend_game.
std::span<const StoryEvent> ceremony_events();

}  // namespace game
