/*
 * Models a file chooser as a list of entries with a cursor and a scrolling window. Opening it and
 * accepting a folder both go through enter(), which sets the folder, rebuilds the entries and then
 * places the cursor, in that order, since the cursor is clamped to the new list. Accepting a file
 * or the save entry returns a path and changes nothing. File system errors are taken as error
 * codes and lead to a shorter list or a higher folder.
 */
#include "runtime/platform/file_list.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "runtime/platform/paths.h"

namespace fs = std::filesystem;

namespace rt {

namespace {

// tolower accepts only unsigned char values and EOF, so a char that may be negative, such as a
// UTF-8 byte, is cast first.
char fold(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Ignores case first and compares bytes only for names that differ in case alone, so "Save" always
// sorts before "save" and the order stays strict for std::sort.
bool name_before(const FileEntry& a, const FileEntry& b) {
  auto less_folded = [](char x, char y) { return fold(x) < fold(y); };
  if (std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                   less_folded))
    return true;
  if (std::lexicographical_compare(b.name.begin(), b.name.end(), a.name.begin(), a.name.end(),
                                   less_folded))
    return false;
  return a.name < b.name;
}

// Also true of an empty path, whose root is empty too, so a climb through parent folders ends
// there as well.
bool is_root(const fs::path& dir) {
  return dir == dir.root_path();
}

// The folder itself when it exists, else the closest folder above it.
std::string existing_folder(const std::string& start_dir) {
  std::error_code ec;
  fs::path dir = start_dir.empty() ? fs::current_path(ec) : fs::path(start_dir);
  // A relative path would run out of parents before reaching the root, so it is made absolute
  // before the climb.
  dir = fs::absolute(dir, ec).lexically_normal();
  while (!is_root(dir) && !fs::is_directory(dir, ec)) dir = dir.parent_path();
  return without_trailing_separator(dir.string());
}

}  // namespace

std::string FileEntry::label() const {
  switch (kind) {
    case Kind::save_here:
      return "Save here as " + name;
    case Kind::parent:
      return "..";
    case Kind::folder:
      return name + "/";
    case Kind::file:
      break;
  }
  return name;
}

bool matches_file_pattern(const std::string& pattern, const std::string& name) {
  // Greedy match that backtracks only to the last '*'.
  size_t p = 0, n = 0, star = std::string::npos, star_n = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || fold(pattern[p]) == fold(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_n = n;
    } else if (star != std::string::npos) {
      // Lets the last '*' take one more character and retries behind it: "*.sav" on "a.b.sav"
      // fails at 'b' after the first dot, then fits from the second.
      p = star + 1;
      n = ++star_n;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Pattern left over here needs characters the name no longer has.
  return p == pattern.size();
}

void FileList::open(FileDialogMode mode, std::string start_dir, std::string file_name,
                    std::vector<std::string> filters) {
  mode_ = mode;
  file_name_ = std::move(file_name);
  filters_ = std::move(filters);
  enter(existing_folder(start_dir), "");
}

const FileEntry* FileList::current() const {
  return cursor_ < entries_.size() ? &entries_[cursor_] : nullptr;
}

void FileList::move_cursor(int delta) {
  if (entries_.empty()) return;
  long long size = static_cast<long long>(entries_.size());
  // The remainder keeps the sign of the dividend: with 5 entries, moving -1 from 0 gives -1, and
  // adding 5 lands on 4.
  long long moved = (static_cast<long long>(cursor_) + delta) % size;
  place_cursor(static_cast<size_t>(moved < 0 ? moved + size : moved));
}

std::optional<std::string> FileList::accept() {
  const FileEntry* entry = current();
  if (!entry || !entry->selectable) return std::nullopt;
  fs::path dir(dir_);
  switch (entry->kind) {
    case FileEntry::Kind::save_here:
    case FileEntry::Kind::file:
      return (dir / entry->name).string();
    case FileEntry::Kind::parent:
      // Passes on the name of the folder being left, so going up from /a/b puts the cursor on b in
      // /a.
      enter(dir.parent_path().string(), dir.filename().string());
      break;
    case FileEntry::Kind::folder:
      enter((dir / entry->name).string(), "");
      break;
  }
  return std::nullopt;
}

void FileList::enter(std::string dir, const std::string& select_name) {
  dir_ = std::move(dir);
  // Reset before the cursor is placed, because place_cursor shifts the window only as far as it
  // must.
  first_visible_ = 0;
  list_folder();
  auto left = [&](const FileEntry& e) {
    return e.kind == FileEntry::Kind::folder && e.name == select_name;
  };
  // An empty select_name matches no folder, as empty names are never listed, so the cursor starts
  // at the top.
  auto it = std::find_if(entries_.begin(), entries_.end(), left);
  place_cursor(it == entries_.end() ? 0 : static_cast<size_t>(it - entries_.begin()));
}

void FileList::list_folder() {
  entries_.clear();
  const bool saving = mode_ == FileDialogMode::save_file;
  if (saving && !file_name_.empty()) entries_.push_back({FileEntry::Kind::save_here, file_name_});
  if (!is_root(fs::path(dir_))) entries_.push_back({FileEntry::Kind::parent, ".."});
  std::vector<FileEntry> folders, files;
  std::error_code ec;
  // An unreadable folder simply lists nothing; the player can still go up.
  for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.empty() || name.front() == '.') continue;
    // Kept apart from ec, which ends the loop: an entry whose type can't be read is skipped and
    // the listing goes on.
    std::error_code kind_ec;
    if (it->is_directory(kind_ec))
      folders.push_back({FileEntry::Kind::folder, name});
    else if (it->is_regular_file(kind_ec) && passes_filters(name))
      files.push_back({FileEntry::Kind::file, name, !saving});
  }
  std::sort(folders.begin(), folders.end(), name_before);
  std::sort(files.begin(), files.end(), name_before);
  entries_.insert(entries_.end(), folders.begin(), folders.end());
  entries_.insert(entries_.end(), files.begin(), files.end());
}

// Clamps the cursor, then scrolls just enough to show it. With 20 entries, 12 rows and the window
// at 0, cursor 15 moves the window to 4, showing rows 4 to 15.
void FileList::place_cursor(size_t index) {
  cursor_ = entries_.empty() ? 0 : std::min(index, entries_.size() - 1);
  size_t last_window = entries_.size() > visible_rows_ ? entries_.size() - visible_rows_ : 0;
  first_visible_ = std::min(first_visible_, last_window);
  if (cursor_ < first_visible_) first_visible_ = cursor_;
  if (cursor_ >= first_visible_ + visible_rows_) first_visible_ = cursor_ + 1 - visible_rows_;
}

bool FileList::passes_filters(const std::string& file_name) const {
  if (filters_.empty()) return true;
  return std::any_of(filters_.begin(), filters_.end(), [&](const std::string& pattern) {
    return matches_file_pattern(pattern, file_name);
  });
}

}  // namespace rt
