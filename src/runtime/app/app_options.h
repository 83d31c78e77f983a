#pragma once
// The executable's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rt {

struct AppOptions {
  bool headless = false;
  std::optional<uint64_t> seed;
  std::string data_dir;
  double seconds = -1;  // negative: run until quit
  std::string script;
  std::string screenshot;
  std::string trace;  // the event trace's file; empty: no trace
  bool help = false;
};

struct ParsedOptions {
  AppOptions options;
  std::string error;  // empty when the command line was understood
};

ParsedOptions parse_app_options(const std::vector<std::string>& args);
const char* app_usage();

}  // namespace rt
