#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "image.h"
#include "palette.h"
#include "pixel_template.h"

namespace asset_gen {

constexpr int kFrameSize = 32;
constexpr int kSheetColumns = 40;
constexpr int kSheetRows = 32;
constexpr int kFirstFrame = 1;
constexpr int kLastFrame = 1258;

// Frames drawn in a style of their own, from the forms source: "frame[-last] style [base]".
// A form based on another frame grows from that frame's seed (a shield form is its base
// creature holding a shield).
enum class FrameStyle { kCreature, kRetro, kGlitch, kGuest, kShield, kBloom };

struct FrameForm {
  FrameStyle style = FrameStyle::kCreature;
  int base = 0;
};

using FormTable = std::map<int, FrameForm>;

FormTable read_forms(const std::filesystem::path& path);

// Everything the pictures are drawn from, read from the assets folder.
struct ArtSources {
  PaletteSet palettes;
  TemplateSet templates;  // every file under sprites/
  FormTable forms;
};

ArtSources load_art_sources(const std::filesystem::path& assets_dir);

// The colour of the species that shows each frame.
using FrameColours = std::map<int, std::string>;

// The seed a frame grows from.
std::uint64_t frame_seed(int frame);

// The frame's species colour, else its base frame's, else one picked from the base's seed.
std::string frame_colour(int frame, const ArtSources& art, const FrameColours& colours);

// One 32 x 32 frame; frames outside kFirstFrame..kLastFrame are empty.
Image draw_frame(int frame, const ArtSources& art, const FrameColours& colours);

// Frame n sits at column n % kSheetColumns, row n / kSheetColumns.
Image build_creature_sheet(const ArtSources& art, const FrameColours& colours);

}  // namespace asset_gen
