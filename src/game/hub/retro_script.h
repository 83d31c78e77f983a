#pragma once
// What is said in the retro handheld mode. Retro pages are typed into the handheld's box: at
// most two lines of kRetroLineWidth characters, words two spaces apart. Corvan's own lines
// around the handheld are ordinary pages of his speech box.
#include <string>
#include <vector>

namespace game {

inline constexpr std::size_t kRetroLineWidth = 20;

struct RetroScript {
  // Corvan in the hall, before the handheld is switched on.
  std::string rival_invite;              // 1 page, then he shows the TV
  std::vector<std::string> rival_tells;  // 2 pages
  std::vector<std::string> rival_lends;  // 2 pages, then the handheld goes on
  // The champion of the old save, in the handheld.
  std::vector<std::string> champion_boasts;   // 5 pages
  std::string champion_challenge;             // 1 page
  std::vector<std::string> champion_dismay;   // 3 pages, when the player won
  std::vector<std::string> champion_triumph;  // 4 pages, when the player lost
  // The truck of the retro ship. The push names the first unit of the box, in capitals.
  std::string truck_push;          // "{NAME}" stands for the unit's name
  std::string truck_push_unnamed;  // with an empty box
  std::string wild_appears;
  std::string got_away;
  std::string ball_thrown;  // always names the default character
  std::string caught;
  // The retro town's residents and its gym door.
  std::string old_man_first;
  std::string old_man_second;
  std::string old_lady_first;
  std::string old_lady_second;
  std::string gym_locked;
};

const RetroScript& retro_script();

// Every retro page of the script, for the checks.
std::vector<std::string> retro_pages(const RetroScript& script);

}  // namespace game
