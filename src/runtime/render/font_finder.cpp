/*
 * Finds the path of a font file in one of two ways, chosen at compile time. With
 * VESLING_NO_FONTCONFIG it probes one path from the resolver; otherwise it asks fontconfig for
 * each family in order of preference and takes the first match that really has that name.
 */
#include "runtime/render/font_finder.h"

#include <SDL2/SDL.h>

#ifndef VESLING_NO_FONTCONFIG
#include <fontconfig/fontconfig.h>
#include <strings.h>
#endif

namespace rt {

#ifdef VESLING_NO_FONTCONFIG

std::string find_font_file(const ResourceResolver& resolver) {
  std::string file = resolver("Files/Fonts/DotGothic16-Regular.ttf");
  // Opening the file is the test: its path is returned only if that works.
  SDL_RWops* probe = SDL_RWFromFile(file.c_str(), "rb");
  if (!probe) return "";
  SDL_RWclose(probe);
  return file;
}

#else

namespace {

bool has_family(FcPattern* font, const char* family) {
  // A font may carry several family names, so each index is tried until fontconfig has no more.
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (strcasecmp(reinterpret_cast<const char*>(name), family) == 0) return true;
  }
  return false;
}

// fontconfig always answers with its closest font, so the answer's family is checked.
std::string match_family(FcConfig* config, const char* family) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(config, pattern, &result);
  std::string file;
  FcChar8* path = nullptr;
  if (font && has_family(font, family) &&
      FcPatternGetString(font, FC_FILE, 0, &path) == FcResultMatch) {
    // The path belongs to the pattern, so it is copied before the pattern is destroyed.
    file = reinterpret_cast<const char*>(path);
  }
  if (font) FcPatternDestroy(font);
  FcPatternDestroy(pattern);
  return file;
}

}  // namespace

std::string find_font_file(const ResourceResolver& /*resolver*/) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return "";
  std::string file;
  for (const char* family : {"DotGothic16", "DejaVu Sans"}) {
    file = match_family(config, family);
    if (!file.empty()) break;
  }
  FcConfigDestroy(config);
  return file;
}

#endif

}  // namespace rt
