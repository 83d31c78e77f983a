// Writes the game's generated art, sounds and music under <out>/Files from the sources in
// <assets>.
//   vesling_asset_gen <assets> <out> [<frame colours> [<character keys>]]
// The optional files hold "frame colour" lines (the species colour of each creature frame) and
// the character keys that need a character sheet, one a line, beside those the looks source
// names.

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <future>
#include <set>
#include <string>
#include <vector>

#include "coin_sheet.h"
#include "creature_sheet.h"
#include "hub_layout.h"
#include "hub_props.h"
#include "hub_tiles.h"
#include "hub_tmj.h"
#include "icons.h"
#include "music_synth.h"
#include "people.h"
#include "score.h"
#include "synth.h"
#include "text_source.h"
#include "vorbis.h"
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
  save_png(draw_kalvoth_projectile(art), sprites / "kalvoth_projectile.png");
  save_png(draw_pirra_ball(art), sprites / "pirra_ball.png");
  save_png(draw_badge_sheet(art), sprites / "badges.png");
  save_png(draw_item_sheet(art), sprites / "items.png");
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

// Vorbis quality for the music: the chip timbres stay clean at this rate, and the whole
// soundtrack stays small enough for the web page to load quickly.
constexpr float kMusicQuality = 0.1f;

// Every sources/music/<name>.txt becomes BGMs/<name>.ogg. A looping song carries the first frame
// of its loop section in a LOOPSTART comment, so its loop point can be checked against the table
// the game plays it by.
void write_song(const fs::path& source, const fs::path& target) {
  const RenderedSong song = render_song(read_score(source));
  VorbisTags tags = {{"TITLE", source.stem().string()}};
  if (song.loop_frame >= 0) tags.emplace_back("LOOPSTART", std::to_string(song.loop_frame));
  write_file(target, encode_vorbis(song.samples, kSampleRate, kMusicQuality, tags));
}

// Songs render and encode a few at a time (the encoder takes most of the time); a fault in any
// song is reported once all running ones are done.
int write_music(const fs::path& sources, const fs::path& files) {
  fs::create_directories(files / "BGMs");
  std::vector<fs::path> songs;
  for (const auto& entry : fs::directory_iterator(sources)) {
    if (entry.is_regular_file() && entry.path().extension() == ".txt")
      songs.push_back(entry.path());
  }
  constexpr std::size_t kAtOnce = 4;
  for (std::size_t first = 0; first < songs.size(); first += kAtOnce) {
    std::vector<std::future<void>> running;
    for (std::size_t i = first; i < std::min(first + kAtOnce, songs.size()); ++i) {
      fs::path target = files / "BGMs" / songs[i].filename();
      target.replace_extension(".ogg");
      running.push_back(std::async(std::launch::async, write_song, songs[i], target));
    }
    for (auto& song : running) song.wait();
    for (auto& song : running) song.get();
  }
  return static_cast<int>(songs.size());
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
    save_png(build_coin_sheet(art, colours, read_coin_source(assets / "coins.txt")),
             files / "Sprites" / "coins.png");
    write_hub_map(assets, files);
    write_people(assets, files, argc == 5 ? read_character_keys(argv[4]) : std::set<std::string>{},
                 art.palettes);
    const int sounds = write_sounds(assets / "sounds", files);
    const int tracks = write_music(assets / "music", files);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    std::printf("asset_gen: creature sheet, icons, %d sounds and %d tracks in %.2f s\n", sounds,
                tracks, took.count());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "asset_gen: %s\n", e.what());
    return 1;
  }
  return 0;
}
