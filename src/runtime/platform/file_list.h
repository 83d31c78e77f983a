#pragma once
// What the in-game file chooser shows and does, apart from drawing: the entries of one folder,
// a cursor over them, entering folders and picking a file.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "runtime/platform/file_dialog.h"

namespace rt {

struct FileEntry {
  enum class Kind { save_here, parent, folder, file };
  Kind kind;
  // The folder's or file's name; for save_here the name a pick saves under.
  std::string name;
  // Files are listed in save mode too, so the player sees what is there, but only "Save here"
  // saves: picking a listed file would overwrite it without asking.
  bool selectable = true;

  std::string label() const;
};

class FileList {
 public:
  explicit FileList(size_t visible_rows = 12) : visible_rows_(visible_rows ? visible_rows : 1) {}

  // Lists start_dir, or its nearest existing ancestor when it is gone.
  void open(FileDialogMode mode, std::string start_dir, std::string file_name,
            std::vector<std::string> filters);

  FileDialogMode mode() const { return mode_; }
  const std::string& dir() const { return dir_; }
  const std::vector<FileEntry>& entries() const { return entries_; }
  size_t cursor() const { return cursor_; }
  const FileEntry* current() const;

  // Moves by delta entries, wrapping around either end.
  void move_cursor(int delta);
  // Acts on the entry under the cursor: a folder or ".." is entered and nullopt returned; a
  // file (or "Save here") gives the chosen path. Unselectable entries do nothing.
  std::optional<std::string> accept();

  // The window of rows on screen, which follows the cursor.
  size_t first_visible() const { return first_visible_; }
  size_t visible_rows() const { return visible_rows_; }

 private:
  void enter(std::string dir, const std::string& select_name);
  void list_folder();
  void place_cursor(size_t index);
  bool passes_filters(const std::string& file_name) const;

  FileDialogMode mode_ = FileDialogMode::open_file;
  std::string dir_;
  std::string file_name_;
  std::vector<std::string> filters_;
  std::vector<FileEntry> entries_;
  size_t cursor_ = 0;
  size_t first_visible_ = 0;
  size_t visible_rows_;
};

// Shell-style match of a whole file name: '*' any run of characters, '?' one character,
// letters compared without case.
bool matches_file_pattern(const std::string& pattern, const std::string& name);

}  // namespace rt
