#pragma once
// Song sources written on the spot for the composer's tests, one file per test process.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace asset_gen::test {

inline std::filesystem::path write_score(const std::string& text) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("vesling_score_" + std::to_string(::getpid()) + ".txt");
  std::ofstream(path) << text;
  return path;
}

}  // namespace asset_gen::test
