#pragma once

#include <cstdint>

#include "anatomy.h"
#include "rng.h"

namespace asset_gen {

// Full creatures are drawn at 32 x 32; chunky ones at 16 x 16 and scaled up. A chunky creature
// is the full one of the same seed, bigger, with smooth edges, small eyes and no markings.
enum class Detail { kFull, kChunky };

// Designs the creature grown from a seed: one of the body plans, a head topper, optional wings,
// tail, fins, belly and markings, and a face; then fits it to the frame, feet at the bottom.
Anatomy design_creature(std::uint64_t seed, Detail detail = Detail::kFull);

// The guests' own style: a round, smooth body, big shiny eyes, paws peeping out.
Anatomy design_guest(std::uint64_t seed);

// Forms built on a fitted design.
void add_shield(Anatomy& anatomy, Rng& rng);
void add_bloom(Anatomy& anatomy, Rng& rng);

}  // namespace asset_gen
