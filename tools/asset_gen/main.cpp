// Writes the game's generated art and sounds under <out>/Files from the sources in <assets>.
//   vesling_asset_gen <assets> <out> [<frame colours> [<character keys>]]
// The optional files hold "frame colour" lines (the species colour of each creature frame) and
// the character keys that need a character sheet, one a line, beside those the looks source
// names.

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>

#include "creature_sheet.h"
#include "hub_layout.h"
#include "hub_props.h"
#include "hub_tiles.h"
#include "hub_tmj.h"
#include "icons.h"
#include "people.h"
#include "synth.h"
#include "text_source.h"
#include "wav.h"

namespace fs = std::filesystem;
using namespace asset_gen;

namespace {

FrameColours read_frame_colours(const fs::path& path) {
  FrameColours colours;
  for (const auto& line : read_source(path)) {
    const auto words = split_words(line.text);
    if (words.size() != 2) fail_at(path, line.number, "expected: frame colour");
    colours.emplace(static_cast<int>(parse_number(words[0], path, line.number)), words[1]);
  }
  return colours;
}

void write_sprites(const ArtSources& art, const FrameColours& colours, const fs::path& files) {
  const fs::path sprites = files / "Sprites";
  fs::create_directories(sprites / "ColorIcons");
  fs::create_directories(sprites / "Hub");
  for (const auto& [name, picture] : draw_hub_props(art.palettes)) {
    save_png(picture, sprites / "Hub" / (name + ".png"));
  }
  save_png(build_creature_sheet(art, colours), sprites / "creatures.png");
  save_png(draw_decoy(art), sprites / "substitute.png");
  for (const auto& [colour, palette] : art.palettes.colours) {
    save_png(draw_colour_icon(art, colour), sprites / "ColorIcons" / (colour + ".png"));
  }
}

// The hub's tile set and its map, which names the tile set by its path from the map's folder.
void write_hub_map(const fs::path& assets, const fs::path& files) {
  const fs::path tiles = files / "Sprites" / "Tiles";
  const fs::path level = files / "Scenes" / "Level";
  fs::create_directories(tiles);
  fs::create_directories(level);
  save_png(draw_hub_tiles(read_tile_styles(assets / "maps" / "hub_looks.txt")),
           tiles / "hub_tiles.png");
  const fs::path source = assets / "maps" / "hub_layout.txt";
  const HubLayout layout = read_hub_layout(source);
  const std::string json =
      hub_map_json(layout, build_hub_grid(layout, source), "../../Sprites/Tiles/hub_tiles.png");
  write_file(level / "level_scene.tmj", std::vector<std::uint8_t>(json.begin(), json.end()));
}

std::set<std::string> read_character_keys(const fs::path& path) {
  std::set<std::string> keys;
  for (const auto& line : read_source(path)) keys.insert(line.text);
  return keys;
}

// A character sheet for every key; the clone creature's own two-column sheet; the sleeping
// grass gym leader; and the player's retro walking and surfing sheets in the handheld's shades.
void write_people(const fs::path& assets, const fs::path& files, std::set<std::string> keys,
                  const PaletteSet& palettes) {
  const fs::path characters = files / "Sprites" / "Characters";
  fs::create_directories(characters);
  const PeopleSource people = read_people(assets / "characters" / "looks.txt");
  for (const auto& [key, look] : people.looks) keys.insert(key);
  const Palette& handheld = ramp_palette(palettes, "handheld");
  for (const auto& key : keys) {
    const PersonLook look = look_for(people, key);
    const Image sheet = key == "Kalvoth" ? draw_clone_sheet(look) : draw_character_sheet(look);
    save_png(people.retro.count(key) ? to_ramp(sheet, handheld) : sheet,
             characters / (key + ".png"));
  }
  save_png(draw_sleeping_sheet(look_for(people, "Lunette")), characters / "Lunette_sleep.png");
  const PersonLook player = look_for(people, "Avel");
  save_png(to_ramp(draw_character_sheet(player), handheld), characters / "AvelKQV.png");
  save_png(to_ramp(draw_surfing_sheet(player), handheld), characters / "SurfKQV.png");
}

// Every sources/sounds/<path>.txt becomes SoundEffects/<path>.wav.
int write_sounds(const fs::path& sources, const fs::path& files) {
  int count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(sources)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".txt") continue;
    fs::path target = files / "SoundEffects" / fs::relative(entry.path(), sources);
    target.replace_extension(".wav");
    fs::create_directories(target.parent_path());
    write_file(target, encode_wav(to_pcm16(render_sound(read_sound(entry.path()))), kSampleRate));
    ++count;
  }
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 5) {
    std::fprintf(stderr, "usage: %s <assets> <out> [<frame colours> [<character keys>]]\n",
                 argv[0]);
    return 2;
  }
  const auto started = std::chrono::steady_clock::now();
  try {
    const fs::path assets = argv[1];
    const fs::path files = fs::path(argv[2]) / "Files";
    const FrameColours colours = argc >= 4 ? read_frame_colours(argv[3]) : FrameColours{};
    const ArtSources art = load_art_sources(assets);
    write_sprites(art, colours, files);
    write_hub_map(assets, files);
    write_people(assets, files, argc == 5 ? read_character_keys(argv[4]) : std::set<std::string>{},
                 art.palettes);
    const int sounds = write_sounds(assets / "sounds", files);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    std::printf("asset_gen: creature sheet, icons and %d sounds in %.2f s\n", sounds, took.count());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "asset_gen: %s\n", e.what());
    return 1;
  }
  return 0;
}
