#pragma once

#include "anatomy.h"
#include "ink_canvas.h"
#include "pixel_template.h"
#include "rng.h"

namespace asset_gen {

struct RenderOptions {
  bool blink = false;  // eyes drawn shut
};

// Draws a design on a size x size canvas (32, or 16 for the chunky styles): the mirrored
// silhouette worn rough at its edges, the parts behind and in front of it, light from the top
// left, markings, the face and decorations, and an outline. The border row stays clear.
InkCanvas render_creature(const Anatomy& anatomy, int size, const TemplateSet& templates, Rng& rng,
                          RenderOptions options = {});

}  // namespace asset_gen
