// Writes what the asset generator needs of the game's tables:
//   vesling_frame_colours <frame colours> [<character keys>]
// the species colour of every creature frame, "frame colour" a line (where species share a
// frame, the first in table order names its colour), and every character key that needs a
// character sheet, one a line. A file is rewritten only when its text changes, so a game change
// that leaves those tables alone does not redraw the art.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "game/opponents/npc_progression.h"
#include "game/state/progress_keys.h"
#include "game/state/species_catalogue.h"

namespace {

std::string frame_colour_text() {
  const game::SpeciesCatalogue catalogue;
  std::map<int, game::Colour> colours;
  for (const auto& key : catalogue.keys()) {
    const auto& record = catalogue.rix(key);
    colours.emplace(record.sprite, record.color);
  }
  std::ostringstream text;
  for (const auto& [frame, colour] : colours) text << frame << ' ' << game::key_of(colour) << '\n';
  return text.str();
}

// Everyone who needs a character sheet: the League Challenge characters and the hub's people.
std::string character_key_text() {
  std::set<std::string> keys;
  for (const auto key : game::lc_character_keys()) keys.emplace(key);
  for (const auto& [key, entry] : game::initial_progression()) keys.insert(key);
  std::ostringstream text;
  for (const std::string& key : keys) text << key << '\n';
  return text.str();
}

std::string file_text(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_if_changed(const std::string& path, const std::string& text) {
  if (std::filesystem::exists(path) && file_text(path) == text) return;
  std::ofstream out(path, std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error(path + ": cannot write");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: %s <frame colours> [<character keys>]\n", argv[0]);
    return 2;
  }
  try {
    write_if_changed(argv[1], frame_colour_text());
    if (argc == 3) write_if_changed(argv[2], character_key_text());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vesling_frame_colours: %s\n", e.what());
    return 1;
  }
  return 0;
}
