/*
 * Builds the creature sheet from the asset sources. Each frame number is looked up in the forms
 * table, which gives its style and the base frame whose seed it grows from; draw_form designs and
 * renders it in inks, and a palette turns the inks into colours. Everything random derives from
 * the frame numbers through frame_seed and two salts, so the same sources give the same sheet.
 */
#include "creature_sheet.h"

#include <algorithm>
#include <stdexcept>

#include "body_plan.h"
#include "creature_render.h"
#include "text_source.h"

namespace asset_gen {

namespace {

// Indexed by a hash modulo the length, so reordering or extending the list recolours frames that
// have no species colour.
constexpr const char* kSpeciesColours[] = {"red", "blue", "green", "yellow", "white", "black"};
constexpr int kRetroSize = 16;
// The salts keep the rendering and form streams apart from each other and from the design seed;
// without them a form based on its own frame would start both streams from the same number.
constexpr std::uint64_t kRenderSalt = 0x2545f4914f6cdd1dULL;
constexpr std::uint64_t kFormSalt = 0x9e6c63d0676a9a99ULL;

FrameStyle parse_style(const std::string& word, const std::filesystem::path& path, int line) {
  static const std::map<std::string, FrameStyle> kStyles = {{"retro", FrameStyle::kRetro},
                                                            {"glitch", FrameStyle::kGlitch},
                                                            {"guest", FrameStyle::kGuest},
                                                            {"shield", FrameStyle::kShield},
                                                            {"bloom", FrameStyle::kBloom}};
  const auto it = kStyles.find(word);
  if (it == kStyles.end()) fail_at(path, line, "unknown style " + word);
  return it->second;
}

int parse_frame(const std::string& text, const std::filesystem::path& path, int line) {
  const double value = parse_number(text, path, line);
  const int frame = static_cast<int>(value);
  // A fraction fails because the truncated value differs from it: 12.5 becomes 12. Frame 0 is
  // refused too, which leaves 0 free to mean "no base" in read_forms.
  if (frame != value || frame < kFirstFrame || frame > kLastFrame)
    fail_at(path, line, "not a frame: " + text);
  return frame;
}

// Slides rows sideways and drops blocks of noise, as if the picture were read back wrong.
void corrupt(InkCanvas& canvas, Rng& rng) {
  const int size = canvas.width();
  for (int band = rng.range(3, 5); band > 0; --band) {
    // With a height of 3 at most, the last row touched is size - 3, so a band stays on the canvas.
    // Bands may overlap, and their shifts then add up.
    const int top = rng.range(2, size - 5);
    const int height = rng.range(1, 3);
    const int shift = rng.range(1, 4) * (rng.chance(0.5) ? 1 : -1);
    for (int y = top; y < top + height; ++y) {
      // The row is read from a copy, because sliding it in place would read pixels already
      // overwritten.
      const InkCanvas before = canvas;
      for (int x = 0; x < size; ++x) {
        canvas.set(x, y, before.contains(x - shift, y) ? before.at(x - shift, y) : Ink::kClear);
      }
    }
  }
  static constexpr Ink kNoise[] = {Ink::kOutline, Ink::kDark, Ink::kMain, Ink::kLight, Ink::kClear};
  for (int block = rng.range(3, 6); block > 0; --block) {
    // The bounds fit the largest block: on a 32 canvas left is at most 25 and width 6, so it ends
    // at column 30.
    const int left = rng.range(1, size - 7);
    const int top = rng.range(1, size - 4);
    const int width = rng.range(2, 6);
    const int height = rng.range(1, 3);
    for (int y = top; y < top + height; ++y) {
      for (int x = left; x < left + width; ++x) canvas.set(x, y, kNoise[rng.range(0, 4)]);
    }
  }
  // Slid rows can push ink into the outermost columns, so the border is cleared again at the end.
  for (int i = 0; i < size; ++i) {
    canvas.set(i, 0, Ink::kClear);
    canvas.set(i, size - 1, Ink::kClear);
    canvas.set(0, i, Ink::kClear);
    canvas.set(size - 1, i, Ink::kClear);
  }
}

// A frame missing from the table is a plain creature that is its own base, so callers need no
// special case.
FrameForm form_of(int frame, const FormTable& forms) {
  const auto it = forms.find(frame);
  return it == forms.end() ? FrameForm{FrameStyle::kCreature, frame} : it->second;
}

// A form grows from its base frame's seed; what it adds (a shield, flowers, glitches) follows
// its own frame, so two glitch frames of one creature are corrupted differently.
InkCanvas draw_form(int frame, const FrameForm& form, const TemplateSet& templates) {
  const std::uint64_t seed = frame_seed(form.base);
  // Rendering is seeded from the base, so a form starts from the same random state as its base
  // creature. Additions draw from form_rng instead and leave this stream untouched.
  Rng render_rng(seed ^ kRenderSalt);
  Rng form_rng(frame_seed(frame) ^ kFormSalt);
  switch (form.style) {
    case FrameStyle::kRetro:
      return render_creature(design_creature(seed, Detail::kChunky), kRetroSize, templates,
                             render_rng);
    case FrameStyle::kGuest:
      return render_creature(design_guest(seed), kFrameSize, templates, render_rng);
    case FrameStyle::kGlitch: {
      InkCanvas canvas = render_creature(design_creature(seed), kFrameSize, templates, render_rng);
      corrupt(canvas, form_rng);
      return canvas;
    }
    default:
      break;
  }
  // Plain creatures, shield and bloom forms arrive here. Additions must go into the design before
  // rendering, whereas a glitch spoils the finished canvas.
  Anatomy anatomy = design_creature(seed);
  if (form.style == FrameStyle::kShield) add_shield(anatomy, form_rng);
  if (form.style == FrameStyle::kBloom) add_bloom(anatomy, form_rng);
  return render_creature(anatomy, kFrameSize, templates, render_rng);
}

const Palette& form_palette(int frame, const FrameForm& form, const ArtSources& art,
                            const FrameColours& colours) {
  // Retro and glitch frames take a fixed ramp, so species colours have no effect on them.
  if (form.style == FrameStyle::kRetro) return ramp_palette(art.palettes, "handheld");
  if (form.style == FrameStyle::kGlitch) return ramp_palette(art.palettes, "glitch");
  return colour_palette(art.palettes, frame_colour(frame, art, colours));
}

}  // namespace

FormTable read_forms(const std::filesystem::path& path) {
  FormTable forms;
  for (const auto& line : read_source(path)) {
    const auto words = split_words(line.text);
    if (words.size() < 2 || words.size() > 3)
      fail_at(path, line.number, "expected: frame[-last] style [base]");
    // Without a dash find gives npos, and substr(0, npos) is the whole word, so a single frame is
    // parsed the same way as the start of a range.
    const auto dash = words[0].find('-');
    const int first = parse_frame(words[0].substr(0, dash), path, line.number);
    const int last = dash == std::string::npos
                         ? first
                         : parse_frame(words[0].substr(dash + 1), path, line.number);
    const FrameStyle style = parse_style(words[1], path, line.number);
    const int base = words.size() == 3 ? parse_frame(words[2], path, line.number) : 0;
    if (base != 0 && first != last)
      fail_at(path, line.number, "a base frame names one form, not a range");
    // Without a base each frame in the range becomes its own, so "5-8 guest" gives four different
    // guests. A later line replaces an earlier one for the same frame.
    for (int frame = first; frame <= last; ++frame)
      forms[frame] = {style, base != 0 ? base : frame};
  }
  return forms;
}

ArtSources load_art_sources(const std::filesystem::path& assets_dir) {
  ArtSources art;
  art.palettes = read_palettes(assets_dir / "palettes" / "palettes.txt");
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(assets_dir / "sprites"))
    files.push_back(entry.path());
  // Directory order is unspecified; sorting makes a duplicate template name the same file in the
  // error on every machine.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    for (auto& [name, picture] : read_templates(file)) {
      if (!art.templates.emplace(name, std::move(picture)).second) {
        throw SourceError(file.string() + ": template " + name +
                          " is also defined in another file");
      }
    }
  }
  art.forms = read_forms(assets_dir / "creatures" / "forms.txt");
  return art;
}

