#include "runtime/render/icon_row.h"

namespace rt {

Vec2 grid_cell_position(size_t index, int columns, Vec2 step) {
  if (columns <= 0) return {static_cast<double>(index) * step.x, 0};
  auto n = static_cast<size_t>(columns);
  return {static_cast<double>(index % n) * step.x, static_cast<double>(index / n) * step.y};
}

void IconRow::set_columns(int columns) {
  columns_ = columns;
  children_changed();
}

void IconRow::set_cell_size(Vec2 size) {
  cell_size_ = size;
  children_changed();
}

void IconRow::set_spacing(Vec2 spacing) {
  spacing_ = spacing;
  children_changed();
}

void IconRow::arrange() {
  size_t placed = 0;
  for (size_t i = 0; i < child_count(); ++i) {
    auto* item = child(i)->as_node2d();
    if (!item || !item->is_visible()) continue;
    item->position = grid_cell_position(placed++, columns_, cell_size_ + spacing_);
  }
}

// Runs only in the frame after a change: the layout is done once, then the row rests.
void IconRow::process(double /*dt*/) {
  arrange();
  set_frame_callbacks(false);
}

}  // namespace rt
