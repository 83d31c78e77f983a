/*
 * Turns the argument list into AppOptions, reading it left to right and stopping at the first
 * argument it cannot use. The number parsers accept a value only when the whole text was consumed,
 * and write their output only on success. A failure comes back as a message beside the options
 * read so far; nothing is printed here.
 */
#include "runtime/app/app_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace rt {

namespace {

// strtoull would wrap "-1" to a huge value, and an empty text would pass as 0, so both are refused
// before it runs.
bool parse_u64(const std::string& text, uint64_t& out) {
  if (text.empty() || text[0] == '-') return false;
  errno = 0;
  char* end = nullptr;
  unsigned long long v = std::strtoull(text.c_str(), &end, 10);
  // A set errno means the number does not fit, and *end is the first character left over: "12x"
  // stops at 'x' and fails.
  if (errno || *end) return false;
  out = v;
  return true;
}

bool parse_seconds(const std::string& text, double& out) {
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // strtod also reads "inf" and "nan", hence isfinite. Negative values are refused because a
  // negative AppOptions::seconds means no limit; 0 is accepted.
  if (errno || *end || text.empty() || !std::isfinite(v) || v < 0) return false;
  out = v;
  return true;
}

}  // namespace

const char* app_usage() {
  return "usage: vesling [--headless] [--seed N] [--data-dir DIR] [--seconds S] [--script FILE]\n"
         "               [--screenshot FILE] [--trace FILE] [--help]\n"
         "  --headless         run without a window or sound, on the virtual clock\n"
         "  --seed N           fix all randomness\n"
         "  --data-dir DIR     keep the save file in DIR\n"
         "  --seconds S        run S virtual seconds, then quit\n"
         "  --script FILE      play scripted input from FILE\n"
         "  --screenshot FILE  write the last frame as PNG when the run ends\n"
         "  --trace FILE       write one line per observable event, with its virtual time\n";
}

ParsedOptions parse_app_options(const std::vector<std::string>& args) {
  ParsedOptions out;
  AppOptions& o = out.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value, so the loop's own ++i then passes both: for "--seed 7" at the start,
    // i goes 0, 1, 2.
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--seed") {
      uint64_t seed = 0;
      if (!value(v) || !parse_u64(v, seed)) return {o, "--seed needs a whole number"};
      o.seed = seed;
    } else if (a == "--seconds") {
      if (!value(v) || !parse_seconds(v, o.seconds))
        return {o, "--seconds needs a number of seconds"};
    } else if (a == "--data-dir") {
      if (!value(o.data_dir)) return {o, "--data-dir needs a folder"};
    } else if (a == "--script") {
      if (!value(o.script)) return {o, "--script needs a file"};
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return {o, "--screenshot needs a file"};
    } else if (a == "--trace") {
      if (!value(o.trace)) return {o, "--trace needs a file"};
    } else {
      return {o, "unknown option " + a};
    }
  }
  return out;
}

}  // namespace rt
