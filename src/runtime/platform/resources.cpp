/*
 * Settles on one asset root when a Resources is built, then joins checked relative paths onto it.
 * resolve() refuses a bad path with an empty string, and exists() builds on that, so a refused
 * path counts as absent without a disk lookup.
 */
#include "runtime/platform/resources.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>

#include "runtime/platform/paths.h"

namespace fs = std::filesystem;

namespace rt {

namespace {

std::string executable_dir() {
  char* base = SDL_GetBasePath();
  if (!base) return "";
  // SDL allocated this string and the caller must free it, so it is copied first.
  std::string dir = base;
  SDL_free(base);
  return dir;
}

}  // namespace

Resources::Resources() : Resources(find_root()) {}

Resources::Resources(std::string root) : root_(without_trailing_separator(std::move(root))) {}

std::string Resources::find_root() {
  const char* env = std::getenv("VESLING_ASSETS");
  if (env && *env) return env;
  std::string exe = executable_dir();
  std::error_code ec;
  // With the error_code overload, a failed lookup counts as no folder instead of throwing.
  if (!exe.empty() && fs::is_directory(fs::path(exe) / "Files", ec)) return exe;
  return VESLING_ASSET_ROOT;
}

bool Resources::is_resource_path(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos)
    return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    // Whole components are compared: "Files/../x" is refused, "Files/a..b" passes.
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string Resources::resolve(std::string_view path) const {
  if (!is_resource_path(path)) return "";
  return root_ + "/" + std::string(path);
}

bool Resources::exists(std::string_view path) const {
  std::string file = resolve(path);
  std::error_code ec;
  return !file.empty() && fs::exists(file, ec);
}

}  // namespace rt
