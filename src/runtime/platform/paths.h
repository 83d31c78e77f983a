#pragma once
// Small path helpers shared by the platform's file services.
#include <string>

namespace rt {

// "/a/b/" -> "/a/b"; "/" stays "/".
inline std::string without_trailing_separator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace rt
