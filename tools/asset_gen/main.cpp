// Writes the game's generated art, sounds and music under <out>/Files from the sources in <assets>.
//   vesling_asset_gen <assets> <out> [<frame colours>]
// The optional file holds "frame colour" lines: the species colour of each creature frame.

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "creature_sheet.h"
#include "icons.h"
#include "music_synth.h"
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

// Vorbis quality for the music: the chip timbres stay clean at this rate, and the whole
// soundtrack stays small enough for the web page to load quickly.
constexpr float kMusicQuality = 0.1f;

// Every sources/music/<name>.txt becomes BGMs/<name>.ogg. A looping song carries the first frame
// of its loop section in a LOOPSTART comment, so its loop point can be checked against the table
// the game plays it by.
int write_music(const fs::path& sources, const fs::path& files) {
  int count = 0;
  fs::create_directories(files / "BGMs");
  for (const auto& entry : fs::directory_iterator(sources)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".txt") continue;
    const RenderedSong song = render_song(read_score(entry.path()));
    VorbisTags tags = {{"TITLE", entry.path().stem().string()}};
    if (song.loop_frame >= 0) tags.emplace_back("LOOPSTART", std::to_string(song.loop_frame));
    fs::path target = files / "BGMs" / entry.path().filename();
    target.replace_extension(".ogg");
    write_file(target, encode_vorbis(song.samples, kSampleRate, kMusicQuality, tags));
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
    write_sprites(load_art_sources(assets), colours, files);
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
