/*
 * Shows one centred, slightly transparent label whose text follows the frame number.
 */
#include "game/battle/stage_banner.h"

#include <array>

#include "runtime/render/label.h"

namespace game {

StageBanner::StageBanner() : rt::Node2D("Stage") {
  auto* text = make_child<rt::Label>("Text");
  text->position = {-400, -440};
  text->size = {800, 48};
  text->font_size = 36;
  text->outline_size = 3;
  text->horizontal_alignment = rt::HAlign::center;
  text->modulate = rt::Color(1, 1, 1, 0.8f);
  set_frame(frame_);
}

void StageBanner::set_frame(int frame) {
  static const std::array<const char*, 5> titles = {"", "OPENING ROUND", "QUARTER  FINALS",
                                                    "SEMI  FINALS", "GRAND  FINALS"};
  frame_ = frame;
  auto* text = find_as<rt::Label>("Text");
  // Frame 0 has an empty title; 5 or -1 fails the range test and shows nothing too, though frame()
  // still returns the number it was given.
  text->text = frame >= 0 && frame < static_cast<int>(titles.size()) ? titles[frame] : "";
}

}  // namespace game
