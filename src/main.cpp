// vesling: parses the command line, builds the app and runs its frame loop.
#include <cstdio>
#include <string>
#include <vector>

#include "game/boot.h"
#include "runtime/app/app.h"
#include "runtime/app/in_game_file_dialog.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  rt::ParsedOptions parsed = rt::parse_app_options(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "vesling: %s\n%s", parsed.error.c_str(), rt::app_usage());
    // Exit code 2 marks a bad command line and 1 a failed start; asking for help succeeds and
    // prints to stdout.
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
  // Declared after app, so it is destroyed first, while the app it was built from still exists.
  game::Game game(app.tree(), app.random(), app.platform());
  game::boot(game, app.scenes(), std::make_unique<rt::InGameFileDialog>());
  int code = app.run();
  // The scenes are closed while game is still alive, before the locals are destroyed.
  app.close_scenes();
  return code;
}
