#pragma once
// The save singleton: keeps the persistent progress in one file in the per-user data folder,
// and exports and imports copies of it (through the file chooser, a dropped file, or in the
// browser a download).
#include <string>
#include <vector>

#include "runtime/core/task.h"
#include "runtime/io/value.h"

namespace rt {
class Node;
class Platform;
class SceneTree;
}  // namespace rt

namespace game {

class Globals;

class SaveLoad {
 public:
  static constexpr const char* android_download_folder = "/storage/emulated/0/Download";
  static constexpr const char* browser_import_hint =
      "To import a save file in the BROWSER, drag the save file HERE.";

  // `tree` is the game's, whose trace hears of every write.
  SaveLoad(Globals& globals, rt::Platform& platform, const rt::SceneTree& tree);

  std::string save_location() const;
  bool save_exists() const;

  // Writes the file; the first write, while no file exists, stores the defaults.
  void save_data();
  // Reads the file into globals; false, changing nothing, when it does not hold a good save.
  bool load_data();
  // At start-up, for a file that would not load: it is moved aside as .bad and never written
  // over; the backup of the previous write is taken instead when it is good.
  void recover_from_bad_save();

  // 0.1 s after launch: takes the root's file chooser, shows the browser hint, listens for drops.
  rt::Task<> start_up(rt::Node* owner);
  void export_save();
  void import_save();
  void path_chosen(const std::string& path);
  void files_dropped(const std::vector<std::string>& files);
  // Copies a good save file over ours, loads it and returns to the title; false changes nothing.
  bool import_file(const std::string& path);

  rt::Value save_dict;
  bool exporting = false;
  bool importing = false;

 private:
  std::string dialog_folder() const;
  void download_in_browser();
  void show_browser_hint();

  Globals& globals_;
  rt::Platform& platform_;
  const rt::SceneTree& tree_;
  std::string last_folder_;
};

}  // namespace game
