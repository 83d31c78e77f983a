#pragma once
// The two kinds of points a battle unit spends: AP on its moves, PP on its abilities.
#include <string_view>

namespace game {

enum class PointKind { ap, pp };

// The kind's key in the tables: "ap" or "pp".
constexpr std::string_view point_key(PointKind kind) {
  return kind == PointKind::ap ? "ap" : "pp";
}

}  // namespace game
