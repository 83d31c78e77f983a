#pragma once
// The file chooser the game shows itself, since SDL2 has none: a framed list of the folder's
// entries on a layer above everything, driven by the game's own actions.
#include <vector>

#include "runtime/core/node2d.h"
#include "runtime/platform/file_dialog.h"
#include "runtime/platform/file_list.h"

namespace rt {

class Label;

class InGameFileDialog : public FileDialog {
 public:
  explicit InGameFileDialog(std::string name = "FileDialog");

  void popup(FileDialogMode mode, std::string start_dir, std::string file_name,
             std::vector<std::string> filters) override;
  bool is_open() const override { return open_; }

  void ready() override;
  void fixed_update(double dt) override;

 protected:
  std::unique_ptr<Node> clone() const override;

 private:
  void close();
  void refresh();

  FileList list_;
  bool open_ = false;
  uint64_t opened_frame_ = 0;
  CanvasLayer* layer_ = nullptr;
  Label* folder_label_ = nullptr;
  std::vector<Label*> rows_;
};

}  // namespace rt
