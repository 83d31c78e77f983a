// vesling: parses the command line, builds the app and runs its frame loop.
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/app/app.h"
#include "runtime/app/demo_scene.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  rt::ParsedOptions parsed = rt::parse_app_options(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "vesling: %s\n%s", parsed.error.c_str(), rt::app_usage());
    return 2;
  }
  if (parsed.options.help) {
    std::printf("%s", rt::app_usage());
    return 0;
  }
  rt::App app(parsed.options);
  std::string error;
  if (!app.open(&error)) {
    std::fprintf(stderr, "vesling: %s\n", error.c_str());
    return 1;
  }
  app.tree().root()->add_child(rt::make_demo_scene());
  return app.run();
}
