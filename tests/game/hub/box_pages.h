#pragma once
// How the speech box lays a page out, for the checks that every page of a table fits in it.
#include <algorithm>
#include <string>
#include <string_view>

#include "game/battle/speech_box.h"

namespace game::test {

// The most lines the large speech box shows.
inline constexpr std::size_t kBoxLines = 3;

// The lines `page` takes in the box once it is wrapped.
inline std::size_t box_lines(std::string_view page) {
  const std::string laid_out = wrap_page(page);
  return 1 + static_cast<std::size_t>(std::count(laid_out.begin(), laid_out.end(), '\n'));
}

}  // namespace game::test
