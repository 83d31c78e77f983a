#pragma once
// The file chooser the game opens for exporting and importing its save. The game sees only
// this interface; the app supplies the in-game chooser and tests a recording fake.
#include <string>
#include <vector>

#include "runtime/core/node.h"
#include "runtime/core/signal.h"

namespace rt {

enum class FileDialogMode { save_file, open_file };

class FileDialog : public Node {
 public:
  explicit FileDialog(std::string name = "FileDialog") : Node(std::move(name)) {}

  // Shows the chooser on start_dir. In save mode file_name is the name a pick saves under;
  // filters are file name patterns ("*.save"), none meaning every file.
  virtual void popup(FileDialogMode mode, std::string start_dir, std::string file_name,
                     std::vector<std::string> filters) = 0;
  virtual bool is_open() const = 0;

  // The full path picked; the chooser has closed by then.
  Signal<std::string> file_selected;
  Signal<> canceled;
};

}  // namespace rt
