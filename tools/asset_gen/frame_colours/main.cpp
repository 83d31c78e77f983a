// Writes the species colour of every creature frame, "frame colour" a line, for the asset
// generator:  vesling_frame_colours <file>
// Where species share a frame, the first in table order names its colour. The file is rewritten
// only when its text changes, so a game change that leaves the species table alone does not
// redraw the art.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "game/state/species_catalogue.h"

namespace {

std::string frame_colour_text() {
  const game::SpeciesCatalogue catalogue;
  std::map<int, std::string> colours;
  for (const auto& key : catalogue.keys()) {
    const auto& record = catalogue.rix(key);
    colours.emplace(record.sprite, record.color);
  }
  std::ostringstream text;
  for (const auto& [frame, colour] : colours) text << frame << ' ' << colour << '\n';
  return text.str();
}

std::string file_text(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <file>\n", argv[0]);
    return 2;
  }
  try {
    const std::string text = frame_colour_text();
    if (std::filesystem::exists(argv[1]) && file_text(argv[1]) == text) return 0;
    std::ofstream out(argv[1], std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error(std::string(argv[1]) + ": cannot write");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vesling_frame_colours: %s\n", e.what());
    return 1;
  }
  return 0;
}
