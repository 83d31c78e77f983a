#pragma once
// The game's people: a character sheet of twelve frames (three columns, four rows of 48 x 64)
// for every character key, drawn from a look: build, skin, hair, clothes and accessories. The
// looks source holds hand-tuned looks; any other key gets a look of its own derived from the
// key, from the source's pools of colours, so a new character needs no line at all.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "image.h"
#include "palette.h"

namespace asset_gen {

enum class Build { kSlim, kBroad, kStout, kChild };
enum class Hair { kShort, kLong, kSpiky, kBun, kBald, kPonytail, kBob, kMohawk };
enum class Top { kShirt, kJacket, kCoat, kDress, kRobe };
enum class Bottom { kTrousers, kShorts, kSkirt };
enum class Extra {
  kGlasses,
  kCap,
  kHat,
  kScarf,
  kCape,
  kBackpack,
  kHeadband,
  kCrown,
  kBeard,
  kBow,
  kHood,
  kMask,
};

struct PersonLook {
  Build build = Build::kSlim;
  Rgba skin, hair, top, bottom, accent;
  Hair hair_style = Hair::kShort;
  Top top_style = Top::kShirt;
  Bottom bottom_style = Bottom::kTrousers;
  std::vector<Extra> extras;
};

struct PeopleSource {
  std::map<std::string, PersonLook> looks;  // hand-tuned, by character key
  std::set<std::string> retro;              // keys met only in the retro outings
  std::vector<Rgba> skins, hairs, clothes;  // pools for derived looks
};

PeopleSource read_people(const std::filesystem::path& path);

// The hand-tuned look of a key, else one derived from the key alone (the same on every build).
PersonLook look_for(const PeopleSource& source, const std::string& key);

constexpr int kPersonFrameWidth = 48;
constexpr int kPersonFrameHeight = 64;

// Frames: 0 up, 1 right, 5 down, 6 left standing; 3/4, 2/7, 8/11, 9/10 their steps.
Image draw_character_sheet(const PersonLook& look);
// The same person asleep on the spot, eyes shut, in every frame.
Image draw_sleeping_sheet(const PersonLook& look);
// The clone creature: two columns of four frames, 0 up, 1 left, 5 right, 6 down (also the
// HUD's), 4 its portrait; 2, 3 and 7 the steps.
Image draw_clone_sheet(const PersonLook& look);
// The person riding a swimming creature through the water, in the same frames as a sheet.
Image draw_surfing_sheet(const PersonLook& look);

// A picture in the four shades of a ramp, chosen by brightness: the old handheld's look.
Image to_ramp(const Image& picture, const Palette& ramp);

}  // namespace asset_gen
