/*
 * Checks that the asset generator draws its pictures and renders its sounds from the text sources
 * as the game needs them, and that faulty sources are refused with a message saying where. The
 * picture tests share the art sources and one creature sheet, both built on first use and then
 * only read, and cut single frames out of that sheet. Several tests compare the results with the
 * game's own item, species and retro sprite tables, so a change there can fail a test here. Tests
 * of the readers and writers put small files in a folder private to the process and read them
 * back.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "asset_gen/coin_sheet.h"
#include "asset_gen/creature_sheet.h"
#include "asset_gen/icons.h"
#include "asset_gen/synth.h"
#include "asset_gen/text_source.h"
#include "asset_gen/wav.h"
#include "game/state/item_catalogue.h"
#include "game/state/retro_sprite_table.h"
#include "game/state/species_catalogue.h"

namespace asset_gen {
namespace {

namespace fs = std::filesystem;

// The build has to define VESLING_ASSET_SOURCES as the path of the source folder; the sources and
// the sound list are looked up below it.
const fs::path kSources = VESLING_ASSET_SOURCES;

// Loaded by the first test that asks and kept for the process. If loading throws, the static stays
// unset, so the next caller tries again and fails with the same error.
const ArtSources& art() {
  static const ArtSources sources = load_art_sources(kSources);
  return sources;
}

// Built with an empty colour table, so frames compared with this sheet must be drawn with an empty
// table too.
const Image& sheet() {
  static const Image built = build_creature_sheet(art(), {});
  return built;
}

// Frames run left to right, then down. With 40 columns of 32 pixels, frame 979 is column 19 of row
// 24, so its corner is at x = 608, y = 768.
Image sheet_frame(int frame) {
  return crop(sheet(), frame % kSheetColumns * kFrameSize, frame / kSheetColumns * kFrameSize,
              kFrameSize, kFrameSize);
}

// Counts a pixel with any alpha above zero, so a half-transparent one counts in full.
int opaque_pixels(const Image& image) {
  int count = 0;
  for (const Rgba& p : image.pixels()) count += p.a != 0;
  return count;
}

// One index walks all four edges, so the image must be square.
bool border_is_clear(const Image& image) {
  for (int i = 0; i < image.width(); ++i) {
    if (image.at(i, 0).a || image.at(i, image.height() - 1).a || image.at(0, i).a ||
        image.at(image.width() - 1, i).a) {
      return false;
    }
  }
  return true;
}

// Gathers colours as 0xRRGGBB with the alpha dropped, so (255, 128, 0) becomes 0xff8000. Clear
// pixels are skipped because whatever colour they hold is never seen.
std::set<std::uint32_t> opaque_colours(const Image& image) {
  std::set<std::uint32_t> colours;
  for (const Rgba& p : image.pixels()) {
    if (p.a) colours.insert(p.r << 16 | p.g << 8 | p.b);
  }
  return colours;
}

// Uses the same layout as opaque_colours, so palette entries and pixels can be looked up in each
// other's sets.
std::uint32_t packed(Rgba c) {
  return c.r << 16 | c.g << 8 | c.b;
}

std::set<std::uint32_t> ramp_colours(const std::string& name) {
  std::set<std::uint32_t> colours;
  for (const Rgba& c : ramp_palette(art().palettes, name)) colours.insert(packed(c));
  return colours;
}

// Each test process writes its files in a folder of its own, removed when it ends.
const fs::path& temp_dir() {
  // A function-local static creates the folder on the first call and removes it when the process
  // exits normally. The process id in the name keeps test programs running side by side out of
  // each other's files.
  struct Folder {
    fs::path path = fs::temp_directory_path() / ("vesling_asset_gen_" + std::to_string(::getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
  };
  static const Folder folder;
  return folder.path;
}

fs::path write_temp(const std::string& name, const std::string& text) {
  const fs::path path = temp_dir() / name;
  // The stream is a temporary that closes at the end of this statement, so the text is on file
  // before a reader opens the path. Writing the same name again replaces the earlier text, which
  // the fault loops below depend on.
  std::ofstream(path) << text;
  return path;
}

TEST(CreatureSheet, HoldsFortyColumnsAndThirtyTwoRowsOfFrames) {
  EXPECT_EQ(sheet().width(), 1280);
  EXPECT_EQ(sheet().height(), 1024);
}

TEST(CreatureSheet, EveryUsedFrameHasABodyInsideAClearBorder) {
  for (int frame = kFirstFrame; frame <= kLastFrame; ++frame) {
    const Image picture = sheet_frame(frame);
    // A frame has 32 x 32 = 1024 pixels, so this rules out blank or nearly blank frames without
    // fixing how large a figure is.
    EXPECT_GT(opaque_pixels(picture), 80) << "frame " << frame;
    EXPECT_TRUE(border_is_clear(picture)) << "frame " << frame;
  }
}

TEST(CreatureSheet, FramesOutsideTheUsedRangeStayEmpty) {
  // Samples the cell before the used range, the first one after it and the sheet's last cell, 40 *
  // 32 - 1 = 1279.
  for (int frame : {0, kLastFrame + 1, kSheetColumns * kSheetRows - 1}) {
    EXPECT_EQ(opaque_pixels(sheet_frame(frame)), 0) << "frame " << frame;
  }
}

TEST(CreatureSheet, NoTwoFramesAreAlike) {
  std::set<std::vector<std::uint8_t>> seen;
  for (int frame = kFirstFrame; frame <= kLastFrame; ++frame) {
    const Image picture = sheet_frame(frame);
    // The raw bytes go into a vector because a set needs an ordering, which vectors bring with
    // them. insert() reports false in second when an equal picture is already there.
    std::vector<std::uint8_t> bytes(picture.pixels().size() * sizeof(Rgba));
    std::memcpy(bytes.data(), picture.pixels().data(), bytes.size());
    EXPECT_TRUE(seen.insert(bytes).second) << "frame " << frame << " repeats an earlier one";
  }
}

TEST(CreatureSheet, EachStyleRedrawsTheSamePixels) {
  for (int frame : {1, 200, 978, 979, 1019, 1245, 1250, kLastFrame}) {
    const Image first = draw_frame(frame, art(), {});
    EXPECT_EQ(first, draw_frame(frame, art(), {})) << "frame " << frame;
    // Drawing one frame alone must give what the full sheet holds, so a frame may not depend on
    // the frames drawn before it.
    EXPECT_EQ(first, sheet_frame(frame)) << "frame " << frame;
  }
}

TEST(CreatureSheet, TheSpeciesColourPaintsTheFrameWithoutChangingItsShape) {
  const int frame = 37;
  const Image red = draw_frame(frame, art(), {{frame, "red"}});
  for (const char* colour : {"blue", "green", "yellow", "white", "black"}) {
    const Image other = draw_frame(frame, art(), {{frame, colour}});
    EXPECT_EQ(opaque_colours(other).count(
                  packed(ink_colour(colour_palette(art().palettes, colour), Ink::kMain))),
              1u)
        << colour;
    // Finding the new main ink is not enough: a frame painted only in part would still hold the
    // red one.
    EXPECT_EQ(opaque_colours(other).count(
                  packed(ink_colour(colour_palette(art().palettes, "red"), Ink::kMain))),
              0u)
        << colour;
    // Compares alpha alone, pixel by pixel, so a colour may change shades but not add or remove a
    // single pixel.
    for (std::size_t i = 0; i < red.pixels().size(); ++i) {
      ASSERT_EQ(red.pixels()[i].a, other.pixels()[i].a) << colour << " pixel " << i;
    }
  }
}

TEST(CreatureSheet, FormsTakeTheirBaseFramesColour) {
  const FrameColours colours = {{978, "green"}, {1018, "black"}};
  EXPECT_EQ(frame_colour(979, art(), colours), "green");
  EXPECT_EQ(frame_colour(1019, art(), colours), "black");
  EXPECT_EQ(frame_colour(979, art(), {}), frame_colour(978, art(), {}));
  // A form's own entry wins over its base's: 979 stays red although 978 is green. The lines above
  // cover a form without an entry.
  EXPECT_EQ(frame_colour(979, art(), {{979, "red"}, {978, "green"}}), "red");
}

TEST(CreatureSheet, RetroFramesAreChunkyAndUseOnlyTheHandheldShades) {
  const auto handheld = ramp_colours("handheld");
  for (int frame = 200; frame <= 208; ++frame) {
    const Image picture = sheet_frame(frame);
    for (const auto colour : opaque_colours(picture))
      EXPECT_EQ(handheld.count(colour), 1u) << frame;
    // Steps through the frame in 2 x 2 blocks whose four pixels must match, which makes a 32-pixel
    // frame a 16 x 16 picture at double size.
    for (int y = 0; y < kFrameSize; y += 2) {
      for (int x = 0; x < kFrameSize; x += 2) {
        const Rgba p = picture.at(x, y);
        ASSERT_TRUE(p == picture.at(x + 1, y) && p == picture.at(x, y + 1) &&
                    p == picture.at(x + 1, y + 1))
            << "frame " << frame << " at " << x << "," << y;
      }
    }
  }
}

// Each retro frame is its species drawn again: it grows from that species' own frame.
TEST(CreatureSheet, EveryRetroFrameGrowsFromItsSpeciesOwnFrame) {
  const FormTable forms =
      read_forms(std::filesystem::path(VESLING_ASSET_SOURCES) / "creatures" / "forms.txt");
  const game::SpeciesCatalogue species;
  for (const game::RetroSprite& row : game::retro_sprite_table()) {
    // Stays -1, which is no frame number, when no species carries the shown name, so the
    // comparison with the form's base then fails. Keys starting with '*' are passed over even if
    // their name matches.
    int own_frame = -1;
    for (const std::string& key : species.keys())
      if (species.rix(key).name == row.shown_name && key.front() != '*')
        own_frame = species.rix(key).sprite;
    // Stops the test here with the frame number, since at() below would throw on a missing frame.
    ASSERT_TRUE(forms.count(row.frame)) << row.frame;
    EXPECT_EQ(forms.at(row.frame).style, FrameStyle::kRetro) << row.frame;
    EXPECT_EQ(forms.at(row.frame).base, own_frame) << row.shown_name;
  }
}

TEST(CreatureSheet, GlitchFramesAreOneCreatureCorruptedTwoWays) {
  const auto glitch = ramp_colours("glitch");
  for (int frame : {1245, 1246}) {
    for (const auto colour : opaque_colours(sheet_frame(frame)))
      EXPECT_EQ(glitch.count(colour), 1u) << frame;
  }
  // Sharing the palette is not enough: the two frames must also differ from each other.
  EXPECT_NE(sheet_frame(1245), sheet_frame(1246));
}

TEST(ColourIcons, EachColourHasItsOwnRoundIcon) {
  std::set<std::vector<std::uint8_t>> seen;
  for (const char* colour : {"red", "blue", "green", "yellow", "white", "black", "none"}) {
    const Image icon = draw_colour_icon(art(), colour);
    EXPECT_EQ(icon.width(), 16);
    EXPECT_EQ(icon.height(), 16);
    // A full disc 16 pixels across covers about 201 of the 256 pixels, so 150 asks for a mostly
    // filled shape, while the clear corner rules out a full square.
    EXPECT_GT(opaque_pixels(icon), 150) << colour;
    EXPECT_EQ(icon.at(0, 0).a, 0) << colour;
    std::vector<std::uint8_t> bytes(icon.pixels().size() * sizeof(Rgba));
    std::memcpy(bytes.data(), icon.pixels().data(), bytes.size());
    EXPECT_TRUE(seen.insert(bytes).second) << colour;
  }
}

TEST(Badges, FrameZeroIsClearAndEveryOtherFrameIsADistinctBadge) {
  const Image sheet = draw_badge_sheet(art());
  ASSERT_EQ(sheet.width(), kBadgeColumns * kBadgeSize);
  ASSERT_EQ(sheet.height(), kBadgeRows * kBadgeSize);
  std::set<std::vector<std::uint8_t>> seen;
  for (int frame = 0; frame < kBadgeColumns * kBadgeRows; ++frame) {
    const Image badge = crop(sheet, frame % kBadgeColumns * kBadgeSize,
                             frame / kBadgeColumns * kBadgeSize, kBadgeSize, kBadgeSize);
    // The clear frame is checked on its own and skipped, since it would fail the pixel count
    // required of a badge.
    if (frame == 0) {
      EXPECT_EQ(opaque_pixels(badge), 0);
      continue;
    }
    EXPECT_GT(opaque_pixels(badge), 60) << frame;
    EXPECT_EQ(badge.at(0, 0).a, 0) << frame;
    std::vector<std::uint8_t> bytes(badge.pixels().size() * sizeof(Rgba));
    std::memcpy(bytes.data(), badge.pixels().data(), bytes.size());
    EXPECT_TRUE(seen.insert(bytes).second) << frame;
  }
}

TEST(Decoy, IsAStandingFigureInStrawShades) {
  const Image decoy = draw_decoy(art());
  ASSERT_EQ(decoy.width(), 32);
  ASSERT_EQ(decoy.height(), 32);
  EXPECT_GT(opaque_pixels(decoy), 300);
  EXPECT_EQ(decoy.at(0, 0).a, 0);
  const Palette& yellow = colour_palette(art().palettes, "yellow");
  std::set<std::uint32_t> straw;
  for (Ink ink : {Ink::kOutline, Ink::kDark, Ink::kMain, Ink::kLight, Ink::kAccent})
    straw.insert(packed(ink_colour(yellow, ink)));
  // Compares whole sets, which is stricter than the palette checks on other pictures: the decoy
  // must use all five inks and no other colour.
  EXPECT_EQ(opaque_colours(decoy), straw);
}

// The clone boss battle's pictures, each in the shades of its own palette only.
TEST(CloneBossArt, TheProjectileAndTheBallAreDrawnInTheirPalettes) {
  struct Case {
    Image (*draw)(const ArtSources&);
    int size;
    const char* colour;
    int least_pixels;
    bool open_centre;  // the bubble lets the creature show through
  };
  // The two cases differ in size, palette and centre. The expected alpha at the centre follows
  // open_centre, so a filled ball fails just as an open projectile does.
  for (const Case& c : {Case{draw_kalvoth_projectile, 16, "black", 120, false},
                        Case{draw_pirra_ball, 32, "white", 200, true}}) {
    const Image picture = c.draw(art());
    ASSERT_EQ(picture.width(), c.size) << c.colour;
    ASSERT_EQ(picture.height(), c.size) << c.colour;
    EXPECT_GT(opaque_pixels(picture), c.least_pixels) << c.colour;
    EXPECT_EQ(picture.at(0, 0).a, 0) << c.colour;
    EXPECT_EQ(picture.at(c.size / 2, c.size / 2).a == 0, c.open_centre) << c.colour;
    const Palette& palette = colour_palette(art().palettes, c.colour);
    std::set<std::uint32_t> shades;
    // Starts at 1, so the colour of ink 0 is not among the allowed shades.
    for (int ink = 1; ink < kInkCount; ++ink)
      shades.insert(packed(ink_colour(palette, static_cast<Ink>(ink))));
    for (std::uint32_t used : opaque_colours(picture))
      EXPECT_EQ(shades.count(used), 1u) << c.colour;
  }
}

// The bag and the shop cut the item sheet into 8 x 2 frames and draw them unscaled in 52-pixel
// rows, so each frame must be a 32-pixel square.
TEST(ItemSheet, EveryItemShowsAnIconAndEveryOtherFrameIsClear) {
  const Image sheet = draw_item_sheet(art());
  ASSERT_EQ(sheet.width(), 8 * 32);
  ASSERT_EQ(sheet.height(), 2 * 32);
  const auto frame_image = [&](int frame) {
    // Frame 10 is column 2 of row 1, so it is cut at x = 64, y = 32.
    return crop(sheet, frame % 8 * 32, frame / 8 * 32, 32, 32);
  };
  std::map<int, std::string> used;
  // emplace keeps the first key for a sprite number, so items that share a sprite are checked as
  // one frame and do not count as repeats of each other.
  for (const auto& [key, record] : game::item_table()) used.emplace(record.sprite, key);
  std::set<std::vector<std::uint8_t>> seen;
  for (int frame = 0; frame < 16; ++frame) {
    const Image icon = frame_image(frame);
    // A frame that no item names must be blank, so artwork left behind after an item changes its
    // sprite fails here.
    if (!used.count(frame)) {
      EXPECT_EQ(opaque_pixels(icon), 0) << frame;
      continue;
    }
    EXPECT_GT(opaque_pixels(icon), 200) << used[frame];
    EXPECT_TRUE(border_is_clear(icon)) << used[frame];
    std::vector<std::uint8_t> bytes(icon.pixels().size() * sizeof(Rgba));
    std::memcpy(bytes.data(), icon.pixels().data(), bytes.size());
    EXPECT_TRUE(seen.insert(bytes).second) << used[frame] << " looks like another item";
  }
}

// Coins are drawn in greys only, so the deck screen's tint alone gives them their colour.
bool greys_only(const Image& image) {
  // Clear pixels are ignored, whatever colour they hold; any visible one needs equal red, green
  // and blue.
  for (const Rgba& p : image.pixels())
    if (p.a && (p.r != p.g || p.g != p.b)) return false;
  return true;
}

TEST(CoinSheet, EveryDeckCoinCarriesItsOwnCreatureInGreys) {
  const CoinSource coins = read_coin_source(kSources / "coins.txt");
  const Image blank = draw_blank_coin();
  EXPECT_TRUE(greys_only(blank));
  EXPECT_TRUE(border_is_clear(blank));
  std::set<int> creatures;
  // Several coins may carry the same creature. The set draws each creature once, as a repeated one
  // would fail the comparison with the earlier coins.
  for (const auto& [coin, frame] : coins) creatures.insert(frame);
  std::vector<Image> drawn;
  for (int frame : creatures) {
    SCOPED_TRACE(frame);
    const Image coin = draw_coin(sheet_frame(frame));
    EXPECT_TRUE(greys_only(coin));
    // Guards against a creature that leaves no mark on the coin, which would still pass the grey
    // check.
    EXPECT_NE(coin, blank);
    for (const Image& other : drawn) EXPECT_NE(coin, other);
    drawn.push_back(coin);
  }
  const Image built = build_coin_sheet(art(), {}, coins);
  EXPECT_EQ(built.width(), kCoinColumns * kFrameSize);
  EXPECT_EQ(built.height(), kCoinColumns * kFrameSize);
}

TEST(CoinSheet, ItsSourceNamesEveryCoinOnce) {
  const struct {
    const char* text;
    const char* where;
  } kFaults[] = {
      {"1 5\n1 6\n", ":2:"},
      {"0 5\n", ":1:"},
      {"1 5\n", "every coin"},
  };
  for (const auto& fault : kFaults) {
    try {
      read_coin_source(write_temp("coins.txt", fault.text));
      // Reached only if the reader did not throw. ADD_FAILURE records the failure and lets the
      // remaining cases run.
      ADD_FAILURE() << "accepted " << fault.text;
    } catch (const SourceError& e) {
      EXPECT_NE(std::string(e.what()).find(fault.where), std::string::npos) << e.what();
    }
  }
}

TEST(PngWriter, ReadsBackPixelForPixel) {
  const Image picture = draw_frame(979, art(), {});
  const fs::path path = temp_dir() / "frame.png";
  save_png(picture, path);
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  ASSERT_EQ(rgba->w, picture.width());
  ASSERT_EQ(rgba->h, picture.height());
  for (int y = 0; y < picture.height(); ++y) {
    // Rows are found through the pitch, because SDL may pad a row beyond its width times four
    // bytes. The RGBA32 format puts the bytes in red, green, blue, alpha order on any machine.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < picture.width(); ++x) {
      const Rgba want = picture.at(x, y);
      const Rgba got{row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
      ASSERT_EQ(got.a, want.a) << x << "," << y;
      // The colour under a clear pixel may change on the way through the file, so it is compared
      // only where something is visible.
      if (want.a) {
        ASSERT_EQ(got, want) << x << "," << y;
      }
    }
  }
  SDL_FreeSurface(rgba);
}

std::uint32_t u32_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  // Builds a little-endian number: the bytes 44 ac 00 00 in hex give 0xac44 = 44100. The top byte
  // is widened to unsigned first because shifting a value of 128 or more by 24 does not fit a
  // signed int.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t u16_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

TEST(WavWriter, HeaderDescribesMonoSixteenBitPcm) {
  const std::vector<std::int16_t> samples = {0, 1000, -1000, 32767, -32768};
  const auto bytes = encode_wav(samples, kSampleRate);
  // The header takes 12 bytes for RIFF and WAVE, 24 for the format chunk and 8 for the data
  // chunk's head. Five samples of two bytes bring the total to 54, so the RIFF size below is 46.
  ASSERT_EQ(bytes.size(), 44u + 2 * samples.size());
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  EXPECT_EQ(u32_at(bytes, 4), bytes.size() - 8);
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(u32_at(bytes, 16), 16u);
  EXPECT_EQ(u16_at(bytes, 20), 1);  // PCM
  EXPECT_EQ(u16_at(bytes, 22), 1);  // mono
  EXPECT_EQ(u32_at(bytes, 24), 44100u);
  // Bytes per second: 44100 frames of one 2-byte sample. The next field is the size of one such
  // frame.
  EXPECT_EQ(u32_at(bytes, 28), 88200u);
  EXPECT_EQ(u16_at(bytes, 32), 2);
  EXPECT_EQ(u16_at(bytes, 34), 16);
  EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
  EXPECT_EQ(u32_at(bytes, 40), 2 * samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // The cast back to a signed type restores negative samples: 0xfc18 reads as -1000.
    EXPECT_EQ(static_cast<std::int16_t>(u16_at(bytes, 44 + 2 * i)), samples[i]);
  }
}

TEST(WavWriter, SdlReadsTheSoundBackAtItsLength) {
  const fs::path path =
      write_temp("length.txt", "square note=A4 len=0.1\ntriangle note=C5 at=0.05 len=0.2\n");
  const auto samples = render_sound(read_sound(path));
  // The voices overlap, so the later end counts: the triangle starts at 0.05 s and lasts 0.2 s,
  // which gives 0.25 * 44100 = 11025 samples.
  EXPECT_EQ(samples.size(), 11025u);  // 0.25 s
  const auto bytes = encode_wav(to_pcm16(samples), kSampleRate);
  SDL_AudioSpec wav_format{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  // The argument 1 makes SDL close the memory stream itself; the decoded data is a buffer of its
  // own, released with SDL_FreeWAV. SDL reads straight from bytes, so that vector has to stay
  // alive during the call.
  ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1,
                           &wav_format, &data, &length),
            nullptr)
      << SDL_GetError();
  EXPECT_EQ(wav_format.freq, 44100);
  EXPECT_EQ(wav_format.format, AUDIO_S16LSB);
  EXPECT_EQ(wav_format.channels, 1);
  EXPECT_EQ(length, 2 * samples.size());
  SDL_FreeWAV(data);
}

TEST(WavWriter, LoudSamplesClipInsteadOfWrapping) {
  // Values are limited to -1 to 1 and scaled by 32767 both ways, so the lowest result is -32767,
  // not -32768. Half scale is 16383.5 and rounds to 16384.
  EXPECT_EQ(to_pcm16({2.0f, -2.0f, 0.5f}), (std::vector<std::int16_t>{32767, -32767, 16384}));
}

TEST(Synth, NoteNamesGiveEqualTemperedPitches) {
  const struct {
    const char* name;
    double hz;
  } kNotes[] = {{"A4", 440.0},    {"A5", 880.0},    {"C4", 261.626},
                {"C#5", 554.365}, {"Bb3", 233.082}, {"E0", 20.602}};
  for (const auto& note : kNotes) {
    double hz = 0.0;
    ASSERT_TRUE(note_frequency(note.name, hz)) << note.name;
    EXPECT_NEAR(hz, note.hz, 0.01) << note.name;
  }
  // The rejected names cover an unknown letter, a missing octave, an octave out of range, a double
  // sharp, a lower-case letter, trailing text and an empty name.
  for (const char* bad : {"H4", "A", "A9", "C##4", "a4", "A4x", ""}) {
    double hz = 0.0;
    EXPECT_FALSE(note_frequency(bad, hz)) << bad;
  }
}

TEST(Synth, SquareVoiceSoundsAtItsPitch) {
  const auto samples = render_sound(
      read_sound(write_temp("pitch.txt", "square note=A4 len=1 attack=0 release=0\n")));
  int rises = 0;
  // Counts steps from below zero to zero or above, one per cycle. A wave that begins on its high
  // half has no rise at the very start, so one second of A4 may give 439 instead of 440, hence the
  // tolerance of 1.
  for (std::size_t i = 1; i < samples.size(); ++i)
    rises += samples[i - 1] < 0.0f && samples[i] >= 0.0f;
  EXPECT_NEAR(rises, 440, 1);
}

TEST(Synth, SourceFaultsNameTheirFileAndLine) {
  const char* kFaults[] = {
      "squeak note=A4 len=0.1",         "square len=0.1",         "square note=A4",
      "square note=A4 len=0.1 pitch=3", "square note=A4 len=abc", "square note=A4 len=0.1 duty=1",
      "noise note=-5 len=0.1",          "square note=A4 len=-1",
  };
  for (const char* fault : kFaults) {
    const fs::path path = write_temp(
        "fault.txt", std::string("# a good first line\nsquare note=A4 len=0.1\n") + fault + "\n");
    try {
      read_sound(path);
      ADD_FAILURE() << "accepted: " << fault;
    } catch (const SourceError& e) {
      EXPECT_NE(std::string(e.what()).find("fault.txt:3:"), std::string::npos) << e.what();
    }
  }
}

TEST(SoundSources, EveryGameSoundIsThere) {
  for (const char* name :
       {"cursor",    "accept",     "cancel", "buzzer",  "notification", "buy",      "hit_weak",
        "hit",       "hit_strong", "block",  "dodge",   "heal",         "burn",     "stat_up",
        "stat_down", "faint",      "jump",   "scratch", "transform",    "level_up", "evolve",
        "coin",      "step",       "door",   "card",    "pickup",       "putdown",  "ability"}) {
    EXPECT_TRUE(fs::exists(kSources / "sounds" / (std::string(name) + ".txt"))) << name;
  }
}

TEST(SoundSources, EachIsAudibleUnclippedRepeatableAndFreeOfClicks) {
  // Walks the folder instead of a list, so a newly added sound is held to these limits without a
  // change here.
  for (const auto& entry : fs::recursive_directory_iterator(kSources / "sounds")) {
    const std::string name = entry.path().filename().string();
    const auto samples = render_sound(read_sound(entry.path()));
    ASSERT_FALSE(samples.empty()) << name;
    float peak = 0.0f;
    for (const float s : samples) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.05f) << name;
    // Above 1.0 the conversion to 16 bits would clip the sample.
    EXPECT_LE(peak, 1.0f) << name;
    // A sound that starts or ends far from zero jumps against the silence around it, which is
    // heard as a click.
    EXPECT_LT(std::abs(samples.front()), 0.01f) << name;
    EXPECT_LT(std::abs(samples.back()), 0.02f) << name;
    // Reads and renders the source a second time: equal sources must give equal samples, down to
    // the last bit.
    EXPECT_EQ(samples, render_sound(read_sound(entry.path()))) << name;
  }
}

TEST(ArtSources, NameTheirFileAndLine) {
  const struct {
    const char* file;
    const char* text;
    const char* where;
  } kFaults[] = {
      {"ragged.txt", "[a]\n..\n...\n", "ragged.txt:3:"},
      {"glyph.txt", "[a]\n.x\n", "glyph.txt:2:"},
      {"twice.txt", "[a]\n.\n[a]\n.\n", "twice.txt:3:"},
      {"empty.txt", "[a]\n[b]\n.\n", "empty.txt"},
  };
  for (const auto& fault : kFaults) {
    try {
      read_templates(write_temp(fault.file, fault.text));
      ADD_FAILURE() << "accepted " << fault.file;
    } catch (const SourceError& e) {
      EXPECT_NE(std::string(e.what()).find(fault.where), std::string::npos) << e.what();
    }
  }
  const struct {
    const char* text;
    const char* where;
  } kPaletteFaults[] = {
      {"eyes #ffffff #000000\ncolour red #1 #2 #3 #4 #5\n", ":2:"},
      {"eyes #ffffff #000000\nramp grey #000000 #555555 #aaaaaa\n", ":2:"},
      {"colour red #000000 #111111 #222222 #333333 #444444\n", "no eyes"},
      {"eyes #ffffff #000000\nshade red #000000\n", ":2:"},
  };
  for (const auto& fault : kPaletteFaults) {
    try {
      read_palettes(write_temp("palettes.txt", fault.text));
      ADD_FAILURE() << "accepted " << fault.text;
    } catch (const SourceError& e) {
      EXPECT_NE(std::string(e.what()).find(fault.where), std::string::npos) << e.what();
    }
  }
}

TEST(ArtSources, FormsRejectFramesOutsideTheSheetAndUnknownStyles) {
  // These fail for different reasons: a frame below the range, one above it, an unknown style, a
  // span of frames given a single base, and a frame without a style.
  for (const char* text : {"0 retro\n", "1259 guest\n", "5 sparkly\n", "10-12 shield 9\n", "7\n"}) {
    EXPECT_THROW(read_forms(write_temp("forms.txt", text)), SourceError) << text;
  }
  const FormTable forms = read_forms(write_temp("forms.txt", "# comment\n3-5 guest\n9 shield 8\n"));
  // The span 3-5 gives three entries and frame 9 the fourth; the comment line adds none.
  EXPECT_EQ(forms.size(), 4u);
  EXPECT_EQ(forms.at(4).style, FrameStyle::kGuest);
  // Without a base in the source a form is its own base, so frame 4 maps to 4, while frame 9 names
  // 8.
  EXPECT_EQ(forms.at(4).base, 4);
  EXPECT_EQ(forms.at(9).base, 8);
}

}  // namespace
}  // namespace asset_gen