// Designs, rendering and fallback colours all start here, so changing this changes the whole
// sheet.
std::uint64_t frame_seed(int frame) {
  return mix64(0x7665736c696e67ULL + static_cast<std::uint64_t>(frame));
}

std::string frame_colour(int frame, const ArtSources& art, const FrameColours& colours) {
  for (const int key : {frame, form_of(frame, art.forms).base}) {
    const auto it = colours.find(key);
    if (it != colours.end()) return it->second;
  }
  // Hashing the base's seed rather than the frame's own gives a form the same fallback colour as
  // its base creature.
  return kSpeciesColours[mix64(frame_seed(form_of(frame, art.forms).base)) %
                         std::size(kSpeciesColours)];
}

Image draw_frame(int frame, const ArtSources& art, const FrameColours& colours) {
  if (frame < kFirstFrame || frame > kLastFrame) return Image(kFrameSize, kFrameSize);
  const FrameForm form = form_of(frame, art.forms);
  const Image picture =
      draw_form(frame, form, art.templates).to_image(form_palette(frame, form, art, colours));
  // Retro pictures are 16 px wide and are doubled here; the others already have the frame's size.
  return picture.width() == kFrameSize ? picture : scale_up(picture, kFrameSize / picture.width());
}

Image build_creature_sheet(const ArtSources& art, const FrameColours& colours) {
  // The sheet has 40 * 32 = 1280 cells. Cell 0 and those from 1259 on are never drawn to.
  Image sheet(kSheetColumns * kFrameSize, kSheetRows * kFrameSize);
  for (int frame = kFirstFrame; frame <= kLastFrame; ++frame) {
    // Frame 41 lands in column 1, row 1, at pixel (32, 32).
    blit(draw_frame(frame, art, colours), sheet, frame % kSheetColumns * kFrameSize,
         frame / kSheetColumns * kFrameSize);
  }
  return sheet;
}

}  // namespace asset_gen
