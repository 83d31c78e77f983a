#pragma once
// What the game asks of the machine it runs on: where its files live, which platform it is,
// whether there is a touchscreen, window settings, quitting, the web page bridge and files
// dropped onto the window.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/signal.h"

struct SDL_Window;
union SDL_Event;

namespace rt {

class Platform {
 public:
  // The per-user folder name parts handed to SDL.
  static constexpr const char* org_name = "Tarnwick";
  static constexpr const char* app_name = "Vesling";

  // Moves the user data folder (the --data-dir flag), creating it and its parents. Returns
  // false, with a message in *error when given, when the folder cannot be created; the
  // previous folder stays in force then.
  bool set_data_dir(const std::string& dir, std::string* error = nullptr);
  // The folder for the save file, without a trailing separator.
  const std::string& user_data_dir();
  // A file in the user data folder.
  std::string user_file(std::string_view file_name);
  // Makes what was written to the user data folder last: the browser build copies changed
  // files to the page's storage, the desktop has written them to disk already. The app calls
  // it after each frame pass.
  void persist_user_data();

  // The user's desktop folder: XDG_DESKTOP_DIR from the user-dirs file (or the environment),
  // else ~/Desktop, else the home folder; the first of these that exists.
  std::string desktop_dir() const;

  // "Web", "Android", or SDL's name for the desktop system ("Linux", ...).
  std::string name() const;
  // Replaces name(); an empty string restores the real one.
  void set_name_override(std::string name) { name_override_ = std::move(name); }

  bool has_touchscreen() const;
  void set_touchscreen_override(std::optional<bool> present) { touchscreen_override_ = present; }

  // The window the renderer opened; the recorded settings are applied to it at once.
  void attach_window(SDL_Window* window);
  void set_vsync(bool on);
  bool vsync() const { return vsync_; }
  void set_fullscreen(bool on);
  bool is_fullscreen() const;

  void request_quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

  // Runs JavaScript in the page that hosts the browser build (nothing runs elsewhere). Every
  // script is kept in page_scripts() so tests can see what the page would have done.
  void run_page_script(std::string script);
  const std::vector<std::string>& page_scripts() const { return page_scripts_; }

  // Each drop onto the window, with every file of that drop in order.
  Signal<std::vector<std::string>> dropped_files;
  // Feeds drops and the window's close request from the app's event pump.
  void handle_sdl_event(const SDL_Event& event);
  void drop_files(std::vector<std::string> paths);

 private:
  void apply_vsync();

  std::string data_dir_;
  std::string name_override_;
  std::optional<bool> touchscreen_override_;
  SDL_Window* window_ = nullptr;
  bool vsync_ = true;
  bool fullscreen_ = false;
  bool quit_requested_ = false;
  std::vector<std::string> page_scripts_;
  bool dropping_ = false;
  std::vector<std::string> pending_drop_;
};

}  // namespace rt
