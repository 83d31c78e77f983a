#include "runtime/platform/platform.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>

#include <fstream>
#include "runtime/platform/paths.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace fs = std::filesystem;

namespace rt {

namespace {

std::string env_or_empty(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string home_dir() {
  std::string home = env_or_empty("HOME");
  if (!home.empty()) return home;
  std::error_code ec;
  return fs::current_path(ec).string();
}

// The desktop entry of XDG's user-dirs file: a shell assignment, XDG_DESKTOP_DIR="$HOME/Desk",
// whose value is either absolute or relative to $HOME.
std::string desktop_from_user_dirs(const std::string& home) {
  std::string config = env_or_empty("XDG_CONFIG_HOME");
  if (config.empty()) config = home + "/.config";
  std::ifstream file(config + "/user-dirs.dirs");
  const std::string key = "XDG_DESKTOP_DIR=";
  std::string found;
  for (std::string line; std::getline(file, line);) {
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    found = line.substr(start + key.size());
  }
  if (found.size() >= 2 && found.front() == '"' && found.back() == '"')
    found = found.substr(1, found.size() - 2);
  if (found.rfind("$HOME", 0) == 0) found = home + found.substr(5);
  return found;
}

bool is_folder(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

}  // namespace

bool Platform::set_data_dir(const std::string& dir, std::string* error) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!is_folder(dir)) {
    if (error) *error = "cannot create the data folder " + dir + ": " + ec.message();
    return false;
  }
  data_dir_ = without_trailing_separator(dir);
  return true;
}

const std::string& Platform::user_data_dir() {
  if (!data_dir_.empty()) return data_dir_;
  // SDL creates the folder; without a home folder there is nowhere but the working folder.
  char* pref = SDL_GetPrefPath(org_name, app_name);
  if (pref) {
    data_dir_ = without_trailing_separator(pref);
    SDL_free(pref);
  } else {
    SDL_Log("no user data folder (%s); using the working folder", SDL_GetError());
    std::error_code ec;
    data_dir_ = fs::current_path(ec).string();
  }
  return data_dir_;
}

std::string Platform::user_file(std::string_view file_name) {
  return user_data_dir() + "/" + std::string(file_name);
}

void Platform::persist_user_data() {
#ifdef __EMSCRIPTEN__
  // web/data_folder.js, linked into the page's script, does the copying.
  EM_ASM({ Module['saveDataFolder'](); });
#endif
}

std::string Platform::desktop_dir() const {
  std::string home = home_dir();
  std::string xdg = desktop_from_user_dirs(home);
  if (xdg.empty()) xdg = env_or_empty("XDG_DESKTOP_DIR");
  for (const std::string& candidate : {xdg, home + "/Desktop"})
    if (is_folder(candidate)) return without_trailing_separator(candidate);
  return home;
}

std::string Platform::name() const {
  if (!name_override_.empty()) return name_override_;
#if defined(__EMSCRIPTEN__)
  return "Web";
#elif defined(__ANDROID__)
  return "Android";
#else
  return SDL_GetPlatform();
#endif
}

bool Platform::has_touchscreen() const {
  if (touchscreen_override_) return *touchscreen_override_;
  return SDL_GetNumTouchDevices() > 0;
}

void Platform::attach_window(SDL_Window* window) {
  window_ = window;
  if (!window_) return;
  set_fullscreen(fullscreen_);
  apply_vsync();
}

void Platform::set_vsync(bool on) {
  vsync_ = on;
  apply_vsync();
}

void Platform::apply_vsync() {
  SDL_Renderer* renderer = window_ ? SDL_GetRenderer(window_) : nullptr;
  if (renderer) SDL_RenderSetVSync(renderer, vsync_ ? 1 : 0);
}

void Platform::set_fullscreen(bool on) {
  fullscreen_ = on;
  if (!window_) return;
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // Whole-step scaling in fullscreen keeps the pixels square, as the renderer set it up.
  if (SDL_Renderer* renderer = SDL_GetRenderer(window_))
    SDL_RenderSetIntegerScale(renderer, on ? SDL_TRUE : SDL_FALSE);
}

bool Platform::is_fullscreen() const {
  // The window manager may have changed it behind our back.
  if (window_) return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  return fullscreen_;
}

void Platform::run_page_script(std::string script) {
#ifdef __EMSCRIPTEN__
  emscripten_run_script(script.c_str());
#endif
  page_scripts_.push_back(std::move(script));
}

void Platform::handle_sdl_event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      request_quit();
      break;
    // SDL brackets the files of one drop with begin and complete, one event per file.
    case SDL_DROPBEGIN:
      dropping_ = true;
      pending_drop_.clear();
      break;
    case SDL_DROPFILE: {
      std::string path = event.drop.file ? event.drop.file : "";
      SDL_free(event.drop.file);
      if (path.empty()) break;
      if (dropping_)
        pending_drop_.push_back(std::move(path));
      else
        drop_files({std::move(path)});
      break;
    }
    case SDL_DROPTEXT:
      SDL_free(event.drop.file);
      break;
    case SDL_DROPCOMPLETE:
      dropping_ = false;
      if (!pending_drop_.empty()) drop_files(std::move(pending_drop_));
      pending_drop_.clear();
      break;
    default:
      break;
  }
}

void Platform::drop_files(std::vector<std::string> paths) {
  if (!paths.empty()) dropped_files.emit(std::move(paths));
}

}  // namespace rt

#ifdef __EMSCRIPTEN__
namespace {

// Queued like SDL's own drop events, so the files reach the game through handle_sdl_event on
// the next frame.
void push_drop_event(uint32_t type, const char* file) {
  SDL_Event event{};
  event.type = type;
  event.drop.file = file ? SDL_strdup(file) : nullptr;
  if (SDL_PushEvent(&event) != 1) SDL_free(event.drop.file);
}

}  // namespace

// The page copies the files dropped onto it into the browser's file system and names them
// here, each drop bracketed by begin and complete.
extern "C" {
EMSCRIPTEN_KEEPALIVE void vesling_web_drop_begin() {
  push_drop_event(SDL_DROPBEGIN, nullptr);
}
EMSCRIPTEN_KEEPALIVE void vesling_web_drop_file(const char* path) {
  push_drop_event(SDL_DROPFILE, path);
}
EMSCRIPTEN_KEEPALIVE void vesling_web_drop_complete() {
  push_drop_event(SDL_DROPCOMPLETE, nullptr);
}
}
#endif
