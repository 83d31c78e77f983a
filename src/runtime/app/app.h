#pragma once
// The application shell: it owns the runtime's services and back ends, builds the scene tree,
// and drives frames: paced to real time with a window, as fast as possible headless.
#include <functional>
#include <memory>
#include <string>

#include "runtime/app/app_options.h"
#include "runtime/audio/audio_device.h"
#include "runtime/audio/clip_library.h"
#include "runtime/audio/mixer.h"
#include "runtime/core/scene_registry.h"
#include "runtime/core/scene_tree.h"
#include "runtime/core/trace.h"
#include "runtime/input/input.h"
#include "runtime/input/input_script.h"
#include "runtime/physics/physics_world.h"
#include "runtime/platform/platform.h"
#include "runtime/platform/resources.h"
#include "runtime/random/random.h"
#include "runtime/render/renderer.h"

namespace rt {

class App {
 public:
  explicit App(AppOptions options);
  App(const App&) = delete;
  App& operator=(const App&) = delete;
  ~App();

  // Opens the back ends; false with a one-line reason when that cannot be done (no display).
  bool open(std::string* error);

  // One pass of the frame loop: events, as many 1/60 s frames as are due, drawing. False once
  // the program should end.
  bool step();
  // Runs until quit or until the --seconds limit; writes the --screenshot. Returns the exit code.
  // In the browser it hands step() to the page's animation frames and never returns.
  int run();
  // Frees every node now, for owners of state that nodes use (a game) that must go before the
  // app's tree does.
  void close_scenes();

  const AppOptions& options() const { return options_; }
  SceneTree& tree() { return *tree_; }
  RandomService& random() { return random_; }
  Platform& platform() { return platform_; }
  Resources& resources() { return resources_; }
  Input& input() { return input_; }
  Mixer& mixer() { return mixer_; }
  SceneRegistry& scenes() { return scenes_; }
  Renderer& renderer() { return *renderer_; }

 private:
  void register_services();
  bool load_script(std::string* error);
  void run_check(const std::string& what);
  void pump_events();
  void run_frame();
  bool time_is_up() const;
  void finish();

  AppOptions options_;
  RandomService random_;
  Platform platform_;
  Resources resources_;
  Mixer mixer_;
  ClipLibrary clips_;
  std::unique_ptr<AudioDevice> audio_;
  Input input_;
  PhysicsWorld physics_;
  SceneRegistry scenes_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<InputScript> script_;
  std::unique_ptr<Trace> trace_;
  // Declared last so the scene tree dies first, while every service its nodes use still lives.
  std::unique_ptr<SceneTree> tree_;
  uint64_t last_ticks_ = 0;
  int64_t audio_ticks_ = 0;  // the clock when the audio device was last advanced
  double lag_ = 0;
  bool finished_ = false;
#ifdef __EMSCRIPTEN__
  static void browser_frame(void* app);
#endif
};

}  // namespace rt
