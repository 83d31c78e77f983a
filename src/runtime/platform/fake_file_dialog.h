#pragma once
// A file dialog for tests: it records each popup and picks what the test tells it to.
#include "runtime/platform/file_dialog.h"

namespace rt {

class FakeFileDialog : public FileDialog {
 public:
  struct Popup {
    FileDialogMode mode;
    std::string start_dir;
    std::string file_name;
    std::vector<std::string> filters;
  };

  explicit FakeFileDialog(std::string name = "FileDialog") : FileDialog(std::move(name)) {}

  void popup(FileDialogMode mode, std::string start_dir, std::string file_name,
             std::vector<std::string> filters) override;
  bool is_open() const override { return open_; }

  const std::vector<Popup>& popups() const { return popups_; }
  // Closes the dialog and reports path as picked.
  void choose(std::string path);
  void cancel();

 protected:
  std::unique_ptr<Node> clone() const override { return std::make_unique<FakeFileDialog>(*this); }

 private:
  std::vector<Popup> popups_;
  bool open_ = false;
};

}  // namespace rt
