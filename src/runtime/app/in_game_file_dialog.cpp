/*
 * Shows a file chooser made of nodes and drives it from input actions. ready() builds a hidden
 * layer with a fixed set of row labels, popup() opens the FileList and shows the layer, and
 * fixed_update() turns actions into cursor moves, a pick or a cancel. The list holds the folder,
 * entries, cursor and scroll position, and refresh() copies its visible part into the labels.
 */
#include "runtime/app/in_game_file_dialog.h"

#include "runtime/core/scene_tree.h"
#include "runtime/input/input.h"
#include "runtime/render/box.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/screen.h"

namespace rt {

namespace {
// Sizes the list's window, the number of row labels and the jump of the left and right actions,
// which have to agree. Twelve rows of 40 from y 64 end at 544, inside the 640 high panel.
constexpr size_t visible_rows = 12;
constexpr Vec2 panel_size{900, 640};
constexpr double row_height = 40;
const Color cursor_color = Color::hex("#eeca52");
const Color row_color = Color::hex("#ffffff");
const Color disabled_color = Color::hex("#6a757b");
}  // namespace

InGameFileDialog::InGameFileDialog(std::string name)
    : FileDialog(std::move(name)), list_(visible_rows) {
  set_frame_callbacks(true);
}

std::unique_ptr<Node> InGameFileDialog::clone() const {
  // Takes over only the name: a member-wise copy would point at the original's layer and labels.
  return std::make_unique<InGameFileDialog>(name());
}

void InGameFileDialog::ready() {
  // Above the touch layer and every game layer.
  layer_ = make_child<CanvasLayer>("Layer", 128);
  layer_->set_visible(false);
  auto* shade = layer_->make_child<ColorRect>("Shade");
  shade->size = screen_size;
  shade->color = Color(0, 0, 0, 0.6f);
  auto* panel = layer_->make_child<Box>("Panel");
  panel->size = panel_size;
  panel->position = screen_center - panel_size / 2;
  panel->fill_color = Color::hex("#1d2333");
  panel->border_color = Color::hex("#ffffff");
  panel->border_width = 4;
  folder_label_ = panel->make_child<Label>("Folder");
  folder_label_->position = {24, 16};
  folder_label_->font_size = 24;
  folder_label_->color = cursor_color;
  for (size_t i = 0; i < visible_rows; ++i) {
    auto* row = panel->make_child<Label>("Row" + std::to_string(i));
    row->position = {40, 64 + row_height * static_cast<double>(i)};
    row->font_size = 24;
    rows_.push_back(row);
  }
}

void InGameFileDialog::popup(FileDialogMode mode, std::string start_dir, std::string file_name,
                             std::vector<std::string> filters) {
  list_.open(mode, std::move(start_dir), std::move(file_name), std::move(filters));
  open_ = true;
  // The key press that opened the chooser must not also pick its first entry.
  opened_frame_ = tree() ? tree()->frame() : 0;
  if (layer_) layer_->set_visible(true);
  refresh();
}

void InGameFileDialog::close() {
  open_ = false;
  if (layer_) layer_->set_visible(false);
}

void InGameFileDialog::refresh() {
  // ready() makes all the labels together, so this one check covers the rows too.
  if (!folder_label_) return;
  folder_label_->text = list_.dir();
  for (size_t i = 0; i < rows_.size(); ++i) {
    // With first_visible() at 3, row 0 shows entry 3. In a folder of 5 entries shown from 0, rows
    // 5 to 11 are cleared so that no text of an earlier folder stays.
    size_t index = list_.first_visible() + i;
    Label* row = rows_[i];
    if (index >= list_.entries().size()) {
      row->text.clear();
      continue;
    }
    const FileEntry& entry = list_.entries()[index];
    bool selected = index == list_.cursor();
    row->text = (selected ? "> " : "  ") + entry.label();
    // The disabled colour wins over the cursor's, so on such an entry only the "> " shows where
    // the cursor is.
    row->color = !entry.selectable ? disabled_color : selected ? cursor_color : row_color;
  }
}

void InGameFileDialog::fixed_update(double) {
  Input* input = tree()->service<Input>();
  if (!open_ || !input || tree()->frame() == opened_frame_) return;
  if (input->is_action_just_pressed(Action::Cancel)) {
    // Closed before the signal, so a handler sees is_open() as false and can call popup() again
    // without this call hiding the new chooser.
    close();
    canceled.emit();
    return;
  }
  if (input->is_action_just_pressed(Action::up)) list_.move_cursor(-1);
  if (input->is_action_just_pressed(Action::down)) list_.move_cursor(1);
  if (input->is_action_just_pressed(Action::left))
    list_.move_cursor(-static_cast<int>(visible_rows));
  if (input->is_action_just_pressed(Action::right))
    list_.move_cursor(static_cast<int>(visible_rows));
  if (input->is_action_just_pressed(Action::Accept)) {
    // Without a picked path the chooser stays open, and refresh() below shows whatever state the
    // list is in now.
    if (std::optional<std::string> picked = list_.accept()) {
      close();
      file_selected.emit(*picked);
      return;
    }
  }
  refresh();
}

}  // namespace rt
