#pragma once
// The retro sprite table: the nine species the old handheld draws with frames of their own on
// the creature sheet (200 to 208), looked up by the species' shown name. They are the old
// champion's three and the six units Corvan lends for the fight against him.
#include <span>
#include <string_view>

#include "game/state/species_record.h"

namespace game {

struct RetroSprite {
  std::string_view shown_name;
  int frame;
};

std::span<const RetroSprite> retro_sprite_table();
// The retro frame of a species by its shown name; -1 for one the handheld does not draw.
int retro_frame(std::string_view shown_name);
// The frame a unit of that species shows: its retro frame while the handheld mode is on and it
// has one, else the species' own.
int shown_frame(const SpeciesRecord& species, bool kqv);

}  // namespace game
