/*
 * Records popups and lets a test answer them; both answers clear open_ before emitting, so a
 * handler finds the dialog closed and may open it again.
 */
#include "runtime/platform/fake_file_dialog.h"

namespace rt {

void FakeFileDialog::popup(FileDialogMode mode, std::string start_dir, std::string file_name,
                           std::vector<std::string> filters) {
  popups_.push_back({mode, std::move(start_dir), std::move(file_name), std::move(filters)});
  open_ = true;
}

void FakeFileDialog::choose(std::string path) {
  open_ = false;
  file_selected.emit(std::move(path));
}

void FakeFileDialog::cancel() {
  open_ = false;
  canceled.emit();
}

}  // namespace rt
