/*
 * Moves progress between Globals and the save file, and brings in or hands out copies of that
 * file. Whatever is read, be it the save, its backup or an import, goes through read_save, so
 * Globals changes only after decoding and check_save have both succeeded. Exporting and importing
 * share one file chooser and one signal; the two flags tell path_chosen which was asked for.
 * start_up has to run before the chooser's answer or a dropped file reaches this object.
 */
#include "game/state/save_load.h"

#include <cstdio>

#include "game/state/core_scene.h"
#include "game/state/globals.h"
#include "game/state/menus_interface.h"
#include "game/state/save_format.h"
#include "runtime/core/trace.h"
#include "runtime/core/wait.h"
#include "runtime/io/atomic_file.h"
#include "runtime/io/base64.h"
#include "runtime/io/serializer.h"
#include "runtime/platform/file_dialog.h"
#include "runtime/platform/platform.h"
#include "runtime/render/label.h"

namespace game {

namespace {

void say(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}

// The bytes of a good save file, or nothing.
std::optional<rt::Value> read_save(const std::string& path, std::string* bytes = nullptr) {
  // The size limit applies while reading, before any decoding. A missing file, one that does not
  // decode and one that fails the check all give the same empty result.
  std::optional<std::string> data = rt::read_file(path, rt::max_save_bytes);
  if (!data) return std::nullopt;
  rt::DecodeResult decoded = rt::decode_value(*data);
  if (!decoded.ok() || !check_save(*decoded.value)) return std::nullopt;
  // The raw bytes are handed over only for a good save, so the caller can write the file out again
  // exactly as it was.
  if (bytes) *bytes = std::move(*data);
  return std::move(decoded.value);
}

// Null when there is no core or it is not a CoreScene; callers test for it.
CoreScene* core_of(const Globals& globals) {
  return dynamic_cast<CoreScene*>(globals.core.get());
}

}  // namespace

SaveLoad::SaveLoad(Globals& globals, rt::Platform& platform, const rt::SceneTree& tree)
    : save_dict(default_save_dict()), globals_(globals), platform_(platform), tree_(tree) {}

std::string SaveLoad::save_location() const {
  return platform_.user_file(save_file_name);
}

bool SaveLoad::save_exists() const {
  return rt::file_exists(save_location());
}

// With no file present, save_dict goes out as it stands, which on a first run is what the
// constructor put in. A failed write is reported on stderr only, and the trace hears of a write
// after it has succeeded.
void SaveLoad::save_data() {
  say("saving");
  if (save_exists()) save_dict = save_dict_from(globals_);
  std::string error;
  if (!rt::write_file_atomic(save_location(), rt::encode_value(save_dict), &error)) {
    std::fprintf(stderr, "the save file was not written: %s\n", error.c_str());
    return;
  }
  rt::trace(&tree_, "save", save_location());
}

// A missing file counts as success: one is written and globals keep the values they have.
bool SaveLoad::load_data() {
  if (!save_exists()) {
    say("save not found");
    save_data();
    return true;
  }
  say("loading");
  std::optional<rt::Value> save = read_save(save_location());
  if (!save) return false;
  apply_save(*save, globals_);
  return true;
}

// The rename must succeed before anything else happens; otherwise the unreadable file would be
// overwritten by the backup. Without a good backup globals stay as they are and no save remains
// under the usual name, so the next save_data writes save_dict.
void SaveLoad::recover_from_bad_save() {
  const std::string path = save_location();
  std::string error;
  if (!rt::rename_file(path, path + ".bad", &error)) {
    std::fprintf(stderr, "the unreadable save file stays where it is: %s\n", error.c_str());
    return;
  }
  std::fprintf(stderr, "the save file could not be read; it was kept as %s.bad\n", path.c_str());
  std::string bytes;
  std::optional<rt::Value> backup = read_save(path + ".bak", &bytes);
  if (!backup) return;
  apply_save(*backup, globals_);
  // The backup becomes the save again, so the next write keeps its progress.
  rt::write_file_atomic(path, bytes);
}

// The owner may be gone after the wait, and then nothing is connected. The lambdas hold a bare
// `this`, so this object must still be alive whenever either signal fires.
rt::Task<> SaveLoad::start_up(rt::Node* owner) {
  rt::Ref<rt::Node> self(owner);
  co_await rt::wait(0.1);
  if (!self) co_return;
  if (CoreScene* core = core_of(globals_)) {
    core->file_dialog->file_selected.connect(
        owner, [this](const std::string& path) { path_chosen(path); });
  }
  last_folder_ = platform_.desktop_dir();
  if (platform_.name() == "Web") show_browser_hint();
  platform_.dropped_files.connect(
      owner, [this](const std::vector<std::string>& files) { files_dropped(files); });
}

void SaveLoad::show_browser_hint() {
  MenusInterface* ui = globals_.ui.get();
  if (!ui || !ui->parent()) return;
  if (auto* label = ui->parent()->find_as<rt::Label>("Options/ImportBrowserHint/Label"))
    label->text = browser_import_hint;
}

std::string SaveLoad::dialog_folder() const {
  return platform_.name() == "Android" ? android_download_folder : platform_.desktop_dir();
}

// Both flags are set as a pair, here and in import_save, so that a request given up earlier cannot
// decide what the next chosen path means.
void SaveLoad::export_save() {
  importing = false;
  exporting = true;
  if (platform_.name() == "Web") {
    download_in_browser();
    return;
  }
  CoreScene* core = core_of(globals_);
  if (!core) return;
  core->file_dialog->popup(rt::FileDialogMode::save_file, dialog_folder(), save_file_name, {});
}

void SaveLoad::download_in_browser() {
  std::optional<std::string> bytes = rt::read_file(save_location(), rt::max_save_bytes);
  if (!bytes) return;
  // A fixed script: the only text put into it is base64, which cannot end the string literal.
  platform_.run_page_script(
      "(function(){var a=document.createElement('a');"
      "a.href='data:application/octet-stream;base64," +
      rt::base64_encode(*bytes) + "';a.download='" + save_file_name +
      "';document.body.appendChild(a);a.click();document.body.removeChild(a);})();");
}

void SaveLoad::import_save() {
  importing = true;
  exporting = false;
  CoreScene* core = core_of(globals_);
  if (!core) return;
  // The browser keeps the chooser where it was.
  if (platform_.name() != "Web") last_folder_ = dialog_folder();
  core->file_dialog->popup(rt::FileDialogMode::open_file, last_folder_, "", {});
}

// With neither flag set the path is ignored. `exporting` is cleared only after a successful copy,
// so after a failed one another chosen path is still taken as an export.
void SaveLoad::path_chosen(const std::string& path) {
  if (exporting) {
    if (!save_exists()) return;
    std::string error;
    if (!rt::copy_file(save_location(), path, &error)) {
      std::fprintf(stderr, "the save file was not exported: %s\n", error.c_str());
      return;
    }
    exporting = false;
  } else if (importing) {
    import_file(path);
  }
}

// Only the first file of a drop is used, and a drop needs no import request beforehand.
void SaveLoad::files_dropped(const std::vector<std::string>& files) {
  if (!files.empty()) import_file(files.front());
}

// The candidate is checked in full before our own file is replaced, and its original bytes are
// written, not a fresh encoding. Loading then goes through the normal path, and the change to the
// title scene comes last, when globals already hold the imported progress.
bool SaveLoad::import_file(const std::string& path) {
  std::string bytes;
  if (!read_save(path, &bytes)) return false;
  std::string error;
  if (!rt::write_file_atomic(save_location(), bytes, &error)) {
    std::fprintf(stderr, "the save file was not imported: %s\n", error.c_str());
    return false;
  }
  importing = false;
  load_data();
  if (CoreScene* core = core_of(globals_)) core->change_scene(title_scene_path);
  return true;
}

}  // namespace game
