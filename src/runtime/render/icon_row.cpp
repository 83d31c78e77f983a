#include "runtime/render/icon_row.h"

namespace rt {

Vec2 grid_cell_position(size_t index, int columns, Vec2 step) {
  if (columns <= 0) return {static_cast<double>(index) * step.x, 0};
  auto n = static_cast<size_t>(columns);
  return {static_cast<double>(index % n) * step.x, static_cast<double>(index / n) * step.y};
}

void IconRow::arrange() {
  size_t placed = 0;
  for (size_t i = 0; i < child_count(); ++i) {
    auto* item = dynamic_cast<Node2D*>(child(i));
    if (!item || !item->visible) continue;
    item->position = grid_cell_position(placed++, columns, cell_size + spacing);
  }
}

}  // namespace rt
