#pragma once
// Turns the game's resource paths ("Files/Sprites/...", "Files/BGMs/...") into files under the
// asset root.
#include <string>
#include <string_view>

namespace rt {

class Resources {
 public:
  // The root find_root() picks.
  Resources();
  explicit Resources(std::string root);

  // In order: the VESLING_ASSETS environment variable; the executable's folder when it holds
  // Files/; the build tree the runtime was compiled for.
  static std::string find_root();
  // Relative, non-empty, and without ".." components or backslashes.
  static bool is_resource_path(std::string_view path);

  const std::string& root() const { return root_; }
  // The file for a resource path, or "" when the path is refused.
  std::string resolve(std::string_view path) const;
  bool exists(std::string_view path) const;

 private:
  std::string root_;
};

}  // namespace rt
