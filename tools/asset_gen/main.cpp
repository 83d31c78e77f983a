// Writes the game's generated art and sounds under <out>/Files from the sources in <assets>.
//   vesling_asset_gen <assets> <out> [<frame colours>]
// The optional file holds "frame colour" lines: the species colour of each creature frame.

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "coin_sheet.h"
#include "creature_sheet.h"
#include "icons.h"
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
  save_png(build_creature_sheet(art, colours), sprites / "creatures.png");
  save_png(draw_decoy(art), sprites / "substitute.png");
  for (const auto& [colour, palette] : art.palettes.colours) {
    save_png(draw_colour_icon(art, colour), sprites / "ColorIcons" / (colour + ".png"));
  }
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
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s <assets> <out> [<frame colours>]\n", argv[0]);
    return 2;
  }
  const auto started = std::chrono::steady_clock::now();
  try {
    const fs::path assets = argv[1];
    const fs::path files = fs::path(argv[2]) / "Files";
    const FrameColours colours = argc == 4 ? read_frame_colours(argv[3]) : FrameColours{};
    const ArtSources art = load_art_sources(assets);
    write_sprites(art, colours, files);
    save_png(build_coin_sheet(art, colours, read_coin_source(assets / "coins.txt")),
             files / "Sprites" / "coins.png");
    const int sounds = write_sounds(assets / "sounds", files);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    std::printf("asset_gen: creature sheet, icons and %d sounds in %.2f s\n", sounds, took.count());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "asset_gen: %s\n", e.what());
    return 1;
  }
  return 0;
}
