#include "game/state/retro_sprite_table.h"

namespace game {
namespace {

// clang-format off
constexpr RetroSprite kRetroSprites[] = {
    // The old champion's team: its second unit, its first, its third.
    {"Kindlewolf", 200}, {"Gurgleon", 201}, {"Frostfang", 202},
    // The loan, in box order.
    {"Verdling", 203}, {"Kindlet", 204}, {"Thornet", 205}, {"Brinnow", 206}, {"Cindrel", 207},
    {"Fernox", 208},
};
// clang-format on

}  // namespace

std::span<const RetroSprite> retro_sprite_table() {
  return kRetroSprites;
}

int retro_frame(std::string_view shown_name) {
  for (const RetroSprite& row : kRetroSprites)
    if (row.shown_name == shown_name) return row.frame;
  return -1;
}

int shown_frame(const SpeciesRecord& species, bool kqv) {
  const int retro = kqv ? retro_frame(species.name) : -1;
  return retro >= 0 ? retro : species.sprite;
}

}  // namespace game
